/*
 * Converts text between a single-byte code page and Unicode. Each page is built from its chart
 * into tables indexed by byte, with a sorted list for the way back from character to byte. The
 * page in effect is a shared pointer set by a scope object, or else the page the environment gave
 * when first asked. The conversion functions fetch that page once per call and use it for the
 * whole text.
 */
#include "platform/vb/CodePage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/vb/CodePageCharts.h"

namespace vb {

namespace {

struct LanguagePage {
    std::string_view language;
    int page;
    std::string_view modifier = {};  // the locale's "@..." that picks this row's script; empty: any
};

// Each language with the ANSI code page Windows gives its locales; a language written in two
// scripts has a row for the locale modifier that names its other script (glibc's "@latin",
// "@cyrillic"), before its plain row. Languages not listed (and those Windows keeps to Unicode
// alone) have 1252.
constexpr LanguagePage kLanguagePages[] = {
    // Central European
    {"pl", 1250}, {"cs", 1250}, {"sk", 1250}, {"hu", 1250}, {"sl", 1250}, {"hr", 1250},
    {"bs", 1250}, {"ro", 1250}, {"sq", 1250}, {"tk", 1250}, {"sr", 1250, "latin"},
    // Cyrillic
    {"ru", 1251}, {"uk", 1251}, {"be", 1251}, {"bg", 1251}, {"mk", 1251}, {"sr", 1251},
    {"kk", 1251}, {"ky", 1251}, {"mn", 1251}, {"tg", 1251}, {"tt", 1251}, {"ba", 1251},
    {"sah", 1251}, {"cv", 1251}, {"os", 1251}, {"az", 1251, "cyrillic"}, {"uz", 1251, "cyrillic"},
    // Greek, Turkish (and the Turkic languages Windows writes in its page)
    {"el", 1253}, {"tr", 1254}, {"az", 1254}, {"uz", 1254},
    // Hebrew
    {"he", 1255}, {"iw", 1255}, {"yi", 1255},
    // Arabic script
    {"ar", 1256}, {"fa", 1256}, {"ur", 1256}, {"ps", 1256}, {"ug", 1256}, {"sd", 1256},
    {"ckb", 1256}, {"prs", 1256},
    // Baltic
    {"lt", 1257}, {"lv", 1257}, {"et", 1257},
    // Vietnamese, Thai
    {"vi", 1258}, {"th", 874},
    // The double-byte pages (Japanese, simplified and traditional Chinese, Korean)
    {"ja", 932}, {"zh", 950, "TW"}, {"zh", 950, "HK"}, {"zh", 950, "MO"}, {"zh", 936}, {"ko", 949},
};

// Added to the byte itself, so the undefined bytes from 0xA0 up land on distinct characters,
// U+F7A0 to U+F7FF, and can be turned back.
constexpr char32_t kPrivateUseBase = 0xF700;

const CodePage* gMachine = nullptr;

// Every known page, built once on first use.
const std::vector<std::unique_ptr<CodePage>>& Pages() {
    // The pages are never freed or moved while the program runs, so the pointers Find gives out
    // can be kept.
    static const std::vector<std::unique_ptr<CodePage>> pages = [] {
        std::vector<std::unique_ptr<CodePage>> built;
        for (std::size_t i = 0; i < kCodePageChartCount; ++i)
            built.push_back(std::make_unique<CodePage>(kCodePageCharts[i].number));
        return built;
    }();
    return pages;
}

const CodePageChart& ChartOf(int number) {
    for (std::size_t i = 0; i < kCodePageChartCount; ++i)
        if (kCodePageCharts[i].number == number) return kCodePageCharts[i];
    // The charts must include 1252, because this call ends only when that row is found.
    return ChartOf(1252);
}

std::string_view Setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view{};
}

}  // namespace

// The top bits of the first byte tell the length and each later byte carries six bits. U+00E9
// becomes C3 A9, and U+20AC becomes E2 82 AC. Three bytes are the longest form written here.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `i`; returns U+FFFD for a malformed one and moves past it.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    // The index must be below the text's size on entry, since the lead byte is read without a
    // test.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) { ++i; return lead; }
    // A stray or cut-off sequence moves on by one byte only, so the bytes after it are read
    // afresh. E2 82 at the end of the text gives U+FFFD twice.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) { ++i; return 0xFFFD; }
    // Keeps the lead byte's own bits: five for a two-byte sequence, four for three, three for
    // four.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) { ++i; return 0xFFFD; }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += extra + 1;
    return cp;
}

