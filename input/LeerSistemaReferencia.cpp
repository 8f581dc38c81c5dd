// The loader as the format describes it, step by step: a first pass collects
// the names into the sorted lists, a second one looks every name up again and
// builds the rows. LeerSistemaEnMemoria must give exactly what this gives.

#include "input/LeerSistema.h"

#include "input/RecorridoBloques.h"

#include <exception>
#include <string_view>

namespace kiv {

namespace {

using carga::TLineaVariable;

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
        : matriz_(matriz), variables_(variables), funciones_(funciones)
    {}

    void Funcion(std::string_view nombre) { fila_ = TFila(funciones_.Buscar(nombre)); }
    void Variable(const TLineaVariable& linea)
    {
        if (!carga::ValorEnRango(linea.valor)) throw ERangeError();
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

bool LeerSistemaReferencia(std::string_view bytes, TMatriz& matriz, TListaNombres& variables, TListaNombres& funciones,
                           const std::function<void(const std::string&)>& mostrarMensaje)
{
    try {
        variables.Ordenar(Duplicados::Ignorar);
        funciones.Ordenar(Duplicados::Rechazar);

        TPasadaNombres nombres(variables, funciones);
        carga::RecorrerBloques(bytes, nombres);
        TPasadaFilas filas(matriz, variables, funciones);
        carga::RecorrerBloques(bytes, filas);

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
