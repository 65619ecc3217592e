#include "platform/dao/JetTextOrder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/vb/CodePage.h"

namespace dao {

namespace {

// The plain letters of U+00E0..U+00FF and of U+0100..U+017F (either case): '?' where a letter
// stands for two (æ, þ, ĳ, œ), ' ' where the character is no letter (÷).
constexpr std::string_view kLatin1Lower = "aaaaaa?ceeeeiiiidnooooo ouuuuy?y";
constexpr std::string_view kLatinExtendedA =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii??jjkkkllllllllllnnnnnnnnnoooooo??"
    "rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";

// The plain letters an accented Latin letter (in lower case) sorts as; empty for any other
// character, a plain letter among them.
std::string_view BaseLetters(char32_t c) {
    switch (c) {
    case U'\u00DF': return "ss";
    case U'\u00E6': return "ae";
    case U'\u00FE': return "th";
    case U'\u0133': case U'\u0132': return "ij";
    case U'\u0153': case U'\u0152': return "oe";
    case U'\u0192': return "f";
    default: break;
    }
    if (c >= 0xE0 && c <= 0xFF && kLatin1Lower[c - 0xE0] != ' ') return kLatin1Lower.substr(c - 0xE0, 1);
    if (c >= 0x100 && c <= 0x17F) return kLatinExtendedA.substr(c - 0x100, 1);
    return {};
}

// A letter beyond the code pages' own in lower case, for the scripts with letter case (Latin,
// Greek, Cyrillic); any other character as it is.
char32_t LowerBeyondPage(char32_t c) {
    const bool evenUpper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177) || (c >= 0x460 && c <= 0x481)
                           || (c >= 0x48A && c <= 0x4BF);
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenUpper && c % 2 == 0) || (oddUpper && c % 2 == 1)) return c + 1;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c == 0x178) return 0xFF;
    return c;
}

// The plain letter (in lower case) a Greek or Cyrillic letter with an accent sorts as: its tonos,
// dialytika or diaeresis, and the final sigma's form, set aside; 0 for any other character. A
// capital with a tonos is not made small beyond the Greek page (LowerBeyondPage), and is named
// here with its small letter.
char32_t ScriptBase(char32_t c) {
    switch (c) {
    case U'\u03AC': case U'\u0386': return U'\u03B1';                         // ά Ά
    case U'\u03AD': case U'\u0388': return U'\u03B5';                         // έ Έ
    case U'\u03AE': case U'\u0389': return U'\u03B7';                         // ή Ή
    case U'\u03AF': case U'\u038A': case U'\u03CA': case U'\u0390': return U'\u03B9';  // ί Ί ϊ ΐ
    case U'\u03CC': case U'\u038C': return U'\u03BF';                         // ό Ό
    case U'\u03CD': case U'\u038E': case U'\u03CB': case U'\u03B0': return U'\u03C5';  // ύ Ύ ϋ ΰ
    case U'\u03CE': case U'\u038F': return U'\u03C9';                         // ώ Ώ
    case U'\u03C2': return U'\u03C3';                                         // ς
    case U'\u0450': case U'\u0451': return U'\u0435';                         // ѐ ё
    case U'\u045D': return U'\u0438';                                         // ѝ
    default: return 0;
    }
}

// Whether a character no code page of the machine's holds is a letter, by the blocks of the
// scripts written in letters; any other is a sign. Marks that combine with the letter before
// them are neither (CombiningMark).
bool IsLetterBeyondPage(char32_t c) {
    constexpr std::pair<char32_t, char32_t> kLetterBlocks[] = {
        {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x02AF},  // Latin
        {0x0370, 0x0373}, {0x0376, 0x037D}, {0x0386, 0x0386}, {0x0388, 0x03FF},  // Greek
        {0x0400, 0x0481}, {0x048A, 0x052F},  // Cyrillic
        {0x0531, 0x0587},  // Armenian
        {0x05D0, 0x05EA},  // Hebrew
        {0x0620, 0x064A}, {0x066E, 0x06D3}, {0x06D5, 0x06D5}, {0x06FA, 0x06FC},  // Arabic
        {0x0E01, 0x0E30}, {0x0E40, 0x0E46},  // Thai
        {0x1E00, 0x1FBC}, {0x1FC2, 0x1FCC}, {0x1FD0, 0x1FDB}, {0x1FE0, 0x1FEC}, {0x1FF2, 0x1FFC},
        {0x3041, 0x30FF}, {0x3400, 0x9FFF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},  // East Asian
    };
    for (const auto& [first, last] : kLetterBlocks)
        if (c >= first && c <= last) return true;
    return false;
}

