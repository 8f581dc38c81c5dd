// kivc's command line: its usage text and the options it takes.
#pragma once

#include "cli/Tareas.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiv::kivc {

// An ordered option as given: the command and its value ("" for none).
struct Pedido {
    const Tarea* tarea;
    std::string valor;
};

struct Opciones {
    std::vector<Pedido> pedidos; // in command-line order
    std::optional<std::string> reporte;
    std::optional<std::string> json;
    std::uint64_t limiteEntrada = 0;
    std::int64_t esfuerzoMI = 0; // 0: the default work budget
    std::string origen;
};

// The origin "-" is the standard input.
inline constexpr const char* kEntradaEstandar = "-";

// Parses the command line. --help and --version print and exit with 0 when
// they are met; misuse prints the reason and the usage on stderr and exits
// with 2, as does an output that is the origin or another output.
Opciones LeerOpciones(int argc, char** argv);

} // namespace kiv::kivc
