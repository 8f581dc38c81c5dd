/*
 * Splits a subsystem into blocks and tears a block into solving steps given in the matrix's own
 * ids and keys. DesgarrarBloque renumbers the block from 0, takes the tearing from DesgarrosHechos
 * or computes it with Desgarrar, and translates the result back. Stored tearings use the local
 * numbers, so blocks of the same pattern share one whatever their ids.
 */
#include "ordering/MinimasIteracion.h"

#include "analysis/Emparejamiento.h"
#include "analysis/Incidencia.h"
#include "ordering/OrdenBloques.h"

namespace kiv {

TResultado BloquesMI(const TMatriz& subsistema, std::vector<TMatriz>& bloques, Interrupcion* interrupcion)
{
    TOrdenBloques orden(subsistema, TOrdenBloques::Busqueda::Rapida, interrupcion);
    while (!orden.Terminado()) {
        Sondear(interrupcion);
        TMatriz bloque;
        if (orden.Siguiente(bloque) != kExito) return kInconsistente;
        // Square is not enough for Desgarrar: functions {x}, {x}, {x,y,z} are three by three, yet
        // two of them compete for x. On failure `bloques` keeps the blocks already appended.
        if (bloque.NumFilas() != bloque.NumColumnas() || !EmparejarFilas(Incidencia(bloque)).CubreLasFilas())
            return kInconsistente;
        bloques.push_back(std::move(bloque));
    }
    return kExito;
}

const DesgarroBloque* DesgarrosHechos::Buscar(const BloqueDesgarro& bloque) const
{
    // The key is the pattern in its row and entry order, so the same block with its functions in
    // another order is not found.
    const auto hecho = hechos_.find({bloque.variables, bloque.funciones});
    return hecho != hechos_.end() ? &hecho->second : nullptr;
}

void DesgarrosHechos::Guardar(const BloqueDesgarro& bloque, const DesgarroBloque& desgarro)
{
    hechos_.emplace(std::make_pair(bloque.variables, bloque.funciones), desgarro);
}

TBloqueMI DesgarrarBloque(const TMatriz& bloque, std::int64_t esfuerzo, const Interrupcion* interrupcion,
                          DesgarrosHechos* hechos)
{
    // Incidencia numbers the variables in the order of the block's Columnas.
    const Incidencia incidencia(bloque);
    BloqueDesgarro local;
    local.variables = incidencia.NumColumnas();
    std::vector<std::int32_t> clave(static_cast<std::size_t>(local.variables));
    for (std::int32_t f = 0; f < incidencia.NumFilas(); ++f) {
        auto& funcion = local.funciones.emplace_back();
        const auto columnas = incidencia.Columnas(f);
        const auto elementos = incidencia.Elementos(f);
        for (std::size_t e = 0; e < columnas.size(); ++e) {
            funcion.push_back(columnas[e]);
            clave[static_cast<std::size_t>(columnas[e])] = elementos[e].Clave;
        }
    }
    // The key leaves out `esfuerzo`: a stored tearing is returned whatever budget this call gives.
    const DesgarroBloque* hecho = hechos != nullptr ? hechos->Buscar(local) : nullptr;
    const DesgarroBloque desgarro = hecho != nullptr ? *hecho : Desgarrar(local, esfuerzo, interrupcion);
    if (hechos != nullptr && hecho == nullptr && local.variables > 1) hechos->Guardar(local, desgarro);
    const auto C = [&](std::int32_t v) { return clave[static_cast<std::size_t>(v)]; };
    TBloqueMI resultado;
    for (const auto& [f, v] : desgarro.pasos) resultado.pasos.emplace_back(incidencia.Id(f), C(v));
    // The order is that of the local numbers, not of the keys: keys 7 and 3, numbered 0 and 1,
    // come out as 7, 3.
    for (const std::int32_t v : desgarro.iteracion) resultado.iteracion.push_back(C(v));
    for (const std::int32_t f : desgarro.verificacion) resultado.verificacion.push_back(incidencia.Id(f));
    resultado.cotaInferior = desgarro.cotaInferior;
    resultado.optimo = desgarro.optimo;
    resultado.goloso = desgarro.goloso;
    return resultado;
}

} // namespace kiv
