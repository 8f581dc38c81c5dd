// Every fixed text the report prints, as Windows-1252 bytes: the titles of
// the runs and of the listings, their labels and rules. The report also holds
// the loaded file's own text and the system's names; the line formats that
// put these texts together are in Listados.h and Secciones.h. The window's
// messages, status texts and dialogs are in app/Textos.h.
#pragma once

#include <cstddef>

namespace kiv::textos_reporte {

// A run and each of its independent subsystems open under a rule of "=";
// every matrix listed opens under a rule of "-".
inline constexpr std::size_t kAnchoRegla = 62;
inline constexpr char kReglaSeccion = '=';
inline constexpr char kReglaMatriz = '-';

// The orderings' titles; the heuristic selection's second line names its variant.
inline constexpr const char* kTituloMD = "Ordenaci\xF3n por Matriz Diagonalizada.";
inline constexpr const char* kTituloSH = "Ordenaci\xF3n por Selecci\xF3n Heur\xED" "stica";
inline constexpr const char* kTituloSHIteracion = "para variables de iteraci\xF3n.";
inline constexpr const char* kTituloSHSubsistemas = "para subsistemas.";
// Followed by the subsystem's number, from 0.
inline constexpr const char* kSubsistema = "Subsistema independiente N\xB0: ";

// Matrix titles. A dependent subsystem's is followed by its block's name.
inline constexpr const char* kMatrizIncidencia = "Matriz de incidencia";
inline constexpr const char* kMatrizInconsistente = "Matriz inconsistente";
inline constexpr const char* kMatrizSubsistemaDependiente = "Matriz subsistema dependiente ";
inline constexpr const char* kMatrizOrdenada = "Matriz ordenada";
inline constexpr const char* kMatrizAdyacencia = "Matriz de adyacencia";
inline constexpr const char* kMatrizMFX = "Matriz MFX";

// After a load that failed: what had been read.
inline constexpr const char* kEstadoAlError = "Estado al momento del error";
inline constexpr const char* kListaVariables = "Lista de variables";
inline constexpr const char* kListaFunciones = "Lista de funciones";

// A completed run's last lines, each followed by its value.
inline constexpr const char* kArchivoDigrafo = "Archivo de digrafo: ";
inline constexpr const char* kMemoriaConsumida = "Memoria consumida: ";

// The listings' row labels and empty cases.
inline constexpr const char* kColumnas = "Columnas";
inline constexpr const char* kVariablesDecision = "Variables de decisi\xF3n";
inline constexpr const char* kFilaVacia = "Fila vac\xED" "a.";
inline constexpr const char* kMatrizVacia = "Matriz vac\xED" "a.";

} // namespace kiv::textos_reporte
