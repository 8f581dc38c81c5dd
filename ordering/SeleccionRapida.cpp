#include "ordering/SeleccionRapida.h"

#include <algorithm>

namespace kiv {

namespace {

std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }

} // namespace

bool SeleccionRapida::PrimeroDelante(const Entrada& a, const Entrada& b) { return a.fila > b.fila; }
bool SeleccionRapida::UltimoDelante(const Entrada& a, const Entrada& b) { return a.fila < b.fila; }
// The smaller value first; among equals the row offered later stands first.
bool SeleccionRapida::MenorValorDelante(const Entrada& a, const Entrada& b)
{
    return a.valor != b.valor ? a.valor > b.valor : a.fila < b.fila;
}

std::size_t SeleccionRapida::HashClave::operator()(const std::vector<std::int32_t>& clave) const
{
    std::size_t h = clave.size();
    for (const std::int32_t x : clave) h ^= static_cast<std::uint32_t>(x) + 0x9E3779B9U + (h << 6) + (h >> 2);
    return h;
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
    clave_.clear();
    datos.valor = 0;
    bool conUno = false;
    for (std::size_t j = 0; j < columnas.size(); ++j) {
        const std::int32_t c = columnas[j];
        if (trabajo_.ColumnaFuera(c)) continue;
        const std::int32_t cuenta = cuentas_[U(c)];
        if (densa_[U(c)]) clave_.push_back(c);
        if (cuenta == 1 && (!conUno || elementos[j].Valor < datos.valor))
            datos.valor = elementos[j].Valor, conUno = true;
    }
    std::ranges::sort(clave_);
    const std::size_t densas = clave_.size();
    clave_.push_back(-1);
    for (std::size_t j = 0; j < columnas.size(); ++j)
        if (!trabajo_.ColumnaFuera(columnas[j])) clave_.push_back(cuentas_[U(columnas[j])]);
    std::sort(clave_.begin() + static_cast<std::ptrdiff_t>(densas) + 1, clave_.end());
    auto it = cubetas_.find(clave_);
    if (it == cubetas_.end()) {
        it = cubetas_.emplace(clave_, std::make_unique<Cubeta>()).first;
        Cubeta* cubeta = it->second.get();
        cubeta->clave = &it->first;
        cubeta->densas.assign(clave_.begin(), clave_.begin() + static_cast<std::ptrdiff_t>(densas));
        cubeta->cuentas.assign(clave_.begin() + static_cast<std::ptrdiff_t>(densas) + 1, clave_.end());
        cubeta->serie = siguienteSerie_++;
        for (const std::int32_t c : cubeta->densas) cubetasDeDensa_[c].insert(cubeta);
        EntrarEnRankings(cubeta);
    }
    Cubeta* cubeta = it->second.get();
    datos.cubeta = cubeta;
    ++datos.sello;
    ++cubeta->filas;
    Apilar(cubeta, f);
}

bool SeleccionRapida::Vigente(const Cubeta* cubeta, const Entrada& entrada) const
{
    const Fila& datos = filas_[U(entrada.fila)];
    return datos.cubeta == cubeta && datos.sello == entrada.sello;
}

// Pushes the row's entry on the bucket's heaps; when the entries that no
// longer hold outnumber the rows, the heaps are rebuilt without them.
void SeleccionRapida::Apilar(Cubeta* cubeta, std::int32_t f)
{
    const Fila& datos = filas_[U(f)];
    const Entrada entrada{datos.valor, f, datos.sello};
    const auto porLugar = destino_.iteracion ? PrimeroDelante : UltimoDelante;
    if (cubeta->porLugar.size() > 2 * static_cast<std::size_t>(cubeta->filas)) {
        const auto caducas = [&](const Entrada& e) { return !Vigente(cubeta, e); };
        std::erase_if(cubeta->porLugar, caducas);
        std::ranges::make_heap(cubeta->porLugar, porLugar);
        std::erase_if(cubeta->porValor, caducas);
        std::ranges::make_heap(cubeta->porValor, MenorValorDelante);
    }
    cubeta->porLugar.push_back(entrada);
    std::ranges::push_heap(cubeta->porLugar, porLugar);
    if (!destino_.iteracion) return;
    cubeta->porValor.push_back(entrada);
    std::ranges::push_heap(cubeta->porValor, MenorValorDelante);
}

// The bucket's first row by one of its orders, dropping the entries on top
// that no longer hold. The bucket holds a row.
std::int32_t SeleccionRapida::Cabeza(Cubeta* cubeta, bool porValor)
{
    std::vector<Entrada>& monton = porValor ? cubeta->porValor : cubeta->porLugar;
    const auto orden = porValor ? MenorValorDelante : destino_.iteracion ? PrimeroDelante : UltimoDelante;
    while (!Vigente(cubeta, monton.front())) {
        std::ranges::pop_heap(monton, orden);
        monton.pop_back();
    }
    return monton.front().fila;
}

// Takes the row out of its bucket (its entries stay behind, no longer
// holding); a bucket left empty goes.
void SeleccionRapida::Desclasificar(std::int32_t f)
{
    Fila& datos = filas_[U(f)];
    Cubeta* cubeta = datos.cubeta;
    datos.cubeta = nullptr;
    if (--cubeta->filas > 0) return;
    SalirDeRankings(cubeta);
    for (const std::int32_t c : cubeta->densas) {
        auto lista = cubetasDeDensa_.find(c);
        lista->second.erase(cubeta);
        if (lista->second.empty()) cubetasDeDensa_.erase(lista);
    }
    cubetas_.erase(cubetas_.find(*cubeta->clave));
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
    std::vector<Cubetas::node_type> nodos;
    for (Cubeta* cubeta : lista->second) {
        SalirDeRankings(cubeta);
        nodos.push_back(cubetas_.extract(cubetas_.find(*cubeta->clave)));
    }
    for (auto& nodo : nodos) {
        Cubeta* cubeta = nodo.mapped().get();
        auto& cuentas = cubeta->cuentas;
        *std::ranges::lower_bound(cuentas, cuenta) = cuenta - 1; // the first `cuenta`: still ascending
        std::vector<std::int32_t>& clave = nodo.key();
        std::copy(cuentas.begin(), cuentas.end(), clave.end() - static_cast<std::ptrdiff_t>(cuentas.size()));
        cubeta->clave = &cubetas_.insert(std::move(nodo)).position->first;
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
            for (const std::int32_t otra : filas.FilasDeColumna(c))
                if (!trabajo_.FilaFuera(otra)) afectadas_.push_back(otra);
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
            const std::int32_t cabeza = Cabeza(*it, porValor);
            if (elegida < 0) elegida = cabeza;
            else if (porValor ? MenorValorDelante({filas_[U(elegida)].valor, elegida, 0},
                                                  {filas_[U(cabeza)].valor, cabeza, 0})
                              : cabeza < elegida)
                elegida = cabeza;
        }
        return elegida;
    }
    const Cubeta* ultima = *ranking.rbegin();
    for (auto it = ranking.rbegin(); it != ranking.rend() && mismasCuentas(*it, ultima); ++it)
        elegida = std::max(elegida, Cabeza(*it, false));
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
