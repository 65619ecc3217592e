/*
 * Turns convention rows held in memory into a naming engine and checks the result without a
 * database. ExampleRows supplies one small convention; the tests pass it, or a changed copy, to
 * NamingBuild and read the engine's collections and the names it makes. Clashing rows are reported
 * through the message sink, so a collector has to be in place before the engine is built.
 */
#include <gtest/gtest.h>

#include "host/NamingMessages.h"
#include "naming/basNaming.h"

namespace qv {
namespace {

// Collects the lines the naming subsystem adds to the message list.
struct MessageList {
    std::vector<std::string> lines;
    // The sink points back at this object, so lines is declared first: it exists before the sink
    // is installed, and the destructor restores the old sink before lines is destroyed.
    NamingMessageSink previous = SetNamingMessageSink(
        {nullptr, [this](const std::string& text) { lines.push_back(text); }});
    ~MessageList() { SetNamingMessageSink(previous); }
};

NamingConventionRows ExampleRows() {
    NamingConventionRows rows;
    rows.found = true;
    rows.PrefixGlobal = "g";
    rows.PrefixModule = "m";
    rows.ReplaceSpace = "_";
    rows.CapitaliseNames = true;
    rows.ObjectVerb = true;
    rows.PrefixRemove = "tbl;qry";
    // Variables and Objects get two rules each. TextBox belongs to a third group, Controls, and
    // must end up in neither collection.
    rows.rules = {{"String", "s", "", "Variables"},   {"[All others]", "v", "", "Variables"},
                  {"[All others]", "obj", "", "Objects"}, {"TextBox", "txt", "", "Controls"},
                  {"DAO.Recordset", "rs", "", "Objects"}};
    rows.fields = {{"dbText", "String", "DAO"}, {"adVarWChar", "String", "ADODB"}};
    rows.exclusions = {{"ADODB.Connection", "cnMain"}};
    rows.systemNames = {"MSysObjects", "Switchboard Items"};
    return rows;
}

TEST(NamingBuild, FillsEveryPartOfTheEngine) {
    auto naming = basNaming::NamingBuild(ExampleRows());
    EXPECT_EQ(naming->PrefixGlobal, "g");
    EXPECT_EQ(naming->PrefixModule, "m");
    EXPECT_TRUE(naming->CapitaliseNames);
    EXPECT_TRUE(naming->ObjectVerb);
    EXPECT_EQ(naming->Variables.Count(), 2);
    EXPECT_EQ(naming->Objects.Count(), 2);
    EXPECT_FALSE(naming->Objects.Exists("TextBox"));
    EXPECT_EQ(naming->FieldMap.Item("ADODB.adVarWChar"), "String");
    EXPECT_EQ(naming->NameObject("ADODB.Connection", "x"), "cnMain");
    // The prefix comes from the DAO.Recordset rule. With tbl removed, both words capitalised and
    // the blank replaced, 'tblorder details' becomes Order_Details, and rs goes in front.
    EXPECT_EQ(naming->NameRecordset("DAO", "tblorder details"), "rsOrder_Details");
    EXPECT_EQ(naming->PrefixRemove, (std::vector<std::string>{"tbl", "qry"}));
    EXPECT_EQ(naming->SystemNames.Item("Switchboard Items"), "Switchboard Items");
}

TEST(NamingBuild, PrefixRemoveTakesEveryNonEmptyPiece) {
    struct Case { const char* text; std::vector<std::string> expected; };
    // Empty pieces are dropped wherever they stand: ';;tbl;;qry;;' still gives tbl and qry. An
    // empty prefix left in the list would match the start of every name.
    for (const Case& c : std::vector<Case>{{"tbl;qry", {"tbl", "qry"}},
                                           {"tbl;qry;", {"tbl", "qry"}},
                                           {";;tbl;;qry;;", {"tbl", "qry"}},
                                           {"tbl", {"tbl"}},
                                           {"", {}},
                                           {";", {}}}) {
        NamingConventionRows rows;
        rows.PrefixRemove = c.text;
        EXPECT_EQ(basNaming::NamingBuild(rows)->PrefixRemove, c.expected) << c.text;
    }
}

TEST(NamingBuild, DuplicateKeysAreSkippedTheFirstRowWinning) {
    MessageList messages;
    NamingConventionRows rows = ExampleRows();
    // Rule keys ignore letter case, so STRING clashes with the String rule already in Variables
    // and the prefix stays s.
    rows.rules.push_back({"STRING", "str", "", "Variables"});
    rows.rules.push_back({"String", "s2", "", "Objects"});  // another group: no clash
    rows.fields.push_back({"dbText", "Variant", "DAO"});
    rows.exclusions.push_back({"ADODB.Connection", "cnOther"});
    rows.systemNames.push_back("MSysObjects");
    auto naming = basNaming::NamingBuild(rows);
    EXPECT_EQ(naming->NameVariable("String", "x"), "sX");
    EXPECT_EQ(naming->NameObject("String", "x"), "s2X");
    EXPECT_EQ(naming->FieldMap.Item("DAO.dbText"), "String");
    EXPECT_EQ(naming->Exclusions.Item("ADODB.Connection"), "cnMain");
    EXPECT_EQ(naming->SystemNames.Count(), 2);
    // The lines follow the order rules, field types, fixed names, system objects, and quote the
    // skipped row's own spelling.
    EXPECT_EQ(messages.lines,
              (std::vector<std::string>{
                  "Naming convention: a second Variables rule 'STRING' was skipped",
                  "Naming convention: a second field type 'DAO.dbText' was skipped",
                  "Naming convention: a second fixed name for 'ADODB.Connection' was skipped",
                  "Naming convention: a second system object 'MSysObjects' was skipped"}));
}

}  // namespace
}  // namespace qv
