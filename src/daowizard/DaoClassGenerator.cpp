#include "daowizard/DaoClassGenerator.h"

#include "codegen/CodeLines.h"
#include "naming/basNaming.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

enum Declaration { PublicProperty, FriendProperty, PublicVariable };

// The procedures of one field: E the "Public" or "Friend" keyword, G the property, Y its type,
// V the private variable; each procedure followed by an empty line.
std::string PropertyProcedures(const std::string& e, const std::string& g, const std::string& y,
                               const std::string& v) {
    const std::string end = CodeLines::Line({"End Property"}) + CodeLines::EmptyLine();
    const std::string let = CodeLines::Line({e, " Property Let ", g, "(ByVal vData As ", y, ")"}) +
                            CodeLines::Line(1, {v, " = vData"}) + end;
    const std::string set = CodeLines::Line({e, " Property Set ", g, "(ByVal vData As ", y, ")"}) +
                            CodeLines::Line(1, {"Set ", v, " = vData"}) + end;
    const std::string get = CodeLines::Line({e, " Property Get ", g, "() As ", y});
    if (y == "Object") return set + get + CodeLines::Line(1, {"Set ", g, " = ", v}) + end;
    if (y == "Variant")
        return let + set + get + CodeLines::Line(1, {"If IsObject(", v, ") Then"}) +
               CodeLines::Line(2, {"Set ", g, " = ", v}) + CodeLines::Line(1, {"Else"}) +
               CodeLines::Line(2, {g, " = ", v}) + CodeLines::Line(1, {"End If"}) + end;
    return let + get + CodeLines::Line(1, {g, " = ", v}) + end;
}

}  // namespace

std::string DaoClassGenerator::Create(const DaoGeneratorChoices& choices, CodeSections& sections) {
    std::string text;
    vb::ErrorTrap trap("frmCodeWizardDAO", "CodeCreateClass");
    trap([&] { sections.before += CodeLines::Line({"'Declare private variables"}); });
    for (const auto& field : choices.blocks.selectedFields) {
        trap([&] {
            const std::string module = basNaming::CurrentNaming().PrefixModule;
            if (field->PropertyDeclaration() == PublicVariable) {
                sections.before += CodeLines::Line({"Public ", field->PropertyName(), " As ", field->VariableType()});
                return;
            }
            const std::string e = field->PropertyDeclaration() == FriendProperty ? "Friend" : "Public";
            text += PropertyProcedures(e, field->PropertyName(), field->VariableType(), module + field->VariableName()) +
                    CodeLines::EmptyLine();
            sections.before += CodeLines::Line({"Dim ", module, field->VariableDeclare()});
        });
    }
    trap([&] { sections.before += CodeLines::EmptyLine(); });
    return trap.Cancelled() ? std::string() : text;
}

}  // namespace qv
