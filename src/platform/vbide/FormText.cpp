/*
 * Parses a form file into the lines before its first Begin, one tree of blocks, and the lines
 * after that tree's End, and joins the three again. Parse splits the bytes into lines, and a
 * Reader walks them once with a single cursor, recursing for nested blocks and groups. Since each
 * line keeps its bytes, a text parsed and not changed serializes to the same bytes. The prevailing
 * line ending is noted first and serves only for lines written anew.
 */
#include "platform/vbide/FormText.h"

#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/AnsiText.h"

namespace vbide {

namespace {

// Blocks and property groups nested deeper than this are refused: far more than any form the
// IDE can load, and little enough that every walk over the tree keeps its stack small.
constexpr int kMaxNesting = 256;

// A line as read: its bytes with the ending, and the length of its text without.
struct RawLine {
    std::string raw;
    std::size_t length = 0;
    std::string_view Text() const { return std::string_view(raw).substr(0, length); }
};

// CR LF is one ending, as is a lone CR or LF, and the last line may have none. "A", CR LF, "B"
// gives two lines of text length 1, the first 3 bytes long with its ending; joined, the pieces are
// the input again.
std::vector<RawLine> SplitKeepingEndings(std::string_view bytes) {
    std::vector<RawLine> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t textEnd = bytes.find_first_of("\r\n", start);
        std::size_t end = textEnd;
        if (textEnd == std::string_view::npos) {
            textEnd = end = bytes.size();
        } else if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') {
            end += 2;
        } else {
            end += 1;
        }
        lines.push_back({std::string(bytes.substr(start, end - start)), textEnd - start});
        start = end;
    }
    return lines;
}

// A tie, or a text with no line feed, gives CR LF; a lone CR is not counted.
std::string DominantEol(std::string_view bytes) {
    std::size_t crlf = 0, lf = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n') continue;
        if (i > 0 && bytes[i - 1] == '\r') ++crlf; else ++lf;
    }
    return lf > crlf ? "\n" : "\r\n";
}

std::string LeadingBlanks(std::string_view text) {
    return std::string(text.substr(0, text.find_first_not_of(" \t")));
}

// True when the trimmed line is `word` or starts with `word` and a blank, in any letter case.
bool StartsWithWord(std::string_view trimmed, std::string_view word) {
    if (trimmed.size() < word.size()) return false;
    if (vb::StrComp(trimmed.substr(0, word.size()), word, vb::CompareMethod::Text) != 0) return false;
    // The word must end here, or "BeginProperty" would pass for "Begin" and groups would be read
    // as controls.
    return trimmed.size() == word.size() || trimmed[word.size()] == ' ' || trimmed[word.size()] == '\t';
}

bool IsWord(std::string_view trimmed, std::string_view word) {
    return vb::StrComp(trimmed, word, vb::CompareMethod::Text) == 0;
}

// Splits "Caption = "It's" 'comment" into value and comment; an apostrophe inside quotes
// belongs to the value.
void SplitValue(std::string_view rest, std::string& value, std::string& comment) {
    rest = TrimBlanks(rest);
    bool quoted = false;
    std::size_t i = 0;
    for (; i < rest.size(); ++i) {
        // A doubled quote inside a string flips the state twice and so leaves it quoted: in
        // "a""b'c" 'x the comment starts at the last apostrophe.
        if (rest[i] == '"') quoted = !quoted;
        else if (rest[i] == '\'' && !quoted) break;
    }
    value = std::string(TrimBlanks(rest.substr(0, i)));
    comment = std::string(rest.substr(i));
}

// A cursor over the lines: Trimmed looks at the current one, Take returns it and steps on, and
// neither may be called at the end. Views from Trimmed outlive a Take, because the line is copied
// out and the list stays as it is.
class Reader {
public:
    explicit Reader(std::vector<RawLine> lines) : lines_(std::move(lines)) {}

    bool AtEnd() const { return next_ >= lines_.size(); }
    std::string_view Trimmed() const { return TrimBlanks(lines_[next_].Text()); }
    std::string Take() { return lines_[next_++].raw; }

    // Expects the cursor on a Begin line and leaves it past the matching End. "Begin VB.Form
    // Form1" gives the ProgID VB.Form and the name Form1; a missing name is accepted as empty, a
    // missing ProgID is refused.
    std::shared_ptr<FormObject> ReadObject() {
        const std::size_t first = next_;
        const Nested nested(*this, first);
        std::string_view words = TrimBlanks(Trimmed().substr(5));
        const std::size_t blank = words.find_first_of(" \t");
        std::string progId(words.substr(0, blank));
        std::string name(blank == std::string_view::npos ? "" : TrimBlanks(words.substr(blank)));
        if (progId.empty()) Fail(first, "a Begin line names no control");
        auto object = std::make_shared<FormObject>(LeadingBlanks(lines_[first].Text()), progId, name);
        std::string beginRaw = Take();
        while (!AtEnd()) {
            std::string_view trimmed = Trimmed();
            if (IsWord(trimmed, "End")) {
                object->SetLines(std::move(beginRaw), Take());
                return object;
            }
            if (StartsWithWord(trimmed, "Begin")) {
                object->Adopt(ReadObject());
            } else {
                object->Entries().push_back(ReadEntry());
            }
        }
        Fail(first, "the block has no End line");
    }

private:
    // One level of nesting for the life of a block being read.
    class Nested {
    public:
        // Controls and property groups share this count: 256 levels pass, and the 257th fails
        // before the recursion goes deeper.
        Nested(Reader& reader, std::size_t line) : reader_(reader) {
            if (++reader_.depth_ > kMaxNesting)
                reader_.Fail(line, "blocks are nested deeper than " + std::to_string(kMaxNesting) + " levels");
        }
        ~Nested() { --reader_.depth_; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

    private:
        Reader& reader_;
    };

