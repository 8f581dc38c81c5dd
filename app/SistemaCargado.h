// The loaded system: the incidence matrix with its variable and function
// name lists. Open creates the three together; LiberarSistema frees them.
#pragma once

#include "ListaNombres.h"
#include "Objetos.h"

#include <memory>

namespace kiv {

struct SistemaCargado {
    std::unique_ptr<TMatriz> MatrizIncidencia;
    std::unique_ptr<TListaNombres> Variables;
    std::unique_ptr<TListaNombres> Funciones;

    bool Existe() const { return MatrizIncidencia != nullptr; }
};

} // namespace kiv
