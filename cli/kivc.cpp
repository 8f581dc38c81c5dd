// kivc: the batch face of the program's commands. It opens an equation file,
// runs the orderings asked for in the order given, each only where the window
// would offer it at that moment, and writes the report as Save would.
#include "Codificacion.h"
#include "Comandos.h"
#include "Textos.h"
#include "PaginasGrandes.h"
#include "VentanaEnMemoria.h"

#include <cstdio>
#include <iostream>
#include <langinfo.h>
#include <clocale>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kiv::Comandos;
using kiv::Control;
using kiv::VentanaEnMemoria;

constexpr const char* kUso =
    "Uso: kivc [--md DIGRAFO] [--sh-iteracion DIGRAFO] [--sh-subsistemas DIGRAFO]\n"
    "            [--reporte REPORTE] ORIGEN\n"
    "\n"
    "Abre el sistema de ecuaciones de ORIGEN y lo ordena como la ventana de KIV:\n"
    "  --md DIGRAFO              ordena por matriz diagonalizada (Ordenar MD) y\n"
    "                            escribe el digrafo de bloques en DIGRAFO (.dmd)\n"
    "  --sh-iteracion DIGRAFO    ordena por selección heurística, variante\n"
    "                            Iteración; digrafo en DIGRAFO (.dsh)\n"
    "  --sh-subsistemas DIGRAFO  ordena por selección heurística, variante\n"
    "                            Subsistemas; digrafo en DIGRAFO (.dsh)\n"
    "  --reporte REPORTE         guarda el reporte en REPORTE en vez de\n"
    "                            escribirlo en la salida estándar\n"
    "  --help                    muestra esta ayuda\n"
    "  --version                 muestra la versión\n"
    "\n"
    "Las ordenaciones corren en el orden dado. Los mensajes van a la salida de\n"
    "errores. Estado de salida: 0 si la carga y cada ordenación pedida\n"
    "terminaron bien, 1 si no, 2 si los argumentos no son válidos.\n";

enum class Ordenacion { MD, Iteracion, Subsistemas };

struct Pedido {
    Ordenacion ordenacion;
    std::string digrafo;
};

struct Opciones {
    std::vector<Pedido> pedidos;
    std::optional<std::string> reporte;
    std::string origen;
};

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
    const std::string& texto = ventana.TextoDelReporte();
    std::fwrite(texto.data(), 1, texto.size(), stdout);
    return std::fflush(stdout) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_CTYPE, "");
    kiv::detalle::DevolverBloquesGrandesAlLiberar();
    const Opciones opciones = LeerOpciones(argc, argv);

    VentanaEnMemoria ventana;
    ventana.AlMostrar([](const std::string& texto) {
        std::cerr << kiv::textos::kTitulo << ": " << ParaTerminal(texto) << "\n";
    });
    Comandos comandos(ventana);
    comandos.Iniciar();

    ventana.Responder(opciones.origen);
    bool bien = comandos.Ejecutar([&] { comandos.Abrir1Click(); }) &&
                comandos.UltimaCarga() == Comandos::Desenlace::Completo;
    for (const Pedido& pedido : opciones.pedidos) bien = Ordenar(comandos, ventana, pedido) && bien;
    bien = EscribirReporte(comandos, ventana, opciones.reporte) && bien;
    comandos.FormClose();
    return bien ? 0 : 1;
}
