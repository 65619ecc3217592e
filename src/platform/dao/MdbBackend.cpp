#include "platform/dao/MdbBackend.h"

#include <glib.h>
// mdbtools.h opens an extern "C" block; glib must come first.
#include <mdbtools.h>

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

#include "platform/dao/Constants.h"
#include "platform/dao/FieldType.h"
#include "platform/dao/JetColumnOrder.h"
#include "platform/dao/JetCriteria.h"
#include "platform/dao/JetCrosstab.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetFileProbe.h"
#include "platform/dao/JetFileVersion.h"
#include "platform/dao/JetHeader.h"
#include "platform/dao/JetLexer.h"
#include "platform/dao/MdbComplaints.h"
#include "platform/dao/JetStoredIndexes.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/QueryWriteThrough.h"
#include "platform/dao/SqliteBackend.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"

namespace dao {

namespace {

constexpr size_t kBindSize = 256 * 1024;
constexpr int kObjectTable = 1, kObjectLinkedOdbc = 4, kObjectQuery = 5, kObjectLinkedJet = 6;

MdbHandle* Handle(void* mdb) { return static_cast<MdbHandle*>(mdb); }

// The room a column's value needs as text: memo and OLE data up to the bind size, text its
// length in UTF-8, anything else a number or date as mdbtools writes it. Buffers of the full
// bind size for every column made each table read allocate megabytes.
// (No column: the room for any number or date.)
size_t BindBufferSize(const MdbColumn* column) {
    switch (column ? column->col_type : MDB_INT) {
    case MDB_MEMO: case MDB_OLE: case MDB_COMPLEX: return kBindSize + 1;
    case MDB_TEXT: case MDB_BINARY: return static_cast<size_t>(std::max(column->col_size, 1)) * 3 + 16;
    default: return 256;
    }
}

// A crosstab whose headings are not listed in the statement: its columns are the values its rows
// give, so describing it needs the rows.
bool HeadingsFromRows(const std::string& jetSql) {
    auto crosstab = JetCrosstab::Parse(jetSql);
    return crosstab && crosstab->FixedHeadings().empty();
}

std::string Ansi(const char* utf8) { return utf8 ? vb::Utf8ToAnsi(utf8) : std::string(); }

int DaoType(int mdbType) {
    switch (mdbType) {
    case MDB_REPID: return dbGUID;
    case MDB_NUMERIC: return dbDecimal;
    case MDB_COMPLEX: return dbLong;
    default: return mdbType;
    }
}

// The position of the field `name` of a system table's rows; -1 when it has none.
long ColumnOf(const RowSet& rows, const char* name) {
    for (size_t i = 0; i < rows.fields.size(); ++i)
        if (EqualsNoCase(rows.fields[i].name, name)) return static_cast<long>(i);
    return -1L;
}

Value ParseValue(const FieldInfo& field, const char* text, int length) {
    std::string s(text, static_cast<size_t>(std::max(length, 0)));
    switch (field.type) {
    case dbBoolean: return Value(s == "1" || s == "-1" || s == "true");
    case dbByte: return Value::Byte(std::atoi(s.c_str()));
    case dbInteger: return Value::Integer(std::atoi(s.c_str()));
    case dbLong: return Value(static_cast<long long>(std::atoll(s.c_str())));
    case dbCurrency: return Value::Currency(std::strtod(s.c_str(), nullptr));
    case dbDecimal: return Value(std::strtod(s.c_str(), nullptr));
    case dbBinary: return Value::Binary(s);
    default: return Value::FromUtf8(s);
    }
}

// Where the value of `column` in the row just fetched starts on the row's page, when it fills
// `size` bytes there; nullopt for a Null (libmdb gives it no bytes) or a value off the page.
std::optional<int> StoredAt(MdbHandle* mdb, const MdbColumn* column, int size) {
    int start = column->cur_value_start;
    if (column->cur_value_len != size || start < 0 || start + size > static_cast<int>(mdb->fmt->pg_size))
        return std::nullopt;
    return start;
}

// The date of the row just fetched, read as the file stores it (libmdb's text for a date knows
// none before 1900 nor far ahead): the 8 bytes libmdb found on the row's page.
Value StoredDate(MdbHandle* mdb, const MdbColumn* column) {
    auto start = StoredAt(mdb, column, 8);
    if (!start) return Value::Null();
    auto date = JetDate::FromStored(mdb_get_double(mdb->pg_buf, *start));
    return date ? Value::Date(*date) : Value::Null();
}

// The currency value of the row just fetched, read as the file stores it: 8 bytes, a signed
// count of ten-thousandths. libmdb's text for it costs more than reading the rest of the row.
Value StoredCurrency(MdbHandle* mdb, const MdbColumn* column) {
    auto start = StoredAt(mdb, column, 8);
    if (!start) return Value::Null();
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | mdb->pg_buf[*start + i];
    return Value::CurrencyScaled(static_cast<std::int64_t>(bits));
}

// The Double or Single of the row just fetched, read as the file stores it: libmdb's text for a
// Double keeps 16 significant digits and for a Single 8, fewer than either needs to come back
// as the number it was (32.169999999999995 read back from its text is 32.169999999999987).
Value StoredDouble(MdbHandle* mdb, const MdbColumn* column) {
    auto start = StoredAt(mdb, column, 8);
    return start ? Value(mdb_get_double(mdb->pg_buf, *start)) : Value::Null();
}

Value StoredSingle(MdbHandle* mdb, const MdbColumn* column) {
    auto start = StoredAt(mdb, column, 4);
    return start ? Value::Single(mdb_get_single(mdb->pg_buf, *start)) : Value::Null();
}

// The columns read from the row's page rather than from libmdb's text, each type with its reader.
struct StoredReader {
    int type;
    Value (*read)(MdbHandle* mdb, const MdbColumn* column);
};
constexpr StoredReader kStoredReaders[] = {
    {MDB_DATETIME, StoredDate}, {MDB_MONEY, StoredCurrency}, {MDB_DOUBLE, StoredDouble}, {MDB_FLOAT, StoredSingle},
};

// The reader of `column` when it is read from the page; nullptr when from libmdb's text.
const StoredReader* StoredReaderOf(const MdbColumn* column) {
    for (const StoredReader& reader : kStoredReaders)
        if (reader.type == column->col_type) return &reader;
    return nullptr;
}

// Which columns of the row just fetched are Null, read from the row's null mask as libmdb cracks
// the row. libmdb's bound text of a Null and of a zero-length string is the same "" of length 0
// (`lengths`); only the mask tells them apart (a set bit is a present value, even of length 0).
// A row that does not crack again keeps the lengths' answer.
void ReadNullFlags(MdbHandle* mdb, MdbTableDef* table, const std::vector<int>& lengths, std::vector<MdbField>& fields,
                   std::vector<bool>& isNull) {
    constexpr int kOffsetMask = 0x1fff;  // a row's offset on its page, without the flags above it
    int start = 0;
    size_t size = 0;
    bool cracked = table->cur_row > 0 && mdb_find_row(mdb, static_cast<int>(table->cur_row) - 1, &start, &size) == 0
                   && mdb_crack_row(table, start & kOffsetMask, size, fields.data()) >= 0;
    for (size_t i = 0; i < isNull.size(); ++i) isNull[i] = cracked ? fields[i].is_null != 0 : lengths[i] == 0;
}

// The bytes of the definition of `table` as the file stores it: its pages joined, each page after
// the first without its 8-byte header. Stops at a page that is no definition page (a damaged
// chain), leaving the bytes short.
std::string DefinitionBytes(MdbHandle* mdb, const MdbTableDef* table) {
    constexpr unsigned char kDefinitionPage = 0x02;
    constexpr size_t kPageHeader = 8;
    constexpr int kMostPages = 256;
    const size_t pageSize = mdb->fmt->pg_size;
    std::string bytes;
    guint32 page = table->entry->table_pg;
    for (int count = 0; page != 0 && count < kMostPages; ++count) {
        if (mdb_read_pg(mdb, page) != static_cast<ssize_t>(pageSize) || mdb->pg_buf[0] != kDefinitionPage) break;
        const char* data = reinterpret_cast<const char*>(mdb->pg_buf);
        size_t from = count == 0 ? 0 : kPageHeader;
        bytes.append(data + from, pageSize - from);
        page = static_cast<guint32>(mdb_get_int32(mdb->pg_buf, 4));
    }
    return bytes;
}

// The field of `fields` (the table's columns in order) whose column number is `number`; nullptr
// when none has it.
const FieldInfo* FieldNumbered(const MdbTableDef* table, const std::vector<FieldInfo>& fields, int number) {
    for (size_t i = 0; i < fields.size() && i < table->num_cols; ++i)
        if (static_cast<const MdbColumn*>(g_ptr_array_index(table->columns, i))->col_num == number) return &fields[i];
    return nullptr;
}

// The key columns of `index` (the table's logical index `position`) as fields of `fields`, the
// table's columns in order. Read from the definition's own indexes where they could be read:
// libmdb pairs a logical index with the real index of the same number, which is not where a
// logical index points once an index is deleted or several share one, and then finds no columns.
// Either names a key's column by its number.
std::vector<IndexFieldInfo> IndexKeys(const MdbTableDef* table, const MdbIndex* index, size_t position,
                                      const std::optional<std::vector<JetStoredIndexes::Index>>& stored,
                                      const std::vector<FieldInfo>& fields) {
    std::vector<JetStoredIndexes::Key> keys;
    if (stored) {
        keys = (*stored)[position].keys;
    } else {
        for (unsigned k = 0; k < index->num_keys; ++k)
            keys.push_back({index->key_col_num[k] - 1, index->key_col_order[k] == MDB_DESC});
    }
    std::vector<IndexFieldInfo> named;
    for (const JetStoredIndexes::Key& key : keys)
        if (const FieldInfo* field = FieldNumbered(table, fields, key.columnNumber)) named.push_back({field->name, key.descending});
    return named;
}

// libmdb lists a table's columns by their numbers, the order they were made in; the table's order
// is their places in it, which the definition holds (JetColumnOrder). The columns are put in the table's
// order as the table is opened, so that every reader of it (its fields, its rows, its indexes'
// keys) sees that order. A definition that does not read whole, or whose numbers are not the
// columns', leaves libmdb's order.
void PutInTableOrder(MdbHandle* mdb, MdbTableDef* table, bool jet4) {
    const auto numbers = JetColumnOrder::Read(DefinitionBytes(mdb, table), jet4);
    if (!numbers || numbers->size() != table->num_cols) return;
    std::map<int, int> place;
    for (size_t i = 0; i < numbers->size(); ++i) place.emplace((*numbers)[i], static_cast<int>(i));
    for (unsigned i = 0; i < table->num_cols; ++i)
        if (!place.contains(static_cast<const MdbColumn*>(g_ptr_array_index(table->columns, i))->col_num)) return;
    g_ptr_array_sort_with_data(
        table->columns,
        [](gconstpointer a, gconstpointer b, gpointer data) {
            const auto& places = *static_cast<const std::map<int, int>*>(data);
            const int left = places.at((*static_cast<MdbColumn* const*>(a))->col_num);
            const int right = places.at((*static_cast<MdbColumn* const*>(b))->col_num);
            return left < right ? -1 : left > right ? 1 : 0;
        },
        &place);
}

}  // namespace

MdbBackend::MdbBackend(const std::string& path, const OpenOptions& options)
    : MdbBackend(path, options, Probe::First) {}

MdbBackend::MdbBackend(const std::string& path, const OpenOptions& options, Probe probe)
    : path_(path), openedReadOnly_(options.readOnly), percentWildcards_(options.percentWildcards) {
    std::string native = vb::AnsiToUtf8(path);
    auto header = JetHeader::Read(native);
    if (!header) RaiseJet(err::UnrecognizedFormat, path);
    if (!header->Admits(options.password)) RaiseJet(err::NotValidPassword);
    learnt_ = LearntOf(native);
    if (probe == Probe::First && !JetFileProbe::Survives(native, [&] { MdbBackend(path, options, Probe::None).ReadAll(); }))
        RaiseJet(err::UnrecognizedFormat, path);
    jet4_ = header->Jet4();
    // Taken after the probe: no child starts while the streams are another's.
    MdbComplaints complaints;
    MdbHandle* mdb = mdb_open(native.c_str(), MDB_NOFLAGS);
    if (!mdb) RaiseJet(err::UnrecognizedFormat, path);
    mdb_ = mdb;
    mdb_set_boolean_fmt_numbers(mdb);
    mdb_set_bind_size(mdb, kBindSize);
    try {
        // The catalog of a file whose objects were listed before, as it is now, is read only when a
        // table is: what the others learnt may leave nothing to read.
        if (!learnt_->objects) ReadCatalog();
        LoadObjects();  // a file whose objects cannot be listed does not open
        complaints.RaiseIfDamaged(path);
    } catch (...) {
        mdb_close(mdb);
        mdb_ = nullptr;
        throw;
    }
}

void MdbBackend::ReadAll() {
    // Each step on its own: an error in one table leaves the others to be read.
    auto step = [](const auto& action) {
        try {
            action();
        } catch (const vb::Error&) {
        }
    };
    for (const std::string& name : TableNames()) step([&] { Table(name); });
    step([&] { Queries(); });
    step([&] { Relationships(); });
}

MdbBackend::~MdbBackend() {
    if (mdb_) mdb_close(Handle(mdb_));
}

void MdbBackend::ReadOnlyError() const { RaiseJet(err::ReadOnly); }

void MdbBackend::ReadCatalog() {
    if (catalogRead_) return;
    MdbComplaints complaints;
    if (!mdb_read_catalog(Handle(mdb_), MDB_ANY)) RaiseJet(err::UnrecognizedFormat, path_);
    complaints.RaiseIfDamaged(path_);
    catalogRead_ = true;
}

MdbTableDef* MdbBackend::OpenTable(const std::string& storedName) {
    ReadCatalog();
    MdbHandle* mdb = Handle(mdb_);
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || Ansi(entry->object_name) != storedName) continue;
        MdbComplaints complaints;
        MdbTableDef* table = mdb_read_table(entry);
        // The catalog lists it but its definition is unreadable: the file is damaged.
        if (!table) RaiseJet(err::UnrecognizedFormat, path_);
        mdb_read_columns(table);
        mdb_read_indices(table);
        PutInTableOrder(mdb, table, jet4_);
        if (complaints.FileDamaged()) {
            mdb_free_tabledef(table);
            RaiseJet(err::UnrecognizedFormat, path_);
        }
        return table;
    }
    RaiseJet(err::TableNotFound, storedName);
}

