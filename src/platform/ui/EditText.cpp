/*
 * Typing and deleting both come down to SetSelText, which swaps the selection for new text and
 * puts the caret behind it. Backspace and Delete first select one character when nothing is
 * selected. Start and length are kept within the text, which SetSelText relies on because it does
 * not check them again.
 */
#include "platform/ui/EditText.h"

#include <algorithm>

#include "platform/ui/Errors.h"

namespace ui {

namespace {
long Length(const std::string& text) { return static_cast<long>(text.size()); }
}  // namespace

void EditText::SetText(std::string text) {
    text_ = std::move(text);
    selStart_ = 0;
    selLength_ = 0;
}

void EditText::SetSelStart(long start) {
    if (start < 0) Raise(err::InvalidPropertyValue);
    selStart_ = std::min(start, Length(text_));
    selLength_ = 0;
}

void EditText::SetSelLength(long length) {
    if (length < 0) Raise(err::InvalidPropertyValue);
    selLength_ = std::min(length, Length(text_) - selStart_);
}

void EditText::SetSelText(const std::string& text) {
    text_.replace(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_), text);
    selStart_ += Length(text);
    selLength_ = 0;
}

void EditText::Type(char character, long maxLength) { Insert(std::string(1, character), maxLength); }

void EditText::Insert(const std::string& text, long maxLength) {
    // Selected characters are about to go, so they count as room: with a limit of 5, five
    // characters and two selected, two fit and the rest is cut.
    long room = maxLength > 0 ? maxLength - (Length(text_) - selLength_) : Length(text);
    if (room <= 0) return;
    SetSelText(text.substr(0, static_cast<size_t>(std::min(room, Length(text)))));
}

void EditText::Backspace() {
    if (selLength_ == 0) {
        if (selStart_ == 0) return;
        --selStart_;
        selLength_ = 1;
    }
    SetSelText({});
}

void EditText::Delete() {
    if (selLength_ == 0) {
        if (selStart_ >= Length(text_)) return;
        selLength_ = 1;
    }
    SetSelText({});
}

void EditText::MoveCaret(long position) {
    selStart_ = std::clamp(position, 0L, Length(text_));
    selLength_ = 0;
}

}  // namespace ui
