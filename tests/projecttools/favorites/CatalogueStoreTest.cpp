// The favorites tables, the project reads, the filtered views and Apply, on a real settings
// database and a project opened in the IDE stand-in.
#include <gtest/gtest.h>

#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "platform/typelib/RegistryTypeLibCatalog.h"
#include "platform/vbide/References.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "projecttools/favorites/FavoritesFixture.h"

using favtest::HiveText;

namespace {

// Dao is in the project; Excel is registered as version 1.10.
using favtest::Chart, favtest::Dao, favtest::Excel, favtest::Grid, favtest::Office;
const std::string VbaGuid = "{000204EF-0000-0000-C000-000000000046}";  // built in

class FavoritesStore : public favtest::CatalogueTest {
protected:
    FavoritesStore() {
        HiveText hive;
        hive.Library(Grid, "1.0", "Data Grid Control", "C:\\Lib\\grid.ocx")
            .Library(Chart, "2.0", "Chart Control", "C:\\Lib\\chart.ocx")
            .Library(Dao, "3.6", "Data Access Objects", "C:\\Lib\\dao.dll")
            .Library(Excel, "1.a", "Excel Objects", "C:\\Lib\\excel.olb")
            .Library(Office, "2.1", "Office Objects", "C:\\Lib\\office.olb")
            .Library(VbaGuid, "6.0", "Visual Basic For Applications", "C:\\Lib\\vba6.dll");
        hive.Class("{F0000000-0000-0000-0000-000000000001}", Grid, {"Control"}, "GridLib.Grid.1")
            .Class("{F0000000-0000-0000-0000-000000000002}", Chart, {"Control"}, "ChartLib.Chart");
        UseHive(hive.Text());
        folder.Write("Project1.vbp",
                     "Type=Exe\r\n"
                     "Reference=*\\G" + Dao + "#3.6#0#C:\\Lib\\dao.dll#Data Access Objects\r\n"
                     "Reference=*\\G" + Excel + "#1.a#0#C:\\Lib\\excel.olb#Excel Objects\r\n"
                     "Object=" + Grid + "#1.0#0; grid.ocx\r\n"
                     "Reference=*\\G" + Grid + "#1.0#0#C:\\Lib\\grid.ocx#Data Grid Control\r\n"
                     "Name=\"Project1\"\r\n");
        ide.SetTypeLibCatalog(std::make_shared<typelib::RegistryTypeLibCatalog>(registry::Current()));
        project = ide.VBProjects().AddFromFile(folder.File("Project1.vbp"));
        catalogue.VBInstance = &ide;
    }

    // What the dialog does when it opens.
    void Open() { Open(catalogue); }
    void Open(qv::FavoritesCatalogue& opened) {
        opened.VBInstance = &ide;
        opened.ClsidCycle();
        opened.TypeLibCycle();
        opened.ReadVBMapping();
        opened.ComponentFavoritesRead();
        opened.ComponentProjectRead();
        opened.ReferenceFavoritesRead();
        opened.ReferenceProjectRead();
    }

    void AddRow(const std::string& table, const std::string& classId) {
        auto db = qv::FavoriteTables::OpenSettingsDatabase();
        db->Execute("INSERT INTO " + table + " (Description, Path, ClassID) VALUES ('d', 'p', '" + classId + "')");
        db->Close();
    }
    std::vector<std::string> Rows(const std::string& table) {
        std::vector<std::string> rows;
        auto db = qv::FavoriteTables::OpenSettingsDatabase();
        auto rs = db->OpenRecordset("SELECT ClassID FROM " + table, dao::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) rows.push_back(rs->Fields("ClassID").GetValue().Text());
        db->Close();
        return rows;
    }
    std::vector<std::string> ReferenceGuids() {
        std::vector<std::string> guids;
        for (const auto& reference : project->References())
            if (!reference->BuiltIn()) guids.push_back(reference->Guid());
        return guids;
    }
    qv::clsComponent& Component(const std::string& key) { return *catalogue.m_colComponents.Find(key); }
    qv::clsComponent& Reference(const std::string& key) { return *catalogue.m_colReferences.Find(key); }