RowSet MdbBackend::ReadRows(MdbTableDef* table, const std::vector<FieldInfo>& fields,
                            const std::vector<std::string>& only) {
    MdbComplaints complaints;
    MdbHandle* mdb = Handle(mdb_);
    size_t count = std::min<size_t>(fields.size(), table->num_cols);
    auto column = [&](size_t i) { return static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i)); };
    std::vector<bool> read(count, true);
    if (!only.empty())
        for (size_t i = 0; i < count; ++i)
            read[i] = std::any_of(only.begin(), only.end(),
                                  [&](const std::string& name) { return EqualsNoCase(name, fields[i].name); });
    std::vector<std::vector<char>> buffers;
    size_t widest = BindBufferSize(nullptr);
    for (size_t i = 0; i < count; ++i) {
        buffers.emplace_back(read[i] ? BindBufferSize(column(i)) : 0);
        widest = std::max(widest, buffers.back().size());
    }
    // mdbtools allocates a buffer of the bind size for every text or memo value it converts: one
    // sized for this table's widest column, not for any memo, keeps a row of short columns from
    // costing a quarter megabyte a value.
    mdb_set_bind_size(mdb, widest - 1);
    struct BindSizeRestored {
        MdbHandle* mdb;
        ~BindSizeRestored() { mdb_set_bind_size(mdb, kBindSize); }
    } restored{mdb};
    std::vector<int> lengths(count, 0);
    mdb_rewind_table(table);
    // Dates, currency and floating-point numbers are read from the page, unbound, so that libmdb
    // writes no text for them.
    std::vector<const StoredReader*> stored(count);
    for (size_t i = 0; i < count; ++i) {
        stored[i] = StoredReaderOf(column(i));
        if (read[i] && !stored[i]) mdb_bind_column(table, static_cast<int>(i + 1), buffers[i].data(), &lengths[i]);
    }
    RowSet rows;
    rows.fields = fields;
    std::vector<MdbField> cracked(table->num_cols);
    std::vector<bool> isNull(count);
    while (mdb_fetch_row(table)) {
        ReadNullFlags(mdb, table, lengths, cracked, isNull);
        std::vector<Value> row;
        row.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            if (!read[i]) {
                row.push_back(Value::Null());
            } else if (stored[i]) {
                row.push_back(stored[i]->read(mdb, column(i)));
            } else if (fields[i].type != dbBoolean
                       && (isNull[i] || (lengths[i] == 0 && !FieldType::IsText(fields[i].type)))) {
                // Only text and memo hold a present value of no length; for any other type no
                // text is a value libmdb could not read.
                row.push_back(Value::Null());
            } else if (column(i)->col_type == MDB_OLE) {
                size_t size = 0;
                void* data = mdb_ole_read_full(mdb, column(i), &size);
                row.push_back(Value::Binary(std::string(static_cast<char*>(data), data ? size : 0)));
                g_free(data);
            } else {
                row.push_back(ParseValue(fields[i], buffers[i].data(), lengths[i]));
            }
        }
        rows.rows.push_back(std::move(row));
    }
    complaints.RaiseIfDamaged(path_);
    return rows;
}

