// Dialogs answered by the test: each file dialog takes the next scripted
// answer; messages are recorded. No dialog ever opens.
#pragma once

#include "app/VentanaEnMemoria.h"
#include "app/ventana/Dialogos.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

namespace kiv::prueba {

class DialogosGuionados : public Dialogos {
public:
    // Recorded as the in-memory window records its dialogs.
    using Peticion = VentanaEnMemoria::Peticion;

    // The answer of the next file dialog; std::nullopt cancels it.
    void Responder(std::optional<std::string> respuesta) { respuestas_.push_back(std::move(respuesta)); }
    // Runs while a dialog or a message box is up, before it is answered.
    void AlMostrar(std::function<void()> mostrar) { alMostrar_ = std::move(mostrar); }

    const std::vector<Peticion>& Peticiones() const { return peticiones_; }
    const std::vector<std::string>& Mensajes() const { return mensajes_; }
    const std::vector<std::string>& Errores() const { return errores_; }

    std::optional<std::string> Abrir(const std::string& filtro) override
    {
        peticiones_.push_back({false, filtro, {}});
        return Respuesta();
    }
    std::optional<std::string> Guardar(const DialogoGuardar& dialogo) override
    {
        peticiones_.push_back({true, dialogo.filtro, dialogo});
        return Respuesta();
    }
    void Mensaje(const std::string& texto) override
    {
        Mostrado();
        mensajes_.push_back(texto);
    }
    void Error(const std::string& texto) override
    {
        Mostrado();
        errores_.push_back(texto);
    }

private:
    std::optional<std::string> Respuesta()
    {
        Mostrado();
        if (respuestas_.empty()) {
            ADD_FAILURE() << "a file dialog that the test did not expect";
            return std::nullopt;
        }
        std::optional<std::string> respuesta = std::move(respuestas_.front());
        respuestas_.pop_front();
        return respuesta;
    }
    void Mostrado()
    {
        if (alMostrar_) alMostrar_();
    }

    std::deque<std::optional<std::string>> respuestas_;
    std::function<void()> alMostrar_;
    std::vector<Peticion> peticiones_;
    std::vector<std::string> mensajes_;
    std::vector<std::string> errores_;
};

} // namespace kiv::prueba
