#pragma once
// Conventions the naming tests share.
#include <memory>
#include <string>

#include "naming/NamingDefaults.h"
#include "naming/basNaming.h"
#include "naming/clsNaming.h"

namespace qv::test {

inline void AddRule(vb::Collection<clsNamingObject>& group, const std::string& type, const std::string& prefix,
                    const std::string& suffix = {}) {
    group.Add(clsNamingObject{type, prefix, suffix}, type);
}

// No blank replacement, capitalised names, prefixes tbl and qry removed; String s, Long l,
// Array a, others v; DAO recordsets rs, DAO fields fld, other objects obj; ADO connections are
// always cnMain.
inline std::unique_ptr<clsNaming> ExampleConvention() {
    auto naming = std::make_unique<clsNaming>();
    naming->CapitaliseNames = true;
    naming->PrefixRemove = {"tbl", "qry"};
    AddRule(naming->Variables, "String", "s");
    AddRule(naming->Variables, "Long", "l");
    AddRule(naming->Variables, "Array", "a");
    AddRule(naming->Variables, "[All others]", "v");
    AddRule(naming->Objects, "DAO.Recordset", "rs");
    AddRule(naming->Objects, "DAO.Field", "fld");
    AddRule(naming->Objects, "[All others]", "obj");
    naming->FieldMap.Add("DAO.dbText", "String");
    naming->FieldMap.Add("DAO.dbLong", "Long");
    naming->Exclusions.Add("ADODB.Connection", "cnMain");
    return naming;
}

// Everything different: suffixes, no capitalising, blanks become underscores, one prefix to
// strip, a fixed name for String.
inline std::unique_ptr<clsNaming> SecondConvention() {
    auto naming = std::make_unique<clsNaming>();
    naming->CapitaliseNames = false;
    naming->ReplaceSpace = "_";
    naming->PrefixRemove = {"T_"};
    AddRule(naming->Variables, "String", "str", "$");
    AddRule(naming->Variables, "Long", "lng", "&");
    AddRule(naming->Variables, "Date", "dte");
    AddRule(naming->Variables, "[All others]", "var", "_v");
    AddRule(naming->Objects, "ADODB.Recordset", "ado_rs");
    AddRule(naming->Objects, "ADODB.Field", "af", "Fld");
    AddRule(naming->Objects, "[All others]", "o", "Obj");
    naming->FieldMap.Add("ADODB.adVarWChar", "String");
    naming->FieldMap.Add("ADODB.adInteger", "Long");
    naming->FieldMap.Add("ADODB.adDate", "Date");
    naming->Exclusions.Add("Collection", "colItems");
    return naming;
}

// The convention a new settings database starts with.
inline std::unique_ptr<clsNaming> DefaultConvention() {
    NamingConventionRows rows;
    rows.found = true;
    const auto& c = NamingDefaults::FirstConvention();
    rows.PrefixGlobal = c.PrefixGlobal;
    rows.PrefixModule = c.PrefixModule;
    rows.PrefixLocal = c.PrefixLocal;
    rows.EarlyBinding = c.EarlyBinding;
    rows.ReplaceSpace = c.ReplaceSpace;
    rows.CapitaliseNames = c.CapitaliseNames;
    rows.PrefixRemove = c.PrefixRemove;
    rows.ObjectVerb = c.ObjectVerb;
    for (const auto& r : NamingDefaults::Rules())
        rows.rules.push_back({r.ObjectType, r.Prefix, r.Suffix, r.ObjectGroup});
    for (const auto& f : NamingDefaults::FieldMap())
        rows.fields.push_back({f.FieldType, f.VariableType, f.Library});
    return basNaming::NamingBuild(rows);
}

// Puts a convention in use for the lifetime of the object, then restores the one before.
class ScopedNaming {
public:
    explicit ScopedNaming(std::unique_ptr<clsNaming> naming) : previous_(basNaming::NamingRelease()) {
        basNaming::NamingUse(std::move(naming));
    }
    ~ScopedNaming() { basNaming::NamingUse(std::move(previous_)); }
    ScopedNaming(const ScopedNaming&) = delete;
    ScopedNaming& operator=(const ScopedNaming&) = delete;
    clsNaming& operator*() const { return basNaming::CurrentNaming(); }
    clsNaming* operator->() const { return &basNaming::CurrentNaming(); }

private:
    std::unique_ptr<clsNaming> previous_;
};

}  // namespace qv::test
