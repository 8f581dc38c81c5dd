// The window's fixed texts, as Windows-1252 bytes: title, messages, status
// line and dialog filters. What the report prints is in report/TextosReporte.h.
#pragma once

#include "core/Version.h"

namespace kiv::textos {

inline constexpr const char* kTitulo = "KIV 1.0";
inline constexpr const char* kVersion = KIV_VERSION;
inline constexpr const char* kEstadoInicial = "Abra un archivo con el sistema de ecuaciones a ordenar.";
inline constexpr const char* kAcercaDe = "KIV, versi\xF3n " KIV_VERSION
                                         "\r"
                                         "Ordena sistemas de ecuaciones por su estructura: bloques cuadrados m\xED"
                                         "nimos (MD) y "
                                         "selecci\xF3n heur\xED"
                                         "stica de variables de iteraci\xF3n y de decisi\xF3n (SH).";
inline constexpr const char* kSinSistema =
    "No hay un sistema cargado.\rAbra el archivo del sistema de ecuaciones antes de ordenarlo.";

inline constexpr const char* kSinSistemaDiagnostico =
    "No hay un sistema cargado.\rAbra el archivo del sistema de ecuaciones antes de diagnosticarlo.";

inline constexpr const char* kFiltroOrigen = "Archivo de texto|*.txt|Matriz|*.mtx";
inline constexpr const char* kFiltroReporte = "Archivo de reporte|*.rep|Archivo de texto|*.txt";
inline constexpr const char* kFiltroDigrafoMD = "Archivo de digrafo MD|*.dmd|Archivo de texto|*.txt";
inline constexpr const char* kFiltroDigrafoSH = "Archivo de digrafo SH|*.dsh|Archivo de texto|*.txt";

inline constexpr const char* kInconsistenteAbrir = "Error. Sistema inconsistente o dependiente.";
inline constexpr const char* kInconsistenteSubsistema = "Error. Sistema inconsistente o dependiente";
inline constexpr const char* kIndeterminado =
    "El sistema es indeterminado.\rS\xF3lo aplica Selecci\xF3n Heur\xED"
    "stica.";

// The ordering with the fewest iteration variables on a block that cannot be
// matched: where to see why.
inline constexpr const char* kBloqueSingularMI =
    "Error. Sistema inconsistente o dependiente: un bloque no puede emparejarse y no se desgarra.\r"
    "Vea por qu\xE9 en Diagn\xF3stico estructural (Ctrl+D; en kivc, --diagnostico).";

// A run stopped by Cancel (the text of EOrdenacionCancelada).
inline constexpr const char* kOrdenacionCancelada = "Ordenaci\xF3n cancelada.";

// The status line after a run that did not complete, and after Save's dialog
// released the loaded system without saving: what happened, then what to do.
// A stopped run leaves both orderings off until the next Open.
inline constexpr const char* kEstadoCancelada =
    "Ordenaci\xF3n cancelada. Para ordenar de nuevo, vuelva a abrir el archivo (Ctrl+A).";
inline constexpr const char* kEstadoInconsistente =
    "Ordenaci\xF3n detenida: sistema inconsistente o dependiente. Vea por qu\xE9 en Diagn\xF3stico estructural "
    "(Ctrl+D).";
inline constexpr const char* kEstadoErrorEnDatos =
    "Ordenaci\xF3n detenida: error en los datos. Corrija el archivo y vuelva a abrirlo (Ctrl+A).";
inline constexpr const char* kEstadoOrdenacionInterrumpida =
    "Ordenaci\xF3n detenida por un error. Para ordenar de nuevo, vuelva a abrir el archivo (Ctrl+A).";
inline constexpr const char* kEstadoSinGuardar = "Reporte sin guardar.";
inline constexpr const char* kEstadoSinGuardarLiberado =
    "Reporte sin guardar. El sistema cargado se liber\xF3 al cerrar el di\xE1logo: vuelva a abrir el archivo "
    "(Ctrl+A) para ordenarlo o diagnosticarlo.";

// The general error handler's texts for what carries no message of its own.
inline constexpr const char* kMemoriaInsuficiente = "Memoria insuficiente.";
inline constexpr const char* kErrorInesperado = "Error inesperado.";

// A save dialog answered with the loaded equation file.
inline constexpr const char* kReporteSobreOrigen =
    "El reporte no puede guardarse sobre el archivo origen.\rElija otro nombre.";
inline constexpr const char* kDigrafoSobreOrigen =
    "El digrafo no puede escribirse sobre el archivo origen.\rElija otro nombre.";

} // namespace kiv::textos
