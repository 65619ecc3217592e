/*
 * Answers requests for schema rowsets by running catalog functions on the session and copying
 * their rows, field by field, into rows of ADO's layout. Schema picks the method for the rowset
 * asked for, and most of these first call TableList to turn the restrictions into tables, then
 * query table by table. Source rows are read through Cell, Text and Number, which take column
 * numbers counted from 1 and tolerate short rows and nulls. Routines take a separate path on
 * PostgreSQL, but both paths to their parameters and columns meet in RoutineItemRow, so the two
 * give the same layout.
 */
#include "platform/ado/OdbcCatalog.h"

#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/ado/Constants.h"
#include "platform/ado/OdbcSession.h"
#include "platform/ado/OdbcTypes.h"
#include "platform/ado/SchemaRowset.h"
#include "platform/vb/Strings.h"

namespace ado {

// Short rows are normal, since an older driver may return fewer columns than a newer one, so a
// column past the end reads as Null. Column 0 also gives Null: 0 - 1 wraps to the largest size_t,
// which fails the bounds test.
Variant OdbcCatalog::Cell(const RowSet::Row& row, size_t odbcColumn) {
    return odbcColumn - 1 < row.size() ? row[odbcColumn - 1] : Variant::Null();
}

// Null and an empty string both come back as "", so a caller that must tell them apart has to test
// Cell itself.
std::string OdbcCatalog::Text(const RowSet::Row& row, size_t odbcColumn) {
    Variant value = Cell(row, odbcColumn);
    return value.IsMissing() ? std::string() : value.ToString();
}

// A null reads as 0, which is a real value in several ODBC columns (SQL_NO_NULLS, for one). Use
// Cell where null and 0 must differ.
long OdbcCatalog::Number(const RowSet::Row& row, size_t odbcColumn) {
    Variant value = Cell(row, odbcColumn);
    return value.IsMissing() ? 0 : static_cast<long>(value.ToLong());
}

bool OdbcCatalog::IsSystemSchema(const std::string& schema) const {
    // PostgreSQL's drivers list the server's thousands of built-in functions with the user's
    // own; they are hidden as the driver hides the system tables.
    return SameText(session_.dbmsName_, "PostgreSQL") && (schema == "pg_catalog" || schema == "information_schema");
}

std::map<std::string, std::string> OdbcCatalog::ViewTexts() {
    // ODBC has no call that gives a view's text; PostgreSQL gives it from its catalog, as the
    // server reads it back (without the closing ";").
    std::map<std::string, std::string> texts;
    // On other servers the map stays empty, and Views then reports each definition as Null.
    if (!SameText(session_.dbmsName_, "PostgreSQL")) return texts;
    const RowSet rows = session_.Execute(
        "SELECT n.nspname, c.relname, pg_catalog.pg_get_viewdef(c.oid) FROM pg_catalog.pg_class c "
        "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind IN ('v', 'm')",
        {});
    // The closing ";" and the white space on both sides are cut, so " SELECT a FROM t; " is stored
    // as "SELECT a FROM t". The loop takes semicolons and spaces in any mixture from the end, and
    // the cast to unsigned char is needed because isspace is undefined for negative char values.
    for (const auto& row : rows.rows) {
        std::string text = Text(row, 3);
        while (!text.empty() && (text.back() == ';' || std::isspace(static_cast<unsigned char>(text.back()))))
            text.pop_back();
        const std::size_t start = text.find_first_not_of(" \t\r\n");
        // The key is the schema, a dot and the view's name, and Views must build it the same way
        // to find the text. A text with nothing left after trimming is stored as "", not left out.
        texts[Text(row, 1) + "." + Text(row, 2)] = start == std::string::npos ? std::string() : text.substr(start);
    }
    return texts;
}

// Puts the session's escape before each "%", "_" and escape character. With "\" as the escape,
// "my_table" becomes "my\_table", which no longer matches "myXtable". Where the session has no
// escape the name goes out unchanged, so its wildcards stay active and callers have to filter the
// rows that come back.
std::string OdbcCatalog::Pattern(const std::string& name) const {
    if (session_.escape_.empty()) return name;
    std::string out;
    for (char c : name) {
        if (c == '%' || c == '_' || std::string(1, c) == session_.escape_) out += session_.escape_;
        out += c;
    }
    return out;
}

// The parameters and columns of procedures share one method, which takes the rowset's number to
// decide which rows to keep and which layout to fill. The position of a restriction in the vector
// depends on the rowset, so each method picks out its own.
RowSet OdbcCatalog::Schema(long schema, const std::vector<Variant>& restrictions) {
    switch (schema) {
    case adSchemaTables: return Tables(restrictions);
    case adSchemaColumns: return Columns(restrictions);
    case adSchemaIndexes: return Indexes(restrictions);
    case adSchemaPrimaryKeys: return PrimaryKeys(restrictions);
    case adSchemaProcedures: return Procedures(restrictions);
    case adSchemaProcedureParameters:
    case adSchemaProcedureColumns: return ProcedureColumns(schema, restrictions);
    case adSchemaViews: return Views(restrictions);
    default: return EmptySchemaRowSet(schema);
    }
}

RowSet OdbcCatalog::TableList(const std::string& catalog, const std::string& schema, const std::string& table,
                              const char* types) {
    // The schema and the table name are search patterns to SQLTables and are escaped; the catalog
    // is passed as it is.
    RowSet rows = session_.Run([&](SQLHSTMT statement) {
        return session_.text_.Tables(statement, catalog, schema.empty() ? schema : Pattern(schema),
                            table.empty() ? table : Pattern(table), types ? types : "");
    }, {});
    // The pattern may still match other tables, as when the session has no escape and "a_b" also
    // finds "axb". Only rows whose name (column 3) is exactly the one asked for are kept. With no
    // table name every row stays.
    if (!table.empty())
        std::erase_if(rows.rows, [&](const RowSet::Row& row) { return Text(row, 3) != table; });
    return rows;
}

// The restrictions are catalog, schema and table name, in that order. Passing no type list leaves
// views and other kinds of table in the result, each with the type the driver gave in column 4.
RowSet OdbcCatalog::Tables(const std::vector<Variant>& restrictions) {
    RowSet result = EmptySchemaRowSet(adSchemaTables);
    RowSet tables = TableList(RestrictionText(restrictions, 0), RestrictionText(restrictions, 1),
                              RestrictionText(restrictions, 2), nullptr);
    for (const auto& row : tables.rows) {
        result.rows.push_back(SchemaRow(adSchemaTables)
                                  .Set("TABLE_CATALOG", Cell(row, 1))
                                  .Set("TABLE_SCHEMA", Cell(row, 2))
                                  .Set("TABLE_NAME", Cell(row, 3))
                                  .Set("TABLE_TYPE", Cell(row, 4))
                                  .Set("DESCRIPTION", Cell(row, 5))
                                  .Take());
    }
    return result;
}

// Lists the matching tables first and then asks for the columns of each, so the catalog and schema
// of each request come from the driver's own row and not from the restrictions. Views are
// included, as no type list is passed.
RowSet OdbcCatalog::Columns(const std::vector<Variant>& restrictions) {
    RowSet result = EmptySchemaRowSet(adSchemaColumns);
    RowSet tables = TableList(RestrictionText(restrictions, 0), RestrictionText(restrictions, 1),
                              RestrictionText(restrictions, 2), nullptr);
    for (const auto& table : tables.rows) {
        // Reads the current table's columns with the schema and table name either escaped or
        // plain. The plain form is the second try, made only when the first finds nothing and
        // escaping had changed the table's name.
        auto read = [&](bool escaped) {
            return session_.Run([&](SQLHSTMT statement) {
                return session_.text_.Columns(statement, Text(table, 1), escaped ? Pattern(Text(table, 2)) : Text(table, 2),
                                     escaped ? Pattern(Text(table, 3)) : Text(table, 3));
            }, {});
        };
        RowSet columns = read(true);
        // A driver that does not know the escape finds nothing for a name with "_" or "%".
        if (columns.rows.empty() && Pattern(Text(table, 3)) != Text(table, 3)) columns = read(false);
        // Counts only the rows kept for this table, and serves as the ordinal where the driver
        // gives none.
        long position = 0;
        for (const auto& column : columns.rows) {
            // Needed above all after the plain read, where "a_b" is a live pattern and brings the
            // columns of "axb" too. Without this test they would be listed under this table's
            // request and shift the count.
            if (Text(column, 3) != Text(table, 3)) continue;
            ++position;
            auto sqlType = static_cast<SQLSMALLINT>(Number(column, 5));
            long type = OdbcTypes::ToAdo(sqlType, false);
            // Only SQL_NO_NULLS makes a column not nullable; a driver that answers "unknown" gets
            // a nullable column, with both null flags set below.
            bool nullable = Number(column, 11) != SQL_NO_NULLS;
            // A negative size is raised to 0 before the cast, since it would otherwise wrap to a
            // huge unsigned length.
            long size = OdbcTypes::DefinedSize(type, static_cast<SQLULEN>(std::max(0L, Number(column, 7))));
            long flags = DBCOLUMNFLAGS_WRITE | (nullable ? DBCOLUMNFLAGS_ISNULLABLE | DBCOLUMNFLAGS_MAYBENULL : 0) |
                         (FixedTypeSize(type) ? DBCOLUMNFLAGS_ISFIXEDLENGTH : 0) |
                         (IsLongType(type) ? DBCOLUMNFLAGS_ISLONG : 0);
            SchemaRow out(adSchemaColumns);
            // Column 17 is the driver's own ordinal. It is used only if the result has that column
            // and the value is not null; otherwise the running count stands in, so the third row
            // kept gets 3. Column 13 is the default's text, and its presence alone decides
            // COLUMN_HASDEFAULT.
            out.Set("TABLE_CATALOG", Cell(column, 1))
                .Set("TABLE_SCHEMA", Cell(column, 2))
                .Set("TABLE_NAME", Cell(column, 3))
                .Set("COLUMN_NAME", Cell(column, 4))
                .Set("ORDINAL_POSITION", columns.columns.size() >= 17 && !Cell(column, 17).IsMissing() ? Number(column, 17) : position)
                .Set("COLUMN_HASDEFAULT", !Cell(column, 13).IsMissing())
                .Set("COLUMN_DEFAULT", Cell(column, 13))
                .Set("COLUMN_FLAGS", flags)
                .Set("IS_NULLABLE", nullable)
                .Set("DATA_TYPE", type)
                .Set("DESCRIPTION", Cell(column, 12));
            // The length fields are set for text and binary types only. The length in bytes comes
            // from column 16, or repeats the defined size where the driver leaves it null.
            if (IsTextType(type) || IsBinaryType(type)) {
                out.Set("CHARACTER_MAXIMUM_LENGTH", size);
                out.Set("CHARACTER_OCTET_LENGTH", Cell(column, 16).IsMissing() ? Variant(size) : Cell(column, 16));
            }
            // Column 7 means different things by type: digits for a number, but the length of the
            // printed form for dates, times and GUIDs (36 for a GUID). That is why those types,
            // and booleans, get no precision. Only adNumeric gets a scale.
            if (type == adNumeric) {
                out.Set("NUMERIC_PRECISION", Number(column, 7));
                out.Set("NUMERIC_SCALE", Number(column, 9));
            } else if (FixedTypeSize(type) && !Cell(column, 7).IsMissing() && type != adDBTimeStamp &&
                       type != adDBDate && type != adDBTime && type != adGUID && type != adBoolean) {
                out.Set("NUMERIC_PRECISION", Number(column, 7));
            }
            result.rows.push_back(out.Take());
        }
    }
    return result;
}

// Indexes calls this too and reads the finished rows by position, so the order of the restrictions
// (catalog, schema, table) and the layout of the result both matter there.
RowSet OdbcCatalog::PrimaryKeys(const std::vector<Variant>& restrictions) {
    RowSet result = EmptySchemaRowSet(adSchemaPrimaryKeys);
    RowSet tables = TableList(RestrictionText(restrictions, 0), RestrictionText(restrictions, 1),
                              RestrictionText(restrictions, 2), "TABLE");
    for (const auto& table : tables.rows) {
        // SQLPrimaryKeys takes plain names and not patterns, so nothing is escaped here; an
        // escaped "my\_table" would be looked up literally. It answers for one table at a time,
        // and a table without a key adds no rows.
        RowSet keys = session_.Run([&](SQLHSTMT statement) {
            return session_.text_.PrimaryKeys(statement, Text(table, 1), Text(table, 2), Text(table, 3));
        }, {});
        for (const auto& key : keys.rows) {
            result.rows.push_back(SchemaRow(adSchemaPrimaryKeys)
                                      .Set("TABLE_CATALOG", Cell(key, 1))
                                      .Set("TABLE_SCHEMA", Cell(key, 2))
                                      .Set("TABLE_NAME", Cell(key, 3))
                                      .Set("COLUMN_NAME", Cell(key, 4))
                                      .Set("ORDINAL", Number(key, 5))
                                      .Set("PK_NAME", Cell(key, 6))
                                      .Take());
        }
    }
    return result;
}

// Gives one row for each column of each index: an index on (a, b) yields two rows with the same
// INDEX_NAME and ordinals 1 and 2. The table name is the fifth restriction here, at position 4,
// unlike in the other table rowsets.
RowSet OdbcCatalog::Indexes(const std::vector<Variant>& restrictions) {
    RowSet result = EmptySchemaRowSet(adSchemaIndexes);
    RowSet tables = TableList(RestrictionText(restrictions, 0), RestrictionText(restrictions, 1),
                              RestrictionText(restrictions, 4), "TABLE");
    for (const auto& table : tables.rows) {
        RowSet stats = session_.Run([&](SQLHSTMT statement) {
            return session_.text_.Statistics(statement, Text(table, 1), Text(table, 2), Text(table, 3));
        }, {});
        // The primary key's index: the one named like the key, else a unique one on its columns.
        RowSet keys = PrimaryKeys({Cell(table, 1), Cell(table, 2), Cell(table, 3)});
        // These rows are already in ADO's layout, not that of SQLPrimaryKeys: the key's name is
        // column 8 and the ordinal column 7, where ODBC has them at 6 and 5.
        std::string keyName = keys.rows.empty() ? std::string() : Text(keys.rows[0], 8);
        std::set<std::string> keyColumns;
        for (const auto& key : keys.rows) keyColumns.insert(Text(key, 4));
        // The columns of every index are gathered before any row is built, because an index can be
        // compared with the key only when all its columns are known. Being sets, they ignore
        // order: a unique index on (b, a) equals a key on (a, b).
        std::map<std::string, std::set<std::string>> indexColumns;
        for (const auto& stat : stats.rows)
            if (Number(stat, 7) != SQL_TABLE_STAT) indexColumns[Text(stat, 6)].insert(Text(stat, 9));
        bool keyIndexed = false;
        for (const auto& stat : stats.rows) {
            long kind = Number(stat, 7);
            // This row describes the table itself and no index. Its null in column 4 would read as
            // 0 and pass for a unique index.
            if (kind == SQL_TABLE_STAT) continue;
            std::string indexName = Text(stat, 6);
            // Column 4 is NON_UNIQUE, so 0 means unique.
            bool unique = Number(stat, 4) == 0;
            // The test for key columns comes first because a table with no key has an empty
            // keyName, which would equal the name of an unnamed index. Matching by columns is used
            // only when the driver gives the key no name.
            bool primary = !keyColumns.empty() &&
                           (indexName == keyName || (keyName.empty() && unique && indexColumns[indexName] == keyColumns));
            // "A" becomes 1, "D" becomes 2, and a null or anything else 0, for an index with no
            // known order.
            std::string order = Text(stat, 10);
            keyIndexed = keyIndexed || primary;
            result.rows.push_back(SchemaRow(adSchemaIndexes)
                                      .Set("TABLE_CATALOG", Cell(stat, 1))
                                      .Set("TABLE_SCHEMA", Cell(stat, 2))
                                      .Set("TABLE_NAME", Cell(stat, 3))
                                      .Set("INDEX_CATALOG", Cell(stat, 1))
                                      .Set("INDEX_SCHEMA", Cell(stat, 2))
                                      .Set("INDEX_NAME", indexName)
                                      .Set("PRIMARY_KEY", primary)
                                      .Set("UNIQUE", unique)
                                      .Set("CLUSTERED", kind == SQL_INDEX_CLUSTERED)
                                      .Set("TYPE", kind == SQL_INDEX_HASHED ? DBPROPVAL_IT_HASH
                                                   : kind == SQL_INDEX_OTHER ? DBPROPVAL_IT_OTHER
                                                                             : DBPROPVAL_IT_BTREE)
                                      .Set("ORDINAL_POSITION", Number(stat, 8))
                                      .Set("COLUMN_NAME", Cell(stat, 9))
                                      .Set("COLLATION", order == "D" ? 2L : order == "A" ? 1L : 0L)
                                      .Set("CARDINALITY", Cell(stat, 11))
                                      .Set("PAGES", Cell(stat, 12))
                                      .Set("FILTER_CONDITION", Cell(stat, 13))
                                      .Take());
        }
        // A key the driver lists no index for (SQLite's INTEGER PRIMARY KEY is the row's id) is
        // still the table's primary index.
        if (!keyIndexed) {
            // Adds one row for each key column, named "PrimaryKey" if the key has no name. A table
            // without a key has no rows here, so nothing is added for it.
            for (const auto& key : keys.rows)
                result.rows.push_back(SchemaRow(adSchemaIndexes)
                                          .Set("TABLE_CATALOG", Cell(key, 1))
                                          .Set("TABLE_SCHEMA", Cell(key, 2))
                                          .Set("TABLE_NAME", Cell(key, 3))
                                          .Set("INDEX_NAME", keyName.empty() ? std::string("PrimaryKey") : keyName)
                                          .Set("PRIMARY_KEY", true)
                                          .Set("UNIQUE", true)
                                          .Set("CLUSTERED", false)
                                          .Set("TYPE", DBPROPVAL_IT_BTREE)
                                          .Set("ORDINAL_POSITION", Number(key, 7))
                                          .Set("COLUMN_NAME", Cell(key, 4))
                                          .Set("COLLATION", 1L)
                                          .Take());
        }
    }
    return result;
}

// On PostgreSQL the driver's list is not read at all. Elsewhere schema and name are escaped, as
// SQLProcedures takes both as patterns.
RowSet OdbcCatalog::Procedures(const std::vector<Variant>& restrictions) {
    if (session_.OnPostgres()) return PostgresProcedures();
    RowSet result = EmptySchemaRowSet(adSchemaProcedures);
    RowSet procedures = session_.Run([&](SQLHSTMT statement) {
        return session_.text_.Procedures(statement, RestrictionText(restrictions, 0), Pattern(RestrictionText(restrictions, 1)),
                                Pattern(RestrictionText(restrictions, 2)));
    }, {});
    for (const auto& row : procedures.rows) {
        // ODBC numbers the kinds 0 unknown, 1 procedure, 2 function, and OLE DB 1, 2, 3 in the
        // same order, so adding 1 converts them. A null kind reads as 0 and becomes 1, unknown.
        result.rows.push_back(SchemaRow(adSchemaProcedures)
                                  .Set("PROCEDURE_CATALOG", Cell(row, 1))
                                  .Set("PROCEDURE_SCHEMA", Cell(row, 2))
                                  .Set("PROCEDURE_NAME", Cell(row, 3))
                                  .Set("PROCEDURE_TYPE", Number(row, 8) + 1)
                                  .Set("DESCRIPTION", Cell(row, 7))
                                  .Take());
    }
    return result;
}

RowSet OdbcCatalog::PostgresProcedures() {
    RowSet result = EmptySchemaRowSet(adSchemaProcedures);
    // The catalog name comes from the session, and an empty description is given as Null, so that
    // callers see "none" and not an empty text.
    for (const PostgresRoutine& routine : PostgresRoutines::Read(session_.ServerQuery()))
        result.rows.push_back(SchemaRow(adSchemaProcedures)
                                  .Set("PROCEDURE_CATALOG", session_.database_)
                                  .Set("PROCEDURE_SCHEMA", routine.schema)
                                  .Set("PROCEDURE_NAME", routine.ListedName())
                                  .Set("PROCEDURE_TYPE", routine.procedure ? DB_PT_PROCEDURE : DB_PT_FUNCTION)
                                  .Set("DESCRIPTION", routine.description.empty() ? Variant::Null() : Variant(routine.description))
                                  .Take());
    return result;
}

namespace {

// One row of the procedure parameters or columns rowsets, as the driver or the catalog gives it.
struct RoutineItem {
    Variant catalog;
    Variant schema;
    Variant routine;
    Variant name;
    Variant ordinal;
    long kind = SQL_PARAM_INPUT;  // SQL_PARAM_INPUT ... SQL_RETURN_VALUE, SQL_RESULT_COL
    // Stays adVariant, with size 0, for a PostgreSQL argument whose type is a pseudo-type or was
    // not described.
    long type = adVariant;
    long size = 0;
    // Filled only from a driver's row; PostgresRoutineRows leaves it, like nullable and the
    // default's value, as initialized here.
    Variant octetLength;
    long precision = 0;
    long scale = 0;
    bool nullable = true;
    bool hasDefault = false;
    Variant defaultValue;
    Variant typeName;
    Variant description;
};

// Builds a row for either rowset. The name goes to COLUMN_NAME or PARAMETER_NAME, and the fields
// for direction, default and type name are set only for parameters, so a field added here must be
// one the chosen rowset has.
SchemaRow RoutineItemRow(long schema, const RoutineItem& item) {
    const bool columns = schema == adSchemaProcedureColumns;
    SchemaRow out(schema);
    out.Set("PROCEDURE_CATALOG", item.catalog)
        .Set("PROCEDURE_SCHEMA", item.schema)
        .Set("PROCEDURE_NAME", item.routine)
        .Set(columns ? "COLUMN_NAME" : "PARAMETER_NAME", item.name)
        .Set("ORDINAL_POSITION", item.ordinal)
        .Set("IS_NULLABLE", item.nullable)
        .Set("DATA_TYPE", item.type)
        .Set("DESCRIPTION", item.description);
    if (IsTextType(item.type) || IsBinaryType(item.type)) {
        out.Set("CHARACTER_MAXIMUM_LENGTH", item.size);
        out.Set("CHARACTER_OCTET_LENGTH", item.octetLength);
    }
    if (item.type == adNumeric) {
        out.Set("NUMERIC_PRECISION", item.precision);
        out.Set("NUMERIC_SCALE", item.scale);
    }
    if (columns) {
        out.Set("ROWSET_NUMBER", 1L);
    } else {
        // Whatever is not input, input/output or output ends as a return value. Callers therefore
        // have to keep result columns out of the parameters rowset before they get here.
        const long direction = item.kind == SQL_PARAM_INPUT ? DBPARAMTYPE_INPUT
                             : item.kind == SQL_PARAM_INPUT_OUTPUT ? DBPARAMTYPE_INPUTOUTPUT
                             : item.kind == SQL_PARAM_OUTPUT ? DBPARAMTYPE_OUTPUT
                                                             : DBPARAMTYPE_RETURNVALUE;
        out.Set("PARAMETER_TYPE", direction)
            .Set("PARAMETER_HASDEFAULT", item.hasDefault)
            .Set("PARAMETER_DEFAULT", item.defaultValue)
            .Set("TYPE_NAME", item.typeName)
            .Set("LOCAL_TYPE_NAME", item.typeName);
    }
    return out;
}

// The kind of a routine's argument in the parameters rowset (its result columns are not there).
long ArgumentKind(const PostgresArgument& argument) {
    // A mode with no case of its own counts as input.
    switch (argument.mode) {
        case 'b': return SQL_PARAM_INPUT_OUTPUT;
        case 'o': return SQL_PARAM_OUTPUT;
        case 'r': return SQL_RETURN_VALUE;
        case 't':
        case 'c': return SQL_RESULT_COL;
        default: return SQL_PARAM_INPUT;
    }
}

}  // namespace

// Takes the routines by value because Describe is handed the list to work on before TypesOf reads
// it; the caller's list stays as it was.
RowSet OdbcCatalog::PostgresRoutineRows(long schema, std::vector<PostgresRoutine> routines) {
    RowSet result = EmptySchemaRowSet(schema);
    PostgresRoutines::Describe(session_.ServerQuery(), routines);
    const std::map<std::string, ColumnInfo> types = PostgresRoutines::TypesOf(session_.ServerQuery(), routines);
    const bool wantsResultColumns = schema == adSchemaProcedureColumns;
    for (const PostgresRoutine& routine : routines) {
        // Holds pointers into routines, so that vector must not be changed or resized while the
        // loop runs.
        std::vector<std::pair<long, const PostgresArgument*>> items;  // by ordinal
        if (wantsResultColumns) {
            for (size_t i = 0; i < routine.columns.size(); ++i) items.emplace_back(static_cast<long>(i + 1), &routine.columns[i]);
        } else {
            // The return value takes ordinal 0 and comes first, and parameters count from 1. A
            // function with a return value and two inputs gives 0, 1, 2. Table result columns
            // (mode 't') are left out, but the others keep their position in the full list.
            if (routine.returnValue) items.emplace_back(0L, &*routine.returnValue);
            for (size_t i = 0; i < routine.parameters.size(); ++i)
                if (routine.parameters[i].mode != 't') items.emplace_back(static_cast<long>(i + 1), &routine.parameters[i]);
        }
        for (const auto& [ordinal, argument] : items) {
            RoutineItem item;
            item.catalog = Variant(session_.database_);
            item.schema = Variant(routine.schema);
            item.routine = Variant(routine.ListedName());
            item.name = Variant(argument->name);
            item.ordinal = Variant(ordinal);
            item.kind = ArgumentKind(*argument);
            item.hasDefault = argument->hasDefault;
            item.typeName = Variant(argument->type);
            // Types are looked up by name. A pseudo-type is passed over even if found, and the
            // item keeps the defaults of RoutineItem.
            if (const auto type = types.find(argument->type); type != types.end() && !argument->pseudo) {
                item.type = type->second.type;
                item.size = type->second.definedSize;
                item.precision = type->second.precision;
                item.scale = type->second.scale;
            }
            result.rows.push_back(RoutineItemRow(schema, item).Take());
        }
    }
    return result;
}

// Serves both rowsets from one SQLProcedureColumns call, which mixes parameters, return values and
// result columns. On PostgreSQL the routines are read, narrowed by schema and name, and turned
// into rows by PostgresRoutineRows.
RowSet OdbcCatalog::ProcedureColumns(long schema, const std::vector<Variant>& restrictions) {
    if (session_.OnPostgres())
        return PostgresRoutineRows(schema, PostgresRoutines::Restricted(PostgresRoutines::Read(session_.ServerQuery()),
                                                                        RestrictionText(restrictions, 1),
                                                                        RestrictionText(restrictions, 2)));
    RowSet result = EmptySchemaRowSet(schema);
    RowSet columns = session_.Run([&](SQLHSTMT statement) {
        return session_.text_.ProcedureColumns(statement, RestrictionText(restrictions, 0),
                                      Pattern(RestrictionText(restrictions, 1)), Pattern(RestrictionText(restrictions, 2)));
    }, {});
    bool wantsResultColumns = schema == adSchemaProcedureColumns;
    for (const auto& row : columns.rows) {
        if (IsSystemSchema(Text(row, 2))) continue;
        RoutineItem item;
        item.kind = Number(row, 5);
        // Result columns go to the columns rowset and all other kinds to the parameters rowset, so
        // a row with SQL_RETURN_VALUE is kept only for the latter. A row of unknown kind appears
        // in neither.
        if ((item.kind == SQL_RESULT_COL) != wantsResultColumns || item.kind == SQL_PARAM_TYPE_UNKNOWN) continue;
        item.type = OdbcTypes::ToAdo(static_cast<SQLSMALLINT>(Number(row, 6)), false);
        item.size = OdbcTypes::DefinedSize(item.type, static_cast<SQLULEN>(std::max(0L, Number(row, 8))));
        item.catalog = Cell(row, 1);
        item.schema = Cell(row, 2);
        item.routine = Cell(row, 3);
        item.name = Cell(row, 4);
        // A result with fewer than 18 columns carries no ordinal, and Null is reported; the
        // position is not counted here as it is in Columns.
        item.ordinal = columns.columns.size() >= 18 ? Cell(row, 18) : Variant::Null();
        item.nullable = Number(row, 12) != SQL_NO_NULLS;
        item.description = Cell(row, 13);
        item.octetLength = Cell(row, 17);
        // Column 8 serves as both size and precision. RoutineItemRow writes the one that suits the
        // type: a length for text and binary, a precision for adNumeric.
        item.precision = Number(row, 8);
        item.scale = Number(row, 10);
        item.defaultValue = Cell(row, 14);
        item.hasDefault = !item.defaultValue.IsMissing();
        item.typeName = Cell(row, 7);
        result.rows.push_back(RoutineItemRow(schema, item).Take());
    }
    return result;
}

RowSet OdbcCatalog::Views(const std::vector<Variant>& restrictions) {
    RowSet result = EmptySchemaRowSet(adSchemaViews);
    RowSet views = TableList(RestrictionText(restrictions, 0), RestrictionText(restrictions, 1),
                             RestrictionText(restrictions, 2), "VIEW");
    // Read once before the loop, so the server is not queried for each view.
    const std::map<std::string, std::string> texts = ViewTexts();
    for (const auto& row : views.rows) {
        // The type is checked again on each row, so one with another type is dropped even if the
        // driver returned it for this request.
        if (Text(row, 4) != "VIEW") continue;
        // Must be the same "schema.name" key that ViewTexts builds. A view not found there still
        // gets its row, with a Null definition.
        const auto text = texts.find(Text(row, 2) + "." + Text(row, 3));
        result.rows.push_back(SchemaRow(adSchemaViews)
                                  .Set("TABLE_CATALOG", Cell(row, 1))
                                  .Set("TABLE_SCHEMA", Cell(row, 2))
                                  .Set("TABLE_NAME", Cell(row, 3))
                                  .Set("VIEW_DEFINITION", text == texts.end() ? Variant::Null() : Variant(text->second))
                                  .Set("DESCRIPTION", Cell(row, 5))
                                  .Take());
    }
    return result;
}

}  // namespace ado
