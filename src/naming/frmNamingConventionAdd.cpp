/*
 * Asks for a title and a description in a modal dialog and creates a naming convention from them.
 * NamingConventionAdd shows the dialog and waits; the button handlers leave the new ID, or 0, in
 * result_ and hide it, which lets the caller continue. The database work runs in a single
 * transaction that adds the convention's row and copies the template rules and field map to its
 * ID, so a convention is stored complete or not at all.
 */
#include "naming/frmNamingConventionAdd.h"

#include "host/basMain.h"
#include "naming/NamingTables.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {


// The statements that give convention `id` the template rules and the template field map. The
// ID is a number the database gave; nothing the user typed enters them.
std::string RulesCopySql(long id) {
    // Each template row yields one new rule. For ID 7 the select list ends in "7 AS Expr1", and
    // that constant fills NamingConventionID because values are matched to the insert list by
    // position. Both lists must therefore keep the same order.
    return std::string("INSERT INTO") + " tblNamingObject ( ObjectType," + " Prefix," + " Suffix," +
           " ObjectGroup," + " NamingConventionID ) " + "SELECT" + " tblNamingDefault.ObjectType," +
           " tblNamingDefault.Prefix," + " tblNamingDefault.Suffix," +
           " tblNamingDefault.ObjectGroup," + " " + std::to_string(id) + " AS Expr1 " +
           "FROM tblNamingDefault;";
}

// Works like RulesCopySql. Library is copied too, as the field map grid groups its rows by it.
std::string FieldMapCopySql(long id) {
    return std::string("INSERT INTO") + " tblNamingField ( FieldType," + " VariableType," +
           " Library," + " NamingConventionID ) " + "SELECT" + " tblNamingFieldDefault.FieldType," +
           " tblNamingFieldDefault.VariableType," + " tblNamingFieldDefault.Library," + " " +
           std::to_string(id) + " AS Expr1 " + "FROM tblNamingFieldDefault;";
}

}  // namespace

frmNamingConventionAdd::frmNamingConventionAdd()
    : ui::Form("frmNamingConventionAdd", "Add naming convention"),
      lblTitle(Add<ui::Label>("lblTitle")),
      txtTitle(Add<ui::TextBox>("txtTitle")),
      lblDescription(Add<ui::Label>("lblDescription")),
      txtDescription(Add<ui::TextBox>("txtDescription")),
      cmdAdd(Add<ui::CommandButton>("cmdAdd")),
      cmdCancel(Add<ui::CommandButton>("cmdCancel")) {
    Layout();
    OnLoad.Connect([this] { Form_Load(); });
    // Selects the text when a box gets the focus, so that typing replaces the sample text
    // Form_Load puts there.
    txtTitle.OnGotFocus.Connect([] { basMain::TextSelectAll(); });
    txtDescription.OnGotFocus.Connect([] { basMain::TextSelectAll(); });
    cmdAdd.OnClick.Connect([this] { cmdAdd_Click(); });
    cmdCancel.OnClick.Connect([this] { cmdCancel_Click(); });
}

void frmNamingConventionAdd::Layout() {
    SetBorderStyle(ui::borderstyle::FixedDialog);
    Move(0, 0, 4890, 3090);
    lblTitle.SetCaption("Title:");
    lblTitle.Move(120, 120, 1215, 255);
    txtTitle.SetMaxLength(255);
    txtTitle.Move(120, 375, 4530, 285);
    lblDescription.SetCaption("Description:");
    lblDescription.Move(120, 780, 1215, 255);
    txtDescription.SetMultiLine(true);
    txtDescription.SetScrollBars(ui::scrollbars::Vertical);
    txtDescription.Move(120, 1035, 4530, 1095);
    cmdAdd.SetCaption("&Add");
    cmdAdd.Move(2160, 2280, 1215, 375);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.SetCancel(true);
    cmdCancel.Move(3435, 2280, 1215, 375);
    int tabIndex = 0;
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &lblTitle, &txtTitle, &lblDescription, &txtDescription, &cmdAdd, &cmdCancel})
        control->SetTabIndex(tabIndex++);
}

// Each load starts from the texts the dialog was designed with.
void frmNamingConventionAdd::Form_Load() {
    txtTitle.SetText("[Title for convention]");
    txtDescription.SetText("[Description of convention]\r\n");
}