RowSet MdbBackend::ReadSystemTable(const std::string& name, const std::vector<std::string>& columns) {
    MdbTableDef* table = OpenTable(name);
    std::vector<FieldInfo> fields;
    for (unsigned i = 0; i < table->num_cols; ++i) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        FieldInfo f;
        f.name = Ansi(column->name);
        f.type = DaoType(column->col_type);
        fields.push_back(f);
    }
    RowSet rows;
    try {
        rows = ReadRows(table, fields, columns);
    } catch (...) {
        mdb_free_tabledef(table);
        throw;
    }
    mdb_free_tabledef(table);
    return rows;
}

std::shared_ptr<MdbBackend::Learnt> MdbBackend::LearntOf(const std::string& nativePath) {
    // A file just written may be written again without its version changing: what is learnt of
    // it is not shared.
    const std::optional<JetFileVersion> version = JetFileVersion::Of(nativePath);
    if (!version || !version->Settled()) return std::make_shared<Learnt>();
    // The latest version of each file: one written since is learnt again.
    static std::mutex mutex;
    static std::map<std::string, std::pair<std::string, std::shared_ptr<Learnt>>> store;
    std::lock_guard<std::mutex> lock(mutex);
    auto& [known, learnt] = store[nativePath];
    if (known != version->Key() || !learnt) {
        known = version->Key();
        learnt = std::make_shared<Learnt>();
    }
    return learnt;
}

