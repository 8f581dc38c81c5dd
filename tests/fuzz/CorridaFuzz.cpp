// Fuzz target of whole runs, as the window or kivc drives the commands: Open
// of the input's file (refused only when it is no text), then the orderings that its first byte chooses, each
// only when it is offered at that moment, then Save when it is offered. No
// error may escape a command; the saved report is the report's bytes; and on
// small systems the literal procedures give the same report and digraphs.
//
// Input: byte 0 picks up to four steps, two bits each from the lowest (0
// none, 1 Ordenar MD, 2 Iteración, 3 Subsistemas); the rest is the file.
#include "tests/fuzz/Contrato.h"

#include "app/Comandos.h"
#include "app/VentanaEnMemoria.h"
#include "core/Archivos.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kiv::Comandos;
using kiv::Control;
using kiv::VentanaEnMemoria;
using kiv::fuzz::Exigir;

// Systems this small are ordered by the literal procedures too, whose trials
// grow fast with the size of a block.
constexpr std::int32_t kFilasParaReferencia = 10;

// One folder per process for the origin and the outputs, removed at exit.
const fs::path& Carpeta()
{
    static const fs::path carpeta = [] {
        fs::path c = fs::temp_directory_path() / ("kiv-fuzz-corrida-" + std::to_string(::getpid()));
        fs::create_directories(c);
        std::atexit([] {
            std::error_code ignorado;
            fs::remove_all(Carpeta(), ignorado);
        });
        return c;
    }();
    return carpeta;
}

std::string Ruta(const char* nombre) { return (Carpeta() / nombre).string(); }

enum class Paso { Ninguno, MD, Iteracion, Subsistemas };

const char* const kDigrafos[] = {"", "md.dmd", "iteracion.dsh", "subsistemas.dsh"};

bool Ofrecido(const VentanaEnMemoria& v, Paso paso)
{
    switch (paso) {
    case Paso::Ninguno: return false;
    case Paso::MD: return v.Habilitado(Control::OrdenarMD1);
    case Paso::Iteracion: return v.Habilitado(Control::OrdenarSH1) && v.Habilitado(Control::Iteracion1);
    case Paso::Subsistemas: return v.Habilitado(Control::OrdenarSH1) && v.Habilitado(Control::Subsistemas1);
    }
    return false;
}

struct Corrida {
    std::int32_t filas = 0;
    std::string reporte;
    std::vector<std::string> digrafos; // in the order of the steps run
};

void SinErrores(const VentanaEnMemoria& v, const char* orden)
{
    Exigir(v.Errores().empty(), std::string("ningun error escapa de ") + orden,
           v.Errores().empty() ? "" : v.Errores().front());
}

Corrida Correr(std::uint8_t eleccion, bool referencias)
{
    VentanaEnMemoria ventana;
    Comandos comandos(ventana);
    comandos.Iniciar();
    comandos.UsarReferencias(referencias);
    ventana.Responder(Ruta("origen.txt"));
    comandos.Ejecutar([&] { comandos.Abrir1Click(); });
    Corrida corrida;
    // A file that is no text (a NUL byte, UTF-8 beyond Windows-1252) is
    // refused before anything is loaded; nothing else may stop Open.
    if (!ventana.Errores().empty() && !comandos.Sistema().Existe()) {
        const std::string& error = ventana.Errores().front();
        Exigir(error.starts_with("El archivo no es de texto") || error.starts_with("La l\xEDnea "),
               "Abrir solo rechaza lo que no es texto", error);
        return corrida;
    }
    SinErrores(ventana, "Abrir");
    corrida.filas = comandos.Sistema()->MatrizIncidencia.NumFilas();
    for (int i = 0; i < 4; ++i) {
        const auto paso = static_cast<Paso>((eleccion >> (2 * i)) & 3);
        if (!Ofrecido(ventana, paso)) continue;
        const std::string digrafo = Ruta(kDigrafos[static_cast<int>(paso)]);
        ventana.Responder(digrafo);
        comandos.Ejecutar([&] {
            if (paso == Paso::MD) comandos.OrdenarMD1Click();
            else comandos.Iteracion1Click(paso == Paso::Iteracion ? Control::Iteracion1 : Control::Subsistemas1);
        });
        SinErrores(ventana, "una ordenacion");
        corrida.digrafos.push_back(kiv::LeerArchivo(digrafo));
    }
    if (ventana.Habilitado(Control::Guardar1)) {
        ventana.Responder(Ruta("reporte.rep"));
        comandos.Ejecutar([&] { comandos.Guardar1Click(); });
        SinErrores(ventana, "Guardar");
        Exigir(kiv::LeerArchivo(Ruta("reporte.rep")) == ventana.TextoDelReporte(),
               "el reporte guardado es el texto del reporte");
    }
    static const std::regex memoria("Memoria consumida: [0-9]+");
    corrida.reporte = std::regex_replace(ventana.TextoDelReporte(), memoria, "Memoria consumida: N");
    return corrida;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo)
{
    if (largo == 0) return 0;
    kiv::CrearArchivo(Ruta("origen.txt"), std::string(reinterpret_cast<const char*>(datos) + 1, largo - 1));
    const Corrida rapida = Correr(datos[0], false);
    if (rapida.filas > kFilasParaReferencia) return 0;
    const Corrida literal = Correr(datos[0], true);
    Exigir(rapida.reporte == literal.reporte, "el mismo reporte que los procedimientos literales");
    Exigir(rapida.digrafos == literal.digrafos, "los mismos digrafos que los procedimientos literales");
    return 0;
}
