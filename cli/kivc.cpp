// kivc: the batch face of the program's commands. It opens an equation file,
// runs the orderings asked for in the order given, each only where the window
// would offer it at that moment, and writes the report as Save would.
#include "Archivos.h"
#include "Codificacion.h"
#include "Comandos.h"
#include "Descriptor.h"
#include "IdentidadArchivo.h"
#include "PaginasGrandes.h"
#include "Textos.h"
#include "VentanaEnMemoria.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <langinfo.h>
#include <clocale>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using kiv::Comandos;
using kiv::Control;
using kiv::VentanaEnMemoria;

constexpr const char* kUso =
    "Uso: kivc [--md DIGRAFO] [--sh-iteracion DIGRAFO] [--sh-subsistemas DIGRAFO]\n"
    "            [--reporte REPORTE] [--limite-entrada BYTES] ORIGEN\n"
    "\n"
    "Abre el sistema de ecuaciones de ORIGEN (- para la entrada estándar) y lo\n"
    "ordena como la ventana de KIV:\n"
    "  --md DIGRAFO              ordena por matriz diagonalizada (Ordenar MD) y\n"
    "                            escribe el digrafo de bloques en DIGRAFO (.dmd)\n"
    "  --sh-iteracion DIGRAFO    ordena por selección heurística, variante\n"
    "                            Iteración; digrafo en DIGRAFO (.dsh)\n"
    "  --sh-subsistemas DIGRAFO  ordena por selección heurística, variante\n"
    "                            Subsistemas; digrafo en DIGRAFO (.dsh)\n"
    "  --reporte REPORTE         guarda el reporte en REPORTE en vez de\n"
    "                            escribirlo en la salida estándar\n"
    "  --limite-entrada BYTES    no carga un ORIGEN de más de BYTES bytes\n"
    "                            (1073741824, 1 GiB, si no se da)\n"
    "  --help                    muestra esta ayuda\n"
    "  --version                 muestra la versión\n"
    "\n"
    "Las ordenaciones corren en el orden dado. Los digrafos y el reporte se\n"
    "escriben enteros o no se escriben; ninguno puede ser ORIGEN ni otra salida.\n"
    "Los mensajes van a la salida de errores. Estado de salida: 0 si la carga y\n"
    "cada ordenación pedida terminaron bien, 1 si no, 2 si los argumentos no son\n"
    "válidos.\n";

enum class Ordenacion { MD, Iteracion, Subsistemas };

struct Pedido {
    Ordenacion ordenacion;
    std::string digrafo;
};

struct Opciones {
    std::vector<Pedido> pedidos;
    std::optional<std::string> reporte;
    std::uint64_t limiteEntrada = kiv::kLimiteEntrada;
    std::string origen;
};

// The origin "-" is the standard input.
constexpr std::string_view kEntradaEstandar = "-";

// A count of bytes: decimal digits only.
std::optional<std::uint64_t> LeerBytes(std::string_view texto)
{
    std::uint64_t valor = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    if (texto.empty() || error != std::errc() || fin != texto.data() + texto.size()) return std::nullopt;
    return valor;
}

// The option that names each output, for the usage message.
std::string Opcion(const Pedido& pedido)
{
    switch (pedido.ordenacion) {
    case Ordenacion::MD: return "--md";
    case Ordenacion::Iteracion: return "--sh-iteracion";
    case Ordenacion::Subsistemas: return "--sh-subsistemas";
    }
    return "";
}

// An output that is the origin or another output would destroy what was read
// or what was written before it; the paths are compared as files, not as
// spellings. Gives the reason to refuse them, or nothing.
std::optional<std::string> SalidaRepetida(const Opciones& opciones)
{
    struct Salida {
        std::string opcion;
        std::string ruta;
        kiv::IdentidadArchivo identidad;
    };
    std::vector<Salida> salidas;
    for (const Pedido& pedido : opciones.pedidos)
        salidas.push_back({Opcion(pedido), pedido.digrafo, kiv::Identidad(pedido.digrafo)});
    if (opciones.reporte) salidas.push_back({"--reporte", *opciones.reporte, kiv::Identidad(*opciones.reporte)});
    const kiv::IdentidadArchivo origen = opciones.origen == kEntradaEstandar ? kiv::IdentidadEntradaEstandar()
                                                                              : kiv::Identidad(opciones.origen);
    for (std::size_t i = 0; i < salidas.size(); ++i) {
        if (kiv::MismoArchivo(salidas[i].identidad, origen))
            return salidas[i].opcion + " " + salidas[i].ruta + " es el archivo ORIGEN";
        for (std::size_t j = 0; j < i; ++j)
            if (kiv::MismoArchivo(salidas[i].identidad, salidas[j].identidad))
                return salidas[j].opcion + " " + salidas[j].ruta + " y " + salidas[i].opcion + " " +
                       salidas[i].ruta + " son el mismo archivo";
    }
    return std::nullopt;
}

