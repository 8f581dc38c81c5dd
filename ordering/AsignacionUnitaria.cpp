/*
 * Takes single-entry rows off the work matrix together with their columns, and follows the chain
 * of rows that each removal leaves single in turn. A heap gives the current pass its rows by
 * ascending position, while a list gathers those that have to wait for the next pass.
 */
#include "ordering/AsignacionUnitaria.h"

#include <algorithm>
#include <functional>
#include <queue>

namespace kiv {
namespace {

// The one entry still in of a row with one entry left.
TElemento EntradaUnica(const TrabajoComprimido& trabajo, std::int32_t f, std::int32_t& columna)
{
    const std::span<const std::int32_t> columnas = trabajo.Filas().Columnas(f);
    const std::span<const TElemento> elementos = trabajo.Filas().Elementos(f);
    // Has no bound: the row must still have an entry whose column is in, as a row of Largo 1 does.
    for (std::size_t j = 0;; ++j)
        if (!trabajo.ColumnaFuera(columnas[j])) {
            columna = columnas[j];
            return elementos[j];
        }
}

} // namespace

TResultado AsignarUnitarias(TrabajoComprimido& trabajo, Asignaciones& unitarias, Interrupcion* interrupcion)
{
    using Monton = std::priority_queue<std::int32_t, std::vector<std::int32_t>, std::greater<>>;
    std::vector<std::int32_t> siguientePasada, quedanUnica;
    for (std::int32_t f = 0; f < trabajo.NumFilas(); ++f)
        if (trabajo.Largo(f) == 1) siguientePasada.push_back(f);
    while (!siguientePasada.empty()) {
        Monton pasada(std::greater<>{}, std::move(siguientePasada));
        siguientePasada = {};
        while (!pasada.empty()) {
            Sondear(interrupcion);
            const std::int32_t f = pasada.top();
            pasada.pop();
            std::int32_t columna = 0;
            // The entry has to be found before QuitarColumna takes its column off.
            unitarias.push_back({trabajo.Filas().Id(f), EntradaUnica(trabajo, f, columna)});
            trabajo.QuitarFila(f);
            quedanUnica.clear();
            if (trabajo.QuitarColumna(columna, quedanUnica) > 0) return kInconsistente;
            Avanzar(interrupcion, 1);
            for (const std::int32_t otra : quedanUnica) {
                // If row 5 leaves rows 3 and 8 single, 8 joins this pass and 3, already passed,
                // waits for the next.
                if (otra > f) pasada.push(otra);
                else siguientePasada.push_back(otra);
            }
        }
    }
    return kExito;
}

} // namespace kiv
