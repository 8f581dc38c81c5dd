// Window operations without a screen: the batch front end and the tests.
// Dialogs take their answers from a queue, in order; each request is
// recorded, as are the messages and every status text.
#pragma once

#include "app/OperacionesVentana.h"
#include "report/TextoReporte.h"

#include <array>
#include <deque>
#include <vector>

namespace kiv {

class VentanaEnMemoria : public OperacionesVentana {
public:
    struct Peticion {
        bool guardar = false;
        std::string filtro;
        DialogoGuardar dialogo; // save dialogs only
    };

    // The answer of the next dialog; std::nullopt cancels it.
    void Responder(std::optional<std::string> respuesta) { respuestas_.push_back(std::move(respuesta)); }
    // Called with each message (and error message) as it is shown.
    void AlMostrar(std::function<void(const std::string&)> mostrar) { alMostrar_ = std::move(mostrar); }

    const std::vector<Peticion>& Peticiones() const { return peticiones_; }
    const std::vector<std::string>& Mensajes() const { return mensajes_; }
    const std::vector<std::string>& Errores() const { return errores_; }
    const std::string& Estado() const { return estado_; }
    const std::string& TextoDelReporte() const { return reporte_.Texto(); }
    bool Terminado() const { return terminado_; }

    std::optional<std::string> ElegirArchivoAbrir(const std::string& filtro) override;
    std::optional<std::string> ElegirArchivoGuardar(const DialogoGuardar& dialogo,
                                                    const std::function<void()>& alCerrar) override;
    bool Habilitado(Control control) const override { return habilitados_[Indice(control)]; }
    void Habilitar(Control control, bool habilitado) override { habilitados_[Indice(control)] = habilitado; }
    int Tag(Control control) const override { return tags_[Indice(control)]; }
    void FijarTag(Control control, int tag) override { tags_[Indice(control)] = tag; }
    void FijarEstado(const std::string& texto) override { estado_ = texto; }
    void AgregarLinea(std::string_view linea) override { reporte_.AgregarLinea(linea); }
    void ReemplazarReporte(std::string_view bytes) override { reporte_.Reemplazar(bytes); }
    void GuardarReporte(const std::string& ruta) override { reporte_.Guardar(ruta); }
    void Mensaje(const std::string& texto) override;
    void MensajeError(const std::string& texto) override;
    void Terminar() override { terminado_ = true; }

private:
    static std::size_t Indice(Control control) { return static_cast<std::size_t>(control); }
    std::optional<std::string> SiguienteRespuesta();

    std::deque<std::optional<std::string>> respuestas_;
    std::vector<Peticion> peticiones_;
    std::function<void(const std::string&)> alMostrar_;
    std::vector<std::string> mensajes_;
    std::vector<std::string> errores_;
    std::array<bool, kNumControles> habilitados_{};
    std::array<int, kNumControles> tags_{};
    std::string estado_;
    TextoReporte reporte_;
    bool terminado_ = false;
};

} // namespace kiv
