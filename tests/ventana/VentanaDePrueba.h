// A shown, active main window whose dialogs the test answers, and the same
// steps run by the commands on the in-memory window for comparison.
#pragma once

#include "app/Comandos.h"
#include "app/VentanaEnMemoria.h"
#include "app/ventana/Inicio.h"
#include "tests/ventana/DialogosGuionados.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kiv::prueba {

std::string Ejemplo(const char* nombre);
std::string LeerBytes(const std::string& ruta);
// "Memoria consumida: N" differs from run to run.
std::string SinMemoria(std::string reporte);
// Windows-1252 bytes as the pane should show them; the examples hold only
// ASCII and Latin-1 letters, so Latin-1 decodes them.
QString Visible(const std::string& bytes);

class VentanaDePrueba : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QAction* Accion(const char* nombre) const;
    QToolButton* Boton(const char* nombre) const;
    QPlainTextEdit* Memo() const;
    QString Estado() const;
    std::string Temporal(const char* nombre) const;
    // Opens a file through the Open menu item, and waits for its load.
    void Abrir(const std::string& ruta);
    // Waits, turning the event loop, until the ordering started last has
    // ended and the pane shows all of its report.
    void EsperarCorrida() const;

    std::unique_ptr<TForm_Principal> ventana;
    DialogosGuionados* dialogos = nullptr;
    QTemporaryDir carpeta;
};

// The commands on the in-memory window, as the batch front end runs them.
struct Referencia {
    VentanaEnMemoria ventana;
    Comandos comandos{ventana};

    Referencia() { comandos.Iniciar(); }
    void Abrir(const std::string& ruta);
    void OrdenarMD(const std::string& digrafo);
    void OrdenarSH(Control variante, const std::string& digrafo);
    void OrdenarMI()
    {
        comandos.Ejecutar([this] { comandos.OrdenarMI1Click(); });
    }
    void Guardar(const std::string& ruta);
};

} // namespace kiv::prueba
