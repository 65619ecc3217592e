#pragma once
// The key variables of an index of a table, read from the user's database: the fields of the
// index in order, each as the variable (or the declaration of the variable) the naming convention
// gives a field of its name and type, joined by "," without a blank. Used for the arguments of a
// procedure that finds a record by key and for the values of a Seek.
#include <optional>
#include <string>

#include "daowizard/DaoBlockChoices.h"
#include "platform/dao/Database.h"

namespace qv {

class IndexFields {
public:
    // "sFind$" when the table, the index or one of its fields is not there (3265, not reported)
    // or the index has no fields;
    // a database that does not open is reported ("TableIndexFields") and gives "sFind$" on
    // Continue, nullopt after a Cancel (the caller then stops: nothing built on a key the user
    // gave up on). The database is opened once for all the fields.
    static std::optional<std::string> TableIndexFields(const DaoBlockChoices& choices, const std::string& table,
                                        const std::string& index, bool declarations);
    // The DAO type code of a field of a table of an open database.
    static int TableFieldType(dao::Database& database, const std::string& table, const std::string& field);
};

}  // namespace qv
