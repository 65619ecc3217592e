/*
 * Holds a fixed table of schema rowsets and the code that builds, filters and sorts their rows by
 * it. A layout names its columns, the columns that restrictions apply to by position, and the sort
 * keys; LayoutOf finds it by schema number. SchemaRow places values by column name in a row as
 * wide as the layout, and FilterSchemaRows expects rows of that width, since it reads cells by the
 * layout's positions. The last two functions translate parameter directions between OLE DB's
 * numbers and ADO's.
 */
#include "platform/ado/SchemaRowset.h"

#include <algorithm>
#include <map>

#include "platform/ado/ConnectionString.h"
#include "platform/ado/Constants.h"
#include "platform/vb/Error.h"

namespace ado {

namespace {

// These helpers fill ColumnInfo by position: name, type, defined size, attributes. Types of one
// width carry adFldFixed and Memo carries adFldLong; each column may be Null, as SchemaRow leaves
// the unset ones.
ColumnInfo Text(const char* name) { return {name, adVarWChar, 128, adFldIsNullable | adFldMayBeNull}; }
ColumnInfo Long(const char* name) { return {name, adInteger, 4, adFldIsNullable | adFldMayBeNull | adFldFixed}; }
ColumnInfo Short(const char* name) { return {name, adSmallInt, 2, adFldIsNullable | adFldMayBeNull | adFldFixed}; }
ColumnInfo UShort(const char* name) { return {name, adUnsignedSmallInt, 2, adFldIsNullable | adFldMayBeNull | adFldFixed}; }
ColumnInfo ULong(const char* name) { return {name, adUnsignedInt, 4, adFldIsNullable | adFldMayBeNull | adFldFixed}; }
ColumnInfo Bool(const char* name) { return {name, adBoolean, 2, adFldIsNullable | adFldMayBeNull | adFldFixed}; }
ColumnInfo Guid(const char* name) { return {name, adGUID, 16, adFldIsNullable | adFldMayBeNull | adFldFixed}; }
ColumnInfo Date(const char* name) { return {name, adDate, 8, adFldIsNullable | adFldMayBeNull | adFldFixed}; }
ColumnInfo Memo(const char* name) { return {name, adLongVarWChar, 1073741823, adFldIsNullable | adFldMayBeNull | adFldLong}; }
ColumnInfo BigU(const char* name) { return {name, adUnsignedBigInt, 8, adFldIsNullable | adFldMayBeNull | adFldFixed}; }

// Each entry gives the schema, its columns, its restriction columns and its sort columns. A name
// in the last two lists must be spelled as in the columns, or FilterSchemaRows raises an error
// when it looks the name up.
std::map<long, SchemaLayout> MakeLayouts() {
    std::map<long, SchemaLayout> layouts;
    // The type is the first sort key, so rows of type "TABLE" come before those of type "VIEW",
    // whatever their names.
    layouts[adSchemaTables] = {adSchemaTables,
        {Text("TABLE_CATALOG"), Text("TABLE_SCHEMA"), Text("TABLE_NAME"), Text("TABLE_TYPE"),
         Guid("TABLE_GUID"), Memo("DESCRIPTION"), ULong("TABLE_PROPID"), Date("DATE_CREATED"),
         Date("DATE_MODIFIED")},
        {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE"},
        {"TABLE_TYPE", "TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME"}};
    // The sort ends at the table's name. Columns of one table stay in the order the provider added
    // them, which therefore has to be the order wanted.
    layouts[adSchemaColumns] = {adSchemaColumns,
        {Text("TABLE_CATALOG"), Text("TABLE_SCHEMA"), Text("TABLE_NAME"), Text("COLUMN_NAME"),
         Guid("COLUMN_GUID"), ULong("COLUMN_PROPID"), ULong("ORDINAL_POSITION"),
         Bool("COLUMN_HASDEFAULT"), Memo("COLUMN_DEFAULT"), ULong("COLUMN_FLAGS"),
         Bool("IS_NULLABLE"), UShort("DATA_TYPE"), Guid("TYPE_GUID"),
         ULong("CHARACTER_MAXIMUM_LENGTH"), ULong("CHARACTER_OCTET_LENGTH"),
         UShort("NUMERIC_PRECISION"), Short("NUMERIC_SCALE"), ULong("DATETIME_PRECISION"),
         Text("CHARACTER_SET_CATALOG"), Text("CHARACTER_SET_SCHEMA"), Text("CHARACTER_SET_NAME"),
         Text("COLLATION_CATALOG"), Text("COLLATION_SCHEMA"), Text("COLLATION_NAME"),
         Text("DOMAIN_CATALOG"), Text("DOMAIN_SCHEMA"), Text("DOMAIN_NAME"), Memo("DESCRIPTION")},
        {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "COLUMN_NAME"},
        {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME"}};
    // The table's name is the fifth restriction, at index 4, after the index's name and TYPE.
    // Sorting by ORDINAL_POSITION last keeps the columns of one index in sequence.
    layouts[adSchemaIndexes] = {adSchemaIndexes,
        {Text("TABLE_CATALOG"), Text("TABLE_SCHEMA"), Text("TABLE_NAME"), Text("INDEX_CATALOG"),
         Text("INDEX_SCHEMA"), Text("INDEX_NAME"), Bool("PRIMARY_KEY"), Bool("UNIQUE"),
         Bool("CLUSTERED"), UShort("TYPE"), Long("FILL_FACTOR"), Long("INITIAL_SIZE"),
         Long("NULLS"), Bool("SORT_BOOKMARKS"), Bool("AUTO_UPDATE"), Long("NULL_COLLATION"),
         ULong("ORDINAL_POSITION"), Text("COLUMN_NAME"), Guid("COLUMN_GUID"),
         ULong("COLUMN_PROPID"), Short("COLLATION"), BigU("CARDINALITY"), Long("PAGES"),
         Text("FILTER_CONDITION"), Bool("INTEGRATED")},
        {"TABLE_CATALOG", "TABLE_SCHEMA", "INDEX_NAME", "TYPE", "TABLE_NAME"},
        {"TABLE_NAME", "INDEX_NAME", "ORDINAL_POSITION"}};
    layouts[adSchemaProcedures] = {adSchemaProcedures,
        {Text("PROCEDURE_CATALOG"), Text("PROCEDURE_SCHEMA"), Text("PROCEDURE_NAME"),
         Short("PROCEDURE_TYPE"), Memo("PROCEDURE_DEFINITION"), Memo("DESCRIPTION"),
         Date("DATE_CREATED"), Date("DATE_MODIFIED")},
        {"PROCEDURE_CATALOG", "PROCEDURE_SCHEMA", "PROCEDURE_NAME", "PROCEDURE_TYPE"},
        {"PROCEDURE_CATALOG", "PROCEDURE_SCHEMA", "PROCEDURE_NAME"}};
    layouts[adSchemaViews] = {adSchemaViews,
        {Text("TABLE_CATALOG"), Text("TABLE_SCHEMA"), Text("TABLE_NAME"), Memo("VIEW_DEFINITION"),
         Bool("CHECK_OPTION"), Bool("IS_UPDATABLE"), Memo("DESCRIPTION"), Date("DATE_CREATED"),
         Date("DATE_MODIFIED")},
        {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME"},
        {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME"}};
    // Parameters are not sorted within a procedure: they keep the order in which the provider
    // added them.
    layouts[adSchemaProcedureParameters] = {adSchemaProcedureParameters,
        {Text("PROCEDURE_CATALOG"), Text("PROCEDURE_SCHEMA"), Text("PROCEDURE_NAME"),
         Text("PARAMETER_NAME"), UShort("ORDINAL_POSITION"), UShort("PARAMETER_TYPE"),
         Bool("PARAMETER_HASDEFAULT"), Memo("PARAMETER_DEFAULT"), Bool("IS_NULLABLE"),
         UShort("DATA_TYPE"), ULong("CHARACTER_MAXIMUM_LENGTH"), ULong("CHARACTER_OCTET_LENGTH"),
         UShort("NUMERIC_PRECISION"), Short("NUMERIC_SCALE"), Memo("DESCRIPTION"),
         Text("TYPE_NAME"), Text("LOCAL_TYPE_NAME")},
        {"PROCEDURE_CATALOG", "PROCEDURE_SCHEMA", "PROCEDURE_NAME", "PARAMETER_NAME"},
        {"PROCEDURE_CATALOG", "PROCEDURE_SCHEMA", "PROCEDURE_NAME"}};
    // ORDINAL is a sort key here, so the columns of a key come out in sequence even if they were
    // added in another order.
    layouts[adSchemaPrimaryKeys] = {adSchemaPrimaryKeys,
        {Text("TABLE_CATALOG"), Text("TABLE_SCHEMA"), Text("TABLE_NAME"), Text("COLUMN_NAME"),
         Guid("COLUMN_GUID"), ULong("COLUMN_PROPID"), ULong("ORDINAL"), Text("PK_NAME")},
        {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME"},
        {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "ORDINAL"}};
    // Restrictions 0 to 2 choose the table referred to and 3 to 5 the table that refers to it;
    // rows are sorted by the latter, then by key name and ORDINAL.
    layouts[adSchemaForeignKeys] = {adSchemaForeignKeys,
        {Text("PK_TABLE_CATALOG"), Text("PK_TABLE_SCHEMA"), Text("PK_TABLE_NAME"),
         Text("PK_COLUMN_NAME"), Guid("PK_COLUMN_GUID"), ULong("PK_COLUMN_PROPID"),
         Text("FK_TABLE_CATALOG"), Text("FK_TABLE_SCHEMA"), Text("FK_TABLE_NAME"),
         Text("FK_COLUMN_NAME"), Guid("FK_COLUMN_GUID"), ULong("FK_COLUMN_PROPID"), ULong("ORDINAL"),
         Text("UPDATE_RULE"), Text("DELETE_RULE"), Text("PK_NAME"), Text("FK_NAME"), Short("DEFERRABILITY")},
        {"PK_TABLE_CATALOG", "PK_TABLE_SCHEMA", "PK_TABLE_NAME", "FK_TABLE_CATALOG", "FK_TABLE_SCHEMA",
         "FK_TABLE_NAME"},
        {"FK_TABLE_CATALOG", "FK_TABLE_SCHEMA", "FK_TABLE_NAME", "FK_NAME", "ORDINAL"}};
    // As with parameters, the sort leaves the columns of one procedure in the provider's order.
    layouts[adSchemaProcedureColumns] = {adSchemaProcedureColumns,
        {Text("PROCEDURE_CATALOG"), Text("PROCEDURE_SCHEMA"), Text("PROCEDURE_NAME"),
         Text("COLUMN_NAME"), Guid("COLUMN_GUID"), ULong("COLUMN_PROPID"), ULong("ROWSET_NUMBER"),
         ULong("ORDINAL_POSITION"), Bool("IS_NULLABLE"), UShort("DATA_TYPE"), Guid("TYPE_GUID"),
         ULong("CHARACTER_MAXIMUM_LENGTH"), ULong("CHARACTER_OCTET_LENGTH"),
         UShort("NUMERIC_PRECISION"), Short("NUMERIC_SCALE"), Memo("DESCRIPTION")},
        {"PROCEDURE_CATALOG", "PROCEDURE_SCHEMA", "PROCEDURE_NAME", "COLUMN_NAME"},
        {"PROCEDURE_CATALOG", "PROCEDURE_SCHEMA", "PROCEDURE_NAME"}};
    return layouts;
}

// The match is exact in case, unlike RowSet::ColumnIndex, and an unknown name raises an error
// instead of giving -1, so callers use the result as an index unchecked.
int IndexOf(const SchemaLayout& layout, const std::string& column) {
    for (size_t i = 0; i < layout.columns.size(); ++i)
        if (layout.columns[i].name == column) return static_cast<int>(i);
    vb::Raise(vb::err::InvalidProcedureCall, "Schema rowset has no column " + column);
}

// Null sorts first; numbers by value; text by its bytes.
bool Less(const Variant& a, const Variant& b) {
    // Two missing values are equal here: neither is less than the other, and the next sort key
    // decides.
    if (a.IsMissing() || b.IsMissing()) return a.IsMissing() && !b.IsMissing();
    // By value 2 comes before 10; as text "10" would come first.
    if (a.IsNumeric() && b.IsNumeric()) return a.ToDouble() < b.ToDouble();
    return a.ToString() < b.ToString();
}

}  // namespace

const SchemaLayout& LayoutOf(long schema) {
    // Built at the first call and not changed after it, so the reference returned stays good;
    // SchemaRow keeps one.
    static const std::map<long, SchemaLayout> layouts = MakeLayouts();
    auto it = layouts.find(schema);
    if (it == layouts.end())
        vb::Raise(adErrFeatureNotAvailable,
                  "Object or provider is not capable of performing requested operation.",
                  "ADODB.Connection");
    return it->second;
}

RowSet EmptySchemaRowSet(long schema) {
    RowSet rows;
    // With its columns set, the set counts as having records (HasRecords) even when no row is
    // added.
    rows.columns = LayoutOf(schema).columns;
    return rows;
}

// layout_ is declared before row_ and so is set first; the size of row_ is read from it.
SchemaRow::SchemaRow(long schema)
    : layout_(LayoutOf(schema)), row_(layout_.columns.size(), Variant::Null()) {}

// Setting a column twice keeps the later value. Take moves the row out, so no Set may follow it.
SchemaRow& SchemaRow::Set(const std::string& column, Variant value) {
    row_[static_cast<size_t>(IndexOf(layout_, column))] = std::move(value);
    return *this;
}

std::string RestrictionText(const std::vector<Variant>& restrictions, size_t index) {
    // For {Null, "public"}, index 1 gives "public", while index 0, which is Null, and index 2,
    // past the end, both give an empty text.
    if (index >= restrictions.size() || restrictions[index].IsMissing()) return {};
    return restrictions[index].ToString();
}

// Works on the rows already held in `rows.rows`; pending or added ones are neither filtered nor
// sorted.
void FilterSchemaRows(long schema, RowSet& rows, const std::vector<Variant>& restrictions,
                      bool ignoreCase) {
    const SchemaLayout& layout = LayoutOf(schema);
    // Restrictions go by position, and those beyond the layout's list are ignored: for
    // adSchemaViews, which has three, a fourth value changes nothing.
    for (size_t r = 0; r < restrictions.size() && r < layout.restrictions.size(); ++r) {
        if (restrictions[r].IsMissing()) continue;
        int column = IndexOf(layout, layout.restrictions[r]);
        const Variant& wanted = restrictions[r];
        std::erase_if(rows.rows, [&](const RowSet::Row& row) {
            const Variant& value = row[static_cast<size_t>(column)];
            // A row with no value in a restricted column cannot match, so it goes.
            if (value.IsMissing()) return true;
            // One numeric side is enough to compare both as numbers, so an Integer 3 matches a
            // Double 3.
            if (wanted.IsNumeric() || value.IsNumeric()) return value.ToDouble() != wanted.ToDouble();
            return ignoreCase ? !SameText(value.ToString(), wanted.ToString())
                              : value.ToString() != wanted.ToString();
        });
    }
    std::vector<int> keys;
    // The names are turned into positions once, before the sort, so that comparing two rows needs
    // no search by name.
    for (const std::string& name : layout.order) keys.push_back(IndexOf(layout, name));
    // A stable sort is needed because some layouts stop short of a full key, and rows equal on the
    // keys must keep the provider's order.
    std::stable_sort(rows.rows.begin(), rows.rows.end(), [&](const RowSet::Row& a, const RowSet::Row& b) {
        for (int key : keys) {
            if (Less(a[static_cast<size_t>(key)], b[static_cast<size_t>(key)])) return true;
            // Later keys count only where the earlier ones are equal: of two rows for the same
            // table and index, ordinal 2 comes before ordinal 10.
            if (Less(b[static_cast<size_t>(key)], a[static_cast<size_t>(key)])) return false;
        }
        return false;
    });
}

long ParameterDirectionFromOleDb(long parameterType) {
    switch (parameterType) {
    case DBPARAMTYPE_INPUT: return adParamInput;
    case DBPARAMTYPE_INPUTOUTPUT: return adParamInputOutput;
    case DBPARAMTYPE_OUTPUT: return adParamOutput;
    case DBPARAMTYPE_RETURNVALUE: return adParamReturnValue;
    // A number outside the four comes back as adParamUnknown, not as an error.
    default: return adParamUnknown;
    }
}

// Undoes ParameterDirectionFromOleDb for the four known directions: adParamOutput, 2, becomes 3
// and is read back as 2. Another direction gives 0, which that function turns into adParamUnknown.
long ParameterTypeFromAdo(long direction) {
    switch (direction) {
    case adParamInput: return DBPARAMTYPE_INPUT;
    case adParamInputOutput: return DBPARAMTYPE_INPUTOUTPUT;
    case adParamOutput: return DBPARAMTYPE_OUTPUT;
    case adParamReturnValue: return DBPARAMTYPE_RETURNVALUE;
    default: return 0;
    }
}

}  // namespace ado
