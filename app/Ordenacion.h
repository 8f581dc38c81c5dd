// An ordering command as the run they all share sees it (Comandos::Ordenar):
// the run splits the loaded system into its independent subsystems, one after
// another, and hands each to the ordering's step, which writes the report
// and the digraph. Between two steps, and inside a step wherever its search
// polls (ordering/Interrupcion.h), the run can be reported on and cancelled.
#pragma once

#include "analysis/FilasSubsistema.h"
#include "app/OperacionesVentana.h"
#include "core/EscrituraSegura.h"
#include "core/Objetos.h"
#include "corrida/ResultadoCorrida.h"
#include "ordering/Interrupcion.h"
#include "ordering/Resultado.h"
#include "report/Reporte.h"

#include <cstdint>

namespace kiv {

class Ordenacion {
public:
    virtual ~Ordenacion() = default;

    // Turns off what must not run meanwhile, keeping what Rehabilitar gives back.
    virtual void Deshabilitar() = 0;
    // The run's title in the report.
    virtual void Titular(Reporte& reporte) const = 0;
    // Once the digraph is started, before the first subsystem.
    virtual void Empezar() {}
    // Whether a subsystem of this shape (its rows, the columns they hold) can
    // be ordered; the run stops at the first that cannot, listing it as
    // inconsistent.
    virtual bool Admite(std::int32_t filas, std::int32_t columnas) const = 0;
    // Orders subsystem `numero` (from 0), listing it in the report and writing
    // its part of the digraph (none for an ordering that writes no digraph:
    // nullptr); a step that changes the subsystem works on a copy of it.
    // False, with the reason shown, stops the run.
    virtual bool OrdenarSubsistema(std::int32_t numero, const FilasSubsistema& subsistema,
                                   EscrituraSegura* digrafo) = 0;
    // After the last subsystem, before the digraph's closing line.
    virtual void Concluir() {}
    // After the digraph is closed: gives back what Deshabilitar turned off.
    virtual void Rehabilitar() = 0;

    // What the steps found, filled as they go; the run keeps it once it
    // completes.
    ResultadoCorrida& Resultado() { return resultado_; }
    // The code that stopped the run in a step; kExito while none did.
    TResultado Detencion() const { return detencion_; }

protected:
    // A step's stop: shows the code's message and keeps the code, so that the
    // status line can say what to do next. False, for the step to return.
    bool Detener(OperacionesVentana& ventana, TResultado codigo);

    ResultadoCorrida resultado_;
    TResultado detencion_ = kExito;
};

// Progress of a run and its cancellation, seen before each subsystem, before
// each block of the orderings that work block by block, and at every poll of
// the searches through the link that Interrumpir gives.
class AvanceOrdenacion {
public:
    virtual ~AvanceOrdenacion() = default;
    // Subsystem `numero` is next; `restantes` of the system's `total`
    // functions are not yet split off.
    virtual void Informar(std::int32_t numero, std::int32_t restantes, std::int32_t total) = 0;
    // The ordering by diagonalized matrix looks for block `bloque` (from 0)
    // of the current subsystem.
    virtual void InformarBloque(std::int32_t /*bloque*/) {}
    // The ordering with the fewest iteration variables tears block `bloque`
    // (from 0) of the current subsystem's `bloques`; the blocks torn before
    // it, in this subsystem and the earlier ones, took `iteraciones`
    // iteration variables in all, against a lower bound of `cota`.
    virtual void InformarDesgarro(std::int32_t /*bloque*/, std::int32_t /*bloques*/, std::int64_t /*iteraciones*/,
                                  std::int64_t /*cota*/)
    {}
    // True ends the run there as a stopped run ends: the message "Ordenación
    // cancelada.", the digraph kept without its closing line, both orderings
    // left off.
    virtual bool Cancelada() = 0;
    // The link the searches poll inside a subsystem, and whose count of
    // ordered functions they advance; nullptr for none.
    virtual Interrupcion* Interrumpir() { return nullptr; }
};

} // namespace kiv
