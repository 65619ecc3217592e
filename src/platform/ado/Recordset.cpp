#include "platform/ado/Recordset.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/DataTypeEnum.h"
#include "platform/ado/Constants.h"
#include "platform/ado/FieldAssignment.h"
#include "platform/ado/FindCriteria.h"
#include "platform/ado/ObjectName.h"
#include "platform/ado/SchemaRowset.h"
#include "platform/ado/SelectColumns.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/PendingReads.h"
#include "platform/vb/Strings.h"

namespace ado {

namespace {

constexpr const char* kRecordsetSource = "ADODB.Recordset";
constexpr long kRowNotFoundForUpdate = -2147217864;
constexpr long kCannotFetchBackward = -2147217884;

// A write that reached no row: it was not there, or a trigger or rule cancelled the write.
[[noreturn]] void RaiseRowNotFound() {
    vb::Raise(kRowNotFoundForUpdate,
              "Row cannot be located for updating. Some values may have been changed since it was last read.",
              kRecordsetSource);
}

long Default(long value, long fallback) { return value == -1 ? fallback : value; }

// A name that may be a table or a procedure: one word, or words joined by "." (a name qualified
// by its schema), or names in brackets or quotes joined so.
bool LooksLikeName(const std::string& source) {
    if (source.size() >= 2 && source.front() == '[' && source.back() == ']') return true;
    if (ObjectName::Parse(source).InQuotes()) return true;
    return !source.empty() && !ObjectName::IsCommandText(source);
}

// The one table every column of a result comes from, as the provider describes them, each
// column named as one of that table's; empty when a column is computed, or comes from another
// table, or the provider does not say (or names a column the table lacks: a driver that gives a
// column's label for its base name).
std::string OneBaseTable(Session& session, const std::vector<ColumnInfo>& columns) {
    if (columns.empty()) return {};
    for (const ColumnInfo& column : columns)
        if (column.baseTable.empty() || column.baseTable != columns.front().baseTable) return {};
    const std::string& table = columns.front().baseTable;
    std::vector<Variant> restriction = ObjectName::Parse(table).Restrictions();
    RowSet tableColumns = session.Schema(adSchemaColumns, restriction);
    FilterSchemaRows(adSchemaColumns, tableColumns, restriction, session.NamesIgnoreCase());
    const int nameColumn = tableColumns.ColumnIndex("COLUMN_NAME");
    for (const ColumnInfo& column : columns) {
        const bool known = std::any_of(tableColumns.rows.begin(), tableColumns.rows.end(), [&](const RowSet::Row& row) {
            return SameText(row[static_cast<size_t>(nameColumn)].ToString(), column.baseColumn);
        });
        if (!known) return {};
    }
    return table;
}

// Whether the provider lists a table or view named `name`: its own failure to read it is then
// the one to report, not those of reading the name as a procedure or a command.
bool ListsTable(Session& session, const ObjectName& name) {
    try {
        std::vector<Variant> restriction = name.Restrictions();
        RowSet tables = session.Schema(adSchemaTables, restriction);
        FilterSchemaRows(adSchemaTables, tables, restriction, session.NamesIgnoreCase());
        return !tables.rows.empty();
    } catch (const vb::Error&) {
        return false;
    }
}

// Whether the name a SELECT reads from (its parts, without their quotes) is the base table the
// provider named: the same name, in the same schema where the SELECT names one.
bool NamesTable(const std::vector<std::string>& parts, const ObjectName& base) {
    const std::string schema = parts.size() >= 2 ? parts[parts.size() - 2] : std::string();
    return SameText(parts.back(), base.Name()) && (schema.empty() || SameText(schema, base.Schema()));
}

}  // namespace

std::shared_ptr<Recordset> Recordset::Create() { return std::shared_ptr<Recordset>(new Recordset()); }

void Recordset::OpenRows(RowSet rows, std::shared_ptr<Connection> connection, std::string source,
                         long cursorType, long lockType, std::string table) {
    // A recordset that writes holds its first rows as they were when it opened, so that an edit
    // of a row another program changed meanwhile is refused rather than written over values it
    // never showed. A read-only one reads them when they are first asked for: one whose fields
    // alone are read fetches no row.
    if (lockType != adLockReadOnly && rows.pending) rows.pending->HoldFirstRows();
    if (cursorType != adOpenForwardOnly && rows.pending) rows.pending->KeptWhole();
    rows_ = std::move(rows);
    connection_ = std::move(connection);
    source_ = std::move(source);
    table_ = std::move(table);
    cursorType_ = cursorType;
    lockType_ = lockType;
    fields_.Clear();
    for (size_t i = 0; i < rows_.columns.size(); ++i)
        fields_.Append(std::make_shared<Field>(*this, i, rows_.columns[i]));
    position_ = 0;
    fromEnd_ = -1;
    passed_ = 0;
    currentDeleted_ = false;
    editMode_ = adEditNone;
    keyColumnsRead_ = false;
    open_ = true;
}

void Recordset::Open(const std::string& source, const std::shared_ptr<Connection>& connection,
                     long cursorType, long lockType, long options) {
    if (open_) vb::Raise(adErrObjectOpen, "Operation is not allowed when the object is open.", kRecordsetSource);
    if (!connection) vb::Raise(adErrInvalidConnection, "The connection cannot be used to perform this operation. It is either closed or invalid in this context.", kRecordsetSource);
    Session& session = connection->ActiveSession();
    // However many roads the source is tried by, they wait for a lock one bound between them.
    std::optional<dao::BusyWait::Operation> oneWait;
    if (dao::BusyWait* waits = session.LockWaits()) oneWait.emplace(*waits);
    long kind = Default(options, adCmdUnknown) & ~adExecuteNoRecords;
    std::optional<std::string> table;
    // A command text writes back to the table the provider finds for it; else a plain select of
    // one table (no join, grouping or DISTINCT) writes back to it when the provider describes
    // every column of the result as one of that table's. (The columns of a table joined to
    // itself name one table, but not one row of it.)
    auto read = [&](const std::string& text) {
        return maxRecords_ > 0 ? session.ReadFirst(text, {}, static_cast<size_t>(maxRecords_)) : session.Read(text, {});
    };
    auto readText = [&] {
        RowSet result = read(source);
        // A field whose alias names another column writes to the column it reads, or nothing
        // is written through the text.
        if (!SelectColumns::MapAliases(source, result.columns)) return result;
        table = session.WritableTable(source, false);
        const std::optional<std::vector<std::string>> named =
            table ? std::nullopt : dao::JetSql::UpdatableTableParts(source);
        if (!named) return result;
        const std::string base = OneBaseTable(session, result.columns);
        if (!base.empty() && NamesTable(*named, ObjectName::Parse(base))) table = session.WritableTable(base, true);
        return result;
    };
    // A table by its name: quoted per part when qualified by its schema.
    auto readTable = [&] {
        const ObjectName object = ObjectName::Resolve(session, source);
        RowSet result = read(connection->TableQuery(object));
        table = session.WritableTable(object.Text(), true);
        return result;
    };
    RowSet rows = connection->Guarded([&] {
        if (kind == adCmdTable || kind == adCmdTableDirect) return readTable();
        if (kind == adCmdStoredProc) return session.CallProcedure(source, {});
        if (kind == adCmdText || !LooksLikeName(source)) return readText();
        // A source of unknown kind: a table name first, then a procedure, then text.
        std::exception_ptr tableFailure;
        try {
            return readTable();
        } catch (const vb::Error&) {
            tableFailure = std::current_exception();
        }
        try {
            return session.CallProcedure(source, {});
        } catch (const vb::Error&) {
        }
        try {
            return readText();
        } catch (const vb::Error&) {
            if (ListsTable(session, ObjectName::Parse(source))) std::rethrow_exception(tableFailure);
            throw;
        }
    });
    // A statement that returns no rows (an action query) has run; the recordset stays closed,
    // and what reads it is told so.
    if (!rows.HasRecords()) return;
    OpenRows(std::move(rows), connection, source, Default(cursorType, adOpenForwardOnly),
             Default(lockType, adLockReadOnly), table.value_or(std::string()));
}

void Recordset::Open(const std::shared_ptr<Command>& command, long cursorType, long lockType, long options) {
    if (open_) vb::Raise(adErrObjectOpen, "Operation is not allowed when the object is open.", kRecordsetSource);
    if (!command) vb::Raise(vb::err::ObjectRequired);
    RowSet rows = command->Run({}, options);
    if (!rows.HasRecords()) return;  // an action query run: the recordset stays closed
    OpenRows(std::move(rows), command->ActiveConnection(), command->CommandText(),
             Default(cursorType, adOpenForwardOnly), Default(lockType, adLockReadOnly));
}

void Recordset::SetMaxRecords(long records) {
    if (open_) vb::Raise(adErrObjectOpen, "Operation is not allowed when the object is open.", kRecordsetSource);
    if (records < 0) vb::Raise(vb::err::InvalidProcedureCall);
    maxRecords_ = records;
}

void Recordset::Close() {
    RequireOpen();
    // A change neither written nor cancelled is not dropped: the close is refused and the edit
    // stays pending until Update or CancelUpdate.
    if (editMode_ != adEditNone)
        vb::Raise(adErrIllegalOperation, "Operation is not allowed in this context.", kRecordsetSource);
    open_ = false;
    fields_.Clear();
    rows_ = RowSet();
    editMode_ = adEditNone;
    connection_.reset();
}

long Recordset::State() const { return open_ ? adStateOpen : adStateClosed; }

void Recordset::RequireOpen() const {
    if (!open_) vb::Raise(adErrObjectClosed, "Operation is not allowed when the object is closed.", kRecordsetSource);
}

void Recordset::RequireCurrent() const {
    RequireOpen();
    if (editMode_ == adEditAdd) return;
    if (currentDeleted_ || !HasCurrentRow())
        vb::Raise(adErrNoCurrentRecord,
                  "Either BOF or EOF is True, or the current record has been deleted. Requested "
                  "operation requires a current record.",
                  kRecordsetSource);
}

void Recordset::RequireBackward() const {
    RequireOpen();
    if (cursorType_ == adOpenForwardOnly)
        vb::Raise(kCannotFetchBackward, "Rowset does not support fetching backward.", kRecordsetSource);
}

void Recordset::RequireUpdatable() const {
    RequireOpen();
    if (lockType_ == adLockReadOnly || table_.empty())
        vb::Raise(adErrFeatureNotAvailable,
                  "Current Recordset does not support updating. This may be a limitation of the "
                  "provider, or of the selected locktype.",
                  kRecordsetSource);
}

Fields& Recordset::Fields() {
    RequireOpen();
    return fields_;
}

bool Recordset::RowAt(long position) const {
    // A cursor that moves back keeps every row it reads: once it reads one, the provider may read
    // them all, so that rows left unread hold no lock on the file.
    if (cursorType_ != adOpenForwardOnly && rows_.pending) rows_.pending->KeepEveryRow();
    return position >= 0 && rows_.Fetch(static_cast<size_t>(position) + 1);
}

bool Recordset::HasCurrentRow() const { return fromEnd_ >= 0 ? fromEnd_ > 0 : RowAt(position_); }

RowSet::Row& Recordset::CurrentRow() const {
    if (fromEnd_ >= 0) return rows_.FromLast(static_cast<size_t>(fromEnd_));
    return rows_.rows[static_cast<size_t>(position_)];
}

bool Recordset::Eof() const {
    RequireOpen();
    if (fromEnd_ >= 0) return fromEnd_ == 0;
    return position_ >= 0 && !RowAt(position_);
}

bool Recordset::Bof() const {
    RequireOpen();
    return (fromEnd_ < 0 && position_ < 0) || (passed_ == 0 && !RowAt(0));
}

long Recordset::RecordCount() const {
    RequireOpen();
    if (cursorType_ == adOpenForwardOnly || cursorType_ == adOpenDynamic) return -1;
    rows_.FetchAll();
    return static_cast<long>(rows_.rows.size());
}

long Recordset::AbsolutePosition() const {
    RequireOpen();
    if (!HasCurrentRow()) return -1;
    if (fromEnd_ < 0) return passed_ + position_ + 1;
    rows_.FetchAll();
    return passed_ + static_cast<long>(rows_.rows.size()) - fromEnd_ + 1;
}

bool Recordset::Supports(long options) const {
    RequireOpen();
    long supported = adFind | adNotify;
    if (cursorType_ != adOpenForwardOnly) supported |= adMovePrevious | adBookmark | adApproxPosition | adHoldRecords;
    if (lockType_ != adLockReadOnly && !table_.empty()) {
        supported |= adDelete | adUpdate;
        // A command text adds rows through the table or view it writes to.
        const std::string through = LooksLikeName(source_) ? ObjectName::Parse(source_).Text() : table_;
        if ((options & adAddNew) && connection_ && connection_->ActiveSession().AddsRows(through)) supported |= adAddNew;
        if (lockType_ == adLockBatchOptimistic) supported |= adUpdateBatch;
    }
    return (supported & options) == options;
}

void Recordset::SetPosition(long position) {
    if (editMode_ != adEditNone) FinishEdit();
    fromEnd_ = -1;
    if (position > 0) RowAt(position);
    long size = static_cast<long>(rows_.rows.size());
    position_ = position < -1 ? -1 : position > size ? size : position;
    currentDeleted_ = false;
    if (cursorType_ == adOpenForwardOnly) ForgetPassedRows();
}

void Recordset::Settle() {
    if (fromEnd_ < 0) return;
    rows_.FetchAll();
    position_ = static_cast<long>(rows_.rows.size()) - fromEnd_;
    fromEnd_ = -1;
}

void Recordset::ForgetPassedRows() {
    // In batches, so that each row is moved once or twice, not once a step.
    constexpr long kBatch = 256;
    if (position_ < kBatch) return;
    rows_.rows.erase(rows_.rows.begin(), rows_.rows.begin() + position_);
    passed_ += position_;
    position_ = 0;
}

void Recordset::MoveFirst() {
    RequireOpen();
    if (cursorType_ == adOpenForwardOnly) Settle();
    if (cursorType_ == adOpenForwardOnly && passed_ + position_ > 0) RequireBackward();
    SetPosition(0);
}

void Recordset::MoveLast() {
    RequireBackward();
    rows_.FetchAll();
    SetPosition(static_cast<long>(rows_.rows.size()) - 1);
    if (rows_.rows.empty()) position_ = 0;
}

void Recordset::MoveNext() {
    RequireOpen();
    if (Eof() && editMode_ == adEditNone) RequireCurrent();
    if (editMode_ == adEditInProgress) FinishEdit();
    if (fromEnd_ >= 0 && editMode_ == adEditNone) {
        // The rows after an added one are added ones too: at hand, whatever is still unread
        // before them.
        if (!currentDeleted_) --fromEnd_;
        currentDeleted_ = false;
        return;
    }
    Settle();
    // After a Delete the next record has moved up into the deleted one's place.
    SetPosition(currentDeleted_ ? position_ : position_ + 1);
}

void Recordset::MovePrevious() {
    RequireBackward();
    if (Bof() && editMode_ == adEditNone) RequireCurrent();
    Settle();
    SetPosition(position_ - 1);
}

void Recordset::Move(long records) {
    RequireOpen();
    if (records < 0) RequireBackward();
    if (records != 0) RequireCurrent();
    Settle();
    SetPosition(position_ + records);
}

Variant Recordset::CurrentValue(size_t column) const {
    RequireCurrent();
    if (editMode_ != adEditNone) return editRow_[column];
    return CurrentRow()[column];
}

Variant Recordset::OriginalValue(size_t column) const {
    RequireCurrent();
    if (editMode_ == adEditAdd) return Variant::Null();
    return CurrentRow()[column];
}

void Recordset::SetCurrentValue(size_t column, const Variant& value) {
    RequireUpdatable();
    RequireCurrent();
    Variant assigned = FieldAssignment::Assigned(rows_.columns[column], value, connection_->ActiveSession());
    if (editMode_ == adEditNone) {
        editRow_ = CurrentRow();
        edited_.assign(rows_.columns.size(), false);
        editMode_ = adEditInProgress;
    }
    editRow_[column] = std::move(assigned);
    edited_[column] = true;
}

void Recordset::AddNew() {
    RequireUpdatable();
    if (editMode_ != adEditNone) FinishEdit();
    editRow_.assign(rows_.columns.size(), Variant::Null());
    edited_.assign(rows_.columns.size(), false);
    editMode_ = adEditAdd;
}

void Recordset::CancelUpdate() {
    RequireOpen();
    editMode_ = adEditNone;
}

void Recordset::Update() {
    RequireUpdatable();
    if (editMode_ == adEditNone) return;
    FinishEdit();
}

void Recordset::FinishEdit() {
    long mode = editMode_;
    editMode_ = adEditNone;
    bool stored = true;
    try {
        if (mode == adEditAdd) stored = Insert();
        else if (mode == adEditInProgress) Change();
    } catch (...) {
        editMode_ = mode;  // a failed write keeps the edit, to be corrected or cancelled
        throw;
    }
    // An INSERT whose trigger stored the row where the source does not show it is over: a
    // second Update would store it twice.
    if (!stored) RaiseRowNotFound();
}

std::string Recordset::SourceColumn(size_t column) const {
    const ColumnInfo& info = rows_.columns[column];
    return info.baseColumn.empty() ? info.name : info.baseColumn;
}

std::string Recordset::QuotedTable() const {
    return ObjectName::Parse(table_).Quoted(connection_->ActiveSession());
}

std::vector<size_t> Recordset::KeyColumns() {
    if (keyColumnsRead_) return keyColumns_;
    keyColumns_.clear();
    Session& session = connection_->ActiveSession();
    std::vector<Variant> restriction = ObjectName::Parse(table_).Restrictions();
    RowSet keys = connection_->Guarded([&] { return session.Schema(adSchemaPrimaryKeys, restriction); });
    FilterSchemaRows(adSchemaPrimaryKeys, keys, restriction, session.NamesIgnoreCase());
    int nameColumn = keys.ColumnIndex("COLUMN_NAME");
    for (const auto& key : keys.rows) {
        const std::string name = key[static_cast<size_t>(nameColumn)].ToString();
        for (size_t i = 0; i < rows_.columns.size(); ++i)
            if (SameText(SourceColumn(i), name)) {
                keyColumns_.push_back(i);
                break;
            }
    }
    // Without a key, a row is found by every value of the table it shows but its binary ones:
    // long texts too, which SQLite and PostgreSQL give for their TEXT columns (often all a table
    // has). A value the statement computes (Qty * 2 AS Twice) is no column to find it by.
    if (keyColumns_.empty() || keyColumns_.size() != keys.rows.size()) {
        keyColumns_.clear();
        for (size_t i = 0; i < rows_.columns.size(); ++i)
            if (!IsBinaryType(rows_.columns[i].type) && !rows_.columns[i].computed) keyColumns_.push_back(i);
    }
    std::vector<std::string> names;
    for (size_t column : keyColumns_) names.push_back(SourceColumn(column));
    keyMarkers_ = connection_->Guarded([&] { return session.ComparedMarkers(table_, names); });
    keyColumnsRead_ = true;
    return keyColumns_;
}

std::string Recordset::KeyCondition(const RowSet::Row& row, std::vector<Variant>& values) {
    Session& session = connection_->ActiveSession();
    std::string text;
    const std::vector<size_t> keys = KeyColumns();
    for (size_t k = 0; k < keys.size(); ++k) {
        const size_t column = keys[k];
        text += text.empty() ? " WHERE " : " AND ";
        text += session.QuoteName(SourceColumn(column));
        if (row[column].IsMissing()) {
            text += " IS NULL";
        } else {
            text += " = " + keyMarkers_[k];
            values.push_back(FieldAssignment::Written(rows_.columns[column], row[column], session));
        }
    }
    return text;
}

void Recordset::WriteRow(const std::string& text, const std::vector<Variant>& values) {
    Session& session = connection_->ActiveSession();
    long changed = connection_->Guarded([&] { return session.ChangeOneRow(text, values); });
    if (changed == 0) RaiseRowNotFound();
    if (changed > 1)
        vb::Raise(kRowNotFoundForUpdate,
                  "Key column information is insufficient or incorrect. Too many rows were affected "
                  "by update.",
                  kRecordsetSource);
}

bool Recordset::Insert() {
    Session& session = connection_->ActiveSession();
    RowInsert insert;
    insert.table = table_;
    std::string names, markers;
    for (size_t i = 0; i < editRow_.size(); ++i) {
        if (!edited_[i]) continue;
        insert.given.push_back(SourceColumn(i));
        names += (names.empty() ? "" : ", ") + session.QuoteName(SourceColumn(i));
        markers += markers.empty() ? "?" : ", ?";
        insert.values.push_back(FieldAssignment::Written(rows_.columns[i], editRow_[i], session));
    }
    insert.text = "INSERT INTO " + QuotedTable() +
                  (names.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + markers + ")");
    // The row as the source holds it: its new key (a serial or identity column), defaults and
    // all, so that a later edit or delete of it finds it.
    for (size_t i = 0; i < rows_.columns.size(); ++i) insert.columns.push_back(SourceColumn(i));
    const InsertedRow added = connection_->Guarded([&] { return session.InsertRow(insert); });
    if (added.storedElsewhere) return false;
    // A trigger or rule that cancelled the insert wrote no row: none is added here either, and
    // the addition stays pending, to be corrected or cancelled.
    if (added.written == 0 && !added.row) RaiseRowNotFound();
    // The new row comes after every row of the source; those not read yet stay unread.
    rows_.Append(added.row && added.row->size() == editRow_.size() ? *added.row : editRow_);
    fromEnd_ = 1;
    currentDeleted_ = false;
    return true;
}

void Recordset::Change() {
    Session& session = connection_->ActiveSession();
    std::string assignments;
    std::vector<Variant> values;
    for (size_t i = 0; i < editRow_.size(); ++i) {
        if (!edited_[i]) continue;
        assignments += (assignments.empty() ? "" : ", ") + session.QuoteName(SourceColumn(i)) + " = ?";
        values.push_back(FieldAssignment::Written(rows_.columns[i], editRow_[i], session));
    }
    if (assignments.empty()) return;
    RowSet::Row& row = CurrentRow();
    std::string text = "UPDATE " + QuotedTable() + " SET " + assignments + KeyCondition(row, values);
    WriteRow(text, values);
    row = editRow_;
}

void Recordset::Delete() {
    RequireUpdatable();
    RequireCurrent();
    if (editMode_ == adEditAdd) {
        editMode_ = adEditNone;
        return;
    }
    editMode_ = adEditNone;
    std::vector<Variant> values;
    std::string text = "DELETE FROM " + QuotedTable() + KeyCondition(CurrentRow(), values);
    WriteRow(text, values);
    if (fromEnd_ >= 0) rows_.EraseFromLast(static_cast<size_t>(fromEnd_--));
    else rows_.rows.erase(rows_.rows.begin() + position_);
    currentDeleted_ = true;
}

void Recordset::Find(const std::string& criteria, long skipRecords, long searchDirection) {
    RequireOpen();
    FindCriteria find = FindCriteria::Parse(criteria);
    int column = rows_.ColumnIndex(find.Column());
    if (column < 0) RaiseItemNotFound();
    if (searchDirection == adSearchBackward) RequireBackward();
    Settle();
    long step = searchDirection == adSearchBackward ? -1 : 1;
    long start = position_ + (currentDeleted_ && step > 0 ? 0 : skipRecords * step);
    if (editMode_ != adEditNone) FinishEdit();
    // The source's comparison of text; once the connection is closed, the rows kept are searched
    // without it.
    const Session* session = connection_ && connection_->State() == adStateOpen ? &connection_->ActiveSession() : nullptr;
    const FindCriteria::TextOrder order = [session](const Variant& value, const std::string& text) {
        return session ? session->CompareText(value, text) : Session::TextNoCase(value, text);
    };
    const FindCriteria::TextFold fold = [session](const std::string& text) {
        return session ? session->CaseFolded(text) : vb::UCase(text);
    };
    const bool dateField = IsDateType(rows_.columns[static_cast<size_t>(column)].type);
    for (long i = start; RowAt(i); i += step) {
        if (find.Matches(rows_.rows[static_cast<size_t>(i)][static_cast<size_t>(column)], dateField, order, fold)) {
            SetPosition(i);
            return;
        }
        if (cursorType_ == adOpenForwardOnly) {
            // The rows searched past are gone to a forward-only cursor whether one meets the
            // criteria or not.
            position_ = i;
            ForgetPassedRows();
            i = position_;
        }
    }
    SetPosition(step > 0 ? static_cast<long>(rows_.rows.size()) : -1);
}

}  // namespace ado
