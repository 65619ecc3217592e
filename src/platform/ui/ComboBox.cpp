/*
 * Keeps a combo box's edit text and its list choice in step. Choosing an entry copies its text
 * into the edit field, while editing the text looks up the matching entry and raises Change. The
 * drop-down list style takes its text from entries only.
 */
#include "platform/ui/ComboBox.h"

#include <cctype>

#include "platform/ui/Errors.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRenderer.h"
#include "platform/ui/Keys.h"

namespace ui {

void ComboBox::SetStyle(int style) {
    CheckRange(style, combostyle::DropDownCombo, combostyle::DropDownList);
    style_ = style;
}

void ComboBox::SetText(std::string text) {
    if (style_ == combostyle::DropDownList) {
        int index = Items().Find(text);
        if (index < 0) Raise(err::ReadOnlyProperty, "'Text' property is read-only");
        SetListIndex(index);
        return;
    }
    if (text == edit_.Text()) return;
    edit_.SetText(std::move(text));
    // The index is stored without going through SetListIndex, which would raise Click.
    StoreListIndex(Items().Find(edit_.Text()));
    OnChange();
}

void ComboBox::ListIndexSet() { edit_.SetText(List(ListIndex())); }

// Only a drop-down list takes over the entry's text here; the editable styles keep what was typed.
void ComboBox::ListIndexMoved() {
    if (style_ == combostyle::DropDownList) edit_.SetText(List(ListIndex()));
}

void ComboBox::DropDown() {
    if (Usable()) OnDropDown();
}

void ComboBox::ChooseItem(int index) {
    if (!Usable() || locked_) return;
    // With an empty list the upper bound is -1, so every index is refused.
    CheckRange(index, 0, ListCount() - 1);
    SetListIndex(index);
}

std::string ComboBox::Describe() const { return Quoted(Text()); }

void ComboBox::AfterTyping(const std::string& before) {
    // An edit that changes nothing, such as Backspace in an empty field, raises no Change.
    if (edit_.Text() == before) return;
    StoreListIndex(Items().Find(edit_.Text()));
    OnChange();
}

void ComboBox::Edit(void (EditText::*edit)()) {
    std::string before = edit_.Text();
    (edit_.*edit)();
    AfterTyping(before);
}

bool ComboBox::TypeCharacter(int keyAscii) {
    if (locked_) return true;
    if (style_ == combostyle::DropDownList) {
        // Searches from the entry after the current one and wraps round: with 5 entries and index
        // 3 it tries 4, 0, 1, 2, then 3. With no choice (-1) it starts at 0. An empty list skips
        // the loop, so there is no division by zero.
        for (int step = 1; step <= ListCount(); ++step) {
            int index = (ListIndex() + step) % ListCount();
            std::string entry = List(index);
            if (!entry.empty() && std::tolower(static_cast<unsigned char>(entry[0])) ==
                                      std::tolower(keyAscii)) {
                SetListIndex(index);
                break;
            }
        }
        return true;
    }
    if (keyAscii == key::Back) {
        Edit(&EditText::Backspace);
    } else if (keyAscii >= 32 && keyAscii <= 255) {
        std::string before = edit_.Text();
        edit_.Type(static_cast<char>(keyAscii), 0);
        AfterTyping(before);
    }
    return true;
}

bool ComboBox::PressKey(int keyCode, int) {
    int last = ListCount() - 1;
    switch (keyCode) {
        case key::Up:
            if (ListIndex() > 0 && !locked_) SetListIndex(ListIndex() - 1);
            return true;
        case key::Down:
            // From -1, Down chooses entry 0.
            if (ListIndex() < last && !locked_) SetListIndex(ListIndex() + 1);
            return true;
        case key::Delete:
            if (style_ != combostyle::DropDownList && !locked_) Edit(&EditText::Delete);
            return true;
        default: return false;
    }
}

}  // namespace ui
