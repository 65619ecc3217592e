#pragma once
// The "Procedure" tab of the ADO code wizard: code that runs the chosen view or procedure,
//   24 "Execute as SQL string"   its SQL text built in the SQL variable and executed;
//   25 "Execute by query name"   executed by its name (quoted as the connection's engine reads it),
//                                with its parameters set from variables: on the Data Environment's
//                                command, or through an ADODB.Command by the parameter method;
//   26 "Create query"            the view made from its SQL text: through an ADOX catalog, or by
//                                executing the text on SQL Server.
// Everything runs on the connection the code uses: the one it opens, the chosen object variable,
// or the Data Environment's connection. An SQL text that cannot be read is left to the user with
// three comment lines and SQL = "SQL". The body ends with "$OBJECTSCLOSE$$OBJECTSNOTHING$" on one
// last line without a line end, and has no "$CONSTANTS$".
#include <string>

namespace qv {

class frmCodeWizardADO;

class AdoProcedureGenerator {
public:
    // "" after a Cancel. "CodeCreateQuery".
    static std::string CodeCreateQuery(frmCodeWizardADO& wizard, long& code);
};

}  // namespace qv
