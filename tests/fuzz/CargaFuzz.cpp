// Fuzz target of the loader: every input either loads into a system that
// keeps the loader's promises, or fails with exactly one of the loader's
// messages and the lists as the failure left them; and the one-scan load
// agrees in every detail with the literal two-pass procedure, given the
// system text itself or, for a Matrix Market file, the text it stands for.
#include "tests/fuzz/Contrato.h"

#include "input/LeerSistema.h"
#include "input/MatrixMarket.h"
#include "tests/ApoyoPruebas.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kiv::TFila;
using kiv::TListaNombres;
using kiv::TMatriz;
using kiv::fuzz::Exigir;

struct Carga {
    TMatriz matriz;
    TListaNombres variables;
    TListaNombres funciones;
    std::vector<std::string> mensajes;
    bool fallo = false;
};

template <typename Cargador>
void Cargar(std::string_view bytes, Carga& carga, Cargador cargador)
{
    carga.fallo = cargador(bytes, carga.matriz, carga.variables, carga.funciones,
                           [&carga](const std::string& mensaje) { carga.mensajes.push_back(mensaje); });
}

// Errors found while the names are collected leave no row.
const std::set<std::string> kErroresDeNombres = {"Error. Invalid numeric input",
                                                 "Error. String list does not allow duplicates",
                                                 "Error. El archivo no contiene ecuaciones."};
// Errors found while the rows are built.
const std::set<std::string> kErroresDeFilas = {"Error. Range check error", "Error. Error en agregar elemento."};
// A malformed Matrix Market file, which leaves the objects as they came.
constexpr std::string_view kErrorMatrixMarket = "Error. Matrix Market, l\xEDnea ";

// Names once each, in ascending order of the name comparison.
void NombresEnOrden(const TListaNombres& lista, const char* cual)
{
    for (std::int32_t i = 1; i < lista.Count(); ++i)
        Exigir(lista.Comparador().Comparar(lista[i - 1], lista[i]) < 0, std::string(cual) + " en orden y sin repetir",
               "posiciones " + std::to_string(i - 1) + " y " + std::to_string(i));
}

// Rows: Ids distinct and in `funciones`; entries with keys distinct within the
// row and in `variables`, values 0..10; `Columnas` counts every key held.
void FilasValidas(const Carga& c, bool matrixMarket)
{
    std::vector<int> usadaPor(static_cast<std::size_t>(c.variables.Count()), 0);
    std::set<std::int32_t> ids;
    for (std::int32_t i = 0; i < c.matriz.NumFilas(); ++i) {
        const TFila& fila = c.matriz.Fila(i);
        Exigir(fila.Id() >= 0 && fila.Id() < c.funciones.Count(), "Id dentro de Funciones", std::to_string(fila.Id()));
        Exigir(ids.insert(fila.Id()).second, "una fila por funcion", std::to_string(fila.Id()));
        // A Matrix Market row without entries is a function without variables.
        Exigir(matrixMarket || fila.Count() >= 1, "cada fila con una variable al menos");
        std::set<std::int32_t> claves;
        for (const auto& e : fila.Elementos()) {
            Exigir(e.Clave >= 0 && e.Clave < c.variables.Count(), "Clave dentro de Variables", std::to_string(e.Clave));
            Exigir(claves.insert(e.Clave).second, "una variable una vez por fila");
            Exigir(e.Valor >= 0 && e.Valor <= 10, "Valor de 0 a 10", std::to_string(e.Valor));
            ++usadaPor[static_cast<std::size_t>(e.Clave)];
        }
    }
    std::int32_t columnas = 0;
    for (const auto& e : c.matriz.Columnas().Elementos()) {
        Exigir(e.Clave >= 0 && e.Clave < c.variables.Count(), "Columnas dentro de Variables");
        Exigir(e.Valor == usadaPor[static_cast<std::size_t>(e.Clave)], "Columnas cuenta las filas de su clave");
        ++columnas;
    }
    std::int32_t usadas = 0;
    for (const int n : usadaPor) usadas += n > 0 ? 1 : 0;
    Exigir(columnas == usadas, "Columnas tiene cada clave usada");
}

void CargaExitosa(const Carga& c, bool matrixMarket)
{
    // A Matrix Market file may say which of its columns no entry uses.
    const bool columnasVacias =
        matrixMarket && c.mensajes.size() == 1 && c.mensajes.front().starts_with("Columnas sin entradas");
    Exigir(c.mensajes.empty() || columnasVacias, "ningun mensaje al cargar",
           c.mensajes.empty() ? "" : c.mensajes.front());
    Exigir(!c.variables.Ordenada() && !c.funciones.Ordenada(), "listas fuera del modo ordenado");
    Exigir(c.matriz.NumFilas() >= 1, "una fila al menos");
    Exigir(c.matriz.NumFilas() == c.funciones.Count(), "una fila por nombre de funcion");
    Exigir(c.matriz.NumColumnas() == c.variables.Count(), "una columna por nombre de variable");
    FilasValidas(c, matrixMarket);
}

