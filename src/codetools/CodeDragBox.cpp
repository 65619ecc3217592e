/*
 * Turns a plain text box into a temporary drag source: the constructor wires the events that hide
 * it, and Show fills and reveals it.
 */
#include "codetools/CodeDragBox.h"

#include "platform/ui/Color.h"
#include "platform/ui/DataObject.h"
#include "platform/ui/Keys.h"

namespace qv {

namespace {

constexpr int BothScrollBars = 3;

}  // namespace

// The handlers capture this, so the object must stay in place while the box can raise these
// events.
CodeDragBox::CodeDragBox(ui::TextBox& box) : box_(box) {
    box.SetMultiLine(true);
    box.SetScrollBars(BothScrollBars);
    box.SetBackColor(ui::color::ButtonFace);
    box.SetOLEDragMode(ui::dragmode::Automatic);
    box.SetVisible(false);
    box.OnKeyDown.Connect([this](int& keyCode, int) {
        if (keyCode == ui::key::Escape) Hide();
    });
    box.OnLostFocus.Connect([this] { Hide(); });
    box.OnOLEStartDrag.Connect([](ui::DataObject&, long& allowedEffects) { allowedEffects = ui::dropeffect::Copy; });
    box.OnOLECompleteDrag.Connect([this](long) { Hide(); });
}

void CodeDragBox::Show(const std::string& code, double width, double height) {
    box_.SetText(code);
    box_.Move(0, 0, width, height);
    // Made visible before SetFocus, since a hidden control cannot take the focus.
    box_.SetVisible(true);
    box_.SetSelStart(0);
    box_.SetSelLength(static_cast<long>(code.size()));
    box_.SetFocus();
}

}  // namespace qv
