/*
 * Builds the collation keys by which names are compared. The constructor opens the collator and
 * the converter, then fills a table of folded units per byte; the first key asked for also learns
 * a table of ready weights. A key comes from that table when it can, and otherwise the name is
 * turned into folded UTF-16 and handed to the collator. Both routes must give the same bytes,
 * since their keys are compared with each other.
 */
#include "core/ComparadorNombres.h"

#include "core/ClavesPorTabla.h"
#include "core/Excepciones.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace kiv {

struct ComparadorNombres::Icu {
    std::unique_ptr<icu::Collator> collator;
    UConverter* cp1252 = nullptr;
    // Each byte converted and case-folded, for bytes that convert to one
    // unit (every defined Windows-1252 byte): a name made of them needs no
    // call to the converter.
    std::array<UChar, 256> plegado{};
    std::array<bool, 256> directo{};
    // Learnt from the collator when the first key is asked for: most
    // comparers key a handful of names and need no table.
    std::once_flag tablaAprendida;
    std::unique_ptr<ClavesPorTabla> tabla;

    // Also runs when the constructor throws, as icu_ is already built by then; the pointer is
    // still null if the collator was what failed.
    ~Icu()
    {
        if (cp1252 != nullptr) ucnv_close(cp1252);
    }
};

namespace {

void Verificar(UErrorCode estado, const char* que)
{
    if (U_FAILURE(estado)) throw Exception(std::string(que) + ": " + u_errorName(estado));
}

// The collator's key of a UTF-16 text, without its terminating zero.
void ClaveDeTexto(const icu::Collator& collator, const UChar* texto, int32_t unidades, std::string& clave)
{
    clave.resize(static_cast<std::size_t>(unidades) * 4 + 16);
    for (;;) {
        const int32_t necesario = collator.getSortKey(texto, unidades, reinterpret_cast<uint8_t*>(clave.data()),
                                                      static_cast<int32_t>(clave.size()));
        // The length ICU returns counts the terminating zero, hence the minus one; a larger length
        // than the buffer means another pass with exactly that size.
        if (static_cast<std::size_t>(necesario) <= clave.size()) {
            clave.resize(static_cast<std::size_t>(necesario) - 1);
            return;
        }
        clave.resize(static_cast<std::size_t>(necesario));
    }
}

} // namespace

std::string LocaleDeEntorno(std::string_view valor)
{
    // The cut comes before the test, so "C.UTF-8" also counts as C; "de_DE@euro" gives "de_DE".
    const std::string_view id = valor.substr(0, valor.find_first_of(".@"));
    if (id.empty() || id == "C" || id == "POSIX") return "";
    return std::string(id);
}

ComparadorNombres::ComparadorNombres(const std::string& locale) : icu_(std::make_unique<Icu>())
{
    UErrorCode estado = U_ZERO_ERROR;
    icu_->collator.reset(icu::Collator::createInstance(icu::Locale(locale.c_str()), estado));
    Verificar(estado, "ICU collator");
    icu_->collator->setStrength(icu::Collator::TERTIARY);
    icu_->cp1252 = ucnv_open("windows-1252", &estado);
    Verificar(estado, "ICU windows-1252 converter");
    // Needs the converter open, and must precede the first key, whose table is learnt from these
    // arrays.
    LlenarTablaDeBytes();
}

void ComparadorNombres::LlenarTablaDeBytes()
{
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        std::array<UChar, 4> unidades{};
        UErrorCode estado = U_ZERO_ERROR;
        const int32_t cuenta =
            ucnv_toUChars(icu_->cp1252, unidades.data(), static_cast<int32_t>(unidades.size()), &byte, 1, &estado);
        icu_->directo[static_cast<std::size_t>(b)] = U_SUCCESS(estado) && cuenta == 1;
        // Simple folding maps one character to one, so lengths hold: 0xC9 (É) and 0xE9 (é) both
        // store U+00E9.
        icu_->plegado[static_cast<std::size_t>(b)] = static_cast<UChar>(u_foldCase(unidades[0], U_FOLD_CASE_DEFAULT));
    }
}

ComparadorNombres::~ComparadorNombres() = default;

const ComparadorNombres& ComparadorNombres::DelUsuario()
{
    // Built on the first call and kept, so later changes to the environment are not seen.
    static const ComparadorNombres usuario([] {
        for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
            const char* valor = std::getenv(variable);
            // The first variable that is not empty decides, even when it names C: LC_ALL=C with
            // LANG=es_ES.UTF-8 gives the root collation.
            if (valor != nullptr && *valor != '\0') return LocaleDeEntorno(valor);
        }
        return std::string();
    }());
    return usuario;
}

std::string ComparadorNombres::Clave(std::string_view nombre) const
{
    std::string clave;
    Clave(nombre, clave);
    return clave;
}

void ComparadorNombres::Clave(std::string_view nombre, std::string& clave) const
{
    // Learning runs once per comparer; if it throws, the next call tries again. The lambda may
    // hold the collator by reference because the table calls it only while being built.
    std::call_once(icu_->tablaAprendida, [this] {
        const icu::Collator& collator = *icu_->collator;
        icu_->tabla = std::make_unique<ClavesPorTabla>(
            [&collator](std::u16string_view texto) {
                std::string suya;
                ClaveDeTexto(collator, texto.data(), static_cast<int32_t>(texto.size()), suya);
                return suya;
            },
            icu_->plegado, icu_->directo);
    });
    if (icu_->tabla->Clave(nombre, clave)) return;

    // Every Windows-1252 byte becomes one UTF-16 unit. Most names fit the
    // buffer on the stack, which spares an allocation per name when a loader
    // keys hundreds of thousands of them.
    constexpr std::size_t kCorto = 256;
    std::array<UChar, kCorto> corto;
    std::vector<UChar> largo;
    UChar* texto = corto.data();
    // One unit more than the name leaves room for the converter's terminator: 255 bytes still fit
    // the stack buffer, 256 do not.
    if (nombre.size() + 1 > kCorto) {
        largo.resize(nombre.size() + 1);
        texto = largo.data();
    }
    int32_t unidades = 0;
    for (const char c : nombre) {
        const auto byte = static_cast<unsigned char>(c);
        if (!icu_->directo[byte]) break;
        texto[unidades++] = icu_->plegado[byte];
    }
    // A byte without a direct unit stopped the loop, so the converter redoes the whole name from
    // its start, overwriting the units already placed.
    if (static_cast<std::size_t>(unidades) < nombre.size()) {
        UErrorCode estado = U_ZERO_ERROR;
        unidades = ucnv_toUChars(icu_->cp1252, texto, static_cast<int32_t>(nombre.size() + 1), nombre.data(),
                                 static_cast<int32_t>(nombre.size()), &estado);
        Verificar(estado, "ICU windows-1252 conversion");
        for (int32_t i = 0; i < unidades; ++i) texto[i] = static_cast<UChar>(u_foldCase(texto[i], U_FOLD_CASE_DEFAULT));
    }

    ClaveDeTexto(*icu_->collator, texto, unidades, clave);
}

// std::string compares its chars as unsigned bytes, which is the order sort keys are made for.
int ComparadorNombres::Comparar(std::string_view a, std::string_view b) const { return Clave(a).compare(Clave(b)); }

} // namespace kiv
