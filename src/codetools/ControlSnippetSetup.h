#pragma once
// What "Setup quick code" and "Setup control code" share beyond the other setup dialogs: the
// "Code" tab with its page `picTab(0)` (the "Declare Variables" box on it) and the "Controls" tab
// with the defaults grid over tblControlDefaultProperty (the default property and variable type
// of each control class), which writes its changes to the table itself. The grid's "Variable
// Type" cell takes only the variable types of its list.
#include "codetools/SnippetSetupDialog.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Grid.h"
#include "platform/ui/PictureBox.h"

namespace qv {

class ControlSnippetSetup : public SnippetSetupDialog {
public:
    // The grid's variable types, in list order.
    static const std::vector<std::string>& VariableTypes();

    explicit ControlSnippetSetup(const SnippetSetupKind& setup);

    ui::PictureBox& picTab0;
    ui::CheckBox& chkDeclare;
    ui::Grid& grdControl;

protected:
    // The page, the tab strip and the grid, with the strip `stripHeight` high (the page and the
    // grid 435 less); the grid starts outside the visible area.
    void PlaceTabs(double stripHeight);
    void GridShow() override;
    void tabMain_Click() override;

private:
    void GridLayout();
};

}  // namespace qv
