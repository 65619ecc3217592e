#pragma once
// The contract of a tool dialog that the add-in object shows: a form that takes `VBInstance` and
// `Connect`, gets the IDE main window as its owner, and fills and shows itself in `ShowMe`
// (modelessly, returning at once). Each dialog reports its own errors through the `Connect` it
// was given.
#include "host/AddinForm.h"

namespace qv {

class ToolDialog : public AddinForm {
public:
    using AddinForm::AddinForm;

    virtual void ShowMe() = 0;
};

}  // namespace qv
