#include "cli/Opciones.h"

#include "app/Textos.h"
#include "core/Archivos.h"
#include "core/IdentidadArchivo.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace kiv::kivc {

namespace {

const char* const kUso =
    "Uso: kivc [--md DIGRAFO] [--sh-iteracion DIGRAFO] [--sh-subsistemas DIGRAFO]\n"
    "            [--mi] [--diagnostico] [--imagen-matriz ARCHIVO] [--imagen-digrafo ARCHIVO]\n"
    "            [--reporte REPORTE] [--json ARCHIVO] [--limite-entrada BYTES]\n"
    "            [--esfuerzo-mi N] ORIGEN\n"
    "\n"
    "Abre el sistema de ecuaciones de ORIGEN (- para la entrada estándar; un\n"
    "archivo Matrix Market se reconoce por su encabezado) y lo ordena como la\n"
    "ventana de KIV:\n"
    "  --md DIGRAFO              ordena por matriz diagonalizada (Ordenar MD) y\n"
    "                            escribe el digrafo de bloques en DIGRAFO (.dmd)\n"
    "  --sh-iteracion DIGRAFO    ordena por selección heurística, variante\n"
    "                            Iteración; digrafo en DIGRAFO (.dsh)\n"
    "  --sh-subsistemas DIGRAFO  ordena por selección heurística, variante\n"
    "                            Subsistemas; digrafo en DIGRAFO (.dsh)\n"
    "  --mi                      ordena con mínimas variables de iteración\n"
    "                            (Ordenar MI): cada bloque de MD desgarrado, con\n"
    "                            su cota inferior; no escribe digrafo\n"
    "  --diagnostico             agrega al reporte el diagnóstico estructural:\n"
    "                            rango y partes sobre- y subdeterminada\n"
    "  --imagen-matriz ARCHIVO   dibuja la matriz de incidencia en ARCHIVO (.png o\n"
    "                            .svg): en el orden de carga o en el de la última\n"
    "                            ordenación completa dada antes de esta opción\n"
    "  --imagen-digrafo ARCHIVO  dibuja el digrafo de bloques de la última\n"
    "                            ordenación completa dada antes (.png o .svg)\n"
    "  --reporte REPORTE         guarda el reporte en REPORTE en vez de\n"
    "                            escribirlo en la salida estándar\n"
    "  --json ARCHIVO            escribe los resultados de la corrida en ARCHIVO,\n"
    "                            en JSON (UTF-8)\n"
    "  --limite-entrada BYTES    no carga un ORIGEN de más de BYTES bytes\n"
    "                            (1073741824, 1 GiB, si no se da)\n"
    "  --esfuerzo-mi N           trabajo por bloque de --mi, en unidades de\n"
    "                            trabajo, no en segundos: la misma entrada da el\n"
    "                            mismo resultado en cualquier máquina\n"
    "  --help                    muestra esta ayuda\n"
    "  --version                 muestra la versión\n"
    "\n"
    "Las ordenaciones, el diagnóstico y las imágenes corren en el orden dado. Los\n"
    "digrafos, las imágenes, el reporte y el JSON se escriben enteros o no se\n"
    "escriben; ninguno puede ser ORIGEN ni otra salida (ni la salida estándar, si\n"
    "el reporte va a ella). Si ORIGEN no se puede leer no se escribe nada, y el\n"
    "JSON sólo si la carga terminó bien. Los mensajes van a la salida de errores.\n"
    "Estado de salida: 0 si la carga y cada orden pedida terminaron bien, 1 si\n"
    "no, 2 si los argumentos no son válidos.\n";

// A command line kivc cannot take; the message says why.
class UsoIncorrecto : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Rechazar(const std::string& motivo)
{
    std::cerr << "kivc: " << motivo << "\n\n" << kUso;
    std::exit(2);
}

// A count of bytes: decimal digits only.
std::uint64_t LeerBytes(std::string_view texto)
{
    std::uint64_t valor = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    if (texto.empty() || error != std::errc() || fin != texto.data() + texto.size())
        throw UsoIncorrecto("--limite-entrada espera una cantidad de bytes, no " + std::string(texto));
    return valor;
}

// A work budget: a positive count in decimal digits.
std::int64_t LeerEsfuerzo(std::string_view texto)
{
    std::int64_t valor = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    if (texto.empty() || error != std::errc() || fin != texto.data() + texto.size() || valor <= 0)
        throw UsoIncorrecto("--esfuerzo-mi espera una cantidad positiva de trabajo, no " + std::string(texto));
    return valor;
}

// An option given at most once.
void Una(std::optional<std::string>& destino, const char* opcion, const std::string& valor)
{
    if (destino) throw UsoIncorrecto(std::string(opcion) + " se da una sola vez");
    destino = valor;
}

// Whether the standard output is a regular file. A terminal is read and
// written at once without harm (the origin "-" typed in, the report shown on
// the same screen); a file is not.
bool SalidaEstandarEsArchivo()
{
    struct stat info {};
    return ::fstat(STDOUT_FILENO, &info) == 0 && S_ISREG(info.st_mode);
}

// An output that is the origin or another output would destroy what was read
// or what was written before it; the paths are compared as files, not as
// spellings, and the report goes to the standard output unless --reporte
// names a file. The null device takes any number of outputs without loss.
// Gives the reason to refuse them, or nothing.
std::optional<std::string> SalidaRepetida(const Opciones& opciones)
{
    struct Salida {
        std::string nombre; // as the reason names it: "--json a.json"
        IdentidadArchivo identidad;
    };
    std::vector<Salida> salidas;
    if (!opciones.reporte) salidas.push_back({"la salida estándar", IdentidadSalidaEstandar()});
    const auto agregar = [&](const std::string& opcion, const std::string& ruta) {
        salidas.push_back({opcion + " " + ruta, Identidad(ruta)});
    };
    for (const Pedido& pedido : opciones.pedidos)
        if (pedido.tarea->valor != nullptr) agregar(pedido.tarea->opcion, pedido.valor);
    if (opciones.reporte) agregar("--reporte", *opciones.reporte);
    if (opciones.json) agregar("--json", *opciones.json);
    const IdentidadArchivo origen =
        opciones.origen == kEntradaEstandar ? IdentidadEntradaEstandar() : Identidad(opciones.origen);
    const IdentidadArchivo nulo = Identidad("/dev/null");
    for (std::size_t i = 0; i < salidas.size(); ++i) {
        if (MismoArchivo(salidas[i].identidad, nulo)) continue;
        const bool salidaEstandar = !opciones.reporte && i == 0;
        if (MismoArchivo(salidas[i].identidad, origen) && (!salidaEstandar || SalidaEstandarEsArchivo()))
            return salidas[i].nombre + " es el archivo ORIGEN";
        for (std::size_t j = 0; j < i; ++j)
            if (MismoArchivo(salidas[i].identidad, salidas[j].identidad))
                return salidas[j].nombre + " y " + salidas[i].nombre + " son el mismo archivo";
    }
    return std::nullopt;
}

// An argument that no option takes: an unknown option, or a second ORIGEN.
std::string Sobrante(const std::string& argumento)
{
    if (argumento.size() > 1 && argumento[0] == '-') return "opción desconocida " + argumento;
    return "sobra el argumento " + argumento;
}

// --help and --version answer where they stand, unless an argument before
// them was already wrong (CLI11 keeps those for the end).
void Responder(const CLI::App& app, const std::string& respuesta)
{
    if (!app.remaining().empty()) throw UsoIncorrecto(Sobrante(app.remaining().front()));
    std::cout << respuesta;
    std::exit(0);
}

// Every option runs its callback as it is met (trigger_on_parse), so that
// the ordered ones are recorded in command-line order and --help answers
// where it stands.
void Declarar(CLI::App& app, Opciones& opciones)
{
    app.set_help_flag();
    app.add_flag_callback("-h,--help", [&app] { Responder(app, kUso); })->trigger_on_parse();
    app.add_flag_callback("--version", [&app] { Responder(app, std::string("kivc (KIV) ") + textos::kVersion + "\n"); })
        ->trigger_on_parse();
    for (const Tarea& tarea : Tareas()) {
        CLI::Option* opcion = tarea.valor == nullptr
                                  ? app.add_flag_callback(tarea.opcion,
                                                          [&] {
                                                              opciones.pedidos.push_back({&tarea, ""});
                                                          })
                                  : app.add_option_function<std::string>(tarea.opcion, [&](const std::string& valor) {
                                        opciones.pedidos.push_back({&tarea, valor});
                                    });
        opcion->trigger_on_parse();
    }
    app.add_option_function<std::string>("--reporte",
                                         [&](const std::string& v) { Una(opciones.reporte, "--reporte", v); })
        ->trigger_on_parse();
    app.add_option_function<std::string>("--json", [&](const std::string& v) { Una(opciones.json, "--json", v); })
        ->trigger_on_parse();
    app.add_option_function<std::string>("--limite-entrada",
                                         [&](const std::string& v) { opciones.limiteEntrada = LeerBytes(v); })
        ->trigger_on_parse();
    app.add_option_function<std::string>("--esfuerzo-mi",
                                         [&](const std::string& v) { opciones.esfuerzoMI = LeerEsfuerzo(v); })
        ->trigger_on_parse();
    app.add_option("ORIGEN", opciones.origen);
}

// The reason for one of CLI11's refusals, in kivc's words. An option's value
// is taken whatever it looks like, so only the last argument can lack one.
std::string Motivo(const CLI::ParseError& error, const CLI::App& app, int argc, char** argv)
{
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr && argc > 1) {
        const std::string opcion = argv[argc - 1];
        if (opcion == "--limite-entrada") return "falta la cantidad de bytes después de --limite-entrada";
        if (opcion == "--esfuerzo-mi") return "falta la cantidad de trabajo después de --esfuerzo-mi";
        return "falta el archivo después de " + opcion;
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr && !app.remaining().empty())
        return Sobrante(app.remaining().front());
    return error.what();
}

} // namespace

Opciones LeerOpciones(int argc, char** argv)
{
    Opciones opciones;
    opciones.limiteEntrada = kLimiteEntrada;
    CLI::App app("", "kivc");
    Declarar(app, opciones);
    try {
        app.parse(argc, argv);
    } catch (const UsoIncorrecto& e) {
        Rechazar(e.what());
    } catch (const CLI::ParseError& e) {
        Rechazar(Motivo(e, app, argc, argv));
    }
    if (app.count("ORIGEN") == 0) Rechazar("falta el archivo ORIGEN");
    for (const Pedido& pedido : opciones.pedidos)
        if (pedido.tarea->objecion != nullptr)
            if (const char* objecion = pedido.tarea->objecion(pedido.valor))
                Rechazar(std::string(pedido.tarea->opcion) + " " + pedido.valor + ": " + objecion);
    if (const std::optional<std::string> motivo = SalidaRepetida(opciones)) Rechazar(*motivo);
    return opciones;
}

} // namespace kiv::kivc
