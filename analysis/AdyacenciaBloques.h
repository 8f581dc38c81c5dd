// The adjacency between the blocks into which a subsystem was ordered,
// computed on the subsystem's compressed incidence: what MatrizAdyacencia
// gives (Adyacencia.h) without the matrices of the blocks' functions and
// variables, for an ordering that hands on each block's lists as it finds
// the block.
#pragma once

#include "analysis/Incidencia.h"
#include "core/Objetos.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace kiv {

class AdyacenciaBloques {
public:
    // Marks per row and per column of an incidence. The independent
    // subsystems of one system share no row and no column, so one set of
    // marks serves all of them in turn without being cleared.
    struct Marcas {
        explicit Marcas(const Incidencia& incidencia);
        std::vector<std::int32_t> duenoDeFila; // first block listing the row, or -1
        std::vector<std::int32_t> columna; // stamped with the block being looked at
        std::vector<std::int32_t> lugarDeFila; // the row's place in its subsystem's order
    };

    // Keeps a reference to the subsystem's incidence, which must outlive
    // this object.
    explicit AdyacenciaBloques(const Incidencia& subsistema);
    // One independent subsystem's blocks on the incidence of the whole
    // system, its rows at `filas` in the subsystem's order, with marks that
    // the subsystems take in turn. Keeps references to all three.
    AdyacenciaBloques(const Incidencia& sistema, std::span<const std::int32_t> filas, Marcas& marcas);

    // The next block in block order: its Id, the positions of its functions'
    // rows in the incidence and the keys of its variables (as the rows of
    // `bloquesFunciones` and `bloquesVariables` would hold them).
    void AgregarBloque(std::int32_t id, std::span<const std::int32_t> filas, std::span<const std::int32_t> variables);

    // Appends to `adyacencia` the rows that MatrizAdyacencia would append
    // for the blocks given, with the same errors at the same point. Cost:
    // for each block, the entries of the rows that hold its variables.
    void Escribir(TMatriz& adyacencia) const;

private:
    TFila Aristas(std::int32_t bloque, std::vector<std::int32_t>& destinos, std::vector<std::int32_t>& filas) const;

    // The row at a place in the subsystem's order.
    std::int32_t FilaEn(std::int32_t lugar) const { return filas_.empty() ? lugar : filas_[U(lugar)]; }
    static std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

    const Incidencia& inc_;
    std::span<const std::int32_t> filas_; // empty on the subsystem's own incidence
    std::unique_ptr<Marcas> propias_;
    Marcas& marcas_;
    std::vector<std::int32_t> ids_; // per block
    std::vector<std::int32_t> inicioColumnas_{0}; // per block, into columnas_
    std::vector<std::int32_t> columnas_; // the blocks' variables as column numbers; -1 for keys no row holds
};

} // namespace kiv
