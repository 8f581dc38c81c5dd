// The square blocks of one subsystem, taken off one after another in the
// order in which the block search finds them.
#pragma once

#include "core/MatrizListada.h"
#include "core/Objetos.h"
#include "ordering/Interrupcion.h"
#include "ordering/Resultado.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace kiv {

class BusquedaIncremental;

// Orders a matrix into square blocks as repeated BuscarBloque calls would,
// each followed by Restar of the found block, but without redoing the whole
// search for every block.
//
// While the remaining functions can all be matched to distinct variables,
// one matching and one pass over the strongly connected components serve the
// whole matrix, and each block costs what it touches. Otherwise every block
// is searched for afresh on the remaining matrix.
class TOrdenBloques {
public:
    // Referencia walks the order of trials literally for every block
    // (BuscarBloqueReferencia, then Restar): the reference the fast search
    // is compared with.
    enum class Busqueda { Rapida, Referencia };

    // `interrupcion`, when given, is polled by the searches of every block
    // (BuscarBloque); the order of the blocks does not depend on it. Keeps a
    // reference to `matriz`, which must outlive the ordering and not change.
    explicit TOrdenBloques(const TMatriz& matriz, Busqueda busqueda = Busqueda::Rapida,
                           Interrupcion* interrupcion = nullptr);
    // One independent subsystem of a system that `sistema`, a search on the
    // system's incidence, serves one subsystem after another: its rows at
    // `filas` (positions in the system). `copiar` makes the subsystem as a
    // matrix, and is called only when some of its functions cannot be
    // matched. Keeps references to `sistema` and `filas`, which must outlive
    // the ordering; positions handed on are the system's.
    TOrdenBloques(BusquedaIncremental& sistema, std::span<const std::int32_t> filas,
                  const std::function<TMatriz()>& copiar, Interrupcion* interrupcion = nullptr);
    ~TOrdenBloques();
    TOrdenBloques(const TOrdenBloques&) = delete;
    TOrdenBloques& operator=(const TOrdenBloques&) = delete;

    // True when no function is left.
    bool Terminado() const;

    // Copies the next block into `bloque` (expected empty), with the
    // functions' entries that were still unassigned, and takes it off the
    // remaining matrix: kExito. kInconsistente, with `bloque` empty and
    // nothing taken off, when no square block can be taken.
    // `posiciones`, when given, gets the positions in the matrix (in the
    // system, for a subsystem of a system) of the block's rows appended, in
    // the block's row order.
    TResultado Siguiente(TMatriz& bloque, std::vector<std::int32_t>* posiciones = nullptr);
    // The same, giving the block as its listing shows it.
    TResultado Siguiente(MatrizListada& bloque, std::vector<std::int32_t>* posiciones = nullptr);
    // The same, giving only the block's function Ids, in row order (appended
    // to `funciones`): the order of the blocks without their listings.
    TResultado Siguiente(std::vector<std::int32_t>& funciones);

private:
    const TMatriz* matriz_;
    Busqueda busqueda_;
    Interrupcion* interrupcion_;
    // The fast search: its own, or the system's that serves this subsystem.
    std::unique_ptr<BusquedaIncremental> propia_;
    BusquedaIncremental* incremental_ = nullptr;
    // Used only while no matching covers every function: the matrix made
    // for the search and what is left of it.
    TMatriz copia_;
    TMatriz restante_;
    // For a subsystem of a system (never empty): the positions of the
    // copy's rows in it.
    std::span<const std::int32_t> filasEnSistema_;
};

} // namespace kiv
