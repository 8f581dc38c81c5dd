// The report: the running text in which everything the system finds is
// written, line by line. Commands and listings only append to it.
#pragma once

#include <string_view>

namespace kiv {

class Reporte {
public:
    virtual ~Reporte() = default;
    // Appends one line; a CR inside it stays an ordinary character.
    virtual void AgregarLinea(std::string_view linea) = 0;
};

} // namespace kiv
