#pragma once
// The hidden hook window of the code tools: created once by the add-in's start-up, given
// `VBInstance` and `Connect`, then `MenuHook` installs its hooks. `MenuUnhook` removes them
// again, so that an add-in connected anew never hooks the IDE twice.
#include "host/AddinForm.h"

namespace qv {

class HookWindow : public AddinForm {
public:
    using AddinForm::AddinForm;

    virtual void MenuHook() = 0;
    virtual void MenuUnhook() = 0;
};

}  // namespace qv
