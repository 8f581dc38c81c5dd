/*
 * Walks the choose-or-leave-out decisions over column positions depth first, keeping running
 * counts per candidate and per column so that a branch is judged from a few totals instead of a
 * rescan. Decidir applies each decision with Elegir or Excluir and takes it back with Desandar or
 * Readmitir, innermost first, so one set of vectors serves the whole recursion and every k.
 * BuscarPorCombinaciones raises k until a square set of rows turns up, and writes to the block
 * only then.
 */
#include "ordering/BusquedaPorCombinaciones.h"

#include "analysis/Incidencia.h"

#include <vector>

namespace kiv {

namespace {

std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

enum class Estado : char { Libre, Dentro, Fuera };

class Combinaciones {
public:
    Combinaciones(const TMatriz& candidatas, const Interrupcion* interrupcion)
        : interrupcion_(interrupcion), inc_(candidatas), estado_(U(inc_.NumColumnas()), Estado::Libre),
          dentro_(U(inc_.NumFilas()), 0), fuera_(U(inc_.NumFilas()), 0), vivas_(U(inc_.NumColumnas()), 0)
    {
        for (std::int32_t c = 0; c < inc_.NumColumnas(); ++c)
            vivas_[U(c)] = static_cast<std::int32_t>(inc_.EntradasDeColumna(c).size());
        posibles_ = inc_.NumFilas();
    }

    std::int32_t NumColumnas() const { return inc_.NumColumnas(); }

    // The first combination of k positions that is exactly the columns of
    // as many candidates; its candidates' row positions.
    bool Buscar(std::int32_t k, std::vector<std::int32_t>& filas)
    {
        // The other counts need no reset: Decidir undoes each decision before returning, on
        // success too, so they are back at their starting values.
        k_ = k;
        elegidas_ = 0;
        return Decidir(0, filas);
    }

private:
    bool Decidir(std::int32_t p, std::vector<std::int32_t>& filas)
    {
        // A branch costs a few comparisons: polled once every 1,024 of them,
        // some tens of microseconds.
        if (interrupcion_ != nullptr && (++ramas_ & 1023u) == 0) interrupcion_->Sondear();
        if (completas_ > k_ || posibles_ < k_ || muertas_ > 0) return false;
        if (elegidas_ == k_) return Cuadrado(filas);
        // Too few positions left to reach k: with 5 columns, p = 4, one chosen and k = 3, 1 + 1 <
        // 3 ends the branch. It also stops p at the column count, where fewer than k are still
        // chosen.
        if (elegidas_ + (NumColumnas() - p) < k_) return false;
        Elegir(p);
        const bool hallado = Decidir(p + 1, filas);
        Desandar(p);
        if (hallado) return true;
        Excluir(p);
        const bool sinElla = Decidir(p + 1, filas);
        Readmitir(p);
        return sinElla;
    }

    // The candidates whose columns all were chosen, if they hold exactly
    // the chosen columns.
    bool Cuadrado(std::vector<std::int32_t>& filas) const
    {
        filas.clear();
        std::vector<char> cubierta(U(NumColumnas()), 0);
        std::int32_t cubiertas = 0;
        for (std::int32_t f = 0; f < inc_.NumFilas(); ++f) {
            if (dentro_[U(f)] != inc_.Largo(f)) continue;
            filas.push_back(f);
            for (const std::int32_t c : inc_.Columnas(f))
                if (!cubierta[U(c)]) cubierta[U(c)] = 1, ++cubiertas;
        }
        // Two rows on the same two columns pass (2 == 2); a single row on two columns does not (1
        // against 2).
        return !filas.empty() && static_cast<std::int32_t>(filas.size()) == cubiertas;
    }

    void Elegir(std::int32_t c)
    {
        estado_[U(c)] = Estado::Dentro;
        ++elegidas_;
        // Excluir counts a dead column only if it was already chosen, so one that lost its last
        // candidate earlier is counted here, on being chosen.
        if (vivas_[U(c)] == 0) ++muertas_;
        for (const std::int32_t entrada : inc_.EntradasDeColumna(c)) {
            const std::int32_t f = inc_.FilaDeEntrada(entrada);
            if (++dentro_[U(f)] == inc_.Largo(f)) ++completas_;
        }
    }

    void Desandar(std::int32_t c)
    {
        for (const std::int32_t entrada : inc_.EntradasDeColumna(c)) {
            const std::int32_t f = inc_.FilaDeEntrada(entrada);
            if (dentro_[U(f)]-- == inc_.Largo(f)) --completas_;
        }
        // Deeper decisions are already undone, so `vivas_` reads as it did in Elegir and this
        // reverses exactly what was counted there.
        if (vivas_[U(c)] == 0) --muertas_;
        --elegidas_;
        estado_[U(c)] = Estado::Libre;
    }

    void Excluir(std::int32_t c)
    {
        estado_[U(c)] = Estado::Fuera;
        for (const std::int32_t entrada : inc_.EntradasDeColumna(c)) {
            const std::int32_t f = inc_.FilaDeEntrada(entrada);
            // The first column left out shuts a candidate out; later ones just raise its count.
            // For a candidate on x and y, leaving out x and then y gives 1, 2, and Readmitir
            // restores it when the count falls back to 0.
            if (fuera_[U(f)]++ > 0) continue;
            --posibles_;
            // Column c is among these too, but already marked Fuera, so it is never taken for a
            // dead chosen column.
            for (const std::int32_t otra : inc_.Columnas(f))
                if (--vivas_[U(otra)] == 0 && estado_[U(otra)] == Estado::Dentro) ++muertas_;
        }
    }

    void Readmitir(std::int32_t c)
    {
        for (const std::int32_t entrada : inc_.EntradasDeColumna(c)) {
            const std::int32_t f = inc_.FilaDeEntrada(entrada);
            if (--fuera_[U(f)] > 0) continue;
            ++posibles_;
            for (const std::int32_t otra : inc_.Columnas(f))
                if (vivas_[U(otra)]++ == 0 && estado_[U(otra)] == Estado::Dentro) --muertas_;
        }
        estado_[U(c)] = Estado::Libre;
    }

    const Interrupcion* interrupcion_;
    std::uint32_t ramas_ = 0;
    Incidencia inc_;
    std::vector<Estado> estado_;
    std::vector<std::int32_t> dentro_; // chosen columns per candidate
    std::vector<std::int32_t> fuera_; // left-out columns per candidate
    std::vector<std::int32_t> vivas_; // candidates not shut out, per column
    std::int32_t k_ = 0;
    std::int32_t elegidas_ = 0;
    std::int32_t completas_ = 0; // candidates all of whose columns were chosen
    std::int32_t posibles_ = 0; // candidates with no column left out
    std::int32_t muertas_ = 0; // chosen columns with no candidate left
};

} // namespace

bool BuscarPorCombinaciones(const TMatriz& candidatas, std::int32_t n, TMatriz& bloque, Interrupcion* interrupcion)
{
    Combinaciones combinaciones(candidatas, interrupcion);
    std::vector<std::int32_t> filas;
    // When n exceeds the number of columns nothing is tried and the result is false.
    for (std::int32_t k = n; k <= combinaciones.NumColumnas(); ++k) {
        if (!combinaciones.Buscar(k, filas)) continue;
        for (const std::int32_t f : filas) bloque.AgregarFila(candidatas.Fila(f));
        return true;
    }
    return false;
}

} // namespace kiv
