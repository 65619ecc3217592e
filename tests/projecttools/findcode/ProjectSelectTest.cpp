// The recent-project picker on the find-code wizard's first page: the add-in's list from
// tblProject, the IDE's recent files from the hive, recording a chosen project, "&Remove".
#include <gtest/gtest.h>

#include <optional>

#include "host/basMain.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "platform/registry/Registry.h"
#include "platform/ui/UiTestFixture.h"
#include "platform/vb/DateTime.h"
#include "projecttools/findcode/ProjectTable.h"
#include "projecttools/findcode/frmCodeFindWizard.h"
#include "support/TempFolder.h"

namespace {

// Points two process-wide settings, the database path and the current registry, at temporary
// folders for one test and puts both back afterwards. The wizard loads only once both are
// switched, so what its picker reads while loading comes from those folders.
class ProjectSelect : public uitest::UiTest {
protected:
    ProjectSelect() {
        previousPath_ = qv::basMain::DatabasePath;
        qv::basMain::DatabasePath = folder.File("Quorvanta.mdb");
        qv::ProjectTable::Register();
        registry_.emplace(registry::HiveLocation{hive.Path(), ""});
        // SetCurrent hands back the registry that was current before; it is kept for the
        // destructor.
        previous_ = registry::SetCurrent(&*registry_);
        // These files exist on disk, which decides whether choosing a path is recorded. The
        // apostrophe in Bob's.vbp would end a quoted SQL string early if a query did not allow for
        // it.
        for (const char* name : {"Billing.vbp", "Stock.vbp", "Bob's.vbp"}) folder.Write(name, "Type=Exe\r\n");
        wizard.Load();
        picker().OnProjectSelected.Connect([this](const std::string& path) { events.push_back(path); });
    }
    // The body runs before the members are destroyed, so the current registry no longer points at
    // registry_ when that goes.
    ~ProjectSelect() override {
        registry::SetCurrent(previous_);
        qv::basMain::DatabasePath = previousPath_;
    }

    // Writes a row straight into the table with a count of 1 and a day in May 2001, so a higher
    // day is a newer project. The picker is not told; a test calls Refresh to see the row.
    void AddRow(const std::string& path, int day) {
        auto db = qv::ProjectTable::OpenSettingsDatabase();
        auto rs = db->OpenRecordset("tblProject", dao::dbOpenDynaset);
        rs->AddNew();
        rs->Fields("Pathname") = dao::Value(path);
        rs->Fields("Count") = dao::Value(1);
        rs->Fields("DateLast") = dao::Value::Date(vb::DateSerial(2001, 5, day).Serial());
        rs->Update();
        db->Close();
    }
    struct Row {
        std::string path;
        long count;
        bool operator==(const Row&) const = default;
    };
    // Ordered by ProjectID, not by date, so recording a use does not move a row in the expected
    // list.
    std::vector<Row> Rows() {
        std::vector<Row> rows;
        auto db = qv::ProjectTable::OpenSettingsDatabase();
        auto rs = db->OpenRecordset("SELECT Pathname, [Count] FROM tblProject ORDER BY ProjectID", dao::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            rows.push_back({rs->Fields("Pathname").GetValue().Text(),
                            static_cast<long>(rs->Fields("Count").GetValue().AsLong())});
        db->Close();
        return rows;
    }
    // The keys are full paths in the order shown; the visible text is only the base name.
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (const auto& item : picker().lvwRecentFiles.ListItems()) keys.push_back(item->Key());
        return keys;
    }
    qv::ctlProjectSelect& picker() { return wizard.ctlProjectSelect1; }
    void Choose(const std::string& key) { picker().lvwRecentFiles.ClickItem(picker().lvwRecentFiles.ListItems().Item(key)); }

    qvtest::TempFolder folder;
    qvtest::TempFolder hive;
    qv::frmCodeFindWizard wizard;
    std::vector<std::string> events;

private:
    std::optional<registry::Registry> registry_;
    registry::Registry* previous_ = nullptr;
    std::string previousPath_;
};

}  // namespace

