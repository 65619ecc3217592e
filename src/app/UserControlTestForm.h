#pragma once
// The test form the IDE offers for trying a user control: one instance of each type asked for,
// named TYPE1, stacked from the top at its design size. Each is given the add-in object and the
// IDE as a host gives them ("Connect", "VBInstance", when the control has them), and every event
// a hosted control raises prints a line:
//   event ctlBrowse1.FileSelected "Sample.mdb"
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Form.h"

namespace qv {
class Connect;
}
namespace vbide {
class VBE;
}
namespace ui {
class UserControl;
}

namespace app {

class UserControlTestForm : public ui::Form {
public:
    explicit UserControlTestForm(std::ostream& out);

    // Places the controls and shows the form; an unknown type raises 5 naming it, before any
    // control is placed.
    void Host(const std::vector<std::string>& types, qv::Connect& connect, vbide::VBE& vbe);

private:
    void GiveHostObjects(ui::UserControl& control, qv::Connect& connect, vbide::VBE& vbe);
    void PrintEvents(ui::UserControl& control);

    std::ostream& out_;
};

}  // namespace app
