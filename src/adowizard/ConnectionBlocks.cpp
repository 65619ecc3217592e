/*
 * Writes the Visual Basic lines that declare and open an ADODB connection and a recordset on the
 * chosen object. With a data environment the code refers to that environment's connection;
 * otherwise the open method decides between a new connection variable and an object named by the
 * user. ConnectionReference gives the expression the later lines use, so it must agree with what
 * ConnectionDim declares and ConnectionSet opens. RecordsetSet then picks a plain Open, a designer
 * command or an ADODB.Command by the recordset's parameters and type. Objects opened by the
 * written code are registered in the shared CodeSections.
 */
#include "adowizard/ConnectionBlocks.h"

#include <vector>

#include "adowizard/AdoWizardShared.h"
#include "codegen/CodeLines.h"
#include "codegen/SqlNames.h"
#include "naming/basNaming.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

using AdoWizard::Module;
constexpr int kDataEnvironmentSource = 1;
// Compared with the choices' openMethod, so the order fixes the values: 0 for a literal connect
// string, 1 for a variable that holds one, 2 for an existing connection object.
enum OpenMethod { OpenByConnectString, OpenByVariable, ConnectionObject };

// Raises a Visual Basic error in place of a null dereference. The callers that run inside an
// ErrorTrap hand it to that trap; RecordsetDim has none, so there it reaches the caller.
const clsRecordset& RecordsetOf(const ConnectionBlockChoices& choices) {
    if (!choices.recordset) vb::Raise(vb::err::ObjectVariableNotSet);
    return *choices.recordset;
}

bool FromDataEnvironment(const ConnectionBlockChoices& choices) {
    return choices.connectionSource == kDataEnvironmentSource;
}

const clsConnection& DataEnvironmentOf(const ConnectionBlockChoices& choices) {
    if (!choices.dataEnvironment) vb::Raise(vb::err::ObjectVariableNotSet);
    return *choices.dataEnvironment;
}

// DataEnv.Connection
std::string DataEnvironmentConnection(const ConnectionBlockChoices& choices) {
    const clsConnection& connection = DataEnvironmentOf(choices);
    return connection.DataEnv + "." + connection.ConnectionName;
}

// DataEnv.Commands("Name")
std::string DataEnvironmentCommand(const ConnectionBlockChoices& choices) {
    return DataEnvironmentOf(choices).DataEnv + ".Commands(" +
           CodeLines::StringLiteral(RecordsetOf(choices).sName()) + ")";
}

// Asked of the current naming convention on each call, always with the same base name, so the Dim,
// Set and Open lines agree as long as the convention does not change between them.
std::string ConnectionVariable() {
    return basNaming::CurrentNaming().NameObject("ADODB.Connection", "Connection");
}

std::string CommandVariable() { return basNaming::CurrentNaming().NameObject("ADODB.Command", "Command"); }

// Keeps the order of Parameters, because Execute matches the values of its array by position:
// variables a and b give "a, b".
std::string ParameterList(const clsRecordset& recordset) {
    std::vector<std::string> names;
    for (const auto& parameter : recordset.Parameters) names.push_back(parameter->VariableName());
    return CodeLines::List(names, ", ");
}

