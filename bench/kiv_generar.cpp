// kiv_generar: writes a large equation system for the ordering benchmarks.
#include "bench/GeneradorSistemas.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

using kiv::generador::Forma;

// Shared by both ways out: --help prints it on standard output and ends with 0, a usage error
// prints it on standard error after the reason.
constexpr const char* kUso =
    "Uso: kiv_generar --ecuaciones N [--semilla S] [--forma planta|anillo] SALIDA\n"
    "\n"
    "Escribe en SALIDA un sistema de N funciones en el formato de KIV:\n"
    "  --forma planta   (por omisión) unidades en serie con reciclos, algunas\n"
    "                   secciones grandes acopladas y unas pocas plantas aparte\n"
    "  --forma anillo   f_i usa x_i y x_(i+1 mod N): un solo bloque de N\n"
    "  --forma fila-larga        una sola función con N variables\n"
    "  --forma variable-densa    f_i usa x e y_i: x está en todas las funciones\n"
    "  --forma triangular-densa  f_i usa x_0 .. x_i: N bloques, todos unidos\n"
    "  --forma nombres-que-chocan  f_i usa v_i; los nombres comparten un valor\n"
    "                   del hash de cadenas de la biblioteca estándar\n"
    "  --semilla S      la misma semilla da el mismo archivo (por omisión 1)\n";

// What the command line asks for. The defaults stand for options left out, except that 0 equations
// means the option was not given, which LeerOpciones refuses.
struct Opciones {
    std::int32_t ecuaciones = 0;
    std::uint64_t semilla = 1;
    Forma forma = Forma::Planta;
    std::string salida;
};

// Ends the process with status 2, apart from the 1 that main returns when the file cannot be
// written. Since it never returns, callers go on without a branch for the failed case.
[[noreturn]] void UsoIncorrecto(const std::string& motivo)
{
    std::cerr << "kiv_generar: " << motivo << "\n\n" << kUso;
    std::exit(2);
}

template <typename T>
T Numero(std::string_view texto, T minimo)
{
    T valor{};
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    // The whole text must be the number: "12x" stops at the x, "5000000000" overflows an int32,
    // and "0" is below a minimum of 1. For the unsigned seed, "-1" fails because from_chars takes
    // no minus sign there.
    if (error != std::errc() || fin != texto.data() + texto.size() || valor < minimo)
        UsoIncorrecto("número no válido: " + std::string(texto));
    return valor;
}

Opciones LeerOpciones(int argc, char** argv)
{
    Opciones opciones;
    std::optional<std::string> salida;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUso;
            std::exit(0);
        }
        // Takes the argument after the option and moves i, captured by reference, past it, so the
        // loop does not read it again. It is taken even if it starts with a dash: "--ecuaciones
        // -5" fails later, in Numero.
        const auto valor = [&]() -> std::string_view {
            if (i + 1 >= argc) UsoIncorrecto("falta el valor después de " + std::string(arg));
            return argv[++i];
        };
        if (arg == "--ecuaciones") opciones.ecuaciones = Numero<std::int32_t>(valor(), 1);
        else if (arg == "--semilla") opciones.semilla = Numero<std::uint64_t>(valor(), 0);
        else if (arg == "--forma") {
            const std::string_view forma = valor();
            if (forma == "planta") opciones.forma = Forma::Planta;
            else if (forma == "anillo") opciones.forma = Forma::Anillo;
            else if (forma == "fila-larga") opciones.forma = Forma::FilaLarga;
            else if (forma == "variable-densa") opciones.forma = Forma::VariableDensa;
            else if (forma == "triangular-densa") opciones.forma = Forma::TriangularDensa;
            else if (forma == "nombres-que-chocan") opciones.forma = Forma::NombresQueChocan;
            else UsoIncorrecto("forma desconocida: " + std::string(forma));
        } else if (arg.starts_with("-")) UsoIncorrecto("opción desconocida: " + std::string(arg));
        else if (salida) UsoIncorrecto("sobra el argumento " + std::string(arg));
        else salida = std::string(arg);
    }
    // Checked after the loop because options and output may come in any order. Numero refuses 0,
    // so a 0 here can only be the default.
    if (opciones.ecuaciones == 0) UsoIncorrecto("falta --ecuaciones");
    if (!salida) UsoIncorrecto("falta el archivo de salida");
    opciones.salida = *salida;
    return opciones;
}

} // namespace

int main(int argc, char** argv)
{
    const Opciones opciones = LeerOpciones(argc, argv);
    const auto sistema = kiv::generador::Generar(opciones.forma, opciones.ecuaciones, opciones.semilla);
    std::ofstream archivo(opciones.salida, std::ios::binary | std::ios::trunc);
    archivo << kiv::generador::TextoDelSistema(sistema);
    // Closing flushes what is still buffered, so a late write error shows in the test below; left
    // to the destructor it would go unnoticed. A failed open also ends there.
    archivo.close();
    if (!archivo) {
        std::cerr << "kiv_generar: no se pudo escribir " << opciones.salida << "\n";
        return 1;
    }
    std::cout << opciones.salida << ": " << sistema.funciones.size() << " ecuaciones, " << sistema.Incidencias()
              << " incidencias\n";
    return 0;
}
