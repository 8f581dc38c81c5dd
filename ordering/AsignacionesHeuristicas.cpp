#include "ordering/AsignacionesHeuristicas.h"

#include <string>
#include <utility>

namespace kiv {

namespace {

void AgregarAsignacion(TMatriz& matriz, std::int32_t id, TElemento elemento)
{
    TFila fila(id);
    fila.Agregar(elemento);
    matriz.AgregarFila(fila);
}

std::int32_t AgregarNombre(TListaNombres& lista, std::string nombre)
{
    lista.Agregar(std::move(nombre));
    return lista.Count() - 1;
}

// Pairs `variable` with the latest pending verification through a new
// iteration function.
void CrearIteracion(TElemento variable, TMatriz& heuristicas, TListaNombres& funciones, const TListaNombres& variables,
                    TFila& pendientes, TMatriz& subsistema)
{
    const TElemento verificacion = pendientes.Leer(pendientes.Count() - 1);
    pendientes.Quitar(verificacion.Clave);
    const std::int32_t q = AgregarNombre(funciones, "It" + variables[verificacion.Clave]);
    TFila fila(q);
    fila.Agregar(verificacion);
    fila.Agregar(variable);
    subsistema.AgregarFila(fila);
    AgregarAsignacion(heuristicas, q, variable);
}

} // namespace

void ApartarVerificacion(std::int32_t funcion, TMatriz& heuristicas, TListaNombres& variables,
                         std::int32_t& contadorVerificaciones, TFila& pendientes)
{
    contadorVerificaciones = SumarSinDesborde(contadorVerificaciones, 1);
    const TElemento verificacion{AgregarNombre(variables, "Ver" + std::to_string(contadorVerificaciones)), 1};
    pendientes.Agregar(verificacion);
    AgregarAsignacion(heuristicas, funcion, verificacion);
}

void AsignarSalida(const TFila& candidata, TElemento salida, TMatriz& heuristicas, TListaNombres& funciones,
                   const TListaNombres& variables, TFila& pendientes, TFila& variablesDecision, TMatriz& subsistema)
{
    AgregarAsignacion(heuristicas, candidata.Id(), salida);
    // The candidate's other variables that no remaining function holds
    // stand first in its ranked row.
    for (const TElemento& e : candidata.Elementos()) {
        if (e.Valor > 1) break;
        if (e.Clave == salida.Clave) continue;
        const TElemento variable{e.Clave, 1};
        if (pendientes.Count() == 0) variablesDecision.Agregar(variable);
        else CrearIteracion(variable, heuristicas, funciones, variables, pendientes, subsistema);
    }
}

} // namespace kiv
