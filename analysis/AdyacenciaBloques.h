// The adjacency between the blocks into which a subsystem was ordered,
// computed on the subsystem's compressed incidence: what MatrizAdyacencia
// gives (Adyacencia.h) without the matrices of the blocks' functions and
// variables, for an ordering that hands on each block's lists as it finds
// the block.
#pragma once

#include "analysis/Incidencia.h"
#include "core/Objetos.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kiv {

class AdyacenciaBloques {
public:
    // Keeps a reference to the subsystem's incidence, which must outlive
    // this object.
    explicit AdyacenciaBloques(const Incidencia& subsistema);

    // The next block in block order: its Id, the positions of its functions'
    // rows in the subsystem and the keys of its variables (as the rows of
    // `bloquesFunciones` and `bloquesVariables` would hold them).
    void AgregarBloque(std::int32_t id, std::span<const std::int32_t> filas, std::span<const std::int32_t> variables);

    // Appends to `adyacencia` the rows that MatrizAdyacencia would append
    // for the blocks given, with the same errors at the same point. Cost:
    // for each block, the entries of the rows that hold its variables.
    void Escribir(TMatriz& adyacencia) const;

private:
    TFila Aristas(std::int32_t bloque, std::vector<std::int32_t>& marca, std::vector<std::int32_t>& destinos,
                  std::vector<std::int32_t>& filas) const;

    const Incidencia& inc_;
    std::vector<std::int32_t> duenoDeFila_; // first block listing the row, or -1
    std::vector<std::int32_t> ids_; // per block
    std::vector<std::int32_t> inicioColumnas_{0}; // per block, into columnas_
    std::vector<std::int32_t> columnas_; // the blocks' variables as column numbers; -1 for keys no row holds
};

} // namespace kiv
