// Sparse incidence structures: entries, rows and matrices.
//
// Order is data here. Entries stand in a row, rows in a matrix and keys in a
// matrix's column row `Columnas` in the order in which they were added; that
// order is printed in the report and decides every tie of the orderings.
// Lookups behave as a scan from the front that takes the first match. Large
// rows and matrices keep a lookup index behind their operations so that this
// costs no scan; the index never changes a result.
#pragma once

#include "Excepciones.h"

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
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

// Maps keys to positions for a list that is mostly appended to. It is kept up
// to date on appends and on removals at the end, and dropped on any other
// change; the next lookup rebuilds it. Short lists are simply scanned.
class IndicePosiciones {
public:
    template <typename ClaveDe>
    std::int32_t Buscar(std::int32_t clave, std::int32_t cuenta, ClaveDe claveDe) const;
    void Agregado(std::int32_t clave, std::int32_t posicion, std::int32_t cuenta);
    void QuitadoAlFinal(std::int32_t clave);
    void Invalidar() { valido_ = false; posiciones_.clear(); }

private:
    static constexpr std::int32_t kLargoSinIndice = 16;
    mutable std::unordered_map<std::int32_t, std::int32_t> posiciones_;
    mutable bool valido_ = false;
};

template <typename ClaveDe>
std::int32_t IndicePosiciones::Buscar(std::int32_t clave, std::int32_t cuenta, ClaveDe claveDe) const
{
    if (cuenta <= kLargoSinIndice) {
        for (std::int32_t i = 0; i < cuenta; ++i)
            if (claveDe(i) == clave) return i;
        return -1;
    }
    if (!valido_) {
        posiciones_.clear();
        posiciones_.reserve(static_cast<std::size_t>(cuenta));
        for (std::int32_t i = cuenta - 1; i >= 0; --i) posiciones_[claveDe(i)] = i; // first match wins
        valido_ = true;
    }
    const auto it = posiciones_.find(clave);
    return it == posiciones_.end() ? -1 : it->second;
}

// A row: an identifier and its entries in insertion order, no key twice.
// Id -1 marks a `Columnas` row; -2 and -3 are work rows of the heuristic
// selection.
class TFila {
public:
    explicit TFila(std::int32_t id = 0) : id_(id) {}

    std::int32_t Count() const { return static_cast<std::int32_t>(elementos_.size()); }
    std::int32_t Id() const { return id_; }
    std::span<const TElemento> Elementos() const { return elementos_; }

    // Removes every entry; the Id stays.
    void Vaciar();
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
    std::int32_t Buscar(std::int32_t clave) const;
    // Removes the entry with `clave`, if any.
    void Quitar(std::int32_t clave);

private:
    void VerificarPosicion(std::int32_t posicion, std::int32_t limite) const;

    std::int32_t id_;
    std::vector<TElemento> elementos_;
    IndicePosiciones indice_;
};

// A matrix: rows in insertion order (no Id twice), each a copy the matrix made
// and owns, and `Columnas` (Id -1): one entry per key held by some row, in the
// order of first appearance, with the number of rows that hold it.
class TMatriz {
public:
    TMatriz() = default;
    TMatriz(const TMatriz&) = delete;
    TMatriz& operator=(const TMatriz&) = delete;
    TMatriz(TMatriz&&) noexcept = default;
    TMatriz& operator=(TMatriz&&) noexcept = default;

    std::int32_t NumFilas() const { return static_cast<std::int32_t>(filas_.size()); }
    std::int32_t NumColumnas() const { return columnas_.Count(); }
    // The row at `posicion` (0 .. NumFilas-1), for reading.
    const TFila& Fila(std::int32_t posicion) const;
    const TFila& Columnas() const { return columnas_; }

    // Frees every row and empties `Columnas`.
    void Vaciar();
    // Appends a copy of `fila` and counts its keys; "Error en isertar fila."
    // when the Id is present, leaving the matrix as it was.
    void AgregarFila(const TFila& fila);
    // Inserts a copy at `posicion` (0 .. NumFilas) and counts its keys; new
    // keys still go to the end of `Columnas`.
    void InsertarFila(std::int32_t posicion, const TFila& fila);
    // Appends copies of all the source's rows, one AgregarFila each, so the
    // copy's `Columnas` follow first appearance over the source's rows.
    void Copiar(const TMatriz& origen);
    // Position of the row with `id`, or -1.
    std::int32_t BuscarFila(std::int32_t id) const;
    // Removes the row with `id`, if any, and uncounts its keys.
    void QuitarFila(std::int32_t id);
    // Removes `clave` from every row and from `Columnas`; rows left empty
    // (and rows that were empty already) are removed. Nothing happens when
    // `Columnas` does not hold the key.
    void QuitarColumna(std::int32_t clave);
    // Removes the other matrix's rows (by Id), then its columns.
    void Restar(const TMatriz& otra);

private:
    void VerificarIdNuevo(std::int32_t id) const;
    void Contar(const TFila& fila);
    void Descontar(const TFila& fila);
    void QuitarPosicion(std::int32_t posicion);

    std::vector<std::unique_ptr<TFila>> filas_;
    TFila columnas_{-1};
    IndicePosiciones indice_;
};

} // namespace kiv
