#pragma once
// The machine's ANSI code page: the single-byte character set every string the add-in handles is
// in, as VB sees it on the machine it runs on. It decides letter case (UCase, LCase, comparisons
// without case), which bytes are letters, how text sorts, and what each byte is at the edges
// where text leaves single-byte land (the terminal, SQLite, ODBC and hive files speak UTF-8).
// Bytes in files never change; only their reading does.
//
// The page comes from the locale, as Windows gives each locale its ANSI code page: the first set
// of LC_ALL, LC_CTYPE and LANG names a language (and, for a language written in two scripts, the
// "@latin" or "@cyrillic" modifier): Central European languages give 1250 (Polish, Czech,
// Hungarian, Croatian, Serbian in Latin letters, ...); Cyrillic ones 1251 (Russian, Ukrainian,
// Serbian, Kazakh, ...); Greek 1253; Turkish, Azeri and Uzbek in Latin letters 1254; Hebrew and
// Yiddish 1255; the languages written in Arabic script 1256 (Arabic, Persian, Urdu, Pashto,
// Uyghur, ...); Lithuanian, Latvian, Estonian 1257; Vietnamese 1258; Thai 874; every other
// language 1252. Japanese, Chinese and Korean have double-byte pages (932, 936, 950, 949), which
// a string of one byte a character cannot hold: the text in memory stays in 1252 under them.
// QUORVANTA_CODEPAGE, when it names a known page, overrides the locale (a project written on
// another machine).
//
// Both directions of the conversion to UTF-8 are lossless for all 256 byte values: a byte the page
// leaves undefined maps to the C1 control character of the same value (0x80-0x9F) or to a private
// use character (U+F700 plus the byte).
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace vb {

class CodePage {
public:
    // The page in effect: the one a ScopedMachineCodePage set, else the one the environment names.
    static const CodePage& Machine();
    // A known page by its number, or nullptr.
    static const CodePage* Find(int number);
    // The page the environment names (QUORVANTA_CODEPAGE, else the locale), one with a chart.
    static int FromEnvironment();
    // The Windows ANSI code page of a locale name such as "el_GR.UTF-8" (932, 936, 949 and 950 among
    // them, which have no chart here); 1252 for an unknown or empty one.
    static int FromLocale(std::string_view locale);

    int Number() const { return number_; }
    char Upper(char c) const { return static_cast<char>(upper_[static_cast<unsigned char>(c)]); }
    char Lower(char c) const { return static_cast<char>(lower_[static_cast<unsigned char>(c)]); }
    bool IsLetter(char c) const { return letter_[static_cast<unsigned char>(c)]; }
    char32_t CharacterOf(char c) const { return characters_[static_cast<unsigned char>(c)]; }
    // The byte of a Unicode character, or -1 when the page has none.
    int ByteOf(char32_t character) const;
    // The byte of the character of UTF-8 text `utf8` at `at` ('?' when the page has none, or the
    // bytes there are no UTF-8), moving `at` past it: Utf8ToAnsi a character at a time.
    char NextByte(std::string_view utf8, std::size_t& at) const;

    explicit CodePage(int number);

private:
    int number_;
    std::array<unsigned char, 256> upper_{};
    std::array<unsigned char, 256> lower_{};
    std::array<bool, 256> letter_{};
    std::array<char32_t, 256> characters_{};
    // The characters of the bytes from 0x80 up, each with its byte, by character (ByteOf's search).
    std::array<std::pair<char32_t, unsigned char>, 128> bytesByCharacter_{};
};

// Sets the machine's page for as long as it lives (tests; a page chosen at start-up).
class ScopedMachineCodePage {
public:
    explicit ScopedMachineCodePage(int number);
    ~ScopedMachineCodePage();
    ScopedMachineCodePage(const ScopedMachineCodePage&) = delete;
    ScopedMachineCodePage& operator=(const ScopedMachineCodePage&) = delete;

private:
    const CodePage* previous_;
};

// A character up to U+FFFF added to UTF-8 text.
void AppendUtf8(std::string& out, char32_t cp);
// The character of UTF-8 text `s` at `i`, moving `i` past it; U+FFFD for a malformed one.
char32_t NextCodePoint(std::string_view s, std::size_t& i);

// Text in the machine's page to UTF-8 and back.
std::string AnsiToUtf8(std::string_view ansi);
// Characters outside the code page become "?", as Windows' conversion does.
std::string Utf8ToAnsi(std::string_view utf8);
// The same, telling whether a character was lost (outside the page, or no UTF-8 at all): then the
// text in the page is no longer the whole text.
std::string Utf8ToAnsi(std::string_view utf8, bool& lost);
// Text in the machine's page to UTF-16, as Windows turns ANSI text into Unicode (every character
// of every page is in the Basic Multilingual Plane: one unit each).
std::u16string AnsiToUtf16(std::string_view ansi);

}  // namespace vb
