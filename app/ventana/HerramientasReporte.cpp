/*
 * Builds the actions, find bar and context menu that work on a plain text editor it is given, and
 * carries out their searches and zoom. The window's menus, the bar's buttons and the context menu
 * share the same actions, so a command behaves alike wherever it is chosen. The editor's own
 * cursor is the search position: a match becomes the selection, and the next search continues from
 * it. The actions must exist before the bar and the context menu are built, because both use them.
 */
#include "app/ventana/HerramientasReporte.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace kiv {

namespace {

// The zoom stays readable and within what a screen can show.
constexpr int kZoomMinimo = -6;
constexpr int kZoomMaximo = 30;

// The window as parent matters beyond ownership: its event filter goes through its direct child
// actions to decide which keys the report pane must give up to a shortcut.
QAction* Accion(QWidget& ventana, const char* nombre, const QString& texto, const QList<QKeySequence>& atajos = {})
{
    auto* accion = new QAction(texto, &ventana);
    accion->setObjectName(QString::fromLatin1(nombre));
    accion->setShortcuts(atajos);
    return accion;
}

} // namespace

HerramientasReporte::HerramientasReporte(QPlainTextEdit& memo, QWidget& ventana) : QObject(&ventana), memo_(memo)
{
    // Later zooms are reckoned from this size, so the pane must have its final font before this
    // object is built. A font sized in pixels gives -1 here.
    puntosNormales_ = memo_.font().pointSizeF();
    CrearAcciones(ventana);
    CrearBarra();
    CrearMenuContextual();
}

