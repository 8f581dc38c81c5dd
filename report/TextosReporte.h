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
inline constexpr const char* kTituloSH =
    "Ordenaci\xF3n por Selecci\xF3n Heur\xED"
    "stica";
inline constexpr const char* kTituloSHIteracion = "para variables de iteraci\xF3n.";
inline constexpr const char* kTituloSHSubsistemas = "para subsistemas.";
// The structural diagnosis's title.
inline constexpr const char* kTituloDiagnostico = "Diagn\xF3stico estructural";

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

// The structural diagnosis: "Rango estructural: r de F funciones y V
// variables"; each part's heading, "Parte <part>: <count> ..." with its
// size; the labels of its two name lists.
inline constexpr const char* kRangoEstructural = "Rango estructural: ";
inline constexpr const char* kRangoDe = " de ";
inline constexpr const char* kRangoFunciones = " funciones y ";
inline constexpr const char* kRangoVariables = " variables";
inline constexpr const char* kParteSobredeterminada = "Parte sobredeterminada: ";
inline constexpr const char* kParteSubdeterminada = "Parte subdeterminada: ";
inline constexpr const char* kParteCuadrada = "Parte cuadrada: ";
inline constexpr const char* kFunciones = "Funciones";
inline constexpr const char* kVariables = "Variables";
// What each part asks of the engineer. The over- and under-determined
// sentences are built around their count (SeccionDiagnostico.cpp).
inline constexpr const char* kSistemaRegular =
    "El sistema es cuadrado y estructuralmente regular: cada funci\xF3n determina una variable.";
// After a load that failed: what the section covers, with the count of the
// functions read before the error (SeccionDiagnostico.cpp); nothing read;
// what was read has no fault, but it is not the whole system.
inline constexpr const char* kCargaFallida =
    "La carga del archivo fall\xF3: este diagn\xF3stico cubre s\xF3lo lo le\xED"
    "do antes del error (";
inline constexpr const char* kNadaLeido =
    "No se ley\xF3 ninguna funci\xF3n completa: no hay nada que diagnosticar. Corrija el archivo y "
    "\xE1"
    "bralo de nuevo.";
inline constexpr const char* kLeidoSinDefectos =
    "Lo le\xED"
    "do no tiene defectos estructurales, pero el sistema est\xE1 incompleto: corrija el archivo y "
    "\xE1"
    "bralo de nuevo.";
inline constexpr const char* kExplicaCuadrada =
    "Estas funciones determinan estas variables una a una: esta parte puede resolverse.";

// The listings' row labels and empty cases.
inline constexpr const char* kColumnas = "Columnas";
inline constexpr const char* kVariablesDecision = "Variables de decisi\xF3n";
inline constexpr const char* kFilaVacia =
    "Fila vac\xED"
    "a.";
inline constexpr const char* kMatrizVacia =
    "Matriz vac\xED"
    "a.";

} // namespace kiv::textos_reporte
