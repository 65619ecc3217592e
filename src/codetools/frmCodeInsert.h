#pragma once
// "Setup code insert": the code-insert snippets (tblCodeInsert), each a declarations part, a
// start code and an end code, with the position of each in a list. The tabs "&Declarations",
// "&Start" and "&End" each show one code box and its position list; a picked token goes into
// the box of the selected tab. Tab types a tab character in the declarations box.
#include <array>

#include "codetools/SnippetSetupDialog.h"

namespace qv {

class frmCodeInsert : public SnippetSetupDialog {
public:
    frmCodeInsert();

    ui::ComboBox& cmbPositionDeclarations;
    ui::ComboBox& cmbInsertStart;
    ui::ComboBox& cmbInsertEnd;
    ui::TextBox& txtDeclarations;
    ui::TextBox& txtCodeStart;
    ui::TextBox& txtCodeEnd;

protected:
    void BeforeShow() override { tabMain_Click(); }
    std::vector<ui::TextBox*> TabStopBoxes() override { return {&txtDeclarations, &txtCodeEnd, &txtCodeStart}; }
    ui::TextBox* TokenTarget() override;
    void tabMain_Click() override;
    void SnippetAdded() override;
    void SnippetRemoved() override;

private:
    // The code box and position list of each tab, by the tab's position less one.
    int SelectedTab() const;
    std::array<ui::TextBox*, 3> Boxes() { return {&txtDeclarations, &txtCodeStart, &txtCodeEnd}; }
    std::array<ui::ComboBox*, 3> Positions() { return {&cmbPositionDeclarations, &cmbInsertStart, &cmbInsertEnd}; }
};

}  // namespace qv
