#include "core/Objetos.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace kiv {

// --- ListaConHuecos ----------------------------------------------------------

namespace detalle {

template <typename T, std::int32_t (*ClaveDe)(const T&)>
ListaConHuecos<T, ClaveDe>& ListaConHuecos<T, ClaveDe>::operator=(ListaConHuecos&& otra) noexcept
{
    if (this == &otra) return *this;
    ranuras_ = std::move(otra.ranuras_);
    extra_ = std::move(otra.extra_);
    huecos_ = otra.huecos_;
    vivos_ = otra.vivos_;
    otra.Vaciar();
    return *this;
}

template <typename T, std::int32_t (*ClaveDe)(const T&)>
std::int32_t ListaConHuecos<T, ClaveDe>::RanuraDe(std::int32_t clave) const
{
    if (ConIndice()) return extra_->indice.Buscar(clave);
    for (std::int32_t r = 0; r < NumRanuras(); ++r)
        if (ClaveDe(En(r)) == clave) return r;
    return -1;
}

template <typename T, std::int32_t (*ClaveDe)(const T&)>
std::int32_t ListaConHuecos<T, ClaveDe>::RanuraEn(std::int32_t posicion) const
{
    if (huecos_ == 0) return posicion;
    AsegurarArbol();
    const std::vector<std::int32_t>& arbol = extra_->arbol;
    // Descends the tree to the slot with `posicion` live slots before it.
    std::int32_t ranura = 0;
    std::int32_t resto = posicion;
    for (std::int32_t paso = static_cast<std::int32_t>(std::bit_floor(ranuras_.size())); paso > 0; paso /= 2) {
        const std::int32_t siguiente = ranura + paso;
        if (siguiente <= NumRanuras() && arbol[static_cast<std::size_t>(siguiente)] <= resto) {
            ranura = siguiente;
            resto -= arbol[static_cast<std::size_t>(siguiente)];
        }
    }
    return ranura;
}

template <typename T, std::int32_t (*ClaveDe)(const T&)>
std::int32_t ListaConHuecos<T, ClaveDe>::PosicionDe(std::int32_t ranura) const
{
    if (huecos_ == 0) return ranura;
    AsegurarArbol();
    return VivasAntes(ranura);
}

template <typename T, std::int32_t (*ClaveDe)(const T&)>
void ListaConHuecos<T, ClaveDe>::Agregar(T item)
{
    const std::int32_t clave = ClaveDe(item);
    ranuras_.push_back(std::move(item));
    ++vivos_;
    if (!ConIndice()) {
        if (vivos_ > kLargoSinIndice) ConstruirIndice();
        return;
    }
    if (huecos_ > 0) extra_->vivas.push_back(true);
    if (extra_->arbolValido) ArbolCrecer();
    extra_->indice.Poner(clave, NumRanuras() - 1);
}

template <typename T, std::int32_t (*ClaveDe)(const T&)>
void ListaConHuecos<T, ClaveDe>::Insertar(std::int32_t posicion, T item)
{
    if (posicion == vivos_) {
        Agregar(std::move(item));
        return;
    }
    // The items behind shift anyway, so the holes go first and slots are
    // positions again.
    if (huecos_ > 0) Compactar();
    const auto donde = static_cast<std::size_t>(posicion);
    ranuras_.insert(ranuras_.begin() + static_cast<std::ptrdiff_t>(donde), std::move(item));
    ++vivos_;
    if (ConIndice()) {
        extra_->arbolValido = false;
        extra_->arbol.clear();
        for (std::int32_t r = posicion; r < NumRanuras(); ++r) extra_->indice.Poner(ClaveDe(En(r)), r);
    } else if (vivos_ > kLargoSinIndice) {
        ConstruirIndice();
    }
}

template <typename T, std::int32_t (*ClaveDe)(const T&)>
void ListaConHuecos<T, ClaveDe>::Reemplazar(std::int32_t ranura, T item)
{
    const std::int32_t anterior = ClaveDe(En(ranura));
    const std::int32_t nueva = ClaveDe(item);
    En(ranura) = std::move(item);
    if (ConIndice() && anterior != nueva) {
        extra_->indice.Quitar(anterior);
        extra_->indice.Poner(nueva, ranura);
    }
}

template <typename T, std::int32_t (*ClaveDe)(const T&)>
T ListaConHuecos<T, ClaveDe>::Extraer(std::int32_t ranura)
{
    T item = std::move(En(ranura));
    --vivos_;
    if (!ConIndice()) {
        // Short lists hold no holes: a shift of a few items is cheaper.
        ranuras_.erase(ranuras_.begin() + ranura);
        return item;
    }
    extra_->indice.Quitar(ClaveDe(item));
    AbrirHueco(ranura);
    return item;
}

template <typename T, std::int32_t (*ClaveDe)(const T&)>
void ListaConHuecos<T, ClaveDe>::AbrirHueco(std::int32_t ranura)
{
    En(ranura) = T{};
    if (huecos_ == 0) extra_->vivas.assign(ranuras_.size(), true);
    extra_->vivas[static_cast<std::size_t>(ranura)] = false;
    ++huecos_;
    if (extra_->arbolValido) ArbolSumar(ranura, -1);
    QuitarHuecosDelFinal();
    // Each hole is closed once, by a pass no longer than twice the holes
    // opened since the last one.
    if (huecos_ > kLargoSinIndice && huecos_ > vivos_) Compactar();
}

template <typename T, std::int32_t (*ClaveDe)(const T&)>
void ListaConHuecos<T, ClaveDe>::QuitarHuecosDelFinal()
{
    // The tree's nodes cover only slots before them, so it survives losing
    // its last nodes.
    std::vector<bool>& vivas = extra_->vivas;
    while (!vivas.empty() && !vivas.back()) {
        ranuras_.pop_back();
        vivas.pop_back();
        if (extra_->arbolValido) extra_->arbol.pop_back();
        --huecos_;
    }
    if (huecos_ == 0) vivas.clear();
}

template <typename T, std::int32_t (*ClaveDe)(const T&)>
void ListaConHuecos<T, ClaveDe>::Vaciar()
{
    ranuras_.clear();
    extra_.reset();
    huecos_ = 0;
    vivos_ = 0;
}

template <typename T, std::int32_t (*ClaveDe)(const T&)>
void ListaConHuecos<T, ClaveDe>::Reservar(std::int32_t cuenta)
{
    ranuras_.reserve(static_cast<std::size_t>(cuenta));
    if (cuenta <= kLargoSinIndice) return;
    if (!ConIndice()) ConstruirIndice();
    extra_->indice.Reservar(static_cast<std::size_t>(cuenta));
}

template <typename T, std::int32_t (*ClaveDe)(const T&)>
void ListaConHuecos<T, ClaveDe>::Compactar() const
{
    std::int32_t destino = 0;
    for (std::int32_t r = 0; r < NumRanuras(); ++r) {
        if (huecos_ > 0 && !extra_->vivas[static_cast<std::size_t>(r)]) continue;
        if (destino != r) {
            ranuras_[static_cast<std::size_t>(destino)] = std::move(ranuras_[static_cast<std::size_t>(r)]);
            extra_->indice.Poner(ClaveDe(En(destino)), destino);
        }
        ++destino;
    }
    ranuras_.resize(static_cast<std::size_t>(destino));
    huecos_ = 0;
    if (!ConIndice()) return;
    if (vivos_ <= kLargoSinIndice) {
        extra_.reset();
        return;
    }
    extra_->vivas.clear();
    extra_->arbol.clear();
    extra_->arbolValido = false;
}

template <typename T, std::int32_t (*ClaveDe)(const T&)>
void ListaConHuecos<T, ClaveDe>::ConstruirIndice() const
{
    // Only lists without holes are scanned, so every slot is live here.
    extra_.Crear();
    extra_->indice.Reservar(ranuras_.size());
    for (std::int32_t r = 0; r < NumRanuras(); ++r) extra_->indice.Poner(ClaveDe(En(r)), r);
}

template <typename T, std::int32_t (*ClaveDe)(const T&)>
void ListaConHuecos<T, ClaveDe>::AsegurarArbol() const
{
    if (extra_->arbolValido) return;
    const std::size_t n = ranuras_.size();
    std::vector<std::int32_t>& arbol = extra_->arbol;
    arbol.assign(n + 1, 0);
    for (std::size_t i = 1; i <= n; ++i) {
        arbol[i] += (huecos_ == 0 || extra_->vivas[i - 1]) ? 1 : 0;
        const std::size_t padre = i + (i & (~i + 1));
        if (padre <= n) arbol[padre] += arbol[i];
    }
    extra_->arbolValido = true;
}

template <typename T, std::int32_t (*ClaveDe)(const T&)>
void ListaConHuecos<T, ClaveDe>::ArbolSumar(std::int32_t ranura, std::int32_t delta)
{
    std::vector<std::int32_t>& arbol = extra_->arbol;
    for (auto i = static_cast<std::size_t>(ranura) + 1; i < arbol.size(); i += i & (~i + 1)) arbol[i] += delta;
}

template <typename T, std::int32_t (*ClaveDe)(const T&)>
void ListaConHuecos<T, ClaveDe>::ArbolCrecer()
{
    // The new node covers (i - lowbit(i), i]: the new slot plus older ones.
    const auto i = static_cast<std::int32_t>(extra_->arbol.size());
    const std::int32_t desde = i - (i & -i);
    extra_->arbol.push_back(1 + VivasAntes(i - 1) - VivasAntes(desde));
}

template <typename T, std::int32_t (*ClaveDe)(const T&)>
std::int32_t ListaConHuecos<T, ClaveDe>::VivasAntes(std::int32_t ranura) const
{
    std::int32_t cuenta = 0;
    for (std::int32_t i = ranura; i > 0; i -= i & -i) cuenta += extra_->arbol[static_cast<std::size_t>(i)];
    return cuenta;
}

template class ListaConHuecos<TElemento, &ClaveDeElemento>;
template class ListaConHuecos<std::unique_ptr<FilaGuardada>, &IdDe>;

} // namespace detalle

