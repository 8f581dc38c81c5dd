/*
 * Splits a system by breadth-first search over its compressed incidence, the output list doubling
 * as the queue. Row and column marks last between calls, so each call resumes after the previous
 * one.
 */
#include "analysis/DivisionSubsistemas.h"

#include "core/Excepciones.h"

namespace kiv {

namespace {

std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

} // namespace

DivisionSubsistemas::DivisionSubsistemas(const TMatriz& sistema)
    : sistema_(sistema), incidencia_(sistema), tomada_(U(incidencia_.NumFilas()), 0),
      seguida_(U(incidencia_.NumColumnas()), 0), filasRestantes_(incidencia_.NumFilas()),
      columnasRestantes_(incidencia_.NumColumnas())
{}

void DivisionSubsistemas::Siguiente(TMatriz& destino)
{
    Siguiente(cola_);
    for (const std::int32_t fila : cola_) destino.AgregarFila(sistema_.Fila(fila));
}

void DivisionSubsistemas::Siguiente(std::vector<std::int32_t>& filas)
{
    // A row left guarantees that the scan below stops within range.
    if (filasRestantes_ == 0) ErrorIndice(0);
    while (tomada_[U(primera_)]) ++primera_;
    filas.clear();
    const auto tomar = [&](std::int32_t fila) {
        // Marked on entering the list, so a row reached through two columns is appended once.
        tomada_[U(fila)] = 1;
        --filasRestantes_;
        filas.push_back(fila);
    };
    tomar(primera_);
    // By index, since tomar appends to this vector and may reallocate it.
    for (std::size_t cursor = 0; cursor < filas.size(); ++cursor) {
        for (const std::int32_t c : incidencia_.Columnas(filas[cursor])) {
            // A column followed before has no row left.
            if (seguida_[U(c)]) continue;
            seguida_[U(c)] = 1;
            --columnasRestantes_;
            for (const std::int32_t fila : incidencia_.FilasDeColumna(c))
                if (!tomada_[U(fila)]) tomar(fila);
        }
    }
}

} // namespace kiv
