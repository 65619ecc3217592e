// The Controls tab's "Code" page: the control code box's buttons answered, and a control-code
// snippet written for the control selected in the designer.
//
// The variable is named from the class's variable type ("Variant" without one) and the control's
// name without its array index; "$CONTROL$" is the name with "(index)" for an array member;
// "$PROPERTY$" the class's default property ("Value" without one); "$PROGID$" the control's
// ProgID, the token the setup dialog offers. The declaration is not placed in the code.
#include "codetools/ControlDetails.h"
#include "codetools/SnippetStore.h"
#include "codetools/ctlControlCode.h"
#include "host/Connect.h"
#include "host/basMain.h"
#include "naming/basNaming.h"
#include "naming/clsNaming.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/VBControl.h"
#include "projecttools/controls/ctlProperties.h"
#include "projecttools/controls/ctlTabManager.h"

namespace qv {

void ctlProperties::ctlControlCodeNew1_Click(const std::string& sText) {
    vb::ErrorTrap trap(ObjectName, "ctlControlCodeNew1_Click");
    if (sText == TabCodeCaption) {
        trap([&] { ctlControlCodeNew1.ShowCode(ctlTabManager1.tabCode()); });
    } else if (sText == ctlControlCode::SetupCaption) {
        trap([&] {
            if (!Connect) vb::Raise(vb::err::ObjectVariableNotSet);
            Connect->ControlCodeSetup();
        });
    } else {
        std::string code;
        trap([&] { code = ControlCodeCreate(sText); });
        trap([&] { ctlControlCodeNew1.ShowCode(code); });
    }
}

std::string ctlProperties::ControlCodeCreate(const std::string& sTitle) {
    vb::ErrorTrap trap(ObjectName, "ControlCodeCreate");
    std::string code;
    trap([&] {
        auto snippet = SnippetStore(snippetkind::ControlCode, basMain::DatabasePath).Read(sTitle);
        code = snippet ? snippet->Text("Code") : std::string();
    });
    // Every later step needs the selected control: without one the build is reported once and
    // ends.
    std::shared_ptr<vbide::VBControl> control;
    std::string name;
    long index = -1;
    if (!trap([&] {
            control = FirstSelected();
            name = vbide::PropertyText(control->Properties().Item("Name").Value());
            index = vbide::PropertyLong(control->Properties().Item("Index").Value());
        }))
        return {};
    ControlDetails details;
    details.progId = control->ProgId();
    trap([&] {
        details.found = ControlGetDetails(details.progId, name, details.variableName, details.property,
                                          details.declaration);
    });
    details.controlText = ControlDetails::ControlText(name, index);
    std::string result;
    trap([&] { result = vb::Replace(details.ControlCodeExpand(code), "$PROGID$", details.progId); });
    return trap.Cancelled() ? std::string() : result;
}

bool ctlProperties::ControlGetDetails(const std::string& sProgID, const std::string& sName, std::string& sVariable,
                                      std::string& sProperty, std::string& sDeclaration) {
    vb::ErrorTrap trap(ObjectName, "ControlGetDetails");
    ControlDefaults defaults;
    trap([&] { defaults = SnippetStore::DefaultsOf(basMain::DatabasePath, sProgID); });
    trap([&] {
        sVariable = basNaming::CurrentNaming().NameVariable(defaults.variableType, sName);
        sDeclaration = basNaming::CurrentNaming().DeclareVariable(defaults.variableType, sName) + "\r\n";
    });
    sProperty = defaults.defaultProperty;
    return defaults.found;
}

}  // namespace qv
