// The ordering by diagonalized matrix: each independent subsystem is broken
// into its smallest square blocks, one after another, giving a block
// lower-triangular ordering of its functions.
#include "Comandos.h"

#include "Adyacencia.h"
#include "BloqueCuadrado.h"
#include "Digrafo.h"
#include "Listados.h"
#include "Memoria.h"
#include "OrdenBloques.h"
#include "Resultado.h"
#include "Rutas.h"
#include "Subsistemas.h"
#include "Textos.h"

namespace kiv {

void Comandos::OrdenarMD1Click()
{
    if (!HaySistema()) return;
    const DialogoGuardar dialogo{"Guardar digrafo MD", textos::kFiltroDigrafoMD, ".dmd",
                                 CambiarExtension(archivoOrigen_, ".dmd")};
    const std::optional<std::string> ruta = ventana_.ElegirArchivoGuardar(dialogo, {});
    if (!ruta || EsElOrigen(*ruta, textos::kDigrafoSobreOrigen)) return;
    const std::uint32_t marca = MemoriaAsignada();
    ultimaOrdenacion_ = Desenlace::Fallido; // until the run completes

    FijarMD(false);
    ventana_.FijarTag(Control::OrdenarSH1, ventana_.Habilitado(Control::OrdenarSH1) ? 1 : 0);
    FijarSH(false);
    ventana_.FijarEstado("Procesando el archivo: " + Texto(archivoOrigen_));
    EscribirTitulo("Ordenaci\xF3n por Matriz Diagonalizada.", nullptr);
    EscrituraSegura digrafo = IniciarDigrafo(*ruta);

    TMatriz restante;
    restante.Copiar(*sistema_.MatrizIncidencia);
    std::int32_t numero = -1;
    while (restante.NumFilas() >= 1 && restante.NumColumnas() >= 1) {
        TMatriz subsistema;
        SubsistemaIndependiente(restante, subsistema);
        EscribirSubsistema(++numero);
        if (subsistema.NumFilas() != subsistema.NumColumnas()) {
            DetenerPorInconsistente(subsistema);
            digrafo.Confirmar(); // a stopped run's digraph, without its closing line
            return;
        }
        if (!OrdenarSubsistemaMD(numero, subsistema, digrafo)) {
            digrafo.Confirmar();
            return;
        }
    }

    CerrarDigrafoDeLaCorrida(digrafo);
    FijarGuardar(true);
    if (ventana_.Tag(Control::OrdenarSH1) == 1) ventana_.Habilitar(Control::OrdenarSH1, true);
    ventana_.Habilitar(Control::ToolButton_OrdenarSH, ventana_.Habilitado(Control::OrdenarSH1));
    AnunciarOrdenado(marca);
}

// Takes square blocks off the subsystem, smallest first, listing each; then
// lists the ordered matrix and the block adjacency and writes the block
// graph. False when no square block can be taken.
bool Comandos::OrdenarSubsistemaMD(std::int32_t numero, const TMatriz& subsistema, EscrituraSegura& digrafo)
{
    const TListaNombres& funciones = *sistema_.Funciones;
    const TListaNombres& variables = *sistema_.Variables;
    // The functions not yet ordered, with their variables not yet assigned.
    TOrdenBloques trabajo(subsistema,
                          referencias_ ? TOrdenBloques::Busqueda::Referencia : TOrdenBloques::Busqueda::Rapida);
    TMatriz ordenada, bloquesFunciones, bloquesVariables, adyacencia;
    TListaNombres nombresBloques;

    while (!trabajo.Terminado()) {
        TMatriz bloque;
        const TResultado resultado = trabajo.Siguiente(bloque);
        if (resultado != kExito) {
            ventana_.Mensaje(MensajeResultado(resultado));
            return false;
        }
        nombresBloques.Agregar("Sub" + std::to_string(numero) + "_" + std::to_string(nombresBloques.Count()));
        const std::int32_t numeroBloque = nombresBloques.Count() - 1;
        RegistrarBloque(numeroBloque, bloque, bloquesFunciones, bloquesVariables);
        MostrarMatriz(ventana_, "Matriz subsistema dependiente " + nombresBloques[numeroBloque], funciones,
                      variables, bloque);
        for (std::int32_t i = 0; i < bloque.NumFilas(); ++i)
            ordenada.AgregarFila(subsistema.Fila(subsistema.BuscarFila(bloque.Fila(i).Id())));
    }

    MostrarMatriz(ventana_, "Matriz ordenada", funciones, variables, ordenada);
    MatrizAdyacencia(subsistema, bloquesVariables, bloquesFunciones, adyacencia);
    MostrarMatriz(ventana_, "Matriz de adyacencia", nombresBloques, nombresBloques, adyacencia);
    EscribirDigrafo(adyacencia, nombresBloques[nombresBloques.Count() - 1], nombresBloques, digrafo);
    return true;
}

} // namespace kiv
