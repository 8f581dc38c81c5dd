/*
 * Ranks the rows of the work matrix that hold a variable of the wanted occurrence count.
 * BuscarCandidatas offers each such row to ClasificarCandidata, which builds its ranked row and
 * inserts it before the first row of the ranking that VaDelante puts behind it. Ranked rows carry
 * counts, not file values, so ElegirVariableSalida goes back to the work matrix by row Id, and a
 * row already ranked must still be there when ties are broken.
 */
#include "ordering/Candidatas.h"

#include <algorithm>
#include <span>
#include <vector>

namespace kiv {
namespace {

std::int32_t CuentaDe(std::int32_t clave, const TMatriz& trabajo)
{
    const TFila& columnas = trabajo.Columnas();
    return columnas.Leer(columnas.Buscar(clave)).Valor;
}

std::int32_t ValorEnFila(std::int32_t clave, const TFila& fila) { return fila.Leer(fila.Buscar(clave)).Valor; }

// Where X stands against Y of the ranking: in front of Y, or further on.
bool VaDelante(bool iteracion, std::int32_t cuenta, const TFila& x, const TFila& y, const TMatriz& trabajo)
{
    if (x.Count() != y.Count()) return x.Count() < y.Count();
    for (std::int32_t i = 0; i < x.Count(); ++i) {
        const std::int32_t cx = x.Leer(i).Valor;
        const std::int32_t cy = y.Leer(i).Valor;
        // Compared as ranked, counts 1, 3 go in front of 1, 2.
        if (cx != cy) return cx > cy;
    }
    // Only output candidates of the iteration variant break ties by value;
    // everything else keeps the order of offer.
    if (!iteracion || cuenta != 1) return false;
    // The <= puts a row offered later in front of its equal, whereas the return above leaves it
    // behind.
    return ElegirVariableSalida(trabajo, x).Valor <= ElegirVariableSalida(trabajo, y).Valor;
}

} // namespace

TFila FilaClasificada(const TFila& fila, const TMatriz& trabajo)
{
    // The place the insertion would find: ascending count, and among equal
    // counts the entry met later in the row first.
    struct Lugar {
        std::int32_t cuenta;
        std::int32_t posicion;
    };
    const std::span<const TElemento> entradas = fila.Elementos();
    std::vector<Lugar> lugares;
    lugares.reserve(entradas.size());
    for (std::size_t i = 0; i < entradas.size(); ++i)
        lugares.push_back({CuentaDe(entradas[i].Clave, trabajo), static_cast<std::int32_t>(i)});
    // Positions are distinct, so no two places compare equal and the unstable sort has one
    // outcome: counts 2, 1, 2 come out as positions 1, 2, 0.
    std::ranges::sort(lugares, [](const Lugar& x, const Lugar& y) {
        return x.cuenta != y.cuenta ? x.cuenta < y.cuenta : x.posicion > y.posicion;
    });
    TFila clasificada(fila.Id());
    clasificada.Reservar(fila.Count());
    for (const Lugar& l : lugares)
        clasificada.Agregar({entradas[static_cast<std::size_t>(l.posicion)].Clave, l.cuenta});
    return clasificada;
}

TFila FilaClasificadaReferencia(const TFila& fila, const TMatriz& trabajo)
{
    TFila clasificada(fila.Id());
    for (const TElemento& e : fila.Elementos()) {
        const TElemento nuevo{e.Clave, CuentaDe(e.Clave, trabajo)};
        // The scan stops at the first count not below the new one, which is what puts the new
        // entry in front of its equals.
        std::int32_t lugar = 0;
        while (lugar < clasificada.Count() && clasificada.Leer(lugar).Valor < nuevo.Valor) ++lugar;
        if (lugar < clasificada.Count()) clasificada.Insertar(lugar, nuevo);
        else clasificada.Agregar(nuevo);
    }
    return clasificada;
}

void ClasificarCandidata(bool iteracion, std::int32_t cuenta, const TFila& fila, const TMatriz& trabajo,
                         TMatriz& ranking)
{
    const TFila x = FilaClasificadaReferencia(fila, trabajo);
    for (std::int32_t k = 0; k < ranking.NumFilas(); ++k) {
        if (VaDelante(iteracion, cuenta, x, ranking.Fila(k), trabajo)) {
            ranking.InsertarFila(k, x);
            return;
        }
    }
    ranking.AgregarFila(x);
}

void BuscarCandidatas(bool iteracion, std::int32_t cuenta, const TMatriz& trabajo, TMatriz& ranking)
{
    for (std::int32_t i = 0; i < trabajo.NumFilas(); ++i) {
        const TFila& fila = trabajo.Fila(i);
        for (const TElemento& e : fila.Elementos()) {
            if (CuentaDe(e.Clave, trabajo) == cuenta) {
                ClasificarCandidata(iteracion, cuenta, fila, trabajo, ranking);
                // A row with several variables of this count would otherwise be ranked once for
                // each.
                break;
            }
        }
    }
}

TElemento ElegirVariableSalida(const TMatriz& trabajo, const TFila& clasificada)
{
    const TFila& funcion = trabajo.Fila(trabajo.BuscarFila(clasificada.Id()));
    // The first ranked variable is taken whatever its count, so a row without any variable of
    // count 1 still gets a choice; the row must not be empty.
    TElemento mejor{clasificada.Leer(0).Clave, 0};
    mejor.Valor = ValorEnFila(mejor.Clave, funcion);
    for (std::int32_t i = 1; i < clasificada.Count(); ++i) {
        const TElemento e = clasificada.Leer(i);
        // Counts ascend, so no later entry can have count 1. With counts 1, 1, 3 and file values
        // 5, 2, 0 the choice is the second variable, value 2; the 0 is never read.
        if (e.Valor > 1) break;
        const std::int32_t valor = ValorEnFila(e.Clave, funcion);
        if (valor < mejor.Valor) mejor = {e.Clave, valor};
    }
    return mejor;
}

} // namespace kiv
