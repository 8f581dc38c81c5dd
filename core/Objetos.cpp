#include "core/Objetos.h"

#include <utility>

namespace kiv {

namespace {

void VerificarPosicion(std::int32_t posicion, std::int32_t limite)
{
    if (posicion < 0 || posicion > limite) ErrorIndice(posicion);
}

} // namespace

// --- TFila -----------------------------------------------------------------

TElemento TFila::Leer(std::int32_t posicion) const
{
    VerificarPosicion(posicion, Count() - 1);
    return elementos_[posicion];
}

void TFila::Escribir(std::int32_t posicion, TElemento elemento)
{
    VerificarPosicion(posicion, Count() - 1);
    const std::int32_t donde = elementos_.Buscar(elemento.Clave);
    if (donde != -1 && donde != posicion) throw EElementoDuplicado("Error en insertar elemento.");
    elementos_.Reemplazar(posicion, elemento);
}

void TFila::Agregar(TElemento elemento)
{
    if (elementos_.Buscar(elemento.Clave) != -1) throw EElementoDuplicado("Error en agregar elemento.");
    elementos_.Agregar(elemento);
}

void TFila::Insertar(std::int32_t posicion, TElemento elemento)
{
    if (elementos_.Buscar(elemento.Clave) != -1) throw EElementoDuplicado("Error en isertar elemento.");
    VerificarPosicion(posicion, Count());
    elementos_.Insertar(posicion, elemento);
}

void TFila::Copiar(const TFila& origen)
{
    id_ = origen.id_;
    // A row holds no key twice, so its copy into an empty row needs no check.
    if (Count() == 0) {
        if (&origen != this) elementos_ = origen.elementos_;
        return;
    }
    const std::int32_t cuenta = origen.Count();
    for (std::int32_t i = 0; i < cuenta; ++i) Agregar(origen.Leer(i));
}

void TFila::Quitar(std::int32_t clave)
{
    const std::int32_t posicion = elementos_.Buscar(clave);
    if (posicion != -1) elementos_.Extraer(posicion);
}

// --- TMatriz: rows in ----------------------------------------------------------

const TFila& TMatriz::Fila(std::int32_t posicion) const
{
    VerificarPosicion(posicion, NumFilas() - 1);
    return filas_[posicion];
}

void TMatriz::Vaciar()
{
    columnas_.Vaciar();
    filas_.Vaciar();
}

void TMatriz::Reservar(std::int32_t filas, std::int32_t columnas)
{
    filas_.Reservar(filas);
    columnas_.Reservar(columnas);
}

void TMatriz::Anticipar(const TFila& fila) const
{
    filas_.Anticipar(fila.Id());
    for (const TElemento& e : fila.Elementos()) columnas_.elementos_.Anticipar(e.Clave);
}

void TMatriz::VerificarIdNuevo(std::int32_t id) const
{
    if (BuscarFila(id) != -1) throw EElementoDuplicado("Error en isertar fila.");
}

void TMatriz::Contar(const TFila& fila)
{
    detalle::ListaElementos& columnas = columnas_.elementos_;
    for (const TElemento& e : fila.Elementos()) {
        const std::int32_t posicion = columnas.Buscar(e.Clave);
        if (posicion == -1) columnas.Agregar({e.Clave, 1});
        else columnas.Cambiar(posicion).Valor = SumarSinDesborde(columnas[posicion].Valor, 1);
    }
}

void TMatriz::Guardar(TFila fila)
{
    filas_.Agregar(std::move(fila));
    Contar(filas_[NumFilas() - 1]);
}

void TMatriz::AgregarFila(const TFila& fila)
{
    VerificarIdNuevo(fila.Id());
    Guardar(fila);
}

void TMatriz::AgregarFila(TFila&& fila)
{
    VerificarIdNuevo(fila.Id());
    Guardar(std::move(fila));
}

void TMatriz::InsertarFila(std::int32_t posicion, const TFila& fila)
{
    VerificarIdNuevo(fila.Id());
    VerificarPosicion(posicion, NumFilas());
    filas_.Insertar(posicion, fila);
    Contar(filas_[posicion]);
}

void TMatriz::Copiar(const TMatriz& origen)
{
    // The source holds no Id twice, so into an empty matrix nothing can clash.
    if (NumFilas() == 0) {
        filas_.Reservar(origen.NumFilas());
        for (const TFila& fila : origen.filas_.Items()) Guardar(fila);
        return;
    }
    const std::int32_t cuenta = origen.NumFilas();
    for (std::int32_t i = 0; i < cuenta; ++i) AgregarFila(origen.Fila(i));
}

// --- TMatriz: rows and columns out -----------------------------------------------

// Lowers the counts of the row's keys; keys left at 0 stay until QuitarCeros,
// so that a removal of many rows closes up `Columnas` once.
void TMatriz::Descontar(const TFila& fila)
{
    detalle::ListaElementos& columnas = columnas_.elementos_;
    for (const TElemento& e : fila.Elementos()) {
        const std::int32_t posicion = columnas.Buscar(e.Clave);
        columnas.Cambiar(posicion).Valor = SumarSinDesborde(columnas[posicion].Valor, -1);
    }
}

void TMatriz::QuitarCeros()
{
    columnas_.elementos_.QuitarSi([](const TElemento& e) { return e.Valor == 0; });
}

void TMatriz::QuitarFila(std::int32_t id)
{
    const std::int32_t posicion = BuscarFila(id);
    if (posicion == -1) return;
    const TFila fila = filas_.Extraer(posicion);
    Descontar(fila);
    QuitarCeros();
}

// Removes the keys for which `quitar` holds from every row, then the rows
// left empty (and those empty before), then the keys from `Columnas`. The
// counts of the other keys stay: a removed row holds none of them.
template <typename Predicado>
void TMatriz::QuitarColumnasSi(Predicado quitar)
{
    for (std::int32_t i = 0; i < NumFilas(); ++i)
        filas_.Cambiar(i).elementos_.QuitarSi([&](const TElemento& e) { return quitar(e.Clave); });
    filas_.QuitarSi([](const TFila& fila) { return fila.Count() == 0; });
    columnas_.elementos_.QuitarSi([&](const TElemento& e) { return quitar(e.Clave); });
}

void TMatriz::QuitarColumna(std::int32_t clave)
{
    if (columnas_.Buscar(clave) == -1) return;
    QuitarColumnasSi([clave](std::int32_t k) { return k == clave; });
}

void TMatriz::Restar(const TMatriz& otra)
{
    if (&otra == this) {
        RestarLiteral(otra);
        return;
    }
    if (otra.NumFilas() == 0) return;
    // QuitarFila of each of the other's rows, in one pass.
    filas_.QuitarSi([&](const TFila& fila) {
        if (otra.BuscarFila(fila.Id()) == -1) return false;
        Descontar(fila);
        return true;
    });
    QuitarCeros();
    // QuitarColumna of each of the other's keys, in one pass: the first key
    // that `Columnas` holds removes the rows empty by then, each later one
    // those it empties, so together they remove every row that is empty at
    // the end. Keys that `Columnas` does not hold change nothing.
    bool alguna = false;
    for (const TElemento& e : otra.Columnas().Elementos()) alguna = alguna || columnas_.Buscar(e.Clave) != -1;
    if (alguna) QuitarColumnasSi([&otra](std::int32_t k) { return otra.Columnas().Buscar(k) != -1; });
}

// Restar of a matrix from itself, step by step: its rows and `Columnas` change
// while they are walked.
void TMatriz::RestarLiteral(const TMatriz& otra)
{
    if (otra.NumFilas() == 0) return;
    for (std::int32_t i = 0; i < otra.NumFilas(); ++i) QuitarFila(otra.Fila(i).Id());
    const TFila& columnas = otra.Columnas();
    for (std::int32_t i = 0; i < columnas.Count(); ++i) QuitarColumna(columnas.Leer(i).Clave);
}

std::vector<std::int32_t> TMatriz::FilasConColumna(std::int32_t clave) const
{
    const std::int32_t columna = columnas_.Buscar(clave);
    if (columna == -1) return {};
    std::vector<std::int32_t> ids;
    ids.reserve(static_cast<std::size_t>(columnas_.elementos_[columna].Valor));
    for (const TFila& fila : filas_.Items())
        if (fila.Buscar(clave) != -1) ids.push_back(fila.Id());
    return ids;
}

} // namespace kiv
