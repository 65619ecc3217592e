/*
 * Connects the code tools' dialogs, tab pages and user controls to the host's registries, so that
 * the host can create them without knowing their classes. Register fills in the entries, and
 * Unregister withdraws those of the dialogs and tabs.
 */
#include "codetools/CodeToolsForms.h"

#include <memory>

#include "codetools/SnippetTables.h"
#include "codetools/ctlCodeToken.h"
#include "codetools/ctlControlCode.h"
#include "codetools/ctlFind.h"
#include "codetools/ctlProcedures.h"
#include "codetools/ctlQuickCode.h"
#include "codetools/ctlSelect.h"
#include "codetools/frmStringWizard.h"
#include "codetools/frmCodeInsert.h"
#include "codetools/frmControlCode.h"
#include "codetools/frmQuickCode.h"
#include "codetools/frmSubclass.h"
#include "host/TabFactory.h"
#include "host/ToolDialogs.h"
#include "host/UserControls.h"

namespace qv::CodeToolsForms {

void Register() {
    // The lambda only describes how to build the form; an instance is made when the factory is
    // called, and each call makes a new one.
    ToolDialogs::Register("frmSubclass", [] { return std::make_shared<frmSubclass>(); });
    RegisterTab<ProceduresTab, ctlProcedures>();
    RegisterTab<FindTab, ctlFind>();
    RegisterTab<QuickCodeTab, ctlQuickCode>();
    RegisterTab<SelectTab, ctlSelect>();
    SnippetTables::Register();
    frmStringWizard::Register();
    ToolDialogs::Register("frmCodeInsert", [] { return std::make_shared<frmCodeInsert>(); });
    ToolDialogs::Register("frmQuickCode", [] { return std::make_shared<frmQuickCode>(); });
    ToolDialogs::Register("frmControlCode", [] { return std::make_shared<frmControlCode>(); });
    UserControls::Register<ctlCodeToken>("ctlCodeToken");
    UserControls::Register<ctlControlCode>("ctlControlCode");
}

// The dialog names must match those used in Register, so a dialog added there needs its name here
// too.
void Unregister() {
    ToolDialogs::Unregister("frmSubclass");
    ToolDialogs::Unregister(frmStringWizard::FormName);
    for (const char* form : {"frmCodeInsert", "frmQuickCode", "frmControlCode"}) ToolDialogs::Unregister(form);
    // RegisteredTabFactory returns the stored factory by reference, so assigning nullptr empties
    // that tab's slot.
    RegisteredTabFactory<ProceduresTab>() = nullptr;
    RegisteredTabFactory<FindTab>() = nullptr;
    RegisteredTabFactory<QuickCodeTab>() = nullptr;
    RegisteredTabFactory<SelectTab>() = nullptr;
}

}  // namespace qv::CodeToolsForms
