#include "platform/dao/JetTextRange.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>

#include "platform/dao/JetKeyRanges.h"
#include "platform/vb/CodePage.h"

namespace dao {

namespace {

constexpr const char* kLastCharacter = "\xF4\x8F\xBF\xBF";  // U+10FFFF: after every character

// The strings of JetKeyRanges' JSON array, whose only escapes are \" \\ and \u00XX.
std::vector<std::string> StringsOfJson(std::string_view json) {
    std::vector<std::string> strings;
    bool inside = false;
    for (size_t at = 0; at < json.size(); ++at) {
        const char c = json[at];
        if (!inside) {
            if (c == '"') {
                inside = true;
                strings.emplace_back();
            }
        } else if (c == '"') {
            inside = false;
        } else if (c == '\\' && json[at + 1] == 'u') {
            strings.back() += static_cast<char>(std::strtol(std::string(json.substr(at + 2, 4)).c_str(), nullptr, 16));
            at += 5;
        } else if (c == '\\') {
            strings.back() += json[++at];
        } else {
            strings.back() += c;
        }
    }
    return strings;
}

// The longest beginning of `text` of whole characters that `other` begins with too.
std::string SharedCharacters(const std::string& text, const std::string& other) {
    const size_t same = static_cast<size_t>(std::mismatch(text.begin(), text.end(), other.begin(), other.end()).first - text.begin());
    size_t whole = 0;
    for (size_t at = 0; at < same;) {
        vb::NextCodePoint(text, at);
        if (at <= same) whole = at;
    }
    return text.substr(0, whole);
}

// The value's ranges cut to `most`, made once for the value a statement asks about again and
// again (each range's two bounds, a row of a join after another with the same value).
const std::vector<std::string>& CachedBeginnings(std::string_view utf8, size_t most) {
    thread_local std::string value;
    thread_local size_t cutTo = 0;
    thread_local const vb::CodePage* page = nullptr;
    thread_local std::vector<std::string> beginnings;
    if (value != utf8 || cutTo != most || page != &vb::CodePage::Machine()) {
        beginnings = JetTextRange::Beginnings(utf8, most);
        value.assign(utf8);
        cutTo = most;
        page = &vb::CodePage::Machine();
    }
    return beginnings;
}

// The i-th range of argv[0] cut to argv[2] ranges, or nullptr (a Null value, no such range).
const std::string* RangeOfArguments(sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return nullptr;
    const auto i = sqlite3_value_int64(argv[1]);
    const auto most = sqlite3_value_int64(argv[2]);
    if (i < 0 || most < 1) return nullptr;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const std::string_view utf8(text ? text : "", static_cast<size_t>(sqlite3_value_bytes(argv[0])));
    const std::vector<std::string>& beginnings = CachedBeginnings(utf8, static_cast<size_t>(most));
    return static_cast<size_t>(i) < beginnings.size() ? &beginnings[static_cast<size_t>(i)] : nullptr;
}

void ReturnText(sqlite3_context* context, const std::string& text) {
    sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void From(sqlite3_context* context, int, sqlite3_value** argv) {
    const std::string* beginning = RangeOfArguments(argv);
    if (!beginning) return sqlite3_result_null(context);
    ReturnText(context, *beginning);
}

void Before(sqlite3_context* context, int, sqlite3_value** argv) {
    const std::string* beginning = RangeOfArguments(argv);
    if (!beginning) return sqlite3_result_null(context);
    ReturnText(context, JetTextRange::After(*beginning));
}

}  // namespace

std::vector<std::string> JetTextRange::Beginnings(std::string_view utf8, size_t most) {
    std::vector<std::string> beginnings = StringsOfJson(JetKeyRanges::Json(utf8));
    if (most == 0 || beginnings.size() <= most) return beginnings;
    // The rest depart from the value at or after the character where the first of them does
    // (the value's own range among them): all begin with the value's characters before it.
    std::string rest = beginnings[most - 1];
    for (size_t i = most; i < beginnings.size(); ++i) rest = SharedCharacters(rest, beginnings[i]);
    beginnings.resize(most - 1);
    beginnings.push_back(std::move(rest));
    return beginnings;
}

std::string JetTextRange::After(std::string beginning) { return beginning + kLastCharacter; }

std::string JetTextRange::Within(const std::string& column, const std::string& beginning) {
    // U+10FFFF: after every character that may follow the beginning. JetKeyRanges gives the
    // empty beginning only for a text of blanks, where it stands for the empty text alone:
    // char(1) comes after it and before every other text.
    return column + " COLLATE NOCASE >= " + beginning + " AND " + column + " COLLATE NOCASE < CASE " + beginning
           + " WHEN '' THEN char(1) ELSE " + beginning + " || char(1114111) END";
}

void JetTextRange::Register(sqlite3* db) {
    JetKeyRanges::Register(db);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, kFrom, 3, flags, nullptr, From, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, kBefore, 3, flags, nullptr, Before, nullptr, nullptr, nullptr);
}

}  // namespace dao