// --- TFila -----------------------------------------------------------------

void TFila::VerificarPosicion(std::int32_t posicion, std::int32_t limite) const
{
    if (posicion < 0 || posicion > limite) ErrorIndice(posicion);
}

void TFila::Vaciar() { elementos_.Vaciar(); }

TElemento TFila::Leer(std::int32_t posicion) const
{
    VerificarPosicion(posicion, Count() - 1);
    return elementos_.En(elementos_.RanuraEn(posicion));
}

void TFila::Escribir(std::int32_t posicion, TElemento elemento)
{
    VerificarPosicion(posicion, Count() - 1);
    const std::int32_t ranura = elementos_.RanuraEn(posicion);
    const std::int32_t donde = elementos_.RanuraDe(elemento.Clave);
    if (donde != -1 && donde != ranura) throw EElementoDuplicado("Error en insertar elemento.");
    elementos_.Reemplazar(ranura, elemento);
}

void TFila::Agregar(TElemento elemento)
{
    if (elementos_.RanuraDe(elemento.Clave) != -1) throw EElementoDuplicado("Error en agregar elemento.");
    elementos_.Agregar(elemento);
}

void TFila::Insertar(std::int32_t posicion, TElemento elemento)
{
    if (elementos_.RanuraDe(elemento.Clave) != -1) throw EElementoDuplicado("Error en isertar elemento.");
    VerificarPosicion(posicion, Count());
    elementos_.Insertar(posicion, elemento);
}

