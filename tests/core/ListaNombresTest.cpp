/*
 * Checks a list of names together with the collating comparer it is built over. The list tests
 * fill a list in one mode (unsorted, sorted with duplicates dropped or refused, frozen, adopted),
 * then read it back by position and search it by name, so both the stored order and the lookups
 * are pinned down. The comparer tests check that comparing two names and comparing their keys
 * agree, and rebuild each key with plain ICU calls to hold it against the comparer's own. Names
 * are Windows-1252 bytes, which is why accented letters appear as hex escapes.
 */
#include "core/ListaNombres.h"

#include "core/ComparadorNombres.h"
#include "core/Excepciones.h"

#include <gtest/gtest.h>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kiv {
namespace {

using Nombres = std::vector<std::string>;

const ComparadorNombres& Raiz()
{
    // Built on the first call and kept until the program ends, so the reference outlives each list
    // made over it.
    static const ComparadorNombres raiz("");
    return raiz;
}

const ComparadorNombres& Espanol()
{
    static const ComparadorNombres espanol("es_ES");
    return espanol;
}

// Reads through Count and the index operator, so a wrong count or position shows up as a wrong
// order in the tests that use it.
Nombres NombresDe(const TListaNombres& lista)
{
    Nombres r;
    for (std::int32_t i = 0; i < lista.Count(); ++i) r.push_back(lista[i]);
    return r;
}

void AgregarTodos(TListaNombres& lista, std::initializer_list<const char*> nombres)
{
    for (const char* n : nombres) lista.Agregar(n);
}

TEST(ListaNombres, SortedIgnoringDuplicatesKeepsTheFirstSpelling)
{
    TListaNombres lista(Raiz());
    lista.Ordenar(Duplicados::Ignorar);
    AgregarTodos(lista, {"b", "C", "a", "B", "c", "A1"});

    // Of six names four remain: "B" equals the "b" already there and "c" equals "C", so the later
    // spellings are dropped. "A1" sorts after "a", its prefix.
    EXPECT_EQ(NombresDe(lista), (Nombres{"a", "A1", "b", "C"}));
    EXPECT_EQ(lista.Buscar("B"), 2);
    EXPECT_EQ(lista.Buscar("c"), 3);
    EXPECT_EQ(lista.Buscar("d"), -1);
}

TEST(ListaNombres, SortedRefusingDuplicates)
{
    TListaNombres lista(Raiz());
    lista.Ordenar(Duplicados::Rechazar);
    AgregarTodos(lista, {"F2", "F1"});

    // Written out rather than with EXPECT_THROW because the text of the error is checked too.
    try {
        lista.Agregar("f2");
        FAIL() << "a duplicate was accepted";
    } catch (const EStringListError& e) {
        EXPECT_STREQ(e.what(), "String list does not allow duplicates");
    }
    // The refused name leaves no trace, and the two accepted ones stand in sorted order although
    // "F2" came first.
    EXPECT_EQ(NombresDe(lista), (Nombres{"F1", "F2"}));
}

TEST(ListaNombres, SortingAListThatAlreadyHoldsNames)
{
    TListaNombres lista(Raiz());
    AgregarTodos(lista, {"c", "a", "b"});
    EXPECT_EQ(NombresDe(lista), (Nombres{"c", "a", "b"}));

    lista.Ordenar(Duplicados::Ignorar);
    EXPECT_TRUE(lista.Ordenada());
    EXPECT_EQ(NombresDe(lista), (Nombres{"a", "b", "c"}));
}

TEST(ListaNombres, FrozenAppendsWithoutCheckingAndSearchesFromTheStart)
{
    TListaNombres lista(Raiz());
    lista.Ordenar(Duplicados::Rechazar);
    AgregarTodos(lista, {"y", "x"});
    // Freezing keeps the order reached so far, x before y, but ends both the sorting and the
    // refusal of duplicates: "X" is accepted below next to "x".
    lista.Congelar();
    EXPECT_FALSE(lista.Ordenada());

    AgregarTodos(lista, {"a", "X", "b"});
    EXPECT_EQ(NombresDe(lista), (Nombres{"x", "y", "a", "X", "b"}));
    // "x" at 0 and "X" at 3 both match; the search must give the first.
    EXPECT_EQ(lista.Buscar("X"), 0);
    EXPECT_EQ(lista.Buscar("a"), 2);
    EXPECT_EQ(lista.Buscar("B"), 4);
    EXPECT_EQ(lista.Buscar("z"), -1);
}

TEST(ListaNombres, AddingWithAKeyFollowsTheRulesOfAdding)
{
    TListaNombres ignora(Raiz());
    ignora.Ordenar(Duplicados::Ignorar);
    TListaNombres rechaza(Raiz());
    rechaza.Ordenar(Duplicados::Rechazar);
    // The caller works out the key with the same comparer the list was built over, and adds in
    // reverse order so that sorting by that key has something to do.
    for (TListaNombres* lista : {&ignora, &rechaza})
        for (const char* n : {"b", "a"}) lista->AgregarConClave(n, Raiz().Clave(n));

    ignora.AgregarConClave("B", Raiz().Clave("B"));
    EXPECT_EQ(NombresDe(ignora), (Nombres{"a", "b"}));
    EXPECT_THROW(rechaza.AgregarConClave("A", Raiz().Clave("A")), EStringListError);
    // Names added either way are one list: lookups and later Agregar see them.
    EXPECT_EQ(ignora.Buscar("B"), 1);
    // "b" went in with a ready key and "B" comes without one; they must still clash.
    EXPECT_THROW(rechaza.Agregar("B"), EStringListError);
    rechaza.Agregar("c");
    EXPECT_EQ(NombresDe(rechaza), (Nombres{"a", "b", "c"}));
}

TEST(ListaNombres, AdoptingKeepsTheNamesInTheirOrderAndUnsorted)
{
    TListaNombres lista(Raiz());
    lista.Ordenar(Duplicados::Rechazar);
    // Present before adopting so that the test can see the old contents replaced: "z" is not found
    // afterwards.
    AgregarTodos(lista, {"z"});

    lista.Adoptar({"b", "a"});
    EXPECT_FALSE(lista.Ordenada());
    EXPECT_EQ(NombresDe(lista), (Nombres{"b", "a"}));
    EXPECT_EQ(lista.Buscar("A"), 1);
    EXPECT_EQ(lista.Buscar("z"), -1);
    // Accepted next to "b" although duplicates were refused earlier, since adopting leaves the
    // list unsorted.
    lista.Agregar("B");
    EXPECT_EQ(NombresDe(lista), (Nombres{"b", "a", "B"}));
}

TEST(ListaNombres, PositionOutsideTheList)
{
    TListaNombres lista(Raiz());
    AgregarTodos(lista, {"a", "b"});

    // Far past the end, exactly Count, and below zero; the message must carry the position as
    // asked for.
    for (const std::int32_t posicion : {5, 2, -1}) {
        try {
            (void)lista[posicion];
            FAIL() << "position " << posicion << " was accepted";
        } catch (const EListError& e) {
            EXPECT_EQ(std::string(e.what()), "List index out of bounds (" + std::to_string(posicion) + ")");
        }
    }
    // The bound is checked again by name access on a sorted list, where 2 is still one past the
    // last.
    lista.Ordenar(Duplicados::Ignorar);
    EXPECT_THROW((void)lista.Nombre(2), EListError);
}

TEST(ListaNombres, AssigningCopiesTheNamesInTheirOrder)
{
    TListaNombres origen(Raiz());
    AgregarTodos(origen, {"b", "a", "c"});
    TListaNombres copia(Raiz());
    AgregarTodos(copia, {"z"});

    copia.Asignar(origen);
    // A change to the source after the copy must not reach the copy; emptying the copy below
    // checks the other direction.
    origen.Agregar("d");
    EXPECT_EQ(NombresDe(copia), (Nombres{"b", "a", "c"}));
    EXPECT_EQ(copia.Buscar("C"), 2);

    copia.Vaciar();
    EXPECT_EQ(copia.Count(), 0);
    EXPECT_EQ(NombresDe(origen), (Nombres{"b", "a", "c", "d"}));
}

TEST(ListaNombres, AssigningFromAnotherCollationUsesNoStaleKeys)
{
    // The target has already keyed "ña" under Spanish collation, where ñ is a
    // letter of its own; the source sorts under the root collation.
    TListaNombres destino(Espanol());
    destino.Ordenar(Duplicados::Ignorar);
    destino.Agregar(
        "\xF1"
        "a");
    TListaNombres origen(Raiz());
    origen.Ordenar(Duplicados::Ignorar);
    AgregarTodos(origen, {"nz",
                          "\xF1"
                          "a"});

    // Spanish puts ñ after n, so a leftover Spanish key would place this name after "nz", while
    // the copied root order has it first. Both searches have to succeed under the copied order.
    destino.Asignar(origen);
    EXPECT_EQ(destino.Buscar("\xF1"
                             "a"),
              0);
    EXPECT_EQ(destino.Buscar("NZ"), 1);
}

TEST(ComparadorNombres, IgnoresOnlyCase)
{
    struct Par {
        const char* a;
        const char* b;
        bool iguales;
    };
    for (const Par& p :
         {Par{"\xC9", "\xE9", true}, // É, é
          Par{"X", "x", true}, Par{"\xD1u", "\xF1U", true}, // Ñu, ñU
          Par{"e", "\xE9", false}, // e, é
          Par{" a", "a", false}, Par{"\ta", "a", false}, Par{"\ta", " a", false}, Par{"a  b", "a b", false}}) {
        SCOPED_TRACE(std::string(p.a) + " / " + p.b);
        EXPECT_EQ(Raiz().Comparar(p.a, p.b) == 0, p.iguales);
        // Equality of keys must give the same answer as comparing: accents, blanks and tabs count,
        // case does not.
        EXPECT_EQ(Raiz().Clave(p.a) == Raiz().Clave(p.b), p.iguales);
    }
}

TEST(ComparadorNombres, KeyIntoAReusedString)
{
    // Names longer and shorter than the stack buffer, keyed one after the
    // other into the same string: each key must be the name's own.
    const std::string largo(1000, 'b');
    const std::string largoMayusculas(1000, 'B');
    std::string clave;
    for (const std::string& nombre : {largo, std::string("a"), largoMayusculas, std::string("\xD1u")}) {
        // Only the first eight bytes, or a failure would print a thousand letters.
        SCOPED_TRACE(nombre.substr(0, 8));
        Raiz().Clave(nombre, clave);
        EXPECT_EQ(clave, Raiz().Clave(nombre));
    }
    EXPECT_EQ(Raiz().Clave(largo), Raiz().Clave(largoMayusculas));
    EXPECT_NE(Raiz().Clave(largo), Raiz().Clave(largo + "b"));
}

// The key as the comparer defines it: the name converted from Windows-1252,
// each character case-folded, keyed by the collator at tertiary strength.
std::string ClaveDefinida(const char* locale, const std::string& nombre)
{
    UErrorCode estado = U_ZERO_ERROR;
    icu::UnicodeString texto(nombre.data(), static_cast<int32_t>(nombre.size()), "windows-1252");
    // Each Windows-1252 character is one UTF-16 unit, so folding unit by unit misses no pairs and
    // keeps the length.
    for (int32_t i = 0; i < texto.length(); ++i)
        texto.setCharAt(i, static_cast<UChar>(u_foldCase(texto.charAt(i), U_FOLD_CASE_DEFAULT)));
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale(locale), estado));
    collator->setStrength(icu::Collator::TERTIARY);
    // With no buffer ICU only returns the size needed, including the terminating zero; the second
    // call fills the string.
    std::string clave(static_cast<std::size_t>(collator->getSortKey(texto, nullptr, 0)), '\0');
    collator->getSortKey(texto, reinterpret_cast<uint8_t*>(clave.data()), static_cast<int32_t>(clave.size()));
    clave.pop_back(); // the terminating zero
    return clave;
}

