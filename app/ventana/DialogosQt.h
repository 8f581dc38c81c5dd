// The dialogs on the screen: Qt's own (not the desktop's) file dialogs, kept
// from one use to the next so that each starts where it was left, and
// message boxes captioned with the application title.
#pragma once

#include "app/ventana/Dialogos.h"

#include <QMessageBox>

#include <map>
#include <memory>
#include <string>

class QFileDialog;
class QWidget;

namespace kiv {

class DialogosQt : public Dialogos {
public:
    explicit DialogosQt(QWidget& ventana) : ventana_(ventana) {}

    std::optional<std::string> Abrir(const std::string& filtro) override;
    std::optional<std::string> Guardar(const DialogoGuardar& dialogo) override;
    void Mensaje(const std::string& texto) override;
    void Error(const std::string& texto) override;

    // Each dialog set up as it is about to be shown.
    QFileDialog& PrepararAbrir(const std::string& filtro);
    QFileDialog& PrepararGuardar(const DialogoGuardar& dialogo);
    std::unique_ptr<QMessageBox> PrepararMensaje(const std::string& texto, QMessageBox::Icon icono);

private:
    QFileDialog& Dialogo(const std::string& filtro, bool guardar);
    static std::optional<std::string> Ejecutar(QFileDialog& dialogo);

    QWidget& ventana_;
    // One dialog per filter list, owned by the window: the open dialog, the
    // report's and each ordering's digraph dialog.
    std::map<std::string, QFileDialog*> dialogos_;
};

} // namespace kiv
