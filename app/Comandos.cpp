#include "app/Comandos.h"

#include "app/Rutas.h"
#include "app/Textos.h"
#include "core/Archivos.h"
#include "core/Codificacion.h"
#include "core/IdentidadArchivo.h"
#include "input/LeerSistema.h"
#include "input/TextoOrigen.h"
#include "report/Listados.h"
#include "report/TextosReporte.h"

#include <exception>
#include <new>

namespace kiv {

void Comandos::Iniciar()
{
    disponibilidad_.Iniciar();
    ventana_.FijarEstado(textos::kEstadoInicial);
}

std::string Comandos::Texto(const std::string& ruta) { return Windows1252DesdeUtf8(ruta); }

void Comandos::LiberarSistema()
{
    sistema_.Liberar();
    ultimaCorrida_.reset();
    ++cambios_;
    disponibilidad_.FijarDiagnostico(false);
}

bool Comandos::Ejecutar(const std::function<void()>& comando)
{
    std::string texto;
    try {
        comando();
        return true;
    } catch (const std::bad_alloc&) {
        texto = textos::kMemoriaInsuficiente;
    } catch (const std::exception& e) {
        texto = e.what();
        if (!texto.empty() && static_cast<unsigned char>(texto.back()) > '.') texto += '.';
    } catch (...) {
        texto = textos::kErrorInesperado;
    }
    // Shown once the error is gone and what the command held is freed.
    ventana_.MensajeError(texto);
    return false;
}

void Comandos::AcercadeKIV1Click() { ventana_.Mensaje(textos::kAcercaDe); }

// --- Open --------------------------------------------------------------------

void Comandos::Abrir1Click()
{
    const std::optional<std::string> ruta = ventana_.ElegirArchivoAbrir(textos::kFiltroOrigen);
    if (!ruta) return;
    disponibilidad_.FijarGuardar(false);
    archivoOrigen_ = *ruta;
    avisosDeCarga_.clear();
    // One read serves the report and the loader. A file that cannot be read,
    // is longer than the limit or is no text stops Open here, before the
    // report or the loaded system changes. Another editor's line ends or
    // UTF-8 are made the system's text first, so that the report shows what
    // the loader reads. Reading stops at the piece that holds a NUL byte: no
    // text file has one, and a gigabyte of them need not be read to say so.
    const auto sinNulos = [](std::string_view pieza) { return pieza.find('\0') == std::string_view::npos; };
    TTextoOrigen origen = PrepararTextoOrigen(CargarArchivo(archivoOrigen_, limiteEntrada_, sinNulos));
    std::string bytes = std::move(origen.bytes);
    ventana_.ReemplazarReporte(bytes);
    ventana_.AgregarLinea("");
    avisosDeCarga_ = std::move(origen.conversiones);
    ventana_.FijarEstado(EstadoDeOrigen());
    LiberarSistema();
    try {
        // The report holds its own copy: the loader takes the bytes and frees
        // them before it builds the rows.
        CargarSistema(std::move(bytes));
    } catch (...) {
        // A load cut short (memory ran out) leaves no half-built system for
        // an ordering to trip over.
        LiberarSistema();
        throw;
    }
}

namespace {

// Whether the error being handled is an allocation that failed.
bool FaltoMemoria()
{
    const std::exception_ptr error = std::current_exception();
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

void Comandos::CargarSistema(std::string&& bytes)
{
    SistemaEcuaciones& nuevo = sistema_.Crear();
    // The loader shows every error it meets as an error of the file, while it
    // handles it. Memory that ran out is no fault of the file: it goes to the
    // general handler instead.
    bool sinMemoria = false;
    TLineaDeTexto lugar;
    const bool fallo = LeerSistemaDeTexto(
        std::move(bytes), nuevo.MatrizIncidencia, nuevo.Variables, nuevo.Funciones,
        [this, &sinMemoria](const std::string& mensaje) {
            if (FaltoMemoria()) sinMemoria = true;
            else ventana_.Mensaje(mensaje);
        },
        &lugar);
    if (sinMemoria) throw std::bad_alloc();
    if (fallo && lugar.numero > 0) {
        // The message keeps its fixed text; where reading stopped goes to the
        // status line.
        avisosDeCarga_.push_back("error en la l\xEDnea " + std::to_string(lugar.numero) + ": " + lugar.texto);
        ventana_.FijarEstado(EstadoDeOrigen());
    }
    ultimaCarga_ = fallo ? Desenlace::Fallido : Desenlace::Completo;
    disponibilidad_.FijarDiagnostico(true);
    if (fallo) {
        // What was read before the error is no system to order: an ordering
        // of it would report a half-read file as ordered.
        disponibilidad_.CargaFallida();
        MostrarEstadoDelError();
    } else {
        Clasificar();
    }
}

std::string Comandos::EstadoDeOrigen() const
{
    std::string estado = "Archivo origen: " + Texto(archivoOrigen_);
    for (std::size_t i = 0; i < avisosDeCarga_.size(); ++i) estado += (i == 0 ? " (" : "; ") + avisosDeCarga_[i];
    if (!avisosDeCarga_.empty()) estado += ")";
    return estado;
}

void Comandos::MostrarEstadoDelError()
{
    // The diagnosis still reads what was read; frozen as a loaded system's
    // lists are, and before the listings, so that no error of theirs leaves
    // the lists sorted.
    sistema_->Variables.Congelar();
    sistema_->Funciones.Congelar();
    ventana_.Mensaje("Error en archivo origen.");
    ventana_.AgregarLinea(textos_reporte::kEstadoAlError);
    MostrarLista(ventana_, textos_reporte::kListaVariables, sistema_->Variables);
    MostrarLista(ventana_, textos_reporte::kListaFunciones, sistema_->Funciones);
    MostrarMatriz(ventana_, textos_reporte::kMatrizIncidencia, sistema_->Funciones, sistema_->Variables,
                  sistema_->MatrizIncidencia);
}

void Comandos::Clasificar()
{
    const std::int32_t funciones = sistema_->MatrizIncidencia.NumFilas();
    const std::int32_t variables = sistema_->MatrizIncidencia.NumColumnas();
    if (funciones > variables) ventana_.Mensaje(textos::kInconsistenteAbrir);
    else if (funciones < variables) ventana_.Mensaje(textos::kIndeterminado);
    disponibilidad_.Clasificar(funciones, variables);
}

// --- Save --------------------------------------------------------------------

void Comandos::Guardar1Click()
{
    const DialogoGuardar dialogo{"Guardar resultados", textos::kFiltroReporte, ".rep",
                                 CambiarExtension(archivoOrigen_, ".rep")};
    const bool habiaSistema = sistema_.Existe();
    const std::optional<std::string> ruta =
        ventana_.ElegirArchivoGuardar(dialogo, [this] { SaveDialog_DestinoClose(); });
    if (!ruta || EsElOrigen(*ruta, textos::kReporteSobreOrigen)) {
        // The dialog's close released the system all the same: said, with
        // the way back, since the orderings are gone from the menu.
        ventana_.FijarEstado(habiaSistema ? textos::kEstadoSinGuardarLiberado : textos::kEstadoSinGuardar);
        return;
    }
    archivoReporte_ = *ruta;
    ventana_.GuardarReporte(archivoReporte_);
    ventana_.FijarEstado("Reporte en archivo: " + Texto(archivoReporte_));
    disponibilidad_.FijarGuardar(false);
}

void Comandos::SaveDialog_DestinoClose()
{
    LiberarSistema();
    disponibilidad_.RetirarOrdenaciones();
}

bool Comandos::EsElOrigen(const std::string& ruta, const char* mensaje)
{
    if (archivoOrigen_.empty() || !MismoArchivo(ruta, archivoOrigen_)) return false;
    ventana_.Mensaje(mensaje);
    return true;
}

} // namespace kiv
