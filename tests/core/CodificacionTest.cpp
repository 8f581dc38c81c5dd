#include "core/Codificacion.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(Codificacion, ConvertsBetweenWindows1252AndUtf8)
{
    struct Caso {
        std::string cp1252;
        std::string utf8;
    };
    // clang-format off
    const Caso casos[] = {
        {"", ""},
        {"Sistema", "Sistema"},
        {"Selecci\xF3n \xD1u", "Selecci\xC3\xB3n \xC3\x91u"},
        {"\x80 \x9C", "\xE2\x82\xAC \xC5\x93"},  // the euro sign and oe: not Latin-1
        {"a\x1A" "b\r\n", "a\x1A" "b\r\n"},     // control characters pass unchanged
    };
    // clang-format on
    for (const Caso& c : casos) {
        EXPECT_EQ(Utf8DesdeWindows1252(c.cp1252), c.utf8);
        EXPECT_EQ(Windows1252DesdeUtf8(c.utf8), c.cp1252);
    }
}

TEST(Codificacion, CharactersWindows1252CannotHoldBecomeQuestionMarks)
{
    EXPECT_EQ(Windows1252DesdeUtf8("x \xE2\x86\x92 y"), "x ? y"); // an arrow
    EXPECT_EQ(Windows1252DesdeUtf8("a\xFF"
                                   "b"),
              "a?b"); // not UTF-8 at all
}

} // namespace
} // namespace kiv
