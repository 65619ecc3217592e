#include "platform/dao/JetKeyRanges.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <unordered_map>

#include "platform/dao/JetTextOrder.h"
#include "platform/vb/CodePage.h"

namespace dao {

namespace {

constexpr char32_t kIdeographicSpace = 0x3000;
constexpr char32_t kWideOffset = 0xFEE0;  // U+FF01..U+FF5E are ASCII 0x21..0x7E widened
// The characters of a value its ranges are made for (see the header): the ranges of a long
// value's beginning hold every text equal to it, and the comparison decides among their rows.
constexpr size_t kRangedCharacters = 64;

// The text split into its characters, blanks at the end (plain and ideographic) left out.
std::vector<std::string_view> CharactersOf(std::string_view utf8) {
    std::vector<std::string_view> characters;
    for (size_t at = 0; at < utf8.size();) {
        const size_t start = at;
        vb::NextCodePoint(utf8, at);
        characters.push_back(utf8.substr(start, at - start));
    }
    while (!characters.empty() && (characters.back() == " " || characters.back() == "\xE3\x80\x80")) characters.pop_back();
    return characters;
}

// As NOCASE orders it: A-Z as a-z.
std::string NoCaseForm(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Every character that may be equal to `c`: its narrow form, the letters of the code page with
// its lower case, the other case of a letter beyond the page (the case pairs of Latin, Greek and
// Cyrillic lie 1, 0x20 or 0x50 apart; Ÿ and ÿ), each twice over, and the wide form of each.
std::set<char32_t> PossiblePartners(char32_t c) {
    const vb::CodePage& page = vb::CodePage::Machine();
    std::set<char32_t> partners{c};
    if (c > kWideOffset && c <= kWideOffset + 0x7E) partners.insert(c - kWideOffset);
    if (c == kIdeographicSpace) partners.insert(U' ');
    for (int round = 0; round < 2; ++round) {
        const std::set<char32_t> known = partners;
        for (char32_t p : known) {
            for (char32_t step : {0x1u, 0x20u, 0x50u}) {
                partners.insert(p + step);
                if (p >= step) partners.insert(p - step);
            }
            if (p == 0xFF || p == 0x178) partners.insert({0xFF, 0x178});
            const int byte = page.ByteOf(p);
            if (byte < 0) continue;
            const char lower = page.Lower(static_cast<char>(byte));
            for (int other = 0; other < 256; ++other)
                if (page.Lower(static_cast<char>(other)) == lower) partners.insert(page.CharacterOf(static_cast<char>(other)));
        }
    }
    for (char32_t p : std::set<char32_t>(partners)) {
        if (p > 0x20 && p < 0x7F) partners.insert(p + kWideOffset);
        if (p == U' ') partners.insert(kIdeographicSpace);
    }
    return partners;
}

std::vector<std::string> MakeClass(std::string_view character) {
    std::set<std::string> members{NoCaseForm(std::string(character))};
    size_t at = 0;
    const char32_t c = vb::NextCodePoint(character, at);
    // Followed by a letter, so that a blank is not one at the end.
    const std::string self = std::string(character) + "a";
    for (char32_t partner : PossiblePartners(c)) {
        if (partner == 0 || partner > 0xFFFF || (partner >= 0xD800 && partner <= 0xDFFF)) continue;
        std::string utf8;
        vb::AppendUtf8(utf8, partner);
        if (JetTextOrder::CompareUtf8(self, utf8 + "a") == 0) members.insert(NoCaseForm(utf8));
    }
    return {members.begin(), members.end()};
}

// A character as NOCASE orders it, and the beginnings (after the characters before it) of the
// texts that depart from it there with another member of its class: members that begin with the
// same bytes share them (the two cases of a full-width letter), unless the character does too.
struct CharacterRanges {
    std::string own;
    std::vector<std::string> departures;
};

CharacterRanges MakeRanges(std::string_view character) {
    CharacterRanges made{NoCaseForm(std::string(character)), {}};
    for (const std::string& member : MakeClass(character)) {  // in order: one lead byte's together
        if (member == made.own) continue;
        if (!made.departures.empty()) {
            std::string& last = made.departures.back();
            const std::string shared(last.begin(), std::mismatch(last.begin(), last.end(), member.begin(), member.end()).first);
            if (!shared.empty() && made.own.compare(0, shared.size(), shared) != 0) {
                last = shared;
                continue;
            }
        }
        made.departures.push_back(member);
    }
    return made;
}

// Made once a character and page: a key check asks for the same few characters again and again.
const CharacterRanges& RangesOf(std::string_view character) {
    const vb::CodePage* page = &vb::CodePage::Machine();
    const auto first = static_cast<unsigned char>(character[0]);
    if (character.size() == 1 && first < 0x80) {
        // Each made when first asked: a connection's first write asks for the few its keys hold.
        thread_local const vb::CodePage* asciiFor = nullptr;
        thread_local std::array<std::optional<CharacterRanges>, 128> ascii;
        if (asciiFor != page) {
            ascii.fill(std::nullopt);
            asciiFor = page;
        }
        std::optional<CharacterRanges>& ranges = ascii[first];
        if (!ranges) ranges = MakeRanges(character);
        return *ranges;
    }
    thread_local const vb::CodePage* madeFor = nullptr;
    thread_local std::unordered_map<std::string, CharacterRanges> made;
    if (madeFor != page) {
        made.clear();
        madeFor = page;
    }
    std::string key(character);
    auto found = made.find(key);
    if (found == made.end()) found = made.emplace(std::move(key), MakeRanges(character)).first;
    return found->second;
}

// `text` inside a JSON string.
void AppendJsonText(std::string& json, std::string_view text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            static const char* hex = "0123456789abcdef";
            json += "\\u00";
            json += hex[byte >> 4];
            json += hex[byte & 0xF];
        } else {
            json += c;
        }
    }
}

void AppendJsonBeginning(std::string& json, std::string_view before, std::string_view beginning) {
    json += json.size() > 1 ? ",\"" : "\"";
    AppendJsonText(json, before);
    AppendJsonText(json, beginning);
    json += '"';
}

void RangesFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(context);
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const std::string json =
        JetKeyRanges::Json(std::string_view(text ? text : "", static_cast<size_t>(sqlite3_value_bytes(argv[0]))));
    sqlite3_result_text(context, json.data(), static_cast<int>(json.size()), SQLITE_TRANSIENT);
}

}  // namespace

