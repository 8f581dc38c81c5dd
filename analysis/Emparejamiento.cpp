#include "analysis/Emparejamiento.h"

#include <algorithm>

namespace kiv {

namespace {

std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

// Pairs row f with column c, counting the row if it had no column.
void Unir(Emparejamiento& e, std::int32_t f, std::int32_t c)
{
    if (e.columnaDeFila[U(f)] == -1) ++e.emparejadas;
    e.columnaDeFila[U(f)] = c;
    e.filaDeColumna[U(c)] = f;
}

// Augmenting paths found by rounds of depth-first searches (Pothen and Fan's
// scheme, with a cheap look for a free column first), after a Karp-Sipser
// start. The searches run on explicit stacks, so long paths cannot overflow
// the call stack.
class Emparejador {
public:
    Emparejador(const Incidencia& incidencia, Emparejamiento& e)
        : inc_(incidencia), e_(e), barata_(U(incidencia.NumFilas()), 0), siguiente_(U(incidencia.NumFilas()), 0),
          visita_(U(incidencia.NumFilas()), 0)
    {}

    void Emparejar()
    {
        Voraz();
        Completar();
    }

    // Rounds of searches until one finds no path: the matching is then
    // maximum.
    void Completar()
    {
        // Once every row has a column no round is needed to prove it.
        for (bool adelante = true; !e_.CubreLasFilas() && Ronda(adelante); adelante = !adelante) {}
    }

private:
    // Karp and Sipser's start: a row or a column left with a single free
    // partner takes it (no maximum matching loses by that), otherwise the
    // next free row takes its first free column. On models that are mostly
    // block triangular this alone matches nearly everything.
    void Voraz()
    {
        const std::int32_t filas = inc_.NumFilas();
        gradoFila_.resize(U(filas));
        gradoColumna_.resize(U(inc_.NumColumnas()));
        for (std::int32_t f = 0; f < filas; ++f) {
            gradoFila_[U(f)] = inc_.Largo(f);
            if (gradoFila_[U(f)] == 1) filasSolas_.push_back(f);
        }
        for (std::int32_t c = 0; c < inc_.NumColumnas(); ++c) {
            gradoColumna_[U(c)] = static_cast<std::int32_t>(inc_.EntradasDeColumna(c).size());
            if (gradoColumna_[U(c)] == 1) columnasSolas_.push_back(c);
        }
        // Rows by free count, looked up lazily: an entry is stale when the
        // row was matched or its count changed since.
        std::vector<std::vector<std::int32_t>> porGrado;
        for (std::int32_t f = 0; f < filas; ++f) {
            const auto g = U(gradoFila_[U(f)]);
            if (porGrado.size() <= g) porGrado.resize(g + 1);
            porGrado[g].push_back(f);
        }
        for (std::size_t g = 1;;) {
            TomarForzadas();
            while (g < porGrado.size() && porGrado[g].empty()) ++g;
            if (g >= porGrado.size()) break;
            const std::int32_t f = porGrado[g].back();
            porGrado[g].pop_back();
            if (e_.columnaDeFila[U(f)] != -1 || gradoFila_[U(f)] == 0) continue;
            const auto actual = U(gradoFila_[U(f)]);
            if (actual < g) { // fewer free columns now: take it from its place
                porGrado[actual].push_back(f);
                g = actual;
                continue;
            }
            UnirVoraz(f, ColumnaMenosTomada(f));
        }
    }

    // Of the row's free columns, the one with fewest free rows.
    std::int32_t ColumnaMenosTomada(std::int32_t f) const
    {
        std::int32_t mejor = -1;
        for (const std::int32_t c : inc_.Columnas(f))
            if (e_.filaDeColumna[U(c)] == -1 && (mejor == -1 || gradoColumna_[U(c)] < gradoColumna_[U(mejor)]))
                mejor = c;
        return mejor;
    }

    void TomarForzadas()
    {
        while (!filasSolas_.empty() || !columnasSolas_.empty()) {
            if (!filasSolas_.empty()) {
                const std::int32_t f = filasSolas_.back();
                filasSolas_.pop_back();
                if (e_.columnaDeFila[U(f)] == -1 && gradoFila_[U(f)] == 1) UnirVoraz(f, ColumnaLibre(f));
                continue;
            }
            const std::int32_t c = columnasSolas_.back();
            columnasSolas_.pop_back();
            if (e_.filaDeColumna[U(c)] != -1 || gradoColumna_[U(c)] != 1) continue;
            for (const std::int32_t f : inc_.FilasDeColumna(c)) {
                if (e_.columnaDeFila[U(f)] == -1) {
                    UnirVoraz(f, c);
                    break;
                }
            }
        }
    }

    std::int32_t ColumnaLibre(std::int32_t f) const
    {
        for (const std::int32_t c : inc_.Columnas(f))
            if (e_.filaDeColumna[U(c)] == -1) return c;
        return -1;
    }

