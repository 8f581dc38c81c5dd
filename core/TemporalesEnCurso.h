// The new files of the safe writes in flight, where a signal handler can
// reach them: a fixed table of paths, each filled before its file is created
// and emptied once the file is renamed into place or removed. When the user
// interrupts the program (SIGINT, SIGTERM, SIGHUP), the handler removes them
// and the process then ends as the signal ends it, so that no half-written
// file is left behind.
#pragma once

#include <string>

namespace kiv {

// One path in the table for as long as it lives. With the table full the
// path is not kept: its write goes on, and only an interruption during it
// leaves the file (which the next write to the same target removes).
class TemporalEnCurso {
public:
    TemporalEnCurso() = default;
    explicit TemporalEnCurso(const std::string& ruta);
    ~TemporalEnCurso() { Soltar(); }
    TemporalEnCurso(TemporalEnCurso&& otro) noexcept : casilla_(otro.casilla_) { otro.casilla_ = -1; }
    TemporalEnCurso& operator=(TemporalEnCurso&& otro) noexcept;
    TemporalEnCurso(const TemporalEnCurso&) = delete;
    TemporalEnCurso& operator=(const TemporalEnCurso&) = delete;

private:
    void Soltar();

    int casilla_ = -1;
};

// Installs the handler of SIGINT, SIGTERM and SIGHUP that removes the files in
// the table and then ends the process with the signal's own default action
// (its exit status is the signal's). A signal that the process was started
// ignoring (nohup) stays ignored.
void BorrarTemporalesAlTerminar();

} // namespace kiv