// The lines inside "With Command" that pass the parameters and run it, by parameter method.
std::string CommandParameterLines(const ConnectionBlockChoices& choices, const std::string& recordsetName,
                                  const std::string& command) {
    const clsRecordset& recordset = RecordsetOf(choices);
    std::string lines;
    // Each method places "End With" itself: Execute is written with a leading dot and must stay
    // inside the block, while the refresh method opens the recordset after it.
    switch (choices.parameterMethod) {
        case AdoWizard::ParametersAppend:
            for (const auto& p : recordset.Parameters)
                lines += CodeLines::Line(2, {".Parameters.Append ", command, ".CreateParameter(",
                                             CodeLines::StringLiteral(p->sName()), ", ", p->TypeDescription(),
                                             ", adParamInput, ", std::to_string(p->Size()), ", ",
                                             p->VariableName(), ")"});
            return lines + CodeLines::Line(2, {"Set ", recordsetName, " = .Execute"}) +
                   CodeLines::Line(1, {"End With"});
        case AdoWizard::ParametersRefresh:
            // Refresh fills the collection from the provider, so it has to precede the
            // assignments, which look parameters up by name.
            lines = CodeLines::Line(2, {".Parameters.Refresh"});
            for (const auto& p : recordset.Parameters)
                lines += CodeLines::Line(2, {".Parameters(", CodeLines::StringLiteral(p->sName()), ").Value = ",
                                             p->VariableName()});
            // The connection argument stays empty because the command already carries one, and ADO
            // raises an error when Open is given both.
            return lines + CodeLines::Line(1, {"End With"}) +
                   CodeLines::Line(1, {recordsetName, ".Open ", command, ", , adOpenStatic, adLockReadOnly"});
        case AdoWizard::ExecuteWithArray:
            // The empty first argument is Execute's count of affected records; the parameter array
            // is the second.
            return CodeLines::Line(2, {"Set ", recordsetName, " = .Execute(, Array(", ParameterList(recordset), "))"}) +
                   CodeLines::Line(1, {"End With"});
        default: return {};
    }
}

// The Command that carries the parameters: created, bound to the connection, given the text and,
// when one is chosen, the command type.
std::string CommandLines(const ConnectionBlockChoices& choices, const std::string& recordsetName,
                         const std::string& commandText, const std::string& commandOption) {
    const std::string command = CommandVariable();
    std::string lines = CodeLines::Line(1, {"'Set the parameters for the command"}) +
                        CodeLines::Line(1, {"Dim ", command, " As ADODB.Command"}) +
                        CodeLines::Line(1, {"Set ", command, " = New ADODB.Command"}) +
                        CodeLines::Line(1, {"With ", command}) +
                        CodeLines::Line(2, {".ActiveConnection = ", ConnectionBlocks::ConnectionReference(choices)}) +
                        CodeLines::Line(2, {".CommandText = ", commandText});
    // An empty command type would leave ".CommandType = ", which does not compile.
    if (!commandOption.empty()) lines += CodeLines::Line(2, {".CommandType = ", commandOption});
    return lines + CommandParameterLines(choices, recordsetName, command);
}

// R.Open source, connection, cursor, lock, option, without the empty arguments at its end.
std::string OpenLine(const ConnectionBlockChoices& choices, const std::string& recordsetName,
                     const std::string& source, const std::string& commandOption) {
    // Arguments are positional, so only trailing gaps may go. With source T, connection C and the
    // rest empty, "T, C, , , " loses three separators and becomes "T, C"; with only the cursor
    // empty, the inner gap in "T, C, , lock, option" stays.
    std::string line = "\t" + recordsetName + ".Open " + source + ", " + ConnectionBlocks::ConnectionReference(choices) + ", " +
                       choices.cursorType + ", " + choices.lockType + ", " + commandOption;
    while (line.ends_with(", ")) line.resize(line.size() - 2);
    return line + std::string(CodeLines::CrLf);
}

}  // namespace

// The signature is appended after the quoting, so that it is not read as part of the name, and the
// whole then becomes one string literal.
std::string ConnectionBlocks::QuotedSource(const clsRecordset& recordset, const SqlSyntax& syntax) {
    return CodeLines::StringLiteral(SqlNames::QuotedTable(recordset.ObjectText(), syntax) + recordset.Signature);
}

// The data environment is tested first and wins over any open method. Both methods that open a new
// connection share the same variable.
std::string ConnectionBlocks::ConnectionReference(const ConnectionBlockChoices& choices) {
    if (FromDataEnvironment(choices)) return DataEnvironmentConnection(choices);
    if (choices.openMethod == ConnectionObject) return choices.connectionObject;
    return ConnectionVariable();
}

