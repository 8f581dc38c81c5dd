#include "Emparejamiento.h"

#include <algorithm>

namespace kiv {

namespace {

std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

// Hopcroft and Karp: rounds of shortest augmenting paths, found all at once
// by a breadth-first layering from the free rows and depth-first walks down
// its layers (on explicit stacks, so long paths cannot overflow the call
// stack). At most about the square root of the rows rounds, each linear.
class HopcroftKarp {
public:
    HopcroftKarp(const Incidencia& incidencia, Emparejamiento& e)
        : inc_(incidencia), e_(e), capa_(U(incidencia.NumFilas())), siguiente_(U(incidencia.NumFilas()))
    {
    }

    void Emparejar()
    {
        Voraz();
        while (Capas())
            for (std::int32_t f = 0; f < inc_.NumFilas(); ++f)
                if (e_.columnaDeFila[U(f)] == -1) Aumentar(f);
    }

private:
    static constexpr std::int32_t kSinCapa = -1;

    // Each row takes its first free column, if it has one.
    void Voraz()
    {
        for (std::int32_t f = 0; f < inc_.NumFilas(); ++f)
            for (const std::int32_t c : inc_.Columnas(f))
                if (e_.filaDeColumna[U(c)] == -1) {
                    Unir(f, c);
                    break;
                }
    }

    void Unir(std::int32_t f, std::int32_t c)
    {
        if (e_.columnaDeFila[U(f)] == -1) ++e_.emparejadas;
        e_.columnaDeFila[U(f)] = c;
        e_.filaDeColumna[U(c)] = f;
    }

    // Layers of rows by alternating distance from the free rows; true when a
    // free column is within reach.
    bool Capas()
    {
        std::vector<std::int32_t> cola;
        for (std::int32_t f = 0; f < inc_.NumFilas(); ++f) {
            siguiente_[U(f)] = 0;
            capa_[U(f)] = e_.columnaDeFila[U(f)] == -1 ? 0 : kSinCapa;
            if (capa_[U(f)] == 0) cola.push_back(f);
        }
        limite_ = kSinCapa;
        for (std::size_t i = 0; i < cola.size(); ++i) {
            const std::int32_t f = cola[i];
            if (limite_ != kSinCapa && capa_[U(f)] >= limite_) break;
            for (const std::int32_t c : inc_.Columnas(f)) {
                const std::int32_t g = e_.filaDeColumna[U(c)];
                if (g == -1) {
                    limite_ = capa_[U(f)] + 1;
                } else if (capa_[U(g)] == kSinCapa) {
                    capa_[U(g)] = capa_[U(f)] + 1;
                    cola.push_back(g);
                }
            }
        }
        return limite_ != kSinCapa;
    }

    // A free column reached by a row of the last layer, or the matched row
    // of a column one layer down.
    bool Paso(std::int32_t f, std::int32_t c) const
    {
        const std::int32_t g = e_.filaDeColumna[U(c)];
        if (g == -1) return capa_[U(f)] + 1 == limite_;
        return capa_[U(g)] == capa_[U(f)] + 1;
    }

    void Aumentar(std::int32_t raiz)
    {
        filas_.assign(1, raiz);
        via_.clear();
        while (!filas_.empty()) {
            const std::int32_t f = filas_.back();
            const auto columnas = inc_.Columnas(f);
            std::int32_t& p = siguiente_[U(f)];
            while (p < inc_.Largo(f) && !Paso(f, columnas[U(p)])) ++p;
            if (p == inc_.Largo(f)) {
                capa_[U(f)] = kSinCapa; // nothing below this row: never again this round
                filas_.pop_back();
                if (!via_.empty()) via_.pop_back();
                continue;
            }
            const std::int32_t c = columnas[U(p++)];
            const std::int32_t g = e_.filaDeColumna[U(c)];
            via_.push_back(c);
            if (g == -1) {
                Invertir();
                return;
            }
            filas_.push_back(g);
        }
    }

    // Every row on the path takes the column through which the walk left it.
    void Invertir()
    {
        for (std::size_t i = filas_.size(); i-- > 0;) {
            Unir(filas_[i], via_[i]);
            capa_[U(filas_[i])] = kSinCapa; // used: no other path of this round goes through it
        }
    }

    const Incidencia& inc_;
    Emparejamiento& e_;
    std::vector<std::int32_t> capa_;
    std::vector<std::int32_t> siguiente_;
    std::vector<std::int32_t> filas_;
    std::vector<std::int32_t> via_;
    std::int32_t limite_ = kSinCapa;
};

} // namespace

Emparejamiento EmparejarFilas(const Incidencia& incidencia)
{
    Emparejamiento e;
    e.columnaDeFila.assign(U(incidencia.NumFilas()), -1);
    e.filaDeColumna.assign(U(incidencia.NumColumnas()), -1);
    HopcroftKarp(incidencia, e).Emparejar();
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
