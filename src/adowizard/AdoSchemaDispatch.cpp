/*
 * Turns an object's kind and provider into an ordered list of readers, each a report name with a
 * plain function pointer. The readers differ in what they take (an ADO connection, a designer
 * connection or a Jet file), so small adapters pick the right member of SchemaSource and give them
 * one common signature.
 */
#include "adowizard/AdoSchemaDispatch.h"

#include "adowizard/AdoJetQueryReader.h"
#include "adowizard/AdoProcedureReader.h"
#include "adowizard/AdoTableReader.h"
#include "adowizard/DataEnvironmentCommandReader.h"
#include "datasource/clsConnection.h"
#include "platform/vb/Error.h"

namespace qv {

namespace {

// The reader is a template argument, so each instantiation is an ordinary function whose address
// fits SchemaReader::read. A void reader has no result to pass on, hence the constant true; a
// failure in it can show only as an exception.
template <void (*Read)(const std::shared_ptr<ado::Connection>&, clsRecordset&)>
bool OnConnection(const SchemaSource& source, clsRecordset& rs) {
    Read(source.connection, rs);
    return true;
}

template <void (*Read)(const clsConnection&, clsRecordset&)>
bool OnDesignerFile(const SchemaSource& source, clsRecordset& rs) {
    // Must come before the dereference: a null designer connection becomes a Visual Basic error
    // that a trap can report.
    if (!source.dataEnvironment) vb::Raise(vb::err::ObjectVariableNotSet);
    Read(*source.dataEnvironment, rs);
    return true;
}

template <void (*Read)(const std::shared_ptr<ado::Connection>&, clsRecordset&, UserDatabase*)>
bool OnJetFile(const SchemaSource& source, clsRecordset& rs) {
    Read(source.connection, rs, source.jetFile);
    return true;
}

// The one adapter that passes on its reader's own result, so the one that can return false.
bool TableFields(const SchemaSource& source, clsRecordset& rs) { return AdoTableReader::ReadFields(source.connection, rs); }

const SchemaReader TableReadFields{"ADOTableReadFields", TableFields};
const SchemaReader TableReadIndexes{"ADOTableReadIndexes", OnConnection<AdoTableReader::ReadIndexes>};
const SchemaReader ViewReadFieldsMDB{"ADOViewReadFieldsMDB", OnJetFile<AdoJetQueryReader::ReadFields>};
const SchemaReader ViewReadParametersMDB{"ADOViewReadParametersMDB", OnJetFile<AdoJetQueryReader::ReadParameters>};
const SchemaReader ViewReadFieldsADOX{"ADOViewReadFieldsADOX", OnConnection<AdoProcedureReader::ViewFields>};
const SchemaReader ViewReadParametersADOX{"ADOViewReadParametersADOX", OnConnection<AdoProcedureReader::Parameters>};
const SchemaReader ProcedureReadFields{"ADOProcedureReadFields", OnConnection<AdoProcedureReader::ProcedureFields>};
const SchemaReader CommandReadFields{"CommandReadFields", OnDesignerFile<DataEnvironmentCommandReader::ReadFields>};
const SchemaReader CommandReadParameters{"CommandReadParameters", OnDesignerFile<DataEnvironmentCommandReader::ReadParameters>};

// Case and version count: "Microsoft.Jet.OLEDB.4.0" matches, while "microsoft.jet.oledb.4.0" would
// get the ADOX readers.
bool IsJet(const std::string& provider) {
    return provider == "Microsoft.Jet.OLEDB.3.51" || provider == "Microsoft.Jet.OLEDB.4.0";
}

bool RunsProcedures(const std::string& provider) {
    return provider == "SQLOLEDB.1" || provider == "SQLOLEDB" || provider == "MSDASQL" || provider == "MSDASQL.1";
}

}  // namespace

// The list holds copies, which stay valid on their own: each is just a pointer to a literal and
// one to a function.
std::vector<SchemaReader> AdoSchemaDispatch::ReadersFor(int kind, const std::string& provider) {
    switch (kind) {
    case 0: return {TableReadFields, TableReadIndexes};
    case 1:
        if (IsJet(provider)) return {ViewReadFieldsMDB, ViewReadParametersMDB};
        return {ViewReadFieldsADOX, ViewReadParametersADOX};
    case 2:
        if (IsJet(provider)) return {ViewReadFieldsMDB, ViewReadParametersMDB};
        if (RunsProcedures(provider)) return {ViewReadParametersADOX, ProcedureReadFields};
        return {ViewReadParametersADOX};
    case 3: return {CommandReadFields, CommandReadParameters};
    default: return {};
    }
}

}  // namespace qv
