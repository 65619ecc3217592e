/*
 * Turns database names into Visual Basic identifiers and declarations, using the tables and
 * switches held in the object, which must be filled beforehand. Objects, recordsets and variables
 * go through BuildName: a fixed exclusion wins, otherwise the base is prepared, a rule is found,
 * and prefix, base and suffix are joined. Fields take another path: the type code becomes a
 * constant name, FieldMap turns that into a Visual Basic type, and the type picks the rule. Field
 * names therefore ignore Exclusions, keep their prefixes and have no fallback rule.
 */
#include "naming/clsNaming.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "host/NamingMessages.h"
#include "host/basStringFunctions.h"
#include "naming/VbIdentifier.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

constexpr const char* kModule = "clsNaming";

// Keeps only what a Visual Basic name can hold: letters of the code page, digits and "_". This
// drops every character of the classic drop set (. , ! [ ] and the other symbols) and also what it
// let through but VB refuses in a name: tabs, no-break spaces, currency and degree signs.
std::string KeepNameCharacters(std::string text) {
    std::erase_if(text, [](char c) { return !VbIdentifier::IsNameCharacter(c); });
    return text;
}

// The type a field's declaration names: a field type the map does not list is held in a Variant.
std::string DeclaredType(const std::string& variableType) {
    return variableType.empty() ? "Variant" : variableType;
}

struct TypeName {
    int code;
    const char* name;
};

// The names are half of a FieldMap key ("DAO." + name), so changing one here loses its mapping.
// Codes 13 and 14 have no row and count as unknown.
constexpr TypeName kDaoTypes[] = {
    {1, "dbBoolean"},     {2, "dbByte"},      {3, "dbInteger"},  {4, "dbLong"},
    {5, "dbCurrency"},    {6, "dbSingle"},    {7, "dbDouble"},   {8, "dbDate"},
    {9, "dbBinary"},      {10, "dbText"},     {11, "dbLongBinary"}, {12, "dbMemo"},
    {15, "dbGUID"},       {16, "dbBigInt"},   {17, "dbVarBinary"}, {18, "dbChar"},
    {19, "dbNumeric"},    {20, "dbDecimal"},  {21, "dbFloat"},   {22, "dbTime"},
    {23, "dbTimeStamp"},
};

// Codes are compared whole: an array of integers, 8192 + 3 = 8195, matches neither adArray nor
// adInteger.
constexpr TypeName kAdoTypes[] = {
    {0, "adEmpty"},           {2, "adSmallInt"},         {3, "adInteger"},
    {4, "adSingle"},          {5, "adDouble"},           {6, "adCurrency"},
    {7, "adDate"},            {8, "adBSTR"},             {9, "adIDispatch"},
    {10, "adError"},          {11, "adBoolean"},         {12, "adVariant"},
    {13, "adIUnknown"},       {14, "adDecimal"},         {16, "adTinyInt"},
    {17, "adUnsignedTinyInt"}, {18, "adUnsignedSmallInt"}, {19, "adUnsignedInt"},
    {20, "adBigInt"},         {21, "adUnsignedBigInt"},  {72, "adGUID"},
    {128, "adBinary"},        {129, "adChar"},           {130, "adWChar"},
    {131, "adNumeric"},       {132, "adUserDefined"},    {133, "adDBDate"},
    {134, "adDBTime"},        {135, "adDBTimeStamp"},    {200, "adVarChar"},
    {201, "adLongVarChar"},   {202, "adVarWChar"},       {203, "adLongVarWChar"},
    {204, "adVarBinary"},     {205, "adLongVarBinary"},  {4096, "adVector"},
    {8192, "adArray"},        {16384, "adByRef"},
};

// N is deduced from the array, so one search serves both tables at their different lengths. A null
// result means the code is not listed, and callers must test for it before making a string.
template <std::size_t N>
const char* FindTypeName(const TypeName (&table)[N], int code) {
    auto it = std::find_if(std::begin(table), std::end(table),
                           [&](const TypeName& t) { return t.code == code; });
    return it == std::end(table) ? nullptr : it->name;
}

}  // namespace