void TFila::AgregarSinVerificar(const TFila& origen)
{
    elementos_.Reservar(Count() + origen.Count());
    origen.elementos_.ParaCada([this](const TElemento& e) { elementos_.Agregar(e); });
}

void TFila::Copiar(const TFila& origen)
{
    id_ = origen.id_;
    // A row holds no key twice, so its copy into an empty row needs no check.
    if (Count() == 0) {
        AgregarSinVerificar(origen);
        return;
    }
    const std::int32_t cuenta = origen.Count();
    for (std::int32_t i = 0; i < cuenta; ++i) Agregar(origen.Leer(i));
}

std::int32_t TFila::Buscar(std::int32_t clave) const
{
    const std::int32_t ranura = elementos_.RanuraDe(clave);
    return ranura == -1 ? -1 : elementos_.PosicionDe(ranura);
}

void TFila::Quitar(std::int32_t clave)
{
    const std::int32_t ranura = elementos_.RanuraDe(clave);
    if (ranura != -1) elementos_.Extraer(ranura);
}

// --- TMatriz ---------------------------------------------------------------

const TFila& TMatriz::Fila(std::int32_t posicion) const
{
    if (posicion < 0 || posicion >= NumFilas()) ErrorIndice(posicion);
    return filas_.En(filas_.RanuraEn(posicion))->fila;
}

