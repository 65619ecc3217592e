/*
 * Turns a key tree into registry file text by walking it depth first and appending to one string.
 * A key that is written gives its path line, its value lines and a blank line. For a value the
 * readable forms are tried first, quoted text and then dword, and hex bytes take whatever is left.
 */
#include "platform/registry/RegFileWriter.h"

#include <cstdio>

namespace registry {

namespace {

constexpr std::size_t HexLineWidth = 76;

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

bool PlainString(const Value& value) {
    if (value.type != REG_SZ) return false;
    if (value.data.empty() || value.data.back() != '\0') return false;
    return RegFileWriter::Writable(std::string_view(value.data).substr(0, value.data.size() - 1));
}

std::string HexData(std::string line, long type, const std::string& data) {
    char prefix[24];
    if (type == REG_BINARY)
        std::snprintf(prefix, sizeof prefix, "hex:");
    else
        std::snprintf(prefix, sizeof prefix, "hex(%lx):", static_cast<unsigned long>(type));
    line += prefix;
    std::size_t width = line.size();
    // A byte other than the last takes three columns with its comma. After "@=hex:" (6 columns) 23
    // bytes reach column 75, so the 24th, if more follow it, goes to the next line. The last byte
    // never causes a break.
    for (std::size_t i = 0; i < data.size(); ++i) {
        char byte[4];
        // Without the cast to unsigned char, a byte such as ff would be sign-extended where char
        // is signed.
        std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned>(static_cast<unsigned char>(data[i])));
        const bool last = i + 1 == data.size();
        if (width + 3 > HexLineWidth && !last) {
            line += "\\\n  ";
            width = 2;
        }
        line += byte;
        width += 2;
        if (!last) {
            line += ',';
            ++width;
        }
    }
    return line;
}

// A key is written with its values, or alone when it is a leaf; a key without values that has
// sub-keys is implied by them.
void WriteKey(std::string& out, const std::string& path, const Key& key, bool isRoot) {
    if (!key.Values().empty() || (!isRoot && key.SubKeys().empty())) {
        out += "[" + path + "]\n";
        for (const Value& value : key.Values()) out += RegFileWriter::ValueLine(value) + "\n";
        out += "\n";
    }
    for (const auto& [name, sub] : key.SubKeys()) WriteKey(out, path + "\\" + sub->Name(), *sub, false);
}

}  // namespace

std::string RegFileWriter::Write(std::string_view rootName, const Key& root) {
    std::string out = "REGEDIT4\n\n";
    WriteKey(out, std::string(rootName), root, true);
    return out;
}

std::string RegFileWriter::ValueLine(const Value& value) {
    std::string line = value.name.empty() ? "@=" : Quoted(value.name) + "=";
    if (PlainString(value)) return line + Quoted(value.Text());
    // A REG_DWORD of another length falls through to hex, which keeps its exact bytes.
    if (value.type == REG_DWORD && value.data.size() == 4) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "dword:%08x", static_cast<unsigned>(value.Number()));
        return line + digits;
    }
    return HexData(std::move(line), value.type, value.data);
}

bool RegFileWriter::Writable(std::string_view name) {
    // The length is passed because the set itself holds a NUL, at which a plain C string would
    // end.
    return name.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace registry
