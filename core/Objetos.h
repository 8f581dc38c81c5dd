// Sparse incidence structures: entries, rows and matrices.
//
// Order is data here. Entries stand in a row, rows in a matrix and keys in a
// matrix's column row `Columnas` in the order in which they were added; that
// order is printed in the report and decides every tie of the orderings.
// Lookups behave as a scan from the front that takes the first match. Large
// rows and matrices keep a lookup index behind their operations so that this
// costs no scan; the index never changes a result. Some reads tidy those
// indexes up (Elementos closes holes, FilasConColumna drops stale entries),
// so a row or matrix is not to be read from two threads at once.
#pragma once

#include "core/Excepciones.h"
#include "core/IndiceClaves.h"
#include "core/PaginasGrandes.h"

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>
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

// An owning pointer whose copy copies what it points to.
template <typename U>
class CopiaProfunda {
public:
    CopiaProfunda() = default;
    CopiaProfunda(const CopiaProfunda& otra) : p_(otra.p_ ? std::make_unique<U>(*otra.p_) : nullptr) {}
    CopiaProfunda& operator=(const CopiaProfunda& otra)
    {
        if (this != &otra) p_ = otra.p_ ? std::make_unique<U>(*otra.p_) : nullptr;
        return *this;
    }
    CopiaProfunda(CopiaProfunda&&) noexcept = default;
    CopiaProfunda& operator=(CopiaProfunda&&) noexcept = default;
    ~CopiaProfunda() = default;

    void Crear() { p_ = std::make_unique<U>(); }
    void reset() { p_.reset(); }
    U* operator->() const { return p_.get(); }
    explicit operator bool() const { return p_ != nullptr; }

private:
    std::unique_ptr<U> p_;
};

// Items with distinct keys, in order, stored in slots. Plant models remove
// tens of thousands of rows and columns one by one, so a removal from a long
// list leaves a hole instead of shifting what follows; the holes are closed
// (compaction) when they outnumber the items, when a contiguous view is asked
// for and before an insertion in the middle. Compaction keeps the order.
//
// Costs: append, lookup of a key's slot and removal by slot are O(1)
// amortised. Logical positions skip the holes; while there are holes a
// Fenwick tree over the slots turns a slot into a position and back in
// O(log n), so positional reads never compact. Insertion in the middle is
// O(n), as it is for any array.
//
// Lists of at most kLargoSinIndice items are simply scanned and never hold
// holes; longer ones keep an index key -> slot, always up to date.
template <typename T, std::int32_t (*ClaveDe)(const T&)>
class ListaConHuecos {
public:
    ListaConHuecos() = default;
    ListaConHuecos(const ListaConHuecos&) = default;
    ListaConHuecos& operator=(const ListaConHuecos&) = default;
    // A list moved from is left empty, as a vector is.
    ListaConHuecos(ListaConHuecos&& otra) noexcept { *this = std::move(otra); }
    ListaConHuecos& operator=(ListaConHuecos&& otra) noexcept;

    std::int32_t Count() const { return vivos_; }

    // Slot of the item with `clave`, or -1.
    std::int32_t RanuraDe(std::int32_t clave) const;
    // Slot of the item at `posicion` (0 .. Count-1, not checked).
    std::int32_t RanuraEn(std::int32_t posicion) const;
    // Logical position of the item in the live slot `ranura`.
    std::int32_t PosicionDe(std::int32_t ranura) const;
    T& En(std::int32_t ranura) { return ranuras_[static_cast<std::size_t>(ranura)]; }
    const T& En(std::int32_t ranura) const { return ranuras_[static_cast<std::size_t>(ranura)]; }

    // Appends an item whose key the list does not hold (not checked).
    void Agregar(T item);
    // Inserts at `posicion` (0 .. Count, not checked) an item whose key the
    // list does not hold.
    void Insertar(std::int32_t posicion, T item);
    // Overwrites a live slot; the new key, if different, must be held by no
    // other slot.
    void Reemplazar(std::int32_t ranura, T item);
    // Takes the item out of a live slot.
    T Extraer(std::int32_t ranura);
    void Vaciar();
    void Reservar(std::int32_t cuenta);
    // Fetches ahead what a lookup of `clave` will read.
    void Anticipar(std::int32_t clave) const
    {
        if (ConIndice()) extra_->indice.Anticipar(clave);
    }

    // The items without holes, in order; compacts first. Valid until the
    // list changes.
    std::span<const T> Contiguos() const
    {
        if (huecos_ > 0) Compactar();
        return ranuras_;
    }

    // Calls `accion` on each item in order; `accion` must not change the list.
    template <typename Accion>
    void ParaCada(Accion accion) const
    {
        for (std::size_t r = 0; r < ranuras_.size(); ++r)
            if (huecos_ == 0 || extra_->vivas[r]) accion(ranuras_[r]);
    }

private:
    static constexpr std::int32_t kLargoSinIndice = 16;

    // What only a long list needs. Most rows are short, so a row costs its
    // items and a few words.
    struct Extra {
        IndiceClaves indice;
        // One flag per slot while there are holes; empty when there are none.
        std::vector<bool> vivas;
        // Fenwick tree of live slots: arbol[i] counts the live slots in
        // (i - lowbit(i), i], slots numbered from 1.
        std::vector<std::int32_t> arbol;
        bool arbolValido = false;
    };

    std::int32_t NumRanuras() const { return static_cast<std::int32_t>(ranuras_.size()); }
    bool ConIndice() const { return static_cast<bool>(extra_); }
    void Compactar() const;
    void ConstruirIndice() const;
    void AbrirHueco(std::int32_t ranura);
    void QuitarHuecosDelFinal();
    void AsegurarArbol() const;
    void ArbolSumar(std::int32_t ranura, std::int32_t delta);
    void ArbolCrecer();
    std::int32_t VivasAntes(std::int32_t ranura) const;

