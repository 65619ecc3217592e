/*
 * Puts the text box's rules around an EditText, which holds the text and the selection. Edits from
 * code, typing, drops and the Delete key all run through Change, so one comparison decides whether
 * OnChange is raised. Locked is tested in the methods that act for the user and not in SetText or
 * SetSelText, so code can still alter a locked box.
 */
#include "platform/ui/TextBox.h"

#include "platform/ui/Errors.h"
#include "platform/ui/FormRenderer.h"
#include "platform/ui/Keys.h"

namespace ui {

TextBox::TextBox() {
    SetDefaultColors(color::WindowBackground, color::WindowText);
    SetDefaultSize(1215, 285);
}

template <class Edit>
void TextBox::Change(Edit&& edit) {
    // Compares the whole text, so replacing "abc" with "abc" raises nothing. The event follows the
    // edit, so handlers read the new text.
    std::string before = edit_.Text();
    edit();
    if (edit_.Text() != before) OnChange();
}

void TextBox::SetText(std::string text) {
    Change([&] { edit_.SetText(std::move(text)); });
}

void TextBox::SetSelText(const std::string& text) {
    Change([&] { edit_.SetSelText(text); });
}

void TextBox::SetMaxLength(long maxLength) {
    if (maxLength < 0) Raise(err::InvalidPropertyValue);
    // Only stored: text already in the box keeps its length, and the limit is passed along when
    // characters or Enter are typed.
    maxLength_ = maxLength;
}

void TextBox::SetPasswordChar(std::string passwordChar) {
    if (passwordChar.size() > 1) Raise(err::InvalidPropertyValue);
    passwordChar_ = std::move(passwordChar);
}

void TextBox::SetScrollBars(int scrollBars) {
    CheckRange(scrollBars, 0, 3);
    scrollBars_ = scrollBars;
}

void TextBox::SetAlignment(int alignment) {
    CheckRange(alignment, 0, 2);
    alignment_ = alignment;
}

std::string TextBox::Masked() const {
    if (passwordChar_.empty()) return Text();
    // Every byte is masked, CR LF included, so DescribeItems shows a masked multi-line text as one
    // line.
    return std::string(Text().size(), passwordChar_[0]);
}

std::string TextBox::Describe() const { return multiLine_ ? std::string() : Quoted(Masked()); }

std::vector<std::string> TextBox::DescribeItems() const {
    if (!multiLine_) return {};
    std::vector<std::string> lines;
    std::string text = Masked();
    size_t start = 0;
    // Yields one more line than there are CR LF pairs, so empty text gives one line and a trailing
    // CR LF ends with an empty one.
    while (true) {
        size_t end = text.find("\r\n", start);
        lines.push_back("| " + text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return lines;
}

std::vector<std::string> TextBox::DescribeFlags() const {
    if (locked_) return {"locked"};
    return {};
}

void TextBox::DropText(const std::string& text, double, double) {
    if (locked_) return;
    Change([&] { edit_.Insert(text, 0); });
}

void TextBox::DragCompleted(long effect) {
    if (effect == dropeffect::Move && !locked_) SetSelText({});
}

// Returns true even when the box is locked or the character is ignored, so it counts as handled
// either way.
bool TextBox::TypeCharacter(int keyAscii) {
    if (locked_) return true;
    if (keyAscii == key::Back) {
        Change([&] { edit_.Backspace(); });
    } else if (keyAscii == key::Return) {
        if (multiLine_) Change([&] { edit_.Insert("\r\n", maxLength_); });
    } else if (keyAscii >= 32 && keyAscii <= 255) {
        Change([&] { edit_.Type(static_cast<char>(keyAscii), maxLength_); });
    }
    return true;
}

bool TextBox::PressKey(int keyCode, int) {
    switch (keyCode) {
        case key::Delete:
            if (!locked_) Change([&] { edit_.Delete(); });
            return true;
        // Left starts from the front of the selection and Right from its end: with SelStart 2 and
        // SelLength 3 they ask for 1 and 6.
        case key::Left: edit_.MoveCaret(SelStart() - 1); return true;
        case key::Right: edit_.MoveCaret(SelStart() + SelLength() + 1); return true;
        case key::Home: edit_.MoveCaret(0); return true;
        case key::End: edit_.MoveCaret(static_cast<long>(Text().size())); return true;
        default: return false;
    }
}

}  // namespace ui
