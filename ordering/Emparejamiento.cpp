#include "Emparejamiento.h"

#include <algorithm>

namespace kiv {

namespace {

std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

// One search for an augmenting path from a free row, kept on explicit
// stacks so that long paths cannot overflow the call stack.
class Aumentador {
public:
    Aumentador(const Incidencia& incidencia, Emparejamiento& e)
        : inc_(incidencia), e_(e), barata_(U(incidencia.NumFilas()), 0), siguiente_(U(incidencia.NumFilas()), 0),
          visita_(U(incidencia.NumFilas()), -1)
    {
    }

    bool Aumentar(std::int32_t raiz)
    {
        filas_.assign(1, raiz);
        via_.clear();
        visita_[U(raiz)] = raiz;
        siguiente_[U(raiz)] = 0;
        while (!filas_.empty()) {
            const std::int32_t f = filas_.back();
            const std::int32_t libre = ColumnaLibre(f);
            if (libre != -1) {
                Invertir(libre);
                return true;
            }
            if (!Descender(f, raiz)) {
                filas_.pop_back();
                if (!via_.empty()) via_.pop_back();
            }
        }
        return false;
    }

private:
    // The next free column of the row, looked at only once over the run.
    std::int32_t ColumnaLibre(std::int32_t f)
    {
        const auto columnas = inc_.Columnas(f);
        for (std::int32_t& p = barata_[U(f)]; p < inc_.Largo(f);) {
            const std::int32_t c = columnas[U(p++)];
            if (e_.filaDeColumna[U(c)] == -1) return c;
        }
        return -1;
    }

    // Steps to the row matched to one of f's columns not seen in this search.
    bool Descender(std::int32_t f, std::int32_t raiz)
    {
        const auto columnas = inc_.Columnas(f);
        for (std::int32_t& p = siguiente_[U(f)]; p < inc_.Largo(f);) {
            const std::int32_t c = columnas[U(p++)];
            const std::int32_t g = e_.filaDeColumna[U(c)];
            if (visita_[U(g)] == raiz) continue;
            visita_[U(g)] = raiz;
            siguiente_[U(g)] = 0;
            via_.push_back(c);
            filas_.push_back(g);
            return true;
        }
        return false;
    }

    // The top row takes the free column; every row below takes the column
    // through which the search went down from it.
    void Invertir(std::int32_t libre)
    {
        std::int32_t columna = libre;
        for (std::size_t i = filas_.size(); i-- > 0;) {
            const std::int32_t f = filas_[i];
            e_.columnaDeFila[U(f)] = columna;
            e_.filaDeColumna[U(columna)] = f;
            if (i > 0) columna = via_[i - 1];
        }
        ++e_.emparejadas;
    }

    const Incidencia& inc_;
    Emparejamiento& e_;
    std::vector<std::int32_t> barata_;
    std::vector<std::int32_t> siguiente_;
    std::vector<std::int32_t> visita_;
    std::vector<std::int32_t> filas_;
    std::vector<std::int32_t> via_;
};

} // namespace

Emparejamiento EmparejarFilas(const Incidencia& incidencia)
{
    Emparejamiento e;
    e.columnaDeFila.assign(U(incidencia.NumFilas()), -1);
    e.filaDeColumna.assign(U(incidencia.NumColumnas()), -1);
    Aumentador aumentador(incidencia, e);
    for (std::int32_t f = 0; f < incidencia.NumFilas(); ++f) aumentador.Aumentar(f);
    return e;
}

Componentes ComponentesFuertes(const Incidencia& incidencia, const Emparejamiento& emparejamiento)
{
    // Tarjan's algorithm, iterative.
    const std::int32_t n = incidencia.NumFilas();
    Componentes r;
    r.componenteDeFila.assign(U(n), -1);
    std::vector<std::int32_t> orden(U(n), -1), bajo(U(n), 0), siguiente(U(n), 0);
    std::vector<std::int32_t> pila, llamadas;
    std::vector<char> enPila(U(n), 0);
    std::int32_t contador = 0;
    for (std::int32_t inicio = 0; inicio < n; ++inicio) {
        if (orden[U(inicio)] != -1) continue;
        llamadas.push_back(inicio);
        while (!llamadas.empty()) {
            const std::int32_t f = llamadas.back();
            if (orden[U(f)] == -1) {
                orden[U(f)] = bajo[U(f)] = contador++;
                pila.push_back(f);
                enPila[U(f)] = 1;
            }
            const auto columnas = incidencia.Columnas(f);
            bool bajo_a_hijo = false;
            while (siguiente[U(f)] < incidencia.Largo(f)) {
                const std::int32_t g = emparejamiento.filaDeColumna[U(columnas[U(siguiente[U(f)]++)])];
                if (g == -1) continue;
                if (orden[U(g)] == -1) {
                    llamadas.push_back(g);
                    bajo_a_hijo = true;
                    break;
                }
                if (enPila[U(g)]) bajo[U(f)] = std::min(bajo[U(f)], orden[U(g)]);
            }
            if (bajo_a_hijo) continue;
            llamadas.pop_back();
            if (!llamadas.empty()) {
                const std::int32_t padre = llamadas.back();
                bajo[U(padre)] = std::min(bajo[U(padre)], bajo[U(f)]);
            }
            if (bajo[U(f)] != orden[U(f)]) continue;
            std::int32_t g;
            do {
                g = pila.back();
                pila.pop_back();
                enPila[U(g)] = 0;
                r.componenteDeFila[U(g)] = r.cuantas;
            } while (g != f);
            ++r.cuantas;
        }
    }
    return r;
}

} // namespace kiv
