// The favorites quick-add dialog on a settings database and a project of the test's own, with
// the libraries registered in a hive the test writes.
#include "projecttools/favorites/frmProjectFavoritesAdd.h"

#include <gtest/gtest.h>

#include "host/ctlErrorShow.h"
#include "platform/typelib/RegistryTypeLibCatalog.h"
#include "platform/ui/Label.h"
#include "platform/vbide/Reference.h"
#include "platform/vbide/References.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"
#include "projecttools/favorites/FavoritesFixture.h"

namespace {

using favtest::HiveText;
using Strings = std::vector<std::string>;

// Grid and Dao are in the project; Excel is registered as version 1.a, Office as 2.0.
using favtest::Chart, favtest::Dao, favtest::Excel, favtest::Grid, favtest::Office;

// Drives the quick-add dialog through its own controls and checks what reaches the project, what
// stays in the lists and what is reported. The constructor installs the hive, writes the project
// file and loads it; a test then stores favorites with Row and calls Open, in that order, because
// the lists are filled from the tables while the dialog opens. Choose and Reference set the
// selection and the tab, a click or double-click adds, and Toolbox, Status and Entries read the
// outcome. The dialog holds a plain pointer to ide, which is declared first so that it is
// destroyed last.
class QuickAddTest : public favtest::CatalogueTest {
protected:
    QuickAddTest() {
        HiveText hive;
        hive.Library(Grid, "1.0", "Data Grid Control", "C:\\Lib\\grid.ocx")
            .Library(Chart, "2.0", "Chart Control", "C:\\Lib\\chart.ocx")
            .Library(Dao, "3.6", "Data Access Objects", "C:\\Lib\\dao.dll")
            .Library(Excel, "1.a", "Excel Objects", "C:\\Lib\\excel.olb")
            .Library(Office, "2.0", "Office Objects", "C:\\Lib\\office.olb");
        // The hive has to be in place before the catalogue is made, since the catalogue is built
        // on registry::Current().
        UseHive(hive.Text());
        // The Object line makes Grid a toolbox component and the Reference line makes Dao a
        // reference, so both kinds of favorite have one library that is present already and must
        // be refused.
        folder.Write("Project1.vbp",
                     "Type=Exe\r\n"
                     "Reference=*\\G" + Dao + "#3.6#0#C:\\Lib\\dao.dll#Data Access Objects\r\n"
                     "Object=" + Grid + "#1.0#0; grid.ocx\r\n"
                     "Name=\"Project1\"\r\n");
        ide.SetTypeLibCatalog(std::make_shared<typelib::RegistryTypeLibCatalog>(registry::Current()));
        project = ide.VBProjects().AddFromFile(folder.File("Project1.vbp"));
    }
    ~QuickAddTest() override {
        if (dialog && dialog->Loaded()) dialog->Unload();
    }

    // Stores one favorite over a connection of its own, closed again before the dialog reads the
    // table. A null description becomes SQL NULL, not an empty string. The values are pasted
    // between single quotes, so an argument must not hold an apostrophe.
    void Row(const std::string& table, const char* description, const std::string& path, const std::string& classId) {
        auto db = qv::FavoriteTables::OpenSettingsDatabase();
        db->Execute("INSERT INTO " + table + " (Description, Path, ClassID) VALUES (" +
                    (description ? "'" + std::string(description) + "'" : "NULL") + ", '" + path + "', '" + classId + "')");
        db->Close();
    }
    qv::frmProjectFavoritesAdd& Open() {
        dialog = std::make_shared<qv::frmProjectFavoritesAdd>();
        dialog->VBInstance = &ide;
        // Set before ShowMe. It takes a share in a form that the dialog opens, so that form lives
        // on after the dialog has closed.
        dialog->KeepOpen = [this](std::shared_ptr<qv::AddinForm> form) { kept.push_back(form); };
        dialog->ShowMe();
        return *dialog;
    }
    static Strings Entries(const ui::ListBox& list) {
        Strings entries;
        for (int i = 0; i < list.ListCount(); ++i) entries.push_back(list.List(i));
        return entries;
    }
    // Selects the first entry with exactly this text. A missing entry is recorded as a failure but
    // does not stop the test, which then goes on with the previous selection.
    void Choose(ui::ListBox& list, const std::string& text) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i) == text) return list.SetListIndex(i);
        ADD_FAILURE() << text;
    }
    // Tabs count from 1: item 1 is the components tab the dialog opens on, item 2 the references
    // tab.
    void Reference() { dialog->tabMain.ClickTab(dialog->tabMain.Tabs().Item(2)); }
    Strings Toolbox() {
        Strings guids;
        for (const auto& component : project->ToolboxComponents()) guids.push_back(component.guid);
        return guids;
    }
    std::string Status() const { return dialog->ctlErrorShow1.lblError.Caption(); }

    vbide::VBE ide;
    std::shared_ptr<vbide::VBProject> project;
    std::shared_ptr<qv::frmProjectFavoritesAdd> dialog;
    std::vector<std::shared_ptr<qv::AddinForm>> kept;
};