void MdbBackend::LoadObjects() {
    if (objectsLoaded_) return;
    objectsLoaded_ = true;
    if (!learnt_->objects) learnt_->objects = ReadObjects();
    objects_ = *learnt_->objects;
    for (std::size_t i = 0; i < objects_.size(); ++i) objectsByName_[objects_[i].name].push_back(i);
}

std::vector<MdbBackend::Object> MdbBackend::ReadObjects() {
    RowSet rows;
    try {
        rows = ReadSystemTable("MSysObjects", {"Id", "Name", "Type", "DateCreate", "DateUpdate", "Flags",
                                               "Database", "Connect", "ForeignName"});
    } catch (const vb::Error& error) {
        // Every Jet file has its table of objects; a file without one is damaged.
        if (error.Number() == err::TableNotFound) RaiseJet(err::UnrecognizedFormat, path_);
        throw;
    }
    auto column = [&](const char* name) { return ColumnOf(rows, name); };
    long id = column("Id"), name = column("Name"), type = column("Type"),
         created = column("DateCreate"), updated = column("DateUpdate"), flags = column("Flags"),
         database = column("Database"), connect = column("Connect"),
         foreign = column("ForeignName");
    auto text = [](const std::vector<Value>& row, long c) {
        return c < 0 ? std::string() : row[static_cast<size_t>(c)].Text();
    };
    auto number = [](const std::vector<Value>& row, long c) {
        return c < 0 || row[static_cast<size_t>(c)].IsNull() ? 0.0
                                                             : row[static_cast<size_t>(c)].AsDouble();
    };
    std::vector<Object> objects;
    for (const auto& row : rows.rows) {
        Object o;
        o.id = static_cast<long>(number(row, id));
        o.name = text(row, name);
        o.type = static_cast<int>(number(row, type));
        o.created = number(row, created);
        o.updated = number(row, updated);
        o.flags = static_cast<long>(number(row, flags));
        o.database = text(row, database);
        o.connect = text(row, connect);
        o.foreignName = text(row, foreign);
        objects.push_back(std::move(o));
    }
    return objects;
}

