#pragma once
// "Setup quick code": the quick-code snippets (tblControlQuickCode), each a start code, a code
// for every chosen control and an end code, with "Declare Variables". A picked token goes into
// the highlighted code box: the box that last got the focus (its background shows it) until
// another title is chosen; with none highlighted the strip says "Must highlight insertion
// point". Tab types a tab character in the control code box.
#include "codetools/ControlSnippetSetup.h"

namespace qv {

class frmQuickCode : public ControlSnippetSetup {
public:
    frmQuickCode();

    ui::TextBox& txtCodeStart;
    ui::TextBox& txtCodeControl;
    ui::TextBox& txtCodeEnd;

    // The highlighted code box; nullptr for none.
    ui::TextBox* Highlighted() const { return highlighted_; }

protected:
    std::vector<ui::TextBox*> TabStopBoxes() override { return {&txtCodeControl, &txtCodeEnd, &txtCodeStart}; }
    ui::TextBox* TokenTarget() override { return highlighted_; }
    void TitleChosen() override { Highlight(nullptr); }
    void SnippetAdded() override;
    void SnippetRemoved() override;

private:
    void Highlight(ui::TextBox* box);

    ui::TextBox* highlighted_ = nullptr;
};

}  // namespace qv
