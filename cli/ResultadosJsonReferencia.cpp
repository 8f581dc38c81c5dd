// The results as a document of nlohmann::json, dumped: what the streamed
// writer is checked against.
#include "cli/ResultadosJson.h"

#include "core/Codificacion.h"

#include <nlohmann/json.hpp>

namespace kiv::kivc {

namespace {

// Keys in the documented order, not sorted.
using Json = nlohmann::ordered_json;

// Starts as an explicit array because a default Json is null, and an empty list would then be
// dumped as null instead of [].
Json Nombres(const std::vector<std::string>& nombres)
{
    Json lista = Json::array();
    for (const std::string& nombre : nombres) lista.push_back(Utf8DesdeWindows1252(nombre));
    return lista;
}

// The library reads a braced list as an object when each of its elements is a pair that begins
// with a string. An element of another shape would turn the whole value into an array.
Json Parte(const NombresParte& parte)
{
    return {{"funciones", Nombres(parte.funciones)}, {"variables", Nombres(parte.variables)}};
}

// The classes of Open's classification; a file not read, or read up to an
// error, is a load error.
const char* Clasificacion(const Comandos& comandos, std::int32_t funciones, std::int32_t variables)
{
    // Has to answer as the streamed writer's function of the same name does, in the same order:
    // the load first, since a missing system has sizes 0 and 0, which compare as equal.
    if (!comandos.Sistema().Existe() || comandos.UltimaCarga() != Comandos::Desenlace::Completo)
        return "error de carga";
    if (funciones > variables) return "sobredeterminado";
    return funciones == variables ? "cuadrado" : "indeterminado";
}

Json Diagnostico(const ResultadoDiagnostico& d)
{
    // The pairs keep this order in the dump, as Json is the ordered variant, so moving one changes
    // the text.
    return {{"rango_estructural", d.rango},
            {"grados_de_libertad", d.gradosDeLibertad},
            {"sobredeterminado", Parte(d.sobredeterminada)},
            {"subdeterminado", Parte(d.subdeterminada)},
            {"cuadrado", Parte(d.cuadrada)}};
}

// Positions of a run's record as the names the report lists.
class Nombrador {
public:
    // The pointers are null unless a system is loaded, and stay good only while that system and
    // the run do.
    Nombrador(const ResultadoCorrida& corrida, const Comandos& comandos) : corrida_(corrida)
    {
        if (comandos.Sistema().Existe()) {
            funciones_ = &comandos.Sistema()->Funciones;
            variables_ = &comandos.Sistema()->Variables;
        }
    }
    // Gives the name still in Windows-1252, unlike the streamed writer's method, so each caller
    // converts it exactly once. A second conversion would spoil accented letters: "ó" is the byte
    // F3, which becomes C3 B3, and converting those two bytes again gives "Ã³".
    std::string Funcion(std::int32_t id) const { return funciones_ ? NombreFuncion(corrida_, *funciones_, id) : ""; }
    std::string Variable(std::int32_t id) const { return variables_ ? NombreVariable(corrida_, *variables_, id) : ""; }
    Json Funciones(const std::vector<std::int32_t>& ids) const
    {
        Json lista = Json::array();
        // The conversion belongs here because Funcion leaves it to its callers.
        for (std::int32_t id : ids) lista.push_back(Utf8DesdeWindows1252(Funcion(id)));
        return lista;
    }
    Json Variables(const std::vector<std::int32_t>& ids) const
    {
        Json lista = Json::array();
        for (std::int32_t id : ids) lista.push_back(Utf8DesdeWindows1252(Variable(id)));
        return lista;
    }

private:
    const ResultadoCorrida& corrida_;
    const TListaNombres* funciones_ = nullptr;
    const TListaNombres* variables_ = nullptr;
};

Json MD(const ResultadoCorrida& md, const Comandos& comandos)
{
    const Nombrador nombres(md, comandos);
    // The tree is built from the inside out: the blocks of a subsystem are complete before the
    // object that holds them is made. Moving each finished array into its parent spares a deep
    // copy.
    Json subsistemas = Json::array();
    for (const SubsistemaCorrida& s : md.subsistemas) {
        Json bloques = Json::array();
        for (const BloqueCorrida& bloque : s.bloques)
            bloques.push_back({{"funciones", nombres.Funciones(bloque.funciones)},
                               {"variables", nombres.Variables(bloque.variables)}});
        subsistemas.push_back({{"bloques", std::move(bloques)}});
    }
    return {{"completo", md.completo}, {"subsistemas", std::move(subsistemas)}};
}

// A verification function computes a variable the run added (its "Ver"); an
// iteration function is one the run added (its "It"), setting its variable.
Json SH(const ResultadoCorrida& sh, const Comandos& comandos)
{
    const Nombrador nombres(sh, comandos);
    Json subsistemas = Json::array();
    for (const SubsistemaCorrida& s : sh.subsistemas) {
        Json asignaciones = Json::array();
        // Both lists belong to one subsystem and are turned into names once its assignments have
        // all been seen.
        std::vector<std::int32_t> verificacion, iteracion;
        for (const AsignacionCorrida& a : s.asignaciones) {
            asignaciones.push_back({{"funcion", Utf8DesdeWindows1252(nombres.Funcion(a.funcion))},
                                    {"variable", Utf8DesdeWindows1252(nombres.Variable(a.variable))}});
            // The added variable selects the function that computes it, while the added function
            // on the next line selects the variable it sets. With 3 variables loaded, position 2
            // is the last loaded one and 3 the first added.
            if (a.variable >= sh.variablesCargadas) verificacion.push_back(a.funcion);
            if (a.funcion >= sh.funcionesCargadas) iteracion.push_back(a.variable);
        }
        subsistemas.push_back({{"asignaciones", std::move(asignaciones)},
                               {"verificacion", nombres.Funciones(verificacion)},
                               {"iteracion", nombres.Variables(iteracion)},
                               {"decision", nombres.Variables(s.variablesDecision)}});
    }
    return {{"completo", sh.completo}, {"subsistemas", std::move(subsistemas)}};
}

} // namespace

// Holds the whole document in memory before dumping it. A key added, renamed or moved here needs
// the same change in ResultadosJson, or the two texts no longer agree.
std::string ResultadosJsonReferencia(const std::string& origen, const Comandos& comandos, const Resultados& resultados)
{
    const bool hay = comandos.Sistema().Existe();
    const std::int32_t funciones = hay ? comandos.Sistema()->MatrizIncidencia.NumFilas() : 0;
    const std::int32_t variables = hay ? comandos.Sistema()->MatrizIncidencia.NumColumnas() : 0;
    // The bytes of `origen` are stored unchecked; UTF-8 is only verified by dump, where the
    // replace handler puts U+FFFD for invalid bytes instead of throwing.
    Json json = {{"archivo", origen},
                 {"funciones", funciones},
                 {"variables", variables},
                 {"clasificacion", Clasificacion(comandos, funciones, variables)}};
    // Assigning to a new key of an ordered object appends it, so the sections follow
    // "clasificacion" in the order of these statements.
    if (resultados.diagnostico) json["diagnostico"] = Diagnostico(*resultados.diagnostico);
    if (resultados.md) json["md"] = MD(*resultados.md, comandos);
    if (resultados.shIteracion) json["sh_iteracion"] = SH(*resultados.shIteracion, comandos);
    if (resultados.shSubsistemas) json["sh_subsistemas"] = SH(*resultados.shSubsistemas, comandos);
    // A path is the file system's bytes, which need not be UTF-8.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace kiv::kivc
