#pragma once
// The naming-convention engine: turns a type and a base name into a Visual Basic identifier, a
// declaration or a constant name by the rules of one convention. It never touches the database;
// basNaming fills it from the settings database and keeps the one in use as CurrentNaming.
#include <string>
#include <vector>

#include "naming/clsNamingObject.h"
#include "platform/vb/Collection.h"
#include "platform/vb/Dictionary.h"

namespace qv {

class clsNaming {
public:
    clsNaming();

    // Scope prefixes, held for the generators (the engine never adds them).
    std::string PrefixGlobal;
    std::string PrefixModule;
    std::string PrefixLocal;
    bool EarlyBinding = false;
    // Replaces every blank of a name; empty removes blanks.
    std::string ReplaceSpace;
    // Capitalise the words of a base name before it is cleaned.
    bool CapitaliseNames = false;
    // The rules of the groups "Variables" and "Objects", keyed by ObjectType (any letter case).
    vb::Collection<clsNamingObject> Variables;
    vb::Collection<clsNamingObject> Objects;
    // Prefixes stripped from database object names, in list order, case-sensitive.
    std::vector<std::string> PrefixRemove;
    // "DAO.dbText" -> "String": field type to Visual Basic type (exact keys).
    vb::Dictionary<std::string, std::string> FieldMap;
    // ObjectType -> the fixed name that replaces the whole built name (exact keys).
    vb::Dictionary<std::string, std::string> Exclusions;
    // The twelve Visual Basic type names, in their fixed order.
    std::vector<std::string> VariableList;
    // Names of database objects marked as system objects; key and value are the name.
    vb::Dictionary<std::string, std::string> SystemNames;
    // True: procedure names put the object before the verb (CustomerFind).
    bool ObjectVerb = false;

    static constexpr const char* AllOthers = "[All others]";

    std::string ArrayPrefix() const;
    std::string DAO_FieldTypeConstant(int iFieldType) const;
    std::string ADO_FieldTypeConstant(int iFieldType) const;
    std::string Field_VariableType(const std::string& sLibrary, int iFieldType) const;
    // Prefixes removed and words capitalised when asked; blanks become ReplaceSpace, "~" becomes
    // "_", and every character a Visual Basic name cannot hold is dropped (letters of the code
    // page, digits and "_" stay). The result may still be empty or begin with a digit.
    std::string NameClean(std::string sString, bool bRemovePrefix = false,
                          bool bCapitalise = false) const;
    // Every built name below is a valid Visual Basic name (VbIdentifier::Valid), except a fixed
    // name of Exclusions, which is used as the convention gives it. Declarations name the variable
    // as its uses do, less a trailing type character; a field type the map does not list is
    // declared As Variant.
    std::string NameField_AsConstant(const std::string& sFieldName) const;
    std::string NameField_AsVariable(const std::string& sLibrary, const std::string& sFieldName,
                                     int iFieldType) const;
    std::string NameField_FieldObject(const std::string& sLibrary,
                                      const std::string& sFieldName) const;
    std::string NameField_VariableDeclare(const std::string& sLibrary,
                                          const std::string& sFieldName, int iFieldType) const;
    std::string NameField_ArrayDeclare(const std::string& sLibrary, const std::string& sFieldName,
                                       int iFieldType) const;
    std::string NameObject(const std::string& sObjectType, const std::string& sName) const;
    std::string NameRecordset(const std::string& sLibrary, const std::string& sName) const;
    std::string NameVariable(const std::string& sObjectType, const std::string& sName) const;
    std::string DeclareVariable(const std::string& sObjectType, const std::string& sName) const;

private:
    std::string RemovePrefix(std::string sString) const;
    // Prefix removal when asked, capitalising when the convention says so, then cleaning.
    std::string PrepareBase(const std::string& sName, bool bRemovePrefix) const;
    // The group's rule for `key`, else its "[All others]" rule; a missing fallback raises error 5.
    const clsNamingObject& RuleFor(const vb::Collection<clsNamingObject>& group, const std::string& key) const;
    // Exclusion, else prefix + prepared base + suffix made a valid Visual Basic name.
    std::string BuildName(const vb::Collection<clsNamingObject>& group, const std::string& key,
                          const std::string& sName, bool bRemovePrefix,
                          const char* procedure) const;
    // The field's own "Variables" rule, or an empty one: field names never fall back.
    clsNamingObject FieldRule(const std::string& variableType) const;
    std::string FieldBase(const std::string& sFieldName) const;
};

}  // namespace qv
