// The block graph of a completed run, the same nodes and edges as its
// digraph file, laid out in the process by Graphviz's library (dot layout)
// and rendered as SVG or PNG. Names are Windows-1252 in the system and UTF-8
// for Graphviz; they are converted and shown as labels, a control character
// (which SVG cannot hold) as its Unicode control picture.
//
// Layout time grows faster than the graph, and fastest with edges that span
// many ranks, each of which dot lays out as a chain of hidden nodes. Above
// `limite` nodes plus edges, or `limite` hidden nodes, the picture shows one
// node per independent subsystem instead (its node and edge counts in the
// label), under a note that says so; above `limite` subsystems, the first
// ones and a note with how many are left out.
//
// Nodes are the graph's own, never merged by name: equal names in two
// subsystems, or a function named like a generated one, stay apart.
#pragma once

#include "corrida/ResultadoCorrida.h"

#include <cstdint>
#include <string>

namespace kiv {

enum class FormatoImagen { PNG, SVG };

// Measured on the real models: up to 2,000 nodes plus edges lay out within
// about a second and a half; dot's time then climbs steeply and unevenly
// (2,750 took from 3 to 86 seconds depending on its settings). Hidden nodes
// cost as much: a triangle of 30 blocks, each reaching all after it, has
// 4,060 and takes about 2 s; of 33, 5,456 and 5 s (SeDibujaCompleto).
inline constexpr std::int64_t kLimiteGrafo = 2000;

// The picture's bytes. "Esta instalación no puede dibujar el digrafo en
// PNG." when Graphviz has no PNG renderer.
std::string DibujarGrafo(const ResultadoCorrida& corrida, FormatoImagen formato, std::int64_t limite = kLimiteGrafo);

// The identifier that node `nodo` of subsystem `subsistema` has in the
// picture's graph ("n<subsystem>_<node>", as its SVG title): names may repeat
// or look like generated ones, identifiers never do.
std::string IdentificadorDeNodo(std::size_t subsistema, std::size_t nodo);

// Nodes plus edges of the whole graph, as the file lists them.
std::int64_t TamanoGrafo(const ResultadoCorrida& corrida);

// The layout's work: the greater of nodes plus edges and the hidden nodes
// (for each edge, the ranks it crosses beyond one, with ranks estimated as
// dot sets them).
std::int64_t TrabajoDeDisposicion(const ResultadoCorrida& corrida);
// The hidden nodes alone.
std::int64_t NodosOcultos(const ResultadoCorrida& corrida);
// Whether the graph is drawn in full under `limite`: at most that many nodes
// plus edges, and at most 9/4 of it in hidden nodes (4,500 by default), the
// work that keeps dot within a few seconds; otherwise only its subsystems.
bool SeDibujaCompleto(const ResultadoCorrida& corrida, std::int64_t limite = kLimiteGrafo);

// The note that a graph too large to lay out is shown by its subsystems
// (Windows-1252, lines apart by "\n"); empty when it is drawn in full.
std::string NotaGrafo(const ResultadoCorrida& corrida, std::int64_t limite = kLimiteGrafo);

} // namespace kiv
