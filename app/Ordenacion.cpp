// The run every ordering command shares; each ordering supplies its step for
// one independent subsystem (Ordenacion).
#include "app/Ordenacion.h"

#include "analysis/Digrafo.h"
#include "analysis/DivisionSubsistemas.h"
#include "app/Comandos.h"
#include "app/Memoria.h"
#include "app/Textos.h"
#include "ordering/Interrupcion.h"
#include "report/Listados.h"
#include "report/Secciones.h"
#include "report/TextosReporte.h"

#include <vector>

namespace kiv {

std::optional<std::string> Comandos::PrepararOrdenacion(const DialogoGuardar& dialogo)
{
    if (!sistema_.Existe()) {
        ventana_.Mensaje(textos::kSinSistema);
        return std::nullopt;
    }
    std::optional<std::string> ruta = ventana_.ElegirArchivoGuardar(dialogo, {});
    if (!ruta || EsElOrigen(*ruta, textos::kDigrafoSobreOrigen)) return std::nullopt;
    return ruta;
}

namespace {

// Hands a run's record to the caller's results when the run ends, however it
// ends: completed, stopped, or cut short by an error.
class Anotacion {
public:
    Anotacion(std::optional<ResultadoCorrida>* destino, Ordenacion& ordenacion)
        : destino_(destino), ordenacion_(ordenacion)
    {}
    ~Anotacion()
    {
        if (destino_ != nullptr) *destino_ = std::move(ordenacion_.Resultado());
    }
    Anotacion(const Anotacion&) = delete;
    Anotacion& operator=(const Anotacion&) = delete;

private:
    std::optional<ResultadoCorrida>* destino_;
    Ordenacion& ordenacion_;
};

} // namespace

bool Ordenacion::Detener(OperacionesVentana& ventana, TResultado codigo)
{
    detencion_ = codigo;
    ventana.Mensaje(MensajeResultado(codigo));
    return false;
}

void Comandos::Ordenar(Ordenacion& ordenacion, const std::optional<std::string>& rutaDigrafo,
                       std::optional<ResultadoCorrida>* anotacion)
{
    try {
        CorrerOrdenacion(ordenacion, rutaDigrafo, anotacion);
    } catch (...) {
        // The general handler shows the error; the status line must not go
        // on saying that the run is processing. Should even that fail, the
        // error that stopped the run is the one worth showing.
        try {
            ventana_.FijarEstado(textos::kEstadoOrdenacionInterrumpida);
        } catch (...) {}
        throw;
    }
}

void Comandos::CorrerOrdenacion(Ordenacion& ordenacion, const std::optional<std::string>& rutaDigrafo,
                                std::optional<ResultadoCorrida>* anotacion)
{
    const Anotacion anotar(anotacion, ordenacion);
    const std::uint32_t marca = MemoriaAsignada();
    ultimaOrdenacion_ = Desenlace::Fallido; // until the run completes
    ultimaCorrida_.reset();
    ++cambios_;

    ordenacion.Deshabilitar();
    ventana_.FijarEstado("Procesando el archivo: " + Texto(archivoOrigen_));
    ordenacion.Titular(ventana_);
    std::optional<EscrituraSegura> digrafo;
    if (rutaDigrafo) digrafo.emplace(IniciarDigrafo(*rutaDigrafo));
    // A stopped run's digraph, without its closing line.
    const auto confirmar = [&] {
        if (digrafo) digrafo->Confirmar();
    };

    DivisionSubsistemas division(sistema_->MatrizIncidencia);
    ordenacion.Resultado().funcionesCargadas = sistema_->Funciones.Count();
    ordenacion.Resultado().variablesCargadas = sistema_->Variables.Count();
    ordenacion.Empezar();
    const std::int32_t total = division.FilasRestantes();
    std::int32_t numero = -1;
    std::vector<std::int32_t> filas; // the subsystem's rows in the system
    // A cancelled run stops as a run stopped by an error in its step does,
    // with its own message.
    const auto cancelada = [&] {
        ventana_.Mensaje(textos::kOrdenacionCancelada);
        confirmar();
        ventana_.FijarEstado(textos::kEstadoCancelada);
    };
    while (division.FilasRestantes() >= 1 && division.ColumnasRestantes() >= 1) {
        if (avance_ != nullptr) {
            avance_->Informar(numero + 1, division.FilasRestantes(), total);
            if (avance_->Cancelada()) {
                cancelada();
                return;
            }
        }
        const std::int32_t columnasAntes = division.ColumnasRestantes();
        division.Siguiente(filas);
        const FilasSubsistema subsistema{sistema_->MatrizIncidencia, division.IncidenciaDelSistema(), filas,
                                         columnasAntes - division.ColumnasRestantes()};
        EscribirSubsistema(ventana_, ++numero);
        if (!ordenacion.Admite(subsistema.NumFilas(), subsistema.columnas)) {
            ventana_.Mensaje(textos::kInconsistenteSubsistema);
            MostrarFilas(ventana_, textos_reporte::kMatrizInconsistente, sistema_->Funciones, sistema_->Variables,
                         sistema_->MatrizIncidencia, filas);
            confirmar();
            ventana_.FijarEstado(textos::kEstadoInconsistente);
            return;
        }
        bool ordenado = false;
        try {
            ordenado = ordenacion.OrdenarSubsistema(numero, subsistema, digrafo ? &*digrafo : nullptr);
        } catch (const EOrdenacionCancelada&) {
            cancelada();
            return;
        }
        if (!ordenado) {
            confirmar();
            ventana_.FijarEstado(ordenacion.Detencion() == kErrorEnDatos ? textos::kEstadoErrorEnDatos
                                                                         : textos::kEstadoInconsistente);
            return;
        }
    }

    ordenacion.Concluir();
    if (digrafo) {
        CerrarDigrafo(*digrafo);
        EscribirArchivoDigrafo(ventana_, Texto(digrafo->Ruta()));
    }
    ordenacion.Rehabilitar();
    ventana_.FijarEstado("Archivo: " + Texto(archivoOrigen_) + " ordenado. Guarde.");
    EscribirMemoriaConsumida(ventana_, MemoriaConsumida(marca));
    ordenacion.Resultado().completo = true;
    ultimaCorrida_ = ordenacion.Resultado();
    ++cambios_;
    ultimaOrdenacion_ = Desenlace::Completo;
}

} // namespace kiv
