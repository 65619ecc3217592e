#pragma once
// Where the add-in object gets its dialogs from. Each subsystem registers a factory for the forms
// it owns, by form name ("frmCodeWizardADO", "frmSetup", "frmSubclass"); the add-in object asks
// for a new instance, or for the one shared instance of a form that has one. A form nobody has
// registered yet comes as a placeholder dialog of that name that keeps the tool-dialog contract,
// so every menu entry opens something.
#include <functional>
#include <memory>
#include <string>

#include "host/AddinForm.h"

namespace qv {

class ToolDialogs {
public:
    using Factory = std::function<std::shared_ptr<AddinForm>()>;

    // Registers (or replaces) the factory of `formName`; a shared instance made by an earlier
    // factory is dropped.
    static void Register(const std::string& formName, Factory factory);
    // Forgets the factory of `formName` and its shared instance.
    static void Unregister(const std::string& formName);
    static bool Registered(const std::string& formName);

    // A new instance of the form (a placeholder dialog while none is registered).
    static std::shared_ptr<AddinForm> New(const std::string& formName);
    // The one shared instance of the form, made at the first call.
    static std::shared_ptr<AddinForm> Shared(const std::string& formName);
};

}  // namespace qv
