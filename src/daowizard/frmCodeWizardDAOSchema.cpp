// What the wizard reads of the chosen table or query between step 2 and step 3, and hands to the
// function chooser and the field grid.
#include <memory>
#include <string>

#include "daowizard/frmCodeWizardDAO.h"
#include "datasource/ctlCodeFunction.h"
#include "datasource/ctlDAOConnection.h"
#include "datasource/ctlDAORecordset.h"
#include "datasource/ctlField.h"
#include "naming/clsRecordset.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

void frmCodeWizardDAO::RecordsetSelected() {
    vb::ErrorTrap trap(FormName, "RecordsetSelected");
    std::string database;
    std::shared_ptr<clsRecordset> chosen;
    trap([&] { database = ctlDAORecordset1.Database(); });
    trap([&] { chosen = ChosenRecordset(); });
    trap([&] { ctlCodeFunction1.CodeFunctionSetup(database, *chosen); });
    trap([&] { FieldGridSetUp(database, *chosen); });
}

// The grid reads the fields itself, when the wizard asks it to.
void frmCodeWizardDAO::FieldGridSetUp(const std::string& database, const clsRecordset& chosen) {
    ctlDAOField1.SetDatabase(database);
    ctlDAOField1.DBPassword = ctlDatabaseSelect1.DBPassword;
    ctlDAOField1.SetRecordsetName(chosen.sName());
    ctlDAOField1.SetRecordsetType(chosen.iType());
}

}  // namespace qv
