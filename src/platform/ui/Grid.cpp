/*
 * Keeps a table of rows in memory, filled from a recordset or from the host's events, and carries
 * edits back by the same way. Rows are held by position; the first reader that needs the order
 * goes through Arrange, which sorts once, and At then fetches an unbound row not read yet. A
 * change starts with BeginEdit, which saves the row as it was, and ends in WritePending, which
 * writes it through WriteRow or restores it through DiscardPending. Whatever leaves the current
 * row or closes the source has to call WritePending first, while the row and the connection still
 * exist.
 */
#include "platform/ui/Grid.h"

#include <algorithm>
#include <exception>

#include "platform/dao/Recordset.h"
#include "platform/ui/Color.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Font.h"
#include "platform/ui/Keys.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"

namespace ui {

namespace {

[[noreturn]] void Refuse(const Grid& grid, const std::string& why) {
    Raise(err::InvalidProcedureCall, grid.DisplayName() + ": " + why + ".");
}

bool SameText(const std::string& a, const std::string& b) {
    return vb::StrComp(a, b, vb::CompareMethod::Text) == 0;
}

// Numbers by value, anything else as text without regard to letter case.
int CompareCells(const dao::Value& a, const dao::Value& b) {
    // Both sides have to be numeric for a comparison by value: 9 comes before 10 here, while as
    // text "10" would come before "9".
    if (a.IsNumeric() && b.IsNumeric()) {
        double x = a.AsDouble(), y = b.AsDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    return vb::StrComp(a.Text(), b.Text(), vb::CompareMethod::Text);
}

}  // namespace

Grid::Grid() {
    SetDefaultColors(color::WindowBackground, color::WindowText);
    SetDefaultSize(4800, 2400);
    // The same guard as in TypeCharacter: with no current row a double click opens nothing.
    OnDblClick.Connect([this] {
        if (row_ != 0) OnRowOpen();
    });
}

Grid::~Grid() = default;

GridColumn& Grid::AddColumn(std::string key, std::string caption, std::string dataField) {
    columns_.push_back(
        std::make_unique<GridColumn>(std::move(key), std::move(caption), std::move(dataField)));
    // Every row keeps one cell per column, because cells are indexed by column position
    // throughout. Rows already read get an empty cell for the new column, and the saved row grows
    // too, so WriteRow can compare the two cell by cell.
    for (GridRow& row : rows_) row.cells.emplace_back();
    original_.cells.resize(columns_.size());
    // The columns are held by pointer, so this reference stays good when later columns make the
    // vector grow.
    return *columns_.back();
}

size_t Grid::ColumnIndex(const std::string& key) const {
    // Keys are not checked for duplicates when added; the first column with a matching key is the
    // one found.
    for (size_t i = 0; i < columns_.size(); ++i)
        if (SameText(columns_[i]->Key(), key)) return i;
    Raise(err::ElementNotFound, DisplayName() + " has no column \"" + key + "\".");
}

GridColumn& Grid::Column(const std::string& key) const { return *columns_[ColumnIndex(key)]; }

// ---- Reading ----

void Grid::Rebind() {
    // The rows are read anew even when the pending edit cannot be written; its error follows.
    std::exception_ptr writeFailed;
    try {
        // This has to come before the source is closed and the rows are cleared, since the write
        // needs both the open recordset and the current row.
        WritePending();
    } catch (...) {
        writeFailed = std::current_exception();
    }
    source_.Close();
    rows_.clear();
    row_ = 0;
    if (!databaseName_.empty()) ReadRows();
    // If ReadRows raises, its error leaves first and the stored write error is not reported.
    if (writeFailed) std::rethrow_exception(writeFailed);
}

void Grid::ReadRows() {
    source_.Open(databaseName_, recordSource_);
    for (dao::Recordset* rs = source_.Recordset(); !rs->Eof(); rs->MoveNext()) {
        GridRow row;
        ReadRow(row);
        // Set before the row is added, so the first record gets 1. The index then travels with the
        // row: records read as 30, 10, 20 and sorted by that value show as 10, 20, 30 with data
        // indexes 2, 3, 1.
        row.dataIndex = RowCount() + 1;
        rows_.push_back(std::move(row));
    }
    ordered_ = false;
    Arrange();
    row_ = rows_.empty() ? 0 : 1;
}

// The record the recordset stands on, into `row`.
void Grid::ReadRow(GridRow& row) const {
    // Columns without a data field keep an empty value. When WriteRow reads a row back, such cells
    // are emptied again.
    row.cells.assign(columns_.size(), dao::Value());
    for (size_t i = 0; i < columns_.size(); ++i)
        if (!columns_[i]->DataField().empty())
            row.cells[i] = source_.Recordset()->Fields(columns_[i]->DataField()).GetValue();
    // The bookmark is how WriteRow and DeleteRow find this record again, wherever the recordset
    // stands by then.
    row.bookmark = source_.Recordset()->Bookmark();
}

void Grid::Arrange() const {
    if (ordered_) return;
    // Marked before the work is done, because reading unbound rows below raises a host event; a
    // handler that asks the grid for a row comes back here and must not start a second sort.
    ordered_ = true;
    if (groupKeys_.empty() && sortKeys_.empty()) return;
    std::vector<size_t> keys;
    // Group keys go in ahead of sort keys, so a sort key decides only between rows whose group
    // cells compare equal.
    for (const auto* list : {&groupKeys_, &sortKeys_})
        for (const std::string& key : *list) keys.push_back(ColumnIndex(key));
    // The comparison looks at cells directly, so every row must hold its values before the sort
    // starts.
    for (GridRow& row : rows_)
        if (!row.read) ReadUnbound(row);
    std::stable_sort(rows_.begin(), rows_.end(), [&keys](const GridRow& a, const GridRow& b) {
        for (size_t key : keys) {
            int order = CompareCells(a.cells[key], b.cells[key]);
            if (order != 0) return order < 0;
        }
        return false;
    });
}

Grid::GridRow& Grid::At(size_t position) const {
    // Sorting comes first, since it decides which row stands at the position. The reference
    // returned holds until rows are added, removed or sorted again.
    Arrange();
    GridRow& row = rows_[position];
    if (!row.read) ReadUnbound(row);
    return row;
}

// ---- Unbound rows ----

void Grid::SetItemCount(long count) {
    if (count < 0) Raise(err::InvalidPropertyValue);
    // A pending edit is dropped here without being written and without BeforeUpdate.
    editing_ = false;
    newRow_ = false;
    rows_.assign(static_cast<size_t>(count), GridRow{});
    for (long row = 1; row <= count; ++row) rows_[static_cast<size_t>(row - 1)].dataIndex = row;
    row_ = count == 0 ? 0 : 1;
    // New rows start out marked as read; this marks them unread, so the host is asked for values
    // when a row is first needed.
    Refetch();
}

void Grid::Refetch() {
    // Data indexes and selection marks stay as they are; what is forgotten is that the cells were
    // read and that the rows are in order.
    for (GridRow& row : rows_) row.read = false;
    ordered_ = false;
}

// The values of a row as the host gives them for its data index; a value the host leaves
// unset stays empty.
void Grid::ReadUnbound(GridRow& row) const {
    std::vector<dao::Value> values(columns_.size());
    // The host is told of a row to read as by an event of the grid; reading does not change
    // what the grid shows, only fills its cache, hence the const reader.
    const_cast<Grid*>(this)->OnUnboundReadData(row.dataIndex, values);
    // The handler receives the vector itself and may change its length, so it is brought back to
    // one value per column.
    values.resize(columns_.size());
    row.cells = std::move(values);
    // Set after the event has returned: if the handler raises, the row stays unread and is asked
    // for again next time.
    row.read = true;
}

// ---- Selection ----

bool Grid::RowSelected(long row) const {
    CheckRange(row, 1, RowCount());
    // The row number refers to the order shown, so the rows must be in order before it is used as
    // an index. The selection mark is part of the row and moves with it.
    Arrange();
    return rows_[static_cast<size_t>(row - 1)].selected;
}

void Grid::SelectRow(long row, bool selected) {
    CheckRange(row, 1, RowCount());
    Arrange();
    rows_[static_cast<size_t>(row - 1)].selected = selected;
}

void Grid::ClearSelection() {
    for (GridRow& row : rows_) row.selected = false;
}

std::vector<long> Grid::SelectedRows() const {
    Arrange();
    std::vector<long> rows;
    for (long row = 1; row <= RowCount(); ++row)
        if (rows_[static_cast<size_t>(row - 1)].selected) rows.push_back(row);
    return rows;
}

// ---- The current row ----

Grid::GridRow& Grid::Current() {
    if (row_ == 0) Refuse(*this, "there is no current row");
    return At(static_cast<size_t>(row_ - 1));
}

const Grid::GridRow& Grid::Current() const {
    if (row_ == 0) Refuse(*this, "there is no current row");
    return At(static_cast<size_t>(row_ - 1));
}

void Grid::SetRow(long row) {
    CheckRange(row, 1, RowCount());
    // Picking the current row again does not leave it, so a pending edit stays pending.
    if (row == row_) return;
    // An error from the write leaves the method here, before the row is assigned or RowColChange
    // is raised.
    WritePending();  // a new row dropped on the way is the last row, never `row`
    row_ = row;
    OnRowColChange();
}

void Grid::SetCol(long col) {
    CheckRange(col, 1, static_cast<long>(columns_.size()));
    if (col == col_) return;
    col_ = col;
    OnRowColChange();
}

void Grid::AddFormatStyle(const std::string& name, long backColor) { formatStyles_.emplace_back(name, backColor); }

void Grid::SetHeaderStyle(const std::string& key, const std::string& style) {
    GridColumn& column = Column(key);
    // Style names are compared exactly, letter case included, unlike column keys. The empty name
    // skips the check.
    if (!style.empty() &&
        std::none_of(formatStyles_.begin(), formatStyles_.end(), [&](const auto& named) { return named.first == style; }))
        Refuse(*this, "it has no format style \"" + style + "\"");
    column.SetHeaderStyle(style);
}

void Grid::SetOddRowBackColor(long color) {
    CheckColor(color);
    oddRowBackColor_ = color;
}

void Grid::SetEvenRowBackColor(long color) {
    CheckColor(color);
    evenRowBackColor_ = color;
}

long Grid::RowBackColor(long row) const {
    CheckRange(row, 1, RowCount());
    return row % 2 == 1 ? OddRowBackColor() : EvenRowBackColor();
}

long Grid::DataIndex() const {
    if (row_ == 0) return 0;
    // The rows are put in order but the current one is not fetched for its own sake, since its
    // index is known without its cells.
    Arrange();
    return rows_[static_cast<size_t>(row_ - 1)].dataIndex;
}

dao::Value Grid::Value(const std::string& key) const { return Current().cells[ColumnIndex(key)]; }

void Grid::SetValue(const std::string& key, dao::Value value) {
    // Looked up before the edit begins, so an unknown key raises without putting the row in edit.
    size_t column = ColumnIndex(key);
    BeginEdit();
    Current().cells[column] = std::move(value);
}

std::string Grid::CellText(long row, const std::string& key) const {
    CheckRange(row, 1, RowCount());
    size_t column = ColumnIndex(key);
    return columns_[column]->TextOf(At(static_cast<size_t>(row - 1)).cells[column]);
}

void Grid::AutoSizeColumn(const std::string& key) {
    const size_t column = ColumnIndex(key);
    GridColumn& shown = *columns_[column];
    // Room for the cell's margins on either side of the text.
    constexpr double Margins = 120;
    // Starting from the caption gives an empty grid a sensible width. With a caption 500 wide and
    // a widest cell of 900, the column becomes 1020.
    double width = TextWidth(Font(), shown.Caption());
    // This goes through every row, so in unbound mode the host is asked for each one not read yet.
    for (size_t i = 0; i < rows_.size(); ++i)
        width = std::max(width, TextWidth(Font(), shown.TextOf(At(i).cells[column])));
    shown.SetWidth(width + Margins);
}

void Grid::Update() { WritePending(); }

// ---- Writing ----

void Grid::BeginEdit() {
    GridRow& row = Current();
    // Later changes in the same edit keep the first saved copy, so dropping the edit undoes all of
    // them and WriteRow compares against the values from before the first.
    if (editing_) return;
    original_ = row;
    editing_ = true;
}

void Grid::WritePending() {
    if (!editing_ && !newRow_) return;
    bool isNew = newRow_;
    // A new row nobody changed goes without BeforeUpdate being raised.
    if (isNew && !editing_) return DiscardPending();
    bool cancel = false;
    // The row is still in edit while the handler runs, so cells it sets through SetValue join this
    // edit and are written with it.
    OnBeforeUpdate(isNew, cancel);
    if (cancel) return DiscardPending();
    GridRow& row = Current();
    try {
        WriteRow(row, isNew);
    } catch (...) {
        // The edit is dropped before the error goes on, so the caller finds the grid out of edit
        // and a later call does not try the same write again.
        DiscardPending();
        throw;
    }
    editing_ = false;
    newRow_ = false;
}

// Drops the edit of the current row: an existing row shows its values again, the new row goes.
void Grid::DiscardPending() {
    if (newRow_) {
        rows_.pop_back();
        // If the fifth of five rows was the new one, the current row becomes 4; if it was the sole
        // row, there is no current row and this gives 0.
        row_ = RowCount() == 0 ? 0 : std::min(row_, RowCount());
    } else if (editing_) {
        Current() = original_;
    }
    editing_ = false;
    newRow_ = false;
}

void Grid::WriteRow(GridRow& row, bool isNew) {
    if (unbound_) {
        // The host gets a copy; what the grid shows afterwards comes from reading the row back
        // below.
        std::vector<dao::Value> values = row.cells;
        if (isNew) {
            OnUnboundAddNew(values);
            // The new row is already counted: a host that had 4 records now has 5, and the read
            // below asks it for row 5.
            row.dataIndex = RowCount();
        } else {
            OnUnboundUpdate(row.dataIndex, values);
        }
        return ReadUnbound(row);
    }
    if (!source_.Recordset()) Refuse(*this, "it is bound to no database");
    source_.Write([&](dao::Recordset& rs) {
        if (isNew) {
            rs.AddNew();
        } else {
            rs.SetBookmark(row.bookmark);
            rs.Edit();
        }
        for (size_t i = 0; i < columns_.size(); ++i) {
            const std::string& field = columns_[i]->DataField();
            // Cells without a field and empty cells are passed over, in new and existing rows
            // alike, so a new record keeps what the table itself gives those fields.
            if (field.empty() || row.cells[i].IsEmpty()) continue;
            if (!isNew && row.cells[i] == original_.cells[i]) continue;
            rs.Fields(field) = row.cells[i];
        }
        rs.Update();
        // The row as the table now holds it (numbers the table gave, texts it converted).
        rs.SetBookmark(rs.LastModified());
    });
    ReadRow(row);
}

// ---- User actions ----

void Grid::CheckEditable(const GridColumn& column) {
    if (row_ == 0) Refuse(*this, "there is no row to edit");
    // The new row can be filled in even when existing rows are not editable.
    if (!allowEdit_ && !newRow_) Refuse(*this, "its rows cannot be edited");
    if (column.EditType() == gridedit::None)
        Refuse(*this, "column \"" + column.Key() + "\" cannot be edited");
    // The host is asked last, once the grid's and the column's own rules have let the edit
    // through.
    bool cancel = false;
    OnBeforeColEdit(column.Key(), cancel);
    if (cancel) Refuse(*this, "this cell of column \"" + column.Key() + "\" cannot be edited");
}

void Grid::EditCell(const std::string& key, const std::string& text) {
    const GridColumn& column = Column(key);
    if (column.EditType() == gridedit::CheckBox) Refuse(*this, "column \"" + column.Key() + "\" takes a tick");
    CheckEditable(column);
    dao::Value value(text);
    if (column.EditType() == gridedit::DropDownList) {
        // The user gives the text shown, but the cell stores the value behind it: an item shown as
        // "Open" with value 2 stores 2. Text not in the list is refused before the cell changes.
        const GridColumn::ValueItem* item = column.ItemOfText(text);
        if (!item) Refuse(*this, "\"" + text + "\" is not in the list of column \"" + column.Key() + "\"");
        value = item->value;
    }
    SetValue(key, value);
    OnAfterColEdit(static_cast<long>(ColumnIndex(key)) + 1, value);
}

void Grid::TickCell(const std::string& key) {
    const GridColumn& column = Column(key);
    if (column.EditType() != gridedit::CheckBox) Refuse(*this, "column \"" + column.Key() + "\" has no tick box");
    CheckEditable(column);
    const dao::Value ticked = Value(key);
    // Null and empty count as not ticked and are ruled out before the conversion to a number. The
    // first tick of an empty cell therefore stores True, the next one False.
    const bool on = !ticked.IsNull() && !ticked.IsEmpty() && ticked.AsLong() != 0;
    SetValue(key, dao::Value(!on));
    OnAfterColEdit(static_cast<long>(ColumnIndex(key)) + 1, Value(key));
}

void Grid::ClickHeader(const std::string& key) { OnColumnHeaderClick(Column(key)); }

void Grid::AddNewRow() {
    if (!allowAddNew_) Refuse(*this, "rows cannot be added");
    // Settles the row being left before another is added. Called twice in a row on a grid of 3
    // rows, the second call first drops the untouched fourth row, so there are 4 rows and not 5.
    WritePending();
    GridRow row;
    row.cells.assign(columns_.size(), dao::Value());
    rows_.push_back(std::move(row));
    row_ = RowCount();
    newRow_ = true;
}

void Grid::DeleteRow() {
    if (!allowDelete_) Refuse(*this, "rows cannot be deleted");
    if (row_ == 0) Refuse(*this, "there is no row to delete");
    bool cancel = false;
    OnBeforeDelete(cancel);
    if (cancel) return;
    // The new row was never written, so neither the host nor the table has anything to delete.
    if (newRow_) return DiscardPending();
    if (unbound_) {
        const long deleted = Current().dataIndex;
        OnUnboundDelete(deleted, cancel);
        if (cancel) return;
        // Keeps the indexes in step with the host's numbering, which closes up: after row 2 of 4
        // is deleted, indexes 3 and 4 become 2 and 3. It runs after the host has agreed, so a
        // cancel leaves them untouched.
        for (GridRow& row : rows_)
            if (row.dataIndex > deleted) --row.dataIndex;
    } else {
        dao::Recordset* rs = source_.Recordset();
        if (!rs) Refuse(*this, "it is bound to no database");
        rs->SetBookmark(Current().bookmark);
        rs->Delete();
    }
    // An unwritten edit of the deleted row goes with it.
    editing_ = false;
    rows_.erase(rows_.begin() + (row_ - 1));
    // The number stays, so the following row becomes current; deleting the last of 4 rows gives 3,
    // and deleting the sole row gives 0.
    row_ = std::min(row_, RowCount());
}

// The form unloads: the pending edit is written (a failure goes to the error report, as the
// grid's own), and the connection closes.
void Grid::FormUnloaded() {
    vb::ErrorTrap trap(DisplayName(), "Unload");
    // The trap keeps a failed write from leaving the method, so the source is still closed.
    trap([&] { WritePending(); });
    source_.Close();
}

// ---- Rendering ----

std::string Grid::Describe() const {
    if (!columnHeaders_) return {};
    std::string captions;
    for (const auto& column : columns_) {
        if (!column->Visible()) continue;
        // Two visible columns, the second with a header style, give for example "[Name | City
        // {Bold}]".
        if (!captions.empty()) captions += " | ";
        captions += column->Caption();
        if (!column->HeaderStyle().empty()) captions += " {" + column->HeaderStyle() + "}";
    }
    return "[" + captions + "]";
}

bool Grid::TypeCharacter(int keyAscii) {
    if (keyAscii != key::Return || row_ == 0) return false;
    OnRowOpen();
    return true;
}

std::string Grid::GroupOf(const GridRow& row) const {
    std::string group;
    for (const std::string& key : groupKeys_) {
        if (!group.empty()) group += ", ";
        // The column's own spelling of its key is shown, not the one given in the group keys, as
        // in "City: Oslo, Year: 2020".
        group += Column(key).Key() + ": " + row.cells[ColumnIndex(key)].Text();
    }
    return group;
}

std::vector<std::string> Grid::DescribeItems() const {
    std::vector<std::string> lines;
    std::string group;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const GridRow& row = At(i);
        // A heading is added when the group text differs from that of the row above; the group
        // keys sort first, which brings equal values together.
        if (!groupKeys_.empty() && (i == 0 || GroupOf(row) != group)) {
            group = GroupOf(row);
            lines.push_back("[" + group + "]");
        }
        long number = static_cast<long>(i) + 1;
        // A current second row that is new and selected reads "* 2: Oslo | 5 (new) [selected]";
        // other rows start with two spaces in place of the star.
        std::string line = (number == row_ ? "* " : "  ") + std::to_string(number) + ":";
        for (size_t c = 0; c < columns_.size(); ++c)
            if (columns_[c]->Visible())
                line += (line.back() == ':' ? " " : " | ") + columns_[c]->TextOf(row.cells[c]);
        if (number == row_ && newRow_) line += " (new)";
        if (row.selected) line += " [selected]";
        lines.push_back(line);
    }
    return lines;
}

}  // namespace ui
