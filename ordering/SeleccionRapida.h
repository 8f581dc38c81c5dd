// The heuristic selection with its rankings kept up to date instead of
// rebuilt for every function it takes: SeleccionHeuristica's engine.
//
// The ranking of a target count is a total order: fewer entries first; then
// the greater occurrence count at the first position where the rows' sorted
// counts differ; then, for output candidates of the iteration variant, the
// smaller chosen file value, the row offered later first; otherwise the row
// offered first. So every target count keeps its candidates (the rows that
// hold a variable of that count) in an ordered set on that key, and a row
// is re-keyed only when the count of one of its variables changes, that is
// when a function holding that variable leaves the work matrix.
#pragma once

#include "core/ListaNombres.h"
#include "core/Objetos.h"
#include "ordering/Interrupcion.h"
#include "ordering/Resultado.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace kiv {

class SeleccionRapida {
public:
    SeleccionRapida(bool iteracion, TMatriz& trabajo);

    // As SeleccionHeuristica, on the work matrix given to the constructor.
    TResultado Seleccionar(TMatriz& heuristicas, TListaNombres& funciones, TListaNombres& variables,
                           std::int32_t& contadorVerificaciones, TFila& variablesDecision, TMatriz& subsistema,
                           Interrupcion* interrupcion = nullptr);

private:
    struct Clave {
        std::vector<std::int32_t> cuentas; // the row's occurrence counts, ascending
        std::int32_t valor = 0; // smallest file value among its count-1 variables
        std::int32_t lugar = 0; // position in the work matrix at the start
    };

    class Orden {
    public:
        Orden(const SeleccionRapida* s, bool porValor) : s_(s), porValor_(porValor) {}
        bool operator()(std::int32_t a, std::int32_t b) const;

    private:
        const SeleccionRapida* s_;
        bool porValor_;
    };
    using Ranking = std::set<std::int32_t, Orden>;

    Ranking& RankingDe(std::int32_t cuenta);
    std::int32_t Elegida(std::int32_t cuenta);
    std::int32_t MenorCuenta() const;
    void Clasificar(std::int32_t id);
    void Desclasificar(std::int32_t id);
    void QuitarFuncion(std::int32_t id);
    void ElegirVerificaciones(std::int32_t k, TMatriz& heuristicas, TListaNombres& variables,
                              std::int32_t& contadorVerificaciones, TFila& pendientes);

    bool iteracion_;
    TMatriz& trabajo_;
    std::vector<Clave> claves_; // by function Id (positions in `Funciones`)
    std::vector<std::int32_t> cuentas_; // occurrence count by variable (positions in `Variables`)
    std::vector<std::unique_ptr<Ranking>> rankings_; // by occurrence count, made when first needed
    std::map<std::int32_t, std::int32_t> columnasPorCuenta_; // how many variables have each count
};

} // namespace kiv
