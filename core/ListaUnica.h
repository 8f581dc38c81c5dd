// Items with distinct keys, in the order in which they were placed: the
// entries of a row (keyed by `Clave`) and the rows of a matrix (keyed by
// `Id`). A plain array and nothing else while the list is short; from
// kLargoSinIndice items on, also one index key -> position, brought up to
// date by every change, so that the lookup of a long row, of a long
// `Columnas` or of a row of a large matrix costs no scan. Reads never change
// anything, so a list can be read from several threads at once.
//
// Costs: append, lookup and a change in place are O(1) (amortised); an
// insertion or a removal in the middle shifts the items behind it and moves
// their positions in the index, O(n); a removal of many items at once is one
// pass, O(n).
#pragma once

#include "core/IndiceClaves.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace kiv::detalle {

template <typename T, std::int32_t (*ClaveDe)(const T&), typename Asignador = std::allocator<T>>
class ListaUnica {
public:
    ListaUnica() = default;
    ListaUnica(const ListaUnica& otra)
        : items_(otra.items_), indice_(otra.indice_ ? std::make_unique<IndiceClaves>(*otra.indice_) : nullptr)
    {}
    ListaUnica& operator=(const ListaUnica& otra)
    {
        if (this != &otra) *this = ListaUnica(otra);
        return *this;
    }
    // A list moved from is left empty.
    ListaUnica(ListaUnica&& otra) noexcept : items_(std::exchange(otra.items_, {})), indice_(std::move(otra.indice_)) {}
    ListaUnica& operator=(ListaUnica&& otra) noexcept
    {
        items_ = std::exchange(otra.items_, {});
        indice_ = std::move(otra.indice_);
        return *this;
    }
    ~ListaUnica() = default;

    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
    // The item at `posicion` (0 .. Count-1, not checked).
    const T& operator[](std::int32_t posicion) const { return items_[static_cast<std::size_t>(posicion)]; }
    std::span<const T> Items() const { return items_; }

    // Position of the item with `clave`, or -1: the first match of a scan
    // from the front, there being at most one.
    std::int32_t Buscar(std::int32_t clave) const
    {
        if (indice_) return indice_->Buscar(clave);
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (ClaveDe(items_[i]) == clave) return static_cast<std::int32_t>(i);
        return -1;
    }
    // Fetches ahead what a lookup of `clave` will read. Changes nothing.
    void Anticipar(std::int32_t clave) const
    {
        if (indice_) indice_->Anticipar(clave);
    }

    // Appends an item whose key the list does not hold (not checked).
    void Agregar(T item)
    {
        items_.push_back(std::move(item));
        if (indice_) indice_->Poner(ClaveDe(items_.back()), Count() - 1);
        else if (Count() > kLargoSinIndice) Indexar();
    }
    // Inserts at `posicion` (0 .. Count, not checked) an item whose key the
    // list does not hold.
    void Insertar(std::int32_t posicion, T item)
    {
        items_.insert(items_.begin() + posicion, std::move(item));
        if (indice_) Reindexar(posicion);
        else if (Count() > kLargoSinIndice) Indexar();
    }
    // Overwrites the item at `posicion` with one of the same key or of a key
    // that no other item holds.
    void Reemplazar(std::int32_t posicion, T item)
    {
        T& actual = items_[static_cast<std::size_t>(posicion)];
        const std::int32_t anterior = ClaveDe(actual);
        actual = std::move(item);
        if (indice_ && anterior != ClaveDe(actual)) {
            indice_->Quitar(anterior);
            indice_->Poner(ClaveDe(actual), posicion);
        }
    }
    // The item at `posicion`, to change anything but its key (the index
    // would not know).
    T& Cambiar(std::int32_t posicion) { return items_[static_cast<std::size_t>(posicion)]; }
    // Takes the item at `posicion` out; those behind it move down by one.
    T Extraer(std::int32_t posicion)
    {
        T item = std::move(items_[static_cast<std::size_t>(posicion)]);
        items_.erase(items_.begin() + posicion);
        if (indice_) {
            indice_->Quitar(ClaveDe(item));
            Reindexar(posicion);
        }
        return item;
    }
    // Takes out, in one pass, every item for which `quitar` holds; the others
    // keep their order. `quitar` sees each item once, in order, and may take
    // what it needs from it. Gives how many went.
    template <typename Predicado>
    std::int32_t QuitarSi(Predicado quitar)
    {
        const auto primera = std::ranges::find_if(items_, quitar);
        if (primera == items_.end()) return 0;
        auto destino = primera;
        for (auto it = std::next(primera); it != items_.end(); ++it)
            if (!quitar(*it)) *destino++ = std::move(*it);
        const auto quitados = static_cast<std::int32_t>(items_.end() - destino);
        items_.erase(destino, items_.end());
        // The keys that went are anywhere behind the first: the index is
        // built again, as cheap as the pass.
        if (indice_) {
            if (Count() > kLargoSinIndice) Indexar();
            else indice_.reset();
        }
        return quitados;
    }
    void Vaciar()
    {
        items_ = {};
        indice_.reset();
    }
    // Makes room for `cuenta` items in all, in the array and in the index.
    void Reservar(std::int32_t cuenta)
    {
        items_.reserve(static_cast<std::size_t>(cuenta));
        if (cuenta <= kLargoSinIndice) return;
        if (!indice_) Indexar();
        indice_->Reservar(static_cast<std::size_t>(cuenta));
    }

private:
    static constexpr std::int32_t kLargoSinIndice = 16;

    // A new index of the items held.
    void Indexar()
    {
        indice_ = std::make_unique<IndiceClaves>();
        indice_->Reservar(std::max(items_.size(), items_.capacity()));
        Reindexar(0);
    }
    // Puts the positions from `desde` on into the index again; the keys that
    // left it have been taken out before.
    void Reindexar(std::int32_t desde)
    {
        for (std::int32_t i = desde; i < Count(); ++i) indice_->Poner(ClaveDe((*this)[i]), i);
    }

    std::vector<T, Asignador> items_;
    std::unique_ptr<IndiceClaves> indice_;
};

} // namespace kiv::detalle
