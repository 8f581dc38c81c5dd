#include "ordering/BusquedaIncremental.h"

#include "analysis/ComponentesFuertes.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace kiv {

namespace {

std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

} // namespace

std::unique_ptr<BusquedaIncremental> BusquedaIncremental::Crear(const TMatriz& matriz)
{
    Incidencia incidencia(matriz);
    Emparejamiento emparejamiento = EmparejarFilas(incidencia);
    if (!emparejamiento.CubreLasFilas()) return nullptr;
    return std::unique_ptr<BusquedaIncremental>(
        new BusquedaIncremental(Propia{}, std::move(incidencia), std::move(emparejamiento)));
}

BusquedaIncremental::BusquedaIncremental(Propia, Incidencia incidencia, Emparejamiento emparejamiento)
    : propia_(std::move(incidencia)), inc_(&*propia_), emp_(std::move(emparejamiento))
{
    Preparar();
    std::vector<std::int32_t> todas(U(inc_->NumFilas()));
    for (std::int32_t f = 0; f < inc_->NumFilas(); ++f) todas[U(f)] = f;
    Empezar(todas);
}

BusquedaIncremental::BusquedaIncremental(const Incidencia& sistema, Emparejamiento emparejamiento)
    : inc_(&sistema), emp_(std::move(emparejamiento))
{
    CompletarEmparejamiento(sistema, emp_);
    Preparar();
}

// The strongly connected components of the whole incidence at once, and
// how many entries of each lead out of it; their numbers only tell them
// apart (a sink's first entry is its own).
void BusquedaIncremental::Preparar()
{
    const auto filas = U(inc_->NumFilas());
    std::vector<std::int32_t> componenteDeFila, fuera;
    const std::int32_t cuantas = ComponentesFuertes(*inc_, emp_, componenteDeFila, fuera);
    componentes_.assign(U(cuantas), Componente{});
    filas_.resize(filas);
    for (std::size_t f = 0; f < filas; ++f) {
        filas_[f].componente = componenteDeFila[f];
        Componente& k = componentes_[U(componenteDeFila[f])];
        ++k.cuantas;
        k.arcosFuera += fuera[f];
    }
    for (std::size_t k = 1; k < componentes_.size(); ++k)
        componentes_[k].desde = componentes_[k - 1].desde + componentes_[k - 1].cuantas;
    filasPorComponente_.resize(filas);
    columnaQuitada_.resize(U(inc_->NumColumnas()));
    lugarColumna_.assign(U(inc_->NumColumnas()), -1);
    std::int32_t mayorLargo = 0;
    for (std::int32_t f = 0; f < inc_->NumFilas(); ++f) mayorLargo = std::max(mayorLargo, inc_->Largo(f));
    sumideros_.Reservar(mayorLargo);
}

bool BusquedaIncremental::Empezar(std::span<const std::int32_t> filas)
{
    for (const std::int32_t f : filas)
        if (emp_.columnaDeFila[U(f)] == -1) return false;
    sumideros_.Vaciar();
    restantes_ = static_cast<std::int32_t>(filas.size());
    // The subsystem's rows grouped by component, in the subsystem's order
    // within each. The marks of taken rows and columns need no clearing: no
    // other subsystem holds these rows or their columns.
    delSubsistema_.clear();
    std::int32_t inicio = 0;
    for (const std::int32_t f : filas) {
        EstadoFila& fila = filas_[U(f)];
        const std::int32_t propia = fila.componente;
        Componente& k = componentes_[U(propia)];
        if (k.puestas == 0) delSubsistema_.push_back(propia);
        filasPorComponente_[U(k.desde + k.puestas++)] = f;
        fila.desplazamiento = inicio - inc_->Inicio(f);
        fila.largo = inc_->Largo(f);
        inicio += fila.largo;
    }
    for (const std::int32_t k : delSubsistema_)
        if (componentes_[U(k)].arcosFuera == 0) HacerSumidero(k);
    return true;
}

// The component of the row matched to the column; -1 for an unmatched
// column, which no component can ever take.
std::int32_t BusquedaIncremental::ComponenteDeColumna(std::int32_t c) const
{
    const std::int32_t f = emp_.filaDeColumna[U(c)];
    return f == -1 ? -1 : filas_[U(f)].componente;
}

BusquedaIncremental::Clave BusquedaIncremental::ClaveDe(std::int32_t k) const
{
    const Componente& c = componentes_[U(k)];
    return {c.mayorFila, c.cuantas, c.primera, k};
}

// A component left with no arc out: its rows now hold only its own columns.
void BusquedaIncremental::HacerSumidero(std::int32_t k)
{
    Componente& componente = componentes_[U(k)];
    componente.sumidero = true;
    componente.mayorFila = 0;
    for (const std::int32_t f : Filas(componente))
        componente.mayorFila = std::max(componente.mayorFila, filas_[U(f)].largo);
    // Candidates at that size that hold one of its columns: its own rows and
    // rows of components pointing to it.
    componente.primera = std::numeric_limits<std::int32_t>::max();
    for (const std::int32_t f : Filas(componente)) {
        const std::int32_t columna = emp_.columnaDeFila[U(f)];
        const auto entradas = inc_->EntradasDeColumna(columna);
        const auto filas = inc_->FilasDeColumna(columna);
        for (std::size_t i = 0; i < filas.size(); ++i) {
            // Rows taken off are longer than any.
            const EstadoFila& fila = filas_[U(filas[i])];
            if (fila.largo <= componente.mayorFila)
                componente.primera = std::min(componente.primera, fila.desplazamiento + entradas[i]);
        }
    }
    sumideros_.Agregar(ClaveDe(k));
}

