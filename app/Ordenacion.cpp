// Steps shared by the two ordering commands.
#include "Comandos.h"

#include "Digrafo.h"
#include "Listados.h"
#include "Memoria.h"
#include "Textos.h"

namespace kiv {

bool Comandos::HaySistema()
{
    if (sistema_.Existe()) return true;
    ventana_.Mensaje(textos::kSinSistema);
    return false;
}

void Comandos::EscribirTitulo(const char* linea1, const char* linea2)
{
    ventana_.AgregarLinea(std::string(62, '='));
    ventana_.AgregarLinea(linea1);
    if (linea2 != nullptr) ventana_.AgregarLinea(linea2);
}

void Comandos::EscribirSubsistema(std::int32_t numero)
{
    ventana_.AgregarLinea(std::string(62, '='));
    ventana_.AgregarLinea("Subsistema independiente N\xB0: " + std::to_string(numero));
}

void Comandos::DetenerPorInconsistente(const TMatriz& subsistema)
{
    ventana_.Mensaje(textos::kInconsistenteSubsistema);
    MostrarMatriz(ventana_, "Matriz inconsistente", *sistema_.Funciones, *sistema_.Variables, subsistema);
}

void Comandos::CerrarDigrafoDeLaCorrida(EscrituraSegura& digrafo)
{
    CerrarDigrafo(digrafo);
    ventana_.AgregarLinea("Archivo de digrafo: " + Texto(digrafo.Ruta()));
}

void Comandos::AnunciarOrdenado(std::uint32_t marca)
{
    ventana_.FijarEstado("Archivo: " + Texto(archivoOrigen_) + " ordenado. Guarde.");
    ventana_.AgregarLinea("Memoria consumida: " + std::to_string(MemoriaConsumida(marca)));
    ultimaOrdenacion_ = Desenlace::Completo;
}

} // namespace kiv
