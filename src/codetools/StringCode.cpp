/*
 * Generates Visual Basic statements from plain text or from the contents of a list view. Lines
 * writes the opening code of the chosen kind, passes each text line through WriteEachLine and
 * WriteLine, and adds the closing part. ListView builds its statements with ContinuedStatement,
 * which tracks the current output line and wraps it. Both leave the cutting of literals to
 * VbStringLiteral. The helpers append to one shared string and return false when something does
 * not fit, upon which the public methods drop everything written so far.
 */
#include "codetools/StringCode.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "codegen/VbStringLiteral.h"
#include "naming/clsNaming.h"
#include "platform/ui/ListView.h"
#include "platform/vb/Format.h"

namespace qv {

namespace {

constexpr const char* LineBreak = "\r\n";
// Indexed directly by a column's Alignment, so the order must stay 0 left, 1 right, 2 center.
constexpr const char* AlignmentNames[] = {"lvwColumnLeft", "lvwColumnRight", "lvwColumnCenter"};

// What a statement of kinds 0 to 2 is made of: the text before the line's expression, and what
// ends a statement that is not the line's last.
struct LineStatement {
    std::string prefix;
    std::string unfinished;
};

// Writes one line of the text as one statement, or as several when it is too long.
bool WriteLine(std::string& out, std::string_view line, const LineStatement& statement, const std::string& suffix) {
    // Room is kept for the longer of the two endings, as a piece may be the last or not. With the
    // prefix "\t.Write " (8 characters, the tab being one) and the suffix " & vbCrLf" (9), 17 are
    // fixed and each piece may take 1006 of the 1023.
    const std::size_t fixed = statement.prefix.size() + std::max(suffix.size(), statement.unfinished.size());
    if (fixed + VbStringLiteral::MinimumWidth > StringCode::MaximumLine) return false;
    const std::size_t width = StringCode::MaximumLine - fixed;
    const std::vector<std::string> pieces = VbStringLiteral(line).Pieces(width, width);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        out += statement.prefix;
        out += pieces[i];
        out += i + 1 < pieces.size() ? statement.unfinished : suffix;
        out += LineBreak;
    }
    // No pieces at all counts as failure, so an empty line must still come back as one piece.
    return !pieces.empty();
}

// Writes every line of the text, the piece after the last line break included.
bool WriteEachLine(std::string& out, std::string_view text, const LineStatement& statement, const std::string& suffix) {
    std::size_t start = 0;
    for (;;) {
        // "a" followed by CR LF gives two lines, "a" and an empty one, and an empty text gives one
        // empty line.
        const std::size_t end = text.find(LineBreak, start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!WriteLine(out, line, statement, suffix)) return false;
        if (end == std::string_view::npos) return true;
        start = end + 2;
    }
}

// One statement of the list-view code over as many lines as it needs: fixed parts are never cut,
// expressions are cut into pieces joined by " & _" continuations, and a fixed part that does not
// fit on the line goes on the next after a " _".
class ContinuedStatement {
public:
    ContinuedStatement(std::string& out, std::string indent)
        : out_(out), indent_(std::move(indent)), line_(indent_) {}

    void Fixed(std::string_view text) {
        // The 2 keeps space for the " _" a later part may need; a fixed part may therefore fill
        // the line to 1021 characters.
        if (line_.size() + text.size() + 2 > StringCode::MaximumLine) Continue(" _", indent_ + '\t');
        line_ += text;
    }

    void Expression(std::string_view text) {
        const std::string next = indent_ + '\t';
        if (line_.size() + 4 + VbStringLiteral::MinimumWidth > StringCode::MaximumLine) Continue(" _", next);
        // The 4 is the length of " & _". The first piece gets what is left of the current line,
        // later ones a fresh line: with a one-tab indent that line starts with two tabs, leaving
        // 1023 - 4 - 2 = 1017.
        const std::size_t room = StringCode::MaximumLine - 4;
        const std::vector<std::string> pieces = VbStringLiteral(text).Pieces(room - line_.size(), room - next.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (i > 0) Continue(" & _", next);
            line_ += pieces[i];
        }
    }

    // Ends the statement; false when it took more continuation lines than the IDE allows.
    bool Finish() {
        // The text goes out even when the limit is passed, so a caller that gets false must give
        // up the whole result.
        out_ += line_;
        out_ += LineBreak;
        return continuations_ <= StringCode::MaximumContinuations;
    }

private:
    void Continue(const char* mark, const std::string& next) {
        out_ += line_;
        out_ += mark;
        out_ += LineBreak;
        line_ = next;
        ++continuations_;
    }

