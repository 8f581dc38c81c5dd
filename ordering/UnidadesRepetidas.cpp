#include "ordering/UnidadesRepetidas.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <utility>

namespace kiv {

namespace {

std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

// A fort of a piece and how many of its variables each joining function
// holds, by function.
struct FortalezaDePieza {
    std::int32_t pieza = 0;
    std::vector<std::int32_t> variables;
    std::vector<std::pair<std::int32_t, std::int32_t>> acoples;
};

// A small piece as a block of its own: the functions that do not join, over
// the piece's variables (numbered by their place in the piece), and the
// joining functions that meet the piece.
struct Pieza {
    std::vector<std::int32_t> variables;
    BloqueDesgarro propia;
    std::vector<std::int32_t> acoples;
};

bool Comparten(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b)
{
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() && j != b.end()) {
        if (*i == *j) return true;
        if (*i < *j) ++i;
        else ++j;
    }
    return false;
}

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
        for (const Pieza& pieza : Piezas()) BuscarEnPieza(pieza);
        return Agrupar();
    }

private:
    bool Acopla(const std::vector<std::int32_t>& funcion) const
    {
        return static_cast<std::int32_t>(funcion.size()) >= grado_;
    }
    bool Compartida(std::int32_t v) const { return gradoVariable_[U(v)] >= grado_; }

    // The variables that are not shared, grouped by the functions that do
    // not join; each group ascending.
    std::vector<std::vector<std::int32_t>> Grupos()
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
        return porRaiz;
    }

    // The groups of at most kVariablesPorPieza variables as pieces, by their
    // first variable, with the functions that meet them.
    std::vector<Pieza> Piezas()
    {
        std::vector<Pieza> piezas;
        for (auto& variables : Grupos()) {
            if (variables.empty() || static_cast<std::int32_t>(variables.size()) > kVariablesPorPieza) continue;
            Pieza& pieza = piezas.emplace_back();
            pieza.propia.variables = static_cast<std::int32_t>(variables.size());
            pieza.variables = std::move(variables);
        }
        std::sort(piezas.begin(), piezas.end(),
                  [](const Pieza& a, const Pieza& b) { return a.variables.front() < b.variables.front(); });
        std::vector<std::int32_t> piezaDe(U(b_.variables), -1), posicion(U(b_.variables), 0);
        for (std::size_t i = 0; i < piezas.size(); ++i)
            for (std::size_t k = 0; k < piezas[i].variables.size(); ++k) {
                piezaDe[U(piezas[i].variables[k])] = static_cast<std::int32_t>(i);
                posicion[U(piezas[i].variables[k])] = static_cast<std::int32_t>(k);
            }
        for (std::int32_t f = 0; f < static_cast<std::int32_t>(b_.funciones.size()); ++f) {
            const auto& funcion = b_.funciones[U(f)];
            trabajo_ += static_cast<std::int64_t>(funcion.size());
            // A function that does not join meets one piece at most.
            std::vector<std::int32_t> propia;
            std::int32_t donde = -1;
            for (const std::int32_t v : funcion) {
                const std::int32_t i = piezaDe[U(v)];
                if (i < 0) continue;
                std::vector<std::int32_t>& acoples = piezas[U(i)].acoples;
                if (!Acopla(funcion)) donde = i, propia.push_back(posicion[U(v)]);
                else if (acoples.empty() || acoples.back() != f) acoples.push_back(f);
            }
            if (donde >= 0) piezas[U(donde)].propia.funciones.push_back(std::move(propia));
        }
        return piezas;
    }

    // For each variable of the piece in turn, a fort of the piece that holds
    // it: the others are made known one at a time, each kept known unless
    // the variable then becomes known too. What stays unknown is a fort
    // holding the variable, with none smaller inside that holds it.
    void BuscarEnPieza(const Pieza& pieza)
    {
        Propagacion p(pieza.propia);
        std::vector<std::vector<std::int32_t>> halladas;
        const std::int32_t n = pieza.propia.variables;
        for (std::int32_t v = 0; v < n; ++v) {
            p.Reiniciar();
            if (p.Conocida(v)) continue;
            for (std::int32_t w = 0; w < n; ++w) {
                if (w == v || p.Conocida(w)) continue;
                const std::size_t marca = p.Marca();
                p.Conocer(w);
                if (p.Conocida(v)) p.Deshacer(marca);
            }
            std::vector<std::int32_t> fortaleza = p.VariablesDesconocidas();
            if (std::find(halladas.begin(), halladas.end(), fortaleza) != halladas.end()) continue;
            Guardar(pieza, fortaleza);
            halladas.push_back(std::move(fortaleza));
        }
        trabajo_ += p.Trabajo();
    }

    void Guardar(const Pieza& pieza, const std::vector<std::int32_t>& propias)
    {
        FortalezaDePieza fortaleza;
        fortaleza.pieza = pieza.variables.front();
        for (const std::int32_t k : propias) fortaleza.variables.push_back(pieza.variables[U(k)]);
        for (const std::int32_t f : pieza.acoples) {
            std::int32_t veces = 0;
            for (const std::int32_t v : b_.funciones[U(f)])
                veces += static_cast<std::int32_t>(
                    std::binary_search(fortaleza.variables.begin(), fortaleza.variables.end(), v));
            if (veces > 0) fortaleza.acoples.emplace_back(f, veces);
        }
        halladas_.push_back(std::move(fortaleza));
    }

    // The forts by how often each joining function meets them: two of a
    // class that share no variable are met twice or more by each joining
    // function, and the others meet each piece alone. Two forts of one piece
    // may share variables; then only the first is kept in the class.
    std::vector<Exigencia> Agrupar()
    {
        std::map<std::vector<std::pair<std::int32_t, std::int32_t>>, std::vector<std::size_t>> clases;
        for (std::size_t i = 0; i < halladas_.size(); ++i) {
            const FortalezaDePieza& nueva = halladas_[i];
            std::vector<std::size_t>& clase = clases[nueva.acoples];
            const bool solapa = std::any_of(clase.begin(), clase.end(), [&](std::size_t k) {
                return halladas_[k].pieza == nueva.pieza && Comparten(halladas_[k].variables, nueva.variables);
            });
            if (!solapa) clase.push_back(i);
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
            // A fort that no joining function meets once is a fort of the
            // block alone: each of the class needs its own variable.
            const auto k = static_cast<std::int32_t>(clase.size());
            exigencia.minimo = sola ? k : k - 1;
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
