// The ordering with the fewest iteration variables: the blocks of the
// ordering by diagonalized matrix, in its order, each torn with as few
// iteration variables as the search finds within its work budget, and a
// lower bound on how few there can be. It writes no digraph.
#include "app/Comandos.h"

#include "analysis/Adyacencia.h"
#include "app/Ordenacion.h"
#include "app/Textos.h"
#include "ordering/BloqueCuadrado.h"
#include "ordering/MinimasIteracion.h"
#include "report/SeccionMI.h"
#include "report/Secciones.h"
#include "report/TextosReporte.h"

namespace kiv {

namespace {

class OrdenacionMI : public Ordenacion {
public:
    OrdenacionMI(OperacionesVentana& ventana, Disponibilidad& disponibilidad, const SistemaEcuaciones& sistema,
                 std::int64_t esfuerzo, AvanceOrdenacion* avance)
        : ventana_(ventana), disponibilidad_(disponibilidad), funciones_(sistema.Funciones),
          variables_(sistema.Variables), esfuerzo_(esfuerzo), avance_(avance),
          interrupcion_(avance != nullptr ? avance->Interrumpir() : nullptr)
    {
        resultado_.metodo = MetodoCorrida::MI;
    }

    void Deshabilitar() override { disponibilidad_.AntesDeMI(); }
    void Titular(Reporte& reporte) const override { EscribirTituloCorrida(reporte, textos_reporte::kTituloMI); }
    bool Admite(std::int32_t filas, std::int32_t columnas) const override { return filas == columnas; }
    bool OrdenarSubsistema(std::int32_t numero, const FilasSubsistema& filas, EscrituraSegura* digrafo) override;
    void Concluir() override { EscribirTotalesMI(ventana_, iteraciones_, cota_, probados_, bloques_); }
    void Rehabilitar() override { disponibilidad_.DespuesDeMI(); }

private:
    void Registrar(const TBloqueMI& mi, SubsistemaCorrida& registro);

    OperacionesVentana& ventana_;
    Disponibilidad& disponibilidad_;
    const TListaNombres& funciones_;
    const TListaNombres& variables_;
    std::int64_t esfuerzo_;
    AvanceOrdenacion* avance_;
    Interrupcion* interrupcion_;
    std::int64_t iteraciones_ = 0, cota_ = 0, probados_ = 0, bloques_ = 0;
    DesgarrosHechos hechos_;
};

// Takes MD's blocks off the subsystem, then tears and lists each; the block
// graph is MD's, as the blocks are. False, before any search, when a block
// cannot be matched.
bool OrdenacionMI::OrdenarSubsistema(std::int32_t numero, const FilasSubsistema& filas, EscrituraSegura*)
{
    const TMatriz subsistema = filas.Copia();
    std::vector<TMatriz> bloques;
    const TResultado resultado = BloquesMI(subsistema, bloques, interrupcion_);
    if (resultado != kExito) {
        ventana_.Mensaje(textos::kBloqueSingularMI);
        return false;
    }
    SubsistemaCorrida& registro = resultado_.subsistemas.emplace_back();
    TMatriz bloquesFunciones, bloquesVariables, adyacencia;
    TListaNombres nombres;
    for (std::size_t b = 0; b < bloques.size(); ++b) {
        if (avance_ != nullptr)
            avance_->InformarDesgarro(static_cast<std::int32_t>(b), static_cast<std::int32_t>(bloques.size()),
                                      iteraciones_, cota_);
        Sondear(interrupcion_);
        const TMatriz& bloque = bloques[b];
        nombres.Agregar("Sub" + std::to_string(numero) + "_" + std::to_string(b));
        RegistrarBloque(static_cast<std::int32_t>(b), bloque, bloquesFunciones, bloquesVariables);
        const TBloqueMI mi = DesgarrarBloque(bloque, esfuerzo_ > 0 ? esfuerzo_ : kEsfuerzoMI, interrupcion_, &hechos_);
        Avanzar(interrupcion_, bloque.NumFilas());
        EscribirBloqueMI(ventana_, nombres[nombres.Count() - 1],
                         {mi.pasos, mi.iteracion, mi.verificacion, mi.cotaInferior, mi.optimo}, funciones_, variables_);
        Registrar(mi, registro);
    }
    MatrizAdyacencia(subsistema, bloquesVariables, bloquesFunciones, adyacencia);
    registro.grafo = GrafoDeAdyacencia(adyacencia, nombres[nombres.Count() - 1], nombres);
    return true;
}

void OrdenacionMI::Registrar(const TBloqueMI& mi, SubsistemaCorrida& registro)
{
    iteraciones_ += static_cast<std::int64_t>(mi.iteracion.size());
    cota_ += mi.cotaInferior;
    probados_ += mi.optimo ? 1 : 0;
    ++bloques_;
    DesgarroCorrida& desgarro = registro.desgarros.emplace_back();
    desgarro.pasos = mi.pasos;
    desgarro.iteracion = mi.iteracion;
    desgarro.verificacion = mi.verificacion;
    desgarro.cotaInferior = mi.cotaInferior;
    desgarro.optimo = mi.optimo;
    // Solved functions then verification ones, computed variables then
    // iteration ones: the block's picture is lower triangular with a border.
    BloqueCorrida& bloque = registro.bloques.emplace_back();
    for (const auto& [f, v] : mi.pasos) {
        bloque.funciones.push_back(f);
        bloque.variables.push_back(v);
    }
    bloque.funciones.insert(bloque.funciones.end(), mi.verificacion.begin(), mi.verificacion.end());
    bloque.variables.insert(bloque.variables.end(), mi.iteracion.begin(), mi.iteracion.end());
}

} // namespace

void Comandos::OrdenarMI1Click()
{
    if (!sistema_.Existe()) {
        ventana_.Mensaje(textos::kSinSistema);
        return;
    }
    OrdenacionMI mi(ventana_, disponibilidad_, *sistema_, esfuerzoMI_, avance_);
    Ordenar(mi, std::nullopt, resultados_ != nullptr ? &resultados_->mi : nullptr);
}

} // namespace kiv
