#include "Comandos.h"

#include "Archivos.h"
#include "Codificacion.h"
#include "IdentidadArchivo.h"
#include "LeerSistema.h"
#include "Listados.h"
#include "Rutas.h"
#include "Textos.h"

#include <exception>
#include <new>

namespace kiv {

void Comandos::FijarMD(bool habilitado)
{
    ventana_.Habilitar(Control::OrdenarMD1, habilitado);
    ventana_.Habilitar(Control::ToolButton_OrdenarMD, habilitado);
}

void Comandos::FijarSH(bool habilitado)
{
    ventana_.Habilitar(Control::OrdenarSH1, habilitado);
    ventana_.Habilitar(Control::ToolButton_OrdenarSH, habilitado);
}

void Comandos::FijarGuardar(bool habilitado)
{
    ventana_.Habilitar(Control::Guardar1, habilitado);
    ventana_.Habilitar(Control::ToolButton_Guardar, habilitado);
}

void Comandos::Iniciar()
{
    for (Control siempre : {Control::Abrir1, Control::ToolButton_Abrir, Control::Salir1, Control::AcercadeKIV1})
        ventana_.Habilitar(siempre, true);
    FijarMD(false);
    FijarSH(false);
    FijarGuardar(false);
    ventana_.Habilitar(Control::Iteracion1, true);
    ventana_.Habilitar(Control::Subsistemas1, true);
    ventana_.FijarTag(Control::OrdenarMD1, 0);
    ventana_.FijarTag(Control::OrdenarSH1, 0);
    ventana_.FijarEstado(textos::kEstadoInicial);
}

std::string Comandos::Texto(const std::string& ruta) { return Windows1252DesdeUtf8(ruta); }

void Comandos::LiberarSistema()
{
    sistema_.MatrizIncidencia.reset();
    sistema_.Variables.reset();
    sistema_.Funciones.reset();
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
    FijarGuardar(false);
    archivoOrigen_ = *ruta;
    // One read serves the report and the loader. A file that cannot be read,
    // or is longer than the limit, stops Open here, before the report or the
    // loaded system changes.
    std::string bytes = CargarArchivo(archivoOrigen_, limiteEntrada_);
    ventana_.ReemplazarReporte(bytes);
    ventana_.AgregarLinea("");
    ventana_.FijarEstado("Archivo origen: " + Texto(archivoOrigen_));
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
    // The three objects come together or not at all.
    SistemaCargado nuevo;
    nuevo.MatrizIncidencia = std::make_unique<TMatriz>();
    nuevo.Variables = std::make_unique<TListaNombres>();
    nuevo.Funciones = std::make_unique<TListaNombres>();
    sistema_ = std::move(nuevo);
    // The loader shows every error it meets as an error of the file, while it
    // handles it. Memory that ran out is no fault of the file: it goes to the
    // general handler instead.
    bool sinMemoria = false;
    const bool fallo = LeerSistemaDeTexto(std::move(bytes), *sistema_.MatrizIncidencia, *sistema_.Variables,
                                          *sistema_.Funciones, [this, &sinMemoria](const std::string& mensaje) {
                                              if (FaltoMemoria()) sinMemoria = true;
                                              else ventana_.Mensaje(mensaje);
                                          });
    if (sinMemoria) throw std::bad_alloc();
    ultimaCarga_ = fallo ? Desenlace::Fallido : Desenlace::Completo;
    if (fallo) MostrarEstadoDelError();
    else Clasificar();
}

void Comandos::MostrarEstadoDelError()
{
    // The orderings may still run on what was read; from here on a name they
    // add goes to the end, so that no position already used moves. Frozen
    // before the listings, so that no error of theirs leaves the lists sorted.
    sistema_.Variables->Congelar();
    sistema_.Funciones->Congelar();
    ventana_.Mensaje("Error en archivo origen.");
    ventana_.AgregarLinea("Estado al momento del error");
    MostrarLista(ventana_, "Lista de variables", *sistema_.Variables);
    MostrarLista(ventana_, "Lista de funciones", *sistema_.Funciones);
    MostrarMatriz(ventana_, "Matriz de incidencia", *sistema_.Funciones, *sistema_.Variables,
                  *sistema_.MatrizIncidencia);
}

void Comandos::Clasificar()
{
    const std::int32_t funciones = sistema_.MatrizIncidencia->NumFilas();
    const std::int32_t variables = sistema_.MatrizIncidencia->NumColumnas();
    if (funciones > variables) ventana_.Mensaje(textos::kInconsistenteAbrir);
    else if (funciones < variables) ventana_.Mensaje(textos::kIndeterminado);
    FijarMD(funciones == variables);
    const bool heuristica = funciones <= variables;
    FijarSH(heuristica);
    ventana_.Habilitar(Control::Iteracion1, heuristica);
    ventana_.Habilitar(Control::Subsistemas1, heuristica);
}

// --- Save --------------------------------------------------------------------

void Comandos::Guardar1Click()
{
    const DialogoGuardar dialogo{"Guardar resultados", textos::kFiltroReporte, ".rep",
                                 CambiarExtension(archivoOrigen_, ".rep")};
    const std::optional<std::string> ruta =
        ventana_.ElegirArchivoGuardar(dialogo, [this] { SaveDialog_DestinoClose(); });
    if (!ruta || EsElOrigen(*ruta, textos::kReporteSobreOrigen)) return;
    archivoReporte_ = *ruta;
    ventana_.GuardarReporte(archivoReporte_);
    ventana_.FijarEstado("Reporte en archivo: " + Texto(archivoReporte_));
    FijarGuardar(false);
}

void Comandos::SaveDialog_DestinoClose()
{
    LiberarSistema();
    FijarMD(false);
    FijarSH(false);
}

bool Comandos::EsElOrigen(const std::string& ruta, const char* mensaje)
{
    if (archivoOrigen_.empty() || !MismoArchivo(ruta, archivoOrigen_)) return false;
    ventana_.Mensaje(mensaje);
    return true;
}

} // namespace kiv
