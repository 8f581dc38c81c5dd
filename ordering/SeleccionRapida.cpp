#include "ordering/SeleccionRapida.h"

#include "ordering/AsignacionesHeuristicas.h"
#include "ordering/Candidatas.h"

#include <algorithm>

namespace kiv {

bool SeleccionRapida::Orden::operator()(std::int32_t a, std::int32_t b) const
{
    const Clave& x = s_->claves_[static_cast<std::size_t>(a)];
    const Clave& y = s_->claves_[static_cast<std::size_t>(b)];
    if (x.cuentas.size() != y.cuentas.size()) return x.cuentas.size() < y.cuentas.size();
    for (std::size_t i = 0; i < x.cuentas.size(); ++i)
        if (x.cuentas[i] != y.cuentas[i]) return x.cuentas[i] > y.cuentas[i];
    if (porValor_) {
        if (x.valor != y.valor) return x.valor < y.valor;
        return x.lugar > y.lugar; // among equals the row offered later stands first
    }
    return x.lugar < y.lugar;
}

SeleccionRapida::SeleccionRapida(bool iteracion, TMatriz& trabajo) : iteracion_(iteracion), trabajo_(trabajo)
{
    std::int32_t mayorClave = -1;
    for (const TElemento& c : trabajo_.Columnas().Elementos()) {
        ++columnasPorCuenta_[c.Valor];
        mayorClave = std::max(mayorClave, c.Clave);
    }
    cuentas_.assign(static_cast<std::size_t>(mayorClave + 1), 0);
    for (const TElemento& c : trabajo_.Columnas().Elementos()) cuentas_[static_cast<std::size_t>(c.Clave)] = c.Valor;
    std::int32_t mayorId = -1;
    for (std::int32_t i = 0; i < trabajo_.NumFilas(); ++i) mayorId = std::max(mayorId, trabajo_.Fila(i).Id());
    claves_.resize(static_cast<std::size_t>(mayorId + 1));
    for (std::int32_t i = 0; i < trabajo_.NumFilas(); ++i) {
        const std::int32_t id = trabajo_.Fila(i).Id();
        claves_[static_cast<std::size_t>(id)].lugar = i;
        Clasificar(id);
    }
}

SeleccionRapida::Ranking& SeleccionRapida::RankingDe(std::int32_t cuenta)
{
    // Only output candidates of the iteration variant break ties by value.
    const auto i = static_cast<std::size_t>(cuenta);
    if (rankings_.size() <= i) rankings_.resize(i + 1);
    if (!rankings_[i]) rankings_[i] = std::make_unique<Ranking>(Orden(this, iteracion_ && cuenta == 1));
    return *rankings_[i];
}

// Keys the row by the counts of now and enters it in the ranking of every
// count that one of its variables has.
void SeleccionRapida::Clasificar(std::int32_t id)
{
    const TFila& fila = trabajo_.Fila(trabajo_.BuscarFila(id));
    Clave& clave = claves_[static_cast<std::size_t>(id)];
    clave.cuentas.clear();
    clave.valor = 0;
    bool conUno = false;
    for (const TElemento& e : fila.Elementos()) {
        const std::int32_t cuenta = cuentas_[static_cast<std::size_t>(e.Clave)];
        clave.cuentas.push_back(cuenta);
        if (cuenta == 1 && (!conUno || e.Valor < clave.valor)) clave.valor = e.Valor, conUno = true;
    }
    std::ranges::sort(clave.cuentas);
    for (std::size_t i = 0; i < clave.cuentas.size(); ++i)
        if (i == 0 || clave.cuentas[i] != clave.cuentas[i - 1]) RankingDe(clave.cuentas[i]).insert(id);
}

void SeleccionRapida::Desclasificar(std::int32_t id)
{
    const Clave& clave = claves_[static_cast<std::size_t>(id)];
    for (std::size_t i = 0; i < clave.cuentas.size(); ++i)
        if (i == 0 || clave.cuentas[i] != clave.cuentas[i - 1]) RankingDe(clave.cuentas[i]).erase(id);
}

// Takes the function off the work matrix; the rows that share one of its
// variables are ranked again by their new counts.
void SeleccionRapida::QuitarFuncion(std::int32_t id)
{
    const TFila& fila = trabajo_.Fila(trabajo_.BuscarFila(id));
    std::vector<std::int32_t> afectadas;
    for (const TElemento& e : fila.Elementos()) {
        const std::int32_t cuenta = cuentas_[static_cast<std::size_t>(e.Clave)]--;
        if (--columnasPorCuenta_[cuenta] == 0) columnasPorCuenta_.erase(cuenta);
        if (cuenta > 1) ++columnasPorCuenta_[cuenta - 1];
        for (const std::int32_t otra : trabajo_.FilasConColumna(e.Clave))
            if (otra != id) afectadas.push_back(otra);
    }
    std::ranges::sort(afectadas);
    afectadas.erase(std::ranges::unique(afectadas).begin(), afectadas.end());
    for (const std::int32_t otra : afectadas) Desclasificar(otra);
    Desclasificar(id);
    trabajo_.QuitarFila(id);
    for (const std::int32_t otra : afectadas) Clasificar(otra);
}

// The iteration variant takes the head of a ranking, the subsystem variant
// its tail.
std::int32_t SeleccionRapida::Elegida(std::int32_t cuenta)
{
    const Ranking& ranking = RankingDe(cuenta);
    if (ranking.empty()) ErrorIndice(iteracion_ ? 0 : -1); // as the row of an empty ranking would
    return iteracion_ ? *ranking.begin() : *ranking.rbegin();
}

std::int32_t SeleccionRapida::MenorCuenta() const { return columnasPorCuenta_.begin()->first; }

void SeleccionRapida::ElegirVerificaciones(std::int32_t k, TMatriz& heuristicas, TListaNombres& variables,
                                           std::int32_t& contadorVerificaciones, TFila& pendientes)
{
    for (std::int32_t t = k; t >= 2; --t) {
        const std::int32_t funcion = Elegida(t);
        QuitarFuncion(funcion);
        ApartarVerificacion(funcion, heuristicas, variables, contadorVerificaciones, pendientes);
    }
}

TResultado SeleccionRapida::Seleccionar(TMatriz& heuristicas, TListaNombres& funciones, TListaNombres& variables,
                                        std::int32_t& contadorVerificaciones, TFila& variablesDecision,
                                        TMatriz& subsistema, Interrupcion* interrupcion)
{
    TFila pendientes(-3);
    while (trabajo_.NumFilas() > 0) {
        Sondear(interrupcion);
        const std::int32_t antes = trabajo_.NumFilas();
        const std::int32_t k = MenorCuenta();
        if (k >= 2) ElegirVerificaciones(k, heuristicas, variables, contadorVerificaciones, pendientes);
        const std::int32_t id = Elegida(1);
        const TFila candidata = FilaClasificada(trabajo_.Fila(trabajo_.BuscarFila(id)), trabajo_);
        const TElemento salida = ElegirVariableSalida(trabajo_, candidata);
        QuitarFuncion(id);
        if (trabajo_.NumFilas() > trabajo_.NumColumnas()) return kInconsistente;
        AsignarSalida(candidata, salida, heuristicas, funciones, variables, pendientes, variablesDecision, subsistema);
        Avanzar(interrupcion, antes - trabajo_.NumFilas());
    }
    return pendientes.Count() > 0 ? kInconsistente : kExito;
}

} // namespace kiv
