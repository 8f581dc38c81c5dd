// A program driven as a user would drive it, through the in-memory window:
// files are written to a temporary folder, dialogs answered in turn.
#pragma once

#include "app/Comandos.h"
#include "app/VentanaEnMemoria.h"
#include "core/Archivos.h"
#include "tests/ApoyoPruebas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace kiv::prueba {

// Save, MD, SH, Iteración, Subsistemas.
using Disponibles = std::array<bool, 5>;

class Escenario {
public:
    Escenario() { comandos.Iniciar(); }

    std::string Ruta(const std::string& nombre) const { return carpeta_.Ruta(nombre); }
    std::string Archivo(const std::string& nombre, const std::string& bytes) const
    {
        CrearArchivo(Ruta(nombre), bytes);
        return Ruta(nombre);
    }

    // Each command answers its dialog with `respuesta` (nullopt: cancel) and
    // runs under the general error handler; false when an error escaped.
    bool Abrir(std::optional<std::string> respuesta)
    {
        return Correr(respuesta, [&] { comandos.Abrir1Click(); });
    }
    bool OrdenarMD(std::optional<std::string> respuesta)
    {
        return Correr(respuesta, [&] { comandos.OrdenarMD1Click(); });
    }
    bool OrdenarSH(Control variante, std::optional<std::string> respuesta)
    {
        return Correr(respuesta, [&] { comandos.Iteracion1Click(variante); });
    }
    // No dialog: MI writes no digraph.
    bool OrdenarMI()
    {
        return comandos.Ejecutar([&] { comandos.OrdenarMI1Click(); });
    }
    bool Guardar(std::optional<std::string> respuesta)
    {
        return Correr(respuesta, [&] { comandos.Guardar1Click(); });
    }

    Disponibles Disponibilidad() const
    {
        // A tool button always shows its menu item's state.
        EXPECT_EQ(ventana.Habilitado(Control::Guardar1), ventana.Habilitado(Control::ToolButton_Guardar));
        EXPECT_EQ(ventana.Habilitado(Control::OrdenarMD1), ventana.Habilitado(Control::ToolButton_OrdenarMD));
        EXPECT_EQ(ventana.Habilitado(Control::OrdenarSH1), ventana.Habilitado(Control::ToolButton_OrdenarSH));
        EXPECT_EQ(ventana.Habilitado(Control::OrdenarMI1), ventana.Habilitado(Control::ToolButton_OrdenarMI));
        return {ventana.Habilitado(Control::Guardar1), ventana.Habilitado(Control::OrdenarMD1),
                ventana.Habilitado(Control::OrdenarSH1), ventana.Habilitado(Control::Iteracion1),
                ventana.Habilitado(Control::Subsistemas1)};
    }

    // The names in a folder of the scenario ("" for its own), so that a file
    // left behind shows.
    std::vector<std::string> Entradas(const std::string& carpeta = "") const
    {
        std::vector<std::string> nombres;
        for (const auto& entrada : std::filesystem::directory_iterator(carpeta_.Camino() / carpeta))
            nombres.push_back(entrada.path().filename().string());
        std::sort(nombres.begin(), nombres.end());
        return nombres;
    }

    // The report with this scenario's folder and the memory figure masked.
    std::string Reporte() const
    {
        std::string texto = ventana.TextoDelReporte();
        const std::string prefijo = carpeta_.Camino().string() + "/";
        for (std::size_t p = texto.find(prefijo); p != std::string::npos; p = texto.find(prefijo, p))
            texto.erase(p, prefijo.size());
        return std::regex_replace(texto, std::regex("Memoria consumida: [0-9]+"), "Memoria consumida: N");
    }

    VentanaEnMemoria ventana;
    Comandos comandos{ventana};

private:
    template <typename Comando>
    bool Correr(const std::optional<std::string>& respuesta, Comando comando)
    {
        ventana.Responder(respuesta);
        return comandos.Ejecutar(comando);
    }

    static std::string NombreDeLaPrueba()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string(info->test_suite_name()) + "." + info->name();
    }

    // Named after the test, so that tests run in parallel keep apart.
    CarpetaTemporal carpeta_{"kiv-prueba", NombreDeLaPrueba()};
};

// An equation file's bytes from its blocks, "f0:a,b;f1:b" style, CR LF ends,
// every variable with the number 1.
inline std::string Sistema(const std::string& bloques)
{
    std::string texto;
    std::size_t inicio = 0;
    while (inicio <= bloques.size()) {
        std::size_t fin = bloques.find(';', inicio);
        if (fin == std::string::npos) fin = bloques.size();
        const std::string bloque = bloques.substr(inicio, fin - inicio);
        const std::size_t dos = bloque.find(':');
        if (!texto.empty()) texto += "\r\n";
        texto += bloque.substr(0, dos) + "\r\n";
        std::size_t v = dos + 1;
        while (v <= bloque.size()) {
            std::size_t coma = bloque.find(',', v);
            if (coma == std::string::npos) coma = bloque.size();
            texto += "1 " + bloque.substr(v, coma - v) + "\r\n";
            v = coma + 1;
        }
        inicio = fin + 1;
    }
    return texto;
}

inline std::string Esperado(const std::string& nombre)
{
    return LeerArchivo(std::string(KIV_TESTS_DIR) + "/app/esperado/" + nombre);
}

} // namespace kiv::prueba
