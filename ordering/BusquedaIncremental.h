// The block search on a matrix whose functions can all be matched to
// distinct variables, kept up to date as blocks are taken off; or on a whole
// system, one independent subsystem after another, with one matching and
// one pass over the strongly connected components for all of them.
//
// Why it finds what the trials find. Take a maximum matching that covers
// every row and draw an arc from row f to row g when f holds g's column. A
// square block of the trials is a set of rows closed under those arcs whose
// columns are all matched; the smallest such sets are the strongly connected
// components without arcs to other components (sinks) that hold no
// unmatched column. They are disjoint, so the trials reach them in this
// order:
// - fewest entries first: the trials at size n only consider rows of at
//   most n entries, so a sink is found at the size of its longest row;
// - then fewest rows: at one size, fewer chosen columns come first;
// - then the earliest column: among disjoint column sets of one size the
//   first combination is the one holding the column that appears first in
//   the candidates' `Columnas`, i.e. the first (row, entry) of a candidate
//   row, in matrix order, that holds one of the sink's columns.
// Taking a sink off leaves the rest matched, other components unchanged, and
// may turn components that only pointed to it into sinks; rows lose the
// entries of its columns, which can only make them candidates sooner.
#pragma once

#include "analysis/Emparejamiento.h"
#include "analysis/Incidencia.h"
#include "core/MatrizListada.h"
#include "ordering/ColaSumideros.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace kiv {

class BusquedaIncremental {
public:
    // The search on the matrix's own compressed incidence; null when some
    // row of `matriz` cannot be matched.
    static std::unique_ptr<BusquedaIncremental> Crear(const TMatriz& matriz);

    // The search on a whole system's compressed incidence (kept by
    // reference), for its independent subsystems one after another
    // (Empezar): one matching, made maximum here from `emparejamiento`, and
    // the marks of every row and column serve them all, so a subsystem
    // costs only what its own rows hold.
    BusquedaIncremental(const Incidencia& sistema, Emparejamiento emparejamiento);

    // Starts on the independent subsystem whose rows are at `filas` (their
    // positions in the system, in the subsystem's order; each subsystem
    // once): its blocks are then taken as the search on a copy of those rows
    // would take them. False, with nothing started, when some of its rows
    // cannot be matched.
    bool Empezar(std::span<const std::int32_t> filas);

    // True when every row (of the subsystem started) has been taken off.
    bool Terminado() const { return restantes_ == 0; }

    // The next block, as BuscarBloque would give it on the rows still left
    // (each with the entries of the columns still left), taken off. False,
    // with `bloque` untouched and nothing taken off, when no square block can
    // be taken.
    // `posiciones`, when given, gets the block's rows' positions in the
    // incidence read appended, in the same order.
    bool Siguiente(TMatriz& bloque, std::vector<std::int32_t>* posiciones = nullptr);
    // The same block as its listing shows it (`bloque` expected empty).
    bool Siguiente(MatrizListada& bloque, std::vector<std::int32_t>* posiciones = nullptr);
    // The same block as its functions' Ids alone, in the matrix's row order,
    // for callers that need no listing of it.
    bool Siguiente(std::vector<std::int32_t>& funciones);

private:
    // The search on a matrix's own incidence, which it holds.
    struct Propia {};
    BusquedaIncremental(Propia, Incidencia incidencia, Emparejamiento emparejamiento);
    void Preparar();

    // Order of the sinks: longest row, rows, first (row, entry), component.
    using Clave = ColaSumideros::Clave;

    struct Componente {
        std::int32_t desde = 0; // its rows: filasPorComponente_[desde, desde + cuantas)
        std::int32_t cuantas = 0;
        std::int32_t puestas = 0; // of its rows, those placed when its subsystem started
        std::int32_t arcosFuera = 0; // entries of its rows on other components' or unmatched columns
        std::int32_t mayorFila = 0; // entries of its longest row, once a sink
        std::int32_t primera = 0; // first entry of the subsystem on its columns held by a candidate row
        bool sumidero = false; // a sink not yet taken
    };

    Clave ClaveDe(std::int32_t k) const;
    void HacerSumidero(std::int32_t k);
    void Acercar(std::int32_t k, std::int32_t entrada);
    std::span<const std::int32_t> Filas(const Componente& componente) const
    {
        return {filasPorComponente_.data() + componente.desde, static_cast<std::size_t>(componente.cuantas)};
    }
    template <typename Leer>
    bool Tomar(Leer&& leer);
    void AnotarPosiciones(const Componente& componente, std::vector<std::int32_t>* posiciones) const;
    void CopiarBloque(const Componente& componente, TMatriz& bloque) const;
    void ListarBloque(const Componente& componente, MatrizListada& bloque);
    void Quitar(std::int32_t k);
    void Acortar(std::int32_t fila);

    std::int32_t ComponenteDeColumna(std::int32_t c) const;

    // The matrix's own incidence, when the search was made for it alone.
    std::optional<Incidencia> propia_;
    const Incidencia* inc_;
    Emparejamiento emp_;
    // The strongly connected components of the whole incidence, found once,
    // and where each one's rows go, placed as its subsystem starts.
    std::vector<Componente> componentes_;
    std::vector<std::int32_t> filasPorComponente_; // in the subsystem's order within each component
    // What the search keeps of a row, in one place as it is read together.
    struct EstadoFila {
        std::int32_t componente = 0;
        std::int32_t largo = 0; // entries still left; kQuitada once taken off
        // An entry's number as the subsystem numbers its own (its rows'
        // entries in its order) is this plus its number in the incidence.
        std::int32_t desplazamiento = 0;
    };
    static constexpr std::int32_t kQuitada = std::numeric_limits<std::int32_t>::max();
    // Per row and per column of the incidence read, set as each subsystem
    // starts.
    std::vector<EstadoFila> filas_;
    std::vector<char> columnaQuitada_;
    // While a block is listed, each of its columns' place among the block's
    // columns; -1 otherwise.
    std::vector<std::int32_t> lugarColumna_;
    std::vector<std::int32_t> columnasDelBloque_; // the columns of the block being listed
    // The subsystem being searched: its components, and its sinks.
    std::vector<std::int32_t> delSubsistema_;
    ColaSumideros sumideros_;
    std::vector<std::int32_t> nuevosSumideros_; // components that the block being taken off leaves without arcs out
    std::int32_t restantes_ = 0;
};

} // namespace kiv
