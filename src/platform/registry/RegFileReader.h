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
#include <cstddef>
#include <functional>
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
        // With values read later: the text of the section's lines after its key line.
        std::string_view valueLines;
    };

    // A Wine file's values may be left unread, as the text of their lines, to be read when first
    // used (most of a large file's values never are); a REGEDIT file's are read at once, since a
    // line that does not parse makes the whole file fail.
    enum class Values { Now, Later };

    // Receives each section once its last value was read; it may take the values and the path.
    using SectionHandler = std::function<void(Section&)>;

    // `text` is the file's content in ANSI; `fileName` names the file in error messages. The text
    // is read in one pass, line by line where it lies, and its sections are kept in Sections().
    RegFileReader(std::string fileName, std::string_view text);
    // Reads the text as above but hands each section to `handler` instead of keeping it, so that
    // a large file is turned into keys without a copy of it all in sections.
    RegFileReader(std::string fileName, std::string_view text, SectionHandler handler,
                  Values values = Values::Now);
    RegFileReader(const RegFileReader&) = delete;
    RegFileReader& operator=(const RegFileReader&) = delete;

    Dialect Kind() const { return dialect_; }
    bool Strict() const { return dialect_ != Dialect::Wine; }
    const std::vector<Section>& Sections() const { return sections_; }
    std::vector<Section>& Sections() { return sections_; }  // to move the values out

    // The values of a Wine file's section from the text of its lines (Section::valueLines), read
    // as the file's reader would have read them.
    static std::vector<Value> ReadWineValues(std::string_view valueLines);

    // Raises the error that names this file and `line`.
    [[noreturn]] void Fail(long line, const std::string& what) const;

private:
    // Reads the value lines of one section of a Wine file into section_.
    RegFileReader(std::string fileName, std::string_view text, std::nullptr_t);

    // The next line of the text without its line break; false past the last one.
    bool NextLine(std::string_view& line);
    void ReadHeader();
    void ReadBody();
    void ReadKeyLine(std::string_view line, long number);
    // Hands the section being read, if any, to the handler; its lines end at `end`.
    void EndSection(std::size_t end);
    void ReadValueLine(std::string_view line, long number);
    std::string Unquote(std::string_view& rest, long number) const;
    void Escape(std::string_view& rest, long number, std::string& out) const;
    Value ReadData(std::string name, std::string_view data, long number) const;
    std::string HexBytes(std::string_view data, long number) const;
    std::string WideToAnsi(std::string_view bytes) const;

    std::string fileName_;
    std::string_view text_;
    std::size_t next_ = 0;       // where the next line starts
    std::size_t lineStart_ = 0;  // where the line NextLine gave last starts
    long lineNumber_ = 0;   // the number of the line NextLine gave last
    Dialect dialect_ = Dialect::Regedit4;
    std::vector<Section> sections_;
    SectionHandler handler_;
    Section section_;         // the section being read
    bool inSection_ = false;  // false before the first key and after a key deletion
    bool valuesLater_ = false;
    std::size_t valuesStart_ = 0;  // where the lines of the section being read start
};

}  // namespace registry