// Marks that combine with the character before them (accents written apart).
bool CombiningMark(char32_t c) { return c >= 0x300 && c <= 0x36F; }

// Superscript digits sort as their digits.
int DigitOf(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c == U'\u00B9') return 1;
    if (c == U'\u00B2') return 2;
    if (c == U'\u00B3') return 3;
    return -1;
}

constexpr std::uint32_t kDigits = 0x8000;    // after every sign and blank
constexpr std::uint32_t kLetters = 0x10000;  // after every digit

// What a text is compared by, level by level: each character's place among the characters
// (accents, hyphens and apostrophes aside), then its accent, then the hyphens and apostrophes
// passed over, each by its place in the text (a text without any first: "coop" before "co-op").
struct SortKey {
    std::vector<std::uint32_t> primary, secondary, passedOver;
};

bool PassedOver(char32_t c) { return c == U'-' || c == U'\'' || c == U'\u00AD'; }

// What a character (in lower case) adds to the key's first two levels: up to two places (two
// for a letter that stands for two, none for a mark that combines with the letter before it),
// and its accent, which each of them carries.
struct CharacterPlaces {
    unsigned char count = 0;
    std::array<std::uint32_t, 2> primary{};
    std::uint32_t secondary = 0;
};

// `letter` tells whether the character is a letter.
CharacterPlaces PlacesOf(char32_t c, bool letter) {
    CharacterPlaces places;
    if (std::string_view base = BaseLetters(c); !base.empty()) {
        for (char plain : base) places.primary[places.count++] = kLetters + static_cast<unsigned char>(plain);
        places.secondary = c;
    } else if (char32_t scriptBase = ScriptBase(c)) {
        places.primary[places.count++] = kLetters + scriptBase;
        places.secondary = c;
    } else if (letter) {
        places.primary[places.count++] = kLetters + c;
    } else if (CombiningMark(c)) {
        places.secondary = c;  // an accent: it tells texts apart only where letters do not
    } else if (int digit = DigitOf(c); digit >= 0) {
        places.primary[places.count++] = kDigits + static_cast<std::uint32_t>(digit);
        places.secondary = c;
    } else {
        places.primary[places.count++] = std::min<std::uint32_t>(c, kDigits - 1);
    }
    return places;
}

void AddPlaces(char32_t c, bool letter, SortKey& key) {
    const CharacterPlaces places = PlacesOf(c, letter);
    for (size_t i = 0; i < places.count; ++i) {
        key.primary.push_back(places.primary[i]);
        key.secondary.push_back(places.secondary);
    }
    if (places.count == 0) key.secondary.push_back(places.secondary);
}