// A row of another component became a candidate for sink k through `entrada`.
void BusquedaIncremental::Acercar(std::int32_t k, std::int32_t entrada)
{
    Componente& componente = componentes_[U(k)];
    if (entrada >= componente.primera) return;
    componente.primera = entrada;
    sumideros_.Cambiar(ClaveDe(k));
}

// Takes the first sink off after `leer` has read it; false when there is none.
template <typename Leer>
bool BusquedaIncremental::Tomar(Leer&& leer)
{
    const Clave* primera = sumideros_.Primera([&](const Clave& clave) {
        const std::int32_t k = std::get<3>(clave);
        return componentes_[U(k)].sumidero && ClaveDe(k) == clave;
    });
    if (primera == nullptr) return false;
    const std::int32_t k = std::get<3>(*primera);
    leer(componentes_[U(k)]);
    Quitar(k);
    return true;
}

void BusquedaIncremental::AnotarPosiciones(const Componente& componente, std::vector<std::int32_t>* posiciones) const
{
    if (posiciones != nullptr)
        for (const std::int32_t f : Filas(componente)) posiciones->push_back(f);
}

bool BusquedaIncremental::Siguiente(TMatriz& bloque, std::vector<std::int32_t>* posiciones)
{
    return Tomar([&](const Componente& componente) {
        CopiarBloque(componente, bloque);
        AnotarPosiciones(componente, posiciones);
    });
}

bool BusquedaIncremental::Siguiente(MatrizListada& bloque, std::vector<std::int32_t>* posiciones)
{
    return Tomar([&](const Componente& componente) {
        ListarBloque(componente, bloque);
        AnotarPosiciones(componente, posiciones);
    });
}

bool BusquedaIncremental::Siguiente(std::vector<std::int32_t>& funciones)
{
    return Tomar([&](const Componente& componente) {
        for (const std::int32_t f : Filas(componente)) funciones.push_back(inc_->Id(f));
    });
}

void BusquedaIncremental::CopiarBloque(const Componente& componente, TMatriz& bloque) const
{
    for (const std::int32_t f : Filas(componente)) {
        TFila fila(inc_->Id(f));
        const auto columnas = inc_->Columnas(f);
        const auto elementos = inc_->Elementos(f);
        for (std::size_t e = 0; e < columnas.size(); ++e)
            if (!columnaQuitada_[U(columnas[e])]) fila.Agregar(elementos[e]);
        bloque.AgregarFila(fila);
    }
}

// What CopiarBloque would copy, as its listing shows it.
void BusquedaIncremental::ListarBloque(const Componente& componente, MatrizListada& bloque)
{
    std::vector<std::int32_t>& tomadas = columnasDelBloque_; // by first appearance
    tomadas.clear();
    for (const std::int32_t f : Filas(componente)) {
        bloque.ids.push_back(inc_->Id(f));
        const auto columnas = inc_->Columnas(f);
        const auto elementos = inc_->Elementos(f);
        for (std::size_t e = 0; e < columnas.size(); ++e) {
            const std::int32_t c = columnas[e];
            if (columnaQuitada_[U(c)]) continue;
            bloque.elementos.push_back(elementos[e]);
            std::int32_t& lugar = lugarColumna_[U(c)];
            if (lugar == -1) {
                lugar = static_cast<std::int32_t>(tomadas.size());
                tomadas.push_back(c);
                bloque.columnas.push_back({elementos[e].Clave, 0});
            }
            ++bloque.columnas[U(lugar)].Valor;
        }
        bloque.inicios.push_back(static_cast<std::int32_t>(bloque.elementos.size()));
    }
    for (const std::int32_t c : tomadas) lugarColumna_[U(c)] = -1;
}

void BusquedaIncremental::Quitar(std::int32_t k)
{
    sumideros_.QuitarPrimera();
    Componente& componente = componentes_[U(k)];
    componente.sumidero = false;
    for (const std::int32_t f : Filas(componente)) {
        filas_[U(f)].largo = kQuitada;
        columnaQuitada_[U(emp_.columnaDeFila[U(f)])] = 1;
    }
    restantes_ -= componente.cuantas;
    nuevosSumideros_.clear();
    for (const std::int32_t f : Filas(componente))
        for (const std::int32_t g : inc_->FilasDeColumna(emp_.columnaDeFila[U(f)]))
            if (filas_[U(g)].largo != kQuitada) Acortar(g);
    for (const std::int32_t nuevo : nuevosSumideros_) HacerSumidero(nuevo);
}

// Row `fila` lost one entry to the block just taken off.
void BusquedaIncremental::Acortar(std::int32_t fila)
{
    EstadoFila& estado = filas_[U(fila)];
    const std::int32_t propia = estado.componente;
    const std::int32_t largo = --estado.largo;
    if (--componentes_[U(propia)].arcosFuera == 0) nuevosSumideros_.push_back(propia);
    // Shorter, the row may now be a candidate of sinks it points to; not
    // while it is longer than the longest row of every sink.
    if (sumideros_.Vacia() || largo > sumideros_.MayorFila()) return;
    const auto columnas = inc_->Columnas(fila);
    for (std::int32_t e = 0; e < inc_->Largo(fila); ++e) {
        const std::int32_t c = columnas[U(e)];
        if (columnaQuitada_[U(c)]) continue;
        const std::int32_t k = ComponenteDeColumna(c);
        if (k != -1 && k != propia && componentes_[U(k)].sumidero && largo <= componentes_[U(k)].mayorFila)
            Acercar(k, estado.desplazamiento + inc_->Inicio(fila) + e);
    }
}

} // namespace kiv
