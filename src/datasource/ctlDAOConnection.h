#pragma once
// The DAO database picker: the user chooses a database file from one of three tabs (the files
// chosen before, Access 97's and Access 2000's recent files) or with the browse button. The
// picker then checks the file: that it exists, that the password is right when it has one (asked
// in the shared password dialog until it fits or the user cancels), and that it is not in use.
// It records the choice and tells its host by events:
//   DatabaseError     "File not found !", "Incorrect password, try again.", "Database in use !",
//                     or the description of any other error the checks met (nothing recorded);
//   DatabaseSelected  the file passed every check and its use is recorded; the path as recorded;
//   NoDatabases       the first tab was filled while no database was ever chosen.
// After a recorded choice, ProjectID is the recorded row's DatabaseID, whichever way the file was
// chosen; the host files what it caches about the database under that number.
#include <string>

#include "datasource/UsedDatabases.h"
#include "platform/ui/Event.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UserControl.h"
#include "platform/vb/LateBound.h"

namespace qv {

class ctlBrowse;

class ctlDAOConnection : public ui::UserControl, public vb::LateBound {
public:
    ctlDAOConnection();

    // Fills the list for the selected tab and sets the browse button to Access databases.
    void Refresh();
    std::string ProjectPath() const { return txtDatabase.Text(); }
    long ProjectID() const { return projectID_; }
    // The label's caption ("Select:" when the host gives none), persisted as "Caption".
    const std::string& Caption() const { return lbl.Caption(); }
    void SetCaption(const std::string& caption);

    // The user name and password that opened the database; "" for one without password.
    std::string DBUsername;
    std::string DBPassword;

    ui::Event<const std::string&, long> OnDatabaseError;
    ui::Event<const std::string&> OnDatabaseSelected;
    ui::Event<> OnNoDatabases;

    const vb::MemberTable& Members() const override { return members_; }

    // The store of the databases chosen before (DatabaseDelete, DatabaseAdd, DatabaseExists).
    UsedDatabases& Databases() { return databases_; }

    ui::Label& lbl;
    ui::TextBox& txtDatabase;
    ctlBrowse& cmdSelect;
    ui::ListBox& lstDatabase;
    ui::TabStrip& tabMRU;
    ui::Menu& mnuPopup;
    ui::Menu& mnuUse;
    ui::Menu& mnuSep;
    ui::Menu& mnuDelete;

protected:
    void InitProperties() override;
    void ReadProperties(const ui::PropertyBag& bag) override;
    void WriteProperties(ui::PropertyBag& bag) const override;
    void Resize() override;

private:
    void ControlsSetUp();
    void EventsConnect();
    void ItemTakeOver();
    void DatabaseOpen();
    // The password loop; false when the user cancelled the password dialog.
    bool PasswordAsk(const std::string& path);
    // Records the choice of `path` (turned into its recorded spelling); false when it failed.
    bool ChoiceRecord(std::string& path);
    void lstDatabase_MouseDown(int button);
    void lstDatabase_MouseMove(int button, double y);
    void DeleteChosen();
    vb::MemberTable DeclareMembers();

    UsedDatabases databases_;
    long projectID_ = 0;
    vb::MemberTable members_;
};

}  // namespace qv
