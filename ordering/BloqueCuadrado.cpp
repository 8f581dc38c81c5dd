#include "ordering/BloqueCuadrado.h"

#include "analysis/Emparejamiento.h"
#include "analysis/Incidencia.h"
#include "ordering/BusquedaIncremental.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <vector>

namespace kiv {

namespace {

std::int32_t Largo(const TVector& v) { return static_cast<std::int32_t>(v.size()); }

std::int32_t& En(TVector& v, std::int32_t i) { return v[static_cast<std::size_t>(i)]; }

std::int32_t EntradasMinimas(const TMatriz& matriz)
{
    std::int32_t minimo = matriz.Fila(0).Count();
    for (std::int32_t i = 1; i < matriz.NumFilas(); ++i) minimo = std::min(minimo, matriz.Fila(i).Count());
    return minimo;
}

// The rows of a matrix, reached by position once: each size of a search only
// picks its candidates among them.
std::vector<const TFila*> FilasDe(const TMatriz& matriz)
{
    std::vector<const TFila*> filas;
    filas.reserve(static_cast<std::size_t>(matriz.NumFilas()));
    for (std::int32_t i = 0; i < matriz.NumFilas(); ++i) filas.push_back(&matriz.Fila(i));
    return filas;
}

// The rows with at most `n` entries, in the matrix's order.
TMatriz Candidatas(const std::vector<const TFila*>& filas, std::int32_t n)
{
    TMatriz candidatas;
    for (const TFila* fila : filas)
        if (fila->Count() <= n) candidatas.AgregarFila(*fila);
    return candidatas;
}

// Whether every candidate can be given a variable of its own. When not, some
// of them hold fewer variables among themselves than they are: no square
// block can take them all, and the system is structurally singular.
bool SePuedenEmparejar(const TMatriz& candidatas) { return EmparejarFilas(Incidencia(candidatas)).CubreLasFilas(); }

// Fills `bloque` with the candidates all of whose columns are at the chosen
// positions; keeps them when they form a non-empty square block.
bool ProbarCombinacion(const TMatriz& candidatas, const TVector& posiciones, TMatriz& bloque)
{
    TMatriz prueba;
    prueba.Copiar(candidatas);
    for (const std::int32_t posicion : posiciones) prueba.QuitarColumna(candidatas.Columnas().Leer(posicion).Clave);
    for (std::int32_t i = 0; i < candidatas.NumFilas(); ++i) {
        const TFila& fila = candidatas.Fila(i);
        if (prueba.BuscarFila(fila.Id()) == -1) bloque.AgregarFila(fila);
    }
    if (bloque.NumFilas() >= 1 && bloque.NumFilas() == bloque.NumColumnas()) return true;
    bloque.Vaciar();
    return false;
}

// Tries every combination of k candidate columns, for k from n up.
bool ProbarTamano(const TMatriz& candidatas, std::int32_t n, TMatriz& bloque, Interrupcion* interrupcion)
{
    const std::int32_t total = candidatas.NumColumnas();
    for (std::int32_t k = n; k <= total; ++k) {
        TVector posiciones(static_cast<std::size_t>(k));
        posiciones[0] = -1;
        while (SiguienteCombinacion(total, posiciones)) {
            Sondear(interrupcion);
            if (ProbarCombinacion(candidatas, posiciones, bloque)) return true;
        }
    }
    return false;
}

} // namespace

bool SiguienteCombinacion(std::int32_t total, TVector& posiciones)
{
    const std::int32_t k = Largo(posiciones);
    if (posiciones[0] == -1) {
        for (std::int32_t i = 0; i < k; ++i) En(posiciones, i) = k - 1 - i;
        return true;
    }
    if (En(posiciones, k - 1) == total - k) return false;
    for (std::int32_t i = 0; i < k; ++i) {
        if (En(posiciones, i) >= total - 1 - i) continue;
        ++En(posiciones, i);
        for (std::int32_t j = 0; j < i; ++j) En(posiciones, j) = En(posiciones, i) + i - j;
        return true;
    }
    return false;
}

TResultado BuscarBloqueReferencia(const TMatriz& matriz, TMatriz& bloque, Interrupcion* interrupcion)
{
    if (matriz.NumFilas() == 0) return kInconsistente;
    const std::int32_t columnas = matriz.NumColumnas();
    const std::vector<const TFila*> filas = FilasDe(matriz);
    for (std::int32_t n = EntradasMinimas(matriz); n <= columnas; ++n) {
        const TMatriz candidatas = Candidatas(filas, n);
        // Short functions that cannot all be matched to distinct variables:
        // structurally singular, whatever blocks the trials would still make
        // of them (one would join a set with too few variables to unrelated
        // functions).
        if (!SePuedenEmparejar(candidatas)) return kInconsistente;
        if (candidatas.NumFilas() >= n && ProbarTamano(candidatas, n, bloque, interrupcion)) return kExito;
    }
    return kInconsistente;
}

TResultado BuscarBloquePorTamanos(const TMatriz& matriz, TMatriz& bloque, Interrupcion* interrupcion)
{
    const std::vector<const TFila*> filas = FilasDe(matriz);
    // The candidates only change at the entry counts that rows have.
    std::set<std::int32_t> tamanos;
    for (const TFila* fila : filas) tamanos.insert(fila->Count());
    for (const std::int32_t n : tamanos) {
        Sondear(interrupcion);
        const TMatriz candidatas = Candidatas(filas, n);
        const auto busqueda = BusquedaIncremental::Crear(candidatas);
        if (!busqueda) return kInconsistente;
        if (candidatas.NumFilas() >= n && busqueda->Siguiente(bloque)) return kExito;
    }
    return kInconsistente;
}

TResultado BuscarBloque(const TMatriz& matriz, TMatriz& bloque, Interrupcion* interrupcion)
{
    if (const auto busqueda = BusquedaIncremental::Crear(matriz))
        return busqueda->Siguiente(bloque) ? kExito : kInconsistente;
    return BuscarBloquePorTamanos(matriz, bloque, interrupcion);
}

void RegistrarBloque(std::int32_t numero, const TMatriz& bloque, TMatriz& bloquesFunciones, TMatriz& bloquesVariables)
{
    TFila funciones(numero);
    for (std::int32_t i = 0; i < bloque.NumFilas(); ++i) {
        const TFila& fila = bloque.Fila(i);
        funciones.Agregar({fila.Id(), fila.Count()});
    }
    bloquesFunciones.AgregarFila(funciones);

    TFila variables(numero);
    for (const TElemento& columna : bloque.Columnas().Elementos()) variables.Agregar(columna);
    bloquesVariables.AgregarFila(variables);
}

} // namespace kiv
