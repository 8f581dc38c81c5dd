#include "analysis/ComponentesFuertes.h"

#include <algorithm>

namespace kiv {

namespace {

std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

} // namespace

ComponentesFuertes::ComponentesFuertes(const Incidencia& incidencia, const Emparejamiento& emparejamiento)
    : inc_(incidencia), emp_(emparejamiento), orden_(U(incidencia.NumFilas()), -1), bajo_(U(incidencia.NumFilas()), 0)
{}

std::int32_t ComponentesFuertes::Calcular(std::span<const std::int32_t> filas,
                                          std::vector<std::int32_t>& componenteDeFila, std::vector<std::int32_t>& fuera)
{
    std::int32_t cuantas = 0;
    for (const std::int32_t inicio : filas)
        if (orden_[U(inicio)] == -1) Buscar(inicio, componenteDeFila, fuera, cuantas);
    return cuantas;
}

// An arc leaves its row's component when it reaches a row whose component
// is already complete: one left on the stack is in the row's own. A row's
// order is kCompleta once its component is complete.
void ComponentesFuertes::Buscar(std::int32_t inicio, std::vector<std::int32_t>& componenteDeFila,
                                std::vector<std::int32_t>& fuera, std::int32_t& cuantas)
{
    Visitar(inicio, fuera);
    while (!llamadas_.empty()) {
        Llamada& llamada = llamadas_.back();
        const std::int32_t f = llamada.fila;
        const std::int32_t fin = inc_.Inicio(f + 1);
        std::int32_t hijo = -1;
        while (llamada.entrada < fin) {
            const std::int32_t g = emp_.filaDeColumna[U(inc_.ColumnaDeEntrada(llamada.entrada++))];
            if (g == -1 || orden_[U(g)] == kCompleta) {
                ++fuera[U(f)];
            } else if (orden_[U(g)] == -1) {
                hijo = g;
                break;
            } else {
                bajo_[U(f)] = std::min(bajo_[U(f)], orden_[U(g)]);
            }
        }
        if (hijo != -1) { // `llamada` is not used past this point: the stack may move
            Visitar(hijo, fuera);
            continue;
        }
        llamadas_.pop_back();
        const bool raiz = bajo_[U(f)] == orden_[U(f)];
        if (!llamadas_.empty()) {
            // The arc that reached f leaves its parent's component exactly
            // when f's is complete now.
            const std::int32_t padre = llamadas_.back().fila;
            bajo_[U(padre)] = std::min(bajo_[U(padre)], bajo_[U(f)]);
            if (raiz) ++fuera[U(padre)];
        }
        if (!raiz) continue;
        std::int32_t g;
        do {
            g = pila_.back();
            pila_.pop_back();
            orden_[U(g)] = kCompleta;
            componenteDeFila[U(g)] = cuantas;
        } while (g != f);
        ++cuantas;
    }
}

void ComponentesFuertes::Visitar(std::int32_t f, std::vector<std::int32_t>& fuera)
{
    orden_[U(f)] = bajo_[U(f)] = contador_++;
    fuera[U(f)] = 0;
    pila_.push_back(f);
    llamadas_.push_back({f, inc_.Inicio(f)});
}

} // namespace kiv
