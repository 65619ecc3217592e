/*
 * Checks how object names become SQL identifiers in generated VB code. A provider name, with the
 * quote its driver reports, decides the engine and the opening quote character; these decide how a
 * name is quoted, and a second form doubles the double quotes for use inside a VB string literal.
 * Key lists are taken apart with the object's field names as the guide.
 */
#include "codegen/SqlNames.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Strings = std::vector<std::string>;

TEST(SqlNames, QuotedByEngineAndFitForALiteral) {
    struct Case {
        const char* name;
        SqlSyntax engine;
        const char* quoted;
        const char* inLiteral;
    };
    // Two doublings can stack. On SQLite, Say "Hi"] first gets its own quotes doubled inside the
    // outer pair, then the literal form doubles each of those again, leaving four on either side
    // of Hi. With brackets only the closing one is doubled, so a]b becomes [a]]b].
    for (const Case& c : std::vector<Case>{
             {"Order", SqlEngine::Jet, "[Order]", "[Order]"},
             {"Cust\"Name", SqlEngine::Jet, "[Cust\"Name]", "[Cust\"\"Name]"},
             {"2020 Sales, Q[1]", SqlEngine::Sqlite, "\"2020 Sales, Q[1]\"", "\"\"2020 Sales, Q[1]\"\""},
             {"a]b", SqlEngine::Sqlite, "\"a]b\"", "\"\"a]b\"\""},
             {"Say \"Hi\"]", SqlEngine::Sqlite, "\"Say \"\"Hi\"\"]\"", "\"\"Say \"\"\"\"Hi\"\"\"\"]\"\""},
             {"Order Lines", SqlEngine::Odbc, "\"Order Lines\"", "\"\"Order Lines\"\""},
             {"Order", SqlEngine::Sqlite, "\"Order\"", "\"\"Order\"\""},
             {"a]b", {SqlEngine::Odbc, "["}, "[a]]b]", "[a]]b]"},
             {"Cust`Name", {SqlEngine::Odbc, "`"}, "`Cust``Name`", "`Cust``Name`"},
         }) {
        EXPECT_EQ(SqlNames::Quoted(c.name, c.engine), c.quoted) << c.name;
        EXPECT_EQ(SqlNames::QuotedInLiteral(c.name, c.engine), c.inLiteral) << c.name;
    }
}

TEST(SqlNames, EngineOfProvider) {
    EXPECT_EQ(SqlNames::EngineOfProvider("Microsoft.Jet.OLEDB.4.0"), SqlEngine::Jet);
    EXPECT_EQ(SqlNames::EngineOfProvider("Quorvanta.SQLite"), SqlEngine::Sqlite);
    EXPECT_EQ(SqlNames::EngineOfProvider("MSDASQL.1"), SqlEngine::Odbc);
    // An empty provider name falls back to Jet.
    EXPECT_EQ(SqlNames::EngineOfProvider(""), SqlEngine::Jet);
}

// The quote of a connection: brackets on Jet and SQL Server, double quotes on SQLite, the ODBC
// driver's own where it names one, else double quotes.
TEST(SqlNames, SyntaxOfConnection) {
    struct Case {
        const char* provider;
        const char* driverQuote;
        SqlEngine engine;
        const char* quote;
    };
    // The engine alone does not settle the quote: SQLOLEDB.1 and MSDASQL.1 both count as Odbc, yet
    // the first takes brackets.
    for (const Case& c : std::vector<Case>{{"Microsoft.Jet.OLEDB.4.0", "", SqlEngine::Jet, "["},
                                           {"SQLOLEDB.1", "", SqlEngine::Odbc, "["},
                                           {"Quorvanta.SQLite", "", SqlEngine::Sqlite, "\""},
                                           {"MSDASQL.1", "\"", SqlEngine::Odbc, "\""},
                                           {"MSDASQL.1", "`", SqlEngine::Odbc, "`"},
                                           {"MSDASQL.1", "", SqlEngine::Odbc, "\""}}) {
        const SqlSyntax syntax = SqlNames::SyntaxOfConnection(c.provider, c.driverQuote);
        EXPECT_EQ(syntax.engine, c.engine) << c.provider << " " << c.driverQuote;
        EXPECT_EQ(syntax.quote, c.quote) << c.provider << " " << c.driverQuote;
    }
}

// A key list is split at the commas that end a name of the object, not inside one.
TEST(SqlNames, KeyListsSplitByTheObjectsNames) {
    // "Last" is also the start of "Last, First", so the longer name has to be tried before a comma
    // is taken as a separator.
    const Strings fields{"Last, First", "Last", "Seq", "Ship:Date"};
    EXPECT_EQ(SqlNames::SplitKeys("Last, First,Seq", fields), (Strings{"Last, First", "Seq"}));
    EXPECT_EQ(SqlNames::SplitKeys("Last,Seq", fields), (Strings{"Last", "Seq"}));
    // Names match in any letter case, but the parts come back as the list writes them.
    EXPECT_EQ(SqlNames::SplitKeys("seq,last, first", fields), (Strings{"seq", "last, first"}));
    EXPECT_EQ(SqlNames::SplitKeys("Ship:Date", fields), (Strings{"Ship:Date"}));
    // A part that is no field of the object still ends at its comma and is kept.
    EXPECT_EQ(SqlNames::SplitKeys("Nothing,Seq", fields), (Strings{"Nothing", "Seq"}));
    EXPECT_EQ(SqlNames::SplitKeys("", fields), Strings{});
}

}  // namespace
}  // namespace qv
