#include "cli/ResultadosJson.h"

#include "core/Codificacion.h"

#include <nlohmann/json.hpp>

namespace kiv::kivc {

namespace {

// Keys in the documented order, not sorted.
using Json = nlohmann::ordered_json;

Json Nombres(const std::vector<std::string>& nombres)
{
    Json lista = Json::array();
    for (const std::string& nombre : nombres) lista.push_back(Utf8DesdeWindows1252(nombre));
    return lista;
}

Json Parte(const NombresParte& parte)
{
    return {{"funciones", Nombres(parte.funciones)}, {"variables", Nombres(parte.variables)}};
}

// The classes of Open's classification; a file not read, or read up to an
// error, is a load error.
const char* Clasificacion(const Comandos& comandos, std::int32_t funciones, std::int32_t variables)
{
    if (!comandos.Sistema().Existe() || comandos.UltimaCarga() != Comandos::Desenlace::Completo)
        return "error de carga";
    if (funciones > variables) return "sobredeterminado";
    return funciones == variables ? "cuadrado" : "indeterminado";
}

Json Diagnostico(const ResultadoDiagnostico& d)
{
    return {{"rango_estructural", d.rango},
            {"grados_de_libertad", d.gradosDeLibertad},
            {"sobredeterminado", Parte(d.sobredeterminada)},
            {"subdeterminado", Parte(d.subdeterminada)},
            {"cuadrado", Parte(d.cuadrada)}};
}

Json MD(const ResultadoMD& md)
{
    Json subsistemas = Json::array();
    for (const SubsistemaMD& s : md.subsistemas) {
        Json bloques = Json::array();
        for (const NombresParte& bloque : s.bloques) bloques.push_back(Parte(bloque));
        subsistemas.push_back({{"bloques", std::move(bloques)}});
    }
    return {{"completo", md.completo}, {"subsistemas", std::move(subsistemas)}};
}

Json SH(const ResultadoSH& sh)
{
    Json subsistemas = Json::array();
    for (const SubsistemaSH& s : sh.subsistemas) {
        Json asignaciones = Json::array();
        for (const AsignacionSH& a : s.asignaciones)
            asignaciones.push_back(
                {{"funcion", Utf8DesdeWindows1252(a.funcion)}, {"variable", Utf8DesdeWindows1252(a.variable)}});
        subsistemas.push_back({{"asignaciones", std::move(asignaciones)},
                               {"verificacion", Nombres(s.verificacion)},
                               {"iteracion", Nombres(s.iteracion)},
                               {"decision", Nombres(s.decision)}});
    }
    return {{"completo", sh.completo}, {"subsistemas", std::move(subsistemas)}};
}

} // namespace

std::string ResultadosJson(const std::string& origen, const Comandos& comandos, const Resultados& resultados)
{
    const bool hay = comandos.Sistema().Existe();
    const std::int32_t funciones = hay ? comandos.Sistema()->MatrizIncidencia.NumFilas() : 0;
    const std::int32_t variables = hay ? comandos.Sistema()->MatrizIncidencia.NumColumnas() : 0;
    Json json = {{"archivo", origen},
                 {"funciones", funciones},
                 {"variables", variables},
                 {"clasificacion", Clasificacion(comandos, funciones, variables)}};
    if (resultados.diagnostico) json["diagnostico"] = Diagnostico(*resultados.diagnostico);
    if (resultados.md) json["md"] = MD(*resultados.md);
    if (resultados.shIteracion) json["sh_iteracion"] = SH(*resultados.shIteracion);
    if (resultados.shSubsistemas) json["sh_subsistemas"] = SH(*resultados.shSubsistemas);
    // A path is the file system's bytes, which need not be UTF-8.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace kiv::kivc
