/*
 * Reads the columns and parameters of views and procedures from the provider into the record.
 * Parameters and ProcedureFields try the more exact source first and fall back to a schema rowset,
 * whose function empties the collection before filling it. ProcedureFields passes one Null for
 * each parameter in the record, so Parameters has to run before it. ViewFields reports its errors,
 * while the procedure readers swallow theirs.
 */
#include "adowizard/AdoProcedureReader.h"

#include "adowizard/AdoTableReader.h"
#include "adowizard/AdoWizardShared.h"
#include "adowizard/FieldRecords.h"
#include "host/basStringFunctions.h"
#include "naming/clsRecordset.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/ObjectName.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/ErrorTrap.h"

namespace qv::AdoProcedureReader {

namespace {

using AdoWizard::Module;

// "GetOrders;1" becomes "GetOrders"; a name without a semicolon is returned unchanged.
std::string WithoutNumber(const std::string& name) {
    return name.find(';') == std::string::npos ? name : basStringFunctions::TextBefore(name, ";");
}

// A missing value counts as 0, so a column without a character length gets size 0.
long LongOrZero(const ado::Variant& value) { return value.IsMissing() ? 0 : value.ToLong(); }

ado::Variant Column(ado::Recordset& rows, const char* name) { return rows.Fields()(name).Value(); }

// The name of the next parameter of `rs`: an unnamed one (a PostgreSQL function's argument
// declared by its type alone) is named by its position, so that each has a variable of its own.
std::string ParameterName(const clsRecordset& rs, const std::string& name) {
    // The count covers named parameters too and is taken before the new one is added: an unnamed
    // parameter after two others becomes "Param3".
    return name.empty() ? "Param" + std::to_string(rs.Parameters.Count() + 1) : name;
}

// The rows of schema rowset `schema` on routine `rs` (in its schema, by the name the catalog
// lists it by); nullptr when the provider cannot give it or it cannot be opened.
std::shared_ptr<ado::Recordset> SchemaRows(ado::Connection& connection, long schema, const clsRecordset& rs) {
    try {
        std::vector<ado::Variant> restrictions = AdoTableReader::ObjectRestrictions(connection, rs.ObjectText());
        // Place 2 of the restrictions is the routine's name in both rowsets used here, after
        // catalog and schema. It is replaced because the catalog may list the routine under
        // another name than ObjectText gives.
        restrictions[2] = ado::Variant(rs.CatalogName());
        return connection.OpenSchema(schema, restrictions);
    } catch (...) {
        return nullptr;
    }
}

// Runs `read` for every row; a row that fails is passed over (a Null read as 0 that way).
template <class Read>
void EachRow(ado::Recordset& rows, Read&& read) {
    vb::ErrorTrap trap(Module, "");
    // MoveNext stands outside the ignored part, so a row that fails is still stepped over and the
    // loop moves on.
    for (; !rows.Eof(); rows.MoveNext()) trap.Ignore([&] { read(rows); });
}

}  // namespace

std::string CommandName(const clsRecordset& rs) {
    if (rs.Schema.empty()) return WithoutNumber(rs.ObjectText()) + rs.Signature;
    return ado::ObjectName::Parse(rs.ObjectText()).Text(true) + rs.Signature;
}

void ViewFields(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs) {
    if (rs.Fields.Count() > 0) return;
    vb::ErrorTrap trap(Module, "ADOViewReadFieldsADOX");
    std::shared_ptr<ado::Recordset> rows;
    if (!trap([&] { rows = connection->OpenSchema(ado::adSchemaColumns, AdoTableReader::ObjectRestrictions(*connection, rs.ObjectText())); }))
        return;
    // Reading and moving on are trapped separately: after a reported error in one row the loop
    // still advances to the next, unless the report was cancelled.
    while (!trap.Cancelled() && !rows->Eof()) {
        trap([&] {
            FieldRecords::AddKeyed(rs.Fields, FieldRecords::New(Column(*rows, "DATA_TYPE").ToLong(),
                                                                Column(*rows, "COLUMN_NAME").ToString(),
                                                                LongOrZero(Column(*rows, "CHARACTER_MAXIMUM_LENGTH"))));
        });
        trap([&] { rows->MoveNext(); });
    }
}

void Parameters(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs) {
    if (rs.Parameters.Count() > 0) return;
    // Counts the input parameters found by discovery. Zero, whether from an error or from an empty
    // result, starts the fallback.
    long counted = 0;
    try {
        auto command = ado::Command::Create();
        command->SetActiveConnection(connection);
        command->SetCommandText(CommandName(rs));
        command->SetCommandType(ado::adCmdStoredProc);
        // Refresh asks the provider about the routine, so the connection, text and type must be
        // set before it.
        command->Parameters().Refresh();
        for (const auto& parameter : command->Parameters()) {
            // Return values and pure output parameters are skipped, such as the @RETURN_VALUE that
            // SQL Server lists first.
            if (parameter->Direction() != ado::adParamInput && parameter->Direction() != ado::adParamInputOutput) continue;
            rs.Parameters.Add(FieldRecords::New(parameter->Type(), ParameterName(rs, parameter->Name()), parameter->Size()));
            rs.HasParameters = true;
            ++counted;
        }
    } catch (...) {
        // Resets the count even if some parameters were already added; ParametersSchema then
        // removes those and starts again.
        counted = 0;
    }
    if (counted == 0) ParametersSchema(connection, rs);
}

void ParametersSchema(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs) {
    // What a failed discovery added would otherwise reach the generated code twice.
    if (rs.Parameters.Count() > 0) {
        rs.Parameters = {};
        // The flag is cleared with the entries, or a procedure for which the rowset gives no input
        // parameter would still count as having some.
        rs.HasParameters = false;
    }
    auto rows = SchemaRows(*connection, ado::adSchemaProcedureParameters, rs);
    if (!rows) return;
    EachRow(*rows, [&](ado::Recordset& row) {
        if (Column(row, "PARAMETER_TYPE").ToLong() != ado::adParamInput) return;
        rs.Parameters.Add(FieldRecords::New(Column(row, "DATA_TYPE").ToLong(),
                                            ParameterName(rs, Column(row, "PARAMETER_NAME").ToString()),
                                            LongOrZero(Column(row, "CHARACTER_MAXIMUM_LENGTH"))));
        // A procedure found with parameters is not probed nor offered as parameterless.
        rs.HasParameters = true;
    });
}

// "GetOrders;1" with 2 parameters gives the middle line exec GetOrders Null,Null. With FMTONLY on,
// SQL Server returns the description of the result columns and no rows.
std::string MetadataRunText(const std::string& name, long parameters) {
    std::string arguments;
    for (long i = 0; i < parameters; ++i) arguments += i == 0 ? "Null" : ",Null";
    return "SET FMTONLY ON\r\nexec " + AdoTableReader::SourceName(WithoutNumber(name), false) + " " + arguments +
           "\r\nSET FMTONLY OFF\r\n";
}

bool IsSqlServer(ado::Connection& connection) {
    const std::string provider = connection.Provider();
    if (provider == "SQLOLEDB" || provider == "SQLOLEDB.1") return true;
    // MSDASQL is the provider for ODBC and can lead to any server, so the name of the database
    // system decides. If that property is missing, the answer is false.
    if (provider != "MSDASQL" && provider != "MSDASQL.1") return false;
    ado::Property* dbms = connection.Properties().Find("DBMS Name");
    return dbms && dbms->Value().ToString() == "Microsoft SQL Server";
}

void ProcedureFields(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs) {
    if (rs.Fields.Count() > 0) return;
    if (!IsSqlServer(*connection)) {
        ProcedureFieldsSchema(connection, rs);
        return;
    }
    try {
        auto command = ado::Command::Create();
        command->SetActiveConnection(connection);
        // The number of Nulls comes from the parameters already in the record; with none read, the
        // procedure is called without arguments.
        command->SetCommandText(MetadataRunText(rs.sName(), rs.Parameters.Count()));
        command->SetCommandType(ado::adCmdText);
        auto recordset = ado::Recordset::Create();
        // The connection comes from the command, and -1 leaves cursor and lock type unspecified.
        recordset->Open(command, -1, -1, ado::adCmdText);
        for (const auto& field : recordset->Fields())
            FieldRecords::AddKeyed(rs.Fields, FieldRecords::New(field->Type(), field->Name(), field->DefinedSize()));
    } catch (...) {
        // The failed batch may have stopped before its last line: the wizard's connection must
        // not stay metadata-only.
        try {
            // This has its own try because the connection itself may have failed, and the fallback
            // below must still run.
            connection->Execute("SET FMTONLY OFF");
        } catch (...) {
        }
        ProcedureFieldsSchema(connection, rs);
    }
}

void ProcedureFieldsSchema(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs) {
    // Drops columns added before a failed run, so the rowset starts from nothing. If the rowset
    // cannot be opened, the record is left without fields.
    rs.Fields = {};
    auto rows = SchemaRows(*connection, ado::adSchemaProcedureColumns, rs);
    if (!rows) return;
    EachRow(*rows, [&](ado::Recordset& row) {
        FieldRecords::AddKeyed(rs.Fields, FieldRecords::New(Column(row, "DATA_TYPE").ToLong(), Column(row, "COLUMN_NAME").ToString(),
                                                            LongOrZero(Column(row, "CHARACTER_MAXIMUM_LENGTH"))));
    });
}

}  // namespace qv::AdoProcedureReader
