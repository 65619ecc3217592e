#pragma once
// The drag-out code box of the Controls tab's "Code" page (and of the Quick code tab): a text box
// laid over its control to show generated code, all of it selected, ready to be dragged into a
// code pane. It hides itself on Escape, when it loses the focus, and when a drag out of it ends
// (dropped or given up); a drag only copies, so the text stays in it until then.
#include <string>

#include "platform/ui/TextBox.h"

namespace qv {

class CodeDragBox {
public:
    // Gives `box` its settings (multi-line, both scroll bars, button face, automatic drag, hidden)
    // and its reactions.
    explicit CodeDragBox(ui::TextBox& box);

    // Shows `code` over the area from 0,0 of the given size, selected, with the focus.
    void Show(const std::string& code, double width, double height);
    void Hide() { box_.SetVisible(false); }

private:
    ui::TextBox& box_;
};

}  // namespace qv
