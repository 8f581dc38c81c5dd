// The ordering by diagonalized matrix: each independent subsystem is broken
// into its smallest square blocks, one after another, giving a block
// lower-triangular ordering of its functions.
#include "app/Comandos.h"

#include "analysis/Adyacencia.h"
#include "analysis/AdyacenciaBloques.h"
#include "analysis/Digrafo.h"
#include "analysis/Emparejamiento.h"
#include "app/Ordenacion.h"
#include "app/Rutas.h"
#include "app/Textos.h"
#include "core/MatrizListada.h"
#include "ordering/BloqueCuadrado.h"
#include "ordering/BusquedaIncremental.h"
#include "ordering/OrdenBloques.h"
#include "ordering/Resultado.h"
#include "report/Listados.h"
#include "report/Secciones.h"
#include "report/TextosReporte.h"

#include <optional>
#include <span>
#include <vector>

namespace kiv {

namespace {

// What Ordenar MD lists of a subsystem once its blocks are known: the
// subsystem's rows in block order and the adjacency between the blocks.
// The literal procedures copy the rows into a new matrix and gather the
// blocks' functions and variables into matrices (RegistrarBloque,
// MatrizAdyacencia); the fast ones list the system's rows in place and
// compute the adjacency on the compressed incidence, with the same bytes.
class Listado {
public:
    // `copia` is the subsystem as a matrix for the literal procedures (null
    // for the fast ones, which read the system's incidence with `marcas`
    // that the subsystems share).
    Listado(const FilasSubsistema& subsistema, const TMatriz* copia, AdyacenciaBloques::Marcas* marcas)
        : subsistema_(subsistema), copia_(copia)
    {
        if (copia_ == nullptr) rapida_.emplace(subsistema.incidenciaSistema, subsistema.filas, *marcas);
    }

    // The block just taken off (as a matrix for the literal procedures,
    // empty for the fast ones), the positions of its rows (in the system, for
    // the fast ones) and what the run recorded of it.
    void Agregar(std::int32_t numero, const TMatriz& bloque, std::span<const std::int32_t> posiciones,
                 const BloqueCorrida& registrado)
    {
        if (copia_ != nullptr) {
            RegistrarBloque(numero, bloque, bloquesFunciones_, bloquesVariables_);
            for (std::int32_t i = 0; i < bloque.NumFilas(); ++i)
                ordenada_.AgregarFila(copia_->Fila(copia_->BuscarFila(bloque.Fila(i).Id())));
            return;
        }
        rapida_->AgregarBloque(numero, posiciones, registrado.variables);
        ordenadas_.insert(ordenadas_.end(), posiciones.begin(), posiciones.end());
    }

    void MostrarOrdenada(Reporte& reporte, const TListaNombres& funciones, const TListaNombres& variables) const
    {
        if (copia_ != nullptr) MostrarMatriz(reporte, textos_reporte::kMatrizOrdenada, funciones, variables, ordenada_);
        else
            MostrarFilas(reporte, textos_reporte::kMatrizOrdenada, funciones, variables, subsistema_.sistema,
                         ordenadas_);
    }

