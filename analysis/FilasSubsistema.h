// One independent subsystem as the split hands it on: the positions of its
// rows in the loaded system, in the subsystem's order. The orderings that
// change a subsystem or read it as a matrix take a copy of its rows; the
// ordering by blocks reads its compressed incidence and lists the system's
// rows in place.
#pragma once

#include "analysis/Incidencia.h"
#include "core/Objetos.h"

#include <cstdint>
#include <span>

namespace kiv {

struct FilasSubsistema {
    const TMatriz& sistema;
    // The system's incidence, rows by position in the system.
    const Incidencia& incidenciaSistema;
    std::span<const std::int32_t> filas;
    // The columns its rows hold.
    std::int32_t columnas = 0;

    std::int32_t NumFilas() const { return static_cast<std::int32_t>(filas.size()); }

    // The subsystem as a matrix: copies of its rows appended in order.
    TMatriz Copia() const
    {
        TMatriz copia;
        for (const std::int32_t f : filas) copia.AgregarFila(sistema.Fila(f));
        return copia;
    }

    // What Incidencia(Copia()) reads, without the copy.
    Incidencia LeerIncidencia() const { return Incidencia(incidenciaSistema, filas); }
};

} // namespace kiv
