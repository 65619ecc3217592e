/*
 * Looks up a sample command line by command name in a fixed table. The table is built once, on the
 * first lookup, and is only read after that, so calls share it without changing it.
 */
#include "app/CommandExamples.h"

#include <map>

namespace app {

std::string CommandExample(const std::string& name) {
    // Keys are matched exactly, so they must be in lower case, and a command such as "quit!" has
    // its own entry. The map sorts itself, so the order written here has no effect. Two entries
    // with the same key would compile, but only one would be kept.
    static const std::map<std::string, std::string> examples = {
        {"answer", "answer Yes"},
        {"call", "call tbrPreview Buttons.Count"},
        {"cancel", "cancel"},
        {"check", "check chkProcedure 1"},
        {"choose", "choose lstObjects Customers"},
        {"click", "click cmdNext"},
        {"clipboard", "clipboard \"first line\" \"second line\""},
        {"code", "code modSample"},
        {"components", "components"},
        {"context", "context \"Code Window\""},
        {"controls", "controls txtName txtCity"},
        {"dblclick", "dblclick grdResults"},
        {"dialog", "dialog frmCodeWizardADO"},
        {"dialogs", "dialogs"},
        {"drag", "drag lstMembers ShowTitle"},
        {"drop", "drop modSample 12 1"},
        {"grid", "grid grdResults row 2"},
        {"help", "help menu"},
        {"key", "key Enter"},
        {"menu", "menu \"Quorvant&a\" \"ADO code...\""},
        {"mouse", "mouse picPreview down 1 120 60"},
        {"open", "open Library/Library.vbp"},
        {"pane", "pane modSample 3 1"},
        {"press", "press ctlGridLight1 \"Add line numbers\""},
        {"property", "property ctlOption1 Value 1"},
        {"quit", "quit"},
        {"quit!", "quit!"},
        {"rightclick", "rightclick lstObjects Customers"},
        {"save", "save"},
        {"select", "select frmCustomer"},
        {"selection", "selection"},
        {"set", "set txtFind Customer"},
        {"show", "show tbrPreview"},
        {"tab", "tab Find"},
        {"type", "type Dim lCount As Long"},
        {"usercontrol", "usercontrol ctlOption ctlBrowse"},
        {"wait", "wait 300"},
        {"window", "window"},
    };
    // `find` leaves the constant table as it is when the name is missing, and the miss becomes an
    // empty string instead of an error.
    auto example = examples.find(name);
    return example == examples.end() ? std::string() : example->second;
}

}  // namespace app
