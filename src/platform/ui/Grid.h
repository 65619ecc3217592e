#pragma once
// A data grid. In bound mode it connects by itself to a database file and a query (through the
// DAO stand-in, on a connection of its own), shows the query's rows under columns addressed by
// key, and writes the user's edits, new rows and deletions back to the table. In unbound mode
// its host supplies the rows: the grid is told how many there are and reads each one through
// UnboundReadData; an edited row goes back through UnboundUpdate.
//
// Selection. Whole rows are selected through their row headers, several at a time; a rebind or
// a new row count clears the selection.
//
// Order. The group keys, then the sort keys, order the rows, each ascending: numbers by value,
// everything else as text without regard to letter case; rows that compare equal keep the order
// they were read in. Each row keeps its data index, the place it was read from (the recordset's
// order in bound mode, the host's row number in unbound mode), so a host maps the row the user
// sees back to its own record (DataIndex).
//
// Rows. `Rebind` closes the old connection, opens the database and the query as a dynaset and
// reads every row, ordered by the group keys and then the sort keys (each ascending, text
// compared without regard to letter case); a rebind with no database name shows no rows. Rows
// are numbered from 1 in that order; the current row is 0 when there is none.
//
// When an edit is written. Changing a cell (the user's edit or SetValue from code) puts the
// current row in edit. The edit is written when the row is left: another row is picked, a new
// row is begun, the grid is rebound, `Update` is called, or the form unloads. Just before the
// write, BeforeUpdate is raised with whether the row is the new row; the handler may still set
// cells (hidden columns included), or cancel, which drops the edit. Only cells whose value
// changed are written to an existing row; a new row gets every cell that was set. A write that
// fails drops the edit (the row shows what the table holds, a new row goes) and raises the
// error to the caller. A new row that was never changed is dropped when it is left.
//
// User actions refuse what the grid does not allow (error 5 with the reason): adding without
// AllowAddNew, deleting without AllowDelete, editing an existing row without AllowEdit, a cell
// of a column whose edit kind is none, a value a drop-down list does not offer. BeforeDelete is
// raised before a row is deleted and can cancel it.
//
// The current cell. Row and Col (a column's position from 1) name it; RowColChange is raised
// whenever either changes, by the user or from code (a new row count makes row 1 current
// without it). A tick-box column's cell holds a Boolean that the user's tick turns over, an edit
// like any other. The user's click on a column header raises ColumnHeaderClick with the column;
// a header shows in a format style named by the host (AddFormatStyle), "" being the default.
//
// Presentation. Column headers are shown and row selectors are not, unless the host says
// otherwise; rows take the grid's back colour unless the host gives odd and even rows colours
// of their own (rows counted from 1 in the order shown).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dao/Value.h"
#include "platform/ui/BoundSource.h"
#include "platform/ui/Control.h"
#include "platform/ui/GridColumn.h"

namespace ui {

class Grid : public Control {
public:
    Grid();
    ~Grid() override;

    std::string TypeName() const override { return "Grid"; }
    bool CanFocus() const override { return true; }

    // Columns, in the order added; the key is found without regard to letter case.
    GridColumn& AddColumn(std::string key, std::string caption, std::string dataField = {});
    // Raises 35601 (element not found) for a key no column has.
    GridColumn& Column(const std::string& key) const;
    const std::vector<std::unique_ptr<GridColumn>>& Columns() const { return columns_; }
    // Column keys the rows are ordered by: the group keys first, then the sort keys.
    void SetGroupKeys(std::vector<std::string> keys) { groupKeys_ = std::move(keys); }
    void SetSortKeys(std::vector<std::string> keys) { sortKeys_ = std::move(keys); }

    bool AllowAddNew() const { return allowAddNew_; }
    void SetAllowAddNew(bool allow) { allowAddNew_ = allow; }
    bool AllowDelete() const { return allowDelete_; }
    void SetAllowDelete(bool allow) { allowDelete_ = allow; }
    bool AllowEdit() const { return allowEdit_; }
    void SetAllowEdit(bool allow) { allowEdit_ = allow; }

    bool ColumnHeaders() const { return columnHeaders_; }
    void SetColumnHeaders(bool shown) { columnHeaders_ = shown; }
    bool RowSelectors() const { return rowSelectors_; }
    void SetRowSelectors(bool shown) { rowSelectors_ = shown; }
    // The back colours of odd and even rows: the grid's back colour until one is set; a value
    // that is not a colour raises 380.
    long OddRowBackColor() const { return oddRowBackColor_.value_or(BackColor()); }
    void SetOddRowBackColor(long color);
    long EvenRowBackColor() const { return evenRowBackColor_.value_or(BackColor()); }
    void SetEvenRowBackColor(long color);
    // The back colour row `row` (1 to RowCount) shows, by its parity; others raise 380.
    long RowBackColor(long row) const;

    // Bound mode: the database file and the query; they take effect at the next Rebind.
    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(std::string path) { databaseName_ = std::move(path); }
    const std::string& RecordSource() const { return recordSource_; }
    void SetRecordSource(std::string source) { recordSource_ = std::move(source); }
    // Writes a pending edit, then reconnects and reads the rows anew. A database or query that
    // cannot be opened raises, leaving the grid without rows.
    void Rebind();

    // Unbound mode: SetItemCount sets the number of rows; a row is read through UnboundReadData
    // when it is first needed (shown, asked for, or ordered: a grid with sort or group keys
    // reads every row once, when it first needs the order). Refetch forgets what was read, so
    // the rows are read again (after the host changed its records).
    bool Unbound() const { return unbound_; }
    void SetUnbound(bool unbound) { unbound_ = unbound; }
    void SetItemCount(long count);
    void Refetch();