std::vector<std::string> JetKeyRanges::ClassOf(std::string_view character) { return MakeClass(character); }

const std::vector<std::string>& JetKeyRanges::DeparturesOf(std::string_view character) {
    return RangesOf(character).departures;
}

std::string JetKeyRanges::Json(std::string_view utf8) {
    std::string json = "[";
    const size_t ranged = std::min(utf8.size(), kRangedCharacters * 4);  // UTF-8: 4 bytes at most
    json.reserve(ranged * ranged + 16);
    std::vector<std::string_view> characters = CharactersOf(utf8);
    // A text of blanks or the empty text: the empty text itself and texts of blanks, which
    // begin with a blank or an ideographic blank.
    if (characters.empty()) return "[\"\",\" \",\"\xE3\x80\x80\"]";
    if (characters.size() > kRangedCharacters) characters.resize(kRangedCharacters);
    std::string before;  // the value's characters so far, as NOCASE orders them
    for (std::string_view character : characters) {
        const CharacterRanges& made = RangesOf(character);
        for (const std::string& departure : made.departures) AppendJsonBeginning(json, before, departure);
        before += made.own;
    }
    AppendJsonBeginning(json, before, "");
    return json + "]";
}

void JetKeyRanges::Register(sqlite3* db) {
    sqlite3_create_function_v2(db, kFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               RangesFunction, nullptr, nullptr, nullptr);
}

}  // namespace dao
