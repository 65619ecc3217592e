// The "Connection options" page: on each entry through Next the cursor, lock and command-type
// options that suit the chosen function, provider and object are enabled and one is selected.
// The boxes of the three groups are the user's and are never changed here.
#include <algorithm>

#include "adowizard/AdoWizardShared.h"
#include "adowizard/ConnectionOptionRules.h"
#include "adowizard/frmCodeWizardADO.h"
#include "codegen/CodeFunctionChoice.h"
#include "host/basStringFunctions.h"
#include "host/ctlOption.h"
#include "naming/clsRecordset.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

using AdoWizard::Module;

}  // namespace

void frmCodeWizardADO::RecordsetSetupCursors() {
    vb::ErrorTrap trap(Module, "RecordsetSetupCursors");
    for (int i = 0; i <= 3; ++i) trap([&] { optCursorType(i).SetEnabled(true); });
    trap([&] { ctlOptionCursorType.SetEnabled(true); });
    ConnectionOptionRules::OptionsOff rule;
    trap([&] { rule = ConnectionOptionRules::Cursors(pages_.Chooser().FunctionSub(), pages_.Chooser().VariableType()); });
    if (!rule.groupEnabled) trap([&] { ctlOptionCursorType.SetEnabled(false); });
    for (int option : rule.off) trap([&] { optCursorType(option).SetEnabled(false); });
    trap([&] { ctlOptionCursorType.OptionSelectFirstValid(); });
}

void frmCodeWizardADO::RecordsetSetupLocks() {
    vb::ErrorTrap trap(Module, "RecordsetSetupLocks");
    for (int i = 0; i <= 3; ++i) trap([&] { optLockType(i).SetEnabled(true); });
    trap([&] { ctlOptionLockType.SetEnabled(true); });
    ConnectionOptionRules::OptionsOff rule;
    trap([&] { rule = ConnectionOptionRules::Locks(pages_.Chooser().FunctionSub()); });
    if (!rule.groupEnabled) trap([&] { ctlOptionLockType.SetEnabled(false); });
    for (int option : rule.off) trap([&] { optLockType(option).SetEnabled(false); });
    trap([&] { ctlOptionLockType.OptionSelectFirstValid(); });
}

void frmCodeWizardADO::RecordsetSetupOptions(const std::shared_ptr<clsRecordset>& rs) {
    vb::ErrorTrap trap(Module, "RecordsetSetupOptions");
    int code = 0;
    trap([&] { code = pages_.Chooser().FunctionSub(); });
    if (code >= 24 && code <= 26) {
        trap([&] { ctlOptionRecordsetOption.SetEnabled(false); });
        return;
    }
    // A group disabled at an earlier entry (a find by query, a procedure code) comes back unless
    // the recordset is opened from SQL text.
    trap([&] { ctlOptionRecordsetOption.SetEnabled(!OpensSqlText()); });
    for (int i = 1; i <= 4; ++i) trap([&] { optRecordset(i).SetEnabled(true); });
    trap([&] { optRecordset(4).SetValue(true); });
    std::string provider;
    trap([&] { provider = ConnectionProvider(); });
    trap([&] {
        if (provider.empty()) return;
        const bool refreshed = rs->HasParameters && optParameters(1).Value();
        const auto types = ConnectionOptionRules::CommandTypesFor(provider, rs->iType(), refreshed);
        for (int i = 1; i <= 4; ++i)
            optRecordset(i).SetEnabled(std::find(types.on.begin(), types.on.end(), i) != types.on.end());
        optRecordset(types.selected).SetValue(true);
    });
    trap([&] {
        if (pages_.Chooser().FunctionMain() == "Find" &&
            basStringFunctions::TextBefore(pages_.Chooser().FindMethod(), ":") == "Query")
            ctlOptionRecordsetOption.SetEnabled(false);
    });
}

// Status code reads RecordCount, which a forward-only or dynamic cursor answers with -1 (and a
// cleared box leaves the provider's forward-only default): no status code then.
void frmCodeWizardADO::StatusCodeAllowApply() {
    std::string caption;
    const int cursor = ctlOptionCursorType.OptionSelected(caption);
    const bool counts = ctlOptionCursorType.Enabled() && cursor >= 0 && ConnectionOptionRules::CursorCountsRecords(cursor);
    if (!counts) ctlOptionStatus.SetValue(0);
    ctlOptionStatus.SetEnabled(counts);
}

}  // namespace qv
