// A report read back: its sections and the names its listings print, so
// that what kivc writes as data can be checked against what it printed.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kiv::prueba {

inline std::vector<std::string> Lineas(std::string_view texto)
{
    std::vector<std::string> lineas;
    std::size_t inicio = 0;
    for (std::size_t fin = texto.find("\r\n"); fin != std::string_view::npos; fin = texto.find("\r\n", inicio)) {
        lineas.emplace_back(texto.substr(inicio, fin - inicio));
        inicio = fin + 2;
    }
    if (inicio < texto.size()) lineas.emplace_back(texto.substr(inicio));
    return lineas;
}

// The lines of the section whose title line is `titulo`, up to the next
// run's title (a rule of "=" followed by a line that is no subsystem's).
inline std::vector<std::string> Seccion(const std::vector<std::string>& lineas, std::string_view titulo)
{
    const std::string regla(62, '=');
    std::size_t i = 0;
    while (i < lineas.size() && lineas[i] != titulo) ++i;
    std::vector<std::string> seccion;
    for (; i < lineas.size(); ++i) {
        if (!seccion.empty() && lineas[i] == regla && i + 1 < lineas.size() &&
            !lineas[i + 1].starts_with("Subsistema independiente"))
            break;
        seccion.push_back(lineas[i]);
    }
    return seccion;
}

// "<valor> <nombre>": the name, blank or not, is all after the first blank.
inline bool EsEntrada(const std::string& linea)
{
    const std::size_t blanco = linea.find(' ');
    if (blanco == std::string::npos || blanco == 0) return false;
    for (std::size_t i = linea[0] == '-' ? 1 : 0; i < blanco; ++i)
        if (linea[i] < '0' || linea[i] > '9') return false;
    return true;
}

inline std::vector<std::string> NombresDeEntradas(const std::vector<std::string>& lineas, std::size_t& i)
{
    std::vector<std::string> nombres;
    for (; i < lineas.size() && EsEntrada(lineas[i]); ++i) nombres.push_back(lineas[i].substr(lineas[i].find(' ') + 1));
    return nombres;
}

// One matrix as MostrarMatriz printed it: its title, the names of its
// Columnas, and each row's label with the names of its entries.
struct Listado {
    std::string titulo;
    std::vector<std::string> columnas;
    std::vector<std::pair<std::string, std::vector<std::string>>> filas;
};

// Every matrix listed in `lineas` whose title begins with `titulo`, in order.
inline std::vector<Listado> Listados(const std::vector<std::string>& lineas, std::string_view titulo)
{
    const std::string regla(62, '-');
    std::vector<Listado> listados;
    for (std::size_t i = 0; i + 1 < lineas.size(); ++i) {
        if (lineas[i] != regla || !lineas[i + 1].starts_with(titulo)) continue;
        Listado listado{lineas[i + 1], {}, {}};
        i += 2;
        if (i < lineas.size() && lineas[i] == "Columnas") {
            ++i;
            listado.columnas = NombresDeEntradas(lineas, i);
            // Each row: its label, its entries, an empty line.
            while (i + 2 < lineas.size() && lineas[i].empty() && EsEntrada(lineas[i + 2])) {
                const std::string etiqueta = lineas[i + 1];
                i += 2;
                listado.filas.emplace_back(etiqueta, NombresDeEntradas(lineas, i));
            }
        }
        listados.push_back(std::move(listado));
    }
    return listados;
}

// The names listed under the line `etiqueta` (a "Funciones" or "Variables"
// of the diagnosis, one name a line): from `desde` on, up to the next line
// that is another label, an empty line or the end.
inline std::vector<std::string> NombresBajo(const std::vector<std::string>& lineas, std::size_t desde,
                                            std::string_view etiqueta, std::string_view siguiente)
{
    std::size_t i = desde;
    while (i < lineas.size() && lineas[i] != etiqueta) ++i;
    std::vector<std::string> nombres;
    for (++i; i < lineas.size() && !lineas[i].empty() && lineas[i] != siguiente; ++i) nombres.push_back(lineas[i]);
    return nombres;
}

} // namespace kiv::prueba
