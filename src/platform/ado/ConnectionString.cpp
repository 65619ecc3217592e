/*
 * Parses an OLE DB style connection string into an ordered list of keys and values, and writes
 * such a list back as text. Parse reads a key, looks at the first character of the value and picks
 * the quoted, braced or plain reader; these share one position that each moves forward. Keys are
 * compared without regard to case, and Set keeps them unique. ToString adds the quoting and
 * doubling that the readers undo, so a change to the rules on one side needs its counterpart on
 * the other.
 */
#include "platform/ado/ConnectionString.h"

#include <algorithm>
#include <cctype>

#include "platform/ado/Constants.h"
#include "platform/vb/Error.h"

namespace ado {

namespace {

[[noreturn]] void RaiseMalformed() {
    vb::Raise(adErrInitializationString,
              "Format of the initialization string does not conform to the OLE DB connection string syntax.",
              "Microsoft OLE DB Service Components");
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

void SkipBlanks(std::string_view text, size_t& pos) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
}

// Reads a key up to its "=" ("==" stands for an "=" inside the key).
std::string ReadKey(std::string_view text, size_t& pos) {
    std::string key;
    while (pos < text.size()) {
        char c = text[pos];
        if (c == '=') {
            // A doubled "=" belongs to the key, so "a==b=c" gives the key "a=b" and leaves "c" to
            // be read as the value.
            if (pos + 1 < text.size() && text[pos + 1] == '=') {
                key += '=';
                pos += 2;
                continue;
            }
            // Steps past the "=", so the caller starts at the value.
            ++pos;
            std::string_view trimmed = Trim(key);
            if (trimmed.empty()) RaiseMalformed();
            return std::string(trimmed);
        }
        // A key that meets ";" or the end of the text before its "=" is malformed, as the "B" in
        // "A=1;B" is.
        if (c == ';') RaiseMalformed();
        key += c;
        ++pos;
    }
    RaiseMalformed();
}

// A value in quotes; the quote doubled stands for itself.
std::string ReadQuoted(std::string_view text, size_t& pos) {
    char quote = text[pos++];
    std::string value;
    for (;;) {
        if (pos >= text.size()) RaiseMalformed();
        char c = text[pos++];
        if (c == quote) {
            // Looks one character ahead to tell a doubled quote from the closing one: "a""b" in
            // double quotes reads as a"b.
            if (pos < text.size() && text[pos] == quote) {
                value += quote;
                ++pos;
                continue;
            }
            break;
        }
        value += c;
    }
    // Only blanks may stand between the closing quote and the next ";" or the end; other text
    // there is an error and is not joined to the value.
    SkipBlanks(text, pos);
    if (pos < text.size() && text[pos] != ';') RaiseMalformed();
    return value;
}

// A value in braces, kept with its braces so that ODBC sees it as written.
std::string ReadBraced(std::string_view text, size_t& pos) {
    size_t start = pos;
    // Braces do not nest and have no escape here: the first closing brace ends the value.
    size_t close = text.find('}', pos);
    if (close == std::string_view::npos) RaiseMalformed();
    pos = close + 1;
    std::string value(text.substr(start, pos - start));
    SkipBlanks(text, pos);
    if (pos < text.size() && text[pos] != ';') RaiseMalformed();
    return value;
}

std::string ReadPlain(std::string_view text, size_t& pos) {
    // Quotes inside an unquoted value are ordinary characters, and only ";" ends it. A value may
    // be empty, as in "A=;".
    size_t end = text.find(';', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string value(Trim(text.substr(pos, end - pos)));
    pos = end;
    return value;
}

// Whether `value` would be read back as something else unquoted. A value that starts with a
// brace reads as a braced value up to the first closing brace; one that starts with "=" makes
// the "==" of an "=" inside a key; blanks at either end are trimmed.
bool NeedsQuotes(const std::string& value) {
    if (value.empty()) return false;
    // A value such as {a} has its only closing brace at the end and can be written as it is. In
    // {a}b the first one is at index 2 of 4 characters, and {a has none, so both need quotes.
    if (value.front() == '{') return value.find('}') != value.size() - 1;
    return value.front() == '=' || value.find_first_of(";\"'") != std::string::npos ||
           std::isspace(static_cast<unsigned char>(value.front())) ||
           std::isspace(static_cast<unsigned char>(value.back()));
}

std::string Quote(const std::string& value) {
    // Double quotes are preferred, and single ones are used when the value contains a double
    // quote. If it contains both, the single ones inside are doubled: a"b'c becomes 'a"b''c'.
    char quote = value.find('"') == std::string::npos ? '"' : '\'';
    std::string out(1, quote);
    for (char c : value) {
        out += c;
        if (c == quote) out += c;
    }
    out += quote;
    return out;
}

}  // namespace

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter because tolower is undefined for negative char values other than
               // EOF, which bytes above 127 can be where char is signed.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

ConnectionString ConnectionString::Parse(std::string_view text) {
    ConnectionString result;
    size_t pos = 0;
    while (pos < text.size()) {
        SkipBlanks(text, pos);
        if (pos >= text.size()) break;
        // The value readers stop at the ";" without consuming it, so it is skipped here. This also
        // lets empty entries pass, as in "A=1;;B=2".
        if (text[pos] == ';') {
            ++pos;
            continue;
        }
        std::string key = ReadKey(text, pos);
        SkipBlanks(text, pos);
        std::string value;
        if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
            value = ReadQuoted(text, pos);
        } else if (pos < text.size() && text[pos] == '{') {
            value = ReadBraced(text, pos);
        } else {
            value = ReadPlain(text, pos);
        }
        // Going through Set means that a repeated key keeps its last value: "A=1;a=2" yields one
        // item, A with 2.
        result.Set(key, std::move(value));
    }
    return result;
}

bool ConnectionString::Has(std::string_view key) const {
    std::string_view wanted = Trim(key);
    return std::any_of(items_.begin(), items_.end(),
                       [&](const auto& item) { return SameText(item.first, wanted); });
}

std::string ConnectionString::Get(std::string_view key) const {
    std::string_view wanted = Trim(key);
    for (const auto& [name, value] : items_)
        if (SameText(name, wanted)) return value;
    // An absent key and a key with an empty value both give an empty string; Has tells them apart.
    return {};
}

std::string ConnectionString::GetAny(std::initializer_list<std::string_view> keys) const {
    for (std::string_view key : keys)
        if (Has(key)) return Get(key);
    return {};
}

void ConnectionString::Set(std::string_view key, std::string value) {
    std::string_view wanted = Trim(key);
    for (auto& item : items_) {
        if (SameText(item.first, wanted)) {
            // Only the value changes; the item keeps its place in the list and the spelling its
            // key was first given.
            item.second = std::move(value);
            return;
        }
    }
    items_.emplace_back(std::string(wanted), std::move(value));
}

void ConnectionString::Remove(std::string_view key) {
    std::string_view wanted = Trim(key);
    std::erase_if(items_, [&](const auto& item) { return SameText(item.first, wanted); });
}

std::string ConnectionString::ToString() const {
    std::string out;
    for (const auto& [key, value] : items_) {
        std::string escapedKey;
        // Doubles each "=" in a key, which ReadKey turns back into one.
        for (char c : key) escapedKey += c == '=' ? std::string("==") : std::string(1, c);
        out += escapedKey + "=" + (NeedsQuotes(value) ? Quote(value) : value) + ";";
    }
    return out;
}

}  // namespace ado
