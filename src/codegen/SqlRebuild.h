#pragma once
// An SQL statement turned into Visual Basic lines that build it piece by piece in the SQL
// variable (sSQL = "" then sSQL = sSQL & "..."), broken at its keywords, commas and line ends so
// that the generated code stays readable:
//   1. every line break (CR LF, CR or LF) becomes one carriage return, and one ending the
//      statement goes;
//   2. with `doubleQuotes`, every double quote is doubled (the statement is all data);
//   3. each carriage return gets a blank before it;
//   4. a break before "INNER JOIN", "LEFT JOIN", "RIGHT JOIN", "WHERE", "GROUP BY", " AND ",
//      "FROM "; after "SELECT", "PARAMETERS", "INSERT INTO", "ORDER BY" (the blank goes on);
//   5. double breaks become one; a "," before a break keeps a blank piece (", " and the break);
//   6. every break closes the literal and starts the next line; every ", " starts a new line
//      with its blank in front.
// Keywords match exactly, upper case only, also inside a word (NOWHERE breaks before WHERE).
//
// Without `doubleQuotes` the statement may carry Visual Basic expressions between its literal
// parts ('" & Replace(sName, "'", "''") & "'): breaks are made only in the literal parts at the
// top level of the concatenation, never inside such an expression.
#include <string>

#include "codegen/CodeDialect.h"
#include "codegen/CodeSections.h"

namespace qv {

class SqlRebuild {
public:
    // The lines, each ending in CR LF, in the convention's SQL variable, which is declared in
    // `sections` (once; not when the body declares it itself). Errors are reported as the wizard
    // form's "CodeRecreateSQL"; after a Cancel the result is "".
    static std::string Lines(CodeDialect dialect, const std::string& statement, bool doubleQuotes,
                             CodeSections& sections);
    // The same, with the SQL variable given instead of taken from the convention in use.
    static std::string Lines(const std::string& statement, bool doubleQuotes,
                             const std::string& sqlVariable);
};

}  // namespace qv