void AddCharacter(char folded, size_t at, SortKey& key) {
    const vb::CodePage& page = vb::CodePage::Machine();
    const char32_t c = page.CharacterOf(folded);
    if (PassedOver(c)) {
        key.passedOver.push_back(static_cast<std::uint32_t>(at) << 8 | static_cast<unsigned char>(folded));
        return;
    }
    AddPlaces(c, page.IsLetter(folded), key);
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

SortKey KeyOf(const std::string& folded) {
    SortKey key;
    key.primary.reserve(folded.size());
    key.secondary.reserve(folded.size());
    for (size_t at = 0; at < folded.size(); ++at) AddCharacter(folded[at], at, key);
    return key;
}

template <class T>
int CompareSequences(const std::vector<T>& a, const std::vector<T>& b) {
    auto [x, y] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (x == a.end()) return y == b.end() ? 0 : -1;
    if (y == b.end()) return 1;
    return *x < *y ? -1 : 1;
}

// The weight of each ASCII byte in the order: its only place among the characters, the same for
// both letter cases. kUndecided for a byte weights cannot order alone (a hyphen or apostrophe,
// which is passed over; any byte beyond ASCII). The rules of AddCharacter give the weights, which
// are the same in every code page, as the pages agree below 0x80.
constexpr std::uint32_t kUndecided = 0xFFFFFFFF;

const std::array<std::uint32_t, 256>& AsciiWeights() {
    static const std::array<std::uint32_t, 256> weights = [] {
        std::array<std::uint32_t, 256> w;
        w.fill(kUndecided);
        for (int c = 0; c < 0x80; ++c) {
            SortKey key;
            AddCharacter(JetTextOrder::Fold(static_cast<char>(c)), 0, key);
            if (key.primary.size() == 1) w[static_cast<size_t>(c)] = key.primary[0];
        }
        return w;
    }();
    return weights;
}

// The order of `a` and `b` (trailing blanks removed) from the weights of their bytes up to the
// first that differs; nullopt when a byte there has no weight, `undecided` then its position (the
// bytes before it are the same letters, letter case aside). Where one text ends first it sorts
// first, whatever follows in the other: the other's key is then the longer, or has more passed
// over, which sorts a text after the one without.
std::optional<int> CompareByWeights(std::string_view a, std::string_view b, size_t& undecided) {
    const std::array<std::uint32_t, 256>& w = AsciiWeights();
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const std::uint32_t x = w[static_cast<unsigned char>(a[i])], y = w[static_cast<unsigned char>(b[i])];
        if (x == kUndecided || y == kUndecided) {
            undecided = i;
            return std::nullopt;
        }
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// What a byte of the machine's page is in the order's first level: the byte in lower case, and
// the places it adds to the key (none for a byte passed over, two for a letter that stands for
// two).
struct BytePlaces {
    unsigned char folded = 0;
    unsigned char count = 0;
    std::array<std::uint32_t, 2> places{};
};

// What the order reads of the page in effect: every byte's places, and the byte of every
// character of two bytes in UTF-8 (Latin, Greek, Cyrillic, Hebrew, Arabic: most text beyond
// ASCII), -1 where the page has none, so that such text is read without a search of the page.
struct PageTables {
    std::array<BytePlaces, 256> bytes;
    std::array<short, 0x800> narrow;
};

// The tables of the page in effect (made again when another page is set).
const PageTables& TablesOfPage() {
    thread_local const vb::CodePage* madeFor = nullptr;
    thread_local PageTables tables;
    const vb::CodePage& page = vb::CodePage::Machine();
    if (madeFor == &page) return tables;
    for (int b = 0; b < 256; ++b) {
        BytePlaces& made = tables.bytes[static_cast<size_t>(b)];
        made.folded = static_cast<unsigned char>(JetTextOrder::Fold(static_cast<char>(b)));
        SortKey key;
        AddCharacter(static_cast<char>(made.folded), 0, key);
        made.count = static_cast<unsigned char>(std::min<size_t>(key.primary.size(), made.places.size()));
        for (size_t i = 0; i < made.count; ++i) made.places[i] = key.primary[i];
    }
    for (size_t c = 0; c < tables.narrow.size(); ++c) tables.narrow[c] = static_cast<short>(page.ByteOf(static_cast<char32_t>(c)));
    madeFor = &page;
    return tables;
}

// The bytes of UTF-8 text in the machine's page, one at a time, as Utf8ToAnsi gives them.
class PageBytes {
public:
    PageBytes(std::string_view utf8, size_t at, const PageTables& tables)
        : utf8_(utf8), at_(at), page_(vb::CodePage::Machine()), narrow_(tables.narrow) {}
    bool AtEnd() const { return at_ >= utf8_.size(); }
    unsigned char Next() {
        const auto lead = static_cast<unsigned char>(utf8_[at_]);
        lastLost_ = false;
        if (lead < 0x80) {
            ++at_;
            return lead;
        }
        int b = 0;
        const size_t start = at_;
        const auto next = at_ + 1 < utf8_.size() ? static_cast<unsigned char>(utf8_[at_ + 1]) : 0;
        if ((lead >> 5) == 0x6 && (next & 0xC0) == 0x80) {
            b = narrow_[static_cast<size_t>((lead & 0x1F) << 6 | (next & 0x3F))];
            at_ += 2;
            if (b < 0) b = '?';
        } else {
            b = static_cast<unsigned char>(page_.NextByte(utf8_, at_));
        }
        lastLost_ = b == '?';
        lost_ = lost_ || lastLost_;
        last_ = start;
        return static_cast<unsigned char>(b);
    }
    // Whether a character read so far is one the page lacks (read as '?').
    bool Lost() const { return lost_; }
    // The character the last byte read stands for, in lower case, when the page lacks it.
    std::optional<char32_t> LastLost() const {
        if (!lastLost_) return std::nullopt;
        size_t at = last_;
        return LowerBeyondPage(vb::NextCodePoint(utf8_, at));
    }

private:
    std::string_view utf8_;
    size_t at_;
    const vb::CodePage& page_;
    const std::array<short, 0x800>& narrow_;
    bool lost_ = false;
    bool lastLost_ = false;
    size_t last_ = 0;  // where the last character read begins
};

// The places of a text's key (its first level), one at a time.
class PlaceStream {
public:
    PlaceStream(std::string_view utf8, size_t at, const PageTables& tables)
        : bytes_(utf8, at, tables), places_(tables.bytes) {}
    // Whether a character read so far is one the page lacks.
    bool Lost() const { return bytes_.Lost(); }
    std::optional<std::uint32_t> Next() {
        while (given_ == current_->count) {
            if (bytes_.AtEnd()) return std::nullopt;
            current_ = &places_[bytes_.Next()];
            if (const auto beyond = bytes_.LastLost()) current_ = &BeyondPagePlaces(*beyond);
            given_ = 0;
        }
        return current_->places[given_++];
    }

private:
    static constexpr BytePlaces kNoByte{};

    // The places of a character the page lacks, kept in `beyond_`.
    const BytePlaces& BeyondPagePlaces(char32_t c) {
        const CharacterPlaces places = PlacesOf(c, IsLetterBeyondPage(c));
        beyond_.count = places.count;
        beyond_.places = places.primary;
        return beyond_;
    }

    BytePlaces beyond_;
    PageBytes bytes_;
    const std::array<BytePlaces, 256>& places_;
    const BytePlaces* current_ = &kNoByte;  // the byte whose places are given, `given_` of them so far
    unsigned char given_ = 0;
};

// Whether UTF-8 texts `a` and `b` are the same in the page from byte `at` on, letter case aside;
// `lost` tells whether either holds a character the page lacks, which the page alone cannot
// tell apart from another.
bool SameFolded(std::string_view a, std::string_view b, size_t at, const PageTables& tables, bool& lost) {
    PageBytes x(a, at, tables), y(b, at, tables);
    bool same = true;
    while (same && !x.AtEnd() && !y.AtEnd()) same = tables.bytes[x.Next()].folded == tables.bytes[y.Next()].folded;
    lost = x.Lost() || y.Lost();
    return same && x.AtEnd() && y.AtEnd();
}

int CompareByKeys(std::string_view a, std::string_view b) {
    const std::string x = JetTextOrder::Folded(a);
    const std::string y = JetTextOrder::Folded(b);
    if (x == y) return 0;
    const SortKey kx = KeyOf(x), ky = KeyOf(y);
    if (int c = CompareSequences(kx.primary, ky.primary)) return c;
    if (int c = CompareSequences(kx.secondary, ky.secondary)) return c;
    if (int c = CompareSequences(kx.passedOver, ky.passedOver)) return c;
    return x.compare(y) < 0 ? -1 : 1;
}

// The character at `at` (moving past it) when the page has no byte for it, in lower case; 0 for
// one it has.
char32_t BeyondPage(const vb::CodePage& page, std::string_view utf8, size_t& at) {
    const size_t start = at;
    if (page.NextByte(utf8, at) != '?' || utf8[start] == '?') return 0;
    // The bytes of the character, read back as its number (the lead byte's bits, then six a byte).
    const auto lead = static_cast<unsigned char>(utf8[start]);
    char32_t c = lead & (lead >= 0xF0 ? 0x07 : lead >= 0xE0 ? 0x0F : 0x1F);
    for (size_t k = start + 1; k < at; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[k]) & 0x3F);
    return LowerBeyondPage(c);
}

// UTF-8 texts the page reads alike (each character it lacks read as '?') are still told apart by
// those characters, letter case aside: a '?' of the text's own first, then by character.
int CompareBeyondPage(std::string_view a, std::string_view b) {
    const vb::CodePage& page = vb::CodePage::Machine();
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = BeyondPage(page, a, i), y = BeyondPage(page, b, j);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// The order of UTF-8 texts `a` and `b` whose bytes before `at` are the same letters (letter case
// aside) by the first level of their keys, without making them: 0 for texts the same but for
// letter case, nullopt where the first levels are equal and the others decide (`lost` then
// telling whether a character the page lacks is in either).
std::optional<int> CompareByPlaces(std::string_view a, std::string_view b, size_t at, bool& lost) {
    const PageTables& tables = TablesOfPage();
    if (SameFolded(a, b, at, tables, lost) && (!lost || CompareBeyondPage(a, b) == 0)) return 0;
    PlaceStream x(a, at, tables), y(b, at, tables);
    for (;;) {
        const auto p = x.Next(), q = y.Next();
        if (!p || !q) {
            lost = x.Lost() || y.Lost();
            return p ? 1 : q ? -1 : std::optional<int>();
        }
        if (*p != *q) return *p < *q ? -1 : 1;
    }
}

// The key of UTF-8 text: a character the page has adds what its byte adds (AddCharacter), one it
// lacks its own places, a letter of another script after the page's letters of lower numbers
// (Latin, then Greek, then Cyrillic, ...).
SortKey KeyOfUtf8(std::string_view utf8) {
    const vb::CodePage& page = vb::CodePage::Machine();
    SortKey key;
    size_t index = 0;
    for (size_t at = 0; at < utf8.size(); ++index) {
        size_t from = at;
        if (const char32_t c = BeyondPage(page, utf8, at)) AddPlaces(c, IsLetterBeyondPage(c), key);
        else AddCharacter(page.Lower(page.NextByte(utf8, from)), index, key);
    }
    return key;
}

// The order of UTF-8 texts of which one holds a character the page lacks, by their whole keys;
// where those are the same, by the texts in the page, then by the characters it lacks.
int CompareByUtf8Keys(std::string_view a, std::string_view b) {
    const SortKey kx = KeyOfUtf8(a), ky = KeyOfUtf8(b);
    if (int c = CompareSequences(kx.primary, ky.primary)) return c;
    if (int c = CompareSequences(kx.secondary, ky.secondary)) return c;
    if (int c = CompareSequences(kx.passedOver, ky.passedOver)) return c;
    if (int c = JetTextOrder::Folded(vb::Utf8ToAnsi(a)).compare(JetTextOrder::Folded(vb::Utf8ToAnsi(b))))
        return c < 0 ? -1 : 1;
    return CompareBeyondPage(a, b);
}

// UTF-8 text with the full-width forms of ASCII characters (U+FF01..U+FF5E) and the ideographic
// space (U+3000) written as the characters they widen; nullopt when it has none.
std::optional<std::string> Narrowed(std::string_view utf8) {
    if (utf8.find('\xEF') == std::string_view::npos && utf8.find('\xE3') == std::string_view::npos) return std::nullopt;
    std::string narrow;
    bool changed = false;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if ((lead == 0xEF || lead == 0xE3) && i + 2 < utf8.size()) {
            const char32_t c = (lead & 0x0F) << 12 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6
                               | (static_cast<unsigned char>(utf8[i + 2]) & 0x3F);
            if ((c >= 0xFF01 && c <= 0xFF5E) || c == 0x3000) {
                narrow += c == 0x3000 ? ' ' : static_cast<char>(c - 0xFEE0);
                changed = true;
                i += 3;
                continue;
            }
        }
        narrow += utf8[i++];
    }
    if (!changed) return std::nullopt;
    return narrow;
}

}  // namespace