clsNaming::clsNaming()
    : VariableList{"Boolean", "Byte",    "Collection", "Currency", "Date",    "Double",
                   "Integer", "Long",    "Single",     "String",   "Variant", "Object"} {}

std::string clsNaming::ArrayPrefix() const {
    std::string prefix;
    vb::ErrorTrap trap(kModule, "ArrayPrefix");
    trap([&] {
        // Testing Exists first lets a convention without an "Array" rule give an empty prefix.
        if (Variables.Exists("Array")) prefix = Variables.Item("Array").Prefix;
    });
    return prefix;
}

// An unlisted code is reported, then treated as text, so the caller still gets a constant it can
// look up.
std::string clsNaming::DAO_FieldTypeConstant(int iFieldType) const {
    if (const char* name = FindTypeName(kDaoTypes, iFieldType)) return name;
    NamingShowError("Don't know DAO field type = " + std::to_string(iFieldType));
    return "dbText";
}

std::string clsNaming::ADO_FieldTypeConstant(int iFieldType) const {
    if (const char* name = FindTypeName(kAdoTypes, iFieldType)) return name;
    return "dbText";
}

std::string clsNaming::Field_VariableType(const std::string& sLibrary, int iFieldType) const {
    std::string constant;
    if (sLibrary == "ADODB") constant = ADO_FieldTypeConstant(iFieldType);
    else if (sLibrary == "DAO") constant = DAO_FieldTypeConstant(iFieldType);
    // DAO with code 10 gives "DAO.dbText", which the map may hold as "String". A library other
    // than the two, compared with exact case, leaves the constant empty and the key ending in a
    // dot. An empty result means unmapped: declarations then say Variant, while FieldRule still
    // looks up the empty name.
    const std::string key = sLibrary + "." + constant;
    return FieldMap.Exists(key) ? FieldMap.Item(key) : std::string();
}

// The order matters. Prefixes go first because their match is case-sensitive and capitalising
// could hide them; words are capitalised while blanks still separate them; "~" is replaced before
// the final filter would drop it. ReplaceSpace passes that filter too, so a "-" given there
// disappears.
std::string clsNaming::NameClean(std::string sString, bool bRemovePrefix, bool bCapitalise) const {
    if (bRemovePrefix) sString = RemovePrefix(std::move(sString));
    if (bCapitalise) sString = basStringFunctions::Capitalise(sString);
    sString = vb::Replace(sString, " ", ReplaceSpace);
    sString = vb::Replace(sString, "~", "_");
    return KeepNameCharacters(std::move(sString));
}

std::string clsNaming::RemovePrefix(std::string sString) const {
    // Each prefix is tried once, on what the earlier ones left. With "tbl" then "x", "tblxOrder"
    // becomes "Order"; with the list reversed it stops at "xOrder". A name equal to a prefix
    // becomes empty.
    for (const std::string& prefix : PrefixRemove)
        if (!prefix.empty() && sString.starts_with(prefix)) sString.erase(0, prefix.size());
    return sString;
}

std::string clsNaming::NameField_AsConstant(const std::string& sFieldName) const {
    // Upper-casing comes last so that it also covers any letters Valid puts in.
    return vb::UCase(VbIdentifier::Valid(NameClean(sFieldName)));
}

clsNamingObject clsNaming::FieldRule(const std::string& variableType) const {
    clsNamingObject rule;
    vb::ErrorTrap trap(kModule, "FieldRule");
    trap.Ignore([&] {
        if (Variables.Exists(variableType)) rule = Variables.Item(variableType);
    });
    return rule;
}

std::string clsNaming::FieldBase(const std::string& sFieldName) const {
    std::string base;
    vb::ErrorTrap trap(kModule, "FieldBase");
    // Passing false keeps prefixes, so a field "tblCode" stays "tblCode" even when "tbl" is in
    // PrefixRemove.
    trap.Ignore([&] { base = PrepareBase(sFieldName, false); });
    return base;
}

