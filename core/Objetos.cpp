#include "Objetos.h"

#include <utility>

namespace kiv {

// --- IndicePosiciones ------------------------------------------------------

void IndicePosiciones::Agregado(std::int32_t clave, std::int32_t posicion, std::int32_t cuenta)
{
    if (valido_ && cuenta > kLargoSinIndice) posiciones_.emplace(clave, posicion);
    else Invalidar();
}

void IndicePosiciones::QuitadoAlFinal(std::int32_t clave)
{
    if (valido_) posiciones_.erase(clave);
}

// --- TFila -----------------------------------------------------------------

void TFila::VerificarPosicion(std::int32_t posicion, std::int32_t limite) const
{
    if (posicion < 0 || posicion > limite) ErrorIndice(posicion);
}

void TFila::Vaciar()
{
    elementos_.clear();
    indice_.Invalidar();
}

TElemento TFila::Leer(std::int32_t posicion) const
{
    VerificarPosicion(posicion, Count() - 1);
    return elementos_[static_cast<std::size_t>(posicion)];
}

void TFila::Escribir(std::int32_t posicion, TElemento elemento)
{
    VerificarPosicion(posicion, Count() - 1);
    const std::int32_t donde = Buscar(elemento.Clave);
    if (donde != -1 && donde != posicion) throw EElementoDuplicado("Error en insertar elemento.");
    TElemento& actual = elementos_[static_cast<std::size_t>(posicion)];
    if (actual.Clave != elemento.Clave) indice_.Invalidar();
    actual = elemento;
}

void TFila::Agregar(TElemento elemento)
{
    if (Buscar(elemento.Clave) != -1) throw EElementoDuplicado("Error en agregar elemento.");
    elementos_.push_back(elemento);
    indice_.Agregado(elemento.Clave, Count() - 1, Count());
}

void TFila::Insertar(std::int32_t posicion, TElemento elemento)
{
    if (Buscar(elemento.Clave) != -1) throw EElementoDuplicado("Error en isertar elemento.");
    VerificarPosicion(posicion, Count());
    if (posicion == Count()) {
        Agregar(elemento);
        return;
    }
    elementos_.insert(elementos_.begin() + posicion, elemento);
    indice_.Invalidar();
}

void TFila::Copiar(const TFila& origen)
{
    id_ = origen.id_;
    const std::int32_t cuenta = origen.Count();
    for (std::int32_t i = 0; i < cuenta; ++i) Agregar(origen.Leer(i));
}

std::int32_t TFila::Buscar(std::int32_t clave) const
{
    return indice_.Buscar(clave, Count(), [this](std::int32_t i) {
        return elementos_[static_cast<std::size_t>(i)].Clave;
    });
}

void TFila::Quitar(std::int32_t clave)
{
    const std::int32_t posicion = Buscar(clave);
    if (posicion == -1) return;
    elementos_.erase(elementos_.begin() + posicion);
    if (posicion == Count()) indice_.QuitadoAlFinal(clave);
    else indice_.Invalidar();
}

// --- TMatriz ---------------------------------------------------------------

const TFila& TMatriz::Fila(std::int32_t posicion) const
{
    if (posicion < 0 || posicion >= NumFilas()) ErrorIndice(posicion);
    return *filas_[static_cast<std::size_t>(posicion)];
}

void TMatriz::Vaciar()
{
    columnas_.Vaciar();
    filas_.clear();
    indice_.Invalidar();
}

void TMatriz::VerificarIdNuevo(std::int32_t id) const
{
    if (BuscarFila(id) != -1) throw EElementoDuplicado("Error en isertar fila.");
}

void TMatriz::Contar(const TFila& fila)
{
    for (const TElemento& e : fila.Elementos()) {
        const std::int32_t p = columnas_.Buscar(e.Clave);
        if (p == -1) columnas_.Agregar({e.Clave, 1});
        else columnas_.Escribir(p, {e.Clave, SumarSinDesborde(columnas_.Leer(p).Valor, 1)});
    }
}

void TMatriz::Descontar(const TFila& fila)
{
    for (const TElemento& e : fila.Elementos()) {
        const std::int32_t p = columnas_.Buscar(e.Clave);
        const std::int32_t cuenta = SumarSinDesborde(columnas_.Leer(p).Valor, -1);
        if (cuenta == 0) columnas_.Quitar(e.Clave);
        else columnas_.Escribir(p, {e.Clave, cuenta});
    }
}

void TMatriz::AgregarFila(const TFila& fila)
{
    VerificarIdNuevo(fila.Id());
    auto copia = std::make_unique<TFila>(fila.Id());
    copia->Copiar(fila);
    filas_.push_back(std::move(copia));
    indice_.Agregado(fila.Id(), NumFilas() - 1, NumFilas());
    Contar(fila);
}

void TMatriz::InsertarFila(std::int32_t posicion, const TFila& fila)
{
    VerificarIdNuevo(fila.Id());
    auto copia = std::make_unique<TFila>(fila.Id());
    copia->Copiar(fila);
    if (posicion < 0 || posicion > NumFilas()) ErrorIndice(posicion);
    if (posicion == NumFilas()) {
        filas_.push_back(std::move(copia));
        indice_.Agregado(fila.Id(), posicion, NumFilas());
    } else {
        filas_.insert(filas_.begin() + posicion, std::move(copia));
        indice_.Invalidar();
    }
    Contar(fila);
}

void TMatriz::Copiar(const TMatriz& origen)
{
    const std::int32_t cuenta = origen.NumFilas();
    for (std::int32_t i = 0; i < cuenta; ++i) AgregarFila(origen.Fila(i));
}

std::int32_t TMatriz::BuscarFila(std::int32_t id) const
{
    return indice_.Buscar(id, NumFilas(), [this](std::int32_t i) {
        return filas_[static_cast<std::size_t>(i)]->Id();
    });
}

void TMatriz::QuitarPosicion(std::int32_t posicion)
{
    const std::int32_t id = filas_[static_cast<std::size_t>(posicion)]->Id();
    filas_.erase(filas_.begin() + posicion);
    if (posicion == NumFilas()) indice_.QuitadoAlFinal(id);
    else indice_.Invalidar();
}

void TMatriz::QuitarFila(std::int32_t id)
{
    const std::int32_t posicion = BuscarFila(id);
    if (posicion == -1) return;
    Descontar(*filas_[static_cast<std::size_t>(posicion)]);
    QuitarPosicion(posicion);
}

void TMatriz::QuitarColumna(std::int32_t clave)
{
    if (columnas_.Buscar(clave) == -1) return;
    // The key's count is dropped whole at the end; a row emptied here holds
    // no other key, so no other count changes.
    std::int32_t i = 0;
    while (i < NumFilas()) {
        TFila& fila = *filas_[static_cast<std::size_t>(i)];
        fila.Quitar(clave);
        if (fila.Count() == 0) QuitarPosicion(i);
        else ++i;
    }
    columnas_.Quitar(clave);
}

void TMatriz::Restar(const TMatriz& otra)
{
    if (otra.NumFilas() == 0) return;
    for (std::int32_t i = 0; i < otra.NumFilas(); ++i) QuitarFila(otra.Fila(i).Id());
    const TFila& columnas = otra.Columnas();
    for (std::int32_t i = 0; i < columnas.Count(); ++i) QuitarColumna(columnas.Leer(i).Clave);
}

} // namespace kiv