    vbide::VBE ide;
    std::shared_ptr<vbide::VBProject> project;
};

}  // namespace

TEST_F(FavoritesStore, ReadsMarkFavoritesAndProjectMembers) {
    // Nothing stored yet: the reads are silent.
    qv::FavoritesCatalogue empty{surface};
    Open(empty);
    EXPECT_FALSE(empty.m_colComponents.Find(Grid)->Favorite);
    EXPECT_TRUE(reports.empty());

    AddRow("tblComponentFavorite", Chart);
    AddRow("tblComponentFavorite", Chart);  // two rows of one key
    AddRow("tblComponentFavorite", "{00000000-DEAD-0000-0000-000000000000}");  // no longer registered
    AddRow("tblReferenceFavorite", Office + "#2.1");
    Open();

    EXPECT_TRUE(Component(Chart).Favorite && Component(Chart).InDatabase);
    EXPECT_FALSE(Component(Grid).Favorite);
    EXPECT_TRUE(Component(Grid).Project && Component(Grid).InProject);
    EXPECT_FALSE(Component(Chart).Project);
    EXPECT_TRUE(Reference(Office + "#2.1").Favorite);
    EXPECT_TRUE(Reference(Dao + "#3.6").InProject);
    EXPECT_TRUE(Reference(Excel + "#1.a").InProject);        // version 1.10
    EXPECT_TRUE(Reference(VbaGuid + "#6.0").InProject);      // built in: marked among references
    EXPECT_FALSE(catalogue.m_colComponents.Find(VbaGuid));
    EXPECT_EQ(Rows("tblComponentFavorite").size(), 3u);      // the unregistered row is kept
    EXPECT_TRUE(reports.empty());
}

TEST_F(FavoritesStore, ApplyWritesWhatChangedRemovingBeforeAdding) {
    AddRow("tblComponentFavorite", Grid);
    AddRow("tblComponentFavorite", Grid);
    AddRow("tblReferenceFavorite", Dao + "#3.6");
    Open();
    // InDatabase x Favorite and InProject x Project, for both catalogues.
    Component(Grid).Favorite = false;         // stored, unticked: every row deleted
    Component(Chart).Favorite = true;         // not stored, ticked: added
    Component(Chart).Project = true;          // not in the project: added to the toolbox
    Reference(Dao + "#3.6").Favorite = true;  // stored and ticked: nothing
    Reference(Office + "#2.1").Favorite = true;
    Reference(Office + "#2.1").Favorite = false;  // ticked and unticked: nothing
    Reference(Excel + "#1.a").Project = false;    // in the project, unticked: removed
    Reference(Office + "#2.1").Project = true;    // added as 2.1
    struct Sink : vbide::ReferencesEvents {
        std::vector<std::string> log;
        void ItemAdded(vbide::Reference& r) override { log.push_back("add " + r.Guid()); }
        void ItemRemoved(vbide::Reference& r) override { log.push_back("remove " + r.Guid()); }
    } sink;
    ide.Events().ReferencesEvents().Subscribe(&sink);
    std::vector<std::string>& events = sink.log;

    catalogue.ApplyChanges();

    EXPECT_EQ(Rows("tblComponentFavorite"), (std::vector<std::string>{Chart}));
    EXPECT_EQ(Rows("tblReferenceFavorite"), (std::vector<std::string>{Dao + "#3.6"}));
    // The control library put in the toolbox is a reference of the project from then on.
    EXPECT_EQ(events, (std::vector<std::string>{"add " + Chart, "remove " + Excel, "add " + Office}));
    const vbide::Reference& office = project->References().Item(project->References().Count());
    EXPECT_EQ(office.Major(), 2);
    EXPECT_EQ(office.Minor(), 1);
    ASSERT_EQ(project->ToolboxComponents().size(), 2u);
    EXPECT_EQ(project->ToolboxComponents()[1].guid, Chart);
    EXPECT_EQ(surface.calls.back(), "apply off");
    EXPECT_TRUE(reports.empty());

    // Everything agrees now: a second Apply writes nothing.
    events.clear();
    catalogue.ApplyChanges();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Rows("tblComponentFavorite"), (std::vector<std::string>{Chart}));
    EXPECT_EQ(project->ToolboxComponents().size(), 2u);
    ide.Events().ReferencesEvents().Unsubscribe(&sink);
}

