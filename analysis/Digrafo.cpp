#include "Digrafo.h"

#include "Archivos.h"

namespace kiv {

namespace {

constexpr const char* kFinLinea = "\r\n";

std::string LineasDeAristas(const TMatriz& adyacencia, const TListaNombres& nombres)
{
    std::string lineas;
    for (std::int32_t i = 0; i < adyacencia.NumFilas(); ++i) {
        const TFila& fila = adyacencia.Fila(i);
        const std::string& origen = nombres[fila.Id()];
        for (const TElemento& e : fila.Elementos()) lineas += origen + " -> " + nombres[e.Clave] + kFinLinea;
    }
    return lineas;
}

} // namespace

void IniciarDigrafo(const std::string& archivo) { CrearArchivo(archivo, std::string("Digraph {") + kFinLinea); }

void EscribirDigrafo(const TMatriz& adyacencia, const std::string& nodoSolo, const TListaNombres& nombres,
                     const std::string& archivo)
{
    const std::string lineas =
        adyacencia.NumFilas() == 0 ? nodoSolo + kFinLinea : LineasDeAristas(adyacencia, nombres);
    AgregarArchivo(archivo, lineas);
}

void CerrarDigrafo(const std::string& archivo) { AgregarArchivo(archivo, std::string("}") + kFinLinea); }

} // namespace kiv
