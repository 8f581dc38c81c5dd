// The ordering by diagonalized matrix: each independent subsystem is broken
// into its smallest square blocks, one after another, giving a block
// lower-triangular ordering of its functions.
#include "app/Comandos.h"

#include "analysis/Adyacencia.h"
#include "analysis/Digrafo.h"
#include "app/Ordenacion.h"
#include "app/Rutas.h"
#include "app/Textos.h"
#include "ordering/BloqueCuadrado.h"
#include "ordering/OrdenBloques.h"
#include "ordering/Resultado.h"
#include "report/Listados.h"
#include "report/Secciones.h"
#include "report/TextosReporte.h"

namespace kiv {

namespace {

class OrdenacionMD : public Ordenacion {
public:
    OrdenacionMD(OperacionesVentana& ventana, Disponibilidad& disponibilidad, const SistemaEcuaciones& sistema,
                 bool referencias, AvanceOrdenacion* avance)
        : ventana_(ventana), disponibilidad_(disponibilidad), funciones_(sistema.Funciones),
          variables_(sistema.Variables), referencias_(referencias), avance_(avance),
          interrupcion_(avance != nullptr ? avance->Interrumpir() : nullptr)
    {
        resultado_.metodo = MetodoCorrida::MD;
    }

    void Deshabilitar() override { disponibilidad_.AntesDeMD(); }
    void Titular(Reporte& reporte) const override { EscribirTituloCorrida(reporte, textos_reporte::kTituloMD); }
    // Only a square subsystem splits into square blocks.
    bool Admite(const TMatriz& subsistema) const override { return subsistema.NumFilas() == subsistema.NumColumnas(); }
    bool OrdenarSubsistema(std::int32_t numero, TMatriz& subsistema, EscrituraSegura& digrafo) override;
    void Rehabilitar() override { disponibilidad_.DespuesDeMD(); }

private:
    OperacionesVentana& ventana_;
    Disponibilidad& disponibilidad_;
    const TListaNombres& funciones_;
    const TListaNombres& variables_;
    bool referencias_;
    AvanceOrdenacion* avance_;
    Interrupcion* interrupcion_;
};

// Takes square blocks off the subsystem, smallest first, listing each; then
// lists the ordered matrix and the block adjacency and writes the block
// graph. False when no square block can be taken.
bool OrdenacionMD::OrdenarSubsistema(std::int32_t numero, TMatriz& subsistema, EscrituraSegura& digrafo)
{
    // The functions not yet ordered, with their variables not yet assigned.
    TOrdenBloques trabajo(subsistema,
                          referencias_ ? TOrdenBloques::Busqueda::Referencia : TOrdenBloques::Busqueda::Rapida,
                          interrupcion_);
    TMatriz ordenada, bloquesFunciones, bloquesVariables, adyacencia;
    TListaNombres nombresBloques;
    // Recorded as listed: a search that fails leaves the blocks found before it.
    SubsistemaCorrida& registro = resultado_.subsistemas.emplace_back();

    while (!trabajo.Terminado()) {
        if (avance_ != nullptr) avance_->InformarBloque(nombresBloques.Count());
        Sondear(interrupcion_);
        TMatriz bloque;
        const TResultado resultado = trabajo.Siguiente(bloque);
        if (resultado != kExito) return Detener(ventana_, resultado);
        nombresBloques.Agregar("Sub" + std::to_string(numero) + "_" + std::to_string(nombresBloques.Count()));
        const std::int32_t numeroBloque = nombresBloques.Count() - 1;
        RegistrarBloque(numeroBloque, bloque, bloquesFunciones, bloquesVariables);
        Avanzar(interrupcion_, bloque.NumFilas());
        MostrarMatriz(ventana_, textos_reporte::kMatrizSubsistemaDependiente + nombresBloques[numeroBloque], funciones_,
                      variables_, bloque);
        BloqueCorrida& registrado = registro.bloques.emplace_back();
        for (std::int32_t i = 0; i < bloque.NumFilas(); ++i) {
            ordenada.AgregarFila(subsistema.Fila(subsistema.BuscarFila(bloque.Fila(i).Id())));
            registrado.funciones.push_back(bloque.Fila(i).Id());
        }
        for (const TElemento& e : bloque.Columnas().Elementos()) registrado.variables.push_back(e.Clave);
    }

    MostrarMatriz(ventana_, textos_reporte::kMatrizOrdenada, funciones_, variables_, ordenada);
    MatrizAdyacencia(subsistema, bloquesVariables, bloquesFunciones, adyacencia);
    MostrarMatriz(ventana_, textos_reporte::kMatrizAdyacencia, nombresBloques, nombresBloques, adyacencia);
    EscribirDigrafo(adyacencia, nombresBloques[nombresBloques.Count() - 1], nombresBloques, digrafo);
    registro.grafo = GrafoDeAdyacencia(adyacencia, nombresBloques[nombresBloques.Count() - 1], nombresBloques);
    return true;
}

} // namespace

void Comandos::OrdenarMD1Click()
{
    const std::optional<std::string> ruta = PrepararOrdenacion(
        {"Guardar digrafo MD", textos::kFiltroDigrafoMD, ".dmd", CambiarExtension(archivoOrigen_, ".dmd")});
    if (!ruta) return;
    OrdenacionMD md(ventana_, disponibilidad_, *sistema_, referencias_, avance_);
    Ordenar(md, *ruta, resultados_ != nullptr ? &resultados_->md : nullptr);
}

} // namespace kiv