TEST(ComparadorNombres, KeyOfEveryByteAndOfRandomNames)
{
    // Names of any bytes, and names of ASCII letters, digits and signs, the
    // common case, on both sides of the length up to which keys are put
    // together from a table of weights.
    const std::string signos = " _-.,;:()[]{}<>=+*/'#$%&!?@^|~`\\\"";
    std::string ascii = signos;
    for (char c = '0'; c <= '9'; ++c) ascii += c;
    for (char c = 'a'; c <= 'z'; ++c) ascii += {c, static_cast<char>(c - 'a' + 'A')};
    std::mt19937 azar(7);
    std::vector<std::string> nombres;
    // Every single byte, the zero byte included, so names are not taken as C strings.
    for (int b = 0; b < 256; ++b) nombres.emplace_back(1, static_cast<char>(b));
    for (int k = 0; k < 300; ++k) {
        // Lengths 0 to 11, so empty names occur as well.
        std::string nombre(azar() % 12, ' ');
        for (char& c : nombre) c = static_cast<char>(azar() % 256);
        nombres.push_back(nombre);
    }
    for (int k = 0; k < 600; ++k) {
        std::string nombre(azar() % 80, ' ');
        for (char& c : nombre) c = ascii[azar() % ascii.size()];
        nombres.push_back(nombre);
    }
    // Drawing from so few characters makes joined pairs such as "ch" and runs of digits frequent.
    for (const char* pares : {"chCHllLL", "aaAAoe", "0123456789", "ijIJ"})
        for (int k = 0; k < 100; ++k) {
            std::string nombre(azar() % 8, ' ');
            for (char& c : nombre) c = pares[azar() % std::strlen(pares)];
            nombres.push_back(nombre);
        }
    // Locales whose letters join ("ch", "ll", "aa"), that read digits as
    // numbers, or that weigh signs apart, besides the two of the program.
    for (const char* locale : {"", "es_ES", "es@collation=traditional", "cs", "da", "nl", "en@colNumeric=yes",
                               "en@colAlternate=shifted", "fr_CA"}) {
        // One comparer keys all the names of a locale in turn, so a key must not depend on those
        // worked out before it.
        const ComparadorNombres comparador(locale);
        for (const std::string& nombre : nombres) {
            SCOPED_TRACE(testing::PrintToString(nombre) + " en '" + locale + "'");
            ASSERT_EQ(comparador.Clave(nombre), ClaveDefinida(locale, nombre));
        }
    }
}

