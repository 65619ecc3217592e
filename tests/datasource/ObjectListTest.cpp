// What both object lists share: the icon of each kind of object, the filter by tab and system
// mark, and the mark menu on a real list with the real settings database.
#include "datasource/ObjectList.h"

#include <gtest/gtest.h>

#include "datasource/DataSourceFixture.h"
#include "datasource/SystemMarks.h"
#include "naming/NamingTables.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UserControl.h"

namespace qv {
namespace {

using Strings = std::vector<std::string>;

// Builds a record as a reader would deliver it. Type 0 is a table, 1 a view and 2 a procedure;
// sName and iType set the value when given an argument and return it when called without one.
std::shared_ptr<clsRecordset> Object(const std::string& name, int type, bool system = false,
                                     long tableType = 0, long queryType = 0) {
    auto record = std::make_shared<clsRecordset>();
    record->Library = "ADODB";
    record->sName(name);
    record->iType(type);
    record->SystemObject = system;
    record->TableType = tableType;
    record->QueryType = queryType;
    return record;
}

class ObjectListTest : public qvtest::NamingFixture {
protected:
    Strings Shown() const {
        Strings shown;
        for (const auto& item : list.ListItems()) shown.push_back(item->Text() + ":" + item->SmallIcon());
        return shown;
    }
    // Counts the rows by comparing strings in C++, so case matters: "ORDERS" does not count as
    // "Orders". The database is opened afresh on each call, so the count comes from the stored
    // table and not from the convention in memory.
    long Rows(const std::string& name) {
        auto db = NamingTables::OpenSettingsDatabase();
        auto rs = db->OpenRecordset("tblNamingSystem", dao::dbOpenSnapshot);
        long n = 0;
        for (; !rs->Eof(); rs->MoveNext()) n += rs->Fields("ObjectName").GetValue().Text() == name;
        db->Close();
        return n;
    }