// Gives an empty text for an existing connection object, which needs no declaration, and after a
// Cancel. The last line carries no line end.
std::string ConnectionBlocks::ConnectionDim(const ConnectionBlockChoices& choices) {
    std::string lines;
    vb::ErrorTrap trap(Module, "CodeConnectionDim");
    trap([&] {
        if (FromDataEnvironment(choices)) {
            // Leaves the lambda, not the method, with the text still empty: a designer command
            // gets no open check.
            if (RecordsetOf(choices).iType() == AdoWizard::DataEnvironmentCommand) return;
            const std::string connection = DataEnvironmentConnection(choices);
            lines = CodeLines::Line({"'Check the connection is Open..."}) + "If " + connection +
                    ".State = adClosed Then " + connection + ".Open";
        } else if (choices.openMethod != ConnectionObject) {
            lines = CodeLines::Line({"'Declare and set db variables"}) + "Dim " + ConnectionVariable() +
                    " As ADODB.Connection";
        }
    });
    return trap.Cancelled() ? std::string() : lines;
}

std::string ConnectionBlocks::ConnectionSet(const ConnectionBlockChoices& choices, bool tabIndent,
                                            CodeSections& sections) {
    if (FromDataEnvironment(choices)) return {};
    std::string lines;
    vb::ErrorTrap trap(Module, "CodeConnectionSet");
    trap([&] {
        const int tabs = tabIndent ? 1 : 0;
        const std::string connection = ConnectionVariable();
        if (choices.openMethod == OpenByConnectString)
            lines = CodeLines::Line(tabs, {"Set ", connection, " = New ADODB.Connection"}) +
                    CodeLines::Line(tabs, {connection, ".Open ", CodeLines::StringLiteral(choices.connectString)});
        else if (choices.openMethod == OpenByVariable)
            lines = CodeLines::Line(tabs, {"Set ", connection, " = New ADODB.Connection"}) +
                    CodeLines::Line(tabs, {connection, ".Open ", choices.connectStringVariable});
        // Registers just a connection these lines open. An existing connection object leaves the
        // text empty and so is not recorded as opened here.
        if (!lines.empty()) sections.Opened(connection);
    });
    return trap.Cancelled() ? std::string() : lines;
}

std::string ConnectionBlocks::RecordsetDim(const ConnectionBlockChoices& choices) {
    return CodeLines::Line({"Dim ", RecordsetOf(choices).VBName(), " as ADODB.Recordset"});
}

std::string ConnectionBlocks::RecordsetSet(const ConnectionBlockChoices& choices, bool fromSqlString,
                                           CodeSections& sections) {
    std::string lines;
    std::string recordsetName;
    vb::ErrorTrap trap(Module, "CodeRecordsetSet");
    // Read under the trap on its own, so that the name is known for the registration below even if
    // building the lines fails. Without a recordset it stays empty and nothing is registered.
    trap([&] { recordsetName = RecordsetOf(choices).VBName(); });
    trap([&] {
        const clsRecordset& recordset = RecordsetOf(choices);
        // The source is then a variable holding SQL text, so the chosen command option gives way
        // to adCmdText.
        const std::string commandOption = fromSqlString ? "adCmdText" : choices.commandOption;
        const std::string source = fromSqlString ? basNaming::SQLVariable(false) : QuotedSource(recordset, choices.syntax);
        // The paths that end in ".Open" need this object; those that end in ".Execute" replace it
        // with the recordset returned.
        lines = CodeLines::Line(1, {"Set ", recordsetName, " = New ADODB.Recordset"});
        // Tested before the type, so a designer command without parameters is opened like any
        // other source. Open has no argument for parameter values, which is why the other two
        // branches go through a command.
        if (recordset.Parameters.Count() == 0)
            lines += OpenLine(choices, recordsetName, source, commandOption);
        else if (recordset.iType() == AdoWizard::DataEnvironmentCommand)
            lines += CodeLines::Line(1, {"Set ", recordsetName, " = ", DataEnvironmentCommand(choices),
                                         ".Execute(, Array(", ParameterList(recordset), "))"});
        else
            lines += CommandLines(choices, recordsetName, source, commandOption);
    });
    if (!recordsetName.empty()) sections.Opened(recordsetName);
    // Lines built before an error are still returned, whereas ConnectionDim and ConnectionSet give
    // an empty text after a Cancel.
    return lines;
}

}  // namespace qv
