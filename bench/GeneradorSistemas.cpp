#include "bench/GeneradorSistemas.h"

#include "bench/NombresQueChocan.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace kiv::generador {

namespace {

// splitmix64, written out: the standard distributions may differ from one
// library to another, and the generated files must not.
class Azar {
public:
    explicit Azar(std::uint64_t semilla) : estado_(semilla) {}

    std::uint64_t Siguiente()
    {
        std::uint64_t z = (estado_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform enough in menor .. mayor (both included) for test data.
    std::int32_t Entre(std::int32_t menor, std::int32_t mayor)
    {
        const auto ancho = static_cast<std::uint64_t>(mayor - menor) + 1;
        return menor + static_cast<std::int32_t>(Siguiente() % ancho);
    }
    bool PorCiento(std::int32_t probabilidad) { return Entre(0, 99) < probabilidad; }

    template <typename T>
    void Barajar(std::vector<T>& v)
    {
        for (std::size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[static_cast<std::size_t>(Entre(0, static_cast<std::int32_t>(i - 1)))]);
    }

private:
    std::uint64_t estado_;
};

constexpr std::int32_t kMinPorUnidad = 3;
constexpr std::int32_t kMaxPorUnidad = 12;
constexpr std::size_t kMaxVariables = 8;
// Flow, temperature, pressure, enthalpy, composition, duty.
constexpr char kMagnitudes[] = "FTPHXQ";

// Chance per unit of a recycle to a unit 1 to kAlcanceReciclo places later.
constexpr std::int32_t kReciclosPorCiento = 12;
constexpr std::int32_t kAlcanceReciclo = 4;
// Chance per equation of also using a later variable of its own unit.
constexpr std::int32_t kLazosPorCiento = 8;
// Coupled sections of the main plant: where each starts and how long it is,
// as parts per thousand of the main plant's units.
constexpr std::pair<std::int32_t, std::int32_t> kSecciones[] = {{100, 50}, {400, 20}, {700, 10}};

struct Unidad {
    std::int32_t primera = 0; // first equation
    std::int32_t cuenta = 0;
    std::int32_t planta = 0;
    std::int32_t posicion = 0; // place among its plant's units
};

// Equation i computes variable i, so the identity is a perfect matching and
// the system is structurally nonsingular whatever else is added. Every other
// variable an equation uses is either earlier in its plant (an edge back:
// it orders, it does not couple) or a deliberate forward edge: a recycle, a
// loop inside a unit, a coupled section. Only those form the coupled blocks,
// through the chain that runs back through every unit of a plant.
class Planta {
public:
    Planta(std::int32_t ecuaciones, std::uint64_t semilla) : n_(ecuaciones), azar_(semilla) {}

    Sistema Construir()
    {
        DividirEnUnidades();
        RepartirEnPlantas();
        Nombrar();
        Encadenar();
        AcoplarSecciones();
        AgregarReciclos();
        AgregarLazos();
        Completar();
        for (auto& usos : sistema_.usos) azar_.Barajar(usos);
        return std::move(sistema_);
    }

private:
    void DividirEnUnidades()
    {
        for (std::int32_t primera = 0; primera < n_;) {
            const std::int32_t cuenta = std::min(azar_.Entre(kMinPorUnidad, kMaxPorUnidad), n_ - primera);
            // A short remainder joins the last unit, so no unit is too small
            // to couple with itself.
            if (cuenta < kMinPorUnidad && !unidades_.empty()) unidades_.back().cuenta += cuenta;
            else unidades_.push_back({primera, cuenta, 0, 0});
            primera += cuenta;
        }
    }

    // A few units, taken at random, make up small separate plants; the rest
    // is the main plant (0).
    void RepartirEnPlantas()
    {
        const auto total = static_cast<std::int32_t>(unidades_.size());
        const std::int32_t separadas = std::min(4, total / 30);
        std::vector<std::int32_t> orden(unidades_.size());
        std::iota(orden.begin(), orden.end(), 0);
        azar_.Barajar(orden);
        std::size_t siguiente = 0;
        for (std::int32_t p = 1; p <= separadas; ++p) {
            const std::int32_t cuantas = std::max(1, total * p / 300);
            for (std::int32_t k = 0; k < cuantas; ++k) unidades_[orden[siguiente++]].planta = p;
        }
        plantas_.assign(static_cast<std::size_t>(separadas) + 1, {});
        for (std::int32_t u = 0; u < total; ++u) {
            auto& lista = plantas_[unidades_[u].planta];
            unidades_[u].posicion = static_cast<std::int32_t>(lista.size());
            lista.push_back(u);
        }
    }

    void Nombrar()
    {
        sistema_.usos.resize(static_cast<std::size_t>(n_));
        for (std::size_t u = 0; u < unidades_.size(); ++u) {
            for (std::int32_t j = 0; j < unidades_[u].cuenta; ++j) {
                const std::string unidad = std::to_string(u + 1);
                const std::string local = std::to_string(j + 1);
                sistema_.funciones.push_back("E" + unidad + "_" + local);
                sistema_.variables.push_back("U" + unidad + "_" + kMagnitudes[j % 6] + local);
                Usar(unidades_[u].primera + j, unidades_[u].primera + j);
            }
        }
    }

    // Each equation uses the variable before it in its unit; a unit's first
    // equation uses the last variable of the plant's previous unit (its
    // feed). The first unit of a plant couples its first two equations
    // instead, so that no equation uses a single variable.
    void Encadenar()
    {
        for (const Unidad& unidad : unidades_) {
            for (std::int32_t j = 1; j < unidad.cuenta; ++j) Usar(unidad.primera + j, unidad.primera + j - 1);
            if (unidad.posicion > 0) Usar(unidad.primera, UltimaDe(Anterior(unidad, 1)));
            else if (unidad.cuenta > 1) Usar(unidad.primera, unidad.primera + 1);
        }
    }

    // A recycle from the last unit of a section back to its first makes the
    // whole section one block.
    void AcoplarSecciones()
    {
        const auto& principal = plantas_[0];
        const auto unidades = static_cast<std::int32_t>(principal.size());
        if (unidades < 6) return;
        for (const auto& [inicio, largo] : kSecciones) {
            const std::int32_t primera = unidades * inicio / 1000;
            const std::int32_t ultima = std::min(unidades - 1, primera + std::max(1, unidades * largo / 1000));
            Usar(unidades_[principal[primera]].primera, UltimaDe(unidades_[principal[ultima]]));
        }
    }

    // A unit's equation uses a variable of a unit a little later in its plant.
    void AgregarReciclos()
    {
        for (const Unidad& unidad : unidades_) {
            if (!azar_.PorCiento(kReciclosPorCiento)) continue;
            const auto& planta = plantas_[unidad.planta];
            const std::size_t destino = static_cast<std::size_t>(unidad.posicion + azar_.Entre(1, kAlcanceReciclo));
            if (destino >= planta.size()) continue;
            const Unidad& posterior = unidades_[planta[destino]];
            // Two statements: the order of the draws must not depend on the compiler.
            const std::int32_t ecuacion = AlAzarEn(unidad, unidad.cuenta);
            Usar(ecuacion, AlAzarEn(posterior, posterior.cuenta));
        }
    }

    // Small loops inside a unit: an equation uses one of the next two
    // variables of its unit.
    void AgregarLazos()
    {
        for (const Unidad& unidad : unidades_)
            for (std::int32_t j = 0; j + 1 < unidad.cuenta; ++j)
                if (azar_.PorCiento(kLazosPorCiento))
                    Usar(unidad.primera + j, unidad.primera + std::min(unidad.cuenta - 1, j + azar_.Entre(1, 2)));
    }

    // Brings each equation up to a degree of its own, mostly 2 to 5 and now
    // and then up to kMaxVariables, with variables from earlier in its unit
    // or from one of the plant's few previous units (a mixer, a side feed).
    void Completar()
    {
        for (const Unidad& unidad : unidades_) {
            for (std::int32_t j = 0; j < unidad.cuenta; ++j) {
                const std::int32_t ecuacion = unidad.primera + j;
                const std::size_t grado = static_cast<std::size_t>(
                    azar_.PorCiento(10) ? azar_.Entre(6, static_cast<std::int32_t>(kMaxVariables)) : azar_.Entre(2, 5));
                for (int intento = 0; intento < 20 && sistema_.usos[ecuacion].size() < grado; ++intento) {
                    const std::int32_t variable = VariableAnterior(unidad, j);
                    if (variable >= 0) Usar(ecuacion, variable);
                }
            }
        }
    }

    // A variable before equation j of `unidad` in its plant, or -1.
    std::int32_t VariableAnterior(const Unidad& unidad, std::int32_t j)
    {
        const bool propia = j > 0 && (unidad.posicion == 0 || azar_.PorCiento(70));
        if (propia) return AlAzarEn(unidad, j);
        if (unidad.posicion == 0) return -1;
        const Unidad& previa = Anterior(unidad, azar_.Entre(1, std::min(unidad.posicion, 10)));
        return AlAzarEn(previa, previa.cuenta);
    }

    const Unidad& Anterior(const Unidad& unidad, std::int32_t cuantas) const
    {
        return unidades_[plantas_[unidad.planta][static_cast<std::size_t>(unidad.posicion - cuantas)]];
    }
    static std::int32_t UltimaDe(const Unidad& unidad) { return unidad.primera + unidad.cuenta - 1; }
    // One of the first `cuantas` equations (or variables) of the unit.
    std::int32_t AlAzarEn(const Unidad& unidad, std::int32_t cuantas)
    {
        return unidad.primera + azar_.Entre(0, cuantas - 1);
    }

    void Usar(std::int32_t ecuacion, std::int32_t variable)
    {
        auto& usos = sistema_.usos[static_cast<std::size_t>(ecuacion)];
        if (usos.size() < kMaxVariables && std::find(usos.begin(), usos.end(), variable) == usos.end())
            usos.push_back(variable);
    }

    std::int32_t n_;
    Azar azar_;
    std::vector<Unidad> unidades_;
    std::vector<std::vector<std::int32_t>> plantas_; // units of each plant, in order
    Sistema sistema_;
};

// Built piece by piece: "f" + std::to_string(i) trips a false -Wrestrict of
// GCC 12 at -O2.
std::string Nombre(const char* prefijo, std::int32_t numero)
{
    std::string nombre(prefijo);
    return nombre.append(std::to_string(numero));
}

Sistema Anillo(std::int32_t ecuaciones)
{
    Sistema sistema;
    for (std::int32_t i = 0; i < ecuaciones; ++i) {
        sistema.funciones.push_back(Nombre("f", i));
        sistema.variables.push_back(Nombre("x", i));
        const std::int32_t siguiente = (i + 1) % ecuaciones;
        sistema.usos.push_back(siguiente == i ? std::vector<std::int32_t>{i} : std::vector<std::int32_t>{i, siguiente});
    }
    return sistema;
}

Sistema FilaLarga(std::int32_t variables)
{
    Sistema sistema;
    sistema.funciones.push_back("f");
    sistema.usos.emplace_back();
    for (std::int32_t i = 0; i < variables; ++i) {
        sistema.variables.push_back(Nombre("x", i));
        sistema.usos[0].push_back(i);
    }
    return sistema;
}

Sistema VariableDensa(std::int32_t ecuaciones)
{
    Sistema sistema;
    sistema.variables.push_back("x");
    for (std::int32_t i = 0; i < ecuaciones; ++i) {
        sistema.funciones.push_back(Nombre("f", i));
        sistema.variables.push_back(Nombre("y", i));
        sistema.usos.push_back({0, i + 1});
    }
    return sistema;
}

Sistema TriangularDensa(std::int32_t ecuaciones)
{
    Sistema sistema;
    for (std::int32_t i = 0; i < ecuaciones; ++i) {
        sistema.funciones.push_back(Nombre("f", i));
        sistema.variables.push_back(Nombre("x", i));
        sistema.usos.emplace_back();
        for (std::int32_t j = 0; j <= i; ++j) sistema.usos.back().push_back(j);
    }
    return sistema;
}

Sistema ConNombresQueChocan(std::int32_t ecuaciones)
{
    int ranuras = 1;
    while ((std::int64_t{1} << ranuras) < ecuaciones) ++ranuras;
    std::vector<std::string> funciones = NombresQueChocan(ranuras);
    funciones.resize(static_cast<std::size_t>(ecuaciones));
    // A variable's name starts with the blank after its number: " v", and
    // the blank with the next seven bytes fills the first word.
    std::vector<std::string> variables = NombresQueChocan(ranuras, " vvvvvvv");
    variables.resize(static_cast<std::size_t>(ecuaciones));
    for (std::string& v : variables) v.erase(0, 1);
    Sistema sistema;
    sistema.funciones = std::move(funciones);
    sistema.variables = std::move(variables);
    for (std::int32_t i = 0; i < ecuaciones; ++i) sistema.usos.push_back({i});
    return sistema;
}

} // namespace

std::int64_t Sistema::Incidencias() const
{
    std::int64_t total = 0;
    for (const auto& u : usos) total += static_cast<std::int64_t>(u.size());
    return total;
}

Sistema Generar(Forma forma, std::int32_t ecuaciones, std::uint64_t semilla)
{
    switch (forma) {
    case Forma::Anillo: return Anillo(ecuaciones);
    case Forma::FilaLarga: return FilaLarga(ecuaciones);
    case Forma::VariableDensa: return VariableDensa(ecuaciones);
    case Forma::TriangularDensa: return TriangularDensa(ecuaciones);
    case Forma::NombresQueChocan: return ConNombresQueChocan(ecuaciones);
    case Forma::Planta: break;
    }
    return Planta(ecuaciones, semilla).Construir();
}

std::string TextoDelSistema(const Sistema& sistema)
{
    std::string texto;
    texto.reserve(static_cast<std::size_t>(sistema.Incidencias()) * 12 + sistema.funciones.size() * 12);
    for (std::size_t f = 0; f < sistema.funciones.size(); ++f) {
        if (f > 0) texto.append("\r\n");
        texto.append(sistema.funciones[f]).append("\r\n");
        for (const std::int32_t v : sistema.usos[f])
            texto.append("1 ").append(sistema.variables[static_cast<std::size_t>(v)]).append("\r\n");
    }
    return texto;
}

} // namespace kiv::generador
