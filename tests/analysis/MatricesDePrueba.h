// Small hand-built matrices for the analysis and ordering tests.
#pragma once

#include "core/Objetos.h"
#include "tests/ApoyoPruebas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiv {

namespace prueba {

// Variable keys, named as in the examples.
enum Variable : std::int32_t { a, b, c, d, e, x = 23, y, z };

struct FilaDePrueba {
    std::int32_t id;
    std::vector<std::int32_t> claves;
};

// Values differ from key to key and row to row, so that a lost or mixed-up
// value shows.
inline std::int32_t ValorDe(std::int32_t id, std::int32_t clave) { return 1 + (id * 3 + clave) % 10; }

inline TFila Fila(const FilaDePrueba& datos)
{
    TFila fila(datos.id);
    for (const std::int32_t clave : datos.claves) fila.Agregar({clave, ValorDe(datos.id, clave)});
    return fila;
}

// A matrix with the rows in the order given.
inline TMatriz Matriz(const std::vector<FilaDePrueba>& filas)
{
    TMatriz matriz;
    for (const FilaDePrueba& datos : filas) matriz.AgregarFila(Fila(datos));
    return matriz;
}

// A matrix as text: its `Columnas`, then each row with its entries.
inline std::string Texto(const TMatriz& m)
{
    const auto entradas = [](const TFila& fila) {
        std::string t;
        for (const TElemento& e : fila.Elementos()) t += " " + std::to_string(e.Clave) + "/" + std::to_string(e.Valor);
        return t;
    };
    std::string t = "C:" + entradas(m.Columnas());
    for (std::int32_t i = 0; i < m.NumFilas(); ++i)
        t += "\n" + std::to_string(m.Fila(i).Id()) + ":" + entradas(m.Fila(i));
    return t;
}

} // namespace prueba
} // namespace kiv
