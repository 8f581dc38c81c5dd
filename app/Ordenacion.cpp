// The run every ordering command shares; each ordering supplies its step for
// one independent subsystem (Ordenacion).
#include "Ordenacion.h"

#include "Comandos.h"
#include "Digrafo.h"
#include "Listados.h"
#include "Memoria.h"
#include "Subsistemas.h"
#include "Textos.h"

namespace kiv {

std::optional<std::string> Comandos::PrepararOrdenacion(const DialogoGuardar& dialogo)
{
    if (!sistema_.Existe()) {
        ventana_.Mensaje(textos::kSinSistema);
        return std::nullopt;
    }
    std::optional<std::string> ruta = ventana_.ElegirArchivoGuardar(dialogo, {});
    if (!ruta || EsElOrigen(*ruta, textos::kDigrafoSobreOrigen)) return std::nullopt;
    return ruta;
}

void Comandos::Ordenar(Ordenacion& ordenacion, const std::string& rutaDigrafo)
{
    const std::uint32_t marca = MemoriaAsignada();
    ultimaOrdenacion_ = Desenlace::Fallido; // until the run completes

    ordenacion.Deshabilitar();
    ventana_.FijarEstado("Procesando el archivo: " + Texto(archivoOrigen_));
    ordenacion.Titular(ventana_);
    EscrituraSegura digrafo = IniciarDigrafo(rutaDigrafo);

    TMatriz restante;
    restante.Copiar(*sistema_.MatrizIncidencia);
    ordenacion.Empezar();
    const std::int32_t total = restante.NumFilas();
    std::int32_t numero = -1;
    while (restante.NumFilas() >= 1 && restante.NumColumnas() >= 1) {
        if (avance_ != nullptr) {
            avance_->Informar(numero + 1, restante.NumFilas(), total);
            if (avance_->Cancelada()) {
                digrafo.Confirmar();
                return;
            }
        }
        TMatriz subsistema;
        SubsistemaIndependiente(restante, subsistema);
        ventana_.AgregarLinea(std::string(62, '='));
        ventana_.AgregarLinea("Subsistema independiente N\xB0: " + std::to_string(++numero));
        if (!ordenacion.Admite(subsistema)) {
            ventana_.Mensaje(textos::kInconsistenteSubsistema);
            MostrarMatriz(ventana_, "Matriz inconsistente", *sistema_.Funciones, *sistema_.Variables, subsistema);
            digrafo.Confirmar(); // a stopped run's digraph, without its closing line
            return;
        }
        if (!ordenacion.OrdenarSubsistema(numero, subsistema, digrafo)) {
            digrafo.Confirmar();
            return;
        }
    }

    ordenacion.Concluir();
    CerrarDigrafo(digrafo);
    ventana_.AgregarLinea("Archivo de digrafo: " + Texto(digrafo.Ruta()));
    ordenacion.Rehabilitar();
    ventana_.FijarEstado("Archivo: " + Texto(archivoOrigen_) + " ordenado. Guarde.");
    ventana_.AgregarLinea("Memoria consumida: " + std::to_string(MemoriaConsumida(marca)));
    ultimaOrdenacion_ = Desenlace::Completo;
}

} // namespace kiv
