/*
 * Propagates known variables through a square block with a count of unknowns per function and a
 * queue of functions whose count fell to one. Solving a function makes its last unknown known,
 * which lowers other counts and may queue more functions. Each variable made known is also put on
 * a trail, so a search can try a choice and take it back without starting over. The public calls
 * that change the known variables leave the queue empty.
 */
#include "ordering/Propagacion.h"

namespace kiv {

Propagacion::Propagacion(const BloqueDesgarro& bloque) : bloque_(bloque)
{
    const std::int32_t n = bloque.variables;
    // Counts go one place late, so that the running sum turns them into start offsets. Functions
    // {0,1} and {1} give 0,1,2, then 0,1,3, and `funcionesDe_` becomes 0,0,1.
    inicio_.assign(U(n) + 1, 0);
    for (const auto& funcion : bloque.funciones)
        for (const std::int32_t v : funcion) ++inicio_[U(v) + 1];
    for (std::size_t v = 1; v < inicio_.size(); ++v) inicio_[v] += inicio_[v - 1];
    funcionesDe_.resize(U(inicio_.back()));
    // A write cursor per variable; `inicio_` itself must keep the starts.
    std::vector<std::int32_t> siguiente(inicio_.begin(), inicio_.end() - 1);
    for (std::size_t f = 0; f < bloque.funciones.size(); ++f)
        for (const std::int32_t v : bloque.funciones[f])
            funcionesDe_[U(siguiente[U(v)]++)] = static_cast<std::int32_t>(f);
    Reiniciar();
}

void Propagacion::Reiniciar()
{
    conocida_.assign(U(bloque_.variables), 0);
    resuelta_.assign(bloque_.funciones.size(), 0);
    desconocidas_.resize(bloque_.funciones.size());
    for (std::size_t f = 0; f < bloque_.funciones.size(); ++f)
        desconocidas_[f] = static_cast<std::int32_t>(bloque_.funciones[f].size());
    pasos_.clear();
    rastro_.clear();
    cola_.clear();
    conocidas_ = 0;
    // Work is added to and not cleared, because callers measure budgets across restarts.
    trabajo_ += static_cast<std::int64_t>(bloque_.funciones.size()) + bloque_.variables;
    // A function of one variable is solved from nothing.
    for (std::size_t f = 0; f < bloque_.funciones.size(); ++f)
        if (desconocidas_[f] == 1) cola_.push_back(static_cast<std::int32_t>(f));
    Propagar();
}

void Propagacion::Marcar(std::int32_t variable, std::int32_t funcion)
{
    conocida_[U(variable)] = 1;
    ++conocidas_;
    rastro_.emplace_back(variable, funcion);
    if (funcion != -1) {
        resuelta_[U(funcion)] = 1;
        pasos_.emplace_back(funcion, variable);
    }
    // The solving function is among these too: its count goes from 1 to 0, so it is not queued
    // again.
    for (const std::int32_t g : FuncionesDe(variable)) {
        ++trabajo_;
        if (--desconocidas_[U(g)] == 1 && !resuelta_[U(g)]) cola_.push_back(g);
    }
}

void Propagacion::Conocer(std::span<const std::int32_t> variables)
{
    // The check also skips a variable listed twice, which would otherwise lower the counts twice.
    for (const std::int32_t v : variables)
        if (!conocida_[U(v)]) Marcar(v, -1);
    Propagar();
}

void Propagacion::Propagar()
{
    while (!cola_.empty()) {
        const std::int32_t f = cola_.back();
        cola_.pop_back();
        // An entry can be stale: if two queued functions lack the same variable, the first solves
        // it and the second is left with no unknown and stays unsolved.
        if (resuelta_[U(f)] || desconocidas_[U(f)] != 1) continue;
        for (const std::int32_t v : bloque_.funciones[U(f)]) {
            ++trabajo_;
            if (!conocida_[U(v)]) {
                Marcar(v, f);
                // The count was one, so no further unknown can follow.
                break;
            }
        }
    }
}

void Propagacion::Deshacer(std::size_t marca)
{
    // Marks are taken between calls, when propagation has run to its end, so the restored state
    // has nothing waiting to be solved.
    cola_.clear();
    while (rastro_.size() > marca) {
        const auto [variable, funcion] = rastro_.back();
        rastro_.pop_back();
        conocida_[U(variable)] = 0;
        --conocidas_;
        if (funcion != -1) {
            resuelta_[U(funcion)] = 0;
            // Steps were added in trail order, so going back along the trail makes the last step
            // the one to remove.
            pasos_.pop_back();
        }
        for (const std::int32_t g : FuncionesDe(variable)) {
            // Undoing counts as work as well; the counter does not go back.
            ++trabajo_;
            ++desconocidas_[U(g)];
        }
    }
}

std::vector<std::int32_t> Propagacion::VariablesDesconocidas() const
{
    std::vector<std::int32_t> desconocidas;
    for (std::int32_t v = 0; v < bloque_.variables; ++v)
        if (!conocida_[U(v)]) desconocidas.push_back(v);
    return desconocidas;
}

} // namespace kiv
