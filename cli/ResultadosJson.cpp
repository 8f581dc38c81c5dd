/*
 * Turns the outcome of a run into JSON text in one pass, appending to a single string through an
 * EscritorJson that every helper shares. The text comes out in the order of the calls, so each
 * helper writes just one value and its caller must have written the key before it, and each object
 * or list opened must be closed by the same helper. ResultadosJson writes the size and class of
 * the system first, then a section for each result present. The runs record functions and
 * variables as positions, which a Nombrador built for that run turns into names.
 */
#include "cli/ResultadosJson.h"

#include "cli/EscritorJson.h"
#include "core/Codificacion.h"

namespace kiv::kivc {

namespace {

// An empty vector still gives a list, with nothing in it, so a reader finds the key whatever was
// found.
void Nombres(EscritorJson& json, const std::vector<std::string>& nombres)
{
    json.AbrirLista();
    for (const std::string& nombre : nombres) json.Texto(Utf8DesdeWindows1252(nombre));
    json.CerrarLista();
}

void Parte(EscritorJson& json, const NombresParte& parte)
{
    json.AbrirObjeto();
    json.Clave("funciones");
    Nombres(json, parte.funciones);
    json.Clave("variables");
    Nombres(json, parte.variables);
    json.CerrarObjeto();
}

// The classes of Open's classification; a file not read, or read up to an
// error, is a load error.
const char* Clasificacion(const Comandos& comandos, std::int32_t funciones, std::int32_t variables)
{
    // This test comes before the sizes are compared: without a system both counts are 0 and would
    // pass for "cuadrado", and after a load cut short by an error they describe only what was
    // read.
    if (!comandos.Sistema().Existe() || comandos.UltimaCarga() != Comandos::Desenlace::Completo)
        return "error de carga";
    if (funciones > variables) return "sobredeterminado";
    // With 5 functions and 3 variables the line above has already answered; 3 and 3 give
    // "cuadrado", 3 and 5 "indeterminado".
    return funciones == variables ? "cuadrado" : "indeterminado";
}

void Diagnostico(EscritorJson& json, const ResultadoDiagnostico& d)
{
    json.AbrirObjeto();
    json.Clave("rango_estructural");
    json.Entero(d.rango);
    json.Clave("grados_de_libertad");
    json.Entero(d.gradosDeLibertad);
    json.Clave("sobredeterminado");
    Parte(json, d.sobredeterminada);
    json.Clave("subdeterminado");
    Parte(json, d.subdeterminada);
    json.Clave("cuadrado");
    Parte(json, d.cuadrada);
    json.CerrarObjeto();
}

// Positions of a run's record as the names the report lists.
class Nombrador {
public:
    // Keeps a reference to the run and pointers into the loaded system's lists, so it must not
    // outlive either. MD and SH make one as a local for the run they write. Without a system both
    // pointers stay null.
    Nombrador(const ResultadoCorrida& corrida, const Comandos& comandos) : corrida_(corrida)
    {
        if (comandos.Sistema().Existe()) {
            funciones_ = &comandos.Sistema()->Funciones;
            variables_ = &comandos.Sistema()->Variables;
        }
    }
    std::string Funcion(std::int32_t id) const
    {
        // The run goes along with the loaded list because a position may belong to a function the
        // run added. Without a system the name is empty, so the lists keep their length.
        return Utf8DesdeWindows1252(funciones_ ? NombreFuncion(corrida_, *funciones_, id) : "");
    }
    std::string Variable(std::int32_t id) const
    {
        return Utf8DesdeWindows1252(variables_ ? NombreVariable(corrida_, *variables_, id) : "");
    }
    void Funciones(EscritorJson& json, const std::vector<std::int32_t>& ids) const
    {
        json.AbrirLista();
        for (std::int32_t id : ids) json.Texto(Funcion(id));
        json.CerrarLista();
    }
    void Variables(EscritorJson& json, const std::vector<std::int32_t>& ids) const
    {
        json.AbrirLista();
        for (std::int32_t id : ids) json.Texto(Variable(id));
        json.CerrarLista();
    }

private:
    const ResultadoCorrida& corrida_;
    const TListaNombres* funciones_ = nullptr;
    const TListaNombres* variables_ = nullptr;
};

// An incomplete run is written too, with "completo" false and the subsystems it recorded; readers
// have to look at that key first.
void MD(EscritorJson& json, const ResultadoCorrida& md, const Comandos& comandos)
{
    const Nombrador nombres(md, comandos);
    json.AbrirObjeto();
    json.Clave("completo");
    json.Logico(md.completo);
    json.Clave("subsistemas");
    json.AbrirLista();
    for (const SubsistemaCorrida& s : md.subsistemas) {
        json.AbrirObjeto();
        json.Clave("bloques");
        json.AbrirLista();
        for (const BloqueCorrida& bloque : s.bloques) {
            json.AbrirObjeto();
            json.Clave("funciones");
            nombres.Funciones(json, bloque.funciones);
            json.Clave("variables");
            nombres.Variables(json, bloque.variables);
            json.CerrarObjeto();
        }
        json.CerrarLista();
        json.CerrarObjeto();
    }
    json.CerrarLista();
    json.CerrarObjeto();
}

// A verification function computes a variable the run added (its "Ver"); an
// iteration function is one the run added (its "It"), setting its variable.
void SH(EscritorJson& json, const ResultadoCorrida& sh, const Comandos& comandos)
{
    const Nombrador nombres(sh, comandos);
    json.AbrirObjeto();
    json.Clave("completo");
    json.Logico(sh.completo);
    json.Clave("subsistemas");
    json.AbrirLista();
    for (const SubsistemaCorrida& s : sh.subsistemas) {
        json.AbrirObjeto();
        json.Clave("asignaciones");
        json.AbrirLista();
        // Filled while "asignaciones" is being written, because the writer only appends and these
        // two lists come after it. Declared inside the loop, they start empty for each subsystem.
        std::vector<std::int32_t> verificacion, iteracion;
        for (const AsignacionCorrida& a : s.asignaciones) {
            json.AbrirObjeto();
            json.Clave("funcion");
            json.Texto(nombres.Funcion(a.funcion));
            json.Clave("variable");
            json.Texto(nombres.Variable(a.variable));
            json.CerrarObjeto();
            // Positions count from 0, so those from the loaded count upwards were added by the
            // run. With 4 functions and 4 variables loaded, function 2 setting variable 4 puts
            // function 2 in "verificacion", and function 4 setting variable 1 puts variable 1 in
            // "iteracion". The tests are independent: a pair with both added goes into both lists.
            if (a.variable >= sh.variablesCargadas) verificacion.push_back(a.funcion);
            if (a.funcion >= sh.funcionesCargadas) iteracion.push_back(a.variable);
        }
        json.CerrarLista();
        json.Clave("verificacion");
        nombres.Funciones(json, verificacion);
        json.Clave("iteracion");
        nombres.Variables(json, iteracion);
        json.Clave("decision");
        nombres.Variables(json, s.variablesDecision);
        json.CerrarObjeto();
    }
    json.CerrarLista();
    json.CerrarObjeto();
}

} // namespace

std::string ResultadosJson(const std::string& origen, const Comandos& comandos, const Resultados& resultados)
{
    const bool hay = comandos.Sistema().Existe();
    // The system is only dereferenced when there is one; otherwise both sizes are written as 0 and
    // the class tells that the load failed.
    const std::int32_t funciones = hay ? comandos.Sistema()->MatrizIncidencia.NumFilas() : 0;
    const std::int32_t variables = hay ? comandos.Sistema()->MatrizIncidencia.NumColumnas() : 0;
    std::string texto;
    EscritorJson json(texto);
    json.AbrirObjeto();
    json.Clave("archivo");
    json.Texto(origen); // the file system's bytes, which need not be UTF-8
    json.Clave("funciones");
    json.Entero(funciones);
    json.Clave("variables");
    json.Entero(variables);
    json.Clave("clasificacion");
    json.Texto(Clasificacion(comandos, funciones, variables));
    // A result that is absent leaves out its key altogether rather than writing null. The order of
    // these four sections is fixed here, not by the order of the options on the command line.
    if (resultados.diagnostico) {
        json.Clave("diagnostico");
        Diagnostico(json, *resultados.diagnostico);
    }
    if (resultados.md) {
        json.Clave("md");
        MD(json, *resultados.md, comandos);
    }
    if (resultados.shIteracion) {
        json.Clave("sh_iteracion");
        SH(json, *resultados.shIteracion, comandos);
    }
    if (resultados.shSubsistemas) {
        json.Clave("sh_subsistemas");
        SH(json, *resultados.shSubsistemas, comandos);
    }
    json.CerrarObjeto();
    return texto + "\n";
}

} // namespace kiv::kivc
