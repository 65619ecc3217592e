#pragma once
// The "Add" tab of the ADO code wizard: code that adds a record to the chosen table,
//   1 "Using Recordset.AddNew"                    the recordset opened, AddNew, each field set
//                                                 from its value, Update;
//   3 "Using Recordset.AddNew FieldList, Values"  AddNew with an array of the field names and an
//                                                 array of the values;
//   2 "Executing SQL query [INSERT]"              an INSERT built in the SQL variable and executed
//                                                 on the connection (the Data Environment's when
//                                                 the connection is one of its).
// The values come from variables, a UDT or class object (in a With block) or text boxes. With no
// field selected there is nothing to add: the code holds "'No fields selected" instead.
#include <string>

namespace qv {

class frmCodeWizardADO;

class AdoAddGenerator {
public:
    // The body, with the placeholders; "" after a Cancel. "CodeCreateAdd".
    static std::string CodeCreateAdd(frmCodeWizardADO& wizard, long& code);
    // The With and AddNew lines of code 3. "CodeAddByList".
    static std::string CodeAddByList(frmCodeWizardADO& wizard);
    // The INSERT lines of code 2 and its Execute. "CodeAddByQuery".
    static std::string CodeAddByQuery(frmCodeWizardADO& wizard);
};

}  // namespace qv
