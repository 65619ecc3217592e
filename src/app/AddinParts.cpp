#include "app/AddinParts.h"

#include "codetools/CodeToolsForms.h"
#include "host/MessagesToolWindow.h"
#include "host/frmSetup.h"
#include "naming/NamingTables.h"

namespace app::AddinParts {

void Register() {
    qv::MessagesToolWindow::Install();
    qv::frmSetup::Register();
    qv::CodeToolsForms::Register();
    qv::NamingTables::Register();
}

}  // namespace app::AddinParts
