/*
 * Holds the built-in rows of a first naming convention as constant tables and hands them out
 * read-only. The rules give a prefix for a type within a group, the field map leads from a
 * database type constant to a Visual Basic type, and the convention row carries the general
 * settings. The tables are meant to be used in sequence: "dbLong" of DAO maps to "Long", whose
 * rule among the variables gives the prefix "l".
 */
#include "naming/NamingDefaults.h"

namespace qv::NamingDefaults {

namespace {

// A type name identifies a row only together with its group: "[All others]" gives "v" among
// Variables and "obj" among Objects, while Controls has no such row. Prefixes are not unique
// either, since "cmd" serves both ADODB.Command and CommandButton, so a prefix cannot be traced
// back to one type. The suffix is empty in every row.
constexpr RuleRow kRules[] = {
    {"[All others]", "v", "", "Variables"},
    {"Array", "a", "", "Variables"},
    {"Boolean", "b", "", "Variables"},
    {"Byte", "byt", "", "Variables"},
    {"Class", "cls", "", "Variables"},
    {"Collection", "col", "", "Variables"},
    {"Currency", "cur", "", "Variables"},
    {"Date", "dt", "", "Variables"},
    {"Double", "dbl", "", "Variables"},
    {"Integer", "i", "", "Variables"},
    {"Long", "l", "", "Variables"},
    {"Object", "o", "", "Variables"},
    {"Single", "sng", "", "Variables"},
    {"String", "s", "", "Variables"},
    {"UDT", "t", "", "Variables"},
    {"Variant", "v", "", "Variables"},
    {"[All others]", "obj", "", "Objects"},
    {"ADODB.Command", "cmd", "", "Objects"},
    {"ADODB.Connection", "cn", "", "Objects"},
    {"ADODB.Field", "fld", "", "Objects"},
    {"ADODB.Parameter", "prm", "", "Objects"},
    {"ADODB.Recordset", "rs", "", "Objects"},
    {"ADOX.Catalog", "cat", "", "Objects"},
    {"DAO.Database", "db", "", "Objects"},
    {"DAO.Field", "fld", "", "Objects"},
    {"DAO.Parameter", "prm", "", "Objects"},
    {"DAO.QueryDef", "qdf", "", "Objects"},
    {"DAO.Recordset", "rs", "", "Objects"},
    {"DAO.TableDef", "tdf", "", "Objects"},
    {"DAO.Workspace", "wrk", "", "Objects"},
    {"CheckBox", "chk", "", "Controls"},
    {"ComboBox", "cbo", "", "Controls"},
    {"CommandButton", "cmd", "", "Controls"},
    {"Frame", "fra", "", "Controls"},
    {"Label", "lbl", "", "Controls"},
    {"ListBox", "lst", "", "Controls"},
    {"OptionButton", "opt", "", "Controls"},
    {"TextBox", "txt", "", "Controls"},
};

// Every type constant name the engine gives, for both libraries ("dbText" also stands for an ADO
// type the engine does not know).
constexpr FieldRow kFieldMap[] = {
    {"dbBoolean", "Boolean", "DAO"},       {"dbByte", "Byte", "DAO"},
    {"dbInteger", "Integer", "DAO"},       {"dbLong", "Long", "DAO"},
    {"dbCurrency", "Currency", "DAO"},     {"dbSingle", "Single", "DAO"},
    {"dbDouble", "Double", "DAO"},         {"dbDate", "Date", "DAO"},
    {"dbBinary", "Variant", "DAO"},        {"dbText", "String", "DAO"},
    {"dbLongBinary", "Variant", "DAO"},    {"dbMemo", "String", "DAO"},
    {"dbGUID", "String", "DAO"},           {"dbBigInt", "Variant", "DAO"},
    {"dbVarBinary", "Variant", "DAO"},     {"dbChar", "String", "DAO"},
    {"dbNumeric", "Double", "DAO"},        {"dbDecimal", "Variant", "DAO"},
    {"dbFloat", "Double", "DAO"},          {"dbTime", "Date", "DAO"},
    {"dbTimeStamp", "Date", "DAO"},
    {"adEmpty", "Variant", "ADODB"},       {"adSmallInt", "Integer", "ADODB"},
    {"adInteger", "Long", "ADODB"},        {"adSingle", "Single", "ADODB"},
    {"adDouble", "Double", "ADODB"},       {"adCurrency", "Currency", "ADODB"},
    {"adDate", "Date", "ADODB"},           {"adBSTR", "String", "ADODB"},
    {"adIDispatch", "Object", "ADODB"},    {"adError", "Long", "ADODB"},
    {"adBoolean", "Boolean", "ADODB"},     {"adVariant", "Variant", "ADODB"},
    {"adIUnknown", "Object", "ADODB"},     {"adDecimal", "Variant", "ADODB"},
    {"adTinyInt", "Integer", "ADODB"},     {"adUnsignedTinyInt", "Byte", "ADODB"},
    {"adUnsignedSmallInt", "Long", "ADODB"}, {"adUnsignedInt", "Double", "ADODB"},
    {"adBigInt", "Variant", "ADODB"},      {"adUnsignedBigInt", "Variant", "ADODB"},
    {"adGUID", "String", "ADODB"},         {"adBinary", "Variant", "ADODB"},
    {"adChar", "String", "ADODB"},         {"adWChar", "String", "ADODB"},
    {"adNumeric", "Double", "ADODB"},      {"adUserDefined", "Variant", "ADODB"},
    {"adDBDate", "Date", "ADODB"},         {"adDBTime", "Date", "ADODB"},
    {"adDBTimeStamp", "Date", "ADODB"},    {"adVarChar", "String", "ADODB"},
    {"adLongVarChar", "String", "ADODB"},  {"adVarWChar", "String", "ADODB"},
    {"adLongVarWChar", "String", "ADODB"}, {"adVarBinary", "Variant", "ADODB"},
    {"adLongVarBinary", "Variant", "ADODB"}, {"adVector", "Variant", "ADODB"},
    {"adArray", "Variant", "ADODB"},       {"adByRef", "Variant", "ADODB"},
    {"dbText", "String", "ADODB"},
};

// The values are positional, so a change in the order of the ConventionRow fields must be repeated
// here. After the name and description they follow the order of the scalars in
// NamingConventionRows, from PrefixGlobal to ObjectVerb. The prefixes to remove form one text,
// separated by a semicolon.
constexpr ConventionRow kFirstConvention = {
    "Standard",
    "Type prefixes on variables and objects; tbl and qry taken off table and query names.",
    "g", "m", "", true, "", true, "tbl;qry", false,
};

}  // namespace

// The span refers to a constant array with static lifetime, so callers may keep it, and its size
// follows the number of rows.
std::span<const RuleRow> Rules() { return kRules; }
// Look up by constant name and library together, because "dbText" occurs under both. Unsigned
// types map to a wider type where needed: adUnsignedSmallInt reaches 65535, beyond the 32767 of an
// Integer, and so becomes Long. Each variable type named here has its own row among the Variables
// rules.
std::span<const FieldRow> FieldMap() { return kFieldMap; }
const ConventionRow& FirstConvention() { return kFirstConvention; }

}  // namespace qv::NamingDefaults
