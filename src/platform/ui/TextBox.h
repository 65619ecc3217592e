#pragma once
// VB's TextBox. Setting Text (or SelText) from code raises Change when the text changes, as the
// user's typing does. Typing respects Locked (nothing changes), MaxLength (0: no limit) and
// MultiLine (Enter types CR LF; in a single-line box Enter does nothing).
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/EditText.h"

namespace ui {

namespace scrollbars {
inline constexpr int None = 0;
inline constexpr int Horizontal = 1;
inline constexpr int Vertical = 2;
inline constexpr int Both = 3;
}  // namespace scrollbars

class TextBox : public Control {
public:
    TextBox();
    std::string TypeName() const override { return "TextBox"; }
    bool CanFocus() const override { return true; }
    bool WantsReturn() const override { return multiLine_; }
    bool WantsTab() const override { return wantsTab_; }
    void SetWantsTab(bool on) { wantsTab_ = on; }

    const std::string& Text() const { return edit_.Text(); }
    void SetText(std::string text);
    long SelStart() const { return edit_.SelStart(); }
    void SetSelStart(long start) { edit_.SetSelStart(start); }
    long SelLength() const { return edit_.SelLength(); }
    void SetSelLength(long length) { edit_.SetSelLength(length); }
    std::string SelText() const { return edit_.SelText(); }
    void SetSelText(const std::string& text);

    bool Locked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool multiLine) { multiLine_ = multiLine; }
    // Negative raises 380.
    long MaxLength() const { return maxLength_; }
    void SetMaxLength(long maxLength);
    // "" or one character; a longer text raises 380.
    const std::string& PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(std::string passwordChar);
    // 0 none, 1 horizontal, 2 vertical, 3 both; others raise 380.
    int ScrollBars() const { return scrollBars_; }
    void SetScrollBars(int scrollBars);
    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);
    // The tab stops of a multi-line box, in dialog units (EM_SETTABSTOPS).
    const std::vector<long>& TabStops() const { return tabStops_; }
    void SetTabStops(std::vector<long> stops) { tabStops_ = std::move(stops); }

    std::string Describe() const override;
    std::vector<std::string> DescribeItems() const override;
    std::vector<std::string> DescribeFlags() const override;

    std::string DragText() const override { return SelText(); }
    // A drop goes in at the caret (no glyph positions headless); moved text leaves the box.
    void DropText(const std::string& text, double x, double y) override;
    void DragCompleted(long effect) override;

    bool TypeCharacter(int keyAscii) override;
    bool PressKey(int keyCode, int shift) override;

    Event<> OnChange;

private:
    // Runs `edit` on the text and raises Change when the text changed.
    template <class Edit>
    void Change(Edit&& edit);
    // The text as the box shows it: masked by PasswordChar.
    std::string Masked() const;

    EditText edit_;
    bool locked_ = false;
    bool multiLine_ = false;
    long maxLength_ = 0;
    std::string passwordChar_;
    int scrollBars_ = 0;
    int alignment_ = 0;
    std::vector<long> tabStops_;
    bool wantsTab_ = false;
};

}  // namespace ui
