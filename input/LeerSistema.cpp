#include "LeerSistema.h"

#include "Archivos.h"
#include "NombresDistintos.h"
#include "RecorridoBloques.h"

#include <algorithm>
#include <exception>

namespace kiv {

namespace {

using carga::TLineaVariable;
using carga::TNombresDistintos;

// What the scan learnt of the file, block by block and line by line, with
// names as indexes among the distinct names.
struct TBloquesLeidos {
    // Marks a number outside 0..10: it is an error only when its row is built.
    static constexpr std::int8_t kFueraDeRango = -1;

    std::vector<std::int32_t> funcion;    // per block
    std::vector<std::size_t> finLineas;   // per block: end of its lines below
    std::vector<std::int32_t> variable;   // per variable line
    std::vector<std::int8_t> valor;       // per variable line
};

// The one scan: resolves every name and records the lines. It raises what
// the first pass of the literal procedure raises, at the same line.
class TPasadaUnica {
public:
    TPasadaUnica(TNombresDistintos& variables, TNombresDistintos& funciones, TBloquesLeidos& bloques)
        : variables_(variables), funciones_(funciones), bloques_(bloques) {}

    void Funcion(std::string_view nombre)
    {
        bool nueva = false;
        const std::int32_t indice = funciones_.Resolver(nombre, nueva);
        if (!nueva) throw EStringListError("String list does not allow duplicates");
        bloques_.funcion.push_back(indice);
    }
    void Variable(const TLineaVariable& linea)
    {
        bool nueva = false;
        bloques_.variable.push_back(variables_.Resolver(linea.nombre, nueva));
        bloques_.valor.push_back(carga::ValorEnRango(linea.valor) ? static_cast<std::int8_t>(linea.valor)
                                                                  : TBloquesLeidos::kFueraDeRango);
    }
    void FinBloque() { bloques_.finLineas.push_back(bloques_.variable.size()); }

private:
    TNombresDistintos& variables_;
    TNombresDistintos& funciones_;
    TBloquesLeidos& bloques_;
};

// For each distinct index, its position in the sorted list.
std::vector<std::int32_t> Posiciones(const std::vector<std::int32_t>& orden)
{
    std::vector<std::int32_t> posiciones(orden.size());
    for (std::size_t k = 0; k < orden.size(); ++k)
        posiciones[static_cast<std::size_t>(orden[k])] = static_cast<std::int32_t>(k);
    return posiciones;
}

// One row per block, as the second pass of the literal procedure builds them:
// same order of checks, so the same error at the same line.
void ConstruirFilas(const TBloquesLeidos& bloques, const std::vector<std::int32_t>& posicionFuncion,
                    const std::vector<std::int32_t>& posicionVariable, TMatriz& matriz)
{
    std::size_t linea = 0;
    for (std::size_t b = 0; b < bloques.funcion.size(); ++b) {
        TFila fila(posicionFuncion[static_cast<std::size_t>(bloques.funcion[b])]);
        for (; linea < bloques.finLineas[b]; ++linea) {
            if (bloques.valor[linea] == TBloquesLeidos::kFueraDeRango) throw ERangeError();
            fila.Agregar({posicionVariable[static_cast<std::size_t>(bloques.variable[linea])], bloques.valor[linea]});
        }
        matriz.AgregarFila(fila);
    }
}

// The state a failed load leaves: the names met so far in the list, sorted,
// with its duplicate rule.
void DejarOrdenada(TListaNombres& lista, Duplicados duplicados, const TNombresDistintos& distintos)
{
    lista.Ordenar(duplicados);
    for (std::int32_t i = 0; i < distintos.Count(); ++i)
        lista.AgregarConClave(std::string(distintos.Nombre(i)), std::string(distintos.Clave(i)));
}

void DejarOrdenadas(TListaNombres& variables, const TNombresDistintos& distintasVariables, TListaNombres& funciones,
                    const TNombresDistintos& distintasFunciones)
{
    DejarOrdenada(variables, Duplicados::Ignorar, distintasVariables);
    DejarOrdenada(funciones, Duplicados::Rechazar, distintasFunciones);
}

std::vector<std::string> NombresEnOrden(const TNombresDistintos& distintos, const std::vector<std::int32_t>& orden)
{
    std::vector<std::string> nombres;
    nombres.reserve(orden.size());
    for (const std::int32_t i : orden) nombres.emplace_back(distintos.Nombre(i));
    return nombres;
}

void Cargar(std::string_view bytes, TMatriz& matriz, TListaNombres& variables, TListaNombres& funciones)
{
    TNombresDistintos distintasVariables(variables.Comparador());
    TNombresDistintos distintasFunciones(funciones.Comparador());
    TBloquesLeidos bloques;
    // No more variable lines than lines: reserving for them spares the
    // copies of regrowth, and pages never written are never taken.
    const auto lineas = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    bloques.variable.reserve(lineas);
    bloques.valor.reserve(lineas);
    try {
        TPasadaUnica pasada(distintasVariables, distintasFunciones, bloques);
        carga::RecorrerBloques(bytes, pasada);
    } catch (...) {
        DejarOrdenadas(variables, distintasVariables, funciones, distintasFunciones);
        throw;
    }
    distintasVariables.OlvidarFormas();
    distintasFunciones.OlvidarFormas();

    const std::vector<std::int32_t> ordenVariables = distintasVariables.Orden();
    const std::vector<std::int32_t> ordenFunciones = distintasFunciones.Orden();
    try {
        ConstruirFilas(bloques, Posiciones(ordenFunciones), Posiciones(ordenVariables), matriz);
    } catch (...) {
        DejarOrdenadas(variables, distintasVariables, funciones, distintasFunciones);
        throw;
    }
    bloques = {};
    variables.Adoptar(NombresEnOrden(distintasVariables, ordenVariables));
    funciones.Adoptar(NombresEnOrden(distintasFunciones, ordenFunciones));
}

bool Vacios(const TMatriz& matriz, const TListaNombres& variables, const TListaNombres& funciones)
{
    return matriz.NumFilas() == 0 && matriz.NumColumnas() == 0 && variables.Count() == 0 && funciones.Count() == 0;
}

void Informar(const std::function<void(const std::string&)>& mostrarMensaje)
{
    try {
        throw;
    } catch (const std::exception& error) {
        mostrarMensaje(std::string("Error. ") + error.what());
    } catch (...) {
        mostrarMensaje("Error. ");
    }
}

} // namespace

bool LeerSistema(const std::string& archivo, TMatriz& matriz, TListaNombres& variables,
                 TListaNombres& funciones, const std::function<void(const std::string&)>& mostrarMensaje)
{
    std::string bytes;
    try {
        bytes = LeerArchivo(archivo);
    } catch (...) {
        Informar(mostrarMensaje);
        return true;
    }
    return LeerSistemaEnMemoria(bytes, matriz, variables, funciones, mostrarMensaje);
}

bool LeerSistemaEnMemoria(std::string_view bytes, TMatriz& matriz, TListaNombres& variables,
                          TListaNombres& funciones, const std::function<void(const std::string&)>& mostrarMensaje)
{
    // The scan assumes that it meets every name first; objects that hold
    // something already take the literal road.
    if (!Vacios(matriz, variables, funciones))
        return LeerSistemaReferencia(bytes, matriz, variables, funciones, mostrarMensaje);
    try {
        Cargar(bytes, matriz, variables, funciones);
        return false;
    } catch (...) {
        Informar(mostrarMensaje);
    }
    return true;
}

} // namespace kiv
