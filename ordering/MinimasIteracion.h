// The ordering with the fewest iteration variables: the blocks of the
// ordering by diagonalized matrix, in its order, each torn (Desgarro.h).
#pragma once

#include "core/Objetos.h"
#include "ordering/Desgarro.h"
#include "ordering/Interrupcion.h"
#include "ordering/Resultado.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace kiv {

// One block torn, in the system's numbering: functions by Id, variables by
// key (Clave).
struct TBloqueMI {
    std::vector<std::pair<std::int32_t, std::int32_t>> pasos; // (function, variable it computes), solving order
    std::vector<std::int32_t> iteracion; // in the block's column order
    std::vector<std::int32_t> verificacion; // in the block's row order
    std::int32_t cotaInferior = 0;
    bool optimo = false;
    std::int32_t goloso = 0; // iteration variables of the best greedy rule
};

// The blocks of `subsistema` in the order of the ordering by diagonalized
// matrix (TOrdenBloques), appended to `bloques`, each with its functions'
// entries on its own variables. kInconsistente, with the blocks found before,
// when no square block can be taken; a block whose functions cannot all be
// matched to distinct variables is not taken either (kInconsistente), so
// that no search is run on a singular block. Cost: that of TOrdenBloques
// plus a matching per block.
TResultado BloquesMI(const TMatriz& subsistema, std::vector<TMatriz>& bloques, Interrupcion* interrupcion = nullptr);

// Blocks already torn in one run, by their functions' variables in the
// block's own numbering. Models repeat their units (bayer10 holds eleven
// identical blocks of 37 functions), and the same block with the same budget
// gives the same result, so each is searched once.
class DesgarrosHechos {
public:
    const DesgarroBloque* Buscar(const BloqueDesgarro& bloque) const;
    void Guardar(const BloqueDesgarro& bloque, const DesgarroBloque& desgarro);

private:
    std::map<std::pair<std::int32_t, std::vector<std::vector<std::int32_t>>>, DesgarroBloque> hechos_;
};

// Tears one block given by BloquesMI (Desgarrar); with `hechos`, a block
// torn before in the run is not searched again.
TBloqueMI DesgarrarBloque(const TMatriz& bloque, std::int64_t esfuerzo = kEsfuerzoMI,
                          const Interrupcion* interrupcion = nullptr, DesgarrosHechos* hechos = nullptr);

} // namespace kiv
