// The sinks of the block search waiting to be taken, smallest key first,
// without a node per sink: a binary heap whose entries go stale when a
// sink's key drops or the sink is taken (the search says which entry is
// current), and the number of sinks per longest row, which gives the
// longest row of any sink.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <tuple>
#include <vector>

namespace kiv {

class ColaSumideros {
public:
    // Longest row, rows, first entry, component.
    using Clave = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>;

    // Makes room for longest rows up to `mayorLargo`; the queue must be empty.
    void Reservar(std::int32_t mayorLargo) { porMayorFila_.assign(static_cast<std::size_t>(mayorLargo) + 1, 0); }

    // Empty again, for the next subsystem.
    void Vaciar()
    {
        monton_.clear();
        // Counts are all zero once every sink was taken; a search left
        // halfway clears them.
        if (vivos_ != 0) std::fill(porMayorFila_.begin(), porMayorFila_.end(), 0);
        vivos_ = 0;
        mayorFila_ = 0;
    }

    // A new sink.
    void Agregar(const Clave& clave)
    {
        Poner(clave);
        ++porMayorFila_[static_cast<std::size_t>(std::get<0>(clave))];
        mayorFila_ = std::max(mayorFila_, std::get<0>(clave));
        ++vivos_;
    }
    // A sink already in, with its key lowered: the entry of its old key goes stale.
    void Cambiar(const Clave& clave) { Poner(clave); }

    // The smallest current key, or null when no sink is left; `vigente`
    // tells whether an entry's key is its sink's current one.
    template <typename Vigente>
    const Clave* Primera(Vigente&& vigente)
    {
        while (!monton_.empty() && !vigente(monton_.front())) Sacar();
        return monton_.empty() ? nullptr : &monton_.front();
    }
    // Takes off the sink that Primera gave.
    void QuitarPrimera()
    {
        const auto mayor = static_cast<std::size_t>(std::get<0>(monton_.front()));
        Sacar();
        --vivos_;
        --porMayorFila_[mayor];
        while (mayorFila_ > 0 && porMayorFila_[static_cast<std::size_t>(mayorFila_)] == 0) --mayorFila_;
    }

    bool Vacia() const { return vivos_ == 0; }
    // The longest row of any sink; meaningful while the queue is not empty.
    std::int32_t MayorFila() const { return mayorFila_; }

private:
    void Poner(const Clave& clave)
    {
        monton_.push_back(clave);
        std::push_heap(monton_.begin(), monton_.end(), std::greater<>());
    }
    void Sacar()
    {
        std::pop_heap(monton_.begin(), monton_.end(), std::greater<>());
        monton_.pop_back();
    }

    std::vector<Clave> monton_;
    std::vector<std::int32_t> porMayorFila_;
    std::int32_t mayorFila_ = 0;
    std::int32_t vivos_ = 0;
};

} // namespace kiv