void TMatriz::Vaciar()
{
    columnas_.Vaciar();
    filas_.Vaciar();
    filasPorColumna_.clear();
    conIndiceColumnas_ = false;
    vacias_.clear();
}

void TMatriz::Anticipar(const TFila& fila) const
{
    filas_.Anticipar(fila.Id());
    fila.elementos_.ParaCada([this](const TElemento& e) { columnas_.elementos_.Anticipar(e.Clave); });
}

void TMatriz::Reservar(std::int32_t filas, std::int32_t columnas)
{
    filas_.Reservar(filas);
    columnas_.Reservar(columnas);
}

void TMatriz::VerificarIdNuevo(std::int32_t id) const
{
    if (filas_.RanuraDe(id) != -1) throw EElementoDuplicado("Error en isertar fila.");
}

std::unique_ptr<detalle::FilaGuardada> TMatriz::NuevaFila(const TFila& fila)
{
    auto guardada = std::make_unique<detalle::FilaGuardada>();
    guardada->fila.id_ = fila.Id();
    guardada->fila.AgregarSinVerificar(fila);
    guardada->serie = siguienteSerie_++;
    return guardada;
}

void TMatriz::Contar(std::int32_t clave)
{
    auto& lista = columnas_.elementos_;
    const std::int32_t ranura = lista.RanuraDe(clave);
    if (ranura == -1) lista.Agregar({clave, 1});
    else lista.En(ranura).Valor = SumarSinDesborde(lista.En(ranura).Valor, 1);
}

std::int32_t TMatriz::Descontar(std::int32_t clave)
{
    auto& lista = columnas_.elementos_;
    const std::int32_t ranura = lista.RanuraDe(clave);
    const std::int32_t cuenta = SumarSinDesborde(lista.En(ranura).Valor, -1);
    if (cuenta == 0) lista.Extraer(ranura);
    else lista.En(ranura).Valor = cuenta;
    return cuenta;
}

void TMatriz::Incorporar(const detalle::FilaGuardada& guardada, bool alFinal)
{
    if (guardada.fila.Count() == 0) vacias_.insert(guardada.fila.Id());
    guardada.fila.elementos_.ParaCada([&](const TElemento& e) { Contar(e.Clave); });
    if (conIndiceColumnas_) Indexar(guardada, alFinal);
}

void TMatriz::Indexar(const detalle::FilaGuardada& guardada, bool alFinal) const
{
    const RefFila ref{guardada.fila.Id(), guardada.serie};
    guardada.fila.elementos_.ParaCada([&](const TElemento& e) {
        FilasDeColumna& columna = filasPorColumna_[e.Clave];
        if (!alFinal && !columna.refs.empty()) columna.ordenadas = false;
        columna.refs.push_back(ref);
    });
}

void TMatriz::AsegurarIndiceColumnas() const
{
    if (conIndiceColumnas_) return;
    filasPorColumna_.reserve(static_cast<std::size_t>(NumColumnas()));
    filas_.ParaCada([this](const std::unique_ptr<detalle::FilaGuardada>& fila) { Indexar(*fila, true); });
    conIndiceColumnas_ = true;
}

void TMatriz::Olvidar(const detalle::FilaGuardada& guardada)
{
    if (guardada.fila.Count() == 0) vacias_.erase(guardada.fila.Id());
    guardada.fila.elementos_.ParaCada([&](const TElemento& e) {
        const std::int32_t quedan = Descontar(e.Clave);
        if (!conIndiceColumnas_) return;
        if (quedan == 0) {
            filasPorColumna_.erase(e.Clave);
            return;
        }
        FilasDeColumna& columna = filasPorColumna_.find(e.Clave)->second;
        // The stale references are dropped once they are as many as the live
        // ones (and a few), so each costs O(1) amortised.
        if (columna.refs.size() > 2 * static_cast<std::size_t>(quedan) + 8) Depurar(columna);
    });
}

bool TMatriz::Vigente(RefFila ref) const
{
    const std::int32_t ranura = filas_.RanuraDe(ref.id);
    return ranura != -1 && filas_.En(ranura)->serie == ref.serie;
}

void TMatriz::Depurar(FilasDeColumna& columna) const
{
    std::erase_if(columna.refs, [this](RefFila ref) { return !Vigente(ref); });
}

void TMatriz::AgregarFila(const TFila& fila)
{
    VerificarIdNuevo(fila.Id());
    Guardar(NuevaFila(fila));
}

