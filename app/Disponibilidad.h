// Which commands the window offers, and the rules that change it. The rules
// change only the state below; one function computes every control's state
// from it, and one place hands that to the window. A menu item and its tool
// button always take one state; while an ordering runs, the other
// ordering's state waits in its menu item's tag and comes back when the run
// completes. A run that stops leaves both orderings off.
#pragma once

#include "app/OperacionesVentana.h"

#include <array>
#include <cstdint>

namespace kiv {

struct EstadoComandos {
    bool guardar = false;
    bool md = false;
    bool sh = false;
    bool iteracion = true;
    bool subsistemas = true;
    bool diagnostico = false;
    bool mi = false;
    // While SH runs, whether MD was on; while MD runs, whether SH was.
    int tagMD = 0;
    int tagSH = 0;
};

// Every control's enabled state, indexed by Control: Open, Exit and About
// always; a tool button as its menu item.
std::array<bool, kNumControles> Habilitados(const EstadoComandos& estado);

class Disponibilidad {
public:
    explicit Disponibilidad(OperacionesVentana& ventana) : ventana_(ventana) {}

    // Program start: Open, Exit, About and both heuristic variants on; Save,
    // the orderings and the diagnosis off; both tags 0.
    void Iniciar();
    // A system of this shape was loaded: MD only for a square one, the
    // heuristic selection and its variants for one that is not inconsistent.
    void Clasificar(std::int32_t funciones, std::int32_t variables);
    // The load failed: the orderings and both variants off, as for a system
    // with more functions than variables, until an Open that loads.
    void CargaFallida() { Clasificar(1, 0); }
    void FijarGuardar(bool habilitado);
    // The structural diagnosis reads what was loaded, complete or not: it is
    // offered exactly while a system is loaded.
    void FijarDiagnostico(bool haySistema);
    // The loaded system was released: neither ordering has anything to order
    // until the next Open. The variants keep their state.
    void RetirarOrdenaciones();

    // The ordering with the fewest iteration variables is offered for a
    // square system as MD is (Clasificar), withdrawn with the system or a
    // failed load, off while it runs and once it completed; the other
    // orderings' runs leave it as it is. Its menu item and tool button show
    // this state.
    bool MIDisponible() const { return estado_.mi; }
    void AntesDeMI()
    {
        estado_.mi = false;
        Aplicar();
    }
    void DespuesDeMI() { FijarGuardar(true); }

    // MD's run, before and after: MD stays off once it completed.
    void AntesDeMD();
    void DespuesDeMD();
    // The heuristic selection's run in `variante` (Control::Iteracion1 or
    // Control::Subsistemas1), which stays off once it completed; the other
    // variant keeps the heuristic selection on.
    void AntesDeSH(Control variante);
    void DespuesDeSH();

private:
    // Hands every control's state and both tags to the window.
    void Aplicar();

    OperacionesVentana& ventana_;
    EstadoComandos estado_;
};

} // namespace kiv