    long RowCount() const { return static_cast<long>(rows_.size()); }
    bool RowSelected(long row) const;
    // Adds `row` (1 to RowCount) to the selection or takes it out; others raise 380.
    void SelectRow(long row, bool selected = true);
    void ClearSelection();
    std::vector<long> SelectedRows() const;
    long Row() const { return row_; }
    long Col() const { return col_; }
    // Makes column `col` (1 to the number of columns) current; others raise 380.
    void SetCol(long col);
    // A named style for headers, with its back colour; a header style no one added raises 5.
    void AddFormatStyle(const std::string& name, long backColor);
    // Sets the header style of column `key` by name ("" for the default).
    void SetHeaderStyle(const std::string& key, const std::string& style);
    // Makes `row` (1 to RowCount) current, leaving the current row first; others raise 380.
    void SetRow(long row);
    // The data index of the current row; 0 when there is none.
    long DataIndex() const;
    // Whether the current row is the new row, not yet written.
    bool IsNewRow() const { return newRow_; }
    // The cell of column `key` in the current row; 5 when there is no current row.
    dao::Value Value(const std::string& key) const;
    // Sets a cell of the current row from code (any column, hidden ones too).
    void SetValue(const std::string& key, dao::Value value);
    // The text of a cell of row `row` (1 to RowCount).
    std::string CellText(long row, const std::string& key) const;
    // Fits the column's width to the widest text its cells show (at least its caption's).
    void AutoSizeColumn(const std::string& key);
    // Writes the pending edit of the current row, if any.
    void Update();

    // User actions. A double click on the current row, or Enter, opens it (RowOpen).
    void PickRow(long row) { SetRow(row); }
    void EditCell(const std::string& key, const std::string& text);
    // Turns over the tick of column `key` in the current row (a tick-box column).
    void TickCell(const std::string& key);
    void ClickHeader(const std::string& key);
    void AddNewRow();
    void DeleteRow();

    // The visible columns' captions (nothing when headers are hidden); one line a row: "*" on the current row, its number and
    // the visible cells; a header line wherever a group begins.
    std::string Describe() const override;
    std::vector<std::string> DescribeItems() const override;
    bool TypeCharacter(int keyAscii) override;

    // Unbound rows: the row (from 1) and its values by column position (values[0] is column 1).
    // A new row, once written, goes to UnboundAddNew and becomes the host's last row; a deleted
    // row goes to UnboundDelete first, and stays when the host cancels or raises (the error goes
    // to the caller); the rows after it move up one place.
    Event<long, std::vector<dao::Value>&> OnUnboundReadData;
    Event<long, std::vector<dao::Value>&> OnUnboundUpdate;
    Event<std::vector<dao::Value>&> OnUnboundAddNew;
    Event<long, bool&> OnUnboundDelete;  // the row, Cancel
    // After the user changed a cell: the column's position (from 1) and the new value.
    Event<long, const dao::Value&> OnAfterColEdit;
    Event<bool, bool&> OnBeforeUpdate;  // IsNewRow, Cancel
    Event<bool&> OnBeforeDelete;        // Cancel
    Event<const std::string&, bool&> OnBeforeColEdit;  // the column's key, Cancel
    Event<> OnRowColChange;
    Event<GridColumn&> OnColumnHeaderClick;
    Event<> OnRowOpen;  // the user opens the current row

protected:
    void FormUnloaded() override;

private:
    struct GridRow {
        std::vector<dao::Value> cells;
        std::string bookmark;  // the row's place in the recordset; "" for the new row
        long dataIndex = 0;
        bool read = true;  // false for an unbound row not read yet
        bool selected = false;
    };

    size_t ColumnIndex(const std::string& key) const;
    // What the user's edit of a cell of `column` must pass: the grid and column allow it and
    // BeforeColEdit does not cancel it.
    void CheckEditable(const GridColumn& column);
    // Row `position` (from 0) in the grid's order, read when it was not yet.
    GridRow& At(size_t position) const;
    GridRow& Current();
    const GridRow& Current() const;
    void BeginEdit();
    void WritePending();
    void DiscardPending();
    void WriteRow(GridRow& row, bool isNew);
    void ReadRows();
    void ReadUnbound(GridRow& row) const;
    void ReadRow(GridRow& row) const;
    void Order() const;
    // Puts the rows in order when they are not (yet).
    void Arrange() const;
    std::string GroupOf(const GridRow& row) const;

    std::vector<std::unique_ptr<GridColumn>> columns_;
    std::vector<std::string> groupKeys_;
    std::vector<std::string> sortKeys_;
    bool allowAddNew_ = false;
    bool allowDelete_ = false;
    bool allowEdit_ = true;
    bool unbound_ = false;
    bool columnHeaders_ = true;
    bool rowSelectors_ = false;
    std::optional<long> oddRowBackColor_;
    std::optional<long> evenRowBackColor_;
    std::string databaseName_;
    std::string recordSource_;
    BoundSource source_;
    // Mutable: unbound rows are read, and put in order, when a reader first needs them.
    mutable std::vector<GridRow> rows_;
    mutable bool ordered_ = true;
    long row_ = 0;
    long col_ = 1;
    std::vector<std::pair<std::string, long>> formatStyles_;
    bool newRow_ = false;
    bool editing_ = false;
    GridRow original_;
};

}  // namespace ui
