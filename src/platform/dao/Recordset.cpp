/*
 * Holds the rows of a DAO recordset in the order the source gave them and lays a recordset order
 * over them. A row number indexes rows_.rows, deleted_ and the keys, and stays the same until the
 * rows are loaded again; a position indexes order_, which gives the row number there. Navigation,
 * Find and Seek only change position_, and rows are fetched when a position needs them. AddNew or
 * Edit fills buffer_, field assignments change it, and Update writes the changed fields to the
 * backend and reads the row back. Moving away drops an edit that was not updated.
 */
#include "platform/dao/Recordset.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_set>

#include "platform/dao/Constants.h"
#include "platform/dao/Criteria.h"
#include "platform/dao/FieldType.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JoinedRowWriter.h"
#include "platform/vb/Error.h"

namespace dao {

Recordset::Recordset(std::shared_ptr<JetBackend> backend, Source source, int type, long options)
    : backend_(std::move(backend)), source_(std::move(source)), type_(type), options_(options) {
    Load();
}

Recordset::~Recordset() = default;

// Runs on opening and again on Requery. The chosen index name outlives a Requery, so the new rows
// are put in its order again; when first opened no index is set.
void Recordset::Load() {
    rows_ = source_.isTable ? backend_->ReadTable(source_.text)
                            : backend_->ReadQuery(source_.text, source_.parameters);
    // deleted_ and order_ must match the rows already held before the first Fetch, which extends
    // them only by the rows it adds itself.
    deleted_.assign(rows_.rows.size(), false);
    order_.resize(rows_.rows.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    fields_.Clear();
    long ordinal = 0;
    // The ordinal given to a field is also its column in each row and in buffer_.
    for (const auto& f : rows_.fields) fields_.Add(std::make_shared<Field>(f, ordinal++, this));
    if (type_ == dbOpenTable) indexes_ = backend_->Table(source_.text).indexes;
    if (!index_.empty()) SortByIndex();
    editMode_ = dbEditNone;
    added_ = 0;
    // The first row is current, and counts as reached, from the start; it is read when first
    // asked for, so a recordset whose rows nobody asks for need not have its query run.
    highWater_ = 0;
    position_ = 0;
}

// Keeps deleted_ and order_ as long as the rows: with 3 rows held, Fetch(5) on a longer source
// adds rows 3 and 4 to both. It is const because questions such as Eof have to read ahead.
bool Recordset::Fetch(size_t count) const {
    size_t before = rows_.rows.size();
    bool enough = rows_.Fetch(count);
    for (size_t row = before; row < rows_.rows.size(); ++row) {
        deleted_.push_back(false);
        order_.push_back(row);
    }
    return enough;
}

// The sign is tested first because -1 cast to size_t plus 1 wraps to 0, a count that asks for no
// row at all.
bool Recordset::RowAt(long position) const {
    return position >= 0 && Fetch(static_cast<size_t>(position) + 1);
}

// Close lets go of the backend, so public methods call this before they use it.
void Recordset::CheckOpen() const {
    if (closed_) RaiseJet(err::ObjectInvalid);
}

bool Recordset::Updatable() const {
    CheckOpen();
    return !backend_->ReadOnly() && rows_.updatable
           && (type_ == dbOpenTable || type_ == dbOpenDynaset) && !(options_ & dbReadOnly);
}

void Recordset::CheckUpdatable() const {
    // Rows this engine cannot write back (a real Jet file, a saved query's view) refuse as a
    // read-only database does.
    if (!Updatable() || (rows_.table.empty() && rows_.joined.Empty())) RaiseJet(err::ReadOnly);
}

// Before the first row (-1) is not the end. An empty recordset stays at position 0 with no row
// there, so both Eof and Bof are true.
bool Recordset::Eof() const {
    CheckOpen();
    return position_ >= 0 && !RowAt(position_);
}

bool Recordset::Bof() const {
    CheckOpen();
    return position_ < 0 || !RowAt(0);
}

long Recordset::RecordCount() const {
    CheckOpen();
    // A table knows its size; other types count the rows reached so far and those added here.
    if (type_ == dbOpenTable) FetchAll();
    else RowAt(0);
    long count = 0;
    long last = type_ == dbOpenTable ? static_cast<long>(order_.size()) - 1 : highWater_;
    // With 10 source rows and two MoveNext calls, highWater_ is 2 and the count is 3. Added rows
    // have the last row numbers: with 2 added to 10, rows 10 and 11 count wherever the index order
    // puts them. Deleted rows never count.
    for (long p = 0; p < static_cast<long>(order_.size()); ++p) {
        size_t row = order_[static_cast<size_t>(p)];
        bool added = row >= rows_.rows.size() - static_cast<size_t>(added_);
        if (!deleted_[row] && (p <= last || added)) ++count;
    }
    return count;
}

bool Recordset::HasCurrent() const {
    return RowAt(position_);
}

// A deleted row can still be current, since Delete does not move; callers that read or change the
// row test deleted_ themselves.
size_t Recordset::CurrentRow() const {
    CheckOpen();
    if (!HasCurrent()) RaiseJet(err::NoCurrentRecord);
    return order_[static_cast<size_t>(position_)];
}

void Recordset::Visit() {
    if (HasCurrent()) highWater_ = std::max(highWater_, position_);
}

void Recordset::StartAt(long position, int step) {
    while (RowAt(position) && deleted_[order_[static_cast<size_t>(position)]]) position += step;
    // Taken after the loop, because RowAt may have lengthened order_. Running off the front gives
    // -1 and running off the end gives order_.size(), the two places without a row.
    long size = static_cast<long>(order_.size());
    position_ = position < 0 ? -1 : std::min(position, size);
    Visit();
}

// Throws the buffered values away without an error; nothing was sent to the table before Update.
void Recordset::LeaveEdit() {
    editMode_ = dbEditNone;
    buffer_.clear();
    dirty_.clear();
}

void Recordset::MoveFirst() {
    CheckOpen();
    // A forward-only recordset may still be asked for its first row as long as no later one has
    // been reached.
    if (type_ == dbOpenForwardOnly && highWater_ > 0) RaiseJet(err::InvalidOperation);
    LeaveEdit();
    StartAt(0, 1);
    if (!HasCurrent()) RaiseJet(err::NoCurrentRecord);
}

void Recordset::MoveLast() {
    CheckOpen();
    LeaveEdit();
    // The last position is known only once the whole source is read.
    FetchAll();
    StartAt(static_cast<long>(order_.size()) - 1, -1);
    if (!HasCurrent()) {
        // With no row left the backward search ended at -1; the recordset is put at its end before
        // the error is raised.
        position_ = static_cast<long>(order_.size());
        RaiseJet(err::NoCurrentRecord);
    }
}

void Recordset::MoveNext() {
    CheckOpen();
    // Leaving the last row is no error and ends at EOF; only a further MoveNext from there raises.
    if (Eof()) RaiseJet(err::NoCurrentRecord);
    LeaveEdit();
    StartAt(position_ + 1, 1);
}

void Recordset::MovePrevious() {
    CheckOpen();
    if (type_ == dbOpenForwardOnly) RaiseJet(err::InvalidOperation);
    if (Bof()) RaiseJet(err::NoCurrentRecord);
    LeaveEdit();
    StartAt(position_ - 1, -1);
}

void Recordset::Move(long rows) {
    CheckOpen();
    if (rows < 0 && type_ == dbOpenForwardOnly) RaiseJet(err::InvalidOperation);
    if (!HasCurrent() && rows != 0) RaiseJet(err::NoCurrentRecord);
    LeaveEdit();
    int step = rows < 0 ? -1 : 1;
    // Deleted rows are stepped over without being counted: from position 1 with row 2 deleted,
    // Move 2 reaches 3, then 4. Going too far stops at BOF or EOF without an error.
    for (long n = 0; n < std::abs(rows) && HasCurrent(); ++n) StartAt(position_ + step, step);
}

Value Recordset::FieldValue(long ordinal) const {
    CheckOpen();
    // During an edit the buffer answers, so after AddNew fields can be read even where there is no
    // current row.
    if (editMode_ != dbEditNone) return buffer_[static_cast<size_t>(ordinal)];
    size_t row = CurrentRow();
    if (deleted_[row]) RaiseJet(err::RecordIsDeleted);
    return rows_.rows[row][static_cast<size_t>(ordinal)];
}

namespace {

// 3421 "Data type conversion error.": what the engine raises for a value assigned to a field
// that reads as no value of the field's type.
constexpr long kDataTypeConversion = 3421;

// `value` as a field of DAO type `type` holds it: VB's conversion, where it succeeds; a value it
// cannot convert (an empty text box's "" for a number) is the engine's conversion error, not
// VB's 13.
Value AssignedValue(const Value& value, int type) {
    try {
        return FieldType::Coerce(value, type);
    } catch (const vb::Error& error) {
        if (error.Number() == vb::err::TypeMismatch) RaiseJet(kDataTypeConversion);
        throw;
    }
}

}  // namespace

void Recordset::SetFieldValue(long ordinal, const Value& value) {
    CheckOpen();
    if (editMode_ == dbEditNone) RaiseJet(err::UpdateWithoutEdit);
    const FieldInfo& info = rows_.fields[static_cast<size_t>(ordinal)];
    // The one side's key of a join's row stays what the many side refers to; a new row may give
    // it (a new one-side record).
    const bool joinKey = !rows_.joined.Empty() && editMode_ == dbEditInProgress && !(info.attributes & dbUpdatableField);
    if ((info.attributes & dbAutoIncrField) || info.sourceField.empty() || joinKey)
        RaiseJet(err::FieldNotUpdatable);
    // Conversion and the size check come before the buffer is touched, so a refused value leaves
    // the field as it was and unmarked.
    Value coerced = AssignedValue(value, info.type);
    FieldType::RequireFits(coerced, info.type, info.size);
    buffer_[static_cast<size_t>(ordinal)] = coerced;
    dirty_[static_cast<size_t>(ordinal)] = true;
}

void Recordset::AddNew() {
    CheckOpen();
    CheckUpdatable();
    LeaveEdit();
    // A new row starts all Null with nothing marked as changed; fields never assigned are left out
    // of the INSERT.
    buffer_.assign(rows_.fields.size(), Value::Null());
    dirty_.assign(rows_.fields.size(), false);
    for (size_t i = 0; i < rows_.fields.size() && !rows_.table.empty(); ++i) {
        if (rows_.fields[i].attributes & dbAutoIncrField) {
            // The number is given now, readable before Update, as the engine does.
            buffer_[i] = Value(static_cast<long long>(backend_->ReserveAutoNumber(rows_.table)));
            // Marked as changed so that Update sends the reserved number; SetFieldValue refuses
            // such a field, so it would otherwise be missing from the INSERT.
            dirty_[i] = true;
        }
    }
    // Set last, so that an error while reserving a number leaves no edit open.
    editMode_ = dbEditAdd;
}

void Recordset::Edit() {
    CheckOpen();
    CheckUpdatable();
    size_t row = CurrentRow();
    if (deleted_[row]) RaiseJet(err::RecordIsDeleted);
    // The edit works on a copy; the held row keeps its values until Update has written them.
    buffer_ = rows_.rows[row];
    dirty_.assign(rows_.fields.size(), false);
    editMode_ = dbEditInProgress;
}

void Recordset::Update() {
    CheckOpen();
    if (editMode_ == dbEditNone) RaiseJet(err::UpdateWithoutEdit);
    if (!rows_.joined.Empty()) {
        UpdateJoined();
        return;
    }
    std::vector<std::string> names;
    std::vector<Value> values;
    for (size_t i = 0; i < rows_.fields.size(); ++i) {
        // Names and values are collected in pairs, under the table's own field names, which may
        // differ from the recordset's. Columns without a source field cannot be written.
        if (!dirty_[i] || rows_.fields[i].sourceField.empty()) continue;
        names.push_back(rows_.fields[i].sourceField);
        values.push_back(buffer_[i]);
    }
    size_t row;
    if (editMode_ == dbEditAdd) {
        // The INSERT comes first: if it fails, no row is added here and the edit stays open with
        // its values.
        std::int64_t key = backend_->InsertRow(rows_.table, names, values);
        // Must come before the key is stored: AppendRow reads the rest of the source first, so
        // that the new key lands at the new row's number.
        row = AppendRow();
        rows_.keys.push_back(key);
    } else {
        row = CurrentRow();
        backend_->UpdateRow(rows_.table, rows_.keys[row], names, values);
    }
    // Read back so that the row shows what the table now holds, including fields that were not
    // part of the statement.
    if (auto fresh = backend_->ReadRow(rows_.table, rows_.keys[row], rows_.fields))
        rows_.rows[row] = std::move(*fresh);
    Updated(row);
}

void Recordset::UpdateJoined() {
    JoinedRowWriter writer(*backend_, rows_);
    auto& keys = *rows_.joined.keys;
    size_t row;
    if (editMode_ == dbEditAdd) {
        std::vector<std::int64_t> records = writer.Add(buffer_, dirty_);
        // As in Update, the row is appended before its keys, so that both get the same number.
        // Here a row has a list of record keys instead of one.
        row = AppendRow();
        keys.push_back(std::move(records));
    } else {
        row = CurrentRow();
        writer.Edit(keys[row], buffer_, dirty_);
    }
    writer.Reread(keys[row], rows_.rows[row]);
    Updated(row);
}

// Does not store a key; the caller has to add it straight afterwards, or keys and rows no longer
// line up.
size_t Recordset::AppendRow() {
    FetchAll();  // the new row comes after every row of the source
    const size_t row = rows_.rows.size();
    rows_.rows.push_back(buffer_);
    deleted_.push_back(false);
    order_.push_back(row);
    ++added_;
    return row;
}

void Recordset::Updated(size_t row) {
    lastModified_ = row;
    // Read before LeaveEdit, which resets the mode.
    bool added = editMode_ == dbEditAdd;
    LeaveEdit();
    if (added && !index_.empty()) {
        // Sorting moves rows to other positions, so the current row is remembered by its number
        // and looked up again. If row 4 was at position 2 and the new row sorts before it,
        // position_ becomes 3.
        size_t current = HasCurrent() ? order_[static_cast<size_t>(position_)] : SIZE_MAX;
        SortByIndex();
        auto it = std::find(order_.begin(), order_.end(), current);
        if (current != SIZE_MAX && it != order_.end()) position_ = it - order_.begin();
    }
}

void Recordset::CancelUpdate() {
    CheckOpen();
    if (editMode_ == dbEditNone) RaiseJet(err::UpdateWithoutEdit);
    LeaveEdit();
}

void Recordset::Delete() {
    CheckOpen();
    CheckUpdatable();
    size_t row = CurrentRow();
    if (deleted_[row]) RaiseJet(err::RecordIsDeleted);
    LeaveEdit();
    if (rows_.joined.Empty()) backend_->DeleteRow(rows_.table, rows_.keys[row]);
    else JoinedRowWriter(*backend_, rows_).Delete((*rows_.joined.keys)[row]);
    // Marked only after the backend has deleted it. The row keeps its number and position, so
    // other bookmarks stay good; it remains current, and reading it raises an error until the
    // caller moves.
    deleted_[row] = true;
}

// Returns the keys of the matching rows, or nullopt when the caller has to compare in memory. A
// name that is no field of the recordset is an error.
std::optional<std::vector<std::int64_t>> Recordset::SqlMatches(const Criteria& criteria) const {
    // The engine answers by SQL when every column named is a base column of the one table.
    if (rows_.table.empty()) return std::nullopt;
    for (const auto& name : criteria.Columns()) {
        Field* field = fields_.Find(name);
        if (!field) RaiseJet(err::UnknownFieldName, name);
        // A renamed or computed column has a name the table does not know, so SQL on the table
        // could not use it.
        if (!EqualsNoCase(field->SourceField(), field->Name())) return std::nullopt;
    }
    return backend_->MatchingKeys(rows_.table, criteria);
}

void Recordset::Find(const std::string& text, long from, int step) {
    CheckOpen();
    if (type_ == dbOpenTable || type_ == dbOpenForwardOnly) RaiseJet(err::NotSupportedForObject);
    // Comes before the size is taken, because building the matcher reads every remaining row.
    auto matches = RowMatcher(text);
    long size = static_cast<long>(order_.size());
    for (long p = from; p >= 0 && p < size; p += step) {
        size_t row = order_[static_cast<size_t>(p)];
        if (deleted_[row] || !matches(row)) continue;
        position_ = p;
        noMatch_ = false;
        Visit();
        return;
    }
    // A failed search leaves position_ where it was; only NoMatch tells of it.
    noMatch_ = true;
}

std::function<bool(size_t)> Recordset::RowMatcher(const std::string& text) {
    // Fields compared with literals are answered by the engine's SQL on a table's rows, or in
    // memory; any other expression (functions, operators) is run as the engine runs a WHERE.
    std::optional<Criteria> criteria;
    try {
        criteria.emplace(text);
    } catch (const vb::Error& error) {
        // Only a syntax Criteria does not understand falls through to the engine's own test; other
        // errors go to the caller.
        if (error.Number() != err::SyntaxInCriteria) throw;
    }
    if (!criteria) {
        std::shared_ptr<JetBackend::RowTest> test = backend_->CriteriaTest(text, rows_.fields);
        LeaveEdit();
        FetchAll();
        return [this, test](size_t row) { return test->Matches(rows_.rows[row]); };
    }
    // Done before LeaveEdit, so an unknown field name raises its error with the edit still open.
    criteria->ConvertLiterals([&](const std::string& name) {
        Field* field = fields_.Find(name);
        if (!field) RaiseJet(err::UnknownFieldName, name);
        return field->Type();
    });
    LeaveEdit();
    FetchAll();
    auto shared = std::make_shared<Criteria>(std::move(*criteria));
    if (auto keys = SqlMatches(*shared)) {
        // The SQL runs once for the whole search; each row is then a lookup of its key in the set.
        auto matching = std::make_shared<std::unordered_set<std::int64_t>>(keys->begin(), keys->end());
        return [this, matching](size_t row) { return matching->count(rows_.keys[row]) > 0; };
    }
    return [this, shared](size_t row) {
        const auto& values = rows_.rows[row];
        return shared->Matches([&](const std::string& name) -> const Value& {
            Field* field = fields_.Find(name);
            if (!field) RaiseJet(err::UnknownFieldName, name);
            return values[static_cast<size_t>(field->OrdinalPosition())];
        });
    };
}

void Recordset::FindFirst(const std::string& criteria) { Find(criteria, 0, 1); }
void Recordset::FindLast(const std::string& criteria) {
    FetchAll();
    Find(criteria, static_cast<long>(order_.size()) - 1, -1);
}
void Recordset::FindNext(const std::string& criteria) {
    // Without a current row, at BOF or EOF, the search begins at the first row.
    Find(criteria, HasCurrent() ? position_ + 1 : 0, 1);
}
void Recordset::FindPrevious(const std::string& criteria) {
    // Without a current row the search begins at the last one, whose position is known only when
    // all rows are read.
    if (!HasCurrent()) FetchAll();
    Find(criteria, HasCurrent() ? position_ - 1 : static_cast<long>(order_.size()) - 1, -1);
}

const IndexInfo* Recordset::CurrentIndex() const {
    for (const auto& index : indexes_)
        if (EqualsNoCase(index.name, index_)) return &index;
    return nullptr;
}

void Recordset::SetIndex(const std::string& name) {
    CheckOpen();
    if (type_ != dbOpenTable) RaiseJet(err::NotSupportedForObject);
    std::string previous = index_;
    // CurrentIndex looks up index_, so the new name is put in place to be tested and the former
    // one restored when the table has no such index.
    index_ = name;
    if (!name.empty() && !CurrentIndex()) {
        index_ = previous;
        RaiseJet(err::ItemNotFound);
    }
    LeaveEdit();
    if (!index_.empty()) SortByIndex();
    StartAt(0, 1);
}

void Recordset::SortByIndex() {
    const IndexInfo* index = CurrentIndex();
    if (!index) return;
    FetchAll();
    std::vector<std::pair<size_t, bool>> columns;  // field ordinal, descending
    for (const auto& f : index->fields)
        if (Field* field = fields_.Find(f.name))
            columns.push_back({static_cast<size_t>(field->OrdinalPosition()), f.descending});
    auto compare = [&](size_t a, size_t b) {
        for (const auto& [column, descending] : columns) {
            const Value& x = rows_.rows[a][column];
            const Value& y = rows_.rows[b][column];
            // Nulls are settled first, as CompareJet's result is dereferenced. A Null sorts before
            // every value in an ascending column and after every value in a descending one.
            int c = x.IsNull() ? (y.IsNull() ? 0 : -1) : (y.IsNull() ? 1 : *CompareJet(x, y));
            if (c) return descending ? c > 0 : c < 0;
        }
        // Equal keys fall back on the row number, so the result does not depend on the index used
        // before, and an added row follows older rows with the same key.
        return a < b;
    };
    std::stable_sort(order_.begin(), order_.end(), compare);
}

void Recordset::Seek(const std::string& comparison, const std::vector<Value>& keys) {
    CheckOpen();
    if (type_ != dbOpenTable) RaiseJet(err::NotSupportedForObject);
    const IndexInfo* index = CurrentIndex();
    if (!index) RaiseJet(err::NoCurrentIndex);
    // Fewer values than the index has fields are allowed; the row is then compared on the leading
    // fields only.
    if (keys.empty() || keys.size() > index->fields.size()) RaiseJet(err::InvalidArgument);
    LeaveEdit();
    FetchAll();
    // -1, 0 or 1: the row's key against the sought key, over the key values given.
    auto compareRow = [&](size_t row) {
        for (size_t k = 0; k < keys.size(); ++k) {
            Field* field = fields_.Find(index->fields[k].name);
            const Value& v = rows_.rows[row][static_cast<size_t>(field->OrdinalPosition())];
            int c = v.IsNull() ? (keys[k].IsNull() ? 0 : -1) : (keys[k].IsNull() ? 1 : *CompareJet(v, keys[k]));
            // Comparisons follow the index order, not the values: in a descending index, 7 against
            // a sought 10 gives -1, turned to 1, so ">" finds it.
            if (index->fields[k].descending) c = -c;
            if (c) return c;
        }
        return 0;
    };
    long size = static_cast<long>(order_.size());
    // "<" and "<=" search from the end to find the nearest row: among 1, 3, 5, 7, "<" 5 stops at
    // 3, while ">=" 4 going forward stops at 5.
    bool backward = comparison == "<" || comparison == "<=";
    for (long n = 0; n < size; ++n) {
        long p = backward ? size - 1 - n : n;
        size_t row = order_[static_cast<size_t>(p)];
        if (deleted_[row]) continue;
        int c = compareRow(row);
        bool hit = comparison == "=" ? c == 0
                   : comparison == ">=" ? c >= 0
                   : comparison == ">" ? c > 0
                   : comparison == "<=" ? c <= 0
                   : comparison == "<" ? c < 0
                   : (RaiseJet(err::InvalidArgument), false);
        if (hit) {
            position_ = p;
            noMatch_ = false;
            Visit();
            return;
        }
    }
    noMatch_ = true;
}

// The row number, not the position, so a bookmark still finds its row after an index has reordered
// the recordset: row 7 sorted to the front is at position 0 but keeps "7".
std::string Recordset::Bookmark() const {
    return std::to_string(CurrentRow());
}

void Recordset::SetBookmark(const std::string& bookmark) {
    CheckOpen();
    size_t row = std::strtoul(bookmark.c_str(), nullptr, 10);
    auto it = std::find(order_.begin(), order_.end(), row);
    // The row may belong to the part of the source not read yet, so the rest is read before the
    // bookmark is refused.
    if (it == order_.end() && rows_.pending) {
        FetchAll();
        it = std::find(order_.begin(), order_.end(), row);
    }
    // Empty text has to be refused by itself, since strtoul turns it into 0, the number of the
    // first row.
    if (bookmark.empty() || it == order_.end()) RaiseJet(err::NotValidBookmark);
    LeaveEdit();
    position_ = it - order_.begin();
    Visit();
}

// The bookmark of the row last written by Update. AddNew does not make the new row current, so
// SetBookmark with this value is the way to it.
std::string Recordset::LastModified() const {
    CheckOpen();
    if (!lastModified_) RaiseJet(err::NotValidBookmark);
    return std::to_string(*lastModified_);
}

// Rows are numbered anew, so bookmarks taken before do not carry over to the new rows.
void Recordset::Requery() {
    CheckOpen();
    Load();
}

void Recordset::Close() {
    if (closed_) RaiseJet(err::ObjectInvalid);
    closed_ = true;
    rows_ = RowSet();  // its statement goes before the connection may
    backend_.reset();
    order_.clear();
    deleted_.clear();
}

}  // namespace dao