void CargaFallida(const Carga& c)
{
    Exigir(c.mensajes.size() == 1, "un mensaje al fallar", std::to_string(c.mensajes.size()));
    const std::string& mensaje = c.mensajes.front();
    if (mensaje.starts_with(kErrorMatrixMarket)) {
        Exigir(c.variables.Count() == 0 && c.funciones.Count() == 0 && c.matriz.NumFilas() == 0 &&
                   !c.variables.Ordenada() && !c.funciones.Ordenada(),
               "un Matrix Market mal formado deja los objetos como vinieron", mensaje);
        return;
    }
    const bool deNombres = kErroresDeNombres.count(mensaje) == 1;
    Exigir(deNombres || kErroresDeFilas.count(mensaje) == 1, "un mensaje del cargador", mensaje);
    Exigir(c.variables.Ordenada() && c.funciones.Ordenada(), "listas en modo ordenado tras fallar");
    if (deNombres) Exigir(c.matriz.NumFilas() == 0 && c.matriz.NumColumnas() == 0, "sin filas", mensaje);
    Exigir(c.matriz.NumFilas() < c.funciones.Count() || c.funciones.Count() == 0,
           "la fila del bloque que falla se descarta");
    FilasValidas(c, false);
}

using kiv::prueba::Nombres;

std::vector<std::int32_t> Plana(const TMatriz& matriz)
{
    std::vector<std::int32_t> plana;
    const auto fila = [&plana](const TFila& f) {
        plana.push_back(f.Id());
        plana.push_back(f.Count());
        for (const auto& e : f.Elementos()) {
            plana.push_back(e.Clave);
            plana.push_back(e.Valor);
        }
    };
    for (std::int32_t i = 0; i < matriz.NumFilas(); ++i) fila(matriz.Fila(i));
    fila(matriz.Columnas());
    return plana;
}

void Iguales(const Carga& rapida, const Carga& literal)
{
    Exigir(rapida.fallo == literal.fallo, "el mismo desenlace que el procedimiento literal");
    Exigir(rapida.mensajes == literal.mensajes, "los mismos mensajes que el procedimiento literal");
    Exigir(Nombres(rapida.variables) == Nombres(literal.variables), "las mismas variables que el literal");
    Exigir(Nombres(rapida.funciones) == Nombres(literal.funciones), "las mismas funciones que el literal");
    Exigir(rapida.variables.Ordenada() == literal.variables.Ordenada() &&
               rapida.funciones.Ordenada() == literal.funciones.Ordenada(),
           "el mismo modo de las listas que el literal");
    Exigir(Plana(rapida.matriz) == Plana(literal.matriz), "la misma matriz que el literal");
}

bool SinFilasVacias(const kiv::TPatronMatrixMarket& patron)
{
    std::int64_t filas = 0;
    for (std::size_t k = 0; k < patron.entradas.size(); ++k)
        if (k == 0 || patron.entradas[k].fila != patron.entradas[k - 1].fila) ++filas;
    return filas == patron.filas;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo)
{
    const std::string_view bytes(reinterpret_cast<const char*>(datos), largo);
    Carga rapida;
    Cargar(bytes, rapida, kiv::LeerSistemaEnMemoria);
    if (rapida.fallo) CargaFallida(rapida);
    else CargaExitosa(rapida, kiv::EsMatrixMarket(bytes));
    NombresEnOrden(rapida.variables, "Variables");
    NombresEnOrden(rapida.funciones, "Funciones");

    // The literal procedure reads system text only: a Matrix Market file is
    // compared through the text it stands for.
    std::string texto(bytes);
    if (kiv::EsMatrixMarket(bytes)) {
        try {
            const kiv::TPatronMatrixMarket patron = kiv::LeerMatrixMarket(bytes);
            // Empty rows are functions that no text can hold: every row is
            // one, whatever the literal procedure could compare.
            // Columns no entry uses are said before the load, which the
            // literal procedure on the text cannot know of.
            const bool aviso = !rapida.mensajes.empty() && rapida.mensajes.front().starts_with("Columnas sin entradas");
            Exigir(aviso == (!rapida.fallo && !kiv::ColumnasSinEntradas(patron).empty()),
                   "las columnas sin entradas de un sistema cargado se avisan");
            if (aviso) rapida.mensajes.erase(rapida.mensajes.begin());
            if (SinFilasVacias(patron)) {
                texto = kiv::SistemaDeMatrixMarket(bytes);
            } else {
                Exigir(rapida.fallo || rapida.matriz.NumFilas() == patron.filas, "una funcion por fila");
                return 0;
            }
        } catch (const kiv::EMatrixMarket& error) {
            Exigir(rapida.fallo && rapida.mensajes == std::vector<std::string>{std::string("Error. ") + error.what()},
                   "un Matrix Market mal formado falla con su mensaje", error.what());
            return 0;
        }
    }
    Carga literal;
    Cargar(texto, literal, kiv::LeerSistemaReferencia);
    Iguales(rapida, literal);
    return 0;
}
