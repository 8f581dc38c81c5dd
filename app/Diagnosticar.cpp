// The structural diagnosis command: which functions and variables keep the
// loaded system from being solved one function for one variable, appended
// to the report as its own section.
#include "app/Comandos.h"

#include "analysis/DiagnosticoEstructural.h"
#include "app/Textos.h"
#include "report/SeccionDiagnostico.h"

namespace kiv {

namespace {

NombresParte Nombrar(const TParteEstructural& parte, const TListaNombres& funciones, const TListaNombres& variables)
{
    NombresParte nombres;
    nombres.funciones.reserve(parte.funciones.size());
    for (const std::int32_t id : parte.funciones) nombres.funciones.push_back(funciones[id]);
    nombres.variables.reserve(parte.variables.size());
    for (const std::int32_t clave : parte.variables) nombres.variables.push_back(variables[clave]);
    return nombres;
}

} // namespace

void Comandos::DiagnosticoEstructural1Click()
{
    if (!sistema_.Existe()) {
        ventana_.Mensaje(textos::kSinSistemaDiagnostico);
        return;
    }
    const SistemaEcuaciones& sistema = *sistema_;
    const TDiagnostico d = DiagnosticarEstructura(sistema.MatrizIncidencia);
    ResultadoDiagnostico resultado{d.rango, d.GradosDeLibertad(),
                                   Nombrar(d.sobredeterminada, sistema.Funciones, sistema.Variables),
                                   Nombrar(d.subdeterminada, sistema.Funciones, sistema.Variables),
                                   Nombrar(d.cuadrada, sistema.Funciones, sistema.Variables)};

    EscribirTituloDiagnostico(ventana_, d.rango, d.funciones, d.variables);
    // A load that failed left only part of the system: it is never called
    // regular, and an empty one has nothing to show.
    const bool incompleto = ultimaCarga_ == Desenlace::Fallido;
    if (incompleto) EscribirCargaFallida(ventana_, d.funciones);
    if (d.Regular()) {
        if (!incompleto) EscribirSistemaRegular(ventana_);
        else if (d.funciones > 0) EscribirLeidoSinDefectos(ventana_);
    } else {
        const std::pair<ParteDiagnostico, const NombresParte*> partes[] = {
            {ParteDiagnostico::Sobredeterminada, &resultado.sobredeterminada},
            {ParteDiagnostico::Subdeterminada, &resultado.subdeterminada},
            {ParteDiagnostico::Cuadrada, &resultado.cuadrada}};
        for (const auto& [parte, nombres] : partes)
            if (!nombres->funciones.empty() || !nombres->variables.empty())
                EscribirParteDiagnostico(ventana_, parte, nombres->funciones, nombres->variables);
    }
    // The section is worth keeping, as an ordering's is.
    disponibilidad_.FijarGuardar(true);
    if (resultados_ != nullptr) resultados_->diagnostico = std::move(resultado);
}

} // namespace kiv