void TMatriz::AgregarFila(TFila&& fila)
{
    VerificarIdNuevo(fila.Id());
    auto guardada = std::make_unique<detalle::FilaGuardada>();
    guardada->fila = std::move(fila);
    guardada->serie = siguienteSerie_++;
    Guardar(std::move(guardada));
}

void TMatriz::Guardar(std::unique_ptr<detalle::FilaGuardada> guardada)
{
    const detalle::FilaGuardada& nueva = *guardada;
    filas_.Agregar(std::move(guardada));
    Incorporar(nueva, true);
}

void TMatriz::InsertarFila(std::int32_t posicion, const TFila& fila)
{
    VerificarIdNuevo(fila.Id());
    if (posicion < 0 || posicion > NumFilas()) ErrorIndice(posicion);
    auto guardada = NuevaFila(fila);
    const detalle::FilaGuardada& nueva = *guardada;
    const bool alFinal = posicion == NumFilas();
    filas_.Insertar(posicion, std::move(guardada));
    Incorporar(nueva, alFinal);
}

void TMatriz::CopiarEnVacia(const TMatriz& origen)
{
    filas_.Reservar(origen.NumFilas());
    origen.filas_.ParaCada(
        [this](const std::unique_ptr<detalle::FilaGuardada>& fila) { Guardar(NuevaFila(fila->fila)); });
}

void TMatriz::Copiar(const TMatriz& origen)
{
    // The source holds no Id twice, so into an empty matrix nothing can clash.
    if (NumFilas() == 0) {
        CopiarEnVacia(origen);
        return;
    }
    const std::int32_t cuenta = origen.NumFilas();
    for (std::int32_t i = 0; i < cuenta; ++i) AgregarFila(origen.Fila(i));
}

std::int32_t TMatriz::BuscarFila(std::int32_t id) const
{
    const std::int32_t ranura = filas_.RanuraDe(id);
    return ranura == -1 ? -1 : filas_.PosicionDe(ranura);
}

void TMatriz::QuitarFila(std::int32_t id)
{
    const std::int32_t ranura = filas_.RanuraDe(id);
    if (ranura == -1) return;
    // Out of the list first, so that its references count as stale.
    const auto guardada = filas_.Extraer(ranura);
    Olvidar(*guardada);
}

void TMatriz::QuitarColumna(std::int32_t clave)
{
    AsegurarIndiceColumnas();
    const auto columna = filasPorColumna_.find(clave);
    if (columna == filasPorColumna_.end()) return;
    // The key's count is dropped whole at the end; a row emptied here held no
    // other key, so no other count or column list changes.
    for (const RefFila ref : columna->second.refs) {
        if (!Vigente(ref)) continue;
        const std::int32_t ranura = filas_.RanuraDe(ref.id);
        TFila& fila = filas_.En(ranura)->fila;
        fila.Quitar(clave);
        if (fila.Count() == 0) filas_.Extraer(ranura);
    }
    filasPorColumna_.erase(columna);
    for (const std::int32_t id : vacias_) filas_.Extraer(filas_.RanuraDe(id));
    vacias_.clear();
    columnas_.Quitar(clave);
}

void TMatriz::Restar(const TMatriz& otra)
{
    if (otra.NumFilas() == 0) return;
    for (std::int32_t i = 0; i < otra.NumFilas(); ++i) QuitarFila(otra.Fila(i).Id());
    const TFila& columnas = otra.Columnas();
    for (std::int32_t i = 0; i < columnas.Count(); ++i) QuitarColumna(columnas.Leer(i).Clave);
}

std::vector<std::int32_t> TMatriz::FilasConColumna(std::int32_t clave) const
{
    AsegurarIndiceColumnas();
    const auto columna = filasPorColumna_.find(clave);
    if (columna == filasPorColumna_.end()) return {};
    FilasDeColumna& filas = columna->second;
    Depurar(filas);
    if (!filas.ordenadas) {
        // Slots keep the row order, whatever holes lie between them.
        std::ranges::sort(filas.refs, {}, [this](RefFila ref) { return filas_.RanuraDe(ref.id); });
        filas.ordenadas = true;
    }
    std::vector<std::int32_t> ids;
    ids.reserve(filas.refs.size());
    for (const RefFila ref : filas.refs) ids.push_back(ref.id);
    return ids;
}

} // namespace kiv