const MdbBackend::Object* MdbBackend::FindObject(const std::string& name, bool tablesOnly) {
    LoadObjects();
    const auto named = objectsByName_.find(name);
    if (named == objectsByName_.end()) return nullptr;
    for (std::size_t i : named->second) {
        const Object& o = objects_[i];
        bool table = o.type == kObjectTable || o.type == kObjectLinkedJet || o.type == kObjectLinkedOdbc;
        if ((table || (!tablesOnly && o.type == kObjectQuery)) && EqualsNoCase(o.name, name)) return &o;
    }
    return nullptr;
}

std::vector<std::string> MdbBackend::TableNames() {
    LoadObjects();
    std::vector<std::string> names;
    for (const auto& o : objects_)
        if (o.type == kObjectTable || o.type == kObjectLinkedJet || o.type == kObjectLinkedOdbc)
            names.push_back(o.name);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    });
    return names;
}

TableInfo MdbBackend::Describe(MdbTableDef* table, const Object& object) {
    MdbComplaints complaints;
    TableInfo info;
    info.name = object.name;
    info.dateCreated = object.created;
    info.lastUpdated = object.updated;
    bool system = (object.flags & 0x80000000L) || object.name.rfind("MSys", 0) == 0;
    info.attributes = system ? dbSystemObject : ((object.flags & 0x8) ? dbHiddenObject : 0);
    info.description = Ansi(mdb_table_get_prop(table, "Description"));
    for (unsigned i = 0; i < table->num_cols; ++i) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        FieldInfo f;
        f.name = Ansi(column->name);
        f.type = DaoType(column->col_type);
        f.size = column->col_size;
        if (f.type == dbText && jet4_) f.size /= 2;
        if (f.type == dbMemo || f.type == dbLongBinary) f.size = 0;
        if (f.type == dbBoolean) f.size = 1;
        if (f.type == dbDecimal) {
            f.precision = column->col_prec;
            f.scale = column->col_scale;
        }
        f.attributes = column->is_fixed ? dbFixedField : dbVariableField;
        if (column->is_long_auto) f.attributes |= dbAutoIncrField;
        const char* required = mdb_col_get_prop(column, "Required");
        f.required = required && std::strcmp(required, "yes") == 0;
        const char* zeroLength = mdb_col_get_prop(column, "AllowZeroLength");
        f.allowZeroLength = !zeroLength || std::strcmp(zeroLength, "no") != 0;
        f.defaultValue = Ansi(mdb_col_get_prop(column, "DefaultValue"));
        f.description = Ansi(mdb_col_get_prop(column, "Description"));
        f.sourceTable = info.name;
        f.sourceField = f.name;
        info.fields.push_back(std::move(f));
    }
    auto stored = JetStoredIndexes::Read(DefinitionBytes(Handle(mdb_), table), jet4_);
    if (stored && stored->size() != table->num_idxs) stored.reset();
    for (unsigned i = 0; i < table->num_idxs; ++i) {
        auto* index = static_cast<MdbIndex*>(g_ptr_array_index(table->indices, i));
        std::string name = Ansi(index->name);
        if (name.empty() || name[0] == '.') continue;  // the other side of a relationship
        IndexInfo x;
        x.name = name;
        x.primary = index->index_type == 1;
        x.foreign = index->index_type == 2;
        // The flags of the index's own real index; a foreign key's index (which shares another's)
        // keeps none of them, as libmdb gives it.
        int flags = stored && !x.foreign ? (*stored)[i].flags : index->flags;
        x.unique = x.primary || (flags & MDB_IDX_UNIQUE);
        x.ignoreNulls = flags & MDB_IDX_IGNORENULLS;
        x.required = x.primary || (flags & MDB_IDX_REQUIRED);
        x.fields = IndexKeys(table, index, i, stored, info.fields);
        if (x.foreign) DescribeForeignKey(info.name, x);
        info.indexes.push_back(std::move(x));
    }
    complaints.RaiseIfDamaged(path_);
    return info;
}

const std::vector<MdbBackend::Relationship>& MdbBackend::Relationships() {
    if (relationships_) return *relationships_;
    relationships_.emplace();
    LoadObjects();
    if (!FindObject("MSysRelationships", true)) return *relationships_;
    RowSet rows = ReadSystemTable("MSysRelationships", {"szRelationship", "szObject", "szColumn",
                                                        "szReferencedObject", "szReferencedColumn", "icolumn"});
    auto column = [&](const char* name) { return ColumnOf(rows, name); };
    long name = column("szRelationship"), table = column("szObject"), field = column("szColumn"),
         referenced = column("szReferencedObject"), referencedField = column("szReferencedColumn"),
         position = column("icolumn");
    if (name < 0 || table < 0 || field < 0 || referenced < 0 || referencedField < 0) return *relationships_;
    auto at = [](const std::vector<Value>& row, long c) { return row[static_cast<size_t>(c)].Text(); };
    // Rows come one a column; icolumn gives the column's place in the key.
    std::vector<std::pair<long, const std::vector<Value>*>> ordered;
    for (const auto& row : rows.rows) {
        long place = position < 0 || row[static_cast<size_t>(position)].IsNull()
                         ? 0
                         : static_cast<long>(row[static_cast<size_t>(position)].AsLong());
        ordered.emplace_back(place, &row);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [place, row] : ordered) {
        auto it = std::find_if(relationships_->begin(), relationships_->end(),
                               [&](const Relationship& r) { return EqualsNoCase(r.name, at(*row, name)); });
        if (it == relationships_->end()) {
            relationships_->push_back({at(*row, name), at(*row, table), at(*row, referenced), {}, {}});
            it = relationships_->end() - 1;
        }
        it->fields.push_back(at(*row, field));
        it->referencedFields.push_back(at(*row, referencedField));
    }
    return *relationships_;
}