    std::string& out_;
    std::string indent_;
    std::string line_;
    int continuations_ = 0;
};

bool WriteColumn(std::string& out, const ui::ColumnHeader& column) {
    ContinuedStatement statement(out, "\t");
    statement.Fixed("set clmX=lvw.columnheaders.add(,,");
    statement.Expression(column.Text());
    statement.Fixed("," + StringCode::Width(column.Width()) + "," + AlignmentNames[column.Alignment()] + ")");
    return statement.Finish();
}

std::string ItemKey(const ui::ListItem& item, int keyColumn, const std::string& keyPrefix) {
    // Without a key column the prefix is dropped too, and Expression is given an empty text.
    if (keyColumn < 0) return "";
    return keyPrefix + (keyColumn == 0 ? item.Text() : item.SubItems(keyColumn));
}

bool WriteItem(std::string& out, const ui::ListItem& item, int columns, int keyColumn, const std::string& keyPrefix) {
    ContinuedStatement add(out, "\t");
    add.Fixed("set itmX=lvw.ListItems.Add(,");
    add.Expression(ItemKey(item, keyColumn, keyPrefix));
    add.Fixed(",");
    add.Expression(item.Text());
    add.Fixed(")");
    if (!add.Finish()) return false;
    for (int j = 1; j < columns; ++j) {
        const std::string text = item.SubItems(j);
        // A new list item's sub-items are empty until set, so nothing is written for an empty one.
        if (text.empty()) continue;
        ContinuedStatement subItem(out, "\t\t");
        subItem.Fixed("itmX.Subitems(" + std::to_string(j) + ")=");
        subItem.Expression(text);
        if (!subItem.Finish()) return false;
    }
    return true;
}

}  // namespace

std::string StringCode::Width(double width) {
    std::string text = vb::Format(width, "0.00");
    // Format may use the decimal comma of the regional settings, which in the generated call would
    // split the argument in two: 1440.5 has to come out as 1440.50, not 1440,50.
    for (char& c : text)
        if (c == ',') c = '.';
    return text;
}

std::optional<std::string> StringCode::Lines(const std::string& text, const LineOptions& options, const clsNaming& naming) {
    const std::string suffix = options.append.empty() ? "" : " & " + options.append;
    std::string out;
    LineStatement statement;
    std::string ending;
    switch (options.kind) {
    case StringVariable: {
        const std::string v = naming.NameVariable(options.variableType, options.baseName);
        out += naming.DeclareVariable(options.variableType, options.baseName) + LineBreak + LineBreak;
        // Each statement adds to the variable's own value, so it is emptied first.
        out += v + " = \"\"" + LineBreak;
        statement.prefix = v + " = " + v + " & ";
        break;
    }
    case ResponseWrite:
        out += std::string("With Response") + LineBreak;
        statement.prefix = "\t.Write ";
        ending = "End With";
        break;
    case FileExport: {
        const std::string f = naming.NameVariable("Integer", "FreeFile");
        const std::string n = naming.NameVariable("String", "FileName");
        out += naming.DeclareVariable("Integer", "FreeFile") + LineBreak;
        out += naming.DeclareVariable("String", "FileName") + LineBreak + LineBreak;
        out += n + " = App.path & \"\\Data.txt\"" + LineBreak;
        out += f + " = FreeFile()" + LineBreak;
        out += "Open " + n + " For Output As " + f + LineBreak;
        out += LineBreak;
        statement.prefix = "\tPrint #" + f + ",";
        statement.unfinished = ";";
        ending = std::string(LineBreak) + "Close " + f + LineBreak;
        break;
    }
    case ListViewItems:
        // Kind 3 is not made from text; ListView writes it from a list control.
        return std::nullopt;
    }
    if (!WriteEachLine(out, text, statement, suffix)) return std::nullopt;
    out += ending;
    return out;
}

std::optional<std::string> StringCode::ListView(const ui::ListView& lvw, int keyColumn, const std::string& keyPrefix) {
    std::string out;
    out += std::string("dim clmX as columnheader") + LineBreak;
    out += std::string("dim itmX as ListItem") + LineBreak;
    out += std::string("lvw.ColumnHeaders.clear") + LineBreak;
    out += std::string("lvw.ListItems.clear") + LineBreak;
    out += std::string("'Column Headers") + LineBreak;
    const auto& columns = lvw.ColumnHeaders();
    for (int i = 1; i <= columns.Count(); ++i)
        if (!WriteColumn(out, columns.Item(i))) return std::nullopt;
    out += std::string("'List Items") + LineBreak;
    const auto& items = lvw.ListItems();
    for (int i = 1; i <= items.Count(); ++i)
        if (!WriteItem(out, items.Item(i), columns.Count(), keyColumn, keyPrefix)) return std::nullopt;
    return out;
}

}  // namespace qv
