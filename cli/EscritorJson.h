// A JSON text written as it goes, laid out as the JSON library dumps with an
// indent of two: each member or element on a line of its own, "[]" and "{}"
// when empty. Strings are UTF-8; a byte sequence that is not is replaced by
// U+FFFD, as the library's "replace" does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::kivc {

class EscritorJson {
public:
    explicit EscritorJson(std::string& salida) : salida_(salida) {}

    // Inside an object every value follows its Clave.
    void Clave(std::string_view clave);
    void AbrirObjeto() { Abrir('{'); }
    void CerrarObjeto() { Cerrar('}'); }
    void AbrirLista() { Abrir('['); }
    void CerrarLista() { Cerrar(']'); }
    void Texto(std::string_view texto);
    void Entero(std::int64_t valor);
    void Logico(bool valor);

private:
    void AntesDeValor();
    void Abrir(char signo);
    void Cerrar(char signo);
    void Sangria();
    void Comillas(std::string_view texto);

    std::string& salida_;
    std::vector<bool> vacios_; // per open container: nothing in it yet
    bool trasClave_ = false;
};

} // namespace kiv::kivc