    // Matches f and c, and takes both out of their partners' free counts.
    void UnirVoraz(std::int32_t f, std::int32_t c)
    {
        Unir(e_, f, c);
        for (const std::int32_t otra : inc_.Columnas(f))
            if (e_.filaDeColumna[U(otra)] == -1 && --gradoColumna_[U(otra)] == 1) columnasSolas_.push_back(otra);
        for (const std::int32_t g : inc_.FilasDeColumna(c))
            if (e_.columnaDeFila[U(g)] == -1 && --gradoFila_[U(g)] == 1) filasSolas_.push_back(g);
    }

    // One depth-first search from every free row; a row seen by any search
    // of the round is not entered again in it, so a round costs one pass
    // over the entries. The columns are walked forward and backward on
    // alternate rounds. True when some path was found.
    bool Ronda(bool adelante)
    {
        ++ronda_;
        bool alguna = false;
        for (std::int32_t f = 0; f < inc_.NumFilas() && !e_.CubreLasFilas(); ++f)
            if (e_.columnaDeFila[U(f)] == -1 && visita_[U(f)] != ronda_ && Aumentar(f, adelante)) alguna = true;
        return alguna;
    }

    bool Aumentar(std::int32_t raiz, bool adelante)
    {
        filas_.assign(1, raiz);
        via_.clear();
        Visitar(raiz);
        while (!filas_.empty()) {
            const std::int32_t f = filas_.back();
            const std::int32_t libre = Barata(f);
            if (libre != -1) {
                via_.push_back(libre);
                Invertir();
                return true;
            }
            const std::int32_t g = Bajar(f, adelante);
            if (g == -1) {
                filas_.pop_back();
                if (!via_.empty()) via_.pop_back();
                continue;
            }
            Visitar(g);
            filas_.push_back(g);
        }
        return false;
    }

    void Visitar(std::int32_t f)
    {
        visita_[U(f)] = ronda_;
        siguiente_[U(f)] = 0;
    }

    // The row's next free column; its pointer only moves forward over the
    // whole matching, as a matched column never becomes free again.
    std::int32_t Barata(std::int32_t f)
    {
        const auto columnas = inc_.Columnas(f);
        for (std::int32_t& p = barata_[U(f)]; p < inc_.Largo(f);) {
            const std::int32_t c = columnas[U(p++)];
            if (e_.filaDeColumna[U(c)] == -1) return c;
        }
        return -1;
    }

    // The row matched to the next of f's columns whose row this round has
    // not seen; the column is kept on the path.
    std::int32_t Bajar(std::int32_t f, bool adelante)
    {
        const auto columnas = inc_.Columnas(f);
        const std::int32_t largo = inc_.Largo(f);
        for (std::int32_t& p = siguiente_[U(f)]; p < largo;) {
            const std::int32_t c = columnas[U(adelante ? p : largo - 1 - p)];
            ++p;
            const std::int32_t g = e_.filaDeColumna[U(c)];
            if (visita_[U(g)] == ronda_) continue;
            via_.push_back(c);
            return g;
        }
        return -1;
    }

    // Every row on the path takes the column through which the search left it.
    void Invertir()
    {
        for (std::size_t i = filas_.size(); i-- > 0;) Unir(e_, filas_[i], via_[i]);
    }

    const Incidencia& inc_;
    Emparejamiento& e_;
    std::vector<std::int32_t> barata_;
    std::vector<std::int32_t> siguiente_;
    std::vector<std::int32_t> visita_;
    std::int32_t ronda_ = 0;
    std::vector<std::int32_t> filas_;
    std::vector<std::int32_t> via_;
    // Free partners left per row and per column, during the start.
    std::vector<std::int32_t> gradoFila_;
    std::vector<std::int32_t> gradoColumna_;
    std::vector<std::int32_t> filasSolas_;
    std::vector<std::int32_t> columnasSolas_;
};

// MC21 from the columns: a depth-first search from each column in turn
// (fewest rows first) for a path to a free row, trying first the column's
// own rows (the cheap assignment, whose pointer only moves forward) and
// then the rows matched to the columns of its rows. Marks are per search.
// Counts the entries it reads and stops beyond the limit.
class EmparejadorPorColumnas {
public:
    EmparejadorPorColumnas(const Incidencia& incidencia, Emparejamiento& e, std::int64_t limite)
        : inc_(incidencia), e_(e), limite_(limite), barata_(U(incidencia.NumColumnas()), 0),
          siguiente_(U(incidencia.NumColumnas()), 0), marca_(U(incidencia.NumColumnas()), -1)
    {}

