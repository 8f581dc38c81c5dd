// The heuristic selection with its rankings kept up to date instead of
// rebuilt for every function it takes: SeleccionHeuristica's engine.
//
// The ranking of a target count is a total order: fewer entries first; then
// the greater occurrence count at the first position where the rows' sorted
// counts differ; then, for output candidates of the iteration variant, the
// smaller chosen file value, the row offered later first; otherwise the row
// offered first. A candidate of a target count is a row that holds a
// variable of that count.
//
// Rows with equal sorted counts rank alike up to the tie-break, so they
// share a bucket, kept in tie-break order, and the rankings order buckets.
// A variable in many functions (a dense one) would otherwise make every
// function taken off re-rank all the others that hold it, a cost in the
// square of its degree. A bucket therefore also groups its rows by the dense
// variables they hold: when one of them loses a function, every row of each
// bucket that holds it changes its counts in the same way, so the bucket
// moves as a whole and keeps its rows. (Two rows that both hold the variable
// keep their relative order when its count falls by one: the first count at
// which their sorted counts differ, and which row has more of it, stays the
// same.) Rows are re-ranked one by one only when a variable of few
// functions changes count, at most that many rows.
//
// The work is read once into compressed arrays (TrabajoComprimido): rows
// and columns are numbered by position, a function taken off is only marked,
// and the rows that share a variable are read from the column's list. A
// bucket keeps its tie-break orders as heaps of plain entries instead of
// ordered trees: a row that leaves only makes its entry stale (its seal no
// longer matches), and stale entries are dropped when they reach the top,
// so the head of each order is the same row the trees would give. Buckets
// are found by a hash of their key.
#pragma once

#include "core/ListaNombres.h"
#include "core/Objetos.h"
#include "ordering/AsignacionesHeuristicas.h"
#include "ordering/Interrupcion.h"
#include "ordering/ParametrosSeleccion.h"
#include "ordering/Resultado.h"
#include "ordering/TrabajoComprimido.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kiv {

class SeleccionRapida {
public:
    // A variable held by more functions than this at the start is dense.
    static constexpr std::int32_t kUmbralDensa = 32;

    // Ranks the rows of `seleccion.trabajo`, read once; Seleccionar leaves
    // it and `heuristicas` as SeleccionHeuristica does. The other fields are
    // read by Seleccionar, so they must outlive this object.
    explicit SeleccionRapida(const ParametrosSeleccion& seleccion, std::int32_t umbralDensa = kUmbralDensa);
    // Ranks the rows of `trabajo` still in (what the unit assignments left),
    // which Seleccionar takes off; the decided rows go to
    // `destino.heuristicas`. Both must outlive this object.
    SeleccionRapida(TrabajoComprimido& trabajo, const DestinoSeleccion& destino,
                    std::int32_t umbralDensa = kUmbralDensa);
    ~SeleccionRapida();
    SeleccionRapida(const SeleccionRapida&) = delete;
    SeleccionRapida& operator=(const SeleccionRapida&) = delete;

    // As SeleccionHeuristica, with the parameters given to the constructor.
    TResultado Seleccionar();

private:
    struct Cubeta;
    struct Fila {
        std::int32_t valor = 0; // smallest file value among its count-1 variables
        std::uint32_t sello = 0; // changes each time the row is ranked
        Cubeta* cubeta = nullptr;
    };

    // An entry of a bucket's heap: a row as it was ranked (its value and
    // seal then). Entries whose row has since left the bucket or been ranked
    // again are dropped when they come to the top, or when they outnumber
    // the rows.
    struct Entrada {
        std::int32_t valor;
        std::int32_t fila;
        std::uint32_t sello;
    };
    // Heap orders: the entry that stands later in the tie-break sinks.
    static bool PrimeroDelante(const Entrada& a, const Entrada& b);
    static bool UltimoDelante(const Entrada& a, const Entrada& b);
    static bool MenorValorDelante(const Entrada& a, const Entrada& b);

    // Rows with the same sorted counts and the same dense variables, and
    // their tie-break orders as heaps: by position (the offer order: the
    // first on top in the iteration variant, the last in the subsystem
    // variant), and in the iteration variant by the smaller value, the row
    // offered later first.
    struct Cubeta {
        const std::vector<std::int32_t>* clave = nullptr; // its key in `cubetas_`
        std::vector<std::int32_t> densas; // ascending columns
        std::vector<std::int32_t> cuentas; // ascending
        std::uint64_t serie = 0; // tells apart buckets of equal counts
        std::int32_t filas = 0;
        std::vector<Entrada> porLugar;
        std::vector<Entrada> porValor; // iteration variant only
    };

    struct OrdenCubetas {
        bool operator()(const Cubeta* a, const Cubeta* b) const;
    };
    using Ranking = std::set<Cubeta*, OrdenCubetas>;
    // A bucket's key: its dense columns, -1, its counts.
    struct HashClave {
        std::size_t operator()(const std::vector<std::int32_t>& clave) const;
    };
    using Cubetas = std::unordered_map<std::vector<std::int32_t>, std::unique_ptr<Cubeta>, HashClave>;

    void Preparar(std::int32_t umbralDensa);
    Ranking& RankingDe(std::int32_t cuenta);
    std::int32_t Elegida(std::int32_t cuenta);
    std::int32_t MenorCuenta() const;
    void Clasificar(std::int32_t f);
    void Desclasificar(std::int32_t f);
    void Apilar(Cubeta* cubeta, std::int32_t f);
    std::int32_t Cabeza(Cubeta* cubeta, bool porValor);
    bool Vigente(const Cubeta* cubeta, const Entrada& entrada) const;
    void EntrarEnRankings(Cubeta* cubeta);
    void SalirDeRankings(Cubeta* cubeta);
    void BajarDensa(std::int32_t columna, std::int32_t cuenta);
    void QuitarFuncion(std::int32_t f);
    std::vector<TElemento> FilaClasificada(std::int32_t f, TElemento& salida) const;
    void ElegirVerificaciones(std::int32_t k);
    TResultado Decidir();

    // Only when built on a matrix: the work and the decided rows it owns.
    std::unique_ptr<TrabajoComprimido> propio_;
    Asignaciones propias_;
    TMatriz* matriz_ = nullptr;
    TMatriz* heuristicasMatriz_ = nullptr;

    TrabajoComprimido& trabajo_;
    DestinoSeleccion destino_;
    Pendientes pendientes_;
    std::int32_t columnasDentro_ = 0;
    std::vector<Fila> filas_; // by row position
    std::vector<std::int32_t> cuentas_; // occurrence count by column
    std::vector<bool> densa_; // by column
    std::vector<std::unique_ptr<Ranking>> rankings_; // by occurrence count, made when first needed
    std::map<std::int32_t, std::int32_t> columnasPorCuenta_; // how many columns have each count
    Cubetas cubetas_;
    std::vector<std::int32_t> clave_; // scratch of Clasificar
    std::map<std::int32_t, std::set<Cubeta*>> cubetasDeDensa_; // the buckets that hold a dense column
    std::uint64_t siguienteSerie_ = 0;
    std::vector<std::int32_t> afectadas_; // scratch of QuitarFuncion
};

} // namespace kiv