    // Long lists (Columnas of a plant model) are read at random places.
    mutable std::vector<T, AsignadorPaginasGrandes<T>> ranuras_;
    // Present exactly when the list keeps an index (it is long); holes
    // occur only then.
    mutable CopiaProfunda<Extra> extra_;
    mutable std::int32_t huecos_ = 0;
    std::int32_t vivos_ = 0;
};

inline std::int32_t ClaveDeElemento(const TElemento& e) { return e.Clave; }

using ListaElementos = ListaConHuecos<TElemento, &ClaveDeElemento>;
extern template class ListaConHuecos<TElemento, &ClaveDeElemento>;

} // namespace detalle

class TMatriz;

// A row: an identifier and its entries in insertion order, no key twice.
// Id -1 marks a `Columnas` row; -2 and -3 are work rows of the heuristic
// selection.
class TFila {
public:
    explicit TFila(std::int32_t id = 0) : id_(id) {}

    std::int32_t Count() const { return elementos_.Count(); }
    std::int32_t Id() const { return id_; }
    // The entries in order. Closes the holes left by earlier removals first;
    // the span stays valid until the row changes.
    std::span<const TElemento> Elementos() const { return elementos_.Contiguos(); }

    // Removes every entry; the Id stays.
    void Vaciar();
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
    std::int32_t Buscar(std::int32_t clave) const;
    // Removes the entry with `clave`, if any.
    void Quitar(std::int32_t clave);

private:
    friend class TMatriz;

    void VerificarPosicion(std::int32_t posicion, std::int32_t limite) const;
    // Appends the source's entries without looking for duplicates: the row
    // holds none of their keys (it is empty, say).
    void AgregarSinVerificar(const TFila& origen);

    std::int32_t id_;
    detalle::ListaElementos elementos_;
};

namespace detalle {

// A row as a matrix holds it. `serie` tells this row from an earlier row of
// the same Id, so that the column index can drop stale references lazily.
struct FilaGuardada {
    TFila fila;
    std::uint64_t serie = 0;
};

inline std::int32_t IdDe(const std::unique_ptr<FilaGuardada>& f) { return f->fila.Id(); }

using ListaFilas = ListaConHuecos<std::unique_ptr<FilaGuardada>, &IdDe>;
extern template class ListaConHuecos<std::unique_ptr<FilaGuardada>, &IdDe>;

} // namespace detalle

// A matrix: rows in insertion order (no Id twice), each a copy the matrix made
// and owns, and `Columnas` (Id -1): one entry per key held by some row, in the
// order of first appearance, with the number of rows that hold it.
//
// Rows are held by pointer: a row's address, and a span of its entries, stay
// valid while other rows come and go. Once a column is removed or followed,
// the matrix keeps behind the rows, for each key, the rows that hold it, so
// that removing a column or following one touches only those rows.
class TMatriz {
public:
    TMatriz() = default;
    TMatriz(const TMatriz&) = delete;
    TMatriz& operator=(const TMatriz&) = delete;
    TMatriz(TMatriz&&) noexcept = default;
    TMatriz& operator=(TMatriz&&) noexcept = default;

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
    std::int32_t BuscarFila(std::int32_t id) const;
    // Removes the row with `id`, if any, and uncounts its keys.
    void QuitarFila(std::int32_t id);
    // Removes `clave` from every row and from `Columnas`; rows left empty
    // (and rows that were empty already) are removed. Nothing happens when
    // `Columnas` does not hold the key.
    void QuitarColumna(std::int32_t clave);
    // Removes the other matrix's rows (by Id), then its columns.
    void Restar(const TMatriz& otra);
    // The Ids of the rows holding `clave`, in row order; none when no row
    // holds it. A copy: changing the matrix afterwards does not change it.
    std::vector<std::int32_t> FilasConColumna(std::int32_t clave) const;

private:
    struct RefFila {
        std::int32_t id;
        std::uint64_t serie;
    };
    // The rows holding a key. References to rows that left stay until they
    // outnumber the live ones; rows inserted in the middle leave the list
    // unsorted until it is next walked.
    struct FilasDeColumna {
        std::vector<RefFila> refs;
        bool ordenadas = true;
    };

    void VerificarIdNuevo(std::int32_t id) const;
    std::unique_ptr<detalle::FilaGuardada> NuevaFila(const TFila& fila);
    void Guardar(std::unique_ptr<detalle::FilaGuardada> guardada);
    void Incorporar(const detalle::FilaGuardada& guardada, bool alFinal);
    void Indexar(const detalle::FilaGuardada& guardada, bool alFinal) const;
    void AsegurarIndiceColumnas() const;
    void Olvidar(const detalle::FilaGuardada& guardada);
    void Contar(std::int32_t clave);
    std::int32_t Descontar(std::int32_t clave);
    void CopiarEnVacia(const TMatriz& origen);
    bool Vigente(RefFila ref) const;
    void Depurar(FilasDeColumna& columna) const;

    detalle::ListaFilas filas_;
    TFila columnas_{-1};
    // Built on the first call that follows a column, and kept up to date
    // from then on: a matrix that is loaded, listed and saved never pays
    // for it.
    mutable std::unordered_map<std::int32_t, FilasDeColumna> filasPorColumna_;
    mutable bool conIndiceColumnas_ = false;
    std::unordered_set<std::int32_t> vacias_; // Ids of the rows without entries
    std::uint64_t siguienteSerie_ = 0;
};

} // namespace kiv
