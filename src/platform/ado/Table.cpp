/*
 * Builds the columns, indexes and keys of one catalog table out of the schema rowsets of its
 * connection. The constructor only hands each collection a loader; a loader opens a rowset
 * restricted to this table's name and schema, walks it to the end and appends what it finds. Index
 * and key rowsets hold one row per column, so those loaders gather rows of the same name into one
 * object.
 */
#include "platform/ado/Table.h"

#include <algorithm>

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SchemaValues.h"

namespace ado {

namespace {

std::shared_ptr<Column> NamedColumn(std::string name, long sortOrder = adSortAscending) {
    auto column = std::make_shared<Column>();
    column->name = std::move(name);
    column->sortOrder = sortOrder;
    return column;
}

}  // namespace

// The loaders capture this, so the object must stay at its address for as long as its collections
// can load. They use the connection, name and schema, and the table shares ownership of the
// connection to keep it alive until then.
Table::Table(std::shared_ptr<Connection> connection, std::string name, std::string type, std::string schema)
    : connection_(std::move(connection)), name_(std::move(name)), type_(std::move(type)), schema_(std::move(schema)),
      columns_([this](Items<Column>& columns) { LoadColumns(columns); }),
      indexes_([this](Items<Index>& indexes) { LoadIndexes(indexes); }),
      keys_([this](Items<Key>& keys) { LoadKeys(keys); }) {}

Variant Table::SchemaRestriction() const { return schema_.empty() ? Variant() : Variant(schema_); }

// The restrictions go by position: catalog, schema, table. Rows are collected with their ordinal
// first and appended only after sorting, so the collection follows the table's column order even
// if the provider sends, say, 3, 1, 2.
void Table::LoadColumns(Items<Column>& columns) {
    auto rows = connection_->OpenSchema(adSchemaColumns, {Variant(), SchemaRestriction(), Variant(name_)});
    std::vector<std::pair<long, std::shared_ptr<Column>>> ordered;
    for (; !rows->Eof(); rows->MoveNext()) {
        auto column = std::make_shared<Column>();
        column->name = TextOf(*rows, "COLUMN_NAME");
        column->type = NumberOf(*rows, "DATA_TYPE");
        column->definedSize = NumberOf(*rows, "CHARACTER_MAXIMUM_LENGTH");
        column->precision = NumberOf(*rows, "NUMERIC_PRECISION");
        column->numericScale = NumberOf(*rows, "NUMERIC_SCALE");
        if (FlagOf(*rows, "IS_NULLABLE")) column->attributes |= adColNullable;
        if (NumberOf(*rows, "COLUMN_FLAGS") & DBCOLUMNFLAGS_ISFIXEDLENGTH) column->attributes |= adColFixed;
        ordered.emplace_back(NumberOf(*rows, "ORDINAL_POSITION"), column);
    }
    // Stable, so columns reporting the same ordinal keep the order in which they arrived.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& entry : ordered) columns.Append(entry.second);
}

// An index over two columns arrives as two rows: the first creates the index and sets its flags,
// the second finds it by name and only adds a column. Columns stay in the order of the rows.
void Table::LoadIndexes(Items<Index>& indexes) {
    auto rows = connection_->OpenSchema(adSchemaIndexes, {Variant(), SchemaRestriction(), Variant(), Variant(), Variant(name_)});
    for (; !rows->Eof(); rows->MoveNext()) {
        std::string indexName = TextOf(*rows, "INDEX_NAME");
        Index* index = indexes.Find(indexName);
        if (!index) {
            auto fresh = std::make_shared<Index>();
            fresh->name = indexName;
            fresh->primaryKey = FlagOf(*rows, "PRIMARY_KEY");
            fresh->unique = FlagOf(*rows, "UNIQUE");
            fresh->clustered = FlagOf(*rows, "CLUSTERED");
            indexes.Append(fresh);
            // The raw pointer outlives this block's shared one, relying on the collection to hold
            // its own share.
            index = fresh.get();
        }
        long collation = NumberOf(*rows, "COLLATION");
        index->columns.Append(NamedColumn(TextOf(*rows, "COLUMN_NAME"), collation == 2 ? adSortDescending : adSortAscending));
    }
}

// All primary key rows form a single key, named by the first row; a table without one adds none.
// Foreign keys follow, with rows of one FK_NAME merged into one key.
void Table::LoadKeys(Items<Key>& keys) {
    auto rows = connection_->OpenSchema(adSchemaPrimaryKeys, {Variant(), SchemaRestriction(), Variant(name_)});
    if (!rows->Eof()) {
        auto key = std::make_shared<Key>();
        key->name = TextOf(*rows, "PK_NAME");
        if (key->name.empty()) key->name = "PrimaryKey";
        key->type = adKeyPrimary;
        for (; !rows->Eof(); rows->MoveNext()) key->columns.Append(NamedColumn(TextOf(*rows, "COLUMN_NAME")));
        keys.Append(key);
    }
    // The last two restrictions are the schema and table on the referencing side, so this finds
    // the keys this table holds, not those pointing at it.
    auto foreign = connection_->OpenSchema(adSchemaForeignKeys,
                                           {Variant(), Variant(), Variant(), Variant(), SchemaRestriction(), Variant(name_)});
    for (; !foreign->Eof(); foreign->MoveNext()) {
        std::string keyName = TextOf(*foreign, "FK_NAME");
        Key* key = keys.Find(keyName);
        if (!key) {
            auto fresh = std::make_shared<Key>();
            fresh->name = keyName;
            fresh->type = adKeyForeign;
            fresh->relatedTable = TextOf(*foreign, "PK_TABLE_NAME");
            keys.Append(fresh);
            key = fresh.get();
        }
        // Each row pairs a column here with the one it refers to, which keeps multi-column keys
        // matched.
        auto column = NamedColumn(TextOf(*foreign, "FK_COLUMN_NAME"));
        column->relatedColumn = TextOf(*foreign, "PK_COLUMN_NAME");
        key->columns.Append(column);
    }
}

}  // namespace ado
