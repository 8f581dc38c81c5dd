// Collation keys put together from a table, for names made of characters
// that the collator weighs one by one.
//
// A loader keys every distinct name of a file, hundreds of thousands of
// them, and asking the collator for each key costs more than the rest of
// reading the name. Most names are plain ASCII letters, digits and a few
// signs. For such a character the collator gives one weight at each level;
// its key is then the characters' first-level weights one after the other,
// followed by bytes for the other levels that depend only on how many
// characters there are. The table learns both from the collator itself and
// keeps only the characters for which that holds: a character that joins
// with a neighbour (a contraction such as a locale's "ch"), that gives more
// than one weight, or whose weight is written shorter next to another
// (numbers read as numbers) stays out, and its names are keyed by the
// collator as before. Keys are byte for byte the collator's.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

class ClavesPorTabla {
public:
    // The key the collator gives a text of UTF-16 units.
    using ClaveDelCollator = std::function<std::string(std::u16string_view)>;

    // `unidad[b]` is the case-folded UTF-16 unit of byte b, for the bytes
    // where `convertible[b]`.
    ClavesPorTabla(const ClaveDelCollator& claveDelCollator, const std::array<char16_t, 256>& unidad,
                   const std::array<bool, 256>& convertible);

    // Writes the key of `nombre` into `clave` when the table can give it,
    // and says whether it did.
    bool Clave(std::string_view nombre, std::string& clave) const;

    // The names of up to this many bytes can be keyed here.
    static constexpr std::size_t kLargoMaximo = 64;

private:
    struct Peso {
        std::array<char, 4> bytes{};
        std::uint8_t largo = 0; // 0: the byte is not in the table
    };
    std::array<Peso, 256> primario_{};
    // For n characters, the bytes of the key after their first-level weights.
    std::vector<std::string> resto_;
};

} // namespace kiv
