#include "platform/dao/JetTextOrder.h"

#include <algorithm>
#include <cstdint>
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
// (accents, hyphens and apostrophes aside), then its accent.
struct SortKey {
    std::vector<std::uint32_t> primary, secondary;
};

bool PassedOver(char32_t c) { return c == U'-' || c == U'\'' || c == U'\u00AD'; }

void AddCharacter(char folded, SortKey& key) {
    const vb::CodePage& page = vb::CodePage::Machine();
    const char32_t c = page.CharacterOf(folded);
    if (PassedOver(c)) return;
    if (std::string_view base = BaseLetters(c); !base.empty()) {
        for (char letter : base) {
            key.primary.push_back(kLetters + static_cast<unsigned char>(letter));
            key.secondary.push_back(c);
        }
        return;
    }
    if (page.IsLetter(folded)) {
        key.primary.push_back(kLetters + c);
        key.secondary.push_back(0);
    } else if (int digit = DigitOf(c); digit >= 0) {
        key.primary.push_back(kDigits + static_cast<std::uint32_t>(digit));
        key.secondary.push_back(c);
    } else {
        key.primary.push_back(std::min<std::uint32_t>(c, kDigits - 1));
        key.secondary.push_back(0);
    }
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string FoldAll(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = JetTextOrder::Fold(c);
    return folded;
}

SortKey KeyOf(const std::string& folded) {
    SortKey key;
    key.primary.reserve(folded.size());
    key.secondary.reserve(folded.size());
    for (char c : folded) AddCharacter(c, key);
    return key;
}

template <class T>
int CompareSequences(const std::vector<T>& a, const std::vector<T>& b) {
    auto [x, y] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (x == a.end()) return y == b.end() ? 0 : -1;
    if (y == b.end()) return 1;
    return *x < *y ? -1 : 1;
}

}  // namespace

char JetTextOrder::Fold(char c) { return vb::CodePage::Machine().Lower(c); }

int JetTextOrder::Compare(std::string_view a, std::string_view b) {
    const std::string x = FoldAll(WithoutTrailingBlanks(a));
    const std::string y = FoldAll(WithoutTrailingBlanks(b));
    if (x == y) return 0;
    const SortKey kx = KeyOf(x), ky = KeyOf(y);
    if (int c = CompareSequences(kx.primary, ky.primary)) return c;
    if (int c = CompareSequences(kx.secondary, ky.secondary)) return c;
    return x.compare(y) < 0 ? -1 : 1;
}

}  // namespace dao
