#pragma once
// A form of the add-in that the add-in object hands the IDE and itself to: the public
// `VBInstance` and `Connect` every tool dialog and the error dialog carry, and the window that
// owns it (the IDE main window's handle, 0 for none), which keeps it above the IDE.
#include <string>

#include "platform/ui/Form.h"

namespace vbide {
class VBE;
}

namespace qv {

class Connect;

class AddinForm : public ui::Form {
public:
    using ui::Form::Form;

    vbide::VBE* VBInstance = nullptr;
    qv::Connect* Connect = nullptr;

    // The owner window's handle (what SetWindowLong with GWL_HWNDPARENT sets).
    long OwnerHWnd() const { return ownerHWnd_; }
    void SetOwnerHWnd(long hWnd) { ownerHWnd_ = hWnd; }

private:
    long ownerHWnd_ = 0;
};

}  // namespace qv
