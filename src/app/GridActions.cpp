/*
 * Carries out one action on a grid, given as a list of words, or prints the grid when there are no
 * words. Run checks that the control is a grid and can be used, compares the first word with the
 * known actions and checks the number of arguments before it touches the grid. ColumnKey and
 * RowsOf turn what the person typed into the column keys and row numbers the grid takes. Wrong
 * input leaves through vb::Raise.
 */
#include "app/GridActions.h"

#include <algorithm>

#include "app/CommandLine.h"
#include "platform/ui/Grid.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace app {

namespace {

[[noreturn]] void Usage() {
    vb::Raise(vb::err::InvalidProcedureCall,
              "A grid action is row N, set COLUMN TEXT, tick ROW COLUMN, header COLUMN, new, delete, select ROWS or "
              "unselect ROWS.");
}

// The action itself is one of the words, hence the one more: "set Prefix str" has three words for
// a count of 2.
void NeedArguments(const std::vector<std::string>& words, size_t count) {
    if (words.size() != count + 1) Usage();
}

// The key of the column named by its key or by its caption (any letter case).
std::string ColumnKey(const ui::Grid& grid, const std::string& name) {
    // All keys are tried before any caption, so a key wins over an equal caption of another
    // column. A hidden column can be named by its key only.
    for (const auto& column : grid.Columns())
        if (vb::StrComp(column->Key(), name, vb::CompareMethod::Text) == 0) return column->Key();
    for (const auto& column : grid.Columns())
        if (column->Visible() && CommandLine::SameCaption(column->Caption(), name)) return column->Key();
    vb::Raise(vb::err::InvalidProcedureCall, grid.DisplayName() + " has no column \"" + name + "\".");
}

void Show(const ui::Grid& grid, std::ostream& out) {
    const std::string captions = grid.Describe();  // empty when the headers are hidden
    out << vb::AnsiToUtf8(grid.DisplayName() + (captions.empty() ? "" : " " + captions)) << "\n";
    for (const std::string& line : grid.DescribeItems()) out << "  " << vb::AnsiToUtf8(line) << "\n";
}

// "3", "1,4", "2-5" or "all": the rows of the grid that the words name.
std::vector<long> RowsOf(const ui::Grid& grid, const std::string& rows) {
    // Rows count from 1 and stay in the order named. Repeats are kept, so "1,1-2" gives 1, 1, 2,
    // and a backward range such as "5-2" adds nothing.
    std::vector<long> named;
    if (vb::StrComp(rows, "all", vb::CompareMethod::Text) == 0) {
        for (long row = 1; row <= grid.RowCount(); ++row) named.push_back(row);
        return named;
    }
    size_t start = 0;
    while (start <= rows.size()) {
        // Without a further comma find gives npos, which min cuts to the length. For "1,4" the
        // parts are "1" (start 0, end 1) and "4" (start 2, end 3); start is then 4 and the loop
        // ends.
        size_t end = std::min(rows.find(',', start), rows.size());
        std::string part = rows.substr(start, end - start);
        size_t dash = part.find('-');
        long first = CommandLine::WholeNumber(part.substr(0, dash), "ROWS");
        long last = dash == std::string::npos ? first : CommandLine::WholeNumber(part.substr(dash + 1), "ROWS");
        for (long row = first; row <= last; ++row) named.push_back(row);
        start = end + 1;
    }
    return named;
}

bool Is(const std::string& word, const char* action) {
    return vb::StrComp(word, action, vb::CompareMethod::Text) == 0;
}

}  // namespace

void GridActions::Run(ui::Control& control, const std::vector<std::string>& words, std::ostream& out) {
    auto* grid = dynamic_cast<ui::Grid*>(&control);
    if (!grid)
        vb::Raise(vb::err::InvalidProcedureCall, control.DisplayName() + " (" + control.TypeName() + ") is no grid.");
    // Comes before the test for use, so a disabled or hidden grid can still be shown.
    if (words.empty()) return Show(*grid, out);
    if (!grid->Usable())
        vb::Raise(vb::err::InvalidProcedureCall, grid->DisplayName() + " is disabled or hidden.");
    const std::string& action = words[0];
    if (Is(action, "row")) {
        NeedArguments(words, 1);
        grid->PickRow(CommandLine::WholeNumber(words[1], "N"));
    } else if (Is(action, "set")) {
        NeedArguments(words, 2);
        grid->EditCell(ColumnKey(*grid, words[1]), words[2]);
    } else if (Is(action, "tick")) {
        NeedArguments(words, 2);
        // TickCell takes a column only, so the row has to be picked first. An unknown column
        // raises after that pick.
        grid->PickRow(CommandLine::WholeNumber(words[1], "ROW"));
        grid->TickCell(ColumnKey(*grid, words[2]));
    } else if (Is(action, "header")) {
        NeedArguments(words, 1);
        grid->ClickHeader(ColumnKey(*grid, words[1]));
    } else if (Is(action, "new")) {
        NeedArguments(words, 0);
        grid->AddNewRow();
    } else if (Is(action, "delete")) {
        NeedArguments(words, 0);
        grid->DeleteRow();
    } else if (Is(action, "select") || Is(action, "unselect")) {
        NeedArguments(words, 1);
        // RowsOf reads the whole list before the first row is touched, so a list it rejects leaves
        // the selection as it was.
        for (long row : RowsOf(*grid, words[1])) grid->SelectRow(row, Is(action, "select"));
    } else {
        Usage();
    }
}

}  // namespace app
