#pragma once
// ADODB.Recordset over a client-side cursor: the rows are read as they are asked for (moving to
// them, Find, RecordCount, MoveLast), so that a recordset opened to learn its fields reads none
// but the first; a forward-only one keeps no row it has moved past. A row added comes after every
// row of the source, which stay unread until a move asks for them. A recordset
// opened on a table (adCmdTable), or on a command text whose columns all come from one table,
// with a lock type other than read-only can add, change and delete rows; the changes are written
// to the source at once with parameterised statements that find the row by its primary key (by
// all its columns but binary ones when the table has none), with the values exactly as the source gave
// them. A value assigned
// to a field is converted to the field's type first (FieldAssignment).
#include <memory>
#include <string>
#include <vector>

#include "platform/ado/Field.h"
#include "platform/ado/Items.h"
#include "platform/ado/RowSet.h"

namespace ado {

class Command;
class Connection;

using Fields = Items<Field>;

// SearchDirectionEnum
inline constexpr long adSearchForward = 1;
inline constexpr long adSearchBackward = -1;
// EditModeEnum
inline constexpr long adEditNone = 0;
inline constexpr long adEditInProgress = 1;
inline constexpr long adEditAdd = 2;

class Recordset : public std::enable_shared_from_this<Recordset> {
public:
    static std::shared_ptr<Recordset> Create();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Opens `source` (a command text, a table name or a procedure name, by `options`) on an open
    // connection. -1 stands for the defaults: forward-only, read-only, and a source of unknown
    // kind (tried as text, then as a table, then as a procedure). A statement that returns no
    // rows (INSERT, UPDATE, DELETE, SELECT ... INTO) is run and the recordset stays closed.
    void Open(const std::string& source, const std::shared_ptr<Connection>& connection,
              long cursorType = -1, long lockType = -1, long options = -1);
    // Opens the result of a command on the command's connection.
    void Open(const std::shared_ptr<Command>& command, long cursorType = -1, long lockType = -1,
              long options = -1);
    // Refused with 3219 while an AddNew or an edit is pending, which stays pending.
    void Close();

    long State() const;
    long CursorType() const { return cursorType_; }
    long LockType() const { return lockType_; }
    // The most records an Open reads from its source (0: every one). Set before Open.
    long MaxRecords() const { return maxRecords_; }
    void SetMaxRecords(long records);
    const std::string& Source() const { return source_; }
    std::shared_ptr<Connection> ActiveConnection() const { return connection_; }
    long EditMode() const { return editMode_; }

    ado::Fields& Fields();
    bool Eof() const;  // EOF (the name is a C macro)
    bool Bof() const;  // BOF
    // -1 for forward-only and dynamic cursors, as ADO gives; the number of records otherwise.
    long RecordCount() const;
    // The position of the current record from 1; -1 (adPosUnknown) without one.
    long AbsolutePosition() const;
    bool Supports(long cursorOptions) const;

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long records);

    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();
    // Moves to the next record (from the current one, after `skipRecords`) that meets the
    // criteria; to EOF (or BOF, searching backward) when none does.
    void Find(const std::string& criteria, long skipRecords = 0, long searchDirection = adSearchForward);

    // Used by the connection, the command and the fields.
    void OpenRows(RowSet rows, std::shared_ptr<Connection> connection, std::string source,
                  long cursorType, long lockType, std::string table = {});
    Variant CurrentValue(size_t column) const;
    void SetCurrentValue(size_t column, const Variant& value);
    Variant OriginalValue(size_t column) const;

private:
    Recordset() = default;

    void RequireOpen() const;
    void RequireCurrent() const;
    void RequireBackward() const;
    void RequireUpdatable() const;
    void SetPosition(long position);
    // Gives the current row its index in rows_.rows where it is counted from the end (reading the
    // rows still pending before it).
    void Settle();
    bool HasCurrentRow() const;
    RowSet::Row& CurrentRow() const;
    // Lets a forward-only cursor forget the rows before the current one.
    void ForgetPassedRows();
    // Whether a row is at `position` (reading up to it when needed).
    bool RowAt(long position) const;
    void FinishEdit();
    // The name in the source table of column `column` (its base column, where the provider gives
    // one: a command text may show it under another name).
    std::string SourceColumn(size_t column) const;
    // The table written to, each part of its name quoted as the engine reads it.
    std::string QuotedTable() const;
    // The columns that identify a row of the source table, by position.
    std::vector<size_t> KeyColumns();
    // " WHERE a = ? AND b IS NULL" for row `row`; its values are appended to `values`.
    std::string KeyCondition(const RowSet::Row& row, std::vector<Variant>& values);
    // Runs an UPDATE or DELETE of the current row; raises when the row is no longer there.
    void WriteRow(const std::string& text, const std::vector<Variant>& values);
    // Runs the INSERT of the row being added; false when a trigger stored the row where the
    // source does not show it. Raises, the addition pending, when a trigger or rule cancelled it.
    bool Insert();
    void Change();

    std::shared_ptr<Connection> connection_;
    std::string source_;
    std::string table_;  // the source table of an updatable recordset
    long cursorType_ = 0;
    long lockType_ = 1;
    long maxRecords_ = 0;
    bool open_ = false;
    mutable RowSet rows_;  // read further by const queries (EOF, RecordCount)
    ado::Fields fields_;
    long position_ = 0;        // index of the current row; rows.size() at EOF, -1 at BOF
    // Where it is not -1, the current row is instead this many rows before the end (1: the last
    // row, 0: EOF after it): a row added, and those after it, are there without the rows before
    // them being read.
    long fromEnd_ = -1;
    // Rows a forward-only cursor has moved past and no longer holds (it cannot come back to
    // them): rows_.rows begins with the record at position passed_ + 1.
    long passed_ = 0;
    bool currentDeleted_ = false;
    long editMode_ = adEditNone;
    RowSet::Row editRow_;
    std::vector<bool> edited_;
    std::vector<size_t> keyColumns_;
    std::vector<std::string> keyMarkers_;  // the marker each key column is compared with
    bool keyColumnsRead_ = false;
};

}  // namespace ado
