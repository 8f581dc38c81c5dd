// Helpers that several test files share: rows, matrices and name lists built
// in place, the ids, entries and names they hold read back, the two name
// comparisons the loader tests use, and a temporary folder per test.
#pragma once

#include "core/ComparadorNombres.h"
#include "core/ListaNombres.h"
#include "core/Objetos.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace kiv {

// How GoogleTest prints an entry in a failure: (Clave, Valor).
inline void PrintTo(const TElemento& e, std::ostream* os) { *os << "(" << e.Clave << ", " << e.Valor << ")"; }

namespace prueba {

inline TFila Fila(std::int32_t id, std::initializer_list<TElemento> entradas)
{
    TFila fila(id);
    for (const TElemento& e : entradas) fila.Agregar(e);
    return fila;
}

// An unsorted list with the names in the order given.
inline TListaNombres Lista(std::initializer_list<const char*> nombres)
{
    TListaNombres lista;
    for (const char* n : nombres) lista.Agregar(n);
    return lista;
}

// The rows' ids, in row order.
inline std::vector<std::int32_t> Ids(const TMatriz& matriz)
{
    std::vector<std::int32_t> ids;
    for (std::int32_t i = 0; i < matriz.NumFilas(); ++i) ids.push_back(matriz.Fila(i).Id());
    return ids;
}

inline std::vector<TElemento> Entradas(const TFila& fila) { return {fila.Elementos().begin(), fila.Elementos().end()}; }

inline std::vector<std::string> Nombres(const TListaNombres& lista)
{
    std::vector<std::string> nombres;
    for (std::int32_t i = 0; i < lista.Count(); ++i) nombres.push_back(lista[i]);
    return nombres;
}

// The comparison of the root locale, the same on every machine, and the
// Spanish one, whose collation puts accented letters beside their base.
inline const ComparadorNombres& Raiz()
{
    static const ComparadorNombres raiz("");
    return raiz;
}

inline const ComparadorNombres& Espanol()
{
    static const ComparadorNombres espanol("es_ES");
    return espanol;
}

// A folder of its own for one test, empty at the start and removed with
// everything in it at the end. The process id in its path keeps apart the
// same test run at once from two builds on one machine.
class CarpetaTemporal {
public:
    // Under the system's temporary folder: <grupo>-<process id>/<nombre>;
    // a parameterized test's name ("Casos/Prueba.Caso/0") nests folders.
    CarpetaTemporal(const std::string& grupo, const std::string& nombre)
        : grupo_(std::filesystem::temp_directory_path() / (grupo + "-" + std::to_string(::getpid()))),
          carpeta_(grupo_ / nombre)
    {
        std::filesystem::remove_all(carpeta_);
        std::filesystem::create_directories(carpeta_);
    }
    ~CarpetaTemporal()
    {
        std::error_code ignorado;
        std::filesystem::remove_all(carpeta_, ignorado);
        // The folders above it, up to the group's, as they are left empty:
        // one that still holds another test's folder stays.
        for (auto arriba = carpeta_.parent_path(); arriba.string().size() >= grupo_.string().size();
             arriba = arriba.parent_path())
            if (!std::filesystem::remove(arriba, ignorado)) break;
    }
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

    const std::filesystem::path& Camino() const { return carpeta_; }
    std::string Ruta(const std::string& nombre) const { return (carpeta_ / nombre).string(); }

private:
    std::filesystem::path grupo_;
    std::filesystem::path carpeta_;
};

} // namespace prueba
} // namespace kiv
