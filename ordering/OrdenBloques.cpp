#include "ordering/OrdenBloques.h"

#include "ordering/BloqueCuadrado.h"
#include "ordering/BusquedaIncremental.h"

namespace kiv {

TOrdenBloques::TOrdenBloques(const TMatriz& matriz, Busqueda busqueda, Interrupcion* interrupcion)
    : matriz_(&matriz), busqueda_(busqueda), interrupcion_(interrupcion)
{
    if (busqueda_ == Busqueda::Rapida) propia_ = BusquedaIncremental::Crear(matriz);
    incremental_ = propia_.get();
    if (!incremental_) restante_.Copiar(matriz);
}

TOrdenBloques::TOrdenBloques(BusquedaIncremental& sistema, std::span<const std::int32_t> filas,
                             const std::function<TMatriz()>& copiar, Interrupcion* interrupcion)
    : matriz_(&copia_), busqueda_(Busqueda::Rapida), interrupcion_(interrupcion), filasEnSistema_(filas)
{
    if (sistema.Empezar(filas)) {
        incremental_ = &sistema;
        return;
    }
    copia_ = copiar();
    restante_.Copiar(copia_);
}

TOrdenBloques::~TOrdenBloques() = default;

bool TOrdenBloques::Terminado() const { return incremental_ ? incremental_->Terminado() : restante_.NumFilas() == 0; }

TResultado TOrdenBloques::Siguiente(TMatriz& bloque, std::vector<std::int32_t>* posiciones)
{
    if (incremental_) return incremental_->Siguiente(bloque, posiciones) ? kExito : kInconsistente;
    const bool referencia = busqueda_ == Busqueda::Referencia;
    const TResultado resultado = referencia ? BuscarBloqueReferencia(restante_, bloque, interrupcion_)
                                            : BuscarBloquePorTamanos(restante_, bloque, interrupcion_);
    if (resultado != kExito) return resultado;
    if (posiciones != nullptr)
        for (std::int32_t i = 0; i < bloque.NumFilas(); ++i) {
            const std::int32_t enCopia = matriz_->BuscarFila(bloque.Fila(i).Id());
            posiciones->push_back(!filasEnSistema_.empty() ? filasEnSistema_[static_cast<std::size_t>(enCopia)]
                                                           : enCopia);
        }
    // What is left stays unmatchable: the search only takes blocks whose
    // functions can be matched among themselves (every size's candidates
    // can), and a set of functions with fewer variables than functions keeps
    // that shortfall once such a block's functions and variables are gone.
    // So the search by sizes serves every block until the stop.
    restante_.Restar(bloque);
    return kExito;
}

TResultado TOrdenBloques::Siguiente(MatrizListada& bloque, std::vector<std::int32_t>* posiciones)
{
    if (incremental_) return incremental_->Siguiente(bloque, posiciones) ? kExito : kInconsistente;
    TMatriz copia;
    const TResultado resultado = Siguiente(copia, posiciones);
    if (resultado == kExito) bloque = MatrizListada::De(copia);
    return resultado;
}

TResultado TOrdenBloques::Siguiente(std::vector<std::int32_t>& funciones)
{
    if (incremental_) return incremental_->Siguiente(funciones) ? kExito : kInconsistente;
    TMatriz bloque;
    const TResultado resultado = Siguiente(bloque);
    for (std::int32_t i = 0; i < bloque.NumFilas(); ++i) funciones.push_back(bloque.Fila(i).Id());
    return resultado;
}

} // namespace kiv
