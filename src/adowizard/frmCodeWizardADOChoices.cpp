// The choices of every page of the ADO code wizard, read at once for one generation.
#include "adowizard/frmCodeWizardADO.h"
#include "codegen/SqlNames.h"
#include "datasource/ctlADOConnection.h"
#include "datasource/ctlCodeFunction.h"
#include "datasource/ctlField.h"
#include "host/ctlOption.h"
#include "naming/clsRecordset.h"
#include "platform/ado/Connection.h"

namespace qv {

namespace {

constexpr long DataEnvironmentSource = 1;

// The identifier quote an ODBC driver names for its engine; "" from other providers.
std::string IdentifierQuote(ado::Connection& connection) {
    const ado::Property* quote = connection.Properties().Find("Identifier Quote Character");
    return quote ? quote->Value().ToString() : std::string();
}

}  // namespace

AdoGeneratorChoices frmCodeWizardADO::GeneratorChoices() {
    AdoGeneratorChoices choices;
    ConnectionBlockChoices& blocks = choices.blocks;
    std::string caption;
    choices.recordset = Chosen();
    blocks.recordset = choices.recordset.get();
    blocks.connectionSource = static_cast<int>(ctlADOConnection1.ConnectionSource());
    if (blocks.connectionSource == DataEnvironmentSource) {
        choices.dataEnvironment = ctlADOConnection1.DataEnvSelected();
        blocks.dataEnvironment = choices.dataEnvironment.get();
    }
    blocks.connectString = ctlADOConnection1.ConnectString();
    blocks.openMethod = ctlOptionConnection.OptionSelected(caption);
    blocks.connectStringVariable = cmbConnection.Text();
    blocks.connectionObject = cmbConnectionObject.Text();
    ctlOptionCursorType.OptionSelected(blocks.cursorType);
    ctlOptionLockType.OptionSelected(blocks.lockType);
    ctlOptionRecordsetOption.OptionSelected(blocks.commandOption);
    blocks.parameterMethod = ctlOptionParameters.OptionSelected(caption);
    choices.fieldStyle = ctlOptionFields.OptionSelected(caption);
    choices.queryBySql = OpensSqlText();
    choices.recordsetSql = [this, recordset = choices.recordset] {
        return recordset ? RecordsetSQLGet(*recordset) : std::string();
    };
    // The object's own fields, as the grid shows them once filled: a function that passes over
    // the field page (a delete) finds its key fields all the same.
    if (choices.recordset) choices.allFields.assign(choices.recordset->Fields.begin(), choices.recordset->Fields.end());
    if (const auto selected = ctlADOField1.Fields(true))
        choices.selectedFields.assign(selected->begin(), selected->end());
    choices.source = ctlCodeFunction1.Source();
    choices.variableType = pages_.Chooser().VariableType();
    choices.scopePrefix = ctlCodeFunction1.Scope();
    choices.scopeName = ctlCodeFunction1.Scope(false);
    choices.format = ctlCodeFunction1.Format();
    choices.findMethod = pages_.Chooser().FindMethod();
    choices.loopType = pages_.Chooser().LoopType();
    choices.returnType = ctlCodeFunction1.ReturnType();
    if (const auto connection = ctlADOConnection1.Connection()) {
        choices.provider = connection->Provider();
        blocks.syntax = SqlNames::SyntaxOfConnection(choices.provider, IdentifierQuote(*connection));
    }
    choices.options = CodeOptionsRead();
    return choices;
}

}  // namespace qv