TEST(ComparadorNombres, OrderFollowsTheCollation)
{
    // By byte value "B" would come before "a"; the collation ignores that.
    EXPECT_LT(Raiz().Comparar("a", "B"), 0);
    EXPECT_GT(Raiz().Comparar("b", "A"), 0);
    // Under root collation ñ is an n with a mark; Spanish gives it a place after n.
    EXPECT_LT(Raiz().Comparar("\xF1"
                              "a",
                              "nz"),
              0);
    EXPECT_GT(Espanol().Comparar("\xF1"
                                 "a",
                                 "nz"),
              0);
    // With the check above this fixes ñ between n and o, even when a z follows it.
    EXPECT_LT(Espanol().Comparar("\xF1"
                                 "z",
                                 "o"),
              0);
}

// Codeset and modifier are cut off; "C", "POSIX" and an empty setting give the empty name, which
// stands for the root collation here.
TEST(ComparadorNombres, LocaleFromTheEnvironment)
{
    EXPECT_EQ(LocaleDeEntorno("es_ES.UTF-8"), "es_ES");
    EXPECT_EQ(LocaleDeEntorno("de_DE@euro"), "de_DE");
    EXPECT_EQ(LocaleDeEntorno("es_AR"), "es_AR");
    EXPECT_EQ(LocaleDeEntorno("C"), "");
    EXPECT_EQ(LocaleDeEntorno("C.UTF-8"), "");
    EXPECT_EQ(LocaleDeEntorno("POSIX"), "");
    EXPECT_EQ(LocaleDeEntorno(""), "");
}

} // namespace
} // namespace kiv