CodePage::CodePage(int number) : number_(number) {
    for (int c = 0; c < 0x80; ++c) {
        upper_[c] = lower_[c] = static_cast<unsigned char>(c);
        characters_[c] = static_cast<char32_t>(c);
        letter_[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    }
    // The loop above mapped every ASCII byte to itself, so only the letters need changing: 'a'
    // (0x61) and 'A' (0x41) lie 0x20 apart.
    for (int c = 'a'; c <= 'z'; ++c) {
        upper_[c] = static_cast<unsigned char>(c - 0x20);
        lower_[c - 0x20] = static_cast<unsigned char>(c);
    }
    const CodePageChart& chart = ChartOf(number);
    for (int c = 0x80; c < 0x100; ++c) {
        const CodePageByte& entry = chart.high[static_cast<std::size_t>(c - 0x80)];
        upper_[c] = entry.upper;
        lower_[c] = entry.lower;
        letter_[c] = entry.letter;
        // A chart character of 0 marks an undefined byte. It still gets a character of its own,
        // which keeps the round trip lossless: an undefined 0x81 becomes U+0081, an undefined 0xD2
        // becomes U+F7D2.
        characters_[c] = entry.character != 0 ? entry.character
                         : c < 0xA0          ? static_cast<char32_t>(c)
                                             : kPrivateUseBase + static_cast<char32_t>(c);
        bytesByCharacter_[static_cast<std::size_t>(c - 0x80)] = {characters_[c], static_cast<unsigned char>(c)};
    }
    // ByteOf searches by halves and needs this order.
    std::sort(bytesByCharacter_.begin(), bytesByCharacter_.end());
}

int CodePage::ByteOf(char32_t character) const {
    if (character < 0x80) return static_cast<int>(character);
    // Paired with byte 0, which is below every stored byte, the search stops at the first entry
    // for the character if there is one.
    const auto found = std::lower_bound(bytesByCharacter_.begin(), bytesByCharacter_.end(),
                                        std::pair<char32_t, unsigned char>(character, 0));
    return found != bytesByCharacter_.end() && found->first == character ? found->second : -1;
}

char CodePage::NextByte(std::string_view utf8, std::size_t& at) const {
    if (static_cast<unsigned char>(utf8[at]) < 0x80) return utf8[at++];
    const int b = ByteOf(NextCodePoint(utf8, at));
    return b < 0 ? '?' : static_cast<char>(b);
}

const CodePage* CodePage::Find(int number) {
    for (const auto& page : Pages())
        if (page->Number() == number) return page.get();
    return nullptr;
}

int CodePage::FromLocale(std::string_view locale) {
    // Cuts the name at the first separator: "sr_RS.UTF-8@latin" gives language "sr", territory
    // "RS" and modifier "latin", and so page 1250. A name without separators is all language.
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    const size_t at = locale.find('@');
    const std::string_view modifier = at == std::string_view::npos ? std::string_view{} : locale.substr(at + 1);
    const size_t territoryAt = locale.find('_');
    const std::string_view territory =
        territoryAt == std::string_view::npos ? std::string_view{} : locale.substr(territoryAt + 1, 2);
    for (const LanguagePage& row : kLanguagePages) {
        if (row.language != language) continue;
        // Chinese is told apart by its territory, the other languages by the modifier.
        const std::string_view picked = language == "zh" ? territory : modifier;
        // The first fitting row wins and a row without a modifier fits any, so it must stand after
        // its language's special rows. "zh_TW" stops at 950, while "zh_CN" passes the three
        // territory rows and gets 936.
        if (row.modifier.empty() || row.modifier == picked) return row.page;
    }
    return 1252;
}

int CodePage::FromEnvironment() {
    std::string_view chosen = Setting("QUORVANTA_CODEPAGE");
    if (!chosen.empty()) {
        int number = std::atoi(std::string(chosen).c_str());
        // Text that is no number reads as 0. A number without a page is passed over, and the
        // locale decides.
        if (Find(number)) return number;
    }
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        std::string_view locale = Setting(name);
        // Only an unset or empty variable is skipped. The first one with text settles the page, so
        // LC_ALL set to "C" gives 1252 whatever LANG says.
        if (locale.empty()) continue;
        // A double-byte page is no page of one byte a character: text stays in 1252 there.
        const int number = FromLocale(locale);
        return Find(number) ? number : 1252;
    }
    return 1252;
}

const CodePage& CodePage::Machine() {
    // The environment is read once, so later changes to its variables have no effect. The scope's
    // page is tested at every call.
    static const CodePage* fromEnvironment = Find(FromEnvironment());
    return gMachine ? *gMachine : *fromEnvironment;
}

// Remembers the page it replaces, so scopes can nest but must end in reverse order. An unknown
// number gets 1252.
ScopedMachineCodePage::ScopedMachineCodePage(int number) : previous_(gMachine) {
    gMachine = CodePage::Find(number);
    if (!gMachine) gMachine = CodePage::Find(1252);
}

ScopedMachineCodePage::~ScopedMachineCodePage() { gMachine = previous_; }

std::string AnsiToUtf8(std::string_view ansi) {
    const CodePage& page = CodePage::Machine();
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 4);
    for (char c : ansi) AppendUtf8(out, page.CharacterOf(c));
    return out;
}

std::u16string AnsiToUtf16(std::string_view ansi) {
    const CodePage& page = CodePage::Machine();
    std::u16string out;
    out.reserve(ansi.size());
    for (char c : ansi) out += static_cast<char16_t>(page.CharacterOf(c));
    return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
    bool lost = false;
    return Utf8ToAnsi(utf8, lost);
}

std::string Utf8ToAnsi(std::string_view utf8, bool& lost) {
    lost = false;
    const CodePage& page = CodePage::Machine();
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        // A run of ASCII, the bulk of most text, is the same in both.
        std::size_t ascii = i;
        // Tests eight bytes at a time for a set top bit, copying them because the text may not be
        // aligned. With the first such byte at 10 in a 20-byte text, the first word passes, the
        // second stops the loop at 8, and the loop below walks to 10.
        for (std::uint64_t word = 0; ascii + sizeof word <= utf8.size(); ascii += sizeof word) {
            std::memcpy(&word, utf8.data() + ascii, sizeof word);
            if (word & 0x8080808080808080u) break;
        }
        while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80) ++ascii;
        out.append(utf8, i, ascii - i);
        i = ascii;
        if (i == utf8.size()) break;
        const char b = page.NextByte(utf8, i);
        // The ASCII run has already taken any question mark in the text itself, so a "?" here
        // marks a loss.
        lost = lost || b == '?';
        out += b;
    }
    return out;
}

}  // namespace vb
