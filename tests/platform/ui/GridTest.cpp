// The bound grid and the data control on a small database of the test's own, read back through
// a connection of the test's own.
#include "platform/ui/Grid.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dao/Constants.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Color.h"
#include "platform/ui/Data.h"
#include "platform/ui/Font.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UiTestFixture.h"
#include "platform/vb/Error.h"
#include "support/DaoRows.h"
#include "support/TempFolder.h"

namespace {

// Checks the grid and the data control against a small table in a temporary database, and the
// unbound grid against handlers that play the host. The constructor creates the file with four
// rows, whose Size values 1 to 4 identify and order them, sets up the bound grid and shows the
// form; a test then sets its keys and calls Rebind to load the rows. Edits stay in the grid until
// their row is left or updated. Table() and Execute() open the file on their own, so they see and
// change what is stored, not what the grid still holds.
class GridTest : public uitest::UiTest {
protected:
    GridTest() {
        auto db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE tblRule (Kind TEXT(50), Name TEXT(50), Prefix TEXT(10), Size LONG, "
                    "Active YESNO NOT NULL DEFAULT False)");
        for (const char* row : {"('Objects', 'recordset', 'rs', 1, True)", "('Variables', 'String', 's', 2, False)",
                                "('Objects', 'Field', 'fld', 3, False)", "('Variables', 'long', 'l', 4, True)"})
            db->Execute(std::string("INSERT INTO tblRule (Kind, Name, Prefix, Size, Active) VALUES ") + row);
        db->Close();
        grid.AddColumn("Name", "Type", "Name");
        grid.AddColumn("Prefix", "Prefix", "Prefix");
        // Hidden columns are missing from Describe, but their values can still be read by key and
        // used for sorting and grouping.
        grid.AddColumn("Size", "", "Size").SetVisible(false);
        grid.AddColumn("Kind", "", "Kind").SetVisible(false);
        grid.SetDatabaseName(path);
        grid.SetRecordSource("SELECT * FROM tblRule");
        grid.SetAllowAddNew(true);
        grid.SetAllowDelete(true);
        form.Show();
    }

    // Ordering by Size makes index n the row of Size n + 1, whatever order the grid shows. The
    // fields of a row are joined with "|".
    std::vector<std::string> Table(const std::string& columns = "Name, Prefix, Size") const {
        auto db = dao::DBEngine().OpenDatabase(path);
        return qvtest::DaoRows(*db, "SELECT " + columns + " FROM tblRule ORDER BY Size");
    }
    void Execute(const std::string& sql) const {
        auto db = dao::DBEngine().OpenDatabase(path);
        db->Execute(sql);
    }

