#include "app/ventana/PanelReporte.h"

#include "app/ventana/TextoPanel.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace kiv {

PanelReporte::PanelReporte(QPlainTextEdit& memo) : memo_(memo)
{
    QObject::connect(memo_.document(), &QTextDocument::contentsChanged, &memo_, [this] {
        if (!escribiendo_) editado_ = true;
    });
}

void PanelReporte::AgregarLinea(std::string_view linea)
{
    TomarEdicion();
    texto_.AgregarLinea(linea);
}

void PanelReporte::Reemplazar(std::string_view bytes)
{
    texto_.Reemplazar(bytes);
    mostrados_ = 0;
    reemplazado_ = true;
    editado_ = false;
}

void PanelReporte::Guardar(const std::string& ruta)
{
    TomarEdicion();
    texto_.Guardar(ruta);
}

void PanelReporte::TomarEdicion()
{
    if (!editado_) return;
    const std::string& bytes = texto_.Texto();
    std::string nuevo = IncorporarEdicion(std::string_view(bytes).substr(0, mostrados_),
                                          memo_.document()->toRawText());
    const std::size_t nuevosMostrados = nuevo.size();
    nuevo.append(bytes, mostrados_);
    texto_.Asignar(std::move(nuevo));
    mostrados_ = nuevosMostrados;
    editado_ = false;
}

void PanelReporte::Mostrar()
{
    TomarEdicion();
    const std::string& bytes = texto_.Texto();
    if (!reemplazado_ && mostrados_ == bytes.size()) return;
    escribiendo_ = true;
    // The system's lines are not the user's to undo; dropping the history
    // also keeps the pane from holding the report twice.
    memo_.document()->setUndoRedoEnabled(false);
    if (reemplazado_) {
        memo_.setPlainText(TextoParaPanel(bytes));
    } else {
        QTextCursor final(memo_.document());
        final.movePosition(QTextCursor::End);
        final.insertText(TextoParaPanel(std::string_view(bytes).substr(mostrados_)));
    }
    memo_.document()->setUndoRedoEnabled(true);
    escribiendo_ = false;
    mostrados_ = bytes.size();
    reemplazado_ = false;
    // Like a log, the pane follows the newest line.
    memo_.moveCursor(QTextCursor::End);
    memo_.ensureCursorVisible();
}

} // namespace kiv
