/*
 * Generates Visual Basic record containers from the selected fields: a class with properties, or a
 * Type block with an optional variable to hold many records. ClassBody returns the property
 * procedures and sends the members behind them to sections.before, since VB wants a module's
 * declarations ahead of its procedures. UdtBlock returns all of its text and touches no sections.
 * Both handle each field in a trapped step of its own, so a field that raises does not by itself
 * stop the next, and a Cancel yields an empty string.
 */
#include "codegen/RecordTypeCode.h"

#include "codegen/CodeLines.h"
#include "host/basStringFunctions.h"
#include "naming/basNaming.h"
#include "naming/clsNaming.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

using L = CodeLines;

std::string LetProcedure(const std::string& scope, const clsField& field, const std::string& member) {
    return L::Line({scope, " Property Let ", field.PropertyName(), "(ByVal vData As ", field.VariableType(), ")"}) +
           L::Line(1, {member, " = vData"}) + L::Line({"End Property"});
}

std::string SetProcedure(const std::string& scope, const clsField& field, const std::string& member) {
    return L::Line({scope, " Property Set ", field.PropertyName(), "(ByVal vData As ", field.VariableType(), ")"}) +
           L::Line(1, {"Set ", member, " = vData"}) + L::Line({"End Property"});
}

std::string GetHeader(const std::string& scope, const clsField& field) {
    return L::Line({scope, " Property Get ", field.PropertyName(), "() As ", field.VariableType()});
}

// A Variant may hold a plain value or an object at run time, and VB returns an object only through
// Set, so the generated procedure tests IsObject and picks the matching assignment.
std::string VariantGetProcedure(const std::string& scope, const clsField& field, const std::string& member) {
    const std::string& p = field.PropertyName();
    return GetHeader(scope, field) + L::Line(1, {"If IsObject(", member, ") Then"}) +
           L::Line(2, {"Set ", p, " = ", member}) + L::Line(1, {"Else"}) + L::Line(2, {p, " = ", member}) +
           L::Line(1, {"End If"}) + L::Line({"End Property"});
}

std::string ObjectGetProcedure(const std::string& scope, const clsField& field, const std::string& member) {
    return GetHeader(scope, field) + L::Line(1, {"Set ", field.PropertyName(), " = ", member}) + L::Line({"End Property"});
}

std::string PlainGetProcedure(const std::string& scope, const clsField& field, const std::string& member) {
    return GetHeader(scope, field) + L::Line(1, {field.PropertyName(), " = ", member}) + L::Line({"End Property"});
}

// The procedures of one field, each followed by an empty line.
std::string PropertyProcedures(const clsField& field, const std::string& member) {
    // ClassBody sends only declarations 0 and 1 here, so whatever is not Friend is 0.
    const std::string scope = field.PropertyDeclaration() == 1 ? "Friend" : "Public";
    const std::string& type = field.VariableType();
    // Gets both Let and Set, so the property can be assigned with or without the Set keyword.
    if (type == "Variant")
        return LetProcedure(scope, field, member) + L::EmptyLine() + SetProcedure(scope, field, member) +
               L::EmptyLine() + VariantGetProcedure(scope, field, member) + L::EmptyLine();
    // An object reference is assigned with Set, so no Property Let is written.
    if (type == "Object")
        return SetProcedure(scope, field, member) + L::EmptyLine() + ObjectGetProcedure(scope, field, member) +
               L::EmptyLine();
    return LetProcedure(scope, field, member) + L::EmptyLine() + PlainGetProcedure(scope, field, member) + L::EmptyLine();
}

std::string MemberLine(long code, const clsField& field) {
    std::string line = "\t" + field.PropertyName() + " As " + field.VariableType();
    // Only codes 28 and 30 ask for fixed lengths. Under code 28 a String of size 10, if within the
    // limit, becomes "String * 10"; one of size 0 or above the limit stays a plain String.
    const bool fixedLength = code == 28 || code == 30;
    if (fixedLength && field.VariableType() == "String" && field.Size() >= 1 &&
        field.Size() <= RecordTypeCode::FixedLengthLimit)
        line += " * " + std::to_string(field.Size());
    // A line break in the description would end the VB comment and leave the rest as code inside
    // the Type, hence OneLine.
    if (!field.Description().empty()) line += "'" + L::OneLine(field.Description());
    return line + std::string(L::CrLf);
}

