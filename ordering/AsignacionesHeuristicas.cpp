/*
 * Records the outcome of a selection step, in which a function is either set aside or assigned to
 * an output variable. Setting it aside pushes a new verification variable on a stack; a later
 * assignment pops the stack to pair verifications with the variables it frees. Small overloads
 * cover the two kinds of storage, a matrix with a row or two plain lists, so that both run through
 * the same templates and give the same sequence of writes.
 */
#include "ordering/AsignacionesHeuristicas.h"

#include <string>
#include <utility>

namespace kiv {

namespace {

void AgregarAsignacion(TMatriz& matriz, std::int32_t id, TElemento elemento)
{
    TFila fila(id);
    fila.Agregar(elemento);
    matriz.AgregarFila(std::move(fila));
}

void AgregarAsignacion(Asignaciones& lista, std::int32_t id, TElemento elemento) { lista.push_back({id, elemento}); }

void Apilar(TFila& pendientes, TElemento verificacion) { pendientes.Agregar(verificacion); }
void Apilar(Pendientes& pendientes, TElemento verificacion) { pendientes.push_back(verificacion); }

bool Vacia(const TFila& pendientes) { return pendientes.Count() == 0; }
bool Vacia(const Pendientes& pendientes) { return pendientes.empty(); }

// The row serves as a stack whose top is its last entry. It must not be empty, since the position
// read would be -1; Asignar tests Vacia first.
TElemento Desapilar(TFila& pendientes)
{
    const TElemento verificacion = pendientes.Leer(pendientes.Count() - 1);
    pendientes.Quitar(verificacion.Clave);
    return verificacion;
}

TElemento Desapilar(Pendientes& pendientes)
{
    const TElemento verificacion = pendientes.back();
    pendientes.pop_back();
    return verificacion;
}

// The position of the new name, last in the list, becomes the id of the variable or function it
// names.
std::int32_t AgregarNombre(TListaNombres& lista, std::string nombre)
{
    lista.Agregar(std::move(nombre));
    return lista.Count() - 1;
}

// Pairs `variable` with the latest pending verification through a new
// iteration function.
template <class Destino, class Pila>
void CrearIteracion(TElemento variable, Destino& heuristicas, TListaNombres& funciones, const TListaNombres& variables,
                    Pila& pendientes, TMatriz& subsistema)
{
    const TElemento verificacion = Desapilar(pendientes);
    // With Ver2 on top of the stack the new function is "ItVer2"; its row holds Ver2 and
    // `variable`, and its assignment goes to `variable`.
    const std::int32_t q = AgregarNombre(funciones, "It" + variables[verificacion.Clave]);
    TFila fila(q);
    fila.Agregar(verificacion);
    fila.Agregar(variable);
    subsistema.AgregarFila(std::move(fila));
    AgregarAsignacion(heuristicas, q, variable);
}

template <class Destino, class Pila>
void Apartar(std::int32_t funcion, Destino& heuristicas, TListaNombres& variables, std::int32_t& contadorVerificaciones,
             Pila& pendientes)
{
    // The counter belongs to the caller and goes up before it is used, so one that starts at 0
    // gives Ver1 first and the numbering runs on from call to call.
    contadorVerificaciones = SumarSinDesborde(contadorVerificaciones, 1);
    const TElemento verificacion{AgregarNombre(variables, "Ver" + std::to_string(contadorVerificaciones)), 1};
    Apilar(pendientes, verificacion);
    AgregarAsignacion(heuristicas, funcion, verificacion);
}

template <class Destino, class Pila>
void Asignar(std::int32_t id, std::span<const TElemento> clasificada, TElemento salida, Destino& heuristicas,
             TListaNombres& funciones, const TListaNombres& variables, Pila& pendientes, TFila& variablesDecision,
             TMatriz& subsistema)
{
    AgregarAsignacion(heuristicas, id, salida);
    // The candidate's other variables that no remaining function holds
    // stand first in its ranked row.
    for (const TElemento& e : clasificada) {
        // Stopping here needs the row ranked by ascending Valor. With counts 1, 1, 3 and the
        // second entry as `salida`, the first is handled, the second skipped and the third ends
        // the loop.
        if (e.Valor > 1) break;
        if (e.Clave == salida.Clave) continue;
        const TElemento variable{e.Clave, 1};
        // Tested again for each variable, since CrearIteracion takes one verification off: with
        // one pending and two variables, the first gets an iteration function and the second
        // becomes a decision variable.
        if (Vacia(pendientes)) variablesDecision.Agregar(variable);
        else CrearIteracion(variable, heuristicas, funciones, variables, pendientes, subsistema);
    }
}

} // namespace

void ApartarVerificacion(std::int32_t funcion, TMatriz& heuristicas, TListaNombres& variables,
                         std::int32_t& contadorVerificaciones, TFila& pendientes)
{
    Apartar(funcion, heuristicas, variables, contadorVerificaciones, pendientes);
}

void ApartarVerificacion(std::int32_t funcion, Asignaciones& heuristicas, TListaNombres& variables,
                         std::int32_t& contadorVerificaciones, Pendientes& pendientes)
{
    Apartar(funcion, heuristicas, variables, contadorVerificaciones, pendientes);
}

// The entries of `candidata` must already be ranked by Valor, and its Id becomes that of the
// output row.
void AsignarSalida(const TFila& candidata, TElemento salida, TMatriz& heuristicas, TListaNombres& funciones,
                   const TListaNombres& variables, TFila& pendientes, TFila& variablesDecision, TMatriz& subsistema)
{
    Asignar(candidata.Id(), candidata.Elementos(), salida, heuristicas, funciones, variables, pendientes,
            variablesDecision, subsistema);
}

void AsignarSalida(std::int32_t id, std::span<const TElemento> clasificada, TElemento salida, Asignaciones& heuristicas,
                   TListaNombres& funciones, const TListaNombres& variables, Pendientes& pendientes,
                   TFila& variablesDecision, TMatriz& subsistema)
{
    Asignar(id, clasificada, salida, heuristicas, funciones, variables, pendientes, variablesDecision, subsistema);
}

} // namespace kiv
