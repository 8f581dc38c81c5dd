#include "ordering/SeleccionRapida.h"

#include <algorithm>

namespace kiv {

namespace {

std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

} // namespace

bool SeleccionRapida::PorValor::operator()(std::int32_t a, std::int32_t b) const
{
    const Fila& x = s_->filas_[U(a)];
    const Fila& y = s_->filas_[U(b)];
    if (x.valor != y.valor) return x.valor < y.valor;
    return a > b; // among equals the row offered later stands first
}

bool SeleccionRapida::OrdenCubetas::operator()(const Cubeta* a, const Cubeta* b) const
{
    if (a->cuentas.size() != b->cuentas.size()) return a->cuentas.size() < b->cuentas.size();
    for (std::size_t i = 0; i < a->cuentas.size(); ++i)
        if (a->cuentas[i] != b->cuentas[i]) return a->cuentas[i] > b->cuentas[i];
    return a->serie < b->serie;
}

SeleccionRapida::SeleccionRapida(const ParametrosSeleccion& seleccion, std::int32_t umbralDensa)
    : propio_(std::make_unique<TrabajoComprimido>(seleccion.trabajo)), matriz_(&seleccion.trabajo),
      heuristicasMatriz_(&seleccion.heuristicas), trabajo_(*propio_), destino_{seleccion.iteracion,
                                                                               propias_,
                                                                               seleccion.funciones,
                                                                               seleccion.variables,
                                                                               seleccion.contadorVerificaciones,
                                                                               seleccion.variablesDecision,
                                                                               seleccion.subsistema,
                                                                               seleccion.interrupcion}
{
    Preparar(umbralDensa);
}

SeleccionRapida::SeleccionRapida(TrabajoComprimido& trabajo, const DestinoSeleccion& destino, std::int32_t umbralDensa)
    : trabajo_(trabajo), destino_(destino)
{
    Preparar(umbralDensa);
}

SeleccionRapida::~SeleccionRapida() = default;

// Counts the columns over the rows still in and ranks every such row.
void SeleccionRapida::Preparar(std::int32_t umbralDensa)
{
    const Incidencia& filas = trabajo_.Filas();
    cuentas_.assign(U(filas.NumColumnas()), 0);
    for (std::int32_t f = 0; f < filas.NumFilas(); ++f)
        if (!trabajo_.FilaFuera(f))
            for (const std::int32_t c : filas.Columnas(f))
                if (!trabajo_.ColumnaFuera(c)) ++cuentas_[U(c)];
    densa_.assign(cuentas_.size(), false);
    for (std::size_t c = 0; c < cuentas_.size(); ++c) {
        if (cuentas_[c] == 0) continue;
        ++columnasPorCuenta_[cuentas_[c]];
        ++columnasDentro_;
        densa_[c] = cuentas_[c] > umbralDensa;
    }
    filas_.resize(U(filas.NumFilas()));
    for (std::int32_t f = 0; f < filas.NumFilas(); ++f)
        if (!trabajo_.FilaFuera(f)) Clasificar(f);
}

SeleccionRapida::Ranking& SeleccionRapida::RankingDe(std::int32_t cuenta)
{
    const auto i = U(cuenta);
    if (rankings_.size() <= i) rankings_.resize(i + 1);
    if (!rankings_[i]) rankings_[i] = std::make_unique<Ranking>();
    return *rankings_[i];
}

// A bucket stands in the ranking of every count that its rows' variables
// have.
void SeleccionRapida::EntrarEnRankings(Cubeta* cubeta)
{
    const std::vector<std::int32_t>& c = cubeta->cuentas;
    for (std::size_t i = 0; i < c.size(); ++i)
        if (i == 0 || c[i] != c[i - 1]) RankingDe(c[i]).insert(cubeta);
}

void SeleccionRapida::SalirDeRankings(Cubeta* cubeta)
{
    const std::vector<std::int32_t>& c = cubeta->cuentas;
    for (std::size_t i = 0; i < c.size(); ++i)
        if (i == 0 || c[i] != c[i - 1]) RankingDe(c[i]).erase(cubeta);
}

// Puts the row, by the counts of now, into its bucket (made when first
// needed).
void SeleccionRapida::Clasificar(std::int32_t f)
{
    const std::span<const std::int32_t> columnas = trabajo_.Filas().Columnas(f);
    const std::span<const TElemento> elementos = trabajo_.Filas().Elementos(f);
    Fila& datos = filas_[U(f)];
    ClaveCubeta clave;
    datos.valor = 0;
    bool conUno = false;
    for (std::size_t j = 0; j < columnas.size(); ++j) {
        const std::int32_t c = columnas[j];
        if (trabajo_.ColumnaFuera(c)) continue;
        const std::int32_t cuenta = cuentas_[U(c)];
        clave.second.push_back(cuenta);
        if (densa_[U(c)]) clave.first.push_back(c);
        if (cuenta == 1 && (!conUno || elementos[j].Valor < datos.valor))
            datos.valor = elementos[j].Valor, conUno = true;
    }
    std::ranges::sort(clave.first);
    std::ranges::sort(clave.second);
    auto [it, nueva] = cubetas_.try_emplace(std::move(clave));
    if (nueva) {
        it->second = std::make_unique<Cubeta>(this);
        Cubeta* cubeta = it->second.get();
        cubeta->densas = it->first.first;
        cubeta->cuentas = it->first.second;
        cubeta->serie = siguienteSerie_++;
        for (const std::int32_t c : cubeta->densas) cubetasDeDensa_[c].insert(cubeta);
        EntrarEnRankings(cubeta);
    }
    Cubeta* cubeta = it->second.get();
    datos.cubeta = cubeta;
    cubeta->porLugar.insert(f);
    if (destino_.iteracion) cubeta->porValor.insert(f);
}

// Takes the row out of its bucket; a bucket left empty goes.
void SeleccionRapida::Desclasificar(std::int32_t f)
{
    Fila& datos = filas_[U(f)];
    Cubeta* cubeta = datos.cubeta;
    datos.cubeta = nullptr;
    cubeta->porLugar.erase(f);
    if (destino_.iteracion) cubeta->porValor.erase(f);
    if (!cubeta->porLugar.empty()) return;
    SalirDeRankings(cubeta);
    for (const std::int32_t c : cubeta->densas) {
        auto lista = cubetasDeDensa_.find(c);
        lista->second.erase(cubeta);
        if (lista->second.empty()) cubetasDeDensa_.erase(lista);
    }
    cubetas_.erase(ClaveCubeta(cubeta->densas, cubeta->cuentas));
}

// A dense column's count fell from `cuenta`: in every bucket that holds it
// one count `cuenta` becomes `cuenta` - 1, the same for all its rows, which
// keep their order; the bucket moves as a whole. All of them leave before
// any comes back: a bucket's new counts may be another's old ones (they
// cannot be another's new ones).
void SeleccionRapida::BajarDensa(std::int32_t columna, std::int32_t cuenta)
{
    const auto lista = cubetasDeDensa_.find(columna);
    if (lista == cubetasDeDensa_.end()) return;
    std::vector<decltype(cubetas_)::node_type> nodos;
    for (Cubeta* cubeta : lista->second) {
        SalirDeRankings(cubeta);
        nodos.push_back(cubetas_.extract(ClaveCubeta(cubeta->densas, cubeta->cuentas)));
    }
    for (auto& nodo : nodos) {
        Cubeta* cubeta = nodo.mapped().get();
        auto& cuentas = cubeta->cuentas;
        *std::ranges::lower_bound(cuentas, cuenta) = cuenta - 1; // the first `cuenta`: still ascending
        nodo.key().second = cuentas;
        cubetas_.insert(std::move(nodo));
        EntrarEnRankings(cubeta);
    }
}

// Takes the function off the work; the rows that share one of its
// variables are ranked again by their new counts: by bucket for its dense
// variables, one by one for the others (and for the one row left holding a
// dense variable whose count falls to 1, whose chosen value may change).
void SeleccionRapida::QuitarFuncion(std::int32_t f)
{
    const Incidencia& filas = trabajo_.Filas();
    Desclasificar(f);
    trabajo_.QuitarFila(f);
    afectadas_.clear();
    for (const std::int32_t c : filas.Columnas(f)) {
        if (trabajo_.ColumnaFuera(c)) continue;
        const std::int32_t cuenta = cuentas_[U(c)]--;
        if (--columnasPorCuenta_[cuenta] == 0) columnasPorCuenta_.erase(cuenta);
        if (cuenta > 1) ++columnasPorCuenta_[cuenta - 1];
        else --columnasDentro_;
        const bool densa = densa_[U(c)];
        if (densa && cuenta > 1) BajarDensa(c, cuenta);
        if (!densa || cuenta == 2)
            for (const std::int32_t entrada : filas.EntradasDeColumna(c)) {
                const std::int32_t otra = filas.FilaDeEntrada(entrada);
                if (!trabajo_.FilaFuera(otra)) afectadas_.push_back(otra);
            }
    }
    std::ranges::sort(afectadas_);
    afectadas_.erase(std::ranges::unique(afectadas_).begin(), afectadas_.end());
    for (const std::int32_t otra : afectadas_) Desclasificar(otra);
    for (const std::int32_t otra : afectadas_) Clasificar(otra);
}

// The iteration variant takes the head of a ranking, the subsystem variant
// its tail. Buckets of equal counts rank alike: the tie-break picks among
// the rows of all of them.
std::int32_t SeleccionRapida::Elegida(std::int32_t cuenta)
{
    const Ranking& ranking = RankingDe(cuenta);
    if (ranking.empty()) ErrorIndice(destino_.iteracion ? 0 : -1); // as the row of an empty ranking would
    const auto mismasCuentas = [](const Cubeta* a, const Cubeta* b) { return a->cuentas == b->cuentas; };
    std::int32_t elegida = -1;
    if (destino_.iteracion) {
        const bool porValor = cuenta == 1;
        const Cubeta* primera = *ranking.begin();
        for (auto it = ranking.begin(); it != ranking.end() && mismasCuentas(*it, primera); ++it) {
            const std::int32_t cabeza = porValor ? *(*it)->porValor.begin() : *(*it)->porLugar.begin();
            if (elegida < 0 || (porValor ? PorValor(this)(cabeza, elegida) : cabeza < elegida)) elegida = cabeza;
        }
        return elegida;
    }
    const Cubeta* ultima = *ranking.rbegin();
    for (auto it = ranking.rbegin(); it != ranking.rend() && mismasCuentas(*it, ultima); ++it)
        elegida = std::max(elegida, *(*it)->porLugar.rbegin());
    return elegida;
}

std::int32_t SeleccionRapida::MenorCuenta() const
{
    if (columnasPorCuenta_.empty()) ErrorIndice(0); // as reading the first count of none would
    return columnasPorCuenta_.begin()->first;
}

// The ranked row of row `f` (Valor = occurrence count): ascending count,
// equal counts in the reverse of the row's order. `salida` gets its output
// choice: among the first variable and the following ones of count 1, the
// smallest file value, the earlier ranked on equal values.
std::vector<TElemento> SeleccionRapida::FilaClasificada(std::int32_t f, TElemento& salida) const
{
    struct Lugar {
        std::int32_t cuenta;
        std::int32_t posicion;
    };
    const std::span<const std::int32_t> columnas = trabajo_.Filas().Columnas(f);
    const std::span<const TElemento> elementos = trabajo_.Filas().Elementos(f);
    std::vector<Lugar> lugares;
    for (std::size_t j = 0; j < columnas.size(); ++j)
        if (!trabajo_.ColumnaFuera(columnas[j]))
            lugares.push_back({cuentas_[U(columnas[j])], static_cast<std::int32_t>(j)});
    std::ranges::sort(lugares, [](const Lugar& x, const Lugar& y) {
        return x.cuenta != y.cuenta ? x.cuenta < y.cuenta : x.posicion > y.posicion;
    });
    std::vector<TElemento> clasificada;
    clasificada.reserve(lugares.size());
    for (const Lugar& l : lugares) clasificada.push_back({elementos[U(l.posicion)].Clave, l.cuenta});
    salida = elementos[U(lugares.at(0).posicion)];
    for (std::size_t i = 1; i < lugares.size() && lugares[i].cuenta <= 1; ++i)
        if (elementos[U(lugares[i].posicion)].Valor < salida.Valor) salida = elementos[U(lugares[i].posicion)];
    return clasificada;
}

void SeleccionRapida::ElegirVerificaciones(std::int32_t k)
{
    for (std::int32_t t = k; t >= 2; --t) {
        const std::int32_t f = Elegida(t);
        QuitarFuncion(f);
        ApartarVerificacion(trabajo_.Filas().Id(f), destino_.heuristicas, destino_.variables,
                            destino_.contadorVerificaciones, pendientes_);
    }
}

TResultado SeleccionRapida::Decidir()
{
    Interrupcion* interrupcion = destino_.interrupcion;
    while (trabajo_.FilasDentro() > 0) {
        Sondear(interrupcion);
        const std::int32_t antes = trabajo_.FilasDentro();
        const std::int32_t k = MenorCuenta();
        if (k >= 2) ElegirVerificaciones(k);
        const std::int32_t f = Elegida(1);
        TElemento salida{};
        const std::vector<TElemento> candidata = FilaClasificada(f, salida);
        QuitarFuncion(f);
        if (trabajo_.FilasDentro() > columnasDentro_) return kInconsistente;
        AsignarSalida(trabajo_.Filas().Id(f), candidata, salida, destino_.heuristicas, destino_.funciones,
                      destino_.variables, pendientes_, destino_.variablesDecision, destino_.subsistema);
        Avanzar(interrupcion, antes - trabajo_.FilasDentro());
    }
    return pendientes_.empty() ? kExito : kInconsistente;
}

TResultado SeleccionRapida::Seleccionar()
{
    if (matriz_ == nullptr) return Decidir();
    // Built on a matrix: the matrix and the decided rows are handed back
    // however the selection ends, as the selection that changes them in
    // place leaves them.
    const auto devolver = [&] {
        for (const Asignacion& a : propias_) {
            TFila fila(a.id);
            fila.Agregar(a.elemento);
            heuristicasMatriz_->AgregarFila(std::move(fila));
        }
        propias_.clear();
        trabajo_.Devolver(*matriz_);
    };
    TResultado resultado = kExito;
    try {
        resultado = Decidir();
    } catch (...) {
        devolver();
        throw;
    }
    devolver();
    return resultado;
}

} // namespace kiv
