#pragma once
// The choices of the DAO code wizard's pages that its database, recordset and SQL blocks read,
// as the dialog has them at the call: the database picked and how the code opens it, the chosen
// table or query and how the code opens it, and the fields of the field grid.
#include <memory>
#include <string>
#include <vector>

#include "naming/clsField.h"
#include "naming/clsRecordset.h"

namespace qv {

class UserDatabase;

struct DaoBlockChoices {
    // "Open database method": 0 "DBEngine(0)(0)", 1 "DBEngine(0).OpenDatabase(\"FullPath\")",
    // 2 "DBEngine(0).OpenDatabase(Variable)", 3 "Database object variable".
    int openMethod = 1;
    // The chosen database file and its password, the path variable (method 2) and the object
    // variable (method 3) as typed.
    std::string databasePath;
    std::string databasePassword;
    // The database the wizard keeps open for its run; null: each reader opens the file itself.
    UserDatabase* userDatabase = nullptr;
    std::string pathVariable;
    std::string databaseObject;
    // "dbOpen" and the caption of "Open recordset as": dbOpenTable ... dbOpenForwardOnly.
    std::string recordsetType = "dbOpenDynaset";
    // "Reference query by": "Creating SQL string" instead of "Name".
    bool queryBySql = false;
    const clsRecordset* recordset = nullptr;
    // Every field of the table or query, in the grid's order (looked up by name).
    std::vector<std::shared_ptr<clsField>> allFields;
    // The fields the user left ticked, in grid order.
    std::vector<std::shared_ptr<clsField>> selectedFields;

    // The field of `allFields` named `name` in any letter case; error 3265 when there is none.
    clsField& FieldNamed(const std::string& name) const;
};

}  // namespace qv