    // The order of these members matters: the path is built from the folder, the grid from the
    // form, and on destruction the form and its grid go before the folder that holds their file.
    qvtest::TempFolder folder;
    std::string path = folder.File("rules.mdb");
    ui::Form form{"frmGrid"};
    ui::Grid& grid = form.Add<ui::Grid>("grdRule");
};

TEST_F(GridTest, RowsAreOrderedByGroupThenSortKeysWithoutRegardToCase) {
    grid.SetGroupKeys({"Kind"});
    grid.SetSortKeys({"Name"});
    grid.Rebind();
    EXPECT_EQ(grid.Describe(), "[Type | Prefix]");
    // Group headings take no row number, so numbering runs on from 1 to 4 across them. "long"
    // comes before "String" because case is ignored; by character code the capital S would come
    // first.
    EXPECT_EQ(grid.DescribeItems(), (std::vector<std::string>{"[Kind: Objects]", "* 1: Field | fld", "  2: recordset | rs",
                                                              "[Kind: Variables]", "  3: long | l", "  4: String | s"}));
    EXPECT_EQ(grid.Row(), 1);
    grid.SetRecordSource("SELECT * FROM tblRule WHERE Size > 10");
    grid.Rebind();
    EXPECT_EQ(grid.RowCount(), 0);
    // Without rows the current row is 0, and reading a value raises an error instead of returning
    // an empty one.
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_THROW(grid.Value("Name"), vb::Error);
}

TEST_F(GridTest, AnEditIsWrittenWhenItsRowIsLeftAndOnlyWhatChanged) {
    grid.SetSortKeys({"Size"});
    grid.Rebind();
    grid.EditCell("Prefix", "rst");
    EXPECT_EQ(Table()[0], "recordset|rs|1");  // not yet
    // Someone else changes another column of the row meanwhile: it is kept.
    Execute("UPDATE tblRule SET Name = 'Recordset' WHERE Size = 1");
    std::vector<bool> newRows;
    grid.OnBeforeUpdate.Connect([&](bool isNew, bool&) { newRows.push_back(isNew); });
    // Leaving row 1 writes the edited Prefix alone, so the Name changed from outside survives next
    // to it.
    grid.PickRow(2);
    EXPECT_EQ(Table()[0], "Recordset|rst|1");
    EXPECT_EQ(grid.CellText(1, "Name"), "Recordset");  // the row as the table holds it now
    // Each way of leaving a row writes it: Update, a rebind, the form's unload.
    grid.EditCell("Prefix", "str");
    // Update writes without leaving the row, so the PickRow that follows finds nothing pending.
    // That makes four writes in all: "rst", "str", "f" and "lng".
    grid.Update();
    grid.PickRow(3);
    grid.EditCell("Prefix", "f");
    grid.Rebind();
    grid.PickRow(4);
    grid.EditCell("Prefix", "lng");
    form.Unload();
    EXPECT_EQ(Table(), (std::vector<std::string>{"Recordset|rst|1", "String|str|2", "Field|f|3", "long|lng|4"}));
    EXPECT_EQ(newRows, (std::vector<bool>{false, false, false, false}));
}

TEST_F(GridTest, NewRowsAreWrittenWithWhatTheHandlerAddsAndDroppedWhenUntouched) {
    grid.Rebind();
    grid.OnBeforeUpdate.Connect([&](bool isNew, bool&) {
        // The handler may still set values just before the write. Size 9 puts the new row last in
        // Table().
        if (isNew) grid.SetValue("Size", dao::Value(9L));
    });
    grid.AddNewRow();
    EXPECT_TRUE(grid.IsNewRow());
    EXPECT_EQ(grid.DescribeItems().back(), "* 5:  |  (new)");
    grid.PickRow(1);  // untouched: dropped
    EXPECT_EQ(grid.RowCount(), 4);
    grid.AddNewRow();
    grid.EditCell("Name", "Currency");
    // The "Currency" row is written as row 5, and a second new row opens after it. Deleting that
    // one drops it without touching the table, so the count ends at 5.
    grid.AddNewRow();  // leaving it for another new row writes it
    grid.DeleteRow();  // deleting the new row drops it
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(Table().back(), "Currency||9");
    EXPECT_FALSE(grid.IsNewRow());
    EXPECT_EQ(grid.CellText(5, "Size"), "9");
}

TEST_F(GridTest, CancelledOrFailedWritesDropTheEditAndKeepTheTable) {
    grid.SetSortKeys({"Size"});
    grid.Rebind();
    bool cancel = true;
    // Reads the test's variable at the time of the call, so the same handler vetoes the first
    // write and lets the later ones through.
    grid.OnBeforeUpdate.Connect([&](bool, bool& c) { c = cancel; });
    grid.EditCell("Prefix", "x");
    // A vetoed write does not raise: the edit is dropped and row 2 becomes current, which the next
    // edit relies on.
    grid.PickRow(2);
    EXPECT_EQ(grid.CellText(1, "Prefix"), "rs");
    cancel = false;
    // A value the column cannot hold: the write fails, the row shows the table's value again.
    grid.SetValue("Size", dao::Value("many"));
    EXPECT_THROW(grid.PickRow(1), vb::Error);
    EXPECT_EQ(grid.CellText(2, "Size"), "2");
    grid.AddNewRow();
    grid.SetValue("Size", dao::Value("many"));
    EXPECT_THROW(grid.Update(), vb::Error);
    // The new row whose write failed is gone, not kept for another try.
    EXPECT_EQ(grid.RowCount(), 4);
    // A rebind whose pending write fails still shows the rows anew, then raises.
    grid.PickRow(3);
    grid.SetValue("Size", dao::Value("many"));
    // Changed from outside while the edit is pending: finding "FLD" in the grid proves that Rebind
    // read the rows anew although it raised.
    Execute("UPDATE tblRule SET Prefix = 'FLD' WHERE Size = 3");
    EXPECT_THROW(grid.Rebind(), vb::Error);
    EXPECT_EQ(grid.CellText(3, "Prefix"), "FLD");
    EXPECT_EQ(Table(), (std::vector<std::string>{"recordset|rs|1", "String|s|2", "Field|FLD|3", "long|l|4"}));
}

TEST_F(GridTest, UserActionsRefuseWhatTheGridDoesNotAllow) {
    grid.Column("Name").SetEditType(ui::gridedit::None);
    grid.Column("Prefix").SetEditType(ui::gridedit::DropDownList);
    grid.Column("Prefix").SetValueList({"rs", "s"});
    // Vetoes edits of Prefix in the row named "long", which is row 4 when sorted by Size. The
    // other rows stay editable.
    grid.OnBeforeColEdit.Connect([&](const std::string& key, bool& cancel) {
        cancel = key == "Prefix" && grid.Value("Name").Text() == "long";
    });
    grid.SetSortKeys({"Size"});
    grid.Rebind();
    struct Case {
        const char* what;
        std::function<void()> action;
    };
    // The cases run in this order on one grid, so the current row and any switch turned off carry
    // over to those after them.
    for (const Case& c : std::vector<Case>{
             {"no edit kind", [&] { grid.EditCell("Name", "x"); }},
             {"not in the list", [&] { grid.EditCell("Prefix", "fld"); }},
             {"no such column", [&] { grid.EditCell("Nothing", "x"); }},
             {"edit cancelled", [&] { grid.PickRow(4); grid.EditCell("Prefix", "s"); }},
             {"no edits", [&] { grid.SetAllowEdit(false); grid.EditCell("Prefix", "s"); }},
             {"no adding", [&] { grid.SetAllowAddNew(false); grid.AddNewRow(); }},
             {"no deleting", [&] { grid.SetAllowDelete(false); grid.DeleteRow(); }},
             {"row out of range", [&] { grid.PickRow(5); }}}) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(c.action(), vb::Error);
    }
    // A refused action must leave no edit behind that reaches the table.
    EXPECT_EQ(Table(), (std::vector<std::string>{"recordset|rs|1", "String|s|2", "Field|fld|3", "long|l|4"}));
}

