// The window operations of kivc: those of VentanaEnMemoria, with the report
// kept in a temporary file instead of memory (a plant's report runs to
// hundreds of megabytes), written out at the end. Where no temporary file
// can be made the report stays in memory, as it does for the tests.
#pragma once

#include "app/VentanaEnMemoria.h"
#include "core/Descriptor.h"
#include "core/Excepciones.h"
#include "report/ReporteEnDisco.h"

#include <optional>
#include <string>
#include <string_view>

namespace kiv::kivc {

class VentanaDeKivc : public VentanaEnMemoria {
public:
    VentanaDeKivc()
    {
        try {
            disco_.emplace();
        } catch (const Exception&) {}
    }

    void AgregarLinea(std::string_view linea) override
    {
        if (disco_) disco_->AgregarLinea(linea);
        else VentanaEnMemoria::AgregarLinea(linea);
    }
    void ReemplazarReporte(std::string_view bytes) override
    {
        if (disco_) disco_->Reemplazar(bytes);
        else VentanaEnMemoria::ReemplazarReporte(bytes);
    }
    void GuardarReporte(const std::string& ruta) override
    {
        if (disco_) disco_->Guardar(ruta);
        else VentanaEnMemoria::GuardarReporte(ruta);
    }
    // Writes the report to `fd`; false with errno set when the system refuses.
    bool VolcarReporte(int fd) { return disco_ ? disco_->Volcar(fd) : EscribirTodo(fd, TextoDelReporte()); }

private:
    std::optional<ReporteEnDisco> disco_;
};

} // namespace kiv::kivc
