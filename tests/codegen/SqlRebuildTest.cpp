/*
 * Checks how an SQL statement is turned into VB lines that build it piece by piece in a string
 * variable. The first line empties the variable and each later one appends a literal, so the
 * pieces must join back into the same statement, with line breaks turned into blanks. One test
 * compares the exact text, one runs the lines in a VB evaluator with values bound, and one takes
 * the variable's name from the naming convention.
 */
#include "codegen/SqlRebuild.h"

#include <gtest/gtest.h>

#include "naming/NamingTestConventions.h"
#include "naming/clsField.h"
#include "support/CrLfLines.h"
#include "support/VbChecker.h"
#include "support/VbEvaluator.h"

namespace qv {
namespace {

using qvtest::CrLfLines;

TEST(SqlRebuild, Statements) {
    struct Case {
        const char* what;
        const char* statement;
        bool doubleQuotes;
        std::string expected;
    };
    // Breaks fall after SELECT, ORDER BY and a comma, and before FROM, WHERE and AND, in capitals
    // only. A line break in the statement becomes a blank at the end of its piece, or a piece of
    // its own after a comma, and one at the very end adds nothing. Keywords are found inside
    // longer words too: NOWHERE is cut into "FROM NO" and "WHERE", which still join to the same
    // name.
    for (const Case& c : std::vector<Case>{
             {"the worked example",
              "SELECT CustomerID, CompanyName\r\nFROM Customers\r\nWHERE Country = 'UK' AND City = "
              "'London'\r\nORDER BY CompanyName;\r\n",
              true,
              CrLfLines({"sSQL = \"\"", "sSQL = sSQL & \"SELECT\"", "sSQL = sSQL & \" CustomerID,\"",
                     "sSQL = sSQL & \" CompanyName \"", "sSQL = sSQL & \"FROM Customers \"",
                     "sSQL = sSQL & \"WHERE Country = 'UK'\"",
                     "sSQL = sSQL & \" AND City = 'London' \"", "sSQL = sSQL & \"ORDER BY\"",
                     "sSQL = sSQL & \" CompanyName;\""})},
             {"a line ending in a comma", "SELECT a,\r\nb FROM t", true,
              CrLfLines({"sSQL = \"\"", "sSQL = sSQL & \"SELECT\"", "sSQL = sSQL & \" a,\"",
                     "sSQL = sSQL & \" \"", "sSQL = sSQL & \"b \"", "sSQL = sSQL & \"FROM t\""})},
             {"lines ended by a line feed alone, as SQLite keeps a view's text: a blank between the words",
              "SELECT a.Name, Total\nFROM Sales AS s\nINNER JOIN Areas AS a ON a.Id = s.Area\n", true,
              CrLfLines({"sSQL = \"\"", "sSQL = sSQL & \"SELECT\"", "sSQL = sSQL & \" a.Name,\"",
                         "sSQL = sSQL & \" Total \"", "sSQL = sSQL & \"FROM Sales AS s \"",
                         "sSQL = sSQL & \"INNER JOIN Areas AS a ON a.Id = s.Area\""})},
             {"an empty statement", "", true, CrLfLines({"sSQL = \"\"", "sSQL = sSQL & \"\""})},
             {"lower-case keywords are not broken", "select a from t where b = 1", true,
              CrLfLines({"sSQL = \"\"", "sSQL = sSQL & \"select a from t where b = 1\""})},
             {"a keyword inside a name", "DELETE * FROM NOWHERE", true,
              CrLfLines({"sSQL = \"\"", "sSQL = sSQL & \"DELETE * \"", "sSQL = sSQL & \"FROM NO\"",
                     "sSQL = sSQL & \"WHERE\""})},
             {"quotes of data are doubled", "SELECT \"a\" FROM t", true,
              CrLfLines({"sSQL = \"\"", "sSQL = sSQL & \"SELECT\"", "sSQL = sSQL & \" \"\"a\"\" \"",
                     "sSQL = sSQL & \"FROM t\""})},
         }) {
        EXPECT_EQ(SqlRebuild::Lines(c.statement, c.doubleQuotes, "sSQL"), c.expected) << c.what;
    }
}

// A statement that carries the value of a variable: the expression between its literal parts
// is never broken, and the program builds the statement with the value in it.
TEST(SqlRebuild, ExpressionsBetweenLiteralPartsStayWhole) {
    test::ScopedNaming naming(test::ExampleConvention());
    clsField name;
    name.iType(10);
    // The comma in this name tests that a cut inside a literal does not change the name once the
    // pieces are joined.
    name.sName("Company Name, Short");
    clsField id;
    id.iType(4);
    id.sName("ID");
    const std::string statement = "SELECT [A], [B] FROM [T] WHERE (([Company Name, Short] = " +
                                  name.ForSQLWhere() + ") AND ([ID] = " + id.ForSQLWhere() + "));";
    // The quotes here already end and reopen VB literals around the expressions, so they must not
    // be doubled; doubling would turn the expressions into plain text.
    const std::string lines = SqlRebuild::Lines(statement, false, "sSQL");
    EXPECT_NE(lines.find("Replace(sCompanyNameShort, \"'\", \"''\")"), std::string::npos) << lines;
    // Str$ writes a period as the decimal point whatever the regional settings, and Trim$ removes
    // the blank it puts before a number that is not negative.
    EXPECT_NE(lines.find("Trim$(Str$(lID))"), std::string::npos) << lines;
    EXPECT_EQ(qvtest::CheckVb(lines, {true, {"sCompanyNameShort", "lID", "sSQL"}}),
              std::vector<std::string>{});
    qvtest::VbEvaluator program;
    // The commas and the AND in this value exist only when the program runs, so they cannot cause
    // a break; its apostrophe is doubled by the Replace call.
    program.Bind("sCompanyNameShort", qvtest::VbValue::Text("O'Brien, Sons, AND Co"));
    program.Bind("lID", qvtest::VbValue::Number(-12));
    program.Run(lines);
    EXPECT_EQ(program.Text("sSQL"),
              "SELECT [A], [B] FROM [T] WHERE (([Company Name, Short] = 'O''Brien, Sons, AND Co') "
              "AND ([ID] = -12));");
}

TEST(SqlRebuild, TheSqlVariableFollowsTheConvention) {
    test::ScopedNaming naming(test::SecondConvention());
    CodeSections sections;
    // This overload takes no variable name: it gets it from the convention in force and adds the
    // declaration to the sections. The lines carry the $ suffix and the Dim line does not, yet VB
    // treats both as the same String variable.
    EXPECT_EQ(SqlRebuild::Lines(CodeDialect::ADO, "SELECT 1", true, sections),
              CrLfLines({"strSQL$ = \"\"", "strSQL$ = strSQL$ & \"SELECT\"", "strSQL$ = strSQL$ & \" 1\""}));
    EXPECT_EQ(sections.declarations, "Dim strSQL As String\r\n");
}

}  // namespace
}  // namespace qv
