// The wizard's settings: the connection method and its two names, the way fields are referenced
// and the loop type, under "Settings" (the last two shared with the DAO wizard).
#include <cmath>

#include "codegen/CodeFunctionChoice.h"
#include "adowizard/AdoWizardShared.h"
#include "adowizard/frmCodeWizardADO.h"
#include "host/UserSettings.h"
#include "host/ctlOption.h"
#include "naming/basNaming.h"
#include "naming/clsNaming.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

using AdoWizard::Module;

// The number a stored text begins with; 0 for text that is no number.
long StoredNumber(const UserSettings::Setting& setting) {
    const double value = vb::Val(UserSettings::Read(setting));
    return std::isfinite(value) ? static_cast<long>(value) : 0;
}

}  // namespace

void frmCodeWizardADO::ConnectionCombosFill() {
    const clsNaming& naming = basNaming::CurrentNaming();
    const std::string prefixes[] = {naming.PrefixLocal, naming.PrefixModule, naming.PrefixGlobal};
    cmbConnection.Clear();
    for (const char* name : {"Connect", "ConnectString"})
        for (const std::string& prefix : prefixes) cmbConnection.AddItem(prefix + naming.NameVariable("String", name));
    cmbConnectionObject.Clear();
    for (const std::string& prefix : prefixes) cmbConnectionObject.AddItem(prefix + naming.NameVariable("Object", "Connection"));
}

// A stored choice that names no option counts as the setting's default.
void frmCodeWizardADO::OptionSelectStored(ui::OptionButton& (frmCodeWizardADO::*option)(int) const, int count,
                                          long index, const UserSettings::Setting& setting) {
    if (index < 0 || index >= count) index = static_cast<long>(vb::Val(setting.defaultValue));
    (this->*option)(static_cast<int>(index)).SetValue(true);
}

void frmCodeWizardADO::SettingsLoad() {
    vb::ErrorTrap trap(Module, "SettingsLoad");
    long connection = 0, fieldMethod = 0, loopType = 0;
    std::string connectionVar, connectionObj;
    trap([&] { connection = StoredNumber(UserSettings::Connection); });
    trap([&] { connectionVar = UserSettings::Read(UserSettings::ConnectionVar); });
    trap([&] { connectionObj = UserSettings::Read(UserSettings::ConnectionObj); });
    trap([&] { fieldMethod = StoredNumber(UserSettings::FieldMethod); });
    trap([&] { loopType = StoredNumber(UserSettings::LoopType); });
    trap([&] { OptionSelectStored(&frmCodeWizardADO::optConnection, 3, connection, UserSettings::Connection); });
    trap([&] { cmbConnection.SetText(connectionVar); });
    trap([&] { cmbConnectionObject.SetText(connectionObj); });
    trap([&] { OptionSelectStored(&frmCodeWizardADO::optFields, 5, fieldMethod, UserSettings::FieldMethod); });
    trap([&] { pages_.Chooser().LoopTypeSet(loopType); });
}

void frmCodeWizardADO::SettingsSave() {
    vb::ErrorTrap trap(Module, "SettingsSave");
    std::string caption;
    int connection = 0, fieldMethod = 0;
    long loopType = 0;
    std::string connectionVar, connectionObj;
    trap([&] { connection = ctlOptionConnection.OptionSelected(caption); });
    trap([&] { connectionVar = cmbConnection.Text(); });
    trap([&] { connectionObj = cmbConnectionObject.Text(); });
    trap([&] { fieldMethod = ctlOptionFields.OptionSelected(caption); });
    // The loop type is 0 on the tabs without a loop: the stored choice is kept then.
    trap([&] { loopType = pages_.Chooser().LoopType(); });
    trap([&] { UserSettings::Write(UserSettings::Connection, std::to_string(connection)); });
    trap([&] { UserSettings::Write(UserSettings::ConnectionVar, connectionVar); });
    trap([&] { UserSettings::Write(UserSettings::ConnectionObj, connectionObj); });
    trap([&] { UserSettings::Write(UserSettings::FieldMethod, std::to_string(fieldMethod)); });
    trap([&] { if (loopType != 0) UserSettings::Write(UserSettings::LoopType, std::to_string(loopType)); });
}

}  // namespace qv