std::string clsNaming::NameField_AsVariable(const std::string& sLibrary,
                                            const std::string& sFieldName, int iFieldType) const {
    clsNamingObject rule = FieldRule(Field_VariableType(sLibrary, iFieldType));
    // With prefix "str" for String and an empty ReplaceSpace, the text field "Last Name" becomes
    // "strLastName".
    return VbIdentifier::Valid(rule.Prefix + FieldBase(sFieldName) + rule.Suffix);
}

std::string clsNaming::NameField_FieldObject(const std::string& sLibrary,
                                             const std::string& sFieldName) const {
    return NameObject(sLibrary + ".Field", sFieldName);
}

std::string clsNaming::NameField_VariableDeclare(const std::string& sLibrary,
                                                 const std::string& sFieldName,
                                                 int iFieldType) const {
    // Visual Basic refuses a type character together with an As clause: a suffix "$" gives
    // "LastName$" in use but "LastName As String" here.
    return VbIdentifier::WithoutTypeCharacter(NameField_AsVariable(sLibrary, sFieldName, iFieldType)) +
           " As " + DeclaredType(Field_VariableType(sLibrary, iFieldType));
}

std::string clsNaming::NameField_ArrayDeclare(const std::string& sLibrary,
                                              const std::string& sFieldName,
                                              int iFieldType) const {
    // The array shares the name of the single variable; ArrayPrefix is not added here.
    return VbIdentifier::WithoutTypeCharacter(NameField_AsVariable(sLibrary, sFieldName, iFieldType)) +
           "() As " + DeclaredType(Field_VariableType(sLibrary, iFieldType));
}

std::string clsNaming::NameObject(const std::string& sObjectType, const std::string& sName) const {
    // Prefixes stay on here, unlike in NameRecordset and NameVariable, which strip them.
    return BuildName(Objects, sObjectType, sName, false, "NameObject");
}

std::string clsNaming::NameRecordset(const std::string& sLibrary, const std::string& sName) const {
    return BuildName(Objects, sLibrary + ".Recordset", sName, true, "NameRecordset");
}

std::string clsNaming::NameVariable(const std::string& sObjectType,
                                    const std::string& sName) const {
    return BuildName(Variables, sObjectType, sName, true, "NameVariable");
}

std::string clsNaming::DeclareVariable(const std::string& sObjectType,
                                       const std::string& sName) const {
    // The declared name is the used name without its type character: a word suffix ("Txt") and
    // the removal of prefixes are the same in both, or the use would name an undeclared variable.
    return "Dim " +
           VbIdentifier::WithoutTypeCharacter(
               BuildName(Variables, sObjectType, sName, true, "DeclareVariable")) +
           " As " + sObjectType;
}

std::string clsNaming::PrepareBase(const std::string& sName, bool bRemovePrefix) const {
    // Removal happens here and NameClean is told false, because a second pass could strip another
    // prefix from "tbltblOrder".
    return NameClean(bRemovePrefix ? RemovePrefix(sName) : sName, false, CapitaliseNames);
}

const clsNamingObject& clsNaming::RuleFor(const vb::Collection<clsNamingObject>& group, const std::string& key) const {
    return group.Exists(key) ? group.Item(key) : group.Item(AllOthers);
}

std::string clsNaming::BuildName(const vb::Collection<clsNamingObject>& group, const std::string& key,
                                 const std::string& sName, bool bRemovePrefix,
                                 const char* procedure) const {
    // The fixed name ignores sName, so all names asked for under this key are equal. This key must
    // match in case, whereas the rule groups accept any case.
    if (Exclusions.Exists(key)) return Exclusions.Item(key);
    std::string base;
    std::string name;
    vb::ErrorTrap trap(kModule, procedure);
    trap([&] { base = PrepareBase(sName, bRemovePrefix); });
    // A cancelled error ends with an empty name, before any rule is looked up.
    if (trap.Cancelled()) return name;
    // A missing "[All others]" rule is not trapped: its error reaches the caller.
    const clsNamingObject& rule = RuleFor(group, key);
    // With prefix "rs", "tbl" stripped and blanks removed, "tblOrder Details" becomes
    // "rsOrderDetails".
    trap([&] { name = VbIdentifier::Valid(rule.Prefix + base + rule.Suffix); });
    return name;
}

}  // namespace qv
