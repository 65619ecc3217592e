/*
 * Writes the VBA code that runs a view or procedure, or creates a view. CodeCreateQuery builds the
 * text in a fixed order: the SQL variable where the code needs it, the connection's declaration,
 * the statements for the chosen code, and the closing placeholders. Each step runs under the same
 * error trap and appends to one string. The helpers return finished lines and keep no state; they
 * read the choices taken from the wizard at the start.
 */
#include "adowizard/AdoProcedureGenerator.h"

#include <vector>

#include "adowizard/AdoGeneratorChoices.h"
#include "adowizard/AdoWizardShared.h"
#include "adowizard/ConnectionBlocks.h"
#include "adowizard/frmCodeWizardADO.h"
#include "codegen/CodeLines.h"
#include "codegen/CodeText.h"
#include "codegen/QueryCodes.h"
#include "codegen/SqlNames.h"
#include "codegen/SqlRebuild.h"
#include "naming/basNaming.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {


std::string NameObject(const char* type, const char* name) {
    return basNaming::CurrentNaming().NameObject(type, name);
}

// The object's name as a literal, quoted as the connection's engine reads it.
std::string QuotedName(const AdoGeneratorChoices& choices) {
    return ConnectionBlocks::QuotedSource(*choices.recordset, choices.blocks.syntax);
}

// The SQL variable set to the object's SQL text, or, when that cannot be read, the comment that
// leaves it to the user.
std::string SqlLines(const AdoGeneratorChoices& choices) {
    const std::string sql = basNaming::SQLVariable(false);
    // The reader of the SQL text is an optional callable. When it is not set, the result is the
    // same as for a text that came back empty.
    const std::string statement = choices.recordsetSql ? choices.recordsetSql() : std::string();
    if (statement.empty())
        return CodeLines::Line({"'Quorvanta cannot seem to retrieve the SQL behind the selected"}) +
               CodeLines::Line({"'procedure or view. If you can retrieve the SQL, do so - then"}) +
               CodeLines::Line({"'use the String to code wizard to create the SQL variable:"}) +
               CodeLines::Line({sql, " = \"SQL\""});
    return SqlRebuild::Lines(statement, true, sql);
}

// Writes the lines inside the "With command" block, one level indented. Each of the three methods
// ends with its own .Execute, so the caller adds none.
std::string ParameterLines(const AdoGeneratorChoices& choices, const std::string& command) {
    const clsRecordset& recordset = *choices.recordset;
    std::string lines;
    std::vector<std::string> variables;
    switch (choices.blocks.parameterMethod) {
        case AdoWizard::ParametersAppend:
            // A parameter "Id" of type adInteger, size 4 and variable lngId gives
            // .Parameters.Append cmd.CreateParameter("Id", adInteger, adParamInput, 4, lngId) for
            // a command named cmd.
            for (const auto& p : recordset.Parameters)
                lines += CodeLines::Line(1, {".Parameters.Append ", command, ".CreateParameter(",
                                             CodeLines::StringLiteral(p->sName()), ", ", p->TypeDescription(),
                                             ", adParamInput, ", std::to_string(p->Size()), ", ", p->VariableName(), ")"});
            return lines + CodeLines::Line(1, {".Execute"});
        case AdoWizard::ParametersRefresh:
            // Refresh has to come first: it fills the collection from the provider, and the lines
            // after it look the parameters up by name.
            lines = CodeLines::Line(1, {".Parameters.Refresh"});
            for (const auto& p : recordset.Parameters)
                lines += CodeLines::Line(1, {".Parameters(", CodeLines::StringLiteral(p->sName()), ").Value = ",
                                             p->VariableName()});
            return lines + CodeLines::Line(1, {".Execute"});
        case AdoWizard::ExecuteWithArray:
            // The array is matched by position, so the record's parameters must be in the order in
            // which the procedure declares them. The comma after .Execute skips the argument for
            // the number of affected records.
            for (const auto& p : recordset.Parameters) variables.push_back(p->VariableName());
            return CodeLines::Line(1, {".Execute , Array(", CodeLines::List(variables, ", "), ")"});
        default: return {};
    }
}

// Code 25 on an object with parameters: the Data Environment's command, or a Command.
std::string ExecuteWithParameters(const AdoGeneratorChoices& choices, const std::string& connection) {
    const clsRecordset& recordset = *choices.recordset;
    if (recordset.iType() == AdoWizard::DataEnvironmentCommand) {
        // Raised before the pointer is used; the trap in CodeCreateQuery takes the error.
        if (!choices.dataEnvironment) vb::Raise(vb::err::ObjectVariableNotSet);
        std::string lines = CodeLines::Line(
            {"With ", choices.dataEnvironment->DataEnv, ".Commands(", CodeLines::StringLiteral(recordset.sName()), ")"});
        // The Data Environment's command already has its parameters, so only their values are set.
        for (const auto& p : recordset.Parameters)
            lines += CodeLines::Line(1, {".Parameters(", CodeLines::StringLiteral(p->sName()), ") = ", p->VariableName()});
        return lines + CodeLines::Line(1, {".Execute"}) + CodeLines::Line({"End With"});
    }
    const std::string command = NameObject("ADODB.Command", "Command");
    // The connection, text and type are written ahead of the parameter lines because
    // Parameters.Refresh can only ask the provider about a command that already has them.
    return CodeLines::Line({"'Set the parameters for the command"}) +
           CodeLines::Line({"Dim ", command, " As ADODB.Command"}) +
           CodeLines::Line({"Set ", command, " = New ADODB.Command"}) + CodeLines::Line({"With ", command}) +
           CodeLines::Line(1, {".ActiveConnection = ", connection}) +
           CodeLines::Line(1, {".CommandText = ", QuotedName(choices)}) +
           CodeLines::Line(1, {".CommandType = adCmdStoredProc"}) + ParameterLines(choices, command) +
           CodeLines::Line({"End With"});
}

