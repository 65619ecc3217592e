#include "naming/clsField.h"

#include "naming/NamingMessages.h"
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
    cleanName_ = naming.NameClean(sName_, false, false);
    propertyName_ = cleanName_;
}

clsField::TypeGroup clsField::CurrentTypeGroup(std::string* typeName) const {
    std::string type = basNaming::CurrentNaming().Field_VariableType(library_, iType_);
    if (typeName) *typeName = type;
    if (type == "Boolean" || type == "Byte" || type == "Currency" || type == "Double" ||
        type == "Integer" || type == "Long" || type == "Single")
        return TypeGroup::Numeric;
    if (type == "Date") return TypeGroup::Date;
    if (type == "String" || type == "Variant") return TypeGroup::Text;
    if (type == "Object") return TypeGroup::Object;
    return TypeGroup::Unknown;
}

std::string clsField::Fragment(std::string& last, const Around& numeric, const Around& date,
                               const Around& text, bool withVariable) {
    std::string type;
    const Around* pattern = nullptr;
    switch (CurrentTypeGroup(&type)) {
        case TypeGroup::Numeric: pattern = &numeric; break;
        case TypeGroup::Date: pattern = &date; break;
        case TypeGroup::Text: pattern = &text; break;
        case TypeGroup::Object: return last;
        case TypeGroup::Unknown:
            NamingShowError("ForSQLWhere: " + sName_ + ": dont know '" + type + "'");
            return last;
    }
    last = withVariable ? pattern->before + variableName_ + pattern->after : pattern->before;
    return last;
}

std::string clsField::ForSQLWhere() {
    return Fragment(lastSQLWhere_, {"\" & Format(", ") & \""}, {"#\" & Format(", ") & \"#"},
                    {"'\" & Replace(", ", \"'\", \"''\") & \"'"});
}

std::string clsField::NullCheck() {
    return Fragment(lastNullCheck_, {" 0 & ", ""}, {" \"\" & ", ""}, {" \"\" & ", ""}, false);
}

std::string clsField::ForFindFirst() {
    return Fragment(lastFindFirst_, {"\" & Format(", ")"}, {"#\" & Format(", ") & \"#\""},
                    {"'\" & Replace(", ", \"'\", \"''\") & \"'\""});
}

std::string clsField::NullSafe(const std::string& fieldExpression) const {
    switch (CurrentTypeGroup()) {
        case TypeGroup::Numeric:
        case TypeGroup::Date: return "IIf(IsNull(" + fieldExpression + "), 0, " + fieldExpression + ")";
        case TypeGroup::Text: return "\"\" & " + fieldExpression;
        case TypeGroup::Object:
        case TypeGroup::Unknown: break;
    }
    return fieldExpression;
}

std::string clsField::TypeDescription() const {
    const clsNaming& naming = basNaming::CurrentNaming();
    if (library_ == "ADODB") return naming.ADO_FieldTypeConstant(iType_);
    if (library_ == "DAO") return naming.DAO_FieldTypeConstant(iType_);
    return {};
}

}  // namespace qv
