// Conversion between the system's Windows-1252 bytes and UTF-8, at the edges
// where text meets a terminal or the window.
#pragma once

#include <string>
#include <string_view>

namespace kiv {

std::string Utf8DesdeWindows1252(std::string_view bytes);
// Characters that Windows-1252 cannot hold become "?".
std::string Windows1252DesdeUtf8(std::string_view utf8);

} // namespace kiv
