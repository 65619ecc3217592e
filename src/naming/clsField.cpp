#include "naming/clsField.h"

#include <initializer_list>

#include "host/NamingMessages.h"
#include "naming/VbIdentifier.h"
#include "naming/basNaming.h"

namespace qv {

void clsField::iType(int value) {
    iType_ = value;
    Recompute();
}

void clsField::sName(std::string value) {
    sName_ = std::move(value);
    Recompute();
}

void clsField::Recompute() {
    const clsNaming& naming = basNaming::CurrentNaming();
    vbName_ = naming.NameField_FieldObject(library_, sName_);
    constantName_ = naming.NameField_AsConstant(sName_);
    variableName_ = naming.NameField_AsVariable(library_, sName_, iType_);
    variableType_ = naming.Field_VariableType(library_, iType_);
    variableDeclare_ = naming.NameField_VariableDeclare(library_, sName_, iType_);
    arrayDeclare_ = naming.NameField_ArrayDeclare(library_, sName_, iType_);
    cleanName_ = VbIdentifier::Valid(naming.NameClean(sName_, false, false));
    propertyName_ = cleanName_;
}

namespace {

bool IsOneOf(const std::string& value, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (value == name) return true;
    return false;
}

// Type constants of numbers that a convention may hold in a Variant (Decimal, BigInt and kin):
// their values go into SQL as numbers, whatever type holds them.
bool IsNumericConstant(const std::string& constant) {
    return IsOneOf(constant, {"dbByte", "dbInteger", "dbLong", "dbCurrency", "dbSingle", "dbDouble",
                              "dbBigInt", "dbNumeric", "dbDecimal", "dbFloat", "adSmallInt",
                              "adInteger", "adSingle", "adDouble", "adCurrency", "adDecimal",
                              "adTinyInt", "adUnsignedTinyInt", "adUnsignedSmallInt",
                              "adUnsignedInt", "adBigInt", "adUnsignedBigInt", "adNumeric"});
}

bool IsBooleanConstant(const std::string& constant) {
    return constant == "dbBoolean" || constant == "adBoolean";
}

bool IsDateConstant(const std::string& constant) {
    return IsOneOf(constant, {"dbDate", "dbTime", "dbTimeStamp", "adDate", "adDBDate", "adDBTime",
                              "adDBTimeStamp"});
}

bool IsBytesConstant(const std::string& constant) {
    return IsOneOf(constant, {"dbBinary", "dbLongBinary", "adBinary", "adVarBinary", "adLongVarBinary"});
}

// Dates go into SQL text and criteria in the one form Jet reads the same under every regional
// setting: month first, between "#".
constexpr const char* kDateFormat = "\\#mm\\/dd\\/yyyy hh\\:nn\\:ss\\#";

// The Format$ pattern of a date literal on `engine`: Jet's #month first#, SQLite's text as its
// date functions read it, ODBC's timestamp escape clause.
const char* DateFormat(SqlEngine engine) {
    switch (engine) {
        case SqlEngine::Sqlite: return "\\'yyyy\\-mm\\-dd hh\\:nn\\:ss\\'";
        case SqlEngine::Odbc: return "\\{\\t\\s \\'yyyy\\-mm\\-dd hh\\:nn\\:ss\\'\\}";
        case SqlEngine::Jet: break;
    }
    return kDateFormat;
}

}  // namespace

clsField::TypeGroup clsField::CurrentTypeGroup(std::string* typeName) const {
    std::string type = basNaming::CurrentNaming().Field_VariableType(library_, iType_);
    if (typeName) *typeName = type;
    if (type == "Object") return TypeGroup::Object;
    if (!IsOneOf(type, {"Boolean", "Byte", "Currency", "Double", "Integer", "Long", "Single",
                        "Date", "String", "Variant"}))
        return TypeGroup::Unknown;
    const std::string constant = TypeDescription();
    if (type == "Variant" && IsBytesConstant(constant)) return TypeGroup::Bytes;
    if (type == "Boolean" || IsBooleanConstant(constant)) return TypeGroup::Boolean;
    if (type != "String" && type != "Date" && IsNumericConstant(constant)) return TypeGroup::Numeric;
    if (type == "Date" || (type == "Variant" && IsDateConstant(constant))) return TypeGroup::Date;
    if (type == "String") return TypeGroup::Text;
    if (type == "Variant") return TypeGroup::VariantText;
    return TypeGroup::Numeric;
}

std::string clsField::Fragment(std::string& last, const Fragments& fragments) {
    std::string type;
    const Around* pattern = nullptr;
    switch (CurrentTypeGroup(&type)) {
        case TypeGroup::Numeric: pattern = &fragments.numeric; break;
        case TypeGroup::Boolean: pattern = &fragments.boolean; break;
        case TypeGroup::Date: pattern = &fragments.date; break;
        case TypeGroup::Text: pattern = &fragments.text; break;
        case TypeGroup::VariantText: pattern = &fragments.variantText; break;
        case TypeGroup::Bytes:
        case TypeGroup::Object: return last;
        case TypeGroup::Unknown:
            NamingShowError("ForSQLWhere: " + sName_ + ": dont know '" + type + "'");
            return last;
    }
    // Str$ and Format$ raise error 94 on Null: a number or date held in a Variant is read as 0
    // when it is Null, as a text held in one is read as "".
    const bool nullable = type == "Variant" && (pattern == &fragments.numeric || pattern == &fragments.date ||
                                                pattern == &fragments.boolean);
    const std::string value = nullable ? "IIf(IsNull(" + variableName_ + "), 0, " + variableName_ + ")" : variableName_;
    last = pattern->before + (fragments.withVariable ? value + pattern->after : std::string());
    return last;
}

// The value goes into SQL text as Jet reads it in every locale: numbers through Str$ (always a
// full stop), Booleans as the words True and False, dates by a fixed pattern; texts between single
// quotes with every quote doubled, a Variant made text first so that Null gives "" (Replace of
// Null fails with error 94).
std::string clsField::ForSQLWhere(SqlEngine engine) {
    const std::string date = std::string(", \"") + DateFormat(engine) + "\") & \"";
    return Fragment(lastSQLWhere_,
                    {{"\" & Trim$(Str$(", ")) & \""},
                     {"\" & IIf(", ", \"True\", \"False\") & \""},
                     {"\" & Format$(", date.c_str()},
                     {"'\" & Replace(", ", \"'\", \"''\") & \"'"},
                     {"'\" & Replace(\"\" & ", ", \"'\", \"''\") & \"'"}});
}

std::string clsField::NullCheck() {
    return Fragment(lastNullCheck_, {{" 0 & ", ""},
                                     {" 0 & ", ""},
                                     {" \"\" & ", ""},
                                     {" \"\" & ", ""},
                                     {" \"\" & ", ""},
                                     false});
}

// A find criterion ends with the value: numbers, Booleans and dates end with the expression, texts
// with the closing quote.
std::string clsField::ForFindFirst() {
    const std::string date = std::string(", \"") + kDateFormat + "\")";
    return Fragment(lastFindFirst_,
                    {{"\" & Trim$(Str$(", "))"},
                     {"\" & IIf(", ", \"True\", \"False\")"},
                     {"\" & Format$(", date.c_str()},
                     {"'\" & Replace(", ", \"'\", \"''\") & \"'\""},
                     {"'\" & Replace(\"\" & ", ", \"'\", \"''\") & \"'\""}});
}

std::string clsField::NullSafe(const std::string& fieldExpression) const {
    switch (CurrentTypeGroup()) {
        case TypeGroup::Numeric:
        case TypeGroup::Boolean:
        case TypeGroup::Date: return "IIf(IsNull(" + fieldExpression + "), 0, " + fieldExpression + ")";
        case TypeGroup::Text:
        case TypeGroup::VariantText: return "\"\" & " + fieldExpression;
        case TypeGroup::Bytes:
        case TypeGroup::Object:
        case TypeGroup::Unknown: break;
    }
    return fieldExpression;
}

std::string clsField::SqlValue(const std::string& expression, SqlEngine engine) const {
    std::string type;
    const TypeGroup group = CurrentTypeGroup(&type);
    const bool variant = type == "Variant";
    const std::string value = variant ? "IIf(IsNull(" + expression + "), 0, " + expression + ")" : expression;
    std::string literal;
    switch (group) {
        case TypeGroup::Numeric: literal = "Trim$(Str$(" + value + "))"; break;
        case TypeGroup::Boolean: literal = "IIf(" + value + ", \"True\", \"False\")"; break;
        case TypeGroup::Date: literal = "Format$(" + value + ", \"" + DateFormat(engine) + "\")"; break;
        case TypeGroup::Text: literal = "\"'\" & Replace(" + expression + ", \"'\", \"''\") & \"'\""; break;
        case TypeGroup::VariantText:
            literal = "\"'\" & Replace(\"\" & " + expression + ", \"'\", \"''\") & \"'\"";
            break;
        case TypeGroup::Bytes:
        case TypeGroup::Object:
        case TypeGroup::Unknown: return {};
    }
    return variant ? "IIf(IsNull(" + expression + "), \"NULL\", " + literal + ")" : literal;
}

bool clsField::HoldsBytes() const { return CurrentTypeGroup() == TypeGroup::Bytes; }

bool clsField::HoldsNumber() const {
    const TypeGroup group = CurrentTypeGroup();
    return group == TypeGroup::Numeric || group == TypeGroup::Boolean;
}

std::string clsField::TypeDescription() const {
    const clsNaming& naming = basNaming::CurrentNaming();
    if (library_ == "ADODB") return naming.ADO_FieldTypeConstant(iType_);
    if (library_ == "DAO") return naming.DAO_FieldTypeConstant(iType_);
    return {};
}

}  // namespace qv