// The keyword of a property's private member in the declarations ahead of the class body: the
// ADO wizard writes "Private", the DAO wizard "Dim" (the same at module level of a class).
const char* MemberKeyword(CodeDialect dialect) { return dialect == CodeDialect::ADO ? "Private" : "Dim"; }

std::string DimensionLine(const RecordTypeChoice& choice, const std::string& typeName) {
    const clsNaming& naming = basNaming::CurrentNaming();
    // "Public Array" splits into "Public" and "Array", which gives the global prefix and a dynamic
    // array of the type. "Private Collection" gives the module prefix and a Collection, as does
    // any kind other than "Array". The first word is also written out as the declaration's
    // keyword.
    const std::string word = basStringFunctions::TextBefore(choice.dimensionAs, " ");
    const std::string kind = basStringFunctions::TextAfterLast(choice.dimensionAs, " ");
    const std::string prefix = word == "Public" ? naming.PrefixGlobal : naming.PrefixModule;
    const std::string& simpleName = choice.recordset->SimpleName();
    if (kind == "Array")
        return L::Line({word, " ", prefix, naming.ArrayPrefix(), naming.NameVariable("Object", simpleName), "() As ", typeName});
    return L::Line({word, " ", prefix, naming.NameVariable("Collection", simpleName), " As Collection"});
}

}  // namespace

std::string RecordTypeCode::ClassBody(const RecordTypeChoice& choice, CodeSections& sections) {
    vb::ErrorTrap trap(DialectForm(choice.dialect), "CodeCreateClass");
    std::string body;
    trap([&] { sections.before += L::Line({"'Declare private variables"}); });
    for (const auto& field : choice.fields) {
        trap([&] {
            const std::string& prefix = basNaming::CurrentNaming().PrefixModule;
            // Values 0 and 1 put a prefixed private member behind property procedures; any other
            // value makes the field a public member under its property name, with no procedures.
            if (field->PropertyDeclaration() == 0 || field->PropertyDeclaration() == 1) {
                // The procedures use the prefix plus VariableName, and the declaration uses the
                // prefix plus VariableDeclare; the two must name the same member.
                body += PropertyProcedures(*field, prefix + field->VariableName());
                sections.before += L::Line({MemberKeyword(choice.dialect), " ", prefix, field->VariableDeclare()});
                body += L::EmptyLine();
            } else {
                sections.before += L::Line({"Public ", field->PropertyName(), " As ", field->VariableType()});
            }
        });
    }
    trap([&] { sections.before += L::EmptyLine(); });
    return trap.Cancelled() ? std::string() : body;
}

std::string RecordTypeCode::UdtBlock(long code, const RecordTypeChoice& choice) {
    vb::ErrorTrap trap(DialectForm(choice.dialect), "CodeCreateUDT");
    std::string text;
    std::string typeName;
    trap([&] {
        if (!choice.recordset) vb::Raise(vb::err::ObjectVariableNotSet);
        typeName = choice.recordset->ObjectDefine(true);
    });
    // Tested before the check for fields, so a Cancel returns nothing rather than the comment
    // line.
    if (trap.Cancelled()) return {};
    // A Type without members does not compile; the wizard does not leave its field page without a
    // ticked field, and a call with none anyway writes a comment that says so.
    if (choice.fields.empty()) return L::Line({"'No fields selected"});
    trap([&] { text = L::Line({choice.scope, " Type ", typeName}); });
    for (const auto& field : choice.fields) trap([&] { text += MemberLine(code, *field); });
    trap([&] { text += L::Line({"End Type "}); });
    // Codes 29 and 30 add the variable, 28 and 30 the fixed lengths, so 30 does both.
    if (code == 29 || code == 30) trap([&] { text += DimensionLine(choice, typeName); });
    return trap.Cancelled() ? std::string() : text;
}

}  // namespace qv