// Parses the command line; exits with 0 for --help and --version, 2 for misuse.
Opciones LeerOpciones(int argc, char** argv)
{
    const auto usoIncorrecto = [](const std::string& motivo) {
        std::cerr << "kivc: " << motivo << "\n\n" << kUso;
        std::exit(2);
    };
    Opciones opciones;
    std::optional<std::string> origen;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUso;
            std::exit(0);
        }
        if (arg == "--version") {
            std::cout << "kivc (KIV) " << kiv::textos::kVersion << "\n";
            std::exit(0);
        }
        const auto valor = [&]() -> std::string {
            if (i + 1 >= argc) usoIncorrecto("falta el archivo después de " + std::string(arg));
            return argv[++i];
        };
        if (arg == "--md") opciones.pedidos.push_back({Ordenacion::MD, valor()});
        else if (arg == "--sh-iteracion") opciones.pedidos.push_back({Ordenacion::Iteracion, valor()});
        else if (arg == "--sh-subsistemas") opciones.pedidos.push_back({Ordenacion::Subsistemas, valor()});
        else if (arg == "--reporte") {
            if (opciones.reporte) usoIncorrecto("--reporte se da una sola vez");
            opciones.reporte = valor();
        } else if (arg == "--limite-entrada") {
            if (i + 1 >= argc) usoIncorrecto("falta la cantidad de bytes después de --limite-entrada");
            const std::optional<std::uint64_t> limite = LeerBytes(argv[++i]);
            if (!limite) usoIncorrecto("--limite-entrada espera una cantidad de bytes, no " + std::string(argv[i]));
            opciones.limiteEntrada = *limite;
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "--") usoIncorrecto("opción desconocida " + std::string(arg));
        else {
            if (arg == "--") {
                if (i + 1 >= argc) break;
                ++i;
            }
            if (origen) usoIncorrecto("sobra el argumento " + std::string(argv[i]));
            origen = argv[i];
        }
    }
    if (!origen) usoIncorrecto("falta el archivo ORIGEN");
    opciones.origen = *origen;
    if (const std::optional<std::string> motivo = SalidaRepetida(opciones)) usoIncorrecto(*motivo);
    return opciones;
}

// Messages are Windows-1252 text; a UTF-8 terminal gets them converted.
std::string ParaTerminal(std::string texto)
{
    for (std::size_t p = texto.find('\r'); p != std::string::npos; p = texto.find('\r', p + 3))
        texto.replace(p, 1, " / ");
    const std::string_view juego = nl_langinfo(CODESET);
    return juego == "UTF-8" ? kiv::Utf8DesdeWindows1252(texto) : texto;
}

bool Disponible(const VentanaEnMemoria& ventana, Ordenacion ordenacion)
{
    switch (ordenacion) {
    case Ordenacion::MD: return ventana.Habilitado(Control::OrdenarMD1);
    case Ordenacion::Iteracion:
        return ventana.Habilitado(Control::OrdenarSH1) && ventana.Habilitado(Control::Iteracion1);
    case Ordenacion::Subsistemas:
        return ventana.Habilitado(Control::OrdenarSH1) && ventana.Habilitado(Control::Subsistemas1);
    }
    return false;
}

const char* Nombre(Ordenacion ordenacion)
{
    switch (ordenacion) {
    case Ordenacion::MD: return "Ordenar MD";
    case Ordenacion::Iteracion: return "Ordenar SH, Iteración";
    case Ordenacion::Subsistemas: return "Ordenar SH, Subsistemas";
    }
    return "";
}

// Runs one ordering as a click on its menu item would; true when it completed.
bool Ordenar(Comandos& comandos, VentanaEnMemoria& ventana, const Pedido& pedido)
{
    if (!Disponible(ventana, pedido.ordenacion)) {
        std::cerr << "kivc: " << Nombre(pedido.ordenacion) << " no está disponible para este sistema en este momento\n";
        return false;
    }
    ventana.Responder(pedido.digrafo);
    const bool sinError = comandos.Ejecutar([&] {
        if (pedido.ordenacion == Ordenacion::MD) comandos.OrdenarMD1Click();
        else comandos.Iteracion1Click(pedido.ordenacion == Ordenacion::Iteracion ? Control::Iteracion1
                                                                                  : Control::Subsistemas1);
    });
    return sinError && comandos.UltimaOrdenacion() == Comandos::Desenlace::Completo;
}

// Writes the report as Save writes it, to the named file or to stdout.
bool EscribirReporte(Comandos& comandos, VentanaEnMemoria& ventana, const std::optional<std::string>& ruta)
{
    if (ruta) return comandos.Ejecutar([&] { ventana.GuardarReporte(*ruta); });
    if (kiv::EscribirTodo(STDOUT_FILENO, ventana.TextoDelReporte())) return true;
    std::cerr << "kivc: no se pudo escribir el reporte en la salida estándar: " << std::strerror(errno) << "\n";
    return false;
}

int Correr(const Opciones& opciones)
{
    VentanaEnMemoria ventana;
    ventana.AlMostrar([](const std::string& texto) {
        std::cerr << kiv::textos::kTitulo << ": " << ParaTerminal(texto) << "\n";
    });
    Comandos comandos(ventana);
    comandos.Iniciar();
    comandos.FijarLimiteEntrada(opciones.limiteEntrada);

    // The standard input is read as the file that the system gives for it.
    ventana.Responder(opciones.origen == kEntradaEstandar ? std::string("/dev/stdin") : opciones.origen);
    bool bien = comandos.Ejecutar([&] { comandos.Abrir1Click(); }) &&
                comandos.UltimaCarga() == Comandos::Desenlace::Completo;
    for (const Pedido& pedido : opciones.pedidos) bien = Ordenar(comandos, ventana, pedido) && bien;
    bien = EscribirReporte(comandos, ventana, opciones.reporte) && bien;
    comandos.FormClose();
    return bien ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_CTYPE, "");
    kiv::detalle::DevolverBloquesGrandesAlLiberar();
    // The commands show their own errors; whatever still escapes them (the
    // showing itself failing) ends kivc with a message, never silently.
    try {
        return Correr(LeerOpciones(argc, argv));
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: %s\n", kiv::textos::kTitulo, kiv::textos::kMemoriaInsuficiente);
    } catch (...) {
        std::fprintf(stderr, "%s: %s\n", kiv::textos::kTitulo, kiv::textos::kErrorInesperado);
    }
    return 1;
}
