#include "app/AddinParts.h"

#include "codetools/CodeToolsForms.h"
#include "datasource/DataSourceTables.h"
#include "host/MessagesToolWindow.h"
#include "host/UserControls.h"
#include "host/frmSetup.h"
#include "naming/NamingTables.h"

namespace app::AddinParts {

void Register() {
    qv::MessagesToolWindow::Install();
    qv::UserControls::RegisterHostControls();
    qv::frmSetup::Register();
    qv::CodeToolsForms::Register();
    qv::NamingTables::Register();
    qv::DataSourceTables::Register();
}

}  // namespace app::AddinParts
