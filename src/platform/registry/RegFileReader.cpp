/*
 * Turns the text of a registry file into sections, each a key path with its values, and passes
 * every finished section to a handler. The header line fixes the dialect, which decides how
 * strictly the body is read: a strict file fails at its first bad line, while in a Wine file that
 * line is skipped. ReadBody joins continued lines and sends each to ReadKeyLine or ReadValueLine.
 * A section is complete only when the next key line or the end of the text is reached, so
 * EndSection is called from both places. One section_ object is reused throughout.
 */
#include "platform/registry/RegFileReader.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"

namespace registry {

namespace {

constexpr long InvalidFileFormat = 321;

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

std::string_view Trim(std::string_view s) {
    s = TrimLeft(s);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads up to `maxDigits` digits of `base` from the front of `rest`; -1 when there is none.
long TakeNumber(std::string_view& rest, int base, std::size_t maxDigits) {
    // Starting at -1 keeps "no digit" apart from the number 0. With base 16 and at most 8 digits,
    // "1f," gives 31 and leaves "," in `rest` for the caller to check.
    long number = -1;
    std::size_t taken = 0;
    while (taken < maxDigits && !rest.empty()) {
        int d = HexDigit(rest.front());
        if (d < 0 || d >= base) break;
        number = (number < 0 ? 0 : number) * base + d;
        rest.remove_prefix(1);
        ++taken;
    }
    return number;
}

// The callers pass at most 0x10FFFF, which fits the four-byte form. For example 0xE9 takes the
// two-byte branch: 0xC0 | 3 and 0x80 | 0x29 give the bytes C3 A9.
void AppendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// One Unicode character in the ANSI code page ("?" when the page lacks it).
char CodePointToAnsi(unsigned long cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    std::string utf8;
    AppendUtf8(utf8, cp);
    std::string ansi = vb::Utf8ToAnsi(utf8);
    // A result of any other length cannot be stored as the one char the caller expects.
    return ansi.size() == 1 ? ansi[0] : '?';
}

bool IsStringType(long type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

}  // namespace

// The handler runs inside the other constructor's body, when sections_ is already initialized. It
// moves the section out, which is fine because ReadKeyLine clears the path and values before using
// section_ again.
RegFileReader::RegFileReader(std::string fileName, std::string_view text)
    : RegFileReader(std::move(fileName), text, [this](Section& section) { sections_.push_back(std::move(section)); }) {}

RegFileReader::RegFileReader(std::string fileName, std::string_view text, SectionHandler handler, Values values)
    : fileName_(std::move(fileName)), text_(text), handler_(std::move(handler)) {
    if (StartsWith(text_, "\xEF\xBB\xBF")) text_.remove_prefix(3);  // a UTF-8 byte-order mark
    ReadHeader();
    // The dialect must be known first, so this follows ReadHeader. A strict file's values are read
    // at once even when Later is asked for, so that its errors surface with their file and line.
    valuesLater_ = values == Values::Later && !Strict();
    ReadBody();
    // No key line follows the last section, so it is handed over here.
    EndSection(text_.size());
}

// The file name can be empty because errors in Wine value lines are caught in ReadBody and do not
// reach the caller.
std::vector<Value> RegFileReader::ReadWineValues(std::string_view valueLines) {
    RegFileReader reader("", valueLines, nullptr);
    return std::move(reader.section_.values);
}

// Reads bare value lines: there is no header to find the dialect from and no key line to open a
// section, so both are preset. EndSection is not called at the end, and the values stay in
// section_ for ReadWineValues to take.
RegFileReader::RegFileReader(std::string fileName, std::string_view text, std::nullptr_t)
    : fileName_(std::move(fileName)), text_(text), dialect_(Dialect::Wine), handler_([](Section&) {}), inSection_(true) {
    ReadBody();
}

// Callers count on this not returning; Unquote, for one, would go on to use npos as an index.
void RegFileReader::Fail(long line, const std::string& what) const {
    vb::Raise(InvalidFileFormat, "Registry file " + fileName_ + ", line " + std::to_string(line) + ": " + what);
}

bool RegFileReader::NextLine(std::string_view& line) {
    if (next_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', next_);
    if (end == std::string_view::npos) end = text_.size();
    lineStart_ = next_;
    line = text_.substr(next_, end - next_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // After a last line without a newline, next_ is one past the text's size; the test at the top
    // allows for that.
    next_ = end + 1;
    ++lineNumber_;
    return true;
}

void RegFileReader::ReadHeader() {
    std::string_view line;
    while (NextLine(line)) {
        line = Trim(line);
        if (line.empty()) continue;
        // The first line that is not blank decides, and a comment there is refused. The Wine
        // header is matched by its beginning only, since a version number follows.
        if (line == "REGEDIT4") {
            dialect_ = Dialect::Regedit4;
        } else if (line == "Windows Registry Editor Version 5.00") {
            dialect_ = Dialect::Regedit5;
        } else if (StartsWith(line, "WINE REGISTRY Version")) {
            dialect_ = Dialect::Wine;
        } else {
            Fail(lineNumber_, "not a registry file (its first line must be REGEDIT4)");
        }
        return;
    }
    Fail(1, "the file is empty (its first line must be REGEDIT4)");
}

void RegFileReader::ReadBody() {
    std::string_view line;
    std::string joined;  // a value line continued on the lines after it
    while (NextLine(line)) {
        // Errors name the line on which a continued value starts, as joining moves lineNumber_ on.
        const long number = lineNumber_;
        std::string_view logical = Trim(line);
        if (logical.empty() || logical.front() == ';') continue;
        if (logical.front() == '#' && !Strict()) continue;  // Wine's time stamps, classes, links
        if (logical.back() == '\\' && logical.front() != '[') {
            joined.assign(logical);
            std::string_view next;
            // Each round drops the backslash and appends the next line trimmed, so "hex:01,\"
            // followed by "  02" becomes "hex:01,02". At the end of the text the last backslash
            // stays.
            while (!joined.empty() && joined.back() == '\\' && NextLine(next)) {
                joined.pop_back();
                joined += Trim(next);
            }
            logical = joined;
            // A lone backslash followed by a blank line joins to nothing, and front() below needs
            // a character.
            if (logical.empty()) continue;
        }
        try {
            if (logical.front() == '[')
                ReadKeyLine(logical, number);
            else
                ReadValueLine(logical, number);
        } catch (const vb::Error&) {
            if (Strict()) throw;  // Wine's files: a line that does not parse is left out
        }
    }
}

void RegFileReader::ReadKeyLine(std::string_view line, long number) {
    // The last bracket closes the key, so a name may itself contain "]". What follows it is
    // ignored in Wine files.
    const std::size_t close = line.rfind(']');
    if (close == std::string_view::npos) Fail(number, "key line without a closing ]");
    std::string_view path = line.substr(1, close - 1);
    if (Strict() && !Trim(line.substr(close + 1)).empty()) Fail(number, "text after the key's closing ]");
    // The previous section must be handed over before section_ is overwritten. Its text ends where
    // this key line starts.
    EndSection(lineStart_);
    if (StartsWith(path, "-")) {
        if (Strict()) Fail(number, "a key deletion ([-...]) cannot stand in a hive file");
        // inSection_ is false after EndSection, which makes ReadValueLine pass over the values
        // that follow.
        return;  // the values up to the next key line are left out
    }
    if (Strict() && Trim(path).empty()) Fail(number, "empty key path");
    section_.line = number;
    // When the key line ends the text without a newline, next_ lies beyond the text and substr in
    // EndSection would throw.
    valuesStart_ = std::min(next_, text_.size());
    section_.path.clear();
    section_.values.clear();
    if (Strict()) {
        section_.path.assign(path);
    } else {
        // Wine escapes its key paths. For Software\\Wine the first round appends "Software",
        // Escape turns the two backslashes into one, and the next round appends "Wine". A single
        // backslash at the very end is kept as it is.
        while (!path.empty()) {
            const std::size_t escape = path.find('\\');
            if (escape == std::string_view::npos || escape + 1 == path.size()) {
                section_.path += path;
                break;
            }
            section_.path += path.substr(0, escape);
            path.remove_prefix(escape + 1);
            Escape(path, number, section_.path);
        }
    }
    inSection_ = true;
}

void RegFileReader::EndSection(std::size_t end) {
    if (!inSection_) return;
    if (valuesLater_) section_.valueLines = text_.substr(valuesStart_, end - valuesStart_);
    inSection_ = false;
    handler_(section_);
}

void RegFileReader::ReadValueLine(std::string_view line, long number) {
    if (!inSection_) {
        if (Strict()) Fail(number, "a value before the first key");
        return;
    }
    // This comes after the inSection_ test and before any parsing, so deferred lines cost nothing
    // but the split into lines.
    if (valuesLater_) return;  // read from the section's lines when asked
    std::string name;
    std::string_view rest = line;
    if (rest.front() == '@') {
        rest.remove_prefix(1);
    } else if (rest.front() == '"') {
        name = Unquote(rest, number);
    } else {
        Fail(number, "a value line must begin with @ or a quoted name");
    }
    rest = TrimLeft(rest);
    if (rest.empty() || rest.front() != '=') Fail(number, "= expected after the value's name");
    rest = Trim(rest.substr(1));
    if (rest == "-") {
        if (Strict()) Fail(number, "a value deletion (=-) cannot stand in a hive file");
        return;
    }
    section_.values.push_back(ReadData(std::move(name), rest, number));
}

// On return `rest` begins just after the closing quote, so the caller can check what follows. An
// escaped quote does not end the text, because Escape consumes it before the next search.
std::string RegFileReader::Unquote(std::string_view& rest, long number) const {
    rest.remove_prefix(1);  // the opening quote
    std::string text;
    for (;;) {
        const std::size_t stop = rest.find_first_of("\"\\");
        if (stop == std::string_view::npos) Fail(number, "missing closing quote");
        text += rest.substr(0, stop);
        const char found = rest[stop];
        rest.remove_prefix(stop + 1);
        if (found == '"') return text;
        Escape(rest, number, text);
    }
}

// Reads the escape after a backslash from `rest` and appends the character it stands for.
void RegFileReader::Escape(std::string_view& rest, long number, std::string& out) const {
    if (rest.empty()) Fail(number, "a backslash at the end of the line");
    const char c = rest.front();
    if (c == '\\' || c == '"') {
        rest.remove_prefix(1);
        out += c;
        return;
    }
    if (Strict()) Fail(number, std::string("unknown escape \\") + c + " (only \\\\ and \\\" are escapes)");
    char result = c;
    if (c >= '0' && c <= '7') {
        // The first digit is still in `rest`, as TakeNumber has to read it; the other branches
        // remove their letter first. For example \101 gives 65, the letter A.
        result = static_cast<char>(TakeNumber(rest, 8, 3));
    } else if (c == 'x') {
        rest.remove_prefix(1);
        long cp = TakeNumber(rest, 16, 4);
        // With no hexadecimal digit after it, \x stands for a plain x.
        result = cp < 0 ? 'x' : CodePointToAnsi(static_cast<unsigned long>(cp));
    } else {
        rest.remove_prefix(1);
        switch (c) {
            case 'a': result = '\a'; break;
            case 'b': result = '\b'; break;
            case 'e': result = '\x1B'; break;
            case 'f': result = '\f'; break;
            case 'n': result = '\n'; break;
            case 'r': result = '\r'; break;
            case 't': result = '\t'; break;
            case 'v': result = '\v'; break;
            default: break;
        }
    }
    out += result;
}

Value RegFileReader::ReadData(std::string name, std::string_view data, long number) const {
    if (!data.empty() && data.front() == '"') {
        std::string text = Unquote(data, number);
        if (!Trim(data).empty()) Fail(number, "text after the closing quote");
        // The stored data of a string includes its terminating null.
        text += '\0';
        return {std::move(name), REG_SZ, std::move(text)};
    }
    if (StartsWith(data, "dword:")) {
        data.remove_prefix(6);
        // The count is taken before TakeNumber consumes the digits. A Wine file may write
        // dword:1f, a strict one needs dword:0000001f; a ninth digit is left in `data` and fails
        // in both.
        const std::size_t digits = data.size();
        long number32 = TakeNumber(data, 16, 8);
        if (number32 < 0 || !data.empty() || (Strict() && digits != 8))
            Fail(number, "dword: must be followed by eight hexadecimal digits");
        return Value::Dword(std::move(name), static_cast<std::uint32_t>(number32));
    }
    if (!Strict() && StartsWith(data, "str(")) {  // Wine: str(2):"..." and str(7):"a\0b\0"
        data.remove_prefix(4);
        long type = TakeNumber(data, 16, 8);
        if (type < 0 || !StartsWith(data, "):\"")) Fail(number, "bad str(n): value");
        // Only "):" is removed, since Unquote expects to drop the opening quote itself.
        data.remove_prefix(2);
        return Value::String(std::move(name), Unquote(data, number), type);
    }
    long type = REG_BINARY;
    if (StartsWith(data, "hex:")) {
        data.remove_prefix(4);
    } else if (StartsWith(data, "hex(")) {
        data.remove_prefix(4);
        type = TakeNumber(data, 16, 8);
        if (type < 0 || !StartsWith(data, "):")) Fail(number, "hex(n): expects a hexadecimal type number");
        data.remove_prefix(2);
    } else {
        Fail(number, "unknown value data (expected \"text\", dword:, hex: or hex(n):)");
    }
    std::string bytes = HexBytes(data, number);
    // REGEDIT4 holds string bytes in ANSI already, while the other dialects hold UTF-16LE: 41 00
    // 00 00 becomes "A" and its null. Other types keep their bytes untouched.
    if (dialect_ != Dialect::Regedit4 && IsStringType(type)) bytes = WideToAnsi(bytes);
    return {std::move(name), type, std::move(bytes)};
}

std::string RegFileReader::HexBytes(std::string_view data, long number) const {
    std::string bytes;
    data = Trim(data);
    while (!data.empty()) {
        data = TrimLeft(data);
        const std::size_t before = data.size();
        long byte = TakeNumber(data, 16, 2);
        // The change in size tells how many digits were read, so "1,02" fails at its first byte.
        // Empty data gives no bytes, and a comma after the last byte is accepted.
        if (byte < 0 || before - data.size() != 2) Fail(number, "hex data must be two-digit bytes separated by commas");
        bytes += static_cast<char>(byte);
        data = TrimLeft(data);
        if (data.empty()) break;
        if (data.front() != ',') Fail(number, "hex data must be two-digit bytes separated by commas");
        data.remove_prefix(1);
    }
    return bytes;
}

// UTF-16LE string data (Unicode exports, Wine) in the ANSI code page.
std::string RegFileReader::WideToAnsi(std::string_view bytes) const {
    std::string utf8;
    // An odd byte at the end is dropped, as it makes no full unit.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        unsigned long unit = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            unsigned long low = static_cast<unsigned char>(bytes[i + 2]) | (static_cast<unsigned char>(bytes[i + 3]) << 8);
            if (low >= 0xDC00 && low < 0xE000) {
                // A surrogate pair becomes one character: D83D DE00 gives 0x10000 + 0xF400 + 0x200
                // = 0x1F600. The extra step below skips the low half; a half without its partner
                // is encoded by itself.
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(utf8, unit);
    }
    return vb::Utf8ToAnsi(utf8);
}

}  // namespace registry
