// The "Estructura" window: the pictures of the loaded system and of its last
// run, in the tabs "Matriz" and "Digrafo", and their figures in "Resumen".
// It follows the commands: after each one it redraws what changed (Seguir),
// keeping the last pictures when the system is released. "Exportar imagen…"
// saves the picture shown as PNG or SVG, by the name's extension.
#pragma once

#include "app/Comandos.h"
#include "corrida/ResultadoCorrida.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

class QGraphicsScene;
class QGraphicsSvgItem;
class QGraphicsView;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace kiv {

class VistaMatriz;

class VentanaEstructura : public QWidget {
    Q_OBJECT

public:
    explicit VentanaEstructura(QWidget* parent = nullptr);
    ~VentanaEstructura() override;

    // Brings the pictures up to date with the commands' state.
    void Seguir(const Comandos& comandos);

    // Writes the tab shown to `ruta`; the error's text (Windows-1252) when it
    // could not.
    std::optional<std::string> Exportar(const std::string& ruta);
    // Who asks for the export's file name, given the one proposed; Qt's save
    // dialog by default. A test answers instead, so that no dialog opens.
    void PreguntarArchivo(std::function<std::optional<std::string>(const QString&)> preguntar)
    {
        preguntar_ = std::move(preguntar);
    }
    // The name Export proposes: the origin's, with the tab's picture and
    // extension, in the folder of the last export (the origin's at first).
    QString NombrePropuesto() const;

    VistaMatriz& Matriz() const { return *matriz_; }
    QTabWidget& Pestanas() const { return *pestanas_; }
    QTableWidget& Resumen() const { return *resumen_; }
    // Ctrl++ and Ctrl+- zoom the picture shown about its middle; Ctrl+0
    // shows it whole again.
    void Acercar(double factor);
    void Restablecer();

    // The SVG of the graph shown; empty while there is none.
    const std::string& SvgDelGrafo() const { return svgGrafo_; }

protected:
    void hideEvent(QHideEvent* evento) override;

private:
    void ExportarImagen();
    // The graph is laid out when its tab is first shown after a change.
    void DibujarGrafoSiHaceFalta();
    void MostrarLeyenda();
    void MostrarResumen(const Comandos& comandos);
    // What each node of the run's graph stands for: a block's size and
    // members, or the variable a function computes; by the node's name.
    void PrepararSugerencias(const Comandos& comandos);
    // Puts the tooltips on the nodes of the graph drawn, found by their
    // titles in the SVG.
    void SugerirNodos(QGraphicsSvgItem& item);
    void EncajarGrafo();

    VistaMatriz* matriz_ = nullptr;
    QLabel* rotulo_ = nullptr;
    QLabel* leyenda_ = nullptr;
    QGraphicsView* vistaGrafo_ = nullptr;
    QGraphicsScene* escenaGrafo_ = nullptr;
    QLabel* notaGrafo_ = nullptr;
    QTabWidget* pestanas_ = nullptr;
    QPushButton* exportar_ = nullptr;
    QTableWidget* resumen_ = nullptr;

    std::optional<std::uint64_t> visto_; // Comandos::Cambios() when last followed
    std::optional<ResultadoCorrida> corrida_;
    bool grafoAlDia_ = true;
    std::string svgGrafo_;
    std::function<std::optional<std::string>(const QString&)> preguntar_;
    QString origen_; // the file last chosen with Open, as a path
    std::map<QString, QString> sugerencias_;
};

} // namespace kiv