TEST_F(FavoritesStore, ApplyFlagsShowTheProjectAsItIsAfterFailures) {
    Open();
    Reference(VbaGuid + "#6.0").Project = false;  // the IDE refuses to remove a built-in library
    Component(Grid).Favorite = true;
    // A library the IDE cannot load: registered for the catalogue, but not with a version it has.
    qv::clsComponent& missing = Reference(Office + "#2.1");
    missing.ClassID = Office + "#7.0";
    missing.Project = true;
    continueAnswer = true;
    qv::basMain::DatabasePath = folder.File("no-such-folder/Quorvanta.mdb");  // the write fails

    catalogue.ApplyChanges();

    std::vector<std::string> procedures;
    for (const vb::ErrorReport& report : reports) {
        EXPECT_EQ(report.object, "frmProjectFavorites");
        procedures.push_back(report.procedure);
    }
    EXPECT_EQ(procedures, (std::vector<std::string>{"ComponentFavoriteAdd", "ReferenceRemove", "ApplyChanges"}));
    EXPECT_FALSE(Component(Grid).InDatabase);          // the row was not written
    EXPECT_TRUE(Reference(VbaGuid + "#6.0").InProject);  // still in the project
    EXPECT_FALSE(missing.InProject);                   // not added
}

TEST_F(FavoritesStore, DeleteFindsAKeyHoldingAQuote) {
    const std::string odd = "{O'BRIEN}";
    ASSERT_TRUE(catalogue.ComponentFavoriteAdd("Quoted", "C:\\q.ocx", odd));
    ASSERT_TRUE(catalogue.ComponentFavoriteAdd("Other", "C:\\o.ocx", Grid));
    EXPECT_EQ(Rows("tblComponentFavorite"), (std::vector<std::string>{odd, Grid}));
    ASSERT_TRUE(catalogue.ComponentFavoriteDelete(odd));
    EXPECT_EQ(Rows("tblComponentFavorite"), (std::vector<std::string>{Grid}));
    EXPECT_TRUE(catalogue.ComponentFavoriteDelete("{NOT-STORED}"));
    EXPECT_TRUE(reports.empty());
}

TEST_F(FavoritesStore, ViewsFilterByTextAndHeaders) {
    Open();
    catalogue.FindComponents();
    EXPECT_EQ(catalogue.m_alComponentRows, (std::vector<long>{0, 1, 2}));
    EXPECT_EQ(std::vector<std::string>(surface.calls.end() - 4, surface.calls.end()),
              (std::vector<std::string>{"rows 2", "row 1", "col 2", "col 1"}));

    Component(Chart).Favorite = true;
    struct Case { std::string find; bool favorites, project; std::vector<long> rows; };
    for (const Case& c : std::vector<Case>{
             {"", false, false, {0, 1, 2}},
             {"cHaRt", false, false, {0, 2}},          // any case, anywhere
             {"", true, false, {0, 2}},                // favorites
             {"", false, true, {0, 1}},                // project
             {"", true, true, {0}},                    // both
             {"no such text", false, false, {0}},
         }) {
        surface.findComponents = c.find;
        catalogue.m_bComponentFavoritesOnly = c.favorites;
        catalogue.m_bComponentProjectOnly = c.project;
        catalogue.FindComponents();
        EXPECT_EQ(catalogue.m_alComponentRows, c.rows) << c.find << c.favorites << c.project;
    }
    // An empty view: no row to move to.
    EXPECT_EQ(surface.calls.back(), "rows 0");
}
