/*
 * Each rule here edits estado_ and then calls Aplicar, which recomputes the whole set through
 * Habilitados and pushes it to the window, so no control keeps a stale state. An Antes call must
 * precede its Despues, which reads the tag the first one left.
 */
#include "app/Disponibilidad.h"

namespace kiv {

std::array<bool, kNumControles> Habilitados(const EstadoComandos& e)
{
    // Starts all false, so a control given no line below stays disabled.
    std::array<bool, kNumControles> h{};
    const auto fijar = [&h](Control control, bool habilitado) { h[static_cast<std::size_t>(control)] = habilitado; };
    for (Control siempre : {Control::Abrir1, Control::ToolButton_Abrir, Control::Salir1, Control::AcercadeKIV1})
        fijar(siempre, true);
    fijar(Control::OrdenarMD1, e.md);
    fijar(Control::ToolButton_OrdenarMD, e.md);
    fijar(Control::OrdenarSH1, e.sh);
    fijar(Control::ToolButton_OrdenarSH, e.sh);
    fijar(Control::Iteracion1, e.iteracion);
    fijar(Control::Subsistemas1, e.subsistemas);
    fijar(Control::OrdenarMI1, e.mi);
    fijar(Control::ToolButton_OrdenarMI, e.mi);
    fijar(Control::DiagnosticoEstructural1, e.diagnostico);
    fijar(Control::Guardar1, e.guardar);
    fijar(Control::ToolButton_Guardar, e.guardar);
    return h;
}

void Disponibilidad::Aplicar()
{
    const std::array<bool, kNumControles> habilitados = Habilitados(estado_);
    for (int c = 0; c < kNumControles; ++c)
        ventana_.Habilitar(static_cast<Control>(c), habilitados[static_cast<std::size_t>(c)]);
    ventana_.FijarTag(Control::OrdenarMD1, estado_.tagMD);
    ventana_.FijarTag(Control::OrdenarSH1, estado_.tagSH);
}

void Disponibilidad::Iniciar()
{
    estado_ = EstadoComandos{};
    Aplicar();
}

void Disponibilidad::Clasificar(std::int32_t funciones, std::int32_t variables)
{
    // With 3 functions and 3 variables everything here turns on; with 3 and 5 only the heuristic
    // flags do; CargaFallida's 1 and 0 turn all off. A new load also brings back variants that
    // earlier runs had switched off.
    estado_.md = funciones == variables;
    estado_.mi = funciones == variables;
    const bool heuristica = funciones <= variables;
    estado_.sh = heuristica;
    estado_.iteracion = heuristica;
    estado_.subsistemas = heuristica;
    Aplicar();
}

void Disponibilidad::FijarGuardar(bool habilitado)
{
    estado_.guardar = habilitado;
    Aplicar();
}

void Disponibilidad::FijarDiagnostico(bool haySistema)
{
    estado_.diagnostico = haySistema;
    Aplicar();
}

void Disponibilidad::RetirarOrdenaciones()
{
    estado_.md = false;
    estado_.mi = false;
    estado_.sh = false;
    Aplicar();
}

void Disponibilidad::AntesDeMD()
{
    estado_.md = false;
    // Must be read before sh is cleared on the next line, or DespuesDeMD would never restore it.
    estado_.tagSH = estado_.sh ? 1 : 0;
    estado_.sh = false;
    Aplicar();
}

void Disponibilidad::DespuesDeMD()
{
    estado_.guardar = true;
    if (estado_.tagSH == 1) estado_.sh = true;
    Aplicar();
}

void Disponibilidad::AntesDeSH(Control variante)
{
    estado_.sh = false;
    if (variante == Control::Iteracion1) estado_.iteracion = false;
    if (variante == Control::Subsistemas1) estado_.subsistemas = false;
    // After a completed MD this stores 0, so DespuesDeSH leaves MD off.
    estado_.tagMD = estado_.md ? 1 : 0;
    estado_.md = false;
    Aplicar();
}

void Disponibilidad::DespuesDeSH()
{
    estado_.guardar = true;
    if (estado_.tagMD == 1) estado_.md = true;
    // After Iteracion1 alone, subsistemas still keeps sh on; once both variants have completed, sh
    // goes off.
    estado_.sh = estado_.iteracion || estado_.subsistemas;
    Aplicar();
}

} // namespace kiv
