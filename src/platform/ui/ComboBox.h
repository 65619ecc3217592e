#pragma once
// VB's ComboBox: Style 0 drop-down combo and 1 simple combo (an editable text with a list),
// 2 drop-down list (a choice from the list only).
//
// Setting ListIndex puts the entry's text in Text and raises Click (not Change). Setting Text
// raises Change when the text changes, and ListIndex follows (the entry with that text, or -1);
// in a drop-down list, Text can only name an entry (it chooses it and raises Click), any other
// text raises 383. Typing a character into a drop-down list chooses the next entry starting with
// it.
#include "platform/ui/EditText.h"
#include "platform/ui/ListControl.h"

namespace ui {

namespace combostyle {
inline constexpr int DropDownCombo = 0;
inline constexpr int SimpleCombo = 1;
inline constexpr int DropDownList = 2;
}  // namespace combostyle

class ComboBox : public ListControl {
public:
    ComboBox() { SetDefaultSize(1215, 315); }
    std::string TypeName() const override { return "ComboBox"; }

    int Style() const { return style_; }
    // 0, 1 or 2; others raise 380.
    void SetStyle(int style);
    bool Locked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }

    const std::string& Text() const { return edit_.Text(); }
    void SetText(std::string text);
    long SelStart() const { return edit_.SelStart(); }
    void SetSelStart(long start) { edit_.SetSelStart(start); }
    long SelLength() const { return edit_.SelLength(); }
    void SetSelLength(long length) { edit_.SetSelLength(length); }
    std::string SelText() const { return edit_.SelText(); }

    // User actions: opening the list (DropDown) and choosing entry `index` from it.
    void DropDown();
    void ChooseItem(int index);

    std::string Describe() const override;
    bool TypeCharacter(int keyAscii) override;
    bool PressKey(int keyCode, int shift) override;

    Event<> OnChange;
    Event<> OnDropDown;

protected:
    void ListIndexSet() override;
    void ListIndexMoved() override;

private:
    void Edit(void (EditText::*edit)());
    void AfterTyping(const std::string& before);

    EditText edit_;
    int style_ = combostyle::DropDownCombo;
    bool locked_ = false;
};

}  // namespace ui