void MdbBackend::DescribeForeignKey(const std::string& table, IndexInfo& index) {
    for (const auto& r : Relationships()) {
        if (!EqualsNoCase(r.name, index.name) || !EqualsNoCase(r.table, table)) continue;
        // The index of a foreign key shares its keys with another index of the table, and the
        // file keeps them only there: the relationship names the fields.
        if (index.fields.empty())
            for (const auto& f : r.fields) index.fields.push_back({f, false});
        index.foreignTable = r.referencedTable;
        index.foreignFields = r.referencedFields;
        return;
    }
}

TableInfo MdbBackend::Table(const std::string& name) {
    const Object* object = FindObject(name, true);
    if (!object) RaiseJet(err::ItemNotFound);
    if (object->type != kObjectTable) {
        TableInfo info;
        info.name = object->name;
        info.dateCreated = object->created;
        info.lastUpdated = object->updated;
        info.attributes = object->type == kObjectLinkedJet ? dbAttachedTable : dbAttachedODBC;
        info.connect = object->type == kObjectLinkedJet ? ";DATABASE=" + object->database
                                                        : object->connect;
        info.sourceTableName = object->foreignName;
        return info;
    }
    if (auto kept = learnt_->tables.find(object->name); kept != learnt_->tables.end()) return kept->second;
    MdbTableDef* table = OpenTable(object->name);
    TableInfo info = Describe(table, *object);
    mdb_free_tabledef(table);
    learnt_->tables.emplace(object->name, info);
    return info;
}

RowSet MdbBackend::ReadTable(const std::string& name) {
    const Object* object = FindObject(name, true);
    if (!object || object->type != kObjectTable) RaiseJet(err::TableNotFound, name);
    TableInfo described;
    return ReadTable(*object, described);
}

RowSet MdbBackend::ReadTable(const Object& object, TableInfo& described) {
    MdbTableDef* table = OpenTable(object.name);
    RowSet rows;
    try {
        described = Describe(table, object);
        rows = ReadRows(table, described.fields);
        rows.updatable = true;
    } catch (...) {
        mdb_free_tabledef(table);
        throw;
    }
    mdb_free_tabledef(table);
    return rows;
}

std::vector<QueryInfo> MdbBackend::Queries() {
    if (queries_) return *queries_;
    if (!learnt_->queries) learnt_->queries = ReadQueries();
    queries_ = *learnt_->queries;
    for (const QueryInfo& q : *queries_) queriesByName_.emplace(q.name, &q);
    return *queries_;
}

std::vector<QueryInfo> MdbBackend::ReadQueries() {
    LoadObjects();
    std::map<long, std::vector<SavedQueryRow>> byObject;
    if (FindObject("MSysQueries", true)) {
        RowSet rows = ReadSystemTable("MSysQueries", {"ObjectId", "Attribute", "Name1", "Name2", "Expression", "Flag"});
        auto column = [&](const char* name) {
            for (size_t i = 0; i < rows.fields.size(); ++i)
                if (EqualsNoCase(rows.fields[i].name, name)) return i;
            RaiseJet(err::UnrecognizedFormat, path_);
        };
        size_t object = column("ObjectId"), attribute = column("Attribute"),
               name1 = column("Name1"), name2 = column("Name2"), expression = column("Expression"),
               flag = column("Flag");
        for (const auto& row : rows.rows) {
            if (row[object].IsNull()) continue;  // a damaged row, of no query
            SavedQueryRow r;
            r.attribute = static_cast<int>(row[attribute].IsNull() ? 0 : row[attribute].AsLong());
            r.name1 = row[name1].Text();
            r.name2 = row[name2].Text();
            r.expression = row[expression].Text();
            r.flag = row[flag].IsNull() ? 0 : static_cast<long>(row[flag].AsLong());
            byObject[static_cast<long>(row[object].AsLong())].push_back(std::move(r));
        }
    }
    std::vector<QueryInfo> queries;
    for (const auto& o : objects_) {
        if (o.type != kObjectQuery) continue;
        QueryInfo q;
        q.name = o.name;
        q.dateCreated = o.created;
        q.lastUpdated = o.updated;
        auto& rows = byObject[o.id];
        // Rows of one attribute keep the file's order; attributes go in their own order.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return a.attribute < b.attribute;
        });
        SavedQueryText::Build(rows, q);
        queries.push_back(std::move(q));
    }
    std::sort(queries.begin(), queries.end(), [](const QueryInfo& a, const QueryInfo& b) {
        return strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
    });
    return queries;
}