    // False when the limit was reached first.
    bool Emparejar()
    {
        for (const std::int32_t c : PorGrado()) {
            if (e_.CubreLasFilas()) break;
            // Most columns find a free row among their own at once: no
            // search, as its first step would take that row.
            if (leidas_ <= limite_) {
                if (const std::int32_t libre = Barata(c); libre != -1) {
                    Unir(e_, libre, c);
                    continue;
                }
            }
            if (!Aumentar(c) && leidas_ > limite_) return false;
        }
        return true;
    }

private:
    // The columns by how many rows hold them, fewest first, in the matrix's
    // order among equals: a column with few rows has few to choose from, and
    // taking them first leaves the columns with many rows more free ones
    // (on generated plants the searches then read a third of the entries
    // they read in the matrix's order).
    std::vector<std::int32_t> PorGrado() const
    {
        std::vector<std::int32_t> desde;
        for (std::int32_t c = 0; c < inc_.NumColumnas(); ++c) {
            const auto grado = inc_.FilasDeColumna(c).size();
            if (grado + 1 >= desde.size()) desde.resize(grado + 2, 0);
            ++desde[grado + 1];
        }
        for (std::size_t g = 1; g < desde.size(); ++g) desde[g] += desde[g - 1];
        std::vector<std::int32_t> orden(U(inc_.NumColumnas()));
        for (std::int32_t c = 0; c < inc_.NumColumnas(); ++c) orden[U(desde[inc_.FilasDeColumna(c).size()]++)] = c;
        return orden;
    }

    bool Aumentar(std::int32_t raiz)
    {
        columnas_.assign(1, raiz);
        via_.clear();
        Visitar(raiz, raiz);
        while (!columnas_.empty() && leidas_ <= limite_) {
            const std::int32_t c = columnas_.back();
            const std::int32_t libre = Barata(c);
            if (libre != -1) {
                via_.push_back(libre);
                Invertir();
                return true;
            }
            const std::int32_t d = Bajar(c, raiz);
            if (d == -1) {
                columnas_.pop_back();
                if (!via_.empty()) via_.pop_back();
                continue;
            }
            Visitar(d, raiz);
            columnas_.push_back(d);
        }
        return false;
    }

    void Visitar(std::int32_t c, std::int32_t raiz)
    {
        marca_[U(c)] = raiz;
        siguiente_[U(c)] = 0;
    }

    std::int32_t Barata(std::int32_t c)
    {
        const auto filas = inc_.FilasDeColumna(c);
        for (std::int32_t& p = barata_[U(c)]; p < static_cast<std::int32_t>(filas.size());) {
            ++leidas_;
            const std::int32_t f = filas[U(p++)];
            if (e_.columnaDeFila[U(f)] == -1) return f;
        }
        return -1;
    }

    // The column matched to the next of c's rows whose column this search
    // has not seen; the row is kept on the path.
    std::int32_t Bajar(std::int32_t c, std::int32_t raiz)
    {
        const auto filas = inc_.FilasDeColumna(c);
        for (std::int32_t& p = siguiente_[U(c)]; p < static_cast<std::int32_t>(filas.size());) {
            ++leidas_;
            const std::int32_t f = filas[U(p++)];
            const std::int32_t d = e_.columnaDeFila[U(f)];
            if (marca_[U(d)] == raiz) continue;
            via_.push_back(f);
            return d;
        }
        return -1;
    }

    // Every column on the path takes the row through which the search left it.
    void Invertir()
    {
        for (std::size_t i = columnas_.size(); i-- > 0;) Unir(e_, via_[i], columnas_[i]);
    }

    const Incidencia& inc_;
    Emparejamiento& e_;
    std::int64_t limite_;
    std::int64_t leidas_ = 0;
    std::vector<std::int32_t> barata_;
    std::vector<std::int32_t> siguiente_;
    std::vector<std::int32_t> marca_;
    std::vector<std::int32_t> columnas_;
    std::vector<std::int32_t> via_;
};

Emparejamiento SinPares(const Incidencia& incidencia)
{
    Emparejamiento e;
    e.columnaDeFila.assign(U(incidencia.NumFilas()), -1);
    e.filaDeColumna.assign(U(incidencia.NumColumnas()), -1);
    return e;
}

// Entries read by the searches from the columns before EmparejarEnOrden
// stops, per entry of the matrix, beside one per column. Generated plants
// read 0.35 per entry; real models 0.4 to 11, most of it in the searches of
// their last few columns, which the rounds of CompletarEmparejamiento then
// do for less.
constexpr double kLecturasPorEntrada = 1.5;

} // namespace

Emparejamiento EmparejarFilas(const Incidencia& incidencia)
{
    Emparejamiento e = SinPares(incidencia);
    Emparejador(incidencia, e).Emparejar();
    return e;
}

Emparejamiento EmparejarPorColumnas(const Incidencia& incidencia, std::int64_t limite)
{
    Emparejamiento e = SinPares(incidencia);
    EmparejadorPorColumnas(incidencia, e, limite).Emparejar();
    return e;
}

Emparejamiento EmparejarEnOrden(const Incidencia& incidencia)
{
    const auto entradas = static_cast<double>(incidencia.Inicio(incidencia.NumFilas()));
    return EmparejarPorColumnas(incidencia,
                                static_cast<std::int64_t>(kLecturasPorEntrada * entradas) + incidencia.NumColumnas());
}

void CompletarEmparejamiento(const Incidencia& incidencia, Emparejamiento& emparejamiento)
{
    if (emparejamiento.CubreLasFilas()) return;
    Emparejador(incidencia, emparejamiento).Completar();
}

} // namespace kiv
