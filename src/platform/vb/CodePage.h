#pragma once
// The ANSI code page (Windows-1252) at the edges where text leaves single-byte land: the terminal,
// SQLite, ODBC and hive files speak UTF-8. Both directions are lossless for all 256 byte values:
// the five bytes Windows-1252 leaves undefined map to the C1 control characters of the same value.
#include <string>
#include <string_view>

namespace vb {

std::string AnsiToUtf8(std::string_view ansi);
// Characters outside the code page become "?", as Windows' conversion does.
std::string Utf8ToAnsi(std::string_view utf8);

}  // namespace vb
