// The Components and References dialog on a hive of the test's own, a real settings database and
// a project opened in the IDE stand-in: the opening, the grids, the filters, the find boxes, the
// refusal of the "Project" tick and Apply.
#include "projecttools/favorites/frmProjectFavorites.h"

#include <gtest/gtest.h>

#include <regex>

#include "host/ctlErrorShow.h"
#include "platform/typelib/RegistryTypeLibCatalog.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Label.h"
#include "platform/vbide/References.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"
#include "projecttools/favorites/FavoritesFixture.h"

namespace {

using favtest::HiveText;
using Strings = std::vector<std::string>;

// The GUID of the n-th library of the hive.
std::string Guid(char kind, int n) {
    char text[64];
    std::snprintf(text, sizeof text, "{%c%07d-0000-0000-0000-000000000000}", kind, n);
    return text;
}

class FavoritesDialogTest : public favtest::CatalogueTest {
protected:
    // `controls` control libraries (class and library) and `references` further type libraries;
    // control library 1 ("Grid Control 1") is in the project.
    void Machine(int controls, int references) {
        HiveText hive;
        for (int i = 1; i <= controls; ++i) {
            hive.Library(Guid('A', i), "1.0", "Grid Control " + std::to_string(i), "C:\\Lib\\grid" + std::to_string(i) + ".ocx");
            hive.Class(Guid('C', i), Guid('A', i), {"Control"});
        }
        for (int i = 1; i <= references; ++i)
            hive.Library(Guid('B', i), "1.0", "Object Library " + std::to_string(i), "C:\\Lib\\obj" + std::to_string(i) + ".dll");
        UseHive(hive.Text());
        folder.Write("Project1.vbp", "Type=Exe\r\nObject=" + Guid('A', 1) + "#1.0#0; grid1.ocx\r\nReference=*\\G" + Guid('A', 1) +
                                         "#1.0#0#C:\\Lib\\grid1.ocx#Grid Control 1\r\nName=\"Project1\"\r\n");
        ide.SetTypeLibCatalog(std::make_shared<typelib::RegistryTypeLibCatalog>(registry::Current()));
        project = ide.VBProjects().AddFromFile(folder.File("Project1.vbp"));
    }
    ~FavoritesDialogTest() override {
        if (dialog && dialog->Loaded()) dialog->Unload();
    }
    qv::frmProjectFavorites& Open() {
        dialog = std::make_shared<qv::frmProjectFavorites>();
        dialog->VBInstance = &ide;
        dialog->ShowMe();
        return *dialog;
    }
    static Strings Column(const ui::Grid& grid, const std::string& key) {
        Strings cells;
        for (long row = 1; row <= grid.RowCount(); ++row) cells.push_back(grid.CellText(row, key));
        return cells;
    }
    void Tab(int index) { dialog->TabStrip1.ClickTab(dialog->TabStrip1.Tabs().Item(index)); }
    std::string Status() const { return dialog->ctlErrorShow1.lblError.Caption(); }