TEST_F(GridTest, DeletingAsksFirstAndRemovesTheTablesRow) {
    grid.SetSortKeys({"Size"});
    grid.Rebind();
    // The handler can read the row about to go, since it is still the current one.
    grid.OnBeforeDelete.Connect([&](bool& cancel) { cancel = grid.Value("Name").Text() == "String"; });
    grid.PickRow(2);
    grid.DeleteRow();
    EXPECT_EQ(grid.RowCount(), 4);
    grid.PickRow(4);
    grid.DeleteRow();
    // Row 4 was the last; once it is deleted the current row moves up to the new last one.
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(Table(), (std::vector<std::string>{"recordset|rs|1", "String|s|2", "Field|fld|3"}));
}

TEST_F(GridTest, TheDataControlWritesChangedFieldsWhenItLeavesItsRow) {
    ui::Data& data = form.Add<ui::Data>("datRule");
    ui::TextBox& prefix = form.Add<ui::TextBox>("txtPrefix");
    ui::CheckBox& active = form.Add<ui::CheckBox>("chkActive");
    ui::TextBox& name = form.Add<ui::TextBox>("txtName");
    data.Bind(prefix, "Prefix");
    data.Bind(active, "Active");
    data.Bind(name, "Name");
    data.SetDatabaseName(path);
    data.SetRecordSource("SELECT * FROM tblRule WHERE Size = 1");
    // The bindings and the record source take effect here, when the row is fetched and its fields
    // are put into the controls.
    data.Refresh();
    EXPECT_EQ(prefix.Text(), "rs");
    EXPECT_EQ(active.Value(), ui::checkvalue::Checked);
    prefix.SetText("rst");
    active.SetValue(ui::checkvalue::Unchecked);
    Execute("UPDATE tblRule SET Name = 'Recordset' WHERE Size = 1");  // unchanged here: kept
    data.SetRecordSource("SELECT * FROM tblRule WHERE Size = 2");
    // Refresh leaves the row of Size 1, so its pending changes are written before the new row
    // shows. Prefix and Active changed here; Name did not, so the value stored from outside stays.
    data.Refresh();
    EXPECT_EQ(prefix.Text(), "s");
    EXPECT_EQ(Table("Name, Prefix, Active").front(), "Recordset|rst|False");
    prefix.SetText("str");
    // Writes the current row without moving off it. Index 1 of the table is the row of Size 2.
    data.UpdateRecord();
    EXPECT_EQ(Table("Prefix").at(1), "str");
    // No row: the controls are emptied and nothing is written.
    data.SetRecordSource("SELECT * FROM tblRule WHERE Size = 99");
    data.Refresh();
    EXPECT_EQ(prefix.Text(), "");
    // There is no record behind the control now, so this text has nowhere to go when the form
    // unloads.
    prefix.SetText("lost");
    form.Unload();
    EXPECT_EQ(Table("Prefix"), (std::vector<std::string>{"rst", "str", "fld", "l"}));
    // A record source that cannot be opened raises and empties the controls.
    data.SetRecordSource("SELECT * FROM tblMissing");
    prefix.SetText("x");
    EXPECT_THROW(data.Refresh(), vb::Error);
    EXPECT_EQ(prefix.Text(), "");
}