TEST_F(ProjectSelect, OwnListNewestFirstWithTheFirstHighlightedSilently) {
    picker().Refresh();  // an empty table: an empty list, nothing asked
    EXPECT_TRUE(Keys().empty());
    EXPECT_EQ(picker().lvwRecentFiles.SelectedItem(), nullptr);

    // Days 2, 10 and 5 are added out of order and must come back as 10, 5, 2. Sorted as text, 10
    // would fall behind 5.
    AddRow("C:\\Work\\Billing.vbp", 2);
    AddRow("C:\\Work\\Stock.vbp", 10);
    AddRow("C:\\Work\\Old.vbp", 5);
    picker().Refresh();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"C:\\Work\\Stock.vbp", "C:\\Work\\Old.vbp", "C:\\Work\\Billing.vbp"}));
    const ui::ListItem& first = picker().lvwRecentFiles.ListItems().Item(1);
    EXPECT_EQ(picker().lvwRecentFiles.SelectedItem(), &first);
    EXPECT_EQ(first.Text(), "Stock");
    EXPECT_EQ(first.SubItems(1), "C:\\Work");
    // Highlighting the first row is not a choice: no event is raised and the path box stays empty.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(picker().txtProject.Text(), "");
}

TEST_F(ProjectSelect, IdeListStopsAtTheFirstGap) {
    picker().tabMain.ClickTab(picker().tabMain.Tabs().Item(2));
    EXPECT_TRUE(Keys().empty());  // no key at all
    registry::HKEY key = 0;
    registry::RegCreateKeyEx(registry::HKEY_CURRENT_USER, "Software\\Microsoft\\Visual Basic\\6.0\\RecentFiles", 0,
                             registry::KEY_ALL_ACCESS, &key);
    // Values 1, 2, 3 and 5 are written. Value 3 repeats value 1 and value 4 is left out, so four
    // values give two rows. Each string carries its closing zero, as REG_SZ data does.
    for (auto [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"1", "C:\\A.vbp"}, {"2", "C:\\B.vbp"}, {"3", "C:\\A.vbp"}, {"5", "C:\\E.vbp"}})
        registry::RegSetValueEx(key, name, registry::REG_SZ, value + '\0');
    registry::RegCloseKey(key);
    picker().Refresh();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"C:\\A.vbp", "C:\\B.vbp"}));  // the duplicate once, "5" unseen
    // Unlike the add-in's own list, this one highlights nothing after a refresh.
    EXPECT_EQ(picker().lvwRecentFiles.SelectedItem(), nullptr);
}

TEST_F(ProjectSelect, ChoosingRecordsExistingProjects) {
    const std::string billing = folder.File("Billing.vbp"), stock = folder.File("Stock.vbp");
    const std::string bob = folder.File("Bob's.vbp");
    AddRow(billing, 1);
    AddRow(stock, 2);
    AddRow(folder.File("Gone.vbp"), 3);
    AddRow(bob, 4);
    picker().Refresh();
    // Every row starts at 1. Billing is chosen twice with another project in between and ends at
    // 3, while Stock and Bob's end at 2.
    for (const auto& path : {billing, stock, billing, bob}) Choose(path);
    Choose(bob);  // the same item again: announced, nothing recorded
    Choose(folder.File("Gone.vbp"));  // a file that is gone: announced, not recorded
    // Six clicks give six events, whether or not the click was recorded.
    EXPECT_EQ(events, (std::vector<std::string>{billing, stock, billing, bob, bob, folder.File("Gone.vbp")}));
    EXPECT_EQ(Rows(), (std::vector<Row>{{billing, 3}, {stock, 2}, {folder.File("Gone.vbp"), 1}, {bob, 2}}));

    // A Linux path in other case is another file.
    folder.Write("billing.vbp", "Type=Exe\r\n");
    // A path put into the box is recorded like a clicked one. It gets a row of its own with a
    // count of 1, and that row is last because Rows sorts by ProjectID.
    picker().txtProject.SetText(folder.File("billing.vbp"));
    EXPECT_EQ(Rows().back(), (Row{folder.File("billing.vbp"), 1}));
}

TEST_F(ProjectSelect, RemoveDeletesTheRowOnlyFromTheOwnTab) {
    AddRow("C:\\Work\\Billing.vbp", 2);
    // The later day puts Bob's.vbp first and highlighted, and it is the row that goes, so the
    // delete also has to cope with the apostrophe.
    AddRow("C:\\Work\\Bob's.vbp", 3);
    picker().Refresh();
    // The expected menu and its answer are queued before the right click that opens it.
    prompts.ExpectPopupMenu("", "&Remove");
    picker().lvwRecentFiles.MouseDown(2, 0, 100, 400);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"C:\\Work\\Billing.vbp", 1}}));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"C:\\Work\\Billing.vbp"}));

    picker().tabMain.ClickTab(picker().tabMain.Tabs().Item(2));
    picker().lvwRecentFiles.MouseDown(2, 0, 100, 400);  // no menu on the IDE's tab
    EXPECT_TRUE(prompts.Verify());
}