    FormEntry ReadEntry() {
        std::string_view trimmed = Trimmed();
        FormEntry entry;
        entry.indent = LeadingBlanks(lines_[next_].Text());
        if (StartsWithWord(trimmed, "BeginProperty")) return ReadGroup();
        const std::size_t equals = trimmed.find('=');
        if (equals != std::string_view::npos) {
            entry.kind = FormEntry::Kind::Property;
            entry.name = std::string(TrimBlanks(trimmed.substr(0, equals)));
            SplitValue(trimmed.substr(equals + 1), entry.value, entry.comment);
        }
        // A line without an equals sign stays of kind Other and is written back from this raw text
        // alone.
        entry.raw = Take();
        return entry;
    }

    FormEntry ReadGroup() {
        const std::size_t first = next_;
        const Nested nested(*this, first);
        std::string_view words = TrimBlanks(Trimmed().substr(13));
        const std::size_t blank = words.find_first_of(" \t");
        FormEntry group = FormEntry::Group(LeadingBlanks(lines_[first].Text()), std::string(words.substr(0, blank)),
                                           blank == std::string_view::npos ? "" : std::string(TrimBlanks(words.substr(blank))));
        group.raw = Take();
        while (!AtEnd()) {
            if (IsWord(Trimmed(), "EndProperty")) {
                group.endRaw = Take();
                return group;
            }
            // A Begin or End of a block in here means that EndProperty is missing; stopping
            // reports the group's own first line instead of swallowing the rest of the form.
            if (StartsWithWord(Trimmed(), "Begin") || IsWord(Trimmed(), "End")) break;
            group.entries.push_back(ReadEntry());
        }
        Fail(first, "the property group has no EndProperty line");
    }

    // Takes an index counted from 0 over the whole file, the lines before the first Begin
    // included, and reports it counted from 1.
    [[noreturn]] void Fail(std::size_t line, std::string_view why) const {
        vb::Raise(vb::err::InvalidFileFormat, "Invalid form description at line " + std::to_string(line + 1) + " (\"" +
                                          std::string(TrimBlanks(lines_[line].Text())) + "\"): " + std::string(why));
    }

    std::vector<RawLine> lines_;
    std::size_t next_ = 0;
    int depth_ = 0;
};

}  // namespace

FormText FormText::Parse(std::string_view bytes) {
    FormText text;
    text.eol_ = DominantEol(bytes);
    Reader reader(SplitKeepingEndings(bytes));
    while (!reader.AtEnd() && !StartsWithWord(reader.Trimmed(), "Begin")) text.prelude_.push_back(reader.Take());
    if (reader.AtEnd()) vb::Raise(vb::err::InvalidFileFormat, "Invalid form description: it has no Begin line");
    // Reads one tree; what follows its End, even another Begin line, goes unparsed into the
    // trailer.
    text.root_ = reader.ReadObject();
    while (!reader.AtEnd()) text.trailer_.push_back(reader.Take());
    return text;
}

// Puts the line after the last Object line, else after VERSION, else first: with VERSION at index
// 0 and Object lines at 1 and 2, the place is 3. When an Object line already holds the GUID,
// nothing changes and the result is false.
bool FormText::AddObjectLine(std::string_view guid, std::string_view line) {
    std::size_t place = 0;
    for (std::size_t i = 0; i < prelude_.size(); ++i) {
        std::string_view trimmed = TrimBlanks(prelude_[i]);
        if (StartsWithWord(trimmed, "VERSION") && place == 0) place = i + 1;
        if (trimmed.size() < 6 || vb::StrComp(trimmed.substr(0, 6), "Object", vb::CompareMethod::Text) != 0) continue;
        if (vb::InStr(1, trimmed, guid, vb::CompareMethod::Text) > 0) return false;
        place = i + 1;
    }
    prelude_.insert(prelude_.begin() + static_cast<std::ptrdiff_t>(place), std::string(line) + eol_);
    return true;
}

std::string FormText::Serialize() const {
    std::string out;
    for (const std::string& line : prelude_) out += line;
    if (root_) root_->Write(out, eol_);
    for (const std::string& line : trailer_) out += line;
    return out;
}

}  // namespace vbide
