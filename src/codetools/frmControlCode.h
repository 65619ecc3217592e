#pragma once
// "Setup control code": the control-code snippets (tblControlCode), each for one control class
// (its ProgID under "Control type:"). A picked token goes into the code box. A snippet added
// takes the ProgID of the control selected in the form designer; without one the failure is
// reported and the ProgID stays empty for the user to type.
#include "codetools/ControlSnippetSetup.h"

namespace qv {

class frmControlCode : public ControlSnippetSetup {
public:
    frmControlCode();

    ui::TextBox& txtProgID;
    ui::TextBox& txtCode;

protected:
    std::vector<ui::TextBox*> TabStopBoxes() override { return {&txtCode}; }
    ui::TextBox* TokenTarget() override { return &txtCode; }
    void SnippetAdded() override;
    void SnippetRemoved() override {}
};

}  // namespace qv
