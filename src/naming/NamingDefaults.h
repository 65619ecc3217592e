#pragma once
// The rows a new settings database starts with: the template rules (tblNamingDefault), the
// template field map (tblNamingFieldDefault) and the first convention, which takes the template's
// rules and field map and is marked as the default.
#include <span>

namespace qv::NamingDefaults {

struct RuleRow {
    const char* ObjectType;
    const char* Prefix;
    const char* Suffix;
    const char* ObjectGroup;
};

struct FieldRow {
    const char* FieldType;
    const char* VariableType;
    const char* Library;
};

struct ConventionRow {
    const char* Title;
    const char* Description;
    const char* PrefixGlobal;
    const char* PrefixModule;
    const char* PrefixLocal;
    bool EarlyBinding;
    const char* ReplaceSpace;
    bool CapitaliseNames;
    const char* PrefixRemove;
    bool ObjectVerb;
};

std::span<const RuleRow> Rules();
std::span<const FieldRow> FieldMap();
const ConventionRow& FirstConvention();

}  // namespace qv::NamingDefaults