TEST_F(GridTest, UnboundRowsComeFromTheHostAndEditsGoBackToIt) {
    ui::Grid& unbound = form.Add<ui::Grid>("grdUnbound");
    unbound.SetUnbound(true);
    unbound.AddColumn("Name", "Name").SetEditType(ui::gridedit::None);
    ui::GridColumn& kind = unbound.AddColumn("Kind", "Kind");
    kind.SetEditType(ui::gridedit::DropDownList);
    // Maps stored values to the texts shown. An edit names the text "Friend", while the host is
    // handed the stored value 1, hence "2=1" below.
    kind.SetValueItems({{dao::Value(0), "Public"}, {dao::Value(1), "Friend"}});
    std::vector<std::string> names = {"ID", "Name", "City"};
    std::vector<long> kinds = {0, 0, 1};
    std::vector<std::string> updates;
    // The grid counts rows from 1 and the host's lists from 0, so every access subtracts one.
    unbound.OnUnboundReadData.Connect([&](long row, std::vector<dao::Value>& values) {
        if (row > static_cast<long>(names.size())) return;  // a row the host has no record for stays empty
        values[0] = dao::Value(names[static_cast<size_t>(row - 1)]);
        values[1] = dao::Value(kinds[static_cast<size_t>(row - 1)]);
    });
    unbound.OnUnboundUpdate.Connect([&](long row, std::vector<dao::Value>& values) {
        updates.push_back(std::to_string(row) + "=" + values[1].Text());
        kinds[static_cast<size_t>(row - 1)] = static_cast<long>(values[1].AsLong());
    });
    // One more than the host has records, to show that a row left unfilled appears with empty
    // cells.
    unbound.SetItemCount(4);
    EXPECT_EQ(unbound.DescribeItems(), (std::vector<std::string>{"* 1: ID | Public", "  2: Name | Public",
                                                                 "  3: City | Friend", "  4:  | "}));
    // Being the current row, marked with a star, does not make a row selected.
    EXPECT_TRUE(unbound.SelectedRows().empty());
    unbound.SelectRow(1);
    unbound.SelectRow(3);
    EXPECT_EQ(unbound.SelectedRows(), (std::vector<long>{1, 3}));
    EXPECT_EQ(unbound.DescribeItems()[2], "  3: City | Friend [selected]");
    EXPECT_THROW(unbound.SelectRow(5), vb::Error);
    unbound.PickRow(2);
    unbound.EditCell("Kind", "Friend");
    // The host hears of the edit when the row is left, just as a table does.
    EXPECT_TRUE(updates.empty());
    unbound.PickRow(1);
    EXPECT_EQ(updates, std::vector<std::string>{"2=1"});
    EXPECT_EQ(unbound.CellText(2, "Kind"), "Friend");
    kinds[0] = 1;  // the host changes a record: a refetch shows it
    unbound.Refetch();
    EXPECT_EQ(unbound.CellText(1, "Kind"), "Friend");
    // This grid was not told to allow adding, so a new row is refused.
    EXPECT_THROW(unbound.AddNewRow(), vb::Error);
    // Setting the count starts the rows anew, and the earlier selection of rows 1 and 3 goes with
    // them.
    unbound.SetItemCount(2);
    EXPECT_EQ(unbound.RowCount(), 2);
    EXPECT_TRUE(unbound.SelectedRows().empty());
}