    vbide::VBE ide;
    std::shared_ptr<vbide::VBProject> project;
    std::shared_ptr<qv::frmProjectFavorites> dialog;
};

TEST_F(FavoritesDialogTest, OpeningReadsBothCataloguesAndFillsOnlyTheComponentsGrid) {
    Machine(85, 555);
    Open();
    EXPECT_TRUE(std::regex_match(Status(), std::regex(R"(\d+\.\d seconds, 85 comps, 640 refs\.)"))) << Status();
    EXPECT_EQ(dialog->grdComponents.RowCount(), 85);
    EXPECT_EQ(dialog->grdReferences.RowCount(), 0);
    EXPECT_EQ(dialog->fraControls.Caption(), "Grid Control 1");
    EXPECT_EQ(dialog->lblPath.Caption(), "C:\\Lib\\grid1.ocx");
    EXPECT_TRUE(dialog->cmdApply.Enabled());  // the first row became current
    EXPECT_TRUE(dialog->ReadsDone());
    EXPECT_TRUE(reports.empty());
}

TEST_F(FavoritesDialogTest, TheReferencesGridIsFilledOnTheFirstVisitAfterLoading) {
    Machine(2, 3);
    dialog = std::make_shared<qv::frmProjectFavorites>();
    dialog->VBInstance = &ide;
    // A click on the tab while the scans let events run.
    ui::EventLoop::Instance().Post([this] { Tab(2); });
    dialog->ShowMe();
    EXPECT_TRUE(dialog->picTab(1).Visible());
    EXPECT_EQ(dialog->grdReferences.RowCount(), 0);
    Tab(1);
    Tab(2);
    EXPECT_EQ(dialog->grdReferences.RowCount(), 5);
    // Later visits do not read again: a find text typed meanwhile waits for Enter.
    dialog->txtFindReference.SetText("Object");
    Tab(1);
    Tab(2);
    EXPECT_EQ(dialog->grdReferences.RowCount(), 5);
    dialog->txtFindReference.SetFocus();
    dialog->SendKey(ui::key::Return);
    EXPECT_EQ(dialog->grdReferences.RowCount(), 3);
    EXPECT_EQ(dialog->txtFindReference.Text(), "Object");
    EXPECT_TRUE(reports.empty());
}

TEST_F(FavoritesDialogTest, HeaderClicksToggleTheFiltersAndTheirStyle) {
    Machine(3, 0);
    auto db = qv::FavoriteTables::OpenSettingsDatabase();
    for (int i : {1, 2})
        db->Execute("INSERT INTO tblComponentFavorite (Description, Path, ClassID) VALUES ('d', 'p', '" + Guid('A', i) + "')");
    db->Close();
    Open();
    ui::Grid& grid = dialog->grdComponents;
    struct Step {
        const char* header;
        const char* favoriteStyle;
        const char* projectStyle;
        long rows;
    };
    const Step steps[] = {
        {"Favorite", "Selected", "", 3},
        {"Project", "Selected", "Selected", 1},  // both: a favorite in the project
        {"Favorite", "", "Selected", 1},
        {"Project", "", "", 3},
        {"Component", "", "", 3},
    };
    // A tick still in edit counts for the filter it is clicked into.
    grid.PickRow(3);
    grid.TickCell("Favorite");
    grid.TickCell("Favorite");
    grid.TickCell("Favorite");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.header);
        grid.ClickHeader(step.header);
        EXPECT_EQ(grid.Column("Favorite").HeaderStyle(), step.favoriteStyle);
        EXPECT_EQ(grid.Column("Project").HeaderStyle(), step.projectStyle);
        EXPECT_EQ(grid.RowCount(), step.rows);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(FavoritesDialogTest, AComponentInTheProjectCannotBeUntickedThere) {
    Machine(2, 0);
    Open();
    ui::Grid& grid = dialog->grdComponents;
    ASSERT_EQ(Column(grid, "Component"), (Strings{"Grid Control 1", "Grid Control 2"}));
    grid.PickRow(1);
    EXPECT_THROW(grid.TickCell("Project"), vb::Error);
    EXPECT_EQ(Status(), "Cannot remove component from project.");
    grid.TickCell("Favorite");  // the favorite tick is never refused
    grid.PickRow(2);
    grid.TickCell("Project");  // not yet applied: ticked and unticked freely
    grid.TickCell("Project");
    grid.TickCell("Project");
    EXPECT_EQ(Column(grid, "Favorite"), (Strings{"True", "False"}));
    dialog->cmdApply.Click();
    EXPECT_FALSE(dialog->cmdApply.Enabled());
    EXPECT_EQ(project->ToolboxComponents().size(), 2u);
    grid.PickRow(1);
    grid.PickRow(2);
    EXPECT_THROW(grid.TickCell("Project"), vb::Error);  // applied now
    EXPECT_TRUE(reports.empty());
}

TEST_F(FavoritesDialogTest, ApplyTakesATickStillInEditAndCancelWritesNothing) {
    Machine(2, 0);
    Open();
    ui::Grid& grid = dialog->grdComponents;
    grid.PickRow(2);
    grid.TickCell("Favorite");  // the row is still in edit
    dialog->cmdApply.Click();
    EXPECT_TRUE(dialog->Catalogue().m_colComponents.Find(Guid('A', 2))->InDatabase);
    EXPECT_FALSE(dialog->cmdApply.Enabled());
    EXPECT_TRUE(dialog->Visible());

    // Reopened: the stored favorite is ticked; a tick then cancelled is not written.
    dialog->Unload();
    Open();
    EXPECT_EQ(Column(dialog->grdComponents, "Favorite"), (Strings{"False", "True"}));
    dialog->grdComponents.PickRow(1);
    dialog->grdComponents.TickCell("Favorite");
    dialog->cmdCancel.Click();
    EXPECT_FALSE(dialog->Visible());
    EXPECT_TRUE(dialog->Loaded());
    dialog->CloseBox();
    EXPECT_FALSE(dialog->Loaded());
    Open();
    EXPECT_EQ(Column(dialog->grdComponents, "Favorite"), (Strings{"False", "True"}));
    EXPECT_TRUE(reports.empty());
}

}  // namespace
