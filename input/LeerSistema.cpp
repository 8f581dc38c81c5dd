#include "input/LeerSistema.h"

#include "core/Archivos.h"
#include "core/PaginasGrandes.h"
#include "input/MatrixMarket.h"
#include "input/NombresDistintos.h"
#include "input/RecorridoBloques.h"
#include "input/TextoOrigen.h"

#include <array>
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace kiv {

namespace {

using carga::TLineaVariable;
using carga::TNombresDistintos;

// What the scan learnt of the file, block by block and line by line, with
// names as indexes among the distinct names. Held in deques, so that building
// the rows can release each stretch as soon as it has been read: the rows
// then take the place of the records instead of joining them.
struct TBloquesLeidos {
    // A variable line is its name's index and its number in one word: the
    // number in the low bits, kFueraDeRango for one outside 0..10 (an error
    // only when its row is built).
    static constexpr int kBitsValor = 4;
    static constexpr std::uint32_t kFueraDeRango = 15;
    static constexpr std::int32_t kIndicesPosibles = std::int32_t{1} << (32 - kBitsValor);

    static std::uint32_t Linea(std::int32_t indice, std::uint32_t valor)
    {
        // More distinct spellings than that would take a file of gigabytes
        // beyond the input limit.
        if (indice >= kIndicesPosibles) throw Exception("Demasiados nombres de variables distintos.");
        return static_cast<std::uint32_t>(indice) << kBitsValor | valor;
    }
    static std::int32_t Indice(std::uint32_t linea) { return static_cast<std::int32_t>(linea >> kBitsValor); }
    static std::uint32_t Valor(std::uint32_t linea) { return linea & ((1U << kBitsValor) - 1); }

    std::deque<std::int32_t> funcion; // per block
    std::deque<std::int32_t> lineas; // per block: how many variable lines
    std::deque<std::uint32_t> variable; // per variable line
};

// The one scan: resolves every name and records the lines. It raises what
// the first pass of the literal procedure raises, at the same line.
//
// Variable names are resolved in batches: the table cells of a whole batch
// are fetched from memory at once instead of one miss after another. Only
// the error state could tell (the names met before an error), so a scan
// that stops must Completar its batch before that state is taken.
class TPasadaUnica {
public:
    TPasadaUnica(TNombresDistintos& variables, TNombresDistintos& funciones, TBloquesLeidos& bloques)
        : variables_(variables), funciones_(funciones), bloques_(bloques)
    {}

    void Funcion(std::string_view nombre)
    {
        bool nueva = false;
        const std::int32_t indice = funciones_.Resolver(nombre, nueva);
        if (!nueva) throw EStringListError("String list does not allow duplicates");
        bloques_.funcion.push_back(indice);
    }
    void Variable(const TLineaVariable& linea)
    {
        const std::size_t dispersion = TNombresDistintos::Dispersion(linea.nombre);
        variables_.Anticipar(dispersion);
        const std::uint32_t valor =
            carga::ValorEnRango(linea.valor) ? static_cast<std::uint32_t>(linea.valor) : TBloquesLeidos::kFueraDeRango;
        lote_[enLote_++] = {linea.nombre, dispersion, valor};
        ++lineasDelBloque_;
        if (enLote_ == lote_.size()) Completar();
    }
    void FinBloque()
    {
        bloques_.lineas.push_back(lineasDelBloque_);
        lineasDelBloque_ = 0;
    }
    // Resolves the variable names read and not resolved yet.
    void Completar()
    {
        bool nueva = false;
        for (std::size_t k = 0; k < enLote_; ++k) {
            const std::int32_t indice = variables_.Resolver(lote_[k].nombre, lote_[k].dispersion, nueva);
            bloques_.variable.push_back(TBloquesLeidos::Linea(indice, lote_[k].valor));
        }
        enLote_ = 0;
    }

private:
    struct Pendiente {
        std::string_view nombre;
        std::size_t dispersion = 0;
        std::uint32_t valor = 0;
    };

    TNombresDistintos& variables_;
    TNombresDistintos& funciones_;
    TBloquesLeidos& bloques_;
    std::array<Pendiente, 16> lote_;
    std::size_t enLote_ = 0;
    std::int32_t lineasDelBloque_ = 0;
};

// One row per block, as the second pass of the literal procedure builds them:
// same order of checks, so the same error at the same line. The records are
// consumed as they are read. Each row is handed to the matrix while the next
// one is built, so that the matrix can fetch the next one's lookups ahead.
class TConstructorFilas {
public:
    TConstructorFilas(TBloquesLeidos& bloques, const TNombresDistintos::Posiciones& posicionFuncion,
                      const TNombresDistintos::Posiciones& posicionVariable)
        : bloques_(bloques), posicionFuncion_(posicionFuncion), posicionVariable_(posicionVariable)
    {}

    void Construir(std::int32_t variables, TMatriz& matriz)
    {
        // Every variable is held by some row, so the columns are known in advance.
        matriz.Reservar(static_cast<std::int32_t>(bloques_.funcion.size()), variables);
        if (bloques_.funcion.empty()) return;
        TFila actual = Siguiente();
        while (!bloques_.funcion.empty()) {
            TFila siguiente;
            try {
                siguiente = Siguiente();
            } catch (...) {
                // The rows before a failing block stay, as when each row is
                // added as soon as it is built.
                matriz.AgregarFila(std::move(actual));
                throw;
            }
            matriz.Anticipar(siguiente);
            matriz.AgregarFila(std::move(actual));
            actual = std::move(siguiente);
        }
        matriz.AgregarFila(std::move(actual));
    }

private:
    TFila Siguiente()
    {
        TFila fila(posicionFuncion_[static_cast<std::size_t>(bloques_.funcion.front())]);
        const std::int32_t lineas = bloques_.lineas.front();
        bloques_.funcion.pop_front();
        bloques_.lineas.pop_front();
        fila.Reservar(lineas);
        for (std::int32_t k = 0; k < lineas; ++k) {
            const std::uint32_t linea = bloques_.variable.front();
            if (TBloquesLeidos::Valor(linea) == TBloquesLeidos::kFueraDeRango) throw ERangeError();
            fila.Agregar({posicionVariable_[static_cast<std::size_t>(TBloquesLeidos::Indice(linea))],
                          static_cast<std::int32_t>(TBloquesLeidos::Valor(linea))});
            bloques_.variable.pop_front();
        }
        return fila;
    }

    TBloquesLeidos& bloques_;
    const TNombresDistintos::Posiciones& posicionFuncion_;
    const TNombresDistintos::Posiciones& posicionVariable_;
};

// The first variable line at which building the rows will fail, checked as
// TConstructorFilas checks it (a number out of range, then a variable its
// row already holds), while the bytes are still there to say where it is.
std::optional<carga::TPuntoDeLectura> PrimerErrorDeFilas(const TBloquesLeidos& bloques,
                                                         const TNombresDistintos::Posiciones& posicionVariable,
                                                         std::int32_t variables)
{
    std::vector<std::int32_t> ultimoBloque(static_cast<std::size_t>(variables), -1);
    auto linea = bloques.variable.begin();
    std::int32_t bloque = 0;
    for (const std::int32_t lineas : bloques.lineas) {
        for (std::int32_t k = 0; k < lineas; ++k, ++linea) {
            if (TBloquesLeidos::Valor(*linea) == TBloquesLeidos::kFueraDeRango)
                return carga::TPuntoDeLectura{bloque, k};
            const auto clave =
                static_cast<std::size_t>(posicionVariable[static_cast<std::size_t>(TBloquesLeidos::Indice(*linea))]);
            if (ultimoBloque[clave] == bloque) return carga::TPuntoDeLectura{bloque, k};
            ultimoBloque[clave] = bloque;
        }
        ++bloque;
    }
    return std::nullopt;
}

// "f12", " x7": a prefix and a number. Appended, not joined with operator+
// (a literal plus a temporary string): GCC 12 at -O3 takes the insert that
// operator+ inlines for a copy between overlapping buffers (-Wrestrict).
std::string ConNumero(std::string prefijo, std::int64_t numero)
{
    prefijo += std::to_string(numero);
    return prefijo;
}

// The rows of a Matrix Market pattern as the blocks of a system: "f<i>"
// holding " x<j>" with the number 1 for each of its entries. Every row is a
// block, an empty one a function without variables; a column without entries
// has nothing to hold it.
class TRecorridoPatron {
public:
    explicit TRecorridoPatron(const TPatronMatrixMarket& patron) : patron_(patron)
    {
        deColumna_.resize(static_cast<std::size_t>(patron.columnas) + 1);
        for (const TEntradaMatrixMarket& e : patron.entradas) {
            std::string_view& nombre = deColumna_[static_cast<std::size_t>(e.columna)];
            if (nombre.empty()) nombre = nombres_.emplace_back(ConNumero(" x", e.columna));
        }
    }

    void operator()(TPasadaUnica& pasada, carga::TPuntoDeLectura* punto)
    {
        if (patron_.filas == 0) throw carga::ESinEcuaciones();
        std::size_t k = 0;
        for (std::int64_t i = 1; i <= patron_.filas; ++i) {
            if (punto) *punto = {static_cast<std::int32_t>(i - 1), -1};
            pasada.Funcion(nombres_.emplace_back(ConNumero("f", i)));
            for (; k < patron_.entradas.size() && patron_.entradas[k].fila == i; ++k)
                pasada.Variable({1, deColumna_[static_cast<std::size_t>(patron_.entradas[k].columna)]});
            pasada.FinBloque();
        }
    }

private:
    const TPatronMatrixMarket& patron_;
    // The names the lists are given views of, until they hold their own.
    std::deque<std::string> nombres_;
    std::vector<std::string_view> deColumna_;
};

// "Columnas sin entradas, ...: x3, x7." for the columns no entry uses, the
// first ten named.
std::string AvisoColumnasVacias(const std::vector<std::int64_t>& vacias)
{
    constexpr std::size_t kNombradas = 10;
    std::string aviso = "Columnas sin entradas, que ninguna funci\xF3n usa y el sistema no incluye: ";
    for (std::size_t k = 0; k < std::min(vacias.size(), kNombradas); ++k)
        aviso += (k == 0 ? "x" : ", x") + std::to_string(vacias[k]);
    if (vacias.size() > kNombradas) aviso += " y " + std::to_string(vacias.size() - kNombradas) + " m\xE1s";
    return aviso + ".";
}

// The state a failed scan leaves: the names met so far in the list, sorted,
// with its duplicate rule.
void DejarOrdenada(TListaNombres& lista, Duplicados duplicados, const TNombresDistintos& distintos)
{
    lista.Ordenar(duplicados);
    for (std::int32_t i = 0; i < distintos.Count(); ++i) lista.Agregar(std::string(distintos.Nombre(i)));
}

void DejarOrdenadas(TListaNombres& variables, const TNombresDistintos& distintasVariables, TListaNombres& funciones,
                    const TNombresDistintos& distintasFunciones)
{
    DejarOrdenada(variables, Duplicados::Ignorar, distintasVariables);
    DejarOrdenada(funciones, Duplicados::Rechazar, distintasFunciones);
}

std::vector<std::string> NombresEnOrden(const TNombresDistintos& distintos,
                                        const TNombresDistintos::Posiciones& representantes)
{
    std::vector<std::string> nombres;
    nombres.reserve(representantes.size());
    detalle::AconsejarPaginasGrandes(nombres.data(), representantes.size() * sizeof(std::string));
    for (const std::int32_t i : representantes) nombres.emplace_back(distintos.Nombre(i));
    return nombres;
}

// Every stage frees what it leaves behind before the next one allocates, so
// that the peak is the file, the matrix and the names, not their sum with the
// scan's tables: the tables go once the scan is over, the distinct names once
// the lists hold them, and the records as the rows are built.
// How a load meets the parts of a system, in order: the blocks of a text or
// the rows of a Matrix Market pattern. It keeps `punto` (when given) on the
// part being read.
using Recorrido = std::function<void(TPasadaUnica&, carga::TPuntoDeLectura*)>;
// Tells where reading stopped, for a source with lines to tell; empty for
// one without.
using Ubicador = std::function<void(carga::TPuntoDeLectura)>;

void Cargar(const Recorrido& recorrer, const Ubicador& ubicar, TMatriz& matriz, TListaNombres& variables,
            TListaNombres& funciones, const std::function<void()>& soltarBytes)
{
    TBloquesLeidos bloques;
    TNombresDistintos::Posiciones posicionVariable;
    TNombresDistintos::Posiciones posicionFuncion;
    {
        // Repeated function names are an error at their line; repeated
        // variable names are not, so their spellings are joined later.
        TNombresDistintos distintasVariables(variables.Comparador(), false);
        TNombresDistintos distintasFunciones(funciones.Comparador(), true);
        TPasadaUnica pasada(distintasVariables, distintasFunciones, bloques);
        carga::TPuntoDeLectura punto;
        try {
            recorrer(pasada, &punto);
            pasada.Completar();
        } catch (...) {
            if (ubicar) ubicar(punto);
            pasada.Completar();
            DejarOrdenadas(variables, distintasVariables, funciones, distintasFunciones);
            throw;
        }
        distintasVariables.OlvidarFormas();
        distintasFunciones.OlvidarFormas();
        TNombresDistintos::TOrden ordenVariables = distintasVariables.Ordenar();
        TNombresDistintos::TOrden ordenFunciones = distintasFunciones.Ordenar();
        posicionVariable = std::move(ordenVariables.posicion);
        posicionFuncion = std::move(ordenFunciones.posicion);
        variables.Adoptar(NombresEnOrden(distintasVariables, ordenVariables.representante));
        funciones.Adoptar(NombresEnOrden(distintasFunciones, ordenFunciones.representante));
    }
    if (ubicar) {
        if (const auto punto = PrimerErrorDeFilas(bloques, posicionVariable, variables.Count())) ubicar(*punto);
    }
    soltarBytes();
    try {
        TConstructorFilas(bloques, posicionFuncion, posicionVariable).Construir(variables.Count(), matriz);
    } catch (...) {
        // The lists hold every name, in order and once each; sorting them
        // again keeps that and brings back their duplicate rules.
        variables.Ordenar(Duplicados::Ignorar);
        funciones.Ordenar(Duplicados::Rechazar);
        throw;
    }
}

bool Vacios(const TMatriz& matriz, const TListaNombres& variables, const TListaNombres& funciones)
{
    return matriz.NumFilas() == 0 && matriz.NumColumnas() == 0 && variables.Count() == 0 && funciones.Count() == 0;
}

void Informar(const std::function<void(const std::string&)>& mostrarMensaje)
{
    try {
        throw;
    } catch (const std::exception& error) {
        mostrarMensaje(std::string("Error. ") + error.what());
    } catch (...) {
        mostrarMensaje("Error. ");
    }
}

} // namespace

namespace {

// A Matrix Market file: its errors name their line in the message, and leave
// the objects untouched.
bool LeerPatron(std::string_view bytes, TMatriz& matriz, TListaNombres& variables, TListaNombres& funciones,
                const std::function<void(const std::string&)>& mostrarMensaje, const std::function<void()>& soltarBytes)
{
    try {
        const TPatronMatrixMarket patron = LeerMatrixMarket(bytes);
        // The scan assumes that it meets every name first; objects that hold
        // something already take the literal road, through the text of the
        // rows with entries.
        if (!Vacios(matriz, variables, funciones))
            return LeerSistemaReferencia(SistemaDeMatrixMarket(bytes), matriz, variables, funciones, mostrarMensaje);
        soltarBytes();
        TRecorridoPatron recorrido(patron);
        Cargar(std::ref(recorrido), {}, matriz, variables, funciones, [] {});
        // Said of a system that loaded, before what is said of its shape.
        if (const auto vacias = ColumnasSinEntradas(patron); !vacias.empty())
            mostrarMensaje(AvisoColumnasVacias(vacias));
        return false;
    } catch (...) {
        Informar(mostrarMensaje);
    }
    return true;
}

// The load proper. `soltarBytes` is called once the bytes are no longer
// read (the names are in the lists), so that an owner can free them before
// the rows are built.
bool Leer(std::string_view bytes, TMatriz& matriz, TListaNombres& variables, TListaNombres& funciones,
          const std::function<void(const std::string&)>& mostrarMensaje, const std::function<void()>& soltarBytes,
          TLineaDeTexto* lugar)
{
    if (EsMatrixMarket(bytes)) return LeerPatron(bytes, matriz, variables, funciones, mostrarMensaje, soltarBytes);
    // The scan assumes that it meets every name first; objects that hold
    // something already take the literal road.
    if (!Vacios(matriz, variables, funciones))
        return LeerSistemaReferencia(bytes, matriz, variables, funciones, mostrarMensaje);
    const Recorrido recorrer = [bytes](TPasadaUnica& pasada, carga::TPuntoDeLectura* punto) {
        carga::RecorrerBloques(bytes, pasada, punto);
    };
    Ubicador ubicar;
    if (lugar != nullptr)
        ubicar = [bytes, lugar](carga::TPuntoDeLectura punto) {
            *lugar = LineaEn(bytes, carga::PosicionDe(bytes, punto));
        };
    try {
        Cargar(recorrer, ubicar, matriz, variables, funciones, soltarBytes);
        return false;
    } catch (...) {
        Informar(mostrarMensaje);
    }
    return true;
}

} // namespace

bool LeerSistema(const std::string& archivo, TMatriz& matriz, TListaNombres& variables, TListaNombres& funciones,
                 const std::function<void(const std::string&)>& mostrarMensaje)
{
    std::string bytes;
    try {
        bytes = LeerArchivo(archivo);
    } catch (...) {
        Informar(mostrarMensaje);
        return true;
    }
    return LeerSistemaDeTexto(std::move(bytes), matriz, variables, funciones, mostrarMensaje);
}

bool LeerSistemaEnMemoria(std::string_view bytes, TMatriz& matriz, TListaNombres& variables, TListaNombres& funciones,
                          const std::function<void(const std::string&)>& mostrarMensaje)
{
    return Leer(
        bytes, matriz, variables, funciones, mostrarMensaje, [] {}, nullptr);
}

bool LeerSistemaDeTexto(std::string&& bytes, TMatriz& matriz, TListaNombres& variables, TListaNombres& funciones,
                        const std::function<void(const std::string&)>& mostrarMensaje, TLineaDeTexto* lugar)
{
    std::string propios = std::move(bytes);
    return Leer(
        propios, matriz, variables, funciones, mostrarMensaje, [&propios] { std::string().swap(propios); }, lugar);
}

} // namespace kiv
