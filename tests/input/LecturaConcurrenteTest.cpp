// A loaded system read from two threads at once: every read of the matrix
// and of the name lists is const and changes nothing, so both threads see
// what one thread alone sees. Built with ThreadSanitizer (preset tsan, see
// README), a read that tidied something up behind `const` is reported as a
// data race and fails the run; in the other builds the two readings are
// still compared with a reading made alone.
#include "input/LeerSistema.h"

#include "tests/ApoyoPruebas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace kiv {
namespace {

// A plant-like system in the file format: chains of functions sharing
// variables, so that keys have counts above 1, plus one long function whose
// row (and the matrix, and `Columnas`) is past the length where a lookup
// index is kept.
std::string SistemaGenerado()
{
    std::string texto;
    constexpr int kFunciones = 600;
    for (int f = 0; f < kFunciones; ++f) {
        texto += "f" + std::to_string(f) + "\r\n";
        for (int k = 0; k < 1 + f % 4; ++k)
            texto += std::to_string((f + k) % 11) + " x" + std::to_string((f * 7 + k * 13) % kFunciones) + "\r\n";
        texto += "\r\n";
    }
    texto += "larga\r\n";
    for (int k = 0; k < 40; ++k) texto += "1 x" + std::to_string(k * 11) + "\r\n";
    return texto;
}

// Every const read, written down in order as numbers.
std::vector<std::int64_t> Leer(const TMatriz& m, const TListaNombres& variables, const TListaNombres& funciones)
{
    std::vector<std::int64_t> visto{m.NumFilas(), m.NumColumnas()};
    for (std::int32_t p = 0; p < m.NumFilas(); ++p) {
        const TFila& fila = m.Fila(p);
        visto.insert(visto.end(), {fila.Id(), fila.Count(), m.BuscarFila(fila.Id())});
        for (const TElemento& e : fila.Elementos()) visto.insert(visto.end(), {e.Clave, e.Valor});
        for (std::int32_t i = 0; i < fila.Count(); ++i) {
            const TElemento e = fila.Leer(i);
            visto.insert(visto.end(), {e.Clave, fila.Buscar(e.Clave)});
        }
        visto.push_back(fila.Buscar(-5));
        visto.push_back(static_cast<std::int64_t>(funciones.Nombre(fila.Id()).size()));
    }
    const TFila& columnas = m.Columnas();
    visto.insert(visto.end(), {columnas.Id(), columnas.Count(), m.BuscarFila(-1)});
    for (std::int32_t i = 0; i < columnas.Count(); ++i) {
        const TElemento e = columnas.Leer(i);
        visto.insert(visto.end(), {e.Clave, e.Valor, columnas.Buscar(e.Clave)});
        for (const std::int32_t id : m.FilasConColumna(e.Clave)) visto.push_back(id);
        visto.push_back(static_cast<std::int64_t>(variables.Nombre(e.Clave).size()));
    }
    visto.push_back(static_cast<std::int64_t>(m.FilasConColumna(-5).size()));
    for (const char* nombre : {"f3", " X77", "larga", "nadie"})
        visto.insert(visto.end(), {funciones.Buscar(nombre), variables.Buscar(nombre)});
    return visto;
}

TEST(LecturaConcurrente, TwoThreadsReadingALoadedSystemSeeWhatOneSees)
{
    TMatriz matriz;
    TListaNombres variables(prueba::Raiz());
    TListaNombres funciones(prueba::Raiz());
    std::string mensaje;
    ASSERT_FALSE(LeerSistemaEnMemoria(SistemaGenerado(), matriz, variables, funciones, [&](const std::string& m) {
        mensaje = m;
    })) << mensaje;
    ASSERT_EQ(matriz.NumFilas(), 601);

    // The two threads read first: a read that builds something for later
    // would do it in both at once.
    std::vector<std::int64_t> primero, segundo;
    {
        std::jthread a([&] { primero = Leer(matriz, variables, funciones); });
        std::jthread b([&] { segundo = Leer(matriz, variables, funciones); });
    }
    const std::vector<std::int64_t> solo = Leer(matriz, variables, funciones);
    EXPECT_EQ(primero, solo);
    EXPECT_EQ(segundo, solo);
    // What was read is the system: the long row counts each of its keys once.
    const TFila& larga = matriz.Fila(matriz.BuscarFila(funciones.Buscar("larga")));
    EXPECT_EQ(larga.Count(), 40);
    EXPECT_EQ(
        matriz.FilasConColumna(variables.Buscar(" x0")).size(),
        static_cast<std::size_t>(matriz.Columnas().Leer(matriz.Columnas().Buscar(variables.Buscar(" x0"))).Valor));
}

} // namespace
} // namespace kiv
