#include "daowizard/DaoUdtGenerator.h"

#include "codegen/CodeLines.h"
#include "naming/basNaming.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

bool FixedLength(int code) { return code == 28 || code == 30; }
bool Dimensioned(int code) { return code == 29 || code == 30; }

std::string MemberLine(const clsField& field, int code) {
    std::string type = field.VariableType();
    if (type == "String" && FixedLength(code) && field.Size() > 0) type += " * " + std::to_string(field.Size());
    const std::string comment = field.Description().empty() ? "" : "'" + CodeLines::OneLine(field.Description());
    return CodeLines::Line(1, {field.PropertyName(), " As ", type, comment});
}

// "Private aoContacts() As tContact" or "Public gcolContacts As Collection": the scope word
// first, then the kind of holder; a Private one takes the module prefix, a Public one the global.
std::string DimensionLine(const DaoGeneratorChoices& choices, const std::string& type) {
    const std::string& choice = choices.dimensionAs;
    const std::string scope = choice.substr(0, choice.find(' '));
    const std::string kind = choice.substr(choice.rfind(' ') + 1);
    const clsNaming& naming = basNaming::CurrentNaming();
    const std::string prefix = scope == "Public" ? naming.PrefixGlobal : naming.PrefixModule;
    const std::string simple = choices.blocks.recordset->SimpleName();
    if (kind == "Array")
        return CodeLines::Line({scope, " ", prefix, naming.ArrayPrefix(), naming.NameVariable("Object", simple),
                                "() As ", type});
    if (kind == "Collection")
        return CodeLines::Line({scope, " ", prefix, naming.NameVariable("Collection", simple), " As Collection"});
    return {};
}

}  // namespace

std::string DaoUdtGenerator::Create(const DaoGeneratorChoices& choices, int code) {
    std::string text;
    vb::ErrorTrap trap("frmCodeWizardDAO", "CodeCreateUDT");
    trap([&] {
        const std::string type = choices.blocks.recordset->ObjectDefine(true);
        if (choices.blocks.selectedFields.empty()) {
            text = CodeLines::Line({"'No fields selected"});
            return;
        }
        text = CodeLines::Line({choices.scopeWord, " Type ", type});
        for (const auto& field : choices.blocks.selectedFields) text += MemberLine(*field, code);
        text += CodeLines::Line({"End Type "});
        if (Dimensioned(code)) text += DimensionLine(choices, type);
    });
    return trap.Cancelled() ? std::string() : text;
}

}  // namespace qv
