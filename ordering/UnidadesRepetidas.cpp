#include "ordering/UnidadesRepetidas.h"

#include <algorithm>
#include <bit>
#include <map>
#include <numeric>
#include <utility>

namespace kiv {

namespace {

std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

constexpr std::size_t kFortalezasPorPieza = 64;

// A minimal fort of a piece and how many of its variables each joining
// function holds, by function.
struct FortalezaDePieza {
    std::int32_t pieza = 0;
    std::vector<std::int32_t> variables;
    std::vector<std::pair<std::int32_t, std::int32_t>> acoples;
};

class Unidades {
public:
    Unidades(const BloqueDesgarro& bloque, std::int64_t& trabajo, std::int32_t gradoDeAcople)
        : b_(bloque), trabajo_(trabajo), grado_(gradoDeAcople)
    {
        gradoVariable_.assign(U(b_.variables), 0);
        for (const auto& funcion : b_.funciones)
            for (const std::int32_t v : funcion) ++gradoVariable_[U(v)];
    }

    std::vector<Exigencia> Exigencias()
    {
        if (std::none_of(b_.funciones.begin(), b_.funciones.end(), [&](const auto& f) { return Acopla(f); })) return {};
        const std::vector<std::vector<std::int32_t>> piezas = Piezas();
        std::vector<std::int32_t> piezaDe(U(b_.variables), -1);
        std::vector<std::int32_t> posicion(U(b_.variables), 0);
        for (std::size_t i = 0; i < piezas.size(); ++i)
            for (std::size_t k = 0; k < piezas[i].size(); ++k) {
                piezaDe[U(piezas[i][k])] = static_cast<std::int32_t>(i);
                posicion[U(piezas[i][k])] = static_cast<std::int32_t>(k);
            }
        // Each function's variables as a mask over each small piece it meets.
        std::vector<std::vector<std::pair<std::int32_t, std::uint32_t>>> funcionesDePieza(piezas.size());
        for (std::int32_t f = 0; f < static_cast<std::int32_t>(b_.funciones.size()); ++f) {
            std::vector<std::pair<std::int32_t, std::uint32_t>> porPieza;
            for (const std::int32_t v : b_.funciones[U(f)]) {
                const std::int32_t i = piezaDe[U(v)];
                if (i < 0 || static_cast<std::int32_t>(piezas[U(i)].size()) > kVariablesPorPieza) continue;
                porPieza.emplace_back(i, 1U << posicion[U(v)]);
            }
            std::sort(porPieza.begin(), porPieza.end());
            for (std::size_t k = 0; k < porPieza.size(); ++k) {
                if (k > 0 && porPieza[k].first == porPieza[k - 1].first) continue;
                std::uint32_t mascara = 0;
                for (std::size_t m = k; m < porPieza.size() && porPieza[m].first == porPieza[k].first; ++m)
                    mascara |= porPieza[m].second;
                funcionesDePieza[U(porPieza[k].first)].emplace_back(f, mascara);
            }
            trabajo_ += static_cast<std::int64_t>(b_.funciones[U(f)].size());
        }
        for (std::size_t i = 0; i < piezas.size(); ++i)
            if (static_cast<std::int32_t>(piezas[i].size()) <= kVariablesPorPieza)
                BuscarEnPieza(piezas[i], funcionesDePieza[i]);
        return Agrupar();
    }

private:
    bool Acopla(const std::vector<std::int32_t>& funcion) const
    {
        return static_cast<std::int32_t>(funcion.size()) >= grado_;
    }
    bool Compartida(std::int32_t v) const { return gradoVariable_[U(v)] >= grado_; }

    // The variables that are not shared, grouped by the functions that do
    // not join; each piece ascending, the pieces by their first variable.
    std::vector<std::vector<std::int32_t>> Piezas()
    {
        std::vector<std::int32_t> padre(U(b_.variables));
        std::iota(padre.begin(), padre.end(), 0);
        const auto raiz = [&](std::int32_t v) {
            while (padre[U(v)] != v) v = padre[U(v)] = padre[U(padre[U(v)])];
            return v;
        };
        for (const auto& funcion : b_.funciones) {
            trabajo_ += static_cast<std::int64_t>(funcion.size());
            if (Acopla(funcion)) continue;
            std::int32_t primera = -1;
            for (const std::int32_t v : funcion) {
                if (Compartida(v)) continue;
                if (primera < 0) primera = v;
                else padre[U(raiz(v))] = raiz(primera);
            }
        }
        std::vector<std::vector<std::int32_t>> porRaiz(U(b_.variables));
        for (std::int32_t v = 0; v < b_.variables; ++v)
            if (!Compartida(v)) porRaiz[U(raiz(v))].push_back(v);
        std::vector<std::vector<std::int32_t>> piezas;
        for (auto& pieza : porRaiz)
            if (!pieza.empty()) piezas.push_back(std::move(pieza));
        std::sort(piezas.begin(), piezas.end());
        return piezas;
    }

