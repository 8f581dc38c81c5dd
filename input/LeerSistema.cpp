#include "LeerSistema.h"

#include "Archivos.h"
#include "Excepciones.h"
#include "LectorTexto.h"

#include <exception>
#include <string_view>

namespace kiv {

namespace {

constexpr std::int32_t kValorMinimo = 0;
constexpr std::int32_t kValorMaximo = 10;

struct TLineaVariable {
    std::int32_t valor = 0;
    std::string_view nombre;
};

std::string_view LeerNombreFuncion(TLectorTexto& lector)
{
    const std::string_view nombre = lector.LeerLinea();
    lector.SaltarFinDeLinea();
    return nombre;
}

// An unreadable number is reported only once its whole line has been read.
TLineaVariable LeerLineaVariable(TLectorTexto& lector)
{
    const TNumeroLeido numero = lector.LeerNumero();
    const std::string_view nombre = lector.LeerLinea();
    lector.SaltarFinDeLinea();
    if (!numero.valido) throw EConvertError();
    return {numero.valor, nombre};
}

// Walks the blocks of the file in order and hands each part to `pasada`:
// Funcion(name), then Variable(line) for every variable line, then FinBloque().
// Both passes read through here, so they see exactly the same blocks.
template <typename Pasada>
void RecorrerBloques(std::string_view bytes, Pasada& pasada)
{
    TLectorTexto lector(bytes);
    do {
        pasada.Funcion(LeerNombreFuncion(lector));
        do pasada.Variable(LeerLineaVariable(lector));
        while (!lector.FinDeBloque());
        pasada.FinBloque();
        lector.SaltarFinDeLinea();
    } while (!lector.FinDeArchivo());
}

// First pass: collects the names into the sorted lists.
class TPasadaNombres {
public:
    TPasadaNombres(TListaNombres& variables, TListaNombres& funciones) : variables_(variables), funciones_(funciones) {}

    void Funcion(std::string_view nombre) { funciones_.Agregar(std::string(nombre)); }
    void Variable(const TLineaVariable& linea) { variables_.Agregar(std::string(linea.nombre)); }
    void FinBloque() {}

private:
    TListaNombres& variables_;
    TListaNombres& funciones_;
};

// Second pass: builds one row per block with the names' final positions.
class TPasadaFilas {
public:
    TPasadaFilas(TMatriz& matriz, const TListaNombres& variables, const TListaNombres& funciones)
        : matriz_(matriz), variables_(variables), funciones_(funciones) {}

    void Funcion(std::string_view nombre) { fila_ = TFila(funciones_.Buscar(nombre)); }
    void Variable(const TLineaVariable& linea)
    {
        if (linea.valor < kValorMinimo || linea.valor > kValorMaximo) throw ERangeError();
        fila_.Agregar({variables_.Buscar(linea.nombre), linea.valor});
    }
    void FinBloque() { matriz_.AgregarFila(fila_); }

private:
    TMatriz& matriz_;
    const TListaNombres& variables_;
    const TListaNombres& funciones_;
    TFila fila_;
};

} // namespace

bool LeerSistema(const std::string& archivo, TMatriz& matriz, TListaNombres& variables,
                 TListaNombres& funciones, const std::function<void(const std::string&)>& mostrarMensaje)
{
    try {
        const std::string bytes = LeerArchivo(archivo);
        variables.Ordenar(Duplicados::Ignorar);
        funciones.Ordenar(Duplicados::Rechazar);

        TPasadaNombres nombres(variables, funciones);
        RecorrerBloques(bytes, nombres);
        TPasadaFilas filas(matriz, variables, funciones);
        RecorrerBloques(bytes, filas);

        variables.Congelar();
        funciones.Congelar();
        return false;
    } catch (const std::exception& error) {
        mostrarMensaje(std::string("Error. ") + error.what());
    } catch (...) {
        mostrarMensaje("Error. ");
    }
    return true;
}

} // namespace kiv
