// The ordering by heuristic selection: each independent subsystem is ordered
// into its MFX matrix, every function with the one variable it computes,
// setting verification functions aside and pairing them with iteration
// variables where no function holds a variable of its own.
#include "app/Comandos.h"

#include "analysis/Adyacencia.h"
#include "analysis/Digrafo.h"
#include "app/Ordenacion.h"
#include "app/Rutas.h"
#include "app/Textos.h"
#include "ordering/MatrizMFX.h"
#include "ordering/Resultado.h"
#include "ordering/SeleccionHeuristica.h"
#include "report/Listados.h"
#include "report/Secciones.h"
#include "report/TextosReporte.h"

namespace kiv {

namespace {

class OrdenacionSH : public Ordenacion {
public:
    // `resultado`, when given, gets each subsystem's assignments as they are listed.
    OrdenacionSH(Control variante, OperacionesVentana& ventana, Disponibilidad& disponibilidad,
                 SistemaEcuaciones& sistema, bool referencias, Interrupcion* interrupcion, ResultadoSH* resultado)
        : variante_(variante), ventana_(ventana), disponibilidad_(disponibilidad), funciones_(sistema.Funciones),
          variables_(sistema.Variables), referencias_(referencias), interrupcion_(interrupcion), resultado_(resultado)
    {
    }

    void Deshabilitar() override { disponibilidad_.AntesDeSH(variante_); }
    void Titular(Reporte& reporte) const override
    {
        EscribirTituloCorrida(reporte, textos_reporte::kTituloSH,
                              Iteracion() ? textos_reporte::kTituloSHIteracion : textos_reporte::kTituloSHSubsistemas);
    }
    // The selection adds the names it sets aside (Ver0, ItVer0...) to the
    // loaded lists for the run's listings; they leave when the run completes.
    void Empezar() override
    {
        funcionesGuardadas_.Asignar(funciones_);
        variablesGuardadas_.Asignar(variables_);
    }
    // Free variables become decision variables; a function too many cannot be solved.
    bool Admite(const TMatriz& subsistema) const override
    {
        return subsistema.NumFilas() <= subsistema.NumColumnas();
    }
    bool OrdenarSubsistema(std::int32_t numero, TMatriz& subsistema, EscrituraSegura& digrafo) override;
    void Concluir() override { MostrarFila(ventana_, funciones_, variables_, variablesDecision_); }
    void Rehabilitar() override
    {
        funciones_.Asignar(funcionesGuardadas_);
        variables_.Asignar(variablesGuardadas_);
        disponibilidad_.DespuesDeSH();
    }

private:
    bool Iteracion() const { return variante_ == Control::Iteracion1; }
    // The subsystem's MFX matrix as names; `decisionAntes` entries of the
    // decision row came from earlier subsystems.
    void Registrar(const TMatriz& mfx, std::int32_t decisionAntes);

    Control variante_;
    OperacionesVentana& ventana_;
    Disponibilidad& disponibilidad_;
    TListaNombres& funciones_;
    TListaNombres& variables_;
    bool referencias_;
    Interrupcion* interrupcion_;
    ResultadoSH* resultado_;
    // Carried across the subsystems of the run.
    std::int32_t contadorVerificaciones_ = -1;
    TFila variablesDecision_{-2};
    TListaNombres funcionesGuardadas_, variablesGuardadas_;
};

// Assigns the one-variable functions, then selects the rest; lists the MFX
// matrix and the adjacency between its functions and writes their graph.
bool OrdenacionSH::OrdenarSubsistema(std::int32_t, TMatriz& subsistema, EscrituraSegura& digrafo)
{
    TMatriz unitarias, heuristicas, trabajo;
    trabajo.Copiar(subsistema);
    const auto unidades = referencias_ ? AsignarFilasUnitariasReferencia : AsignarFilasUnitarias;
    const auto seleccion = referencias_ ? SeleccionHeuristicaReferencia : SeleccionHeuristica;
    const std::int32_t decisionAntes = variablesDecision_.Count();
    TResultado resultado = unidades(trabajo, unitarias, interrupcion_);
    if (resultado == kExito)
        resultado = seleccion(Iteracion(), trabajo, heuristicas, funciones_, variables_, contadorVerificaciones_,
                              variablesDecision_, subsistema, interrupcion_);
    if (resultado != kExito) {
        ventana_.Mensaje(MensajeResultado(resultado));
        return false;
    }
    TMatriz bloques, mfx, adyacencia;
    ArmarMatrizMFX(unitarias, heuristicas, bloques, mfx);
    MostrarMatriz(ventana_, textos_reporte::kMatrizMFX, funciones_, variables_, mfx);
    if (resultado_ != nullptr) Registrar(mfx, decisionAntes);
    MatrizAdyacencia(subsistema, mfx, bloques, adyacencia);
    MostrarMatriz(ventana_, textos_reporte::kMatrizAdyacencia, funciones_, funciones_, adyacencia);
    EscribirDigrafo(adyacencia, funciones_[mfx.Fila(0).Id()], funciones_, digrafo);
    return true;
}

// The names the selection added sit past the saved lists' ends: a "Ver"
// variable is computed by a verification function, an "It" function sets an
// iteration variable.
void OrdenacionSH::Registrar(const TMatriz& mfx, std::int32_t decisionAntes)
{
    SubsistemaSH& registro = resultado_->subsistemas.emplace_back();
    for (std::int32_t i = 0; i < mfx.NumFilas(); ++i) {
        const TFila& fila = mfx.Fila(i);
        const std::int32_t clave = fila.Leer(0).Clave;
        registro.asignaciones.push_back({funciones_[fila.Id()], variables_[clave]});
        if (clave >= variablesGuardadas_.Count()) registro.verificacion.push_back(funciones_[fila.Id()]);
        if (fila.Id() >= funcionesGuardadas_.Count()) registro.iteracion.push_back(variables_[clave]);
    }
    for (std::int32_t i = decisionAntes; i < variablesDecision_.Count(); ++i)
        registro.decision.push_back(variables_[variablesDecision_.Leer(i).Clave]);
}

} // namespace

void Comandos::Iteracion1Click(Control sender)
{
    const std::optional<std::string> ruta =
        PrepararOrdenacion({"", textos::kFiltroDigrafoSH, ".dsh", CambiarExtension(archivoOrigen_, ".dsh")});
    if (!ruta) return;
    ResultadoSH* resultado = nullptr;
    if (resultados_ != nullptr)
        resultado = &(sender == Control::Iteracion1 ? resultados_->shIteracion : resultados_->shSubsistemas).emplace();
    OrdenacionSH sh(sender, ventana_, disponibilidad_, *sistema_, referencias_,
                    avance_ != nullptr ? avance_->Interrumpir() : nullptr, resultado);
    Ordenar(sh, *ruta);
    if (resultado != nullptr) resultado->completo = ultimaOrdenacion_ == Desenlace::Completo;
}

} // namespace kiv
