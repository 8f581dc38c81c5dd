// The pictures' fixed texts, as Windows-1252 bytes like the window's own.
#pragma once

namespace kiv::textos_imagen {

inline constexpr const char* kOrdenDeCarga = "Orden de carga";
inline constexpr const char* kOrdenMD = "Orden MD";
inline constexpr const char* kOrdenMI = "Orden MI";
// A \x escape takes in every hexadecimal digit after it. Here the n ends \xF3, but a letter from a
// to f or a digit would join the code, so such a text must be split into two adjacent literals.
inline constexpr const char* kOrdenSHIteracion = "Orden SH, Iteraci\xF3n";
inline constexpr const char* kOrdenSHSubsistemas = "Orden SH, Subsistemas";

// The legend, one line per colour.
inline constexpr const char* kIncidencia = "Incidencia";
inline constexpr const char* kDecision = "Variable de decisi\xF3n";
inline constexpr const char* kIteracion = "Iteraci\xF3n";
inline constexpr const char* kVerificacion = "Verificaci\xF3n";
inline constexpr const char* kBloque = "Bloque";
inline constexpr const char* kSubsistema = "Subsistema";

// "479 funciones x 479 variables"
inline constexpr const char* kFunciones = " funciones x ";
inline constexpr const char* kVariables = " variables";

// The block graph's notes.
inline constexpr const char* kSinDigrafo =
    "No hay digrafo: ninguna ordenaci\xF3n complet\xF3 desde la \xFAltima apertura.";
// Goes between two counts, with kSoloSubsistemasFin after the second: "9000 nodos y 20000 aristas:
// demasiados...". The spaces at the edges are part of the texts, as nothing else here separates
// number and word.
inline constexpr const char* kSoloSubsistemas = " nodos y ";
inline constexpr const char* kSoloSubsistemasFin =
    " aristas: demasiados para dibujarlos; se muestran s\xF3lo los subsistemas.";
// Pairs with kAristas in the same way: "12 nodos, 30 aristas".
inline constexpr const char* kNodos = " nodos, ";
inline constexpr const char* kAristas = " aristas";
// The leading space expects a count in front, as in "3 subsistemas m\xE1s no se muestran."
inline constexpr const char* kSubsistemasOmitidos = " subsistemas m\xE1s no se muestran.";
inline constexpr const char* kSinSistema = "No hay sistema cargado.";
inline constexpr const char* kFormatoDesconocido = "La imagen se guarda como .png o .svg.";
inline constexpr const char* kGrafoSinPng = "Esta instalaci\xF3n no puede dibujar el digrafo en PNG.";

} // namespace kiv::textos_imagen
