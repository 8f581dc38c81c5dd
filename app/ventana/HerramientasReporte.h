// What the report pane offers besides its text: a find bar under the pane
// (Ctrl+F shows it, F3 and Shift+F3 go to the next and the previous match,
// wrapping round the report; Esc hides it), text zoom (Ctrl++, Ctrl+-,
// Ctrl+0 back to the normal size) and a context menu in Spanish with the
// pane's editing commands and select all. Ctrl+A belongs to Open, so select
// all has no key of its own.
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QWidget;

namespace kiv {

class HerramientasReporte : public QObject {
    Q_OBJECT

public:
    // The actions belong to `ventana`, whose menus offer them.
    HerramientasReporte(QPlainTextEdit& memo, QWidget& ventana);

    // The find bar, for the window to lay out under the pane; hidden at first.
    QWidget& Barra() const { return *barra_; }
    QMenu& MenuContextual() const { return *contextual_; }

    QAction* Buscar1 = nullptr;
    QAction* BuscarSiguiente1 = nullptr;
    QAction* BuscarAnterior1 = nullptr;
    QAction* SeleccionarTodo1 = nullptr;
    QAction* Acercar1 = nullptr;
    QAction* Alejar1 = nullptr;
    QAction* TamanoNormal1 = nullptr;

    // Selects the next (or previous) match of the find bar's text after (or
    // before) the pane's cursor, wrapping round; letter case is ignored.
    // False, with a note in the bar, when the report holds none.
    bool BuscarTexto(bool atras);
    // The zoom in steps of one point from the normal size.
    int Zoom() const { return zoom_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CrearAcciones(QWidget& ventana);
    void CrearBarra();
    void CrearMenuContextual();
    void MostrarBarra();
    void FijarZoom(int zoom);

    QPlainTextEdit& memo_;
    QWidget* barra_ = nullptr;
    QLineEdit* texto_ = nullptr;
    QLabel* aviso_ = nullptr;
    QMenu* contextual_ = nullptr;
    qreal puntosNormales_ = 0;
    int zoom_ = 0;
};

} // namespace kiv
