// Leaving page 2: the chosen object's schema read into its record, and what the chooser, the
// grid and the generators are told of it.
#include "adowizard/AdoObjectText.h"
#include "adowizard/AdoSchemaDispatch.h"
#include "adowizard/AdoTableReader.h"
#include "adowizard/AdoWizardShared.h"
#include "adowizard/frmCodeWizardADO.h"
#include "datasource/ctlADOConnection.h"
#include "datasource/ctlADORecordset.h"
#include "datasource/ctlCodeFunction.h"
#include "datasource/ctlField.h"
#include "host/Connect.h"
#include "naming/clsRecordset.h"
#include "platform/ado/Connection.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Keys.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Format.h"

namespace qv {

namespace {

using AdoWizard::Module;

}  // namespace

// Names are compared whole and case-sensitively, so seeking is refused only for the exact
// spellings listed: "Microsoft.Jet.OLEDB.3.51" gives false, while "Microsoft.Jet.OLEDB.4.0" gives
// true, and so does an empty name.
bool frmCodeWizardADO::SeekOffered(const std::string& provider) {
    // ODBC has no index to seek on: the provider for ODBC sources cannot seek.
    return provider != "SQLOLEDB.1" && provider != "SQLOLEDB" && provider != "Microsoft.Jet.OLEDB.3.51" &&
           provider != "MSDASQL" && provider != "MSDASQL.1";
}

// Works in a fixed order: the schema is read first, then the update and record flags are settled,
// and last the pickers are handed the record those two steps have filled.
bool frmCodeWizardADO::RecordsetSelected() {
    vb::ErrorTrap trap(Module, "RecordsetSelected");
    const double started = vb::Timer();
    trap([&] { SetMousePointer(ui::pointer::Hourglass); });
    trap([&] { ui::DoEvents(); });
    std::shared_ptr<clsRecordset> rs;
    trap([&] { rs = Chosen(); });
    if (!rs && !trap.Cancelled()) {
        trap([&] { Connect->Messages->ShowError("oRecordset is nothing"); });
        SetMousePointer(ui::pointer::Default);
        return false;
    }
    // RecordsetReadDetails raises this flag but does not lower it, so without the reset a failure
    // from an earlier selection would linger.
    readError_ = false;
    trap([&] { RecordsetReadDetails(); });
    trap([&] {
        // Types 1 and 2 are checked against the connection; the others are taken as updatable and
        // returning records. This comes after the schema read, so for those others it replaces
        // whatever a reader left in the two flags.
        if (rs->iType() == 1 || rs->iType() == 2) {
            AdoTableReader::Supports(ctlADOConnection1.Connection(), *rs);
        } else {
            rs->Updatable = true;
            rs->ReturnsRecords = true;
        }
    });
    trap([&] { PickersSetup(rs); });
    SetMousePointer(ui::pointer::Default);
    if (trap.Cancelled()) return false;
    trap([&] {
        if (Connect && Connect->Messages)
            Connect->Messages->AddItem("RecordsetSelected: " + vb::Format(vb::Timer() - started, "0.00"));
    });
    return readError_;
}

// The outcome is left in readError_ and parametersStep_ instead of being returned. With no object
// chosen, both keep their earlier values.
void frmCodeWizardADO::RecordsetReadDetails() {
    vb::ErrorTrap trap(Module, "RecordsetReadDetails");
    std::shared_ptr<clsRecordset> rs;
    SchemaSource source;
    trap.Ignore([&] {
        rs = Chosen();
        source.connection = ctlADOConnection1.Connection();
        source.dataEnvironment = ctlADOConnection1.DataEnvSelected();
        source.jetFile = &jetFile_;
    });
    if (!rs) return;
    std::string provider;
    trap.Ignore([&] { provider = source.connection->Provider(); });
    for (const SchemaReader& reader : AdoSchemaDispatch::ReadersFor(rs->iType(), provider)) {
        // Starts as true, so the loop stops for a reader that answers false; one that throws
        // inside Ignore leaves it true and the next reader still runs.
        bool read = true;
        trap.Ignore([&] { read = reader.read(source, *rs); });
        // A table whose columns could not be read has no indexes to read either: one report.
        if (!read) {
            readError_ = true;
            break;
        }
    }
    // Reached after a broken-off loop too, so parameters read before the failure still count. Two
    // parameters turn the step on, but a connection source of 1 turns it off again whatever the
    // count.
    parametersStep_ = rs->Parameters.Count() > 0;
    trap.Ignore([&] {
        if (ctlADOConnection1.ConnectionSource() == 1) parametersStep_ = false;
    });
}

// The field and index setups get bare addresses inside the record, which do not keep it alive;
// ctlADOField1 is given the shared pointer itself.
void frmCodeWizardADO::PickersSetup(const std::shared_ptr<clsRecordset>& rs) {
    vb::ErrorTrap trap(Module, "RecordsetSelected");
    trap([&] { ctlCodeFunction1.CodeFunctionSetup("", *rs); });
    trap([&] { ctlCodeFunction1.SetupFields(&rs->Fields); });
    trap([&] { ctlCodeFunction1.SetupIndexes(SeekOffered(ConnectionProvider()), &rs->Indexes); });
    trap([&] {
        ctlADOField1.SetConnection(vb::Value::Object(ctlADOConnection1.Connection(), "ADODB.Connection"));
        ctlADOField1.SetRecordset(rs);
    });
}

// Has no trap of its own, so an error thrown by the reader goes on to the caller.
std::string frmCodeWizardADO::ADOTableIndexFields(const std::string& table, const std::string& index, bool declare) {
    return AdoTableReader::IndexFields(ctlADOConnection1.Connection(), table, index, declare);
}

std::string frmCodeWizardADO::RecordsetSQLGet(const clsRecordset& rs) {
    return AdoObjectText::RecordsetSQLGet(ctlADOConnection1.Connection(), rs);
}

}  // namespace qv
