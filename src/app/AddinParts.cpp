/*
 * Gathers the registration of the add-in's separate parts into one function that calls each part's
 * own static entry point in turn. It keeps no state and passes nothing from one call to the next.
 */
#include "app/AddinParts.h"

#include "adowizard/frmCodeWizardADO.h"
#include "codetools/CodeToolsForms.h"
#include "daowizard/frmCodeWizardDAO.h"
#include "datasource/DataSourceParts.h"
#include "host/MessagesToolWindow.h"
#include "host/UserControls.h"
#include "host/frmSetup.h"
#include "naming/NamingTables.h"
#include "naming/frmNamingConvention.h"
#include "projecttools/controlselect/ctlControlSelect.h"
#include "projecttools/favorites/FavoriteTables.h"
#include "projecttools/favorites/frmProjectFavorites.h"
#include "projecttools/favorites/frmProjectFavoritesAdd.h"
#include "projecttools/findcode/frmCodeFindWizard.h"
#include "projecttools/controls/ctlProperties.h"
#include "projecttools/formcopy/frmFormCopy.h"
#include "wizardbuilder/WizardParts.h"

namespace app::AddinParts {

// Runs from top to bottom without a trap: a call that throws ends the sequence and leaves the
// parts below it unregistered. NamingTables and FavoriteTables each come ahead of the forms of
// their own area.
void Register() {
    qv::MessagesToolWindow::Install();
    qv::UserControls::RegisterHostControls();
    qv::frmSetup::Register();
    qv::CodeToolsForms::Register();
    qv::NamingTables::Register();
    qv::frmNamingConvention::Register();
    qv::DataSourceParts::Register();
    qv::frmCodeWizardADO::Register();
    qv::FavoriteTables::Register();
    qv::frmProjectFavorites::Register();
    qv::frmProjectFavoritesAdd::Register();
    qv::frmFormCopy::Register();
    qv::ctlProperties::Register();
    qv::frmCodeFindWizard::Register();
    qv::ctlControlSelect::Register();
    qv::WizardParts::Register();
    qv::frmCodeWizardDAO::Register();
}

}  // namespace app::AddinParts
