// Which commands the window offers, and the rules that change it. A menu item
// and its tool button always take one state; while an ordering runs, the other
// ordering's state waits in its menu item's tag and comes back when the run
// completes. A run that stops leaves both orderings off.
#pragma once

#include "app/OperacionesVentana.h"

#include <cstdint>

namespace kiv {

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

    // MD's run, before and after: MD stays off once it completed.
    void AntesDeMD();
    void DespuesDeMD();
    // The heuristic selection's run in `variante` (Control::Iteracion1 or
    // Control::Subsistemas1), which stays off once it completed; the other
    // variant keeps the heuristic selection on.
    void AntesDeSH(Control variante);
    void DespuesDeSH();

private:
    void FijarMD(bool habilitado);
    void FijarSH(bool habilitado);
    // Keeps `menu`'s state in its tag, then turns it and its tool button off.
    void Guardar(Control menu, Control boton);
    // Gives `menu` back the state its tag kept; the tool button follows.
    void Devolver(Control menu, Control boton);

    OperacionesVentana& ventana_;
};

} // namespace kiv