// Returns the ID of the new convention, or 0 if none was added.
long frmNamingConventionAdd::NamingConventionAdd(ui::Form* owner) {
    vb::ErrorTrap trap(ObjectName, "NamingConventionAdd");
    long result = 0;
    // Cleared before showing, so a dialog closed by any way other than its buttons does not return
    // the ID of an earlier add.
    result_ = 0;
    // A modal Show returns only when the dialog is hidden or unloaded, so result_ is final on the
    // next line.
    trap([&] { Show(ui::showmode::Modal, owner); });
    result = result_;
    // The handlers only hide the form. Unloading it here makes the next call load it afresh and
    // run Form_Load again.
    trap([&] { Unload(); });
    return result;
}

void frmNamingConventionAdd::cmdAdd_Click() {
    std::string title = txtTitle.Text();
    std::string description = txtDescription.Text();
    vb::ErrorTrap trap(ObjectName, "cmdAdd_Click");
    // An empty field leaves the dialog open with the focus on that field; result_ is still 0.
    if (title.empty()) {
        trap([&] { txtTitle.SetFocus(); });
        return;
    }
    if (description.empty()) {
        trap([&] { txtDescription.SetFocus(); });
        return;
    }
    // A failed add has been reported and rolled back: the dialog ends with nothing added.
    result_ = ConventionAdd(title, description);
    trap([&] { Hide(); });
}

// Opens the database, does the whole add inside a transaction and returns the new ID, or 0 on
// failure.
long frmNamingConventionAdd::ConventionAdd(const std::string& title,
                                           const std::string& description) {
    std::shared_ptr<dao::Database> db;
    vb::ErrorTrap open(ObjectName, "NamingConventionAddDB");
    // If opening or beginning fails there is no transaction to roll back, so the method leaves at
    // once.
    if (!open([&] {
            db = NamingTables::OpenSettingsDatabase();
            db->BeginTrans();
        }))
        return 0;
    vb::ErrorTrap trap(ObjectName, "cmdAdd_Click");
    long id = NamingConventionAddDB(*db, title, description);
    // The && chain stops at the first failure, so the commit is reached only when the row and both
    // copies succeeded. A failed commit also leaves `done` false and leads to the rollback.
    bool done = id != 0 && NamingConventionAddDefaults(*db, id) && trap([&] { db->CommitTrans(); });
    vb::ErrorTrap cleanUp(ObjectName, "cmdAdd_Click");
    // Errors in the clean-up are ignored: the outcome is already decided, and the step that failed
    // has had its own report.
    if (!done) cleanUp.Ignore([&] { db->Rollback(); });
    cleanUp.Ignore([&] { db->Close(); });
    return done ? id : 0;
}

// The new row: its ID is given by the table as soon as the row is begun.
long frmNamingConventionAdd::NamingConventionAddDB(dao::Database& db, const std::string& title,
                                                   const std::string& description) {
    vb::ErrorTrap trap(ObjectName, "NamingConventionAddDB");
    long id = 0;
    bool added = trap([&] {
        auto rs = db.OpenRecordset("tblNamingConvention", dao::dbOpenDynaset);
        rs->AddNew();
        // Read before Update, because in DAO the new row is no longer the current one afterwards.
        id = static_cast<long>((*rs)["NamingConventionID"].GetValue().AsLong());
        (*rs)["Title"] = dao::Value(title);
        (*rs)["Description"] = dao::Value(description);
        rs->Update();
        rs->Close();
    });
    // `id` is already set when Update or Close fails, so success is judged by the trap and not by
    // the ID.
    return added ? id : 0;
}

// Uses the connection it is given, so both copies belong to the transaction ConventionAdd began.
// If the rules fail, the field map is not tried.
bool frmNamingConventionAdd::NamingConventionAddDefaults(dao::Database& db, long id) {
    vb::ErrorTrap trap(ObjectName, "NamingConventionAddDefaults");
    return trap([&] { db.Execute(RulesCopySql(id)); }) &&
           trap([&] { db.Execute(FieldMapCopySql(id)); });
}

void frmNamingConventionAdd::cmdCancel_Click() {
    result_ = 0;
    Hide();
}

}  // namespace qv
