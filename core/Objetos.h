// Sparse incidence structures: entries, rows and matrices.
//
// Order is data here. Entries stand in a row, rows in a matrix and keys in a
// matrix's column row `Columnas` in the order in which they were added; that
// order is printed in the report and decides every tie of the orderings.
// Lookups give what a scan from the front gives (the first match, there
// being one at most). Rows and matrices are plain arrays; a long one also
// keeps an index key -> position, brought up to date by every change
// (ListaUnica.h). No read changes anything, so a row or a matrix that no
// thread changes can be read from several threads at once.
#pragma once

#include "core/Excepciones.h"
#include "core/ListaUnica.h"
#include "core/PaginasGrandes.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kiv {

// An entry: a key with a value. In the incidence matrix `Clave` is the
// position of a variable name and `Valor` the number the file gives it; in a
// `Columnas` row `Valor` is how many rows hold the key.
struct TElemento {
    std::int32_t Clave = 0;
    std::int32_t Valor = 0;

    friend bool operator==(const TElemento&, const TElemento&) = default;
};

namespace detalle {

inline std::int32_t ClaveDeElemento(const TElemento& e) { return e.Clave; }

// Long rows (`Columnas` of a plant model) are read at random places.
using ListaElementos = ListaUnica<TElemento, &ClaveDeElemento, AsignadorPaginasGrandes<TElemento>>;

} // namespace detalle

class TMatriz;

// A row: an identifier and its entries in insertion order, no key twice.
// Id -1 marks a `Columnas` row; -2 and -3 are work rows of the heuristic
// selection. Appending and looking a key up cost O(1); an insertion or a
// removal shifts the entries behind it.
class TFila {
public:
    explicit TFila(std::int32_t id = 0) : id_(id) {}

    std::int32_t Count() const { return elementos_.Count(); }
    std::int32_t Id() const { return id_; }
    // The entries in order; valid until the row changes (or moves, for a row
    // in a matrix: until the matrix changes).
    std::span<const TElemento> Elementos() const { return elementos_.Items(); }

    // Removes every entry; the Id stays.
    void Vaciar() { elementos_.Vaciar(); }
    // Makes room for `cuenta` entries in all.
    void Reservar(std::int32_t cuenta) { elementos_.Reservar(cuenta); }
    // A copy of the entry at `posicion` (0 .. Count-1).
    TElemento Leer(std::int32_t posicion) const;
    // Overwrites the entry at `posicion`; "Error en insertar elemento." when
    // another position holds the key.
    void Escribir(std::int32_t posicion, TElemento elemento);
    // Appends; "Error en agregar elemento." when the key is present.
    void Agregar(TElemento elemento);
    // Inserts at `posicion` (0 .. Count); "Error en isertar elemento." when the
    // key is present.
    void Insertar(std::int32_t posicion, TElemento elemento);
    // Takes the source's Id, then appends its entries one by one; a key
    // already held stops it there, keeping what was appended before.
    void Copiar(const TFila& origen);
    // Position of the entry with `clave`, or -1.
    std::int32_t Buscar(std::int32_t clave) const { return elementos_.Buscar(clave); }
    // Removes the entry with `clave`, if any.
    void Quitar(std::int32_t clave);

private:
    friend class TMatriz;

    std::int32_t id_;
    detalle::ListaElementos elementos_;
};

namespace detalle {

inline std::int32_t IdDeFila(const TFila& fila) { return fila.Id(); }

} // namespace detalle

// A matrix: rows in insertion order (no Id twice), each a copy the matrix made
// and owns, and `Columnas` (Id -1): one entry per key held by some row, in the
// order of first appearance, with the number of rows that hold it.
//
// The rows are held by value, one after another. A reference to a row (and a
// span of its entries) is for reading until the matrix next changes; only
// the span of the entries of a row that stays in the matrix survives rows
// being appended after it (the entries do not move with their row).
//
// Costs: appending a row costs O(1) per entry and looking a row up by Id or
// a key up in `Columnas` O(1); removals (QuitarFila, QuitarColumna, Restar)
// and FilasConColumna cost one pass over the rows and their entries, an
// insertion in the middle one over the rows.
class TMatriz {
public:
    TMatriz() = default;
    TMatriz(const TMatriz&) = delete;
    TMatriz& operator=(const TMatriz&) = delete;
    TMatriz(TMatriz&&) noexcept = default;
    TMatriz& operator=(TMatriz&&) noexcept = default;
    ~TMatriz() = default;

    std::int32_t NumFilas() const { return filas_.Count(); }
    std::int32_t NumColumnas() const { return columnas_.Count(); }
    // The row at `posicion` (0 .. NumFilas-1), for reading.
    const TFila& Fila(std::int32_t posicion) const;
    const TFila& Columnas() const { return columnas_; }

    // Frees every row and empties `Columnas`.
    void Vaciar();
    // Makes room for `filas` rows and `columnas` keys in all, so that a
    // matrix built at once is allocated once.
    void Reservar(std::int32_t filas, std::int32_t columnas);
    // Appends a copy of `fila` and counts its keys; "Error en isertar fila."
    // when the Id is present, leaving the matrix as it was.
    void AgregarFila(const TFila& fila);
    // The same, taking the row itself instead of a copy (a row built only
    // to be added costs no second allocation).
    void AgregarFila(TFila&& fila);
    // Inserts a copy at `posicion` (0 .. NumFilas) and counts its keys; new
    // keys still go to the end of `Columnas`.
    void InsertarFila(std::int32_t posicion, const TFila& fila);
    // Fetches ahead from memory what adding `fila` will look up: a loader
    // that builds rows one after another tells the matrix the next one while
    // it adds the current one. Changes nothing.
    void Anticipar(const TFila& fila) const;
    // Appends copies of all the source's rows, one AgregarFila each, so the
    // copy's `Columnas` follow first appearance over the source's rows.
    void Copiar(const TMatriz& origen);
    // Position of the row with `id`, or -1.
    std::int32_t BuscarFila(std::int32_t id) const { return filas_.Buscar(id); }
    // Removes the row with `id`, if any, and uncounts its keys.
    void QuitarFila(std::int32_t id);
    // Removes `clave` from every row and from `Columnas`; rows left empty
    // (and rows that were empty already) are removed. Nothing happens when
    // `Columnas` does not hold the key.
    void QuitarColumna(std::int32_t clave);
    // Removes the other matrix's rows (by Id), then its columns.
    void Restar(const TMatriz& otra);
    // The Ids of the rows holding `clave`, in row order; none when no row
    // holds it.
    std::vector<std::int32_t> FilasConColumna(std::int32_t clave) const;

private:
    void VerificarIdNuevo(std::int32_t id) const;
    void Guardar(TFila fila);
    void Contar(const TFila& fila);
    void Descontar(const TFila& fila);
    void QuitarCeros();
    template <typename Predicado>
    void QuitarColumnasSi(Predicado quitar);
    void RestarLiteral(const TMatriz& otra);

    detalle::ListaUnica<TFila, &detalle::IdDeFila> filas_;
    TFila columnas_{-1};
};

} // namespace kiv
