#pragma once
// One column of a table, view, query or procedure result, or one parameter, as the code
// generators see it. Writing iType or sName derives every name from the convention in use
// (basNaming::CurrentNaming); callers set Library first (ADO sources), then iType, then sName.
#include <string>

#include "naming/SqlEngine.h"

namespace qv {

class clsField {
public:
    const std::string& Library() const { return library_; }
    void Library(std::string value) { library_ = std::move(value); }
    // 0 public property procedures, 1 Friend property procedures, 2 a public variable.
    int PropertyDeclaration() const { return propertyDeclaration_; }
    void PropertyDeclaration(int value) { propertyDeclaration_ = value; }
    long Size() const { return size_; }
    void Size(long value) { size_ = value; }
    int Ordinal() const { return ordinal_; }
    void Ordinal(int value) { ordinal_ = value; }
    const std::string& Description() const { return description_; }
    void Description(std::string value) { description_ = std::move(value); }
    int iType() const { return iType_; }
    void iType(int value);
    const std::string& sName() const { return sName_; }
    void sName(std::string value);
    // The column is an expression a query computes (Amount: [Qty]*[Price]), not a field of a
    // table: the engine refuses any write to it, so code that writes a record leaves it out.
    // False at creation; the readers of a query's columns set it where the source tells.
    bool Calculated() const { return calculated_; }
    void Calculated(bool value) { calculated_ = value; }

    // Names derived at the last write of iType or sName.
    const std::string& ArrayDeclare() const { return arrayDeclare_; }
    const std::string& VariableDeclare() const { return variableDeclare_; }
    const std::string& VariableType() const { return variableType_; }
    const std::string& PropertyName() const { return propertyName_; }
    const std::string& VariableName() const { return variableName_; }
    const std::string& VBName() const { return vbName_; }
    const std::string& ConstantName() const { return constantName_; }

    // Code fragments, looked up in the convention in use at each read. None converts a value by
    // the user's regional settings: numbers go through Str$, Booleans become True or False,
    // dates take a fixed month-first pattern with its "#"; text values have every single quote
    // doubled by the generated code.
    std::string ForSQLWhere(SqlEngine engine = SqlEngine::Jet);
    std::string NullCheck();
    std::string ForFindFirst();
    // A Null-safe form of `fieldExpression` (such as rs!Count) for an assignment to the field's
    // variable: IIf(IsNull(x), 0, x) for numeric, Boolean and Date types, "" & x for String and
    // Variant, the expression itself for any other type.
    std::string NullSafe(const std::string& fieldExpression) const;
    // `expression` (the field's value as the code holds it) as a Visual Basic expression whose
    // text is the value's SQL literal on `engine`, by the field's type: numbers through Str$,
    // Booleans as True or False, dates in the engine's literal form, texts between single quotes
    // with their quotes doubled; a Variant holding Null gives NULL. Binary fields have none: "".
    std::string SqlValue(const std::string& expression, SqlEngine engine) const;
    // The field's value is a number or a Boolean, whatever type holds it.
    bool HoldsNumber() const;
    // The field holds bytes (Binary, Long Binary, OLE Object, BLOB): never text.
    bool HoldsBytes() const;
    std::string TypeDescription() const;
    std::string ControlName() const { return "txt" + cleanName_ + ".Text"; }

private:
    enum class TypeGroup { Numeric, Boolean, Date, Text, VariantText, Bytes, Object, Unknown };
    // The group by the field's Visual Basic type and, for a Variant, its type constant: a number
    // or a date held in a Variant gets the fragments of its kind.
    TypeGroup CurrentTypeGroup(std::string* typeName = nullptr) const;
    // The texts a fragment puts before and after the variable's name.
    struct Around {
        std::string before;
        std::string after;
    };
    struct Fragments {
        Around numeric, boolean, date, text, variantText;
        bool withVariable = true;
    };
    // Produces a fragment by type group and keeps it as `last`; Object and unknown types give
    // the last value (unknown ones after a message).
    std::string Fragment(std::string& last, const Fragments& fragments);
    void Recompute();

    std::string library_ = "DAO";
    int propertyDeclaration_ = 0;
    long size_ = 0;
    int ordinal_ = 0;
    std::string description_;
    int iType_ = 0;
    std::string sName_;
    bool calculated_ = false;

    std::string arrayDeclare_;
    std::string variableDeclare_;
    std::string variableType_;
    std::string propertyName_;
    std::string cleanName_;
    std::string variableName_;
    std::string vbName_;
    std::string constantName_;

    std::string lastSQLWhere_;
    std::string lastNullCheck_;
    std::string lastFindFirst_;
};

}  // namespace qv