// The command type of a routine executed by its name through ODBC, where the name alone is no
// statement the server runs: a Jet query's or a Data Environment command's name runs as it is.
std::string CallOption(const AdoGeneratorChoices& choices) {
    constexpr int StoredProcedure = 2;  // clsRecordset::iType of a stored procedure or function
    const bool routine = choices.recordset->iType() == StoredProcedure;
    // The text follows the quoted name, as in cn.Execute "GetOrders", , adCmdStoredProc, where the
    // empty place is the argument for the affected records.
    return routine && choices.blocks.syntax.engine == SqlEngine::Odbc ? ", , adCmdStoredProc" : "";
}

bool OnSqlServer(const std::string& provider) { return provider == "SQLOLEDB.1" || provider == "SQLOLEDB"; }

// Code 26: the view appended to an ADOX catalog, or its text executed on SQL Server.
std::string CreateViewLines(const AdoGeneratorChoices& choices, const std::string& connection, CodeSections& sections) {
    const std::string sql = basNaming::SQLVariable(false);
    std::string lines;
    if (OnSqlServer(choices.provider)) {
        // The text in the SQL variable is executed as it stands, so it has to be a complete CREATE
        // statement. CodeCreateQuery has written that variable ahead of these lines.
        CodeText(lines) << ConnectionBlocks::ConnectionSet(choices.blocks, false, sections) << CodeLines::EmptyLine()
                        << CodeLines::Line({connection, ".Execute ", sql});
        return lines;
    }
    const std::string command = NameObject("ADODB.Command", "Command");
    const std::string catalog = NameObject("ADOX.Catalog", "Catalog");
    // Here the command only carries the SQL text, and Views.Append gives the view its name. The
    // catalog needs its connection before its Views can be used, hence the order of the lines.
    CodeText(lines) << CodeLines::Line({"Dim ", command, " As New ADODB.Command"})
                    << CodeLines::Line({"Dim ", catalog, " As New ADOX.Catalog"})
                    << ConnectionBlocks::ConnectionSet(choices.blocks, false, sections) << CodeLines::EmptyLine()
                    << CodeLines::Line(1, {"Set ", catalog, ".ActiveConnection = ", connection})
                    << CodeLines::Line(1, {command, ".CommandText = ", sql})
                    << CodeLines::Line(1, {catalog, ".Views.Append ", CodeLines::StringLiteral(choices.recordset->sName()),
                                           ", ", command});
    return lines;
}

}  // namespace

std::string AdoProcedureGenerator::CodeCreateQuery(frmCodeWizardADO& wizard, long& code) {
    CodeSections& sections = wizard.Sections();
    // Declared outside the traps because the later steps read the choices, the connection's name
    // and the text that the earlier ones leave here.
    AdoGeneratorChoices choices;
    std::string text;
    vb::ErrorTrap trap("frmCodeWizardADO", "CodeCreateQuery");
    std::string connection;
    trap([&] {
        choices = wizard.GeneratorChoices();
        connection = ConnectionBlocks::ConnectionReference(choices.blocks);
    });
    const std::string sql = basNaming::SQLVariable(false);
    trap([&] {
        // Executing by name needs no SQL text, so that code gets neither the variable nor the
        // attempt to read it.
        if (code == QueryCode::ExecuteSql || code == QueryCode::CreateQuery)
            text += CodeLines::Line({basNaming::SQLVariable(true)}) + SqlLines(choices) + CodeLines::EmptyLine();
    });
    trap([&] { text += ConnectionBlocks::ConnectionDim(choices.blocks) + "\r\n"; });
    trap([&] {
        switch (code) {
            case QueryCode::ExecuteSql:
                // With a connection cn and a variable strSQL, this code ends in the line
                // cn.Execute strSQL, after the lines that set the connection and a blank one.
                CodeText(text) << ConnectionBlocks::ConnectionSet(choices.blocks, false, sections)
                               << CodeLines::EmptyLine() << CodeLines::Line({connection, ".Execute ", sql});
                break;
            case QueryCode::ExecuteByName:
                CodeText(text) << ConnectionBlocks::ConnectionSet(choices.blocks, false, sections) << CodeLines::EmptyLine();
                // A command block is written only for an object with parameters; otherwise one
                // Execute line on the connection is enough.
                if (choices.recordset->HasParameters)
                    text += ExecuteWithParameters(choices, connection);
                else
                    text += CodeLines::Line({connection, ".Execute ", QuotedName(choices), CallOption(choices)});
                break;
            // CreateViewLines returns its lines as a whole, so an error inside it adds none of
            // them to the text.
            case QueryCode::CreateQuery: text += CreateViewLines(choices, connection, sections); break;
            // An unknown code adds no statements; the connection's declaration and the closing
            // placeholders are still written.
            default: break;
        }
    });
    trap([&] { text += "\r\n$OBJECTSCLOSE$$OBJECTSNOTHING$"; });
    // A cancel at any step discards the lines already built, so the caller never gets part of a
    // procedure.
    return trap.Cancelled() ? std::string() : text;
}

}  // namespace qv
