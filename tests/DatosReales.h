// The real equation systems beside the project and the facts that their
// README's table gives for each one.
#pragma once

#include "input/LeerSistema.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kiv::prueba {

struct SistemaReal {
    std::string archivo;
    int ecuaciones = 0;
    int incidencias = 0;
    int subsistemas = 0; // independent subsystems
    int bloques = 0; // fine blocks of the block-triangular form
    int mayorBloque = 0;
    int bloquesUnitarios = 0;
};

inline std::filesystem::path CarpetaDatosReales() { return KIV_REAL_DATA_DIR; }

// The table rows "| file.txt | 1813 | 11097 | 6 | 473 | 108 | 258 |".
inline std::vector<SistemaReal> SistemasReales()
{
    std::vector<SistemaReal> sistemas;
    std::ifstream leeme(CarpetaDatosReales() / "README.md");
    std::string linea;
    while (std::getline(leeme, linea)) {
        for (char& c : linea)
            if (c == '|') c = ' ';
        std::istringstream campos(linea);
        SistemaReal s;
        if (campos >> s.archivo >> s.ecuaciones >> s.incidencias >> s.subsistemas >> s.bloques >> s.mayorBloque >>
                s.bloquesUnitarios &&
            s.archivo.ends_with(".txt"))
            sistemas.push_back(s);
    }
    return sistemas;
}

// Loads every real system and hands it to `probar` (the system's facts and
// its incidence matrix), each under a trace naming the file; skips the test
// where the folder is absent.
template <typename Prueba>
void ProbarSistemasReales(Prueba probar)
{
    const auto carpeta = CarpetaDatosReales();
    if (!std::filesystem::is_directory(carpeta)) GTEST_SKIP() << "no real systems at " << carpeta;
    const auto sistemas = SistemasReales();
    ASSERT_FALSE(sistemas.empty());
    for (const SistemaReal& s : sistemas) {
        SCOPED_TRACE(s.archivo);
        TMatriz matriz;
        TListaNombres variables, funciones;
        ASSERT_FALSE(LeerSistema((carpeta / s.archivo).string(), matriz, variables, funciones,
                                 [](const std::string& mensaje) { FAIL() << mensaje; }));
        probar(s, matriz);
    }
}

} // namespace kiv::prueba
