#include "analysis/ComponentesFuertes.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace kiv {

namespace {

std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

// Tarjan's algorithm, iterative. It follows each arc backwards, from the
// row matched to a column to the rows that hold the column (the components
// are the same), so every step reads a row straight off the column's list.
class Tarjan {
public:
    Tarjan(const Incidencia& incidencia, const Emparejamiento& emparejamiento)
        : inc_(incidencia), emp_(emparejamiento), orden_(U(incidencia.NumFilas()), -1),
          bajo_(U(incidencia.NumFilas()), 0),
          pila_(std::make_unique_for_overwrite<std::int32_t[]>(U(incidencia.NumFilas()))),
          llamadas_(std::make_unique_for_overwrite<Llamada[]>(U(incidencia.NumFilas())))
    {}

    // Searches from every row not yet reached, in order.
    std::int32_t Buscar(std::int32_t* componenteDeFila, std::int32_t* fuera)
    {
        std::int32_t cuantas = 0;
        for (std::int32_t inicio = 0; inicio < inc_.NumFilas(); ++inicio)
            if (orden_[U(inicio)] == -1) Buscar(inicio, componenteDeFila, fuera, cuantas);
        return cuantas;
    }

private:
    void Buscar(std::int32_t inicio, std::int32_t* componenteDeFila, std::int32_t* fuera, std::int32_t& cuantas);

    // A row being searched, and the next of its arcs to follow.
    struct Llamada {
        std::int32_t fila;
        const std::int32_t* siguiente; // among the rows of its column
        const std::int32_t* fin;
    };
    static constexpr std::int32_t kCompleta = std::numeric_limits<std::int32_t>::max();

    const Incidencia& inc_;
    const Emparejamiento& emp_;
    std::vector<std::int32_t> orden_, bajo_; // order of visit (-1 before it), and lowest order reached
    // Rows whose component is not complete yet, and the rows being
    // searched, innermost last: room for every row, left unwritten until
    // used, as the search seldom goes deep.
    std::unique_ptr<std::int32_t[]> pila_;
    std::unique_ptr<Llamada[]> llamadas_;
    std::int32_t contador_ = 0;
};

// An arc from f (matched to column c) to g (which holds c) stands for g's
// entry on c, which leaves g's component when g's component is complete
// before f's: g is complete when the arc is read, or g is a child of f in
// the search and completes its component as it returns. A row's order is
// kCompleta once its component is complete. Both stacks hold every row once
// at most, so they are made that large at the start and used through plain
// indices.
void Tarjan::Buscar(std::int32_t inicio, std::int32_t* componenteDeFila, std::int32_t* fuera, std::int32_t& cuantas)
{
    std::int32_t* const orden = orden_.data();
    std::int32_t* const bajo = bajo_.data();
    std::int32_t* const pila = pila_.get();
    Llamada* const llamadas = llamadas_.get();
    const std::int32_t* const columnaDeFila = emp_.columnaDeFila.data();
    std::int32_t contador = contador_;
    std::size_t enPila = 0, enCurso = 0;
    for (std::int32_t nueva = inicio; nueva != -1;) {
        // A row reached for the first time: its arcs are the rows of its column.
        orden[U(nueva)] = bajo[U(nueva)] = contador++;
        pila[enPila++] = nueva;
        const std::int32_t columna = columnaDeFila[U(nueva)];
        const auto filas = columna == -1 ? std::span<const std::int32_t>() : inc_.FilasDeColumna(columna);
        llamadas[enCurso++] = {nueva, filas.data(), filas.data() + filas.size()};
        nueva = -1;
        while (enCurso > 0) {
            Llamada& llamada = llamadas[enCurso - 1];
            const std::int32_t f = llamada.fila;
            const std::int32_t* siguiente = llamada.siguiente;
            std::int32_t menor = bajo[U(f)];
            while (siguiente != llamada.fin) {
                const std::int32_t g = *siguiente++;
                const std::int32_t visto = orden[U(g)];
                if (visto == kCompleta) {
                    ++fuera[U(g)];
                } else if (visto == -1) {
                    nueva = g;
                    break;
                } else {
                    menor = std::min(menor, visto);
                }
            }
            llamada.siguiente = siguiente;
            bajo[U(f)] = menor;
            if (nueva != -1) break;
            --enCurso;
            const bool raiz = menor == orden[U(f)];
            if (enCurso > 0) {
                const std::int32_t padre = llamadas[enCurso - 1].fila;
                bajo[U(padre)] = std::min(bajo[U(padre)], menor);
                if (raiz) ++fuera[U(f)];
            }
            if (!raiz) continue;
            std::int32_t g;
            do {
                g = pila[--enPila];
                orden[U(g)] = kCompleta;
                componenteDeFila[U(g)] = cuantas;
            } while (g != f);
            ++cuantas;
        }
    }
    contador_ = contador;
}

} // namespace

std::int32_t ComponentesFuertes(const Incidencia& incidencia, const Emparejamiento& emparejamiento,
                                std::vector<std::int32_t>& componenteDeFila, std::vector<std::int32_t>& fuera)
{
    componenteDeFila.resize(U(incidencia.NumFilas()));
    fuera.assign(U(incidencia.NumFilas()), 0);
    const std::int32_t cuantas = Tarjan(incidencia, emparejamiento).Buscar(componenteDeFila.data(), fuera.data());
    // No arc reaches the entries on unmatched columns.
    for (std::int32_t c = 0; c < incidencia.NumColumnas(); ++c)
        if (emparejamiento.filaDeColumna[U(c)] == -1)
            for (const std::int32_t g : incidencia.FilasDeColumna(c)) ++fuera[U(g)];
    return cuantas;
}

} // namespace kiv
