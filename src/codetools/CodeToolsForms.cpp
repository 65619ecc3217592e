#include "codetools/CodeToolsForms.h"

#include <memory>

#include "codetools/SnippetTables.h"
#include "codetools/ctlProcedures.h"
#include "codetools/frmStringWizard.h"
#include "codetools/frmSubclass.h"
#include "host/TabFactory.h"
#include "host/ToolDialogs.h"

namespace qv::CodeToolsForms {

void Register() {
    ToolDialogs::Register("frmSubclass", [] { return std::make_shared<frmSubclass>(); });
    RegisterTab<ProceduresTab, ctlProcedures>();
    SnippetTables::Register();
    frmStringWizard::Register();
}

void Unregister() {
    ToolDialogs::Unregister("frmSubclass");
    ToolDialogs::Unregister(frmStringWizard::FormName);
    RegisteredTabFactory<ProceduresTab>() = nullptr;
}

}  // namespace qv::CodeToolsForms