TEST_F(QuickAddTest, EmptyTablesGiveTwoEmptyListsWithoutAMessage) {
    Open();
    EXPECT_TRUE(Entries(dialog->lstComponent).empty());
    EXPECT_TRUE(Entries(dialog->lstReference).empty());
    EXPECT_FALSE(dialog->cmdApply.Enabled());
    EXPECT_TRUE(dialog->lstComponent.Visible());
    EXPECT_FALSE(dialog->lstReference.Visible());
    EXPECT_TRUE(reports.empty());
}

TEST_F(QuickAddTest, ComponentAddsLeaveTheListOrStayWithTheirMessage) {
    Row("tblComponentFavorite", "Grid", "C:\\Lib\\grid.ocx", Grid);
    Row("tblComponentFavorite", nullptr, "C:\\Lib\\chart.ocx", Chart);
    Row("tblComponentFavorite", "Broken", "C:\\Lib\\broken.ocx", "Broken.Control");
    Row("tblComponentFavorite", "Gone", "C:\\Lib\\gone.ocx", "{F0000000-0000-0000-0000-00000000000F}");
    Open();
    // Stored as Grid, Null, Broken, Gone but listed by description, with the Null one first as
    // empty text.
    ASSERT_EQ(Entries(dialog->lstComponent), (Strings{"", "Broken", "Gone", "Grid"}));

    // A Null description: an empty entry that adds its library.
    Choose(dialog->lstComponent, "");
    EXPECT_TRUE(dialog->cmdApply.Enabled());
    dialog->cmdApply.Click();
    EXPECT_EQ(Toolbox(), (Strings{Grid, Chart}));
    EXPECT_EQ(Entries(dialog->lstComponent), (Strings{"Broken", "Gone", "Grid"}));
    EXPECT_EQ(dialog->lstComponent.ListIndex(), -1);
    EXPECT_FALSE(dialog->cmdApply.Enabled());

    // Already in the project: the message, and the entry stays.
    Choose(dialog->lstComponent, "Grid");
    dialog->lstComponent.DblClick();
    EXPECT_EQ(Status(), "Component already referenced");
    EXPECT_EQ(Entries(dialog->lstComponent), (Strings{"Broken", "Gone", "Grid"}));

    // Another failure, No: the entry stays selected.
    prompts.ExpectMsgBox("There was an error adding this component to your project:\r\n5:", ui::msgbox::No);
    Choose(dialog->lstComponent, "Broken");
    dialog->lstComponent.DblClick();
    EXPECT_EQ(dialog->lstComponent.List(dialog->lstComponent.ListIndex()), "Broken");
    EXPECT_EQ(prompts.LastMsgBox().title, "Error");

    // The row deleted meanwhile: nothing added, the entry leaves.
    {
        auto db = qv::FavoriteTables::OpenSettingsDatabase();
        db->Execute("DELETE FROM tblComponentFavorite WHERE Description = 'Gone'");
        db->Close();
    }
    Choose(dialog->lstComponent, "Gone");
    dialog->lstComponent.DblClick();
    EXPECT_EQ(Entries(dialog->lstComponent), (Strings{"Broken", "Grid"}));
    EXPECT_EQ(Toolbox(), (Strings{Grid, Chart}));

    // Another failure, Yes: the favorite is deleted and the list read again (the favorites
    // added before are still favorites).
    prompts.ExpectMsgBox("Remove from list of favorites ?", ui::msgbox::Yes);
    Choose(dialog->lstComponent, "Broken");
    dialog->lstComponent.DblClick();
    // Adding Chart took it off the list but not out of the table, so reading again brings back its
    // empty entry; Broken and Gone have no row any more.
    EXPECT_EQ(Entries(dialog->lstComponent), (Strings{"", "Grid"}));
    EXPECT_EQ(dialog->lstComponent.ListIndex(), -1);
    EXPECT_TRUE(reports.empty());
}