// An unbound grid whose host keeps a list: a new row is appended to it once written, a deleted
// row leaves it unless the host refuses, and each cell edit is told with its column and value.
TEST_F(GridTest, UnboundRowsAreAddedAndDeletedThroughTheHost) {
    ui::Grid& unbound = form.Add<ui::Grid>("grdUnbound");
    unbound.SetUnbound(true);
    unbound.SetAllowAddNew(true);
    unbound.SetAllowDelete(true);
    unbound.AddColumn("Name", "Name");
    unbound.AddColumn("Kind", "Kind").SetValueList({"Public", "Friend"});
    unbound.Column("Kind").SetEditType(ui::gridedit::DropDownList);
    std::vector<std::string> names{"ID", "Name", "City"};
    std::vector<std::string> edits;
    bool refuse = false;
    unbound.OnUnboundReadData.Connect([&](long row, std::vector<dao::Value>& values) {
        // Using at() makes the test fail with an exception if the grid asks for a row the list
        // does not have.
        values[0] = dao::Value(names.at(static_cast<size_t>(row - 1)));
    });
    unbound.OnUnboundAddNew.Connect([&](std::vector<dao::Value>& values) { names.push_back(values[0].Text()); });
    unbound.OnUnboundDelete.Connect([&](long row, bool& cancel) {
        cancel = refuse;
        // The list must stay as it is when the deletion is refused, or the host would lose a row
        // that the grid keeps.
        if (refuse) return;
        names.erase(names.begin() + (row - 1));
    });
    unbound.OnAfterColEdit.Connect([&](long col, const dao::Value& value) {
        // Columns are counted from 1 as well: Name is 1 and Kind is 2. The event comes with each
        // cell edit, before the new row is written.
        edits.push_back(std::to_string(col) + "=" + value.Text());
    });
    unbound.SetItemCount(3);
    unbound.AddNewRow();
    unbound.EditCell("Name", "Zip");
    unbound.EditCell("Kind", "Friend");
    // Leaving the new row hands its values to the host, which appends "Zip" as the fourth name.
    unbound.PickRow(1);
    EXPECT_EQ(names, (std::vector<std::string>{"ID", "Name", "City", "Zip"}));
    EXPECT_EQ(edits, (std::vector<std::string>{"1=Zip", "2=Friend"}));

    unbound.PickRow(2);
    unbound.DeleteRow();
    EXPECT_EQ(names, (std::vector<std::string>{"ID", "City", "Zip"}));
    EXPECT_EQ(unbound.RowCount(), 3);
    unbound.PickRow(3);
    // The index follows the host's list: "Zip" was the fourth entry and moved to third when "Name"
    // was erased.
    EXPECT_EQ(unbound.DataIndex(), 3);
    refuse = true;
    unbound.DeleteRow();
    EXPECT_EQ(unbound.RowCount(), 3);
    EXPECT_EQ(unbound.CellText(3, "Name"), "Zip");
}

