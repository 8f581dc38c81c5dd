#include "app/Disponibilidad.h"

namespace kiv {

void Disponibilidad::FijarMD(bool habilitado)
{
    ventana_.Habilitar(Control::OrdenarMD1, habilitado);
    ventana_.Habilitar(Control::ToolButton_OrdenarMD, habilitado);
}

void Disponibilidad::FijarSH(bool habilitado)
{
    ventana_.Habilitar(Control::OrdenarSH1, habilitado);
    ventana_.Habilitar(Control::ToolButton_OrdenarSH, habilitado);
}

void Disponibilidad::FijarGuardar(bool habilitado)
{
    ventana_.Habilitar(Control::Guardar1, habilitado);
    ventana_.Habilitar(Control::ToolButton_Guardar, habilitado);
}

void Disponibilidad::FijarDiagnostico(bool haySistema)
{
    ventana_.Habilitar(Control::DiagnosticoEstructural1, haySistema);
}

void Disponibilidad::Iniciar()
{
    for (Control siempre : {Control::Abrir1, Control::ToolButton_Abrir, Control::Salir1, Control::AcercadeKIV1})
        ventana_.Habilitar(siempre, true);
    FijarMD(false);
    mi_ = false;
    FijarSH(false);
    FijarGuardar(false);
    FijarDiagnostico(false);
    ventana_.Habilitar(Control::Iteracion1, true);
    ventana_.Habilitar(Control::Subsistemas1, true);
    ventana_.FijarTag(Control::OrdenarMD1, 0);
    ventana_.FijarTag(Control::OrdenarSH1, 0);
}

void Disponibilidad::Clasificar(std::int32_t funciones, std::int32_t variables)
{
    FijarMD(funciones == variables);
    mi_ = funciones == variables;
    const bool heuristica = funciones <= variables;
    FijarSH(heuristica);
    ventana_.Habilitar(Control::Iteracion1, heuristica);
    ventana_.Habilitar(Control::Subsistemas1, heuristica);
}

void Disponibilidad::RetirarOrdenaciones()
{
    FijarMD(false);
    mi_ = false;
    FijarSH(false);
}

void Disponibilidad::Guardar(Control menu, Control boton)
{
    ventana_.FijarTag(menu, ventana_.Habilitado(menu) ? 1 : 0);
    ventana_.Habilitar(menu, false);
    ventana_.Habilitar(boton, false);
}

void Disponibilidad::Devolver(Control menu, Control boton)
{
    if (ventana_.Tag(menu) == 1) ventana_.Habilitar(menu, true);
    ventana_.Habilitar(boton, ventana_.Habilitado(menu));
}

void Disponibilidad::AntesDeMD()
{
    FijarMD(false);
    Guardar(Control::OrdenarSH1, Control::ToolButton_OrdenarSH);
}

void Disponibilidad::DespuesDeMD()
{
    FijarGuardar(true);
    Devolver(Control::OrdenarSH1, Control::ToolButton_OrdenarSH);
}

void Disponibilidad::AntesDeSH(Control variante)
{
    FijarSH(false);
    ventana_.Habilitar(variante, false);
    Guardar(Control::OrdenarMD1, Control::ToolButton_OrdenarMD);
}

void Disponibilidad::DespuesDeSH()
{
    FijarGuardar(true);
    Devolver(Control::OrdenarMD1, Control::ToolButton_OrdenarMD);
    FijarSH(ventana_.Habilitado(Control::Iteracion1) || ventana_.Habilitado(Control::Subsistemas1));
}

} // namespace kiv
