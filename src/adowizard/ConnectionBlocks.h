#pragma once
// The blocks of the ADO code wizard that declare, open, close and release the connection and the
// recordset of the generated code. A generator calls them in the order their texts stand in the
// procedure: ConnectionDim and RecordsetDim for the declarations, then ConnectionSet and
// RecordsetSet; each opening puts its close and release lines in front of the earlier ones, so
// the recordset is closed before the connection it was opened on.
//
//   connection       open method                   lines
//   Data Environment any                           an open check (no lines for a DE command)
//   connect string   0 Connection.Open("...")      Set C = New ADODB.Connection / C.Open "..."
//                    1 Connection.Open(Variable)   Set C = New ADODB.Connection / C.Open variable
//                    2 Connection object variable  none: the named object is used
//
// The recordset opens in one ".Open" line, or through an ADODB.Command that carries the object's
// parameters (Append, Refresh and set, or Execute with an array), or through the Data
// Environment's command. The object's name is quoted as the connection's engine reads it, and
// names written inside string literals have their quotes doubled.
#include <string>

#include "codegen/CodeSections.h"
#include "codegen/SqlNames.h"
#include "datasource/clsConnection.h"
#include "naming/clsRecordset.h"

namespace qv {

// The choices of the connection, object and option pages the blocks read, as the dialog has
// them at the call.
struct ConnectionBlockChoices {
    // 0 a connect string, 1 a connection of a Data Environment of the project.
    int connectionSource = 0;
    const clsConnection* dataEnvironment = nullptr;
    std::string connectString;
    // 0 "Connection.Open(\"ConnectString\")", 1 "Connection.Open(Variable)", 2 "Connection
    // object variable"; the variable holding the connect string and the object variable.
    int openMethod = 0;
    std::string connectStringVariable;
    std::string connectionObject;
    // The ADO constant names chosen; "" when the box of the choice is cleared.
    std::string cursorType;
    std::string lockType;
    std::string commandOption;
    // 0 "Parameters.Append", 1 "Parameters.Refresh && Set", 2 "Command.Execute( , Array of
    // Parameters )".
    int parameterMethod = 0;
    const clsRecordset* recordset = nullptr;
    // How the connection's engine quotes a name and writes a date.
    SqlSyntax syntax = SqlEngine::Jet;
};

class ConnectionBlocks {
public:
    // What the code runs its statements on: the Data Environment's connection (DataEnv.Name),
    // the chosen object variable, or the connection the code opens.
    static std::string ConnectionReference(const ConnectionBlockChoices& choices);
    // The declaration of the connection or the open check of a Data Environment connection, two
    // lines without a line end after the second; "" when nothing is declared. "CodeConnectionDim".
    static std::string ConnectionDim(const ConnectionBlockChoices& choices);
    // The lines that create and open the connection (a tab in front of each with `tabIndent`),
    // its close and release lines put in front in `sections`. "CodeConnectionSet".
    static std::string ConnectionSet(const ConnectionBlockChoices& choices, bool tabIndent,
                                     CodeSections& sections);
    // "Dim R as ADODB.Recordset" and the line end.
    static std::string RecordsetDim(const ConnectionBlockChoices& choices);
    // The lines that create and open the recordset, from the object's name or, with
    // `fromSqlString`, from the SQL variable; its close and release lines always go in front in
    // `sections`. "CodeRecordsetSet".
    static std::string RecordsetSet(const ConnectionBlockChoices& choices, bool fromSqlString,
                                    CodeSections& sections);
    // The object's name as a literal, quoted as the engine reads it ("[Sheet1$]", "\"Order\"");
    // a routine listed with its argument types keeps them, which name that one of the routines of
    // its name ("\"s\".\"ov\"(text[])", "\"s\".\"ov\"()").
    static std::string QuotedSource(const clsRecordset& recordset, const SqlSyntax& syntax);
};

}  // namespace qv