// An unbound grid with a stored order: numbers sort by value, texts without regard to case; each
// row keeps the index the host gave it; rows are read when first needed, once; a double click
// or Enter on the current row opens it.
TEST_F(GridTest, UnboundRowsAreOrderedReadOnceAndOpenedByTheirDataIndex) {
    ui::Grid& results = form.Add<ui::Grid>("grdResults");
    results.SetUnbound(true);
    results.AddColumn("Component", "Component");
    results.AddColumn("Line", "Line");
    results.SetSortKeys({"Component", "Line"});
    // Sorted by Component and then Line, these come out as records 4, 2, 3, 1. "moda" and "MODA"
    // tie without regard to case and are ordered by 1 and 9, and 2 comes before 10, which a
    // comparison as text would reverse.
    const std::vector<std::pair<std::string, long>> records = {{"modB", 10}, {"moda", 9}, {"modB", 2}, {"MODA", 1}};
    std::vector<long> reads;
    results.OnUnboundReadData.Connect([&](long row, std::vector<dao::Value>& values) {
        reads.push_back(row);
        values[0] = dao::Value(records[static_cast<size_t>(row - 1)].first);
        values[1] = dao::Value(records[static_cast<size_t>(row - 1)].second);
    });
    std::vector<long> opened;
    results.OnRowOpen.Connect([&] { opened.push_back(results.DataIndex()); });

    results.SetItemCount(4);
    EXPECT_TRUE(reads.empty()) << "nothing is read before it is needed";
    EXPECT_EQ(results.DescribeItems(), (std::vector<std::string>{"* 1: MODA | 1", "  2: moda | 9", "  3: modB | 2",
                                                                 "  4: modB | 10"}));
    // Ordering needs the values of all four rows, so the first look at them reads each once.
    EXPECT_EQ(reads.size(), 4u);
    EXPECT_EQ(results.DataIndex(), 4);
    // Row 4 shows record 1 and row 2 shows record 2, so the handler notes 1 for the double click
    // and 2 for Enter.
    results.PickRow(4);
    results.DblClick();
    results.PickRow(2);
    form.Show();
    // The form sends keys to the control with the focus, so Enter reaches the grid only after
    // this.
    results.SetFocus();
    form.SendKey(ui::key::Return);
    EXPECT_EQ(opened, (std::vector<long>{1, 2}));
    EXPECT_EQ(reads.size(), 4u);

    results.AutoSizeColumn("Component");
    // The caption is longer than any cell text in the column, so it sets the width, with 120 added
    // as margin.
    EXPECT_EQ(results.Column("Component").Width(), ui::TextWidth(results.Font(), "Component") + 120);

    // Without a stored order only the rows asked for are read.
    results.SetSortKeys({});
    reads.clear();
    // Setting the count discards the values read before, so row 3 has to be fetched again, and it
    // alone.
    results.SetItemCount(4);
    EXPECT_EQ(results.CellText(3, "Line"), "2");
    EXPECT_EQ(reads, std::vector<long>{3});
    results.SetItemCount(0);
    EXPECT_EQ(results.DataIndex(), 0);
    // With no current row a double click opens nothing, and the count stays at the earlier 2.
    results.DblClick();
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(GridTest, HiddenHeadersShowNoCaptionsAndRowsTakeTheColourOfTheirParity) {
    grid.Rebind();
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_TRUE(grid.ColumnHeaders());
    EXPECT_FALSE(grid.RowSelectors());
    EXPECT_EQ(grid.Describe(), "[Type | Prefix]");
    auto colours = [&] {
        std::vector<long> shown;
        for (long row = 1; row <= grid.RowCount(); ++row) shown.push_back(grid.RowBackColor(row));
        return shown;
    };
    const long back = ui::color::WindowBackground;
    EXPECT_EQ(colours(), (std::vector<long>{back, back, back, back}));

    grid.SetColumnHeaders(false);
    grid.SetRowSelectors(true);
    EXPECT_EQ(grid.Describe(), "");
    // Hiding the headers affects Describe alone; the rows read as before.
    EXPECT_EQ(grid.DescribeItems().front(), "* 1: recordset | rs");
    // Rows without a colour of their own follow the grid's back colour.
    grid.SetOddRowBackColor(0xBFFFFF);
    grid.SetBackColor(ui::color::White);
    // Odd rows have their own colour by now, so the white back colour shows on the even rows until
    // they get one too.
    EXPECT_EQ(colours(), (std::vector<long>{0xBFFFFF, ui::color::White, 0xBFFFFF, ui::color::White}));
    grid.SetEvenRowBackColor(0xC1D7B0);
    EXPECT_EQ(colours(), (std::vector<long>{0xBFFFFF, 0xC1D7B0, 0xBFFFFF, 0xC1D7B0}));

    // Gives 0 when nothing is raised, so a missing error shows up as 0 against 380. The literal is
    // a long because both returns must have the type of Number().
    auto errorOf = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const vb::Error& e) {
            return e.Number();
        }
        return 0L;
    };
    // With four rows, 0 and 5 are the nearest numbers outside the range.
    EXPECT_EQ(errorOf([&] { grid.RowBackColor(0); }), 380);
    EXPECT_EQ(errorOf([&] { grid.RowBackColor(5); }), 380);
    // One above 0xFFFFFF, the largest plain RGB value. The refusal leaves the colour set earlier
    // in place.
    EXPECT_EQ(errorOf([&] { grid.SetEvenRowBackColor(0x1000000); }), 380);
    EXPECT_EQ(grid.EvenRowBackColor(), 0xC1D7B0);
}

}  // namespace