TEST_F(QuickAddTest, AFailedDeleteIsReportedAndTheListStaysAsItWas) {
    Row("tblComponentFavorite", "Broken", "C:\\Lib\\broken.ocx", "Broken.Control");
    Open();
    // Changed after Open, so the list is filled from the good database and it is the delete that
    // meets the unusable path.
    qv::basMain::DatabasePath = folder.File("no-such-folder/Quorvanta.mdb");
    prompts.ExpectMsgBox("Remove from list of favorites ?", ui::msgbox::Yes);
    Choose(dialog->lstComponent, "Broken");
    dialog->lstComponent.DblClick();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].object, "frmProjectFavoritesAdd");
    EXPECT_EQ(reports[0].procedure, "ComponentFavoriteDelete");
    EXPECT_EQ(Entries(dialog->lstComponent), (Strings{"Broken"}));
}

TEST_F(QuickAddTest, ReferenceAddsReadHexadecimalVersionsAndAlwaysLeaveTheList) {
    // A reference favorite stores the GUID, a # and the version; a component favorite has the bare
    // class ID.
    Row("tblReferenceFavorite", "Office", "C:\\Lib\\office.olb", Office + "#2.0");
    Row("tblReferenceFavorite", "Excel", "C:\\Lib\\excel.olb", Excel + "#1.a");
    Row("tblReferenceFavorite", "Dao", "C:\\Lib\\dao.dll", Dao + "#3.6");
    Row("tblReferenceFavorite", "Unknown", "C:\\Lib\\x.dll", "{99999999-0000-0000-0000-000000000009}#1.0");
    Open();
    Reference();
    for (const char* name : {"Office", "Excel"}) {
        Choose(dialog->lstReference, name);
        dialog->cmdApply.Click();
    }
    const vbide::References& references = project->References();
    // Items count from 1 and a new reference goes to the end: Office was added first, so it is the
    // last but one.
    const vbide::Reference& office = references.Item(references.Count() - 1);
    const vbide::Reference& excel = references.Item(references.Count());
    EXPECT_EQ(office.Guid(), Office);
    EXPECT_EQ(std::pair(office.Major(), office.Minor()), std::pair(2, 0));
    EXPECT_EQ(excel.Guid(), Excel);
    // The minor part of 1.a is read as hexadecimal, where a is 10.
    EXPECT_EQ(std::pair(excel.Major(), excel.Minor()), std::pair(1, 10));

    // Unlike a component, a reference that is already present leaves the list together with its
    // message, as the empty list at the end shows.
    Choose(dialog->lstReference, "Dao");
    dialog->lstReference.DblClick();
    EXPECT_EQ(Status(), "Library already referenced");
    prompts.ExpectMsgBox("", ui::msgbox::OK);
    Choose(dialog->lstReference, "Unknown");
    dialog->lstReference.DblClick();
    EXPECT_TRUE(Entries(dialog->lstReference).empty());
    EXPECT_EQ(prompts.LastMsgBox().buttons, ui::msgbox::OKOnly);
    EXPECT_TRUE(reports.empty());
}

TEST_F(QuickAddTest, AddFollowsTheListOfTheChosenTab) {
    Row("tblComponentFavorite", "Chart", "C:\\Lib\\chart.ocx", Chart);
    Row("tblReferenceFavorite", "Office", "C:\\Lib\\office.olb", Office + "#2.0");
    Open();
    Choose(dialog->lstComponent, "Chart");
    EXPECT_TRUE(dialog->cmdApply.Enabled());
    Reference();
    EXPECT_TRUE(dialog->lstReference.Visible());
    EXPECT_FALSE(dialog->lstComponent.Visible());
    EXPECT_FALSE(dialog->cmdApply.Enabled());  // the selection is in the hidden list
    Choose(dialog->lstReference, "Office");
    // Apply reads the visible list, so Office is added although Chart is still selected on the
    // other tab.
    dialog->cmdApply.Click();
    EXPECT_EQ(Toolbox(), Strings{Grid});        // the component was not added
    EXPECT_EQ(Entries(dialog->lstComponent), Strings{"Chart"});
    EXPECT_TRUE(Entries(dialog->lstReference).empty());
    EXPECT_FALSE(dialog->cmdApply.Enabled());
}

TEST_F(QuickAddTest, HereOpensTheFullDialogWithoutTheAddinAndClosesThisOne) {
    Open();
    dialog->Label2.Click();
    EXPECT_FALSE(dialog->Loaded());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->VBInstance, &ide);
    EXPECT_EQ(kept[0]->Connect, nullptr);
    EXPECT_TRUE(kept[0]->Visible());
    // The destructor unloads just the quick-add dialog, so the form it opened has to be unloaded
    // here.
    kept[0]->Unload();
}

}  // namespace
