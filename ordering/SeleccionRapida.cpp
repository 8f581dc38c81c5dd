#include "ordering/SeleccionRapida.h"

#include "ordering/AsignacionesHeuristicas.h"
#include "ordering/Candidatas.h"

#include <algorithm>

namespace kiv {

bool SeleccionRapida::PorLugar::operator()(std::int32_t a, std::int32_t b) const
{
    return s_->filas_[static_cast<std::size_t>(a)].lugar < s_->filas_[static_cast<std::size_t>(b)].lugar;
}

bool SeleccionRapida::PorValor::operator()(std::int32_t a, std::int32_t b) const
{
    const Fila& x = s_->filas_[static_cast<std::size_t>(a)];
    const Fila& y = s_->filas_[static_cast<std::size_t>(b)];
    if (x.valor != y.valor) return x.valor < y.valor;
    return x.lugar > y.lugar; // among equals the row offered later stands first
}

bool SeleccionRapida::OrdenCubetas::operator()(const Cubeta* a, const Cubeta* b) const
{
    if (a->cuentas.size() != b->cuentas.size()) return a->cuentas.size() < b->cuentas.size();
    for (std::size_t i = 0; i < a->cuentas.size(); ++i)
        if (a->cuentas[i] != b->cuentas[i]) return a->cuentas[i] > b->cuentas[i];
    return a->serie < b->serie;
}

SeleccionRapida::SeleccionRapida(const ParametrosSeleccion& seleccion, std::int32_t umbralDensa)
    : seleccion_(seleccion), iteracion_(seleccion.iteracion), trabajo_(seleccion.trabajo)
{
    std::int32_t mayorClave = -1;
    for (const TElemento& c : trabajo_.Columnas().Elementos()) {
        ++columnasPorCuenta_[c.Valor];
        mayorClave = std::max(mayorClave, c.Clave);
    }
    cuentas_.assign(static_cast<std::size_t>(mayorClave + 1), 0);
    densa_.assign(static_cast<std::size_t>(mayorClave + 1), false);
    for (const TElemento& c : trabajo_.Columnas().Elementos()) {
        cuentas_[static_cast<std::size_t>(c.Clave)] = c.Valor;
        densa_[static_cast<std::size_t>(c.Clave)] = c.Valor > umbralDensa;
    }
    std::int32_t mayorId = -1;
    for (std::int32_t i = 0; i < trabajo_.NumFilas(); ++i) mayorId = std::max(mayorId, trabajo_.Fila(i).Id());
    filas_.resize(static_cast<std::size_t>(mayorId + 1));
    for (std::int32_t i = 0; i < trabajo_.NumFilas(); ++i) {
        const std::int32_t id = trabajo_.Fila(i).Id();
        filas_[static_cast<std::size_t>(id)].lugar = i;
        Clasificar(id);
    }
}

SeleccionRapida::Ranking& SeleccionRapida::RankingDe(std::int32_t cuenta)
{
    const auto i = static_cast<std::size_t>(cuenta);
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
void SeleccionRapida::Clasificar(std::int32_t id)
{
    const TFila& fila = trabajo_.Fila(trabajo_.BuscarFila(id));
    Fila& datos = filas_[static_cast<std::size_t>(id)];
    ClaveCubeta clave;
    datos.valor = 0;
    bool conUno = false;
    for (const TElemento& e : fila.Elementos()) {
        const std::int32_t cuenta = cuentas_[static_cast<std::size_t>(e.Clave)];
        clave.second.push_back(cuenta);
        if (densa_[static_cast<std::size_t>(e.Clave)]) clave.first.push_back(e.Clave);
        if (cuenta == 1 && (!conUno || e.Valor < datos.valor)) datos.valor = e.Valor, conUno = true;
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
        for (const std::int32_t v : cubeta->densas) cubetasDeDensa_[v].insert(cubeta);
        EntrarEnRankings(cubeta);
    }
    Cubeta* cubeta = it->second.get();
    datos.cubeta = cubeta;
    cubeta->porLugar.insert(id);
    if (iteracion_) cubeta->porValor.insert(id);
}

// Takes the row out of its bucket; a bucket left empty goes.
void SeleccionRapida::Desclasificar(std::int32_t id)
{
    Fila& datos = filas_[static_cast<std::size_t>(id)];
    Cubeta* cubeta = datos.cubeta;
    datos.cubeta = nullptr;
    cubeta->porLugar.erase(id);
    if (iteracion_) cubeta->porValor.erase(id);
    if (!cubeta->porLugar.empty()) return;
    SalirDeRankings(cubeta);
    for (const std::int32_t v : cubeta->densas) {
        auto lista = cubetasDeDensa_.find(v);
        lista->second.erase(cubeta);
        if (lista->second.empty()) cubetasDeDensa_.erase(lista);
    }
    cubetas_.erase(ClaveCubeta(cubeta->densas, cubeta->cuentas));
}

// A dense variable's count fell from `cuenta`: in every bucket that holds it
// one count `cuenta` becomes `cuenta` - 1, the same for all its rows, which
// keep their order; the bucket moves as a whole. All of them leave before
// any comes back: a bucket's new counts may be another's old ones (they
// cannot be another's new ones).
void SeleccionRapida::BajarDensa(std::int32_t variable, std::int32_t cuenta)
{
    const auto lista = cubetasDeDensa_.find(variable);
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

// Takes the function off the work matrix; the rows that share one of its
// variables are ranked again by their new counts: by bucket for its dense
// variables, one by one for the others (and for the one row left holding a
// dense variable whose count falls to 1, whose chosen value may change).
void SeleccionRapida::QuitarFuncion(std::int32_t id)
{
    const TFila& fila = trabajo_.Fila(trabajo_.BuscarFila(id));
    Desclasificar(id);
    std::vector<std::int32_t> afectadas;
    for (const TElemento& e : fila.Elementos()) {
        const std::int32_t cuenta = cuentas_[static_cast<std::size_t>(e.Clave)]--;
        if (--columnasPorCuenta_[cuenta] == 0) columnasPorCuenta_.erase(cuenta);
        if (cuenta > 1) ++columnasPorCuenta_[cuenta - 1];
        const bool densa = densa_[static_cast<std::size_t>(e.Clave)];
        if (densa && cuenta > 1) BajarDensa(e.Clave, cuenta);
        if (!densa || cuenta == 2)
            for (const std::int32_t otra : trabajo_.FilasConColumna(e.Clave))
                if (otra != id) afectadas.push_back(otra);
    }
    trabajo_.QuitarFila(id);
    std::ranges::sort(afectadas);
    afectadas.erase(std::ranges::unique(afectadas).begin(), afectadas.end());
    for (const std::int32_t otra : afectadas) Desclasificar(otra);
    for (const std::int32_t otra : afectadas) Clasificar(otra);
}

// The iteration variant takes the head of a ranking, the subsystem variant
// its tail. Buckets of equal counts rank alike: the tie-break picks among
// the rows of all of them.
std::int32_t SeleccionRapida::Elegida(std::int32_t cuenta)
{
    const Ranking& ranking = RankingDe(cuenta);
    if (ranking.empty()) ErrorIndice(iteracion_ ? 0 : -1); // as the row of an empty ranking would
    const auto mismasCuentas = [](const Cubeta* a, const Cubeta* b) { return a->cuentas == b->cuentas; };
    std::int32_t elegida = -1;
    if (iteracion_) {
        const bool porValor = cuenta == 1;
        const Cubeta* primera = *ranking.begin();
        for (auto it = ranking.begin(); it != ranking.end() && mismasCuentas(*it, primera); ++it) {
            const std::int32_t cabeza = porValor ? *(*it)->porValor.begin() : *(*it)->porLugar.begin();
            if (elegida < 0 || (porValor ? PorValor(this)(cabeza, elegida) : PorLugar(this)(cabeza, elegida)))
                elegida = cabeza;
        }
        return elegida;
    }
    const Cubeta* ultima = *ranking.rbegin();
    for (auto it = ranking.rbegin(); it != ranking.rend() && mismasCuentas(*it, ultima); ++it) {
        const std::int32_t cola = *(*it)->porLugar.rbegin();
        if (elegida < 0 || PorLugar(this)(elegida, cola)) elegida = cola;
    }
    return elegida;
}

std::int32_t SeleccionRapida::MenorCuenta() const { return columnasPorCuenta_.begin()->first; }

void SeleccionRapida::ElegirVerificaciones(std::int32_t k, TFila& pendientes)
{
    for (std::int32_t t = k; t >= 2; --t) {
        const std::int32_t funcion = Elegida(t);
        QuitarFuncion(funcion);
        ApartarVerificacion(funcion, seleccion_.heuristicas, seleccion_.variables, seleccion_.contadorVerificaciones,
                            pendientes);
    }
}

TResultado SeleccionRapida::Seleccionar()
{
    Interrupcion* interrupcion = seleccion_.interrupcion;
    TFila pendientes(-3);
    while (trabajo_.NumFilas() > 0) {
        Sondear(interrupcion);
        const std::int32_t antes = trabajo_.NumFilas();
        const std::int32_t k = MenorCuenta();
        if (k >= 2) ElegirVerificaciones(k, pendientes);
        const std::int32_t id = Elegida(1);
        const TFila candidata = FilaClasificada(trabajo_.Fila(trabajo_.BuscarFila(id)), trabajo_);
        const TElemento salida = ElegirVariableSalida(trabajo_, candidata);
        QuitarFuncion(id);
        if (trabajo_.NumFilas() > trabajo_.NumColumnas()) return kInconsistente;
        AsignarSalida(candidata, salida, seleccion_.heuristicas, seleccion_.funciones, seleccion_.variables, pendientes,
                      seleccion_.variablesDecision, seleccion_.subsistema);
        Avanzar(interrupcion, antes - trabajo_.NumFilas());
    }
    return pendientes.Count() > 0 ? kInconsistente : kExito;
}

} // namespace kiv
