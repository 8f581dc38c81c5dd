#include "input/RecorridoBloques.h"

namespace kiv::carga {

std::size_t PosicionDe(std::string_view bytes, TPuntoDeLectura punto)
{
    // The same walk as RecorrerBloques, with no name kept and no number
    // checked, stopped at the part asked for.
    TLectorTexto lector(bytes);
    for (std::int32_t bloque = 0; !lector.FinDeArchivo() || bloque == 0; ++bloque) {
        if (bloque == punto.bloque && punto.linea < 0) return lector.Posicion();
        LeerNombreFuncion(lector);
        for (std::int32_t linea = 0;; ++linea) {
            if (bloque == punto.bloque && linea == punto.linea) {
                std::size_t numero = lector.Posicion();
                while (numero < bytes.size() && static_cast<unsigned char>(bytes[numero]) <= 32) ++numero;
                return numero;
            }
            lector.LeerNumero();
            lector.LeerLinea();
            lector.SaltarFinDeLinea();
            if (lector.FinDeBloque()) break;
        }
        lector.SaltarFinDeLinea();
    }
    return bytes.size();
}

} // namespace kiv::carga
