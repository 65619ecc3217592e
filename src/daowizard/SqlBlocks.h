#pragma once
// The DAO wizard's blocks that put an SQL statement into the SQL variable of the generated code,
// as lines that build it piece by piece (the shared SQL rebuild):
//   FindQuery         "'Create SQL query", the variable's declaration, and a SELECT of the
//                     selected fields of a table WHERE each key field equals its variable; the
//                     values go in through the fields' ForSQLWhere (text with its quotes doubled
//                     at run time, numbers and dates without regional settings);
//   RecordsetBySQL    "'Create query: " with the query's description (or name) and its stored SQL,
//                     read from the user's database, when the query is referenced by an SQL
//                     string (or the caller forces it).
// Both are followed by an empty line. The SQL variable is the convention's; it is declared once.
#include <string>

#include "codegen/CodeSections.h"
#include "daowizard/DaoBlockChoices.h"

namespace qv {

class SqlBlocks {
public:
    // `keys`: the key field names joined by ",". A key that is no field is reported
    // ("CodeFindQuery"); on Continue its comparison takes the value text of the key before it.
    // "" after a Cancel.
    static std::string FindQuery(const DaoBlockChoices& choices, const std::string& table,
                                 const std::string& keys, CodeSections& sections);
    // A database that does not open or an object that is no saved query (3265) is reported once
    // ("CodeRecordsetBySQL"); on Continue the statement is empty, after a Cancel the result is "".
    static std::string RecordsetBySQL(const DaoBlockChoices& choices, bool force, CodeSections& sections);
};

}  // namespace qv
