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
#pragma once

#include "core/ListaNombres.h"
#include "core/Objetos.h"
#include "ordering/Interrupcion.h"
#include "ordering/ParametrosSeleccion.h"
#include "ordering/Resultado.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace kiv {

class SeleccionRapida {
public:
    // A variable held by more functions than this at the start is dense.
    static constexpr std::int32_t kUmbralDensa = 32;

    // Ranks the rows of `seleccion.trabajo`; the other fields are read by
    // Seleccionar, so they must outlive this object.
    explicit SeleccionRapida(const ParametrosSeleccion& seleccion, std::int32_t umbralDensa = kUmbralDensa);

    // As SeleccionHeuristica, with the parameters given to the constructor.
    TResultado Seleccionar();

private:
    struct Cubeta;
    struct Fila {
        std::int32_t valor = 0; // smallest file value among its count-1 variables
        std::int32_t lugar = 0; // position in the work matrix at the start
        Cubeta* cubeta = nullptr;
    };

    // Tie-breaks inside a bucket: the offer order, or (iteration variant,
    // output candidates) the smaller value, the row offered later first.
    class PorLugar {
    public:
        explicit PorLugar(const SeleccionRapida* s) : s_(s) {}
        bool operator()(std::int32_t a, std::int32_t b) const;

    private:
        const SeleccionRapida* s_;
    };
    class PorValor {
    public:
        explicit PorValor(const SeleccionRapida* s) : s_(s) {}
        bool operator()(std::int32_t a, std::int32_t b) const;

    private:
        const SeleccionRapida* s_;
    };

    // Rows with the same sorted counts and the same dense variables.
    struct Cubeta {
        explicit Cubeta(const SeleccionRapida* s) : porLugar(PorLugar(s)), porValor(PorValor(s)) {}
        std::vector<std::int32_t> densas; // ascending keys
        std::vector<std::int32_t> cuentas; // ascending
        std::uint64_t serie = 0; // tells apart buckets of equal counts
        std::set<std::int32_t, PorLugar> porLugar;
        std::set<std::int32_t, PorValor> porValor; // iteration variant only
    };

    struct OrdenCubetas {
        bool operator()(const Cubeta* a, const Cubeta* b) const;
    };
    using Ranking = std::set<Cubeta*, OrdenCubetas>;
    using ClaveCubeta = std::pair<std::vector<std::int32_t>, std::vector<std::int32_t>>; // densas, cuentas

    Ranking& RankingDe(std::int32_t cuenta);
    std::int32_t Elegida(std::int32_t cuenta);
    std::int32_t MenorCuenta() const;
    void Clasificar(std::int32_t id);
    void Desclasificar(std::int32_t id);
    void EntrarEnRankings(Cubeta* cubeta);
    void SalirDeRankings(Cubeta* cubeta);
    void BajarDensa(std::int32_t variable, std::int32_t cuenta);
    void QuitarFuncion(std::int32_t id);
    void ElegirVerificaciones(std::int32_t k, TFila& pendientes);

    ParametrosSeleccion seleccion_;
    bool iteracion_;
    TMatriz& trabajo_;
    std::vector<Fila> filas_; // by function Id (positions in `Funciones`)
    std::vector<std::int32_t> cuentas_; // occurrence count by variable (positions in `Variables`)
    std::vector<bool> densa_; // by variable
    std::vector<std::unique_ptr<Ranking>> rankings_; // by occurrence count, made when first needed
    std::map<std::int32_t, std::int32_t> columnasPorCuenta_; // how many variables have each count
    std::map<ClaveCubeta, std::unique_ptr<Cubeta>> cubetas_;
    std::map<std::int32_t, std::set<Cubeta*>> cubetasDeDensa_; // the buckets that hold a dense variable
    std::uint64_t siguienteSerie_ = 0;
};

} // namespace kiv
