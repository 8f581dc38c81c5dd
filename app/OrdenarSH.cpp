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
#include "ordering/PasoSeleccion.h"
#include "ordering/Resultado.h"
#include "ordering/SeleccionHeuristica.h"
#include "report/Listados.h"
#include "report/Secciones.h"
#include "report/TextosReporte.h"

#include <span>

namespace kiv {

namespace {

class OrdenacionSH : public Ordenacion {
public:
    OrdenacionSH(Control variante, OperacionesVentana& ventana, Disponibilidad& disponibilidad,
                 SistemaEcuaciones& sistema, bool referencias, Interrupcion* interrupcion)
        : variante_(variante), ventana_(ventana), disponibilidad_(disponibilidad), funciones_(sistema.Funciones),
          variables_(sistema.Variables), referencias_(referencias), interrupcion_(interrupcion)
    {
        resultado_.metodo = Iteracion() ? MetodoCorrida::SHIteracion : MetodoCorrida::SHSubsistemas;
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
    bool Admite(std::int32_t filas, std::int32_t columnas) const override { return filas <= columnas; }
    bool OrdenarSubsistema(std::int32_t numero, const FilasSubsistema& subsistema, EscrituraSegura* digrafo) override;
    void Concluir() override { MostrarFila(ventana_, funciones_, variables_, variablesDecision_); }
    void Rehabilitar() override
    {
        funciones_.Asignar(funcionesGuardadas_);
        variables_.Asignar(variablesGuardadas_);
        disponibilidad_.DespuesDeSH();
    }

private:
    bool Iteracion() const { return variante_ == Control::Iteracion1; }
    // The subsystem as its MFX matrix lists it; `filas` holds the rows the
    // selection added to the subsystem (among others, for the literal one).
    void Registrar(const TMatriz& filas, const TMatriz& mfx, std::int32_t decisionesAntes);
    void GuardarNombresAgregados();
    // The MFX matrix and the adjacency of the subsystem, or the code that
    // stopped the selection.
    TResultado SeleccionarReferencia(TMatriz& subsistema, TMatriz& mfx, TMatriz& adyacencia);

    Control variante_;
    OperacionesVentana& ventana_;
    Disponibilidad& disponibilidad_;
    TListaNombres& funciones_;
    TListaNombres& variables_;
    bool referencias_;
    Interrupcion* interrupcion_;
    // Carried across the subsystems of the run.
    std::int32_t contadorVerificaciones_ = -1;
    TFila variablesDecision_{-2};
    TListaNombres funcionesGuardadas_, variablesGuardadas_;
};

// Assigns the one-variable functions, then selects the rest; lists the MFX
// matrix and the adjacency between its functions and writes their graph.
bool OrdenacionSH::OrdenarSubsistema(std::int32_t, const FilasSubsistema& subsistema, EscrituraSegura* digrafo)
{
    const std::int32_t decisionesAntes = variablesDecision_.Count();
    // The selection gives the subsystem a row for each iteration function:
    // the literal procedures add them to a copy of it, the fast ones to a
    // matrix of their own.
    TMatriz filas, mfx, adyacencia;
    TResultado resultado = kExito;
    if (referencias_) {
        filas = subsistema.Copia();
        resultado = SeleccionarReferencia(filas, mfx, adyacencia);
    } else {
        resultado = SeleccionarSubsistema({.iteracion = Iteracion(),
                                           .agregadas = filas,
                                           .funciones = funciones_,
                                           .variables = variables_,
                                           .contadorVerificaciones = contadorVerificaciones_,
                                           .variablesDecision = variablesDecision_,
                                           .interrupcion = interrupcion_},
                                          subsistema.LeerIncidencia(), mfx, adyacencia);
    }
    if (resultado != kExito) return Detener(ventana_, resultado);
    MostrarMatriz(ventana_, textos_reporte::kMatrizMFX, funciones_, variables_, mfx);
    Registrar(filas, mfx, decisionesAntes);
    MostrarMatriz(ventana_, textos_reporte::kMatrizAdyacencia, funciones_, funciones_, adyacencia);
    EscribirDigrafo(adyacencia, funciones_[mfx.Fila(0).Id()], funciones_, *digrafo);
    resultado_.subsistemas.back().grafo = GrafoDeAdyacencia(adyacencia, funciones_[mfx.Fila(0).Id()], funciones_);
    return true;
}

// The literal procedures on a work matrix, its blocks as a matrix.
TResultado OrdenacionSH::SeleccionarReferencia(TMatriz& subsistema, TMatriz& mfx, TMatriz& adyacencia)
{
    TMatriz unitarias, heuristicas, trabajo;
    trabajo.Copiar(subsistema);
    TResultado resultado = AsignarFilasUnitariasReferencia(trabajo, unitarias, interrupcion_);
    if (resultado == kExito)
        resultado = SeleccionHeuristicaReferencia({.iteracion = Iteracion(),
                                                   .trabajo = trabajo,
                                                   .heuristicas = heuristicas,
                                                   .funciones = funciones_,
                                                   .variables = variables_,
                                                   .contadorVerificaciones = contadorVerificaciones_,
                                                   .variablesDecision = variablesDecision_,
                                                   .subsistema = subsistema,
                                                   .interrupcion = interrupcion_});
    if (resultado != kExito) return resultado;
    TMatriz bloques;
    ArmarMatrizMFX(unitarias, heuristicas, bloques, mfx);
    MatrizAdyacencia(subsistema, mfx, bloques, adyacencia);
    return kExito;
}

// A function beyond the loaded ones is an iteration function, a variable
// beyond the loaded ones a verification variable: the selection appends
// both to the lists.
void OrdenacionSH::Registrar(const TMatriz& filas, const TMatriz& mfx, std::int32_t decisionesAntes)
{
    const std::int32_t funcionesCargadas = funcionesGuardadas_.Count();
    const std::int32_t variablesCargadas = variablesGuardadas_.Count();
    SubsistemaCorrida registro;
    for (std::int32_t i = 0; i < mfx.NumFilas(); ++i) {
        const TFila& fila = mfx.Fila(i);
        const std::int32_t variable = fila.Leer(0).Clave;
        const auto tipo = fila.Id() >= funcionesCargadas  ? AsignacionCorrida::Tipo::Iteracion
                          : variable >= variablesCargadas ? AsignacionCorrida::Tipo::Verificacion
                                                          : AsignacionCorrida::Tipo::Salida;
        registro.asignaciones.push_back({fila.Id(), variable, tipo});
    }
    const std::span<const TElemento> decisiones = variablesDecision_.Elementos();
    for (std::size_t i = static_cast<std::size_t>(decisionesAntes); i < decisiones.size(); ++i)
        registro.variablesDecision.push_back(decisiones[i].Clave);
    for (std::int32_t i = 0; i < filas.NumFilas(); ++i) {
        const TFila& fila = filas.Fila(i);
        if (fila.Id() < funcionesCargadas) continue;
        auto& agregada = resultado_.filasAgregadas.emplace_back(fila.Id(), std::vector<std::int32_t>{});
        for (const TElemento& e : fila.Elementos()) agregada.second.push_back(e.Clave);
    }
    resultado_.subsistemas.push_back(std::move(registro));
    GuardarNombresAgregados();
}

// The names this subsystem added, kept before the run takes them out of the
// lists again.
void OrdenacionSH::GuardarNombresAgregados()
{
    const auto desde = [](const TListaNombres& guardados, const std::vector<std::string>& agregados) {
        return guardados.Count() + static_cast<std::int32_t>(agregados.size());
    };
    for (std::int32_t i = desde(funcionesGuardadas_, resultado_.funcionesAgregadas); i < funciones_.Count(); ++i)
        resultado_.funcionesAgregadas.push_back(funciones_[i]);
    for (std::int32_t i = desde(variablesGuardadas_, resultado_.variablesAgregadas); i < variables_.Count(); ++i)
        resultado_.variablesAgregadas.push_back(variables_[i]);
}

} // namespace

void Comandos::Iteracion1Click(Control sender)
{
    const std::optional<std::string> ruta =
        PrepararOrdenacion({"", textos::kFiltroDigrafoSH, ".dsh", CambiarExtension(archivoOrigen_, ".dsh")});
    if (!ruta) return;
    OrdenacionSH sh(sender, ventana_, disponibilidad_, *sistema_, referencias_,
                    avance_ != nullptr ? avance_->Interrumpir() : nullptr);
    std::optional<ResultadoCorrida>* anotacion = nullptr;
    if (resultados_ != nullptr)
        anotacion = sender == Control::Iteracion1 ? &resultados_->shIteracion : &resultados_->shSubsistemas;
    Ordenar(sh, *ruta, anotacion);
}

} // namespace kiv