char JetTextOrder::Fold(char c) { return vb::CodePage::Machine().Lower(c); }

char32_t JetTextOrder::FoldCharacter(char32_t c) {
    if (c < 0x80) return c >= U'A' && c <= U'Z' ? c + 0x20 : c;
    if ((c >= 0xFF01 && c <= 0xFF5E) || c == 0x3000) c = c == 0x3000 ? U' ' : c - 0xFEE0;
    const vb::CodePage& page = vb::CodePage::Machine();
    const PageTables& tables = TablesOfPage();
    const int byte = c < tables.narrow.size() ? tables.narrow[c] : page.ByteOf(c);
    if (byte < 0) return LowerBeyondPage(c);
    return page.CharacterOf(static_cast<char>(tables.bytes[static_cast<size_t>(byte)].folded));
}

std::string JetTextOrder::Folded(std::string_view text) {
    const vb::CodePage& page = vb::CodePage::Machine();
    std::string folded(text);
    for (char& c : folded) c = page.Lower(c);
    return folded;
}

std::optional<std::uint32_t> JetTextOrder::AsciiWeight(char c) {
    const std::uint32_t weight = AsciiWeights()[static_cast<unsigned char>(c)];
    if (weight == kUndecided) return std::nullopt;
    return weight;
}

int JetTextOrder::Compare(std::string_view a, std::string_view b) {
    a = WithoutTrailingBlanks(a);
    b = WithoutTrailingBlanks(b);
    size_t undecided = 0;
    if (auto order = CompareByWeights(a, b, undecided)) return *order;
    return CompareByKeys(a, b);
}

