// A file written whole or not at all.
//
// The bytes go to a new file in the target's folder; Confirmar flushes it to
// the disk and renames it over the target in one step. Until then the target
// keeps its previous bytes, and a writer dropped unconfirmed (an error, a full
// disk, a run that ends early) removes its new file, so that no partial file
// is ever left behind. A symbolic link is followed: the file it leads to is
// the one replaced, and the replacement keeps that file's permissions.
//
// The new file is kept in the table of writes in flight, which an interruption
// of the program removes (TemporalesEnCurso.h); one that a killed process left
// beside the target is removed by the next write to it (NombreTemporal.h).
//
// A target that is not a regular file (a terminal, a pipe, a device) has no
// previous bytes to keep: it is written straight.
//
// Every failure raises EInOutError naming the target, never the new file:
// "Cannot create file "x". reason" (the new file or the renaming) or
// "Cannot write file "x". reason" (writing, flushing, closing).
#pragma once

#include "core/Descriptor.h"
#include "core/TemporalesEnCurso.h"

#include <string>
#include <string_view>

namespace kiv {

class EscrituraSegura {
public:
    // Creates the new file; the target is not touched.
    explicit EscrituraSegura(std::string ruta);
    ~EscrituraSegura();
    EscrituraSegura(EscrituraSegura&&) noexcept;
    EscrituraSegura& operator=(EscrituraSegura&&) = delete;
    EscrituraSegura(const EscrituraSegura&) = delete;
    EscrituraSegura& operator=(const EscrituraSegura&) = delete;

    // The path as the caller gave it, as errors name it.
    const std::string& Ruta() const { return ruta_; }

    // Appends to the new file.
    void Escribir(std::string_view bytes);
    // Puts the new file in place of the target. Once only.
    void Confirmar();

private:
    [[noreturn]] void Fallar(const char* accion, int codigo) const;

    std::string ruta_;
    std::string destino_; // what is replaced: ruta_ with its links followed
    std::string temporal_; // the new file; empty when writing straight or once confirmed
    Descriptor archivo_;
    TemporalEnCurso enCurso_; // the new file, while it exists
};

} // namespace kiv
