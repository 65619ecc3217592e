#pragma once
// What every page of the tool window's tab strip is: a user control that the window places,
// shows, hides and brings to the front, and that is handed the IDE root object and the add-in
// object when the window gets them (before any other call). The window reaches a page only
// through the members its tab interface (WizardManagerTab, ProceduresTab, ...) declares.
#include <string>

#include "platform/ui/UserControl.h"

namespace vbide {
class VBE;
}

namespace qv {

class Connect;

class TabPage : public ui::UserControl {
public:
    using ui::UserControl::UserControl;

    vbide::VBE* VBInstance = nullptr;
    qv::Connect* Connect = nullptr;
};

}  // namespace qv
