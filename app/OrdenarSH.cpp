// The ordering by heuristic selection: each independent subsystem is ordered
// into its MFX matrix, every function with the one variable it computes,
// setting verification functions aside and pairing them with iteration
// variables where no function holds a variable of its own.
#include "Comandos.h"

#include "Adyacencia.h"
#include "Digrafo.h"
#include "Listados.h"
#include "MatrizMFX.h"
#include "Memoria.h"
#include "Resultado.h"
#include "Rutas.h"
#include "SeleccionHeuristica.h"
#include "Subsistemas.h"
#include "Textos.h"

namespace kiv {

void Comandos::Iteracion1Click(Control sender)
{
    const bool iteracion = sender == Control::Iteracion1;
    if (!HaySistema()) return;
    const DialogoGuardar dialogo{"", textos::kFiltroDigrafoSH, ".dsh", CambiarExtension(archivoOrigen_, ".dsh")};
    const std::optional<std::string> ruta = ventana_.ElegirArchivoGuardar(dialogo, {});
    if (!ruta || EsElOrigen(*ruta, textos::kDigrafoSobreOrigen)) return;
    const std::uint32_t marca = MemoriaAsignada();
    ultimaOrdenacion_ = Desenlace::Fallido; // until the run completes

    FijarSH(false);
    ventana_.Habilitar(iteracion ? Control::Iteracion1 : Control::Subsistemas1, false);
    ventana_.FijarTag(Control::OrdenarMD1, ventana_.Habilitado(Control::OrdenarMD1) ? 1 : 0);
    FijarMD(false);
    ventana_.FijarEstado("Procesando el archivo: " + Texto(archivoOrigen_));
    EscribirTitulo("Ordenaci\xF3n por Selecci\xF3n Heur\xED" "stica",
                   iteracion ? "para variables de iteraci\xF3n." : "para subsistemas.");
    EscrituraSegura digrafo = IniciarDigrafo(*ruta);

    TListaNombres& funciones = *sistema_.Funciones;
    TListaNombres& variables = *sistema_.Variables;
    TMatriz restante;
    restante.Copiar(*sistema_.MatrizIncidencia);
    std::int32_t numero = -1;
    // Carried across the subsystems of the run.
    std::int32_t contadorVerificaciones = -1;
    TFila variablesDecision(-2);
    TListaNombres funcionesGuardadas, variablesGuardadas;
    funcionesGuardadas.Asignar(funciones);
    variablesGuardadas.Asignar(variables);

    while (restante.NumFilas() >= 1 && restante.NumColumnas() >= 1) {
        TMatriz subsistema;
        SubsistemaIndependiente(restante, subsistema);
        EscribirSubsistema(++numero);
        if (subsistema.NumFilas() > subsistema.NumColumnas()) {
            DetenerPorInconsistente(subsistema);
            digrafo.Confirmar(); // a stopped run's digraph, without its closing line
            return;
        }
        TMatriz unitarias, heuristicas, trabajo;
        trabajo.Copiar(subsistema);
        const auto unidades = referencias_ ? AsignarFilasUnitariasReferencia : AsignarFilasUnitarias;
        const auto seleccion = referencias_ ? SeleccionHeuristicaReferencia : SeleccionHeuristica;
        TResultado resultado = unidades(trabajo, unitarias);
        if (resultado == kExito)
            resultado = seleccion(iteracion, trabajo, heuristicas, funciones, variables, contadorVerificaciones,
                                  variablesDecision, subsistema);
        if (resultado != kExito) {
            ventana_.Mensaje(MensajeResultado(resultado));
            digrafo.Confirmar();
            return;
        }
        TMatriz bloques, mfx, adyacencia;
        ArmarMatrizMFX(unitarias, heuristicas, bloques, mfx);
        MostrarMatriz(ventana_, "Matriz MFX", funciones, variables, mfx);
        MatrizAdyacencia(subsistema, mfx, bloques, adyacencia);
        MostrarMatriz(ventana_, "Matriz de adyacencia", funciones, funciones, adyacencia);
        EscribirDigrafo(adyacencia, funciones[mfx.Fila(0).Id()], funciones, digrafo);
    }

    MostrarFila(ventana_, funciones, variables, variablesDecision);
    CerrarDigrafoDeLaCorrida(digrafo);
    funciones.Asignar(funcionesGuardadas);
    variables.Asignar(variablesGuardadas);
    FijarGuardar(true);
    if (ventana_.Tag(Control::OrdenarMD1) == 1) ventana_.Habilitar(Control::OrdenarMD1, true);
    ventana_.Habilitar(Control::ToolButton_OrdenarMD, ventana_.Habilitado(Control::OrdenarMD1));
    FijarSH(ventana_.Habilitado(Control::Iteracion1) || ventana_.Habilitado(Control::Subsistemas1));
    AnunciarOrdenado(marca);
}

} // namespace kiv
