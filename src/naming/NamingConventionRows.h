#pragma once
// One convention as the settings database holds it: its tblNamingConvention row, the rows of its
// child tables in the order the database returns them, and the system-object names. Texts read
// as Null are empty here.
#include <string>
#include <vector>

namespace qv {

struct NamingConventionRows {
    struct Rule {
        std::string ObjectType;
        std::string Prefix;
        std::string Suffix;
        std::string ObjectGroup;
    };
    struct Field {
        std::string FieldType;
        std::string VariableType;
        std::string Library;
    };
    struct Exclusion {
        std::string ObjectType;
        std::string NameAs;
    };

    // False when the convention's number matched no row: the scalars keep their empty values.
    bool found = false;
    std::string PrefixGlobal;
    std::string PrefixModule;
    std::string PrefixLocal;
    bool EarlyBinding = false;
    std::string ReplaceSpace;
    bool CapitaliseNames = false;
    std::string PrefixRemove;
    bool ObjectVerb = false;

    std::vector<Rule> rules;
    std::vector<Field> fields;
    std::vector<Exclusion> exclusions;
    std::vector<std::string> systemNames;
};

}  // namespace qv