void MdbBackend::MirrorEverySavedQuery() {
    if (everyQueryMirrored_) return;
    everyQueryMirrored_ = true;
    for (const QueryInfo& query : Queries()) {
        // A crosstab whose headings come from its rows needs its tables' rows: those are copied
        // when it is read, not for a list of the file's objects.
        std::vector<const Object*> tables;
        std::vector<const QueryInfo*> read;
        SourcesOf(query.sql, tables, read);
        const auto headingsFromRows = [](const QueryInfo* q) { return HeadingsFromRows(q->sql); };
        if (HeadingsFromRows(query.sql) || std::any_of(read.begin(), read.end(), headingsFromRows)) continue;
        try {
            Mirror(query.sql, Copy::Definitions);
        } catch (const vb::Error&) {
            // A query whose tables cannot be copied gives its error when it is read itself.
        }
    }
}

std::vector<FieldInfo> MdbBackend::QueryFields(const std::string& jetSql) {
    if (auto kept = learnt_->fieldsOf.find(jetSql); kept != learnt_->fieldsOf.end()) return kept->second;
    MirrorEverySavedQuery();
    // Saved queries run over the copy of the tables, which names and types their columns.
    std::vector<FieldInfo> fields = Mirror(jetSql, Copy::Definitions).QueryFields(jetSql);
    learnt_->fieldsOf.emplace(jetSql, fields);
    return fields;
}

std::vector<ParameterInfo> MdbBackend::QueryParameters(const std::string& jetSql) {
    if (auto kept = learnt_->parametersOf.find(jetSql); kept != learnt_->parametersOf.end()) return kept->second;
    MirrorEverySavedQuery();
    std::vector<ParameterInfo> parameters = Mirror(jetSql, Copy::Definitions).QueryParameters(jetSql);
    learnt_->parametersOf.emplace(jetSql, parameters);
    return parameters;
}

void MdbBackend::SourcesOf(const std::string& jetSql, std::vector<const Object*>& tables,
                           std::vector<const QueryInfo*>& queries) {
    // A statement that does not split into tokens reads nothing: running it reports its error.
    auto tokens = JetLexer::Tokenize(jetSql);
    if (!tokens) return;
    for (const JetToken& token : *tokens) {
        if (!token.Is(JetToken::Type::Word) && !token.Is(JetToken::Type::Name)) continue;
        const auto named = queriesByName_.find(token.text);
        if (named != queriesByName_.end()) {
            const QueryInfo* query = named->second;
            if (std::find(queries.begin(), queries.end(), query) != queries.end()) continue;
            queries.push_back(query);
            SourcesOf(query->sql, tables, queries);
            continue;
        }
        const Object* table = FindObject(token.text, true);
        if (table && table->type == kObjectTable
            && std::find(tables.begin(), tables.end(), table) == tables.end())
            tables.push_back(table);
    }
}

bool MdbBackend::NoCaseLess::operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

SqliteBackend& MdbBackend::Mirror(const std::string& jetSql, Copy copy, bool* rowsCopied) {
    LoadObjects();
    Queries();
    if (!mirror_) {
        OpenOptions options;
        options.percentWildcards = percentWildcards_;
        mirror_ = std::make_unique<SqliteBackend>(":memory:", options, true);
    }
    std::vector<const Object*> sources;
    std::vector<const QueryInfo*> queries;
    SourcesOf(jetSql, sources, queries);
    std::vector<const Object*> tables = sources;  // those to copy
    const auto rowsLeft = [&](const Object* o) { return rowsLeft_.contains(o->name); };
    const auto headingsFromRows = [](const QueryInfo* q) { return HeadingsFromRows(q->sql); };
    if (HeadingsFromRows(jetSql) || std::any_of(queries.begin(), queries.end(), headingsFromRows)) copy = Copy::Rows;
    std::erase_if(tables, [&](const Object* o) {
        return o->name.rfind("MSys", 0) == 0
               || (mirrored_.contains(o->name) && (copy == Copy::Definitions || !rowsLeft(o)));
    });
    std::erase_if(queries, [&](const QueryInfo* q) { return mirrored_.contains(q->name); });
    if (tables.empty() && queries.empty()) {
        if (rowsCopied) *rowsCopied = std::none_of(sources.begin(), sources.end(), rowsLeft);
        return *mirror_;
    }
    mirror_->BeginTrans();
    try {
        for (const Object* o : tables) {
            if (copy == Copy::Definitions) {
                mirror_->CopyDefinition(Table(o->name));
                continue;
            }
            TableInfo table;
            RowSet rows = ReadTable(*o, table);
            if (!mirrored_.contains(o->name)) mirror_->CopyDefinition(table);
            mirror_->CopyRows(table, rows.rows);
        }
        // Saved queries, so that SQL can name them as tables.
        for (const QueryInfo* q : queries) mirror_->SaveQuery(*q);
        mirror_->CommitTrans();
    } catch (...) {
        mirror_->Rollback();
        throw;
    }
    for (const Object* o : tables) {
        mirrored_.insert(o->name);
        if (copy == Copy::Rows) rowsLeft_.erase(o->name);
        else rowsLeft_.insert(o->name);
    }
    for (const QueryInfo* q : queries) mirrored_.insert(q->name);
    if (rowsCopied) *rowsCopied = std::none_of(sources.begin(), sources.end(), rowsLeft);
    return *mirror_;
}