void HerramientasReporte::CrearAcciones(QWidget& ventana)
{
    Buscar1 = Accion(ventana, "Buscar1", QStringLiteral("&Buscar…"), {QKeySequence(Qt::CTRL | Qt::Key_F)});
    BuscarSiguiente1 =
        Accion(ventana, "BuscarSiguiente1", QStringLiteral("Buscar &siguiente"), {QKeySequence(Qt::Key_F3)});
    BuscarAnterior1 =
        Accion(ventana, "BuscarAnterior1", QStringLiteral("Buscar &anterior"), {QKeySequence(Qt::SHIFT | Qt::Key_F3)});
    SeleccionarTodo1 = Accion(ventana, "SeleccionarTodo1", QStringLiteral("Seleccionar &todo"));
    // Ctrl+= too: on many keyboards "+" needs Shift.
    Acercar1 = Accion(ventana, "Acercar1", QStringLiteral("&Aumentar texto"),
                      {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    Alejar1 = Accion(ventana, "Alejar1", QStringLiteral("&Reducir texto"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    TamanoNormal1 =
        Accion(ventana, "TamanoNormal1", QStringLiteral("Tamaño &normal"), {QKeySequence(Qt::CTRL | Qt::Key_0)});

    connect(Buscar1, &QAction::triggered, this, &HerramientasReporte::MostrarBarra);
    // With nothing to look for yet, the next match is asked for in the bar.
    const auto buscar = [this](bool atras) {
        // The field does not exist yet when this lambda is made; it is read only once an action is
        // triggered, after the bar has been built.
        if (texto_->text().isEmpty()) MostrarBarra();
        else BuscarTexto(atras);
    };
    connect(BuscarSiguiente1, &QAction::triggered, this, [buscar] { buscar(false); });
    connect(BuscarAnterior1, &QAction::triggered, this, [buscar] { buscar(true); });
    connect(SeleccionarTodo1, &QAction::triggered, &memo_, &QPlainTextEdit::selectAll);
    connect(Acercar1, &QAction::triggered, this, [this] { FijarZoom(zoom_ + 1); });
    connect(Alejar1, &QAction::triggered, this, [this] { FijarZoom(zoom_ - 1); });
    connect(TamanoNormal1, &QAction::triggered, this, [this] { FijarZoom(0); });
}

void HerramientasReporte::CrearBarra()
{
    barra_ = new QWidget(memo_.parentWidget());
    barra_->setObjectName(QStringLiteral("BarraBuscar"));
    auto* fila = new QHBoxLayout(barra_);
    fila->setContentsMargins(4, 2, 4, 2);
    fila->addWidget(new QLabel(QStringLiteral("Buscar:"), barra_));
    texto_ = new QLineEdit(barra_);
    texto_->setObjectName(QStringLiteral("TextoBuscar"));
    texto_->setClearButtonEnabled(true);
    // Sends the field's events through eventFilter, which gives Esc and Enter their meaning in the
    // bar.
    texto_->installEventFilter(this);
    fila->addWidget(texto_, 1);
    // The tooltip joins the action's text, without its mnemonic mark, and its first shortcut, as
    // in "Buscar anterior (Shift+F3)". The action must therefore have its text and keys by now.
    const auto boton = [this, fila](QAction* accion, const QString& texto) {
        auto* b = new QToolButton(barra_);
        b->setText(texto);
        b->setToolTip(accion->text().remove(QLatin1Char('&')) + QStringLiteral(" (") +
                      accion->shortcut().toString(QKeySequence::NativeText) + QLatin1Char(')'));
        connect(b, &QToolButton::clicked, accion, &QAction::trigger);
        fila->addWidget(b);
    };
    boton(BuscarAnterior1, QStringLiteral("Anterior"));
    boton(BuscarSiguiente1, QStringLiteral("Siguiente"));
    aviso_ = new QLabel(barra_);
    aviso_->setObjectName(QStringLiteral("AvisoBuscar"));
    fila->addWidget(aviso_);
    auto* cerrar = new QToolButton(barra_);
    cerrar->setText(QStringLiteral("✕"));
    cerrar->setToolTip(QStringLiteral("Cierra la búsqueda (Esc)"));
    cerrar->setAutoRaise(true);
    connect(cerrar, &QToolButton::clicked, barra_, &QWidget::hide);
    fila->addWidget(cerrar);
    // Typing looks from where the cursor stands, so each letter refines the match.
    connect(texto_, &QLineEdit::textEdited, this, [this] {
        QTextCursor cursor = memo_.textCursor();
        // A forward search starts at the end of a selection, so the cursor first goes back to its
        // start. With "ab" selected at 10 to 12, typing "c" searches from 10 and can find "abc"
        // there; from 12 it would be passed over.
        cursor.setPosition(cursor.selectionStart());
        memo_.setTextCursor(cursor);
        if (!texto_->text().isEmpty()) BuscarTexto(false);
        else aviso_->clear();
    });
    // An explicit hide keeps the bar out of sight when the window around it is shown; it then
    // waits for MostrarBarra.
    barra_->hide();
}

void HerramientasReporte::CrearMenuContextual()
{
    contextual_ = new QMenu(&memo_);
    contextual_->setObjectName(QStringLiteral("PopupMenu_Reporte"));
    QAction* deshacer = contextual_->addAction(QStringLiteral("&Deshacer"), &memo_, &QPlainTextEdit::undo);
    QAction* rehacer = contextual_->addAction(QStringLiteral("&Rehacer"), &memo_, &QPlainTextEdit::redo);
    contextual_->addSeparator();
    QAction* cortar = contextual_->addAction(QStringLiteral("Cor&tar"), &memo_, &QPlainTextEdit::cut);
    QAction* copiar = contextual_->addAction(QStringLiteral("&Copiar"), &memo_, &QPlainTextEdit::copy);
    QAction* pegar = contextual_->addAction(QStringLiteral("&Pegar"), &memo_, &QPlainTextEdit::paste);
    copiar->setObjectName(QStringLiteral("Copiar1"));
    contextual_->addSeparator();
    contextual_->addAction(SeleccionarTodo1);
    contextual_->addSeparator();
    contextual_->addAction(Buscar1);
    contextual_->addSeparator();
    contextual_->addAction(Acercar1);
    contextual_->addAction(Alejar1);
    contextual_->addAction(TamanoNormal1);

    // Under this policy Qt emits the signal below instead of opening the editor's standard menu.
    memo_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&memo_, &QPlainTextEdit::customContextMenuRequested, this,
            [this, deshacer, rehacer, cortar, copiar, pegar](const QPoint& donde) {
                // Read on each opening, since the pane is read-only while a run streams lines into
                // it and editable again afterwards.
                const bool escribible = !memo_.isReadOnly();
                const bool seleccion = memo_.textCursor().hasSelection();
                deshacer->setEnabled(escribible && memo_.document()->isUndoAvailable());
                rehacer->setEnabled(escribible && memo_.document()->isRedoAvailable());
                cortar->setEnabled(escribible && seleccion);
                copiar->setEnabled(seleccion);
                pegar->setEnabled(escribible && memo_.canPaste());
                SeleccionarTodo1->setEnabled(!memo_.document()->isEmpty());
                // For a scrolling widget the signal's position is in viewport coordinates, so the
                // viewport does the mapping.
                contextual_->popup(memo_.viewport()->mapToGlobal(donde));
            });
}

void HerramientasReporte::MostrarBarra()
{
    // A selection within one line is what the user most likely looks for.
    const QString seleccion = memo_.textCursor().selectedText();
    // selectedText marks a break between lines with the paragraph separator, not a newline. With
    // no selection, or one over several lines, the previous search text stays. setText does not
    // emit textEdited, so filling the field starts no search.
    if (!seleccion.isEmpty() && !seleccion.contains(QChar::ParagraphSeparator)) texto_->setText(seleccion);
    barra_->show();
    texto_->setFocus();
    // With the text selected, typing replaces it and Enter searches for it as it stands.
    texto_->selectAll();
}

bool HerramientasReporte::BuscarTexto(bool atras)
{
    const QString buscado = texto_->text();
    if (buscado.isEmpty()) return false;
    const QTextDocument::FindFlags opciones = atras ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextDocument& documento = *memo_.document();
    // Starts after the current selection going forward and before it going back, so repeated calls
    // move from match to match instead of finding the same one.
    QTextCursor hallado = documento.find(buscado, memo_.textCursor(), opciones);
    if (hallado.isNull()) {
        // A new cursor stands at position 0, the right start for going forward; going back starts
        // at the end. This second pass can reach the current match again, so a lone match counts
        // as found.
        QTextCursor extremo(&documento);
        if (atras) extremo.movePosition(QTextCursor::End);
        hallado = documento.find(buscado, extremo, opciones);
    }
    if (hallado.isNull()) {
        aviso_->setText(QStringLiteral("No se encontró «%1».").arg(buscado));
        return false;
    }
    aviso_->clear();
    memo_.setTextCursor(hallado);
    memo_.ensureCursorVisible();
    return true;
}

void HerramientasReporte::FijarZoom(int zoom)
{
    // Clamping the stored step means that asking for more at the limit leaves nothing to undo: at
    // 30, one step down gives 29 at once.
    zoom_ = std::clamp(zoom, kZoomMinimo, kZoomMaximo);
    QFont fuente = memo_.font();
    // Computed from the normal size, not the current one, so steps do not add up errors: 10 points
    // at step 3 gives 13. A normal size of 6 at step -6 would give 0 and is raised to 1. A font
    // sized in pixels keeps its size.
    if (puntosNormales_ > 0) fuente.setPointSizeF(std::max<qreal>(1, puntosNormales_ + zoom_));
    memo_.setFont(fuente);
}

bool HerramientasReporte::eventFilter(QObject* objeto, QEvent* evento)
{
    // Esc closes the bar even while a run offers Esc for Cancel; the field
    // keeps the common editing keys; every other key the window gives a
    // command (Ctrl+E, Ctrl+M...) is the window's, as from the report pane.
    if (objeto == texto_ && evento->type() == QEvent::ShortcutOverride) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Escape) {
            evento->accept();
            return true;
        }
        for (const QKeySequence::StandardKey edicion :
             {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo,
              QKeySequence::SelectAll})
            if (tecla->matches(edicion)) return false;
        // Arrows, Home, Delete and Backspace have codes below F1 and stay with the field. A Ctrl
        // or Alt combination that matches no shortcut still reaches it as a key press.
        if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier) || tecla->key() >= Qt::Key_F1) {
            evento->ignore();
            return true;
        }
    }
    if (objeto == texto_ && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        switch (tecla->key()) {
        case Qt::Key_Escape:
            barra_->hide();
            // Hands the keyboard back to the report, where the last match is still selected.
            memo_.setFocus();
            return true;
        case Qt::Key_Return:
        // Shift+Enter searches backwards. The key is consumed, so focus stays in the field and
        // Enter can be pressed again for a further match.
        case Qt::Key_Enter: BuscarTexto(tecla->modifiers().testFlag(Qt::ShiftModifier)); return true;
        default: break;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace kiv
