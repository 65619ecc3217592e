#pragma once
// The editable text of a text box or of a combo box's edit part: the text, the selection
// (SelStart, SelLength, SelText, counted in characters from 0) and what typing does to them.
// It raises no events; its owner compares the text before and after and raises Change.
#include <string>

namespace ui {

class EditText {
public:
    const std::string& Text() const { return text_; }
    // Replaces the text; the caret goes to the start and nothing is selected, as when VB code
    // sets a text box's Text.
    void SetText(std::string text);

    long SelStart() const { return selStart_; }
    long SelLength() const { return selLength_; }
    std::string SelText() const { return text_.substr(selStart_, selLength_); }
    // A negative value raises 380; past the end is taken as the end. Setting SelStart empties
    // the selection.
    void SetSelStart(long start);
    void SetSelLength(long length);
    // Replaces the selection with `text`; the caret goes after it.
    void SetSelText(const std::string& text);

    // Typing. `Type` replaces the selection with one character unless that would make the text
    // longer than `maxLength` (0: no limit); `Backspace` and `Delete` remove the selection, or
    // the character before or after the caret.
    void Type(char character, long maxLength);
    void Insert(const std::string& text, long maxLength);
    void Backspace();
    void Delete();
    // Moves the caret (Left, Right, Home, End keys), emptying the selection.
    void MoveCaret(long position);

private:
    std::string text_;
    long selStart_ = 0;
    long selLength_ = 0;
};

}  // namespace ui