    ui::ListView list;
};

TEST_F(ObjectListTest, TheIconOfEachKindOfObject) {
    struct Case { int type; long tableType; long queryType; const char* icon; };
    // Table attributes are matched as a whole value and not bit by bit: 0x40000000 gives "Attach",
    // but 0x40020000, which contains that bit, gives "Table". For types 1 and 2 the query type
    // decides: 0 falls back to "View", and a value without an icon of its own, such as 96, gives
    // "Unknown".
    for (const Case& c : std::vector<Case>{
             {0, 0, 0, "Table"}, {0, 0x20000000, 0, "AttachODBC"}, {0, 0x40000000, 0, "Attach"},
             {0, 0x40020000, 0, "Table"}, {0, 0x20020000, 0, "Table"}, {0, 1, 0, "Table"},
             {1, 0, 0, "View"}, {2, 0, 0, "View"}, {1, 0, 16, "CrossTab"}, {1, 0, 32, "Delete"},
             {1, 0, 48, "Update"}, {1, 0, 64, "Append"}, {1, 0, 80, "MakeTable"},
             {2, 0, 112, "Passthrough"}, {1, 0, 128, "Union"}, {2, 0, 224, "Procedure"},
             {1, 0, 96, "Unknown"}, {2, 0, 240, "Unknown"}}) {
        EXPECT_EQ(ObjectIcon(*Object("x", c.type, false, c.tableType, c.queryType)), c.icon)
            << c.type << " " << c.tableType << " " << c.queryType;
    }
}

TEST_F(ObjectListTest, EachTabShowsItsKindAndSystemObjectsOnlyWhenAskedFor) {
    ObjectList objects = {Object("Orders", 0), Object("MSysObjects", 0, true), Object("Big Orders", 1),
                          Object("~sq_cForm", 1, true), Object("Lines Of", 2)};
    struct Case { int tab; bool showSystem; Strings shown; };
    // Tab 1 shows all kinds, 2 tables, 3 views, 4 procedures, and 5 matches nothing. The order of
    // the objects is kept in each case.
    for (const Case& c : std::vector<Case>{
             {1, false, {"Orders:Table", "Big Orders:View", "Lines Of:View"}},
             {1, true, {"Orders:Table", "MSysObjects:Table", "Big Orders:View", "~sq_cForm:View", "Lines Of:View"}},
             {2, false, {"Orders:Table"}},
             {2, true, {"Orders:Table", "MSysObjects:Table"}},
             {3, false, {"Big Orders:View"}},
             {4, true, {"Lines Of:View"}},
             {5, true, {}}}) {
        auto first = ObjectListShow(list, &objects, c.tab, c.showSystem);
        EXPECT_EQ(Shown(), c.shown) << c.tab << " " << c.showSystem;
        if (c.shown.empty()) {
            EXPECT_EQ(first, nullptr);
            // With no rows there is no selected item to look at, so the checks below are skipped.
            continue;
        }
        ASSERT_NE(list.SelectedItem(), nullptr);
        EXPECT_EQ(list.SelectedItem()->Index(), 1);
        // Both sides are shared pointers, so this asks for the very same record and not for one
        // with an equal name.
        EXPECT_EQ(first, ObjectOf(list.ListItems().Item(1)));
    }
    // A null object list is accepted: it empties the view and returns nullptr.
    EXPECT_EQ(ObjectListShow(list, nullptr, 1, true), nullptr);
    EXPECT_EQ(list.ListItems().Count(), 0);
}

TEST_F(ObjectListTest, MarkingAndUnmarkingKeepTableAndConventionInStep) {
    // The apostrophe would end a quoted SQL literal early, so this name tests both the insert and
    // the delete in the settings table.
    ObjectList objects = {Object("O'Brien", 0), Object("Orders", 0)};
    ui::UserControl host("test");
    ui::Menu& menu = host.Add<ui::Menu>("mnuSystem");
    ui::Menu& toggle = host.Add<ui::Menu>("mnuSystemToggle");
    toggle.SetParentMenu(&menu);
    // MenuOpen stores the record of the selected row here and Toggle works on it, so MenuOpen has
    // to succeed before each Toggle.
    std::shared_ptr<clsRecordset> chosen;

    ObjectListShow(list, &objects, 1, false);
    EXPECT_FALSE(SystemMarks::MenuOpen(1, list, toggle, chosen));  // the left button
    ASSERT_TRUE(SystemMarks::MenuOpen(2, list, toggle, chosen));
    EXPECT_EQ(toggle.Caption(), "Record as System Object");
    // One toggle has to change four things together: the flag of the record, the visible list, the
    // row in tblNamingSystem and the convention held in memory. The checks below go through them
    // one by one.
    SystemMarks::Toggle("ctlADORecordset", list, chosen, true);
    EXPECT_TRUE(objects[0]->SystemObject);
    EXPECT_EQ(Shown(), (Strings{"Orders:Table"}));  // hidden at once
    EXPECT_EQ(Rows("O'Brien"), 1);
    EXPECT_TRUE(basNaming::NamingSystemExists("O'Brien"));

    // Marking took O'Brien out of the view. Showing the list again with system objects included
    // brings it back as the first and therefore selected row.
    ObjectListShow(list, &objects, 1, true);
    ASSERT_TRUE(SystemMarks::MenuOpen(2, list, toggle, chosen));
    EXPECT_EQ(toggle.Caption(), "Record as Normal Object");
    SystemMarks::Toggle("ctlADORecordset", list, chosen, true);
    EXPECT_FALSE(objects[0]->SystemObject);
    EXPECT_EQ(Shown(), (Strings{"O'Brien:Table", "Orders:Table"}));  // stays listed
    EXPECT_EQ(Rows("O'Brien"), 0);
    EXPECT_FALSE(basNaming::NamingSystemExists("O'Brien"));
    EXPECT_TRUE(reports.empty());

    list.ListItems().Clear();
    EXPECT_FALSE(SystemMarks::MenuOpen(2, list, toggle, chosen));  // no selected item
}

TEST_F(ObjectListTest, UnmarkingRemovesEveryRowOfExactlyThatName) {
    auto db = NamingTables::OpenSettingsDatabase();
    // The rows are inserted directly, so the same name can stand there twice. Deleting "Orders"
    // must remove both of those rows and leave "ORDERS" alone.
    for (const char* name : {"Orders", "Orders", "ORDERS"})
        db->Execute(std::string("INSERT INTO tblNamingSystem (ObjectName) VALUES ('") + name + "')");
    db->Close();
    basNaming::NamingSystemDelete("ctlDAORecordset", "Orders");
    EXPECT_EQ(Rows("Orders"), 0);
    EXPECT_EQ(Rows("ORDERS"), 1);
}

TEST_F(ObjectListTest, TheEnginesOwnQueriesAreSystemObjectsByTheirExactPrefix) {
    // No mark is stored for this name; the prefix alone makes it a system object. The underscore
    // is part of the prefix, so a bare "~sq" does not qualify.
    EXPECT_TRUE(basNaming::NamingSystemExists("~sq_cfrmOrders"));
    EXPECT_FALSE(basNaming::NamingSystemExists("~SQ_cfrmOrders"));
    EXPECT_FALSE(basNaming::NamingSystemExists("~sq"));
}

}  // namespace
}  // namespace qv
