#pragma once
// The dialog "Naming Conventions": the user picks a naming convention, edits its settings, its
// prefix and suffix rules, its field-type map, its fixed names and its procedure word order, adds
// and removes conventions, and makes one the convention in use. Edits go straight to the settings
// database through the bound fields and grids (see ui::Data and ui::Grid for when they write);
// the convention in use changes only on "&Use". The add-in keeps one shared instance.
//
// The SQL the dialog builds holds only numbers the database gave (convention IDs) and the two
// fixed group names; no text the user typed ever enters it.
#include <string>

#include "host/ToolDialog.h"
#include "naming/frmNamingConventionAdd.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Data.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

namespace qv {

class ctl3DLine;
class ctlOption;

class frmNamingConvention : public ToolDialog {
public:
    // The object name its error reports give.
    static constexpr const char* ObjectName = "frmNamingConvention";

    frmNamingConvention();

    // Makes the dialog known to the add-in object under its form name, and has the connection
    // load the default convention at start-up.
    static void Register();

    // Shows the dialog modelessly, lets pending messages run once and loads the list, selecting
    // the Default convention (the first one when none is marked).
    void ShowMe() override;
    // Marks convention `id` as the Default and every other one not.
    void NamingConventionMakeDefault(long id);

    ui::Label& lblNaming;
    ui::ComboBox& cmbNaming;
    ui::CommandButton& cmdAdd;
    ui::CommandButton& cmdRemove;
    ctl3DLine& ctl3DLine1;
    ui::TabStrip& tabMain;
    // General
    ctlOption& ctlOption1;
    ui::Label& lblTitle;
    ui::TextBox& txtTitle;
    ui::Label& lblDescription;
    ui::TextBox& txtDescription;
    ctlOption& ctlOption2;
    ui::Label& lblPrefixGlobal;
    ui::TextBox& txtPrefixGlobal;
    ui::Label& lblPrefixModule;
    ui::TextBox& txtPrefixModule;
    ui::Label& lblPrefixLocal;
    ui::TextBox& txtPrefixLocal;
    ctlOption& ctlOption3;
    ui::Label& lblReplaceSpace;
    ui::TextBox& txtReplaceSpace;
    ui::CheckBox& chkCapitaliseNames;
    ui::Label& lblPrefixRemove;
    ui::TextBox& txtPrefixRemove;
    // Variables and Objects, Field map, Exclusions
    ui::Grid& grdNaming;
    ui::Grid& grdFieldMap;
    ui::Grid& grdExclusion;
    // Procedures
    ctlOption& ctlOption4;
    ui::CheckBox& chkObjectVerb;
    ui::Data& datNamingConvention;
    ui::CommandButton& cmdDefault;
    ui::CommandButton& cmdCancel;
    ui::Menu& mnuSure;
    ui::Menu& mnuSureRemove;
    ui::Menu& mnuSureCancel;

    ui::PictureBox& picTab(int index) const { return Get<ui::PictureBox>("picTab", index); }
    ui::OptionButton& optObjectVerb(int index) const {
        return Get<ui::OptionButton>("optObjectVerb", index);
    }

    // The add dialog the Add button runs.
    frmNamingConventionAdd& AddDialog() { return addDialog_; }

private:
    void Layout();
    void LayoutGeneral();
    void LayoutGrids();
    void LayoutProcedures();
    void Bind();

    // The ID of the selected convention; 0 with none selected.
    long SelectedID() const;
    void ConventionsLoad();
    void ConventionShow(long id);
    void ConventionShowDetails(const std::string& group);
    void GridShow(ui::Grid& grid, const std::string& sql);
    void NamingConventionRemove(long id);
    static bool IsFallbackRule(const ui::Grid& grid);

    void cmbNaming_Click();
    void tabMain_Click();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdDefault_Click();
    void cmdCancel_Click();
    void optObjectVerb_Click();
    void grdNaming_BeforeUpdate(bool isNewRow);
    void grdNaming_BeforeDelete(bool& cancel);
    void grdNaming_BeforeColEdit(const std::string& column, bool& cancel);
    void grdExclusion_BeforeUpdate(bool isNewRow);

    frmNamingConventionAdd addDialog_;
    bool sure_ = false;
    // The convention (and group) whose rows each grid shows: a row still in edit when the grid
    // is pointed elsewhere belongs to them, not to what is selected by then.
    long namingID_ = 0;
    std::string namingGroup_;
    long exclusionID_ = 0;
};

}  // namespace qv
