#pragma once
// The code the string-to-code wizard writes from a text, lines separated by CR LF:
//
// - `Lines` (kinds 0 to 2) writes each line of the text (the pieces between CR LF, the piece
//   after the last one included, empty or not) as a statement that adds the line and, when the
//   append text is not empty, " & " and the append text: `V = V & "line" & vbCrLf` after the
//   variable's declaration, `.Write "line" & vbCrLf` in a "With Response" block, or
//   `Print #F,"line" & vbCrLf` between opening and closing a file.
// - `ListView` (kind 3) writes the columns and items of a preview list as the statements that
//   fill a list view named "lvw".
//
// No line is longer than the 1023 characters the IDE takes. A line of the text too long for one
// statement is written as several statements of its kind, every one but the last without the
// append text (`Print #` ending in ";" so the file line goes on). A list-view statement too long
// for one line goes on over " _" continuation lines, at most 24 of them. When even that is not
// enough, or the fixed parts of a statement leave no room for the text, nothing is written: the
// result is empty.
#include <optional>
#include <string>

namespace ui {
class ListView;
}

namespace qv {

class clsNaming;

class StringCode {
public:
    enum Kind { StringVariable = 0, ResponseWrite = 1, FileExport = 2, ListViewItems = 3 };

    static constexpr std::size_t MaximumLine = 1023;
    static constexpr int MaximumContinuations = 24;

    struct LineOptions {
        Kind kind = StringVariable;
        std::string variableType;  // kind 0
        std::string baseName;      // kind 0
        std::string append;        // "" for none
    };

    static std::optional<std::string> Lines(const std::string& text, const LineOptions& options,
                                            const clsNaming& naming);

    // `keyColumn` -1 gives every item an empty key, 0 the prefix and the item's text, k the
    // prefix and the item's sub-item k.
    static std::optional<std::string> ListView(const ui::ListView& lvw, int keyColumn,
                                               const std::string& keyPrefix);

    // A column width as the code writes it: two decimals, a point between.
    static std::string Width(double width);
};

}  // namespace qv
