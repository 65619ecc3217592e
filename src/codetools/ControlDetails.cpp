/*
 * Gathers what a snippet needs to know of one control and puts it into the snippet's text. Of
 * fills the fields from the control's name and its class's stored defaults, then BaseNameSet
 * derives the variable name and declaration from them. The two snippet methods only read those
 * fields, so a later BaseNameSet changes what they insert.
 */
#include "codetools/ControlDetails.h"

#include "codetools/SnippetStore.h"
#include "codetools/SnippetTokens.h"
#include "naming/basNaming.h"
#include "naming/clsNaming.h"
#include "platform/vb/CodePage.h"

namespace qv {

namespace {

// Not a small letter of the machine's code page: a capital, a digit, "_" ...
bool HasNoLowerCaseForm(char c) { return vb::CodePage::Machine().Upper(c) == c; }

}  // namespace

std::string ControlDetails::BaseName(const std::string& name) {
    if (name.empty() || HasNoLowerCaseForm(name[0])) return name;
    // The search starts at the second character, the first being known to be lower case; the
    // character found stays, so txt_Name gives _Name.
    for (size_t i = 1; i < name.size(); ++i)
        if (HasNoLowerCaseForm(name[i])) return name.substr(i);
    return name;
}

std::string ControlDetails::ControlText(const std::string& name, long index) {
    // Index 0 is a real array member: lstItem with 0 gives lstItem(0).
    return index == -1 ? name : name + "(" + std::to_string(index) + ")";
}

ControlDetails ControlDetails::Of(const std::string& databasePath, const std::string& progId, const std::string& name,
                                  long index) {
    ControlDetails details;
    details.progId = progId;
    details.controlText = ControlText(name, index);
    ControlDefaults defaults = SnippetStore::DefaultsOf(databasePath, progId);
    details.found = defaults.found;
    details.property = defaults.defaultProperty;
    details.variableType = defaults.variableType;
    // Comes last because BaseNameSet reads variableType, which must already hold the class's type.
    details.BaseNameSet(BaseName(name));
    return details;
}

void ControlDetails::BaseNameSet(const std::string& base) {
    // Both calls take the same type and base, so the declaration matches the name used in the
    // code.
    variableName = basNaming::CurrentNaming().NameVariable(variableType, base);
    declaration = basNaming::CurrentNaming().DeclareVariable(variableType, base) + "\r\n";
}

std::string ControlDetails::ControlCodeExpand(const std::string& code) const {
    return SnippetTokens::Expand(SnippetTokens::Kind::ControlCode, code,
                                 {{"$VARIABLE$", variableName}, {"$CONTROL$", controlText}, {"$PROPERTY$", property}});
}

std::string ControlDetails::QuickCodeReplace(const std::string& code) const {
    return SnippetTokens::ReplaceTokens(
        SnippetTokens::Kind::QuickCode, code,
        {{"$VARIABLE$", variableName}, {"$CONTROL$", controlText}, {"$PROPERTY$", property}, {"$PROGID$", progId}});
}

}  // namespace qv
