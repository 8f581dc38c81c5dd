/*
 * Keeps the report's bytes and the pane in step while the pane lags behind. New lines go to the
 * bytes at once, and mostrados_ splits these into a prefix the pane shows and a tail still
 * waiting. Edits made in the pane are merged into that prefix before the bytes are extended, saved
 * or shown.
 */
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
    // Edits not yet taken are dropped along with the text they belonged to.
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
    std::string nuevo = IncorporarEdicion(std::string_view(bytes).substr(0, mostrados_), memo_.document()->toRawText());
    const std::size_t nuevosMostrados = nuevo.size();
    // The waiting tail stays behind the edited prefix: with 100 of 150 bytes shown, an edit that
    // grows the prefix to 104 leaves 154 bytes, 104 of them shown.
    nuevo.append(bytes, mostrados_);
    texto_.Asignar(std::move(nuevo));
    mostrados_ = nuevosMostrados;
    editado_ = false;
}

void PanelReporte::Mostrar()
{
    TomarEdicion();
    MostrarHasta(texto_.Texto().size());
}

bool PanelReporte::MostrarParte(std::size_t bytes)
{
    TomarEdicion();
    const std::string& texto = texto_.Texto();
    std::size_t hasta = texto.size();
    // A replaced text goes whole. Otherwise, with 100 bytes shown and a part of 50, a last line
    // end at 140 gives 141.
    if (!reemplazado_ && hasta - mostrados_ > bytes) {
        // The last line end within the part, else the first after it.
        std::size_t fin = texto.rfind('\n', mostrados_ + bytes);
        if (fin == std::string::npos || fin < mostrados_) fin = texto.find('\n', mostrados_ + bytes);
        if (fin != std::string::npos) hasta = fin + 1;
    }
    MostrarHasta(hasta);
    return !AlDia();
}

void PanelReporte::MostrarHasta(std::size_t hasta)
{
    const std::string& bytes = texto_.Texto();
    if (!reemplazado_ && mostrados_ == hasta) return;
    // Raised before the first change to the document, so that the contentsChanged handler does not
    // take this writing for an edit.
    escribiendo_ = true;
    // The system's lines are not the user's to undo; dropping the history
    // also keeps the pane from holding the report twice.
    memo_.document()->setUndoRedoEnabled(false);
    if (reemplazado_) {
        memo_.setPlainText(TextoParaPanel(bytes));
    } else {
        QTextCursor final(memo_.document());
        final.movePosition(QTextCursor::End);
        final.insertText(TextoParaPanel(std::string_view(bytes).substr(mostrados_, hasta - mostrados_)));
    }
    memo_.document()->setUndoRedoEnabled(true);
    escribiendo_ = false;
    mostrados_ = reemplazado_ ? bytes.size() : hasta;
    reemplazado_ = false;
    // Like a log, the pane follows the newest line.
    memo_.moveCursor(QTextCursor::End);
    memo_.ensureCursorVisible();
}

} // namespace kiv
