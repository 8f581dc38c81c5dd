// The program's state between commands and the commands themselves: Open,
// Save, Exit, About, the two orderings, the structural diagnosis, the release
// of the loaded system and the availability of every command. They reach the window only through
// OperacionesVentana, and run to their end; an error that escapes one is
// shown by Ejecutar, the general error handler.
#pragma once

#include "app/Disponibilidad.h"
#include "app/OperacionesVentana.h"
#include "app/Resultados.h"
#include "core/Archivos.h"
#include "corrida/ResultadoCorrida.h"
#include "corrida/SistemaCargado.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

class AvanceOrdenacion;
class Ordenacion;

class Comandos {
public:
    // How the last load or the last ordering ended.
    enum class Desenlace { Ninguno, Completo, Fallido };

    explicit Comandos(OperacionesVentana& ventana) : ventana_(ventana), disponibilidad_(ventana) {}

    // Program start: initial availability and status text.
    void Iniciar();

    void Abrir1Click();
    void Guardar1Click();
    // Releases the loaded system and withdraws the orderings, which would
    // have nothing to order until the next Open.
    void SaveDialog_DestinoClose();
    void Salir1Click() { ventana_.Terminar(); }
    void AcercadeKIV1Click();
    void FormClose() { LiberarSistema(); }
    // The orderings may run on a thread of their own, with every window
    // operation carried to the window's thread; the other commands must not
    // run meanwhile.
    void OrdenarMD1Click();
    // Both heuristic variants: `sender` is Control::Iteracion1 or Control::Subsistemas1.
    void Iteracion1Click(Control sender);
    // The ordering with the fewest iteration variables (OrdenarMI.cpp): no
    // digraph, each block of MD torn within the work budget that
    // FijarEsfuerzoMI sets.
    void OrdenarMI1Click();
    void FijarEsfuerzoMI(std::int64_t esfuerzo) { esfuerzoMI_ = esfuerzo; }
    bool MIDisponible() const { return disponibilidad_.MIDisponible(); }
    // Appends the structural diagnosis of the loaded system to the report
    // (Diagnosticar.cpp).
    void DiagnosticoEstructural1Click();

    // The orderings run the literal procedures that their fast ones are
    // checked against (the order of trials of the block search; unit passes
    // and rankings rebuilt for every choice): same results, far slower.
    void UsarReferencias(bool referencias) { referencias_ = referencias; }

    // Frees the loaded system, withdrawing the diagnosis with it; harmless
    // when there is none.
    void LiberarSistema();

    // Open refuses a file longer than this many bytes, before it changes
    // the report or the loaded system.
    void FijarLimiteEntrada(std::uint64_t limite) { limiteEntrada_ = limite; }

    // The commands that follow also record what they find in `resultados`,
    // each in its own member; nullptr (the start) for no record.
    void AnotarResultados(Resultados* resultados) { resultados_ = resultados; }

    // The orderings report their progress to `avance`, and ask it whether to
    // go on, before each subsystem (and each block of MD); their searches
    // poll the link it gives. nullptr (the start) for no one.
    void SeguirAvance(AvanceOrdenacion* avance) { avance_ = avance; }

    // Runs a command. An error that escapes it ends it there, undoing
    // nothing, and is shown with its text (a "." added when the last
    // character's code is above 46); an allocation that failed as "Memoria
    // insuficiente.", and anything that is not an error of the standard
    // library's kind as "Error inesperado.". The program goes on. False then.
    bool Ejecutar(const std::function<void()>& comando);

    const std::string& ArchivoOrigen() const { return archivoOrigen_; }
    const std::string& ArchivoReporte() const { return archivoReporte_; }
    const SistemaCargado& Sistema() const { return sistema_; }
    Desenlace UltimaCarga() const { return ultimaCarga_; }
    // What the last Open has to say beyond its messages, each a phrase of
    // Windows-1252 text: how the file was converted to the system's text
    // (line ends, UTF-8), and after a failed load the line at which reading
    // stopped ("error en la línea N: ..."). The status line shows them after
    // the origin's name.
    const std::vector<std::string>& AvisosDeCarga() const { return avisosDeCarga_; }
    Desenlace UltimaOrdenacion() const { return ultimaOrdenacion_; }
    // What the last ordering of the loaded system found, once it completed;
    // nullptr after Open, after a run that stopped, and with no system.
    const ResultadoCorrida* UltimaCorrida() const { return ultimaCorrida_ ? &*ultimaCorrida_ : nullptr; }
    // Grows whenever the loaded system or its last run changes: a picture of
    // them taken at another count is out of date.
    std::uint64_t Cambios() const { return cambios_; }

private:
    // A path as the report and the status line show it: file names are UTF-8
    // bytes on disk, texts are Windows-1252.
    static std::string Texto(const std::string& ruta);

    // Loads the file's bytes, read once by Open, into a new system.
    void CargarSistema(std::string&& bytes);
    // A save dialog's answer that names the loaded equation file is refused
    // with `mensaje`: writing there would destroy the origin.
    bool EsElOrigen(const std::string& ruta, const char* mensaje);
    void MostrarEstadoDelError();
    // "Archivo origen: " and the path, then the load's notices in brackets.
    std::string EstadoDeOrigen() const;
    void Clasificar();

    // What every ordering command does before its run: a system must be
    // loaded, and the digraph's file is asked for with `dialogo`. Nothing
    // when either is missing.
    std::optional<std::string> PrepararOrdenacion(const DialogoGuardar& dialogo);
    // The run every ordering shares (Ordenacion.cpp); `ordenacion` supplies
    // the step for each independent subsystem.
    // `anotacion`, when given, gets the run's record however the run ends.
    // No digraph is written for no `rutaDigrafo` (nor its line in the report).
    void Ordenar(Ordenacion& ordenacion, const std::optional<std::string>& rutaDigrafo,
                 std::optional<ResultadoCorrida>* anotacion);
    // The run itself; Ordenar adds the status line of a run that an error cut short.
    void CorrerOrdenacion(Ordenacion& ordenacion, const std::optional<std::string>& rutaDigrafo,
                          std::optional<ResultadoCorrida>* anotacion);

    OperacionesVentana& ventana_;
    Disponibilidad disponibilidad_;
    AvanceOrdenacion* avance_ = nullptr;
    Resultados* resultados_ = nullptr;
    std::string archivoOrigen_;
    std::string archivoReporte_;
    std::vector<std::string> avisosDeCarga_;
    SistemaCargado sistema_;
    Desenlace ultimaCarga_ = Desenlace::Ninguno;
    Desenlace ultimaOrdenacion_ = Desenlace::Ninguno;
    std::optional<ResultadoCorrida> ultimaCorrida_;
    std::uint64_t cambios_ = 0;
    bool referencias_ = false;
    std::int64_t esfuerzoMI_ = 0; // 0: the default budget
    std::uint64_t limiteEntrada_ = kLimiteEntrada;
};

} // namespace kiv