int JetTextOrder::CompareUtf8(std::string_view a, std::string_view b) {
    // The same bytes are the same text (sorting and grouping compare many such pairs).
    if (a == b) return 0;
    a = WithoutTrailingBlanks(a);
    b = WithoutTrailingBlanks(b);
    // Characters both begin with add the same to every level of both keys (a hyphen passed over
    // the same place in both): what follows them decides.
    size_t same = static_cast<size_t>(std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(std::min(a.size(), b.size())),
                                                    b.begin()).first - a.begin());
    const auto inCharacter = [](std::string_view text, size_t at) {
        return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    };
    while (same > 0 && (inCharacter(a, same) || inCharacter(b, same))) --same;
    a.remove_prefix(same);
    b.remove_prefix(same);
    size_t undecided = 0;
    if (auto order = CompareByWeights(a, b, undecided)) return *order;
    const auto x = Narrowed(a.substr(undecided)), y = Narrowed(b.substr(undecided));
    if (x || y) return CompareUtf8(x ? *x : a.substr(undecided), y ? *y : b.substr(undecided));
    bool lost = false;
    if (const std::optional<int> order = CompareByPlaces(a, b, undecided, lost)) return *order;
    return lost ? CompareByUtf8Keys(a, b) : CompareByKeys(vb::Utf8ToAnsi(a), vb::Utf8ToAnsi(b));
}

}  // namespace dao
