#pragma once
// A line of a source file together with the line ending it had on disk, so that a file is
// written back exactly as it was read: CR LF, LF or a lone CR per line, and no ending on a last
// line that had none.
#include <string>
#include <string_view>
#include <vector>

namespace vbide {

enum class Eol : unsigned char { None, CrLf, Lf, Cr };

std::string_view EolText(Eol eol);

struct SourceLine {
    std::string text;
    Eol eol = Eol::CrLf;
};

// A visible line of a code module and the hidden `Attribute` lines that follow it in the file.
struct CodeLine {
    std::string text;
    Eol eol = Eol::CrLf;
    std::vector<SourceLine> hidden;
};

// Splits bytes at CR LF, LF and lone CR. An empty text gives no lines.
std::vector<SourceLine> SplitSourceLines(std::string_view bytes);

// Splits text handed in by a caller (InsertLines, AddFromString) at any line break; a single
// break at the very end does not start another line. An empty text gives one empty line.
std::vector<std::string> SplitTextLines(std::string_view text);

// The ending most lines use; CR LF when no line has one.
Eol DominantEol(const std::vector<SourceLine>& lines);

// Writes lines in order. A line that had no ending but is followed by more text gets
// `fallback`, so content appended after an unterminated last line never runs into it.
class LineWriter {
public:
    LineWriter(std::string& out, Eol fallback) : out_(out), fallback_(fallback) {}
    void Raw(std::string_view bytes);
    void Line(std::string_view text, Eol eol);
    void Line(const SourceLine& line) { Line(line.text, line.eol); }

private:
    std::string& out_;
    Eol fallback_;
    bool open_ = false;  // the last line written had no ending
};

}  // namespace vbide