    void Adyacencia(TMatriz& adyacencia) const
    {
        if (copia_ != nullptr) MatrizAdyacencia(*copia_, bloquesVariables_, bloquesFunciones_, adyacencia);
        else rapida_->Escribir(adyacencia);
    }

private:
    const FilasSubsistema& subsistema_;
    const TMatriz* copia_;
    TMatriz ordenada_, bloquesFunciones_, bloquesVariables_;
    std::optional<AdyacenciaBloques> rapida_;
    std::vector<std::int32_t> ordenadas_; // the rows' positions in the system, in block order
};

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
    bool Admite(std::int32_t filas, std::int32_t columnas) const override { return filas == columnas; }
    bool OrdenarSubsistema(std::int32_t numero, const FilasSubsistema& subsistema, EscrituraSegura* digrafo) override;
    void Rehabilitar() override { disponibilidad_.DespuesDeMD(); }

private:
    OperacionesVentana& ventana_;
    Disponibilidad& disponibilidad_;
    const TListaNombres& funciones_;
    const TListaNombres& variables_;
    bool referencias_;
    AvanceOrdenacion* avance_;
    Interrupcion* interrupcion_;
    // The fast block search on the whole system, once it is needed, and the
    // marks of the block adjacency; the subsystems take both in turn.
    std::optional<BusquedaIncremental> busqueda_;
    std::optional<AdyacenciaBloques::Marcas> marcas_;
};

// Takes square blocks off the subsystem, smallest first, listing each; then
// lists the ordered matrix and the block adjacency and writes the block
// graph. False when no square block can be taken.
bool OrdenacionMD::OrdenarSubsistema(std::int32_t numero, const FilasSubsistema& subsistema, EscrituraSegura* digrafo)
{
    // The functions not yet ordered, with their variables not yet assigned:
    // the literal search reads a copy of the subsystem, the fast one its
    // compressed incidence (and a copy only if some function is unmatched).
    std::optional<TMatriz> copia;
    std::optional<TOrdenBloques> trabajo;
    if (referencias_) {
        copia.emplace(subsistema.Copia());
        trabajo.emplace(*copia, TOrdenBloques::Busqueda::Referencia, interrupcion_);
    } else {
        // The searches in the file's order match the whole system at once,
        // often completely, and the search serves each subsystem in turn on
        // the system's incidence: they share no function and no variable.
        if (!busqueda_) {
            busqueda_.emplace(subsistema.incidenciaSistema, EmparejarEnOrden(subsistema.incidenciaSistema));
            marcas_.emplace(subsistema.incidenciaSistema);
        }
        trabajo.emplace(
            *busqueda_, subsistema.filas, [&] { return subsistema.Copia(); }, interrupcion_);
    }
    Listado listado(subsistema, copia ? &*copia : nullptr, copia ? nullptr : &*marcas_);
    std::vector<std::int32_t> posiciones;
    MatrizListada listada;
    TListaNombres nombresBloques;
    // Recorded as listed: a search that fails leaves the blocks found before it.
    SubsistemaCorrida& registro = resultado_.subsistemas.emplace_back();

    while (!trabajo->Terminado()) {
        if (avance_ != nullptr) avance_->InformarBloque(nombresBloques.Count());
        Sondear(interrupcion_);
        // The literal procedures' listing keeps the block as a matrix; the
        // fast one lists it without making one.
        TMatriz bloque;
        listada.Vaciar();
        posiciones.clear();
        const TResultado resultado =
            copia ? trabajo->Siguiente(bloque, &posiciones) : trabajo->Siguiente(listada, &posiciones);
        if (resultado != kExito) return Detener(ventana_, resultado);
        if (copia) listada = MatrizListada::De(bloque);
        nombresBloques.Agregar("Sub" + std::to_string(numero) + "_" + std::to_string(nombresBloques.Count()));
        const std::int32_t numeroBloque = nombresBloques.Count() - 1;
        Avanzar(interrupcion_, listada.NumFilas());
        MostrarMatriz(ventana_, textos_reporte::kMatrizSubsistemaDependiente + nombresBloques[numeroBloque], funciones_,
                      variables_, listada);
        BloqueCorrida& registrado = registro.bloques.emplace_back();
        registrado.funciones.assign(listada.ids.begin(), listada.ids.end());
        for (const TElemento& e : listada.columnas) registrado.variables.push_back(e.Clave);
        listado.Agregar(numeroBloque, bloque, posiciones, registrado);
    }

    listado.MostrarOrdenada(ventana_, funciones_, variables_);
    TMatriz adyacencia;
    listado.Adyacencia(adyacencia);
    MostrarMatriz(ventana_, textos_reporte::kMatrizAdyacencia, nombresBloques, nombresBloques, adyacencia);
    EscribirDigrafo(adyacencia, nombresBloques[nombresBloques.Count() - 1], nombresBloques, *digrafo);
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
