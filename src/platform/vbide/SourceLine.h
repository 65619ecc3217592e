#pragma once
// A line of a source file together with the line ending it had on disk, so that a file is
// written back exactly as it was read: CR LF, LF or a lone CR per line, and no ending on a last
// line that had none.
#include <memory>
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
// A line as read points into its file's bytes, which the module keeps; a line given new text,
// or new hidden lines, holds them itself, or shares one block of text with the other lines given
// new text in the same edit. So reading a file costs no allocation per line, an edit of many
// lines one allocation, and lines that were never touched can be written back as the bytes they
// were read from. Few lines have hidden lines: they are kept apart, so that a line costs 48
// bytes and not 64 (a module is read and walked line by line, and memory a large project takes
// for the first time is paid in page faults).
struct CodeLine {
    std::string_view text;
    std::shared_ptr<const std::string> ownText;  // holds `text`, alone or with other lines' texts
    Eol eol = Eol::CrLf;

    // The hidden lines: whole lines with their endings, as in the file.
    std::string_view Hidden() const { return hidden_ ? hidden_->view : std::string_view(); }
    // Hidden lines where the file was read (they follow the line's text and ending there).
    void SetHiddenAsRead(std::string_view hidden);
    // Hidden lines the line holds itself; an empty text leaves none.
    void SetHidden(std::string hidden);
    void SetText(std::string text);
    // Points the text into `block`, which the line keeps alive.
    void ShareText(std::shared_ptr<const std::string> block, std::string_view text);
    // Text and hidden lines still point where the file was read.
    bool AsRead() const { return !ownText && !(hidden_ && hidden_->own); }

private:
    struct HiddenLines {
        std::string_view view;
        std::unique_ptr<std::string> own;  // holds `view` once the line was given hidden lines
    };
    std::unique_ptr<HiddenLines> hidden_;
};

// A line of bytes that stays where it was read.
struct LineView {
    std::string_view text;
    Eol eol = Eol::CrLf;
};

// Splits bytes at CR LF, LF and lone CR without copying them. An empty text gives no lines.
std::vector<LineView> SplitLineViews(std::string_view bytes);

// Splits bytes at CR LF, LF and lone CR. An empty text gives no lines.
std::vector<SourceLine> SplitSourceLines(std::string_view bytes);

// Splits text handed in by a caller (InsertLines, AddFromString) at any line break; a single
// break at the very end does not start another line. An empty text gives one empty line.
std::vector<std::string> SplitTextLines(std::string_view text);

// The ending most lines use; CR LF when no line has one.
Eol DominantEol(const std::vector<SourceLine>& lines);
Eol DominantEol(const std::vector<LineView>& lines);
// The same for the lines SplitLineViews would give, counted without splitting the bytes.
Eol DominantEolIn(std::string_view bytes);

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
