#pragma once
// Reads the text of a registry file into its key sections. Three dialects, told apart by the
// file's first line:
//   REGEDIT4                               the hive's own files; hex(1), hex(2) and hex(7) data
//                                          are ANSI bytes
//   Windows Registry Editor Version 5.00   the same syntax; hex string data is UTF-16LE
//   WINE REGISTRY Version 2                Wine's files: key paths relative to the file's root,
//                                          escaped as strings, followed by a time stamp; "#"
//                                          lines; str(n):"..." values; C-like string escapes;
//                                          hex string data is UTF-16LE
// The REGEDIT dialects are read strictly: a line that does not parse raises vb::Error (321)
// naming the file and the line. Wine's files are read leniently: what does not parse is skipped.
//
// Syntax: "[path]" starts a key; "@" is the default value, "name" a named one; "text" (in which
// only \\ and \" are escapes), dword:0000001f, hex:01,02 (REG_BINARY), hex(n):... (type n, in hex); a
// hex line ending in a backslash goes on on the next line; ";" starts a comment line.
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/Value.h"

namespace registry {

class RegFileReader {
public:
    enum class Dialect { Regedit4, Regedit5, Wine };

    struct Section {
        std::string path;  // as written: with its root for REGEDIT files, relative for Wine
        long line = 0;
        std::vector<Value> values;
    };

    // `text` is the file's content in ANSI; `fileName` names the file in error messages. The text
    // is read in one pass, line by line where it lies.
    RegFileReader(std::string fileName, std::string_view text);

    Dialect Kind() const { return dialect_; }
    bool Strict() const { return dialect_ != Dialect::Wine; }
    const std::vector<Section>& Sections() const { return sections_; }
    std::vector<Section>& Sections() { return sections_; }  // to move the values out

    // Raises the error that names this file and `line`.
    [[noreturn]] void Fail(long line, const std::string& what) const;

private:
    // The next line of the text without its line break; false past the last one.
    bool NextLine(std::string_view& line);
    void ReadHeader();
    void ReadBody();
    void ReadKeyLine(std::string_view line, long number);
    void ReadValueLine(std::string_view line, long number);
    std::string Unquote(std::string_view& rest, long number) const;
    void Escape(std::string_view& rest, long number, std::string& out) const;
    Value ReadData(std::string name, std::string_view data, long number) const;
    std::string HexBytes(std::string_view data, long number) const;
    std::string WideToAnsi(std::string_view bytes) const;

    std::string fileName_;
    std::string_view text_;
    std::size_t next_ = 0;  // where the next line starts
    long lineNumber_ = 0;   // the number of the line NextLine gave last
    Dialect dialect_ = Dialect::Regedit4;
    std::vector<Section> sections_;
    bool skippingSection_ = false;
};

}  // namespace registry