std::unique_ptr<JetBackend::RowTest> MdbBackend::CriteriaTest(const std::string& criteria,
                                                              const std::vector<FieldInfo>& fields) {
    JetCriteria::RequireOneExpression(criteria);
    return Mirror("SELECT 1 WHERE " + criteria, Copy::Rows).CriteriaTest(criteria, fields);
}

RowSet MdbBackend::RunQuery(const std::string& jetSql, const ParameterValues& parameters) {
    SqliteBackend& mirror = Mirror(jetSql, Copy::Rows);
    return AsJetSays(mirror.ReadQuery(jetSql, parameters), mirror, jetSql);
}

RowSet MdbBackend::AsJetSays(RowSet rows, SqliteBackend& mirror, const std::string& jetSql) {
    // The copy's rows are written back nowhere: what Jet says of the query is all they tell.
    rows.keys.clear();
    rows.table.clear();
    rows.joined = {};
    rows.updatable = mirror.JetUpdatable(jetSql);
    return rows;
}

// The rows of a query opened over the tables' definitions: the first row asked for copies the
// tables' rows and runs the query, whose rows are then handed over as they are asked for. The
// recordset that holds these rows holds the backend too.
class MdbBackend::RowsWhenAsked : public RowSource {
public:
    RowsWhenAsked(MdbBackend& backend, std::string jetSql, ParameterValues parameters)
        : backend_(backend), jetSql_(std::move(jetSql)), parameters_(std::move(parameters)) {}

    bool Next(std::vector<Value>& row, std::int64_t& key) override {
        if (!rows_) rows_ = backend_.RunQuery(jetSql_, parameters_);
        if (next_ < rows_->rows.size()) {
            row = std::move(rows_->rows[next_++]);
            key = 0;
            return true;
        }
        return rows_->pending && rows_->pending->Next(row, key);
    }

private:
    MdbBackend& backend_;
    std::string jetSql_;
    ParameterValues parameters_;
    std::optional<RowSet> rows_;
    size_t next_ = 0;
};

RowSet MdbBackend::ReadQuery(const std::string& jetSql, const ParameterValues& parameters) {
    // Described over what the copy holds: where the rows of its tables are still to be copied,
    // and its columns' types do not depend on them, the query is run, with the parameters'
    // values given now, when a row is asked for.
    bool rowsCopied = false;
    SqliteBackend& mirror = Mirror(jetSql, Copy::Definitions, &rowsCopied);
    RowSet rows = AsJetSays(mirror.ReadQuery(jetSql, parameters), mirror, jetSql);
    if (rowsCopied) return rows;
    if (rows.typedByValues) return RunQuery(jetSql, parameters);
    RowSet later;
    later.fields = std::move(rows.fields);
    later.updatable = rows.updatable;
    later.pending = std::make_shared<RowsWhenAsked>(*this, jetSql, parameters);
    return later;
}

long MdbBackend::Execute(const std::string& jetSql, const ParameterValues&) {
    // Nothing is written here; a statement Jet would refuse as such is refused with its error
    // first: text that is no statement, a query that returns rows, a write through a query that
    // cannot be written through.
    JetSql::ActionType(jetSql);
    auto savedQuery = [this](const std::string& name) -> std::optional<std::string> {
        if (FindObject(name, true)) return std::nullopt;
        for (const auto& q : Queries())
            if (EqualsNoCase(q.name, name)) return q.sql;
        return std::nullopt;
    };
    auto isField = [this](const std::vector<SelectSource>& sources, const std::string& name) {
        for (const auto& source : sources) {
            if (!FindObject(source.name, true)) continue;
            for (const auto& field : Table(source.name).fields)
                if (EqualsNoCase(field.name, name)) return true;
        }
        return false;
    };
    QueryWriteThrough::Rewrite(jetSql, savedQuery, isField);
    ReadOnlyError();
}
std::int64_t MdbBackend::ReserveAutoNumber(const std::string&) { ReadOnlyError(); }
std::int64_t MdbBackend::InsertRow(const std::string&, const std::vector<std::string>&,
                                   const std::vector<Value>&) {
    ReadOnlyError();
}
void MdbBackend::UpdateRow(const std::string&, std::int64_t, const std::vector<std::string>&,
                           const std::vector<Value>&) {
    ReadOnlyError();
}
void MdbBackend::DeleteRow(const std::string&, std::int64_t) { ReadOnlyError(); }
std::optional<std::vector<Value>> MdbBackend::ReadRow(const std::string&, std::int64_t,
                                                      const std::vector<FieldInfo>&) {
    return std::nullopt;
}
void MdbBackend::BeginTrans() {}
void MdbBackend::CommitTrans() {}
void MdbBackend::Rollback() {}
void MdbBackend::SaveQuery(const QueryInfo&) { ReadOnlyError(); }
void MdbBackend::DeleteQuery(const std::string&) { ReadOnlyError(); }
void MdbBackend::LinkTable(const std::string&, long, const std::string&, const std::string&) {
    ReadOnlyError();
}
void MdbBackend::SetTableDescription(const std::string&, const std::string&) { ReadOnlyError(); }
void MdbBackend::SetPassword(const std::string&, const std::string&) { ReadOnlyError(); }

}  // namespace dao
