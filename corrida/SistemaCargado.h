// The loaded system: the incidence matrix with its variable and function
// name lists, held as one value. Open creates the three together and
// LiberarSistema frees them together, so that either all three exist or none.
#pragma once

#include "core/ListaNombres.h"
#include "core/Objetos.h"

#include <optional>

namespace kiv {

struct SistemaEcuaciones {
    TMatriz MatrizIncidencia;
    TListaNombres Variables;
    TListaNombres Funciones;
};

class SistemaCargado {
public:
    bool Existe() const { return sistema_.has_value(); }
    // Frees the system held, if any, and holds a new empty one.
    SistemaEcuaciones& Crear()
    {
        sistema_.reset();
        return sistema_.emplace();
    }
    void Liberar() { sistema_.reset(); }

    // The system held; only while Existe().
    SistemaEcuaciones& operator*() { return *sistema_; }
    const SistemaEcuaciones& operator*() const { return *sistema_; }
    SistemaEcuaciones* operator->() { return &*sistema_; }
    const SistemaEcuaciones* operator->() const { return &*sistema_; }

private:
    std::optional<SistemaEcuaciones> sistema_;
};

} // namespace kiv
