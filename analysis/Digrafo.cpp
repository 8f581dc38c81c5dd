/*
 * Writes the digraph text in three steps that share one EscrituraSegura: start, append once per
 * subsystem, close.
 */
#include "analysis/Digrafo.h"

namespace kiv {

namespace {

constexpr const char* kFinLinea = "\r\n";

std::string LineasDeAristas(const TMatriz& adyacencia, const TListaNombres& nombres)
{
    // Gathered whole before writing, so a bad position throws with none of this subsystem's lines
    // written.
    std::string lineas;
    for (std::int32_t i = 0; i < adyacencia.NumFilas(); ++i) {
        const TFila& fila = adyacencia.Fila(i);
        const std::string& origen = nombres[fila.Id()];
        for (const TElemento& e : fila.Elementos()) lineas += origen + " -> " + nombres[e.Clave] + kFinLinea;
    }
    return lineas;
}

} // namespace

EscrituraSegura IniciarDigrafo(const std::string& archivo)
{
    EscrituraSegura digrafo(archivo);
    digrafo.Escribir(std::string("Digraph {") + kFinLinea);
    return digrafo;
}

void EscribirDigrafo(const TMatriz& adyacencia, const std::string& nodoSolo, const TListaNombres& nombres,
                     EscrituraSegura& archivo)
{
    // Without edges the names are not consulted.
    const std::string lineas = adyacencia.NumFilas() == 0 ? nodoSolo + kFinLinea : LineasDeAristas(adyacencia, nombres);
    archivo.Escribir(lineas);
}

void CerrarDigrafo(EscrituraSegura& archivo)
{
    // The brace must precede Confirmar, which puts the file in place.
    archivo.Escribir(std::string("}") + kFinLinea);
    archivo.Confirmar();
}

} // namespace kiv
