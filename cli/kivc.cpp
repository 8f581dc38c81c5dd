// kivc: the batch face of the program's commands. It opens an equation file,
// runs the orderings and the diagnosis asked for in the order given, each
// only where the window would offer it at that moment, writes the report as
// Save would and, when asked, the run's results as JSON.
#include "app/Comandos.h"
#include "app/Textos.h"
#include "app/VentanaEnMemoria.h"
#include "cli/FlujosEstandar.h"
#include "cli/Opciones.h"
#include "cli/ResultadosJson.h"
#include "cli/Tareas.h"
#include "cli/VentanaDeKivc.h"
#include "core/Codificacion.h"
#include "core/Descriptor.h"
#include "core/EscrituraSegura.h"
#include "core/PaginasGrandes.h"
#include "core/TemporalesEnCurso.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <langinfo.h>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

using kiv::Comandos;
using kiv::kivc::Opciones;
using kiv::kivc::VentanaDeKivc;

// Messages are Windows-1252 text; a UTF-8 terminal gets them converted.
std::string ParaTerminal(std::string texto)
{
    for (std::size_t p = texto.find('\r'); p != std::string::npos; p = texto.find('\r', p + 3))
        texto.replace(p, 1, " / ");
    const std::string_view juego = nl_langinfo(CODESET);
    return juego == "UTF-8" ? kiv::Utf8DesdeWindows1252(texto) : texto;
}

// Writes the report as Save writes it, to the named file or to stdout.
bool EscribirReporte(Comandos& comandos, VentanaDeKivc& ventana, const std::optional<std::string>& ruta)
{
    if (ruta) return comandos.Ejecutar([&] { ventana.GuardarReporte(*ruta); });
    if (ventana.VolcarReporte(STDOUT_FILENO)) return true;
    std::cerr << "kivc: no se pudo escribir el reporte en la salida estándar: " << std::strerror(errno) << "\n";
    return false;
}

// The JSON file, whole or not at all.
bool EscribirJson(Comandos& comandos, const std::string& ruta, const std::string& texto)
{
    return comandos.Ejecutar([&] {
        kiv::EscrituraSegura archivo(ruta);
        archivo.Escribir(texto);
        archivo.Confirmar();
    });
}

int Correr(const Opciones& opciones)
{
    VentanaDeKivc ventana;
    ventana.AlMostrar(
        [](const std::string& texto) { std::cerr << kiv::textos::kTitulo << ": " << ParaTerminal(texto) << "\n"; });
    Comandos comandos(ventana);
    comandos.Iniciar();
    comandos.FijarLimiteEntrada(opciones.limiteEntrada);
    comandos.FijarEsfuerzoMI(opciones.esfuerzoMI);
    kiv::Resultados resultados;
    if (opciones.json) comandos.AnotarResultados(&resultados);

    // The standard input is read as the file that the system gives for it.
    ventana.Responder(opciones.origen == kiv::kivc::kEntradaEstandar ? std::string("/dev/stdin") : opciones.origen);
    const bool abierto = comandos.Ejecutar([&] { comandos.Abrir1Click(); });
    // A failed run changes no output it did not finish. An origin that could
    // not be read at all (or whose loading was cut short) leaves the report
    // as it was; the JSON describes a loaded system, so a load that stopped
    // on an error of the file leaves an earlier JSON as it was too.
    const bool leido = comandos.UltimaCarga() != Comandos::Desenlace::Ninguno;
    const bool cargado = comandos.UltimaCarga() == Comandos::Desenlace::Completo;
    bool bien = abierto && cargado;
    // What the window's status line would add: conversions, the failing line.
    for (const std::string& aviso : comandos.AvisosDeCarga()) std::cerr << "kivc: " << ParaTerminal(aviso) << "\n";
    kiv::kivc::Corrida corrida{comandos, ventana};
    for (const kiv::kivc::Pedido& pedido : opciones.pedidos)
        bien = kiv::kivc::Correr(corrida, *pedido.tarea, pedido.valor) && bien;
    if (leido) bien = EscribirReporte(comandos, ventana, opciones.reporte) && bien;
    if (opciones.json && cargado)
        bien =
            EscribirJson(comandos, *opciones.json, kiv::kivc::ResultadosJson(opciones.origen, comandos, resultados)) &&
            bien;
    comandos.FormClose();
    return bien ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Before anything is opened: no file of kivc's may take the place of a
    // standard stream, and no interruption may leave a new file behind.
    kiv::kivc::AbrirFlujosCerrados();
    kiv::BorrarTemporalesAlTerminar();
    std::setlocale(LC_CTYPE, "");
    kiv::detalle::DevolverBloquesGrandesAlLiberar();
    // The commands show their own errors; whatever still escapes them (the
    // showing itself failing) ends kivc with a message, never silently.
    try {
        return Correr(kiv::kivc::LeerOpciones(argc, argv));
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: %s\n", kiv::textos::kTitulo, kiv::textos::kMemoriaInsuficiente);
    } catch (...) {
        std::fprintf(stderr, "%s: %s\n", kiv::textos::kTitulo, kiv::textos::kErrorInesperado);
    }
    return 1;
}