    // Every subset of the piece, fewest variables first: a subset that no
    // function left meets once, and that holds no fort found before, is a
    // minimal fort of the piece. A piece with very many of them is no unit
    // of a model; its first ones are kept.
    void BuscarEnPieza(const std::vector<std::int32_t>& pieza,
                       const std::vector<std::pair<std::int32_t, std::uint32_t>>& funciones)
    {
        const auto n = static_cast<std::int32_t>(pieza.size());
        std::vector<std::uint32_t> mascaras;
        std::vector<std::int32_t> acoples;
        for (const auto& [f, mascara] : funciones) {
            if (Acopla(b_.funciones[U(f)])) acoples.push_back(f);
            else mascaras.push_back(mascara);
        }
        std::vector<std::uint32_t> minimas;
        const std::uint32_t todas = (1U << n) - 1;
        for (std::int32_t k = 1; k <= n && minimas.size() < kFortalezasPorPieza; ++k) {
            for (std::uint32_t s = (1U << k) - 1; s <= todas;) {
                trabajo_ += static_cast<std::int64_t>(mascaras.size() + minimas.size());
                const bool contiene =
                    std::any_of(minimas.begin(), minimas.end(), [&](std::uint32_t m) { return (s & m) == m; });
                const bool fortaleza = std::none_of(mascaras.begin(), mascaras.end(),
                                                    [&](std::uint32_t m) { return std::popcount(s & m) == 1; });
                if (!contiene && fortaleza) minimas.push_back(s);
                if (minimas.size() >= kFortalezasPorPieza) break;
                const std::uint32_t c = s & (~s + 1U); // next subset of k variables (Gosper)
                const std::uint32_t r = s + c;
                if (r == 0 || r > todas) break;
                s = (((r ^ s) >> 2U) / c) | r;
            }
        }
        for (const std::uint32_t m : minimas) Guardar(pieza, m, acoples);
    }

    void Guardar(const std::vector<std::int32_t>& pieza, std::uint32_t mascara,
                 const std::vector<std::int32_t>& acoples)
    {
        FortalezaDePieza fortaleza;
        fortaleza.pieza = pieza.front();
        for (std::size_t i = 0; i < pieza.size(); ++i)
            if ((mascara >> i) & 1U) fortaleza.variables.push_back(pieza[i]);
        for (const std::int32_t f : acoples) {
            std::int32_t veces = 0;
            for (const std::int32_t v : b_.funciones[U(f)])
                veces += static_cast<std::int32_t>(
                    std::binary_search(fortaleza.variables.begin(), fortaleza.variables.end(), v));
            if (veces > 0) fortaleza.acoples.emplace_back(f, veces);
        }
        halladas_.push_back(std::move(fortaleza));
    }

    // The sets by how often each joining function meets them: two of a
    // class from different pieces are met twice or more by each. A piece
    // gives each class one set at most, for two sets of one piece may share
    // variables.
    std::vector<Exigencia> Agrupar()
    {
        std::map<std::vector<std::pair<std::int32_t, std::int32_t>>, std::vector<std::size_t>> clases;
        for (std::size_t i = 0; i < halladas_.size(); ++i) {
            std::vector<std::size_t>& clase = clases[halladas_[i].acoples];
            if (clase.empty() || halladas_[clase.back()].pieza != halladas_[i].pieza) clase.push_back(i);
        }
        std::vector<Exigencia> exigencias;
        for (const auto& [acoples, clase] : clases) {
            const bool sola = std::none_of(acoples.begin(), acoples.end(), [](const auto& a) { return a.second == 1; });
            if (clase.size() < 2 && !sola) continue;
            Exigencia exigencia;
            for (const std::size_t i : clase)
                exigencia.variables.insert(exigencia.variables.end(), halladas_[i].variables.begin(),
                                           halladas_[i].variables.end());
            std::sort(exigencia.variables.begin(), exigencia.variables.end());
            // A set that no joining function meets once is a fort alone.
            exigencia.minimo =
                sola ? static_cast<std::int32_t>(clase.size()) : static_cast<std::int32_t>(clase.size()) - 1;
            exigencias.push_back(std::move(exigencia));
        }
        return exigencias;
    }

    const BloqueDesgarro& b_;
    std::int64_t& trabajo_;
    std::int32_t grado_;
    std::vector<std::int32_t> gradoVariable_;
    std::vector<FortalezaDePieza> halladas_;
};

} // namespace

std::vector<Exigencia> ExigenciasDeUnidades(const BloqueDesgarro& bloque, std::int64_t& trabajo,
                                            std::int32_t gradoDeAcople)
{
    return Unidades(bloque, trabajo, gradoDeAcople).Exigencias();
}

} // namespace kiv
