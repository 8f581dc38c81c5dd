// The "Estructura" window: the pictures of the loaded system and of its last
// run, in two tabs, "Matriz" and "Digrafo". It follows the commands: after
// each one it redraws what changed (Seguir), keeping the last pictures when
// the system is released. "Exportar imagen…" saves the tab shown as PNG or
// SVG, by the name's extension.
#pragma once

#include "app/Comandos.h"
#include "app/ResultadoCorrida.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QPushButton;
class QTabWidget;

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
    // Who asks for the export's file name; Qt's save dialog by default. A
    // test answers instead, so that no dialog opens.
    void PreguntarArchivo(std::function<std::optional<std::string>()> preguntar) { preguntar_ = std::move(preguntar); }

    VistaMatriz& Matriz() const { return *matriz_; }
    QTabWidget& Pestanas() const { return *pestanas_; }
    // The SVG of the graph shown; empty while there is none.
    const std::string& SvgDelGrafo() const { return svgGrafo_; }

private:
    void ExportarImagen();
    // The graph is laid out when its tab is first shown after a change.
    void DibujarGrafoSiHaceFalta();
    void MostrarLeyenda();

    VistaMatriz* matriz_ = nullptr;
    QLabel* rotulo_ = nullptr;
    QLabel* leyenda_ = nullptr;
    QGraphicsView* vistaGrafo_ = nullptr;
    QGraphicsScene* escenaGrafo_ = nullptr;
    QLabel* notaGrafo_ = nullptr;
    QTabWidget* pestanas_ = nullptr;
    QPushButton* exportar_ = nullptr;

    std::optional<std::uint64_t> visto_; // Comandos::Cambios() when last followed
    std::optional<ResultadoCorrida> corrida_;
    bool grafoAlDia_ = true;
    std::string svgGrafo_;
    std::function<std::optional<std::string>()> preguntar_;
};

} // namespace kiv
