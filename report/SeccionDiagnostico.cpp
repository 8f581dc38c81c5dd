/*
 * Turns the structural diagnosis into report lines, appended straight to the Reporte passed in.
 * The counts in a part's heading and advice come from the sizes of the two name spans, so they
 * agree with the names listed below them. Nothing is kept between calls: the section reads in the
 * order its functions are called, title first.
 */
#include "report/SeccionDiagnostico.h"

#include "report/Secciones.h"
#include "report/TextosReporte.h"

namespace kiv {

namespace {

namespace t = textos_reporte;

// Only exactly 1 takes the singular, so zero gives "0 funciones".
std::string Cuenta(std::size_t n, const char* singular, const char* plural)
{
    return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

std::string Encabezado(ParteDiagnostico parte, std::size_t funciones, std::size_t variables)
{
    const char* nombre = parte == ParteDiagnostico::Sobredeterminada ? t::kParteSobredeterminada
                         : parte == ParteDiagnostico::Subdeterminada ? t::kParteSubdeterminada
                                                                     : t::kParteCuadrada;
    return nombre + Cuenta(funciones, "funci\xF3n", "funciones") + " y " + Cuenta(variables, "variable", "variables");
}

// What the part means for the engineer. The over-determined part has one
// function more than variables for every equation too many, the
// under-determined one a variable more than functions for every one missing.
std::string Explicacion(ParteDiagnostico parte, std::size_t funciones, std::size_t variables)
{
    switch (parte) {
    case ParteDiagnostico::Sobredeterminada: {
        // Unsigned, so this part must have more functions than variables, or the difference wraps
        // to a huge count. With 3 functions and 2 variables, n is 1 and the sentence opens "Sobra
        // 1 ecuación".
        const std::size_t n = funciones - variables;
        const std::string cuantas = std::to_string(n);
        return (n == 1 ? "Sobra 1 ecuaci\xF3n" : "Sobran " + cuantas + " ecuaciones") +
               std::string(": estas funciones son redundantes o se contradicen; quite o corrija ") + cuantas +
               " de ellas.";
    }
    case ParteDiagnostico::Subdeterminada: {
        // The subtraction is the other way round, for the same reason: 2 functions and 4 variables
        // give "Faltan 2 ecuaciones" and "datos." in the plural.
        const std::size_t n = variables - funciones;
        const std::string cuantas = std::to_string(n);
        return (n == 1 ? "Falta 1 ecuaci\xF3n" : "Faltan " + cuantas + " ecuaciones") + std::string(": fije ") +
               cuantas + " de estas variables como " + (n == 1 ? "dato." : "datos.");
    }
    case ParteDiagnostico::Cuadrada: break;
    }
    return t::kExplicaCuadrada;
}

// An empty list leaves its title with no line under it.
void EscribirNombres(Reporte& reporte, const char* titulo, std::span<const std::string> nombres)
{
    reporte.AgregarLinea(titulo);
    for (const std::string& nombre : nombres) reporte.AgregarLinea(nombre);
}

} // namespace

void EscribirTituloDiagnostico(Reporte& reporte, std::int32_t rango, std::int32_t funciones, std::int32_t variables)
{
    EscribirTituloCorrida(reporte, t::kTituloDiagnostico);
    reporte.AgregarLinea(t::kRangoEstructural + std::to_string(rango) + t::kRangoDe + std::to_string(funciones) +
                         t::kRangoFunciones + std::to_string(variables) + t::kRangoVariables);
}

void EscribirParteDiagnostico(Reporte& reporte, ParteDiagnostico parte, std::span<const std::string> funciones,
                              std::span<const std::string> variables)
{
    reporte.AgregarLinea("");
    reporte.AgregarLinea(Encabezado(parte, funciones.size(), variables.size()));
    reporte.AgregarLinea(Explicacion(parte, funciones.size(), variables.size()));
    EscribirNombres(reporte, t::kFunciones, funciones);
    EscribirNombres(reporte, t::kVariables, variables);
}

void EscribirSistemaRegular(Reporte& reporte) { reporte.AgregarLinea(t::kSistemaRegular); }

void EscribirCargaFallida(Reporte& reporte, std::int32_t funciones)
{
    // `funciones` must not be negative: the cast would make it a huge count. The text before the
    // count ends in an open parenthesis, which the literal after it closes.
    const auto n = static_cast<std::size_t>(funciones);
    reporte.AgregarLinea(t::kCargaFallida + Cuenta(n, "funci\xF3n", "funciones") + ").");
    // With zero, this line follows the one that already says "0 funciones".
    if (funciones == 0) reporte.AgregarLinea(t::kNadaLeido);
}

void EscribirLeidoSinDefectos(Reporte& reporte) { reporte.AgregarLinea(t::kLeidoSinDefectos); }

} // namespace kiv
