#pragma once
// The "Add" tab of the DAO code wizard: code that adds a record to the chosen table or query,
//   1 "Using Recordset.AddNew"           the recordset opened, AddNew, each field set from its
//                                        value, Update;
//   2 "Executing SQL query [INSERT]"     an INSERT INTO [table] ([F1], [F2]) VALUES ('v1', 'v2');
//                                        built in the SQL variable and executed on the database.
// The values come from variables, a UDT or class object (in a With block) or text boxes. Every
// INSERT value is text between single quotes with its quotes doubled at run time. With no field
// selected there is nothing to add: the code holds "'No fields selected" instead.
#include <string>

#include "codegen/CodeSections.h"
#include "daowizard/DaoGeneratorChoices.h"

namespace qv {

class DaoAddGenerator {
public:
    // The body, with the "$CONSTANTS$", "$OBJECTSCLOSE$" and "$OBJECTSNOTHING$" placeholders;
    // "" after a Cancel. "CodeCreateAdd".
    static std::string Create(const DaoGeneratorChoices& choices, int code, CodeSections& sections);
    // The lines that build the INSERT and execute it. "CodeAddByQuery".
    static std::string AddByQuery(const DaoGeneratorChoices& choices, CodeSections& sections);
};

}  // namespace qv
