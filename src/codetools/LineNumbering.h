#pragma once
// Line numbers on the lines of one procedure: the numbering the "Line numbers" page adds and
// takes away again.
//
// The procedure's lines are given as the IDE attributes them to it (comment lines above the
// declaration and, for the last procedure, lines after its end included), together with the index
// of its declaration line. The end line is the last line whose statement (after a line number)
// starts with the word "End"; the body lies between the two.
//
// Numbers have four digits with leading zeros (10000 and up as they are), start at 1 and are
// followed by one blank. No number goes on a blank line, a comment (' or Rem), a continuation
// line, a label line (`ErrHandler:`; a line carries one label only), a conditional-compilation
// line (#If, #Else, #Const ...), or the lines after a "Select Case" up to and including its first
// "Case" (nothing may stand between the two); the declaration and end lines are left alone.
// Keywords are compared without regard to letter case.
//
// A line counts as numbered when its first word begins with a number other than 0; continuation
// lines never count (one may start with a numeric literal). Removing takes a number of four or
// more digits away with its one blank, so adding then removing gives back every line as it was;
// a number of one to three digits (one the user typed) becomes blanks, and a line that then
// starts with five blanks loses them.
//
// The lines are read where they are (the code module's own texts); lines that change get text
// the numbering holds, or a part of their own text when only a number goes.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class LineNumbering {
public:
    // `lines` must stay valid while the numbering is used.
    LineNumbering(std::vector<std::string_view> lines, size_t declaration);
    LineNumbering(const LineNumbering&) = delete;
    LineNumbering& operator=(const LineNumbering&) = delete;

    // Whether a body line counts as numbered.
    bool BodyNumbered() const;
    void Add();
    // Clears the numbers of the lines from the declaration to the end line.
    void Remove();

    // The lines as they are now: views of the given lines or of text the numbering holds.
    const std::vector<std::string_view>& Lines() const { return lines_; }
    // The text the last Add or Remove gave the lines it changed, where not a part of their own.
    std::shared_ptr<const std::string> NewTexts() const { return blocks_.empty() ? nullptr : blocks_.back(); }
    size_t Declaration() const { return declaration_; }
    // The end line's index; the declaration's when the procedure has none.
    size_t EndLine() const { return end_; }

    // The number of leading characters that are digits or ".".
    static int StringFirstChar(const std::string& sText);
    static int LeadingNumberLength(std::string_view text);
    // The number text for n: "0001 " ... "9999 ", "10000 ".
    static std::string NumberText(long n);

private:
    // A line given new text: `size` characters from `offset` of the last block.
    struct NewText {
        size_t index, offset, size;
    };

    // Whether the line ends in a continuation, so that the line below continues its statement.
    // The passes below read it as they go, from each line's text before they change it.
    bool ContinuesBelow(size_t index) const;
    // `continued`: the line continues the statement of the line above.
    bool CountsAsNumbered(size_t index, bool continued) const;
    // The first line after `selectLine` whose statement starts with the word "Case"; the end line
    // when none comes before it. `continued`: whether the line after `selectLine` is continued.
    size_t FirstCaseAfter(size_t selectLine, bool continued) const;
    // Starts the block for the new texts of one Add or Remove, with room for `size` characters;
    // earlier blocks stay where they are.
    std::string& NewBlock(size_t size);
    void Unnumber(size_t index);
    // Points the lines Unnumber gave new text at it, now that the block no longer grows.
    void PointAtNewTexts();

    std::vector<std::string_view> lines_;
    size_t declaration_;
    size_t end_;
    std::vector<std::shared_ptr<std::string>> blocks_;  // new texts, one after the other
    std::vector<NewText> newTexts_;
};

}  // namespace qv
