// The readers of the ADO object list against the ADO stand-in's scripted provider (the catalog
// and schema rowsets it is given, the SQL Server catalog procedures; there is no SQL Server
// here), and the commands of Data Environment designer files of our own.
#include "datasource/AdoObjectReaders.h"

#include <gtest/gtest.h>

#include <set>

#include "datasource/DataSourceFixture.h"
#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/SchemaRowset.h"
#include "platform/ado/ScriptedSession.h"

namespace qv {
namespace {

using Strings = std::vector<std::string>;

// "name type system" of every record, in the reader's order.
Strings Describe(const ObjectList& objects) {
    Strings out;
    for (const auto& r : objects)
        out.push_back(r->sName() + " " + std::to_string(r->iType()) + (r->SystemObject ? " system" : ""));
    // The text holds the name after any cutting, the type number and the system mark, so one
    // string comparison checks all three: a marked table reads "Marked 0 system".
    return out;
}

// Builds an answer for a scripted command. Values go by position, so each inner list must follow
// the order of the column names.
ado::RowSet Rows(const Strings& columns, const std::vector<Strings>& values) {
    ado::RowSet rows;
    for (const std::string& name : columns) rows.columns.push_back({name, ado::adVarWChar, 128, 0});
    for (const Strings& row : values) rows.rows.emplace_back(row.begin(), row.end());
    return rows;
}

// Starts from the empty rowset of the given schema and fills only the name and, if a second value
// is present, the type. Every row needs at least one value, because row[0] is read unchecked.
ado::RowSet Schema(long schema, const char* nameColumn, const std::vector<Strings>& rows) {
    ado::RowSet set = ado::EmptySchemaRowSet(schema);
    for (const Strings& row : rows) {
        ado::SchemaRow r(schema);
        r.Set(nameColumn, ado::Variant(row[0]));
        if (row.size() > 1) r.Set("TABLE_TYPE", ado::Variant(row[1]));
        set.rows.push_back(r.Take());
    }
    return set;
}

// Every test scripts the provider first, opens a connection, runs one reader and compares the
// described list. The script, the questions asked and the fixture's reports last for the whole
// test, so a second read in the same test adds to what the first left.
class AdoObjectReadersTest : public qvtest::NamingFixture {
protected:
    std::shared_ptr<ado::Connection> Open(const std::string& provider) {
        // The provider name is set on the shared script before opening; the connection string
        // stays the same for every test.
        script->provider = provider;
        return adotest::OpenOrFail("Provider=SQLOLEDB;Data Source=server;Initial Catalog=pubs");
    }
    // Marks "Marked" and "Whole;2"; counts the questions.
    MarkedTest Marks() {
        // The lambda captures the fixture, so it must not outlive the test. "Whole;2" is marked
        // only when asked with its suffix; a reader that cut the name first would get false.
        return [this](const std::string& name) {
            asked.push_back(name);
            return name == "Marked" || name == "Whole;2";
        };
    }

    std::shared_ptr<ado::Script> script = std::make_shared<ado::Script>();
    // Declared after the script because its initializer uses it; swapping the two would pass an
    // unconstructed pointer.
    ado::ScopedScriptedProvider server{script};
    Strings asked;
};

TEST_F(AdoObjectReadersTest, TheCatalogReaderTakesTablesViewsAndProceduresByItsRules) {
    script->schemas[ado::adSchemaTables] = Schema(ado::adSchemaTables, "TABLE_NAME",
        {{"Orders", "TABLE"}, {"MSysObjects", "SYSTEM TABLE"}, {"Big Orders", "VIEW"},
         {"Linked", "LINK"}, {"Marked", "TABLE"}, {"Semi;1", "TABLE"}});
    // "Big Orders" is also a VIEW row in the tables rowset above, while "Whole;2" appears only
    // here. A reader that took views from both rowsets would list "Big Orders" twice.
    script->schemas[ado::adSchemaViews] = Schema(ado::adSchemaViews, "TABLE_NAME", {{"Big Orders"}, {"Whole;2"}});
    script->schemas[ado::adSchemaProcedures] = Schema(ado::adSchemaProcedures, "PROCEDURE_NAME", {{"Lines Of;1"}});
    auto read = AdoObjectReaders::RecordsetsReadCatalog(Open("Microsoft.Jet.OLEDB.4.0"), Marks());
    // ASSERT leaves the test on a null list, so the dereference below is not reached.
    ASSERT_TRUE(read.objects);
    EXPECT_FALSE(read.error);
    Strings described = Describe(*read.objects);
    // A multiset ignores order but keeps duplicates, so an object listed twice still fails the
    // comparison.
    std::multiset<std::string> got(described.begin(), described.end());
    // Tables keep their whole name, as "Semi;1" shows, while views and procedures lose the part
    // from the semicolon: "Whole;2" becomes "Whole". The LINK row counts as a table, type 0.
    EXPECT_EQ(got, (std::multiset<std::string>{"Orders 0", "MSysObjects 0 system", "Linked 0",
                                               "Marked 0 system", "Semi;1 0", "Big Orders 1",
                                               "Whole 1 system", "Lines Of 2"}));
    // Each object asked about once; views and procedures by their whole names.
    std::multiset<std::string> questions(asked.begin(), asked.end());
    // Eight objects but seven questions: "MSysObjects" is already system by its SYSTEM TABLE type,
    // so the callback is not asked about it.
    EXPECT_EQ(questions, (std::multiset<std::string>{"Orders", "Linked", "Marked", "Semi;1", "Big Orders",
                                                     "Whole;2", "Lines Of;1"}));
}

TEST_F(AdoObjectReadersTest, ACatalogWithoutViewsAndOneThatFails) {
    script->schemas[ado::adSchemaTables] = Schema(ado::adSchemaTables, "TABLE_NAME", {{"Orders", "TABLE"}});
    // A provider that lacks the views rowset is no error here; the tables are still listed.
    script->unsupported = {ado::adSchemaViews};
    auto read = AdoObjectReaders::RecordsetsReadCatalog(Open("Microsoft.Jet.OLEDB.4.0"), Marks());
    ASSERT_TRUE(read.objects);
    EXPECT_FALSE(read.error);
    EXPECT_EQ(Describe(*read.objects), (Strings{"Orders 0"}));

    // The assignment replaces the earlier set, so views are supported again and only procedures
    // fail. This failure sets the error, yet the tables already read are kept.
    script->unsupported = {ado::adSchemaProcedures};
    read = AdoObjectReaders::RecordsetsReadCatalog(Open("Microsoft.Jet.OLEDB.4.0"), Marks());
    ASSERT_TRUE(read.objects);
    ASSERT_TRUE(read.error);  // the partial list is not complete
    EXPECT_EQ(Describe(*read.objects), (Strings{"Orders 0"}));
    EXPECT_TRUE(reports.empty());  // the catalog reader reports nothing itself
}

TEST_F(AdoObjectReadersTest, TheSchemaReaderCutsEveryNameAndMakesEveryOtherTypeAView) {
    script->schemas[ado::adSchemaTables] = Schema(ado::adSchemaTables, "TABLE_NAME",
        {{"Orders;1", "TABLE"}, {"pg_class", "SYSTEM TABLE"}, {"Padded", "TABLE "}, {"Lower", "table"},
         {"Alias", "ALIAS"}, {"Marked", "VIEW"}});
    script->unsupported = {ado::adSchemaProcedures};
    auto objects = AdoObjectReaders::RecordsetsReadSchema(Open("MSDASQL.1"), Marks());
    ASSERT_TRUE(objects);
    Strings described = Describe(*objects);
    std::multiset<std::string> got(described.begin(), described.end());
    // Type matching is exact: "TABLE " with a trailing space and lower-case "table" both become
    // views, type 1. Unlike in the catalog reader, a table name is cut too, so "Orders;1" becomes
    // "Orders".
    EXPECT_EQ(got, (std::multiset<std::string>{"Orders 0", "pg_class 0 system", "Padded 1", "Lower 1",
                                               "Alias 1", "Marked 1 system"}));
    EXPECT_TRUE(reports.empty());  // a missing rowset gives nothing, silently

    // With both rowsets missing the reader still returns a list, an empty one, not null.
    script->unsupported = {ado::adSchemaTables, ado::adSchemaProcedures};
    objects = AdoObjectReaders::RecordsetsReadSchema(Open("MSDASQL.1"), Marks());
    ASSERT_TRUE(objects);
    EXPECT_TRUE(objects->empty());
}

TEST_F(AdoObjectReadersTest, TheSqlServerReaderReadsTheCatalogProcedures) {
    // No SQL Server engine here: these are the rows the scripted server answers.
    const Strings tableColumns = {"TABLE_QUALIFIER", "TABLE_OWNER", "TABLE_NAME", "TABLE_TYPE", "REMARKS"};
    // The key is the exact command text the reader sends, so changing the reader's spacing or
    // arguments means changing it here and in the check of received commands.
    script->answers["sp_tables NULL, NULL, NULL"] = Rows(tableColumns,
        {{"pubs", "dbo", "titleview", "VIEW", ""}, {"pubs", "dbo", "byroyalty", "P", ""},
         {"pubs", "dbo", "authors", "TABLE", ""}, {"pubs", "sales", "authors", "TABLE", ""},
         {"pubs", "dbo", "sysobjects", "SYSTEM TABLE", ""}, {"pubs", "dbo", "syn", "SYNONYM", ""},
         {"pubs", "dbo", "odd;1", "TABLE ", ""}});
    script->answers["sp_stored_procedures NULL, NULL, NULL"] = Rows(
        {"PROCEDURE_QUALIFIER", "PROCEDURE_OWNER", "PROCEDURE_NAME"},
        {{"pubs", "dbo", "byroyalty;1"}, {"pubs", "dbo", "byroyalty;2"}, {"pubs", "dbo", "Marked;1"}});
    auto objects = AdoObjectReaders::RecordsetsReadSQLNew(Open("SQLOLEDB.1"), Marks());
    ASSERT_TRUE(objects);
    // Compared in order, table rows before procedures. The SYNONYM row is dropped, and "TABLE "
    // counts as a table here. Nothing is merged: "authors" of two owners stays twice, and
    // "byroyalty" comes once from its P row and twice from its numbered procedures.
    EXPECT_EQ(Describe(*objects), (Strings{"titleview 1", "byroyalty 2", "authors 0", "authors 0",
                                           "sysobjects 0 system", "odd;1 0", "byroyalty 2",
                                           "byroyalty 2", "Marked 2 system"}));
    // An exact comparison, so an extra, missing or reordered command fails.
    EXPECT_EQ(script->received, (Strings{"sp_tables NULL, NULL, NULL", "sp_stored_procedures NULL, NULL, NULL"}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(AdoObjectReadersTest, TheCommandsOfOneConnectionOfADesigner) {
    folder.Write("De.dsr",
                 "Begin {C0E45035-5775-11D0-B388-00A0C9055D8E} De\r\n"
                 "   CommandName     =   \"Early\"\r\n"
                 "   CommandType     =   1\r\n"                      // before any entry: nothing
                 "   ActiveConnectionName=   \"Connection1\"\r\n"
                 "   CommandName     =   \"Text\"\r\n"
                 "   ActiveConnectionName=   \"Connection1\"\r\n"
                 "   CommandType     =   1\r\n"
                 "   CommandName     =   \"Other\"\r\n"
                 "   ActiveConnectionName=   \"connection1\"\r\n"   // another connection
                 "   CommandType     =   2\r\n"
                 "   CommandName     =   \"a=\"\"Table\"\"\"\r\n"     // the part after the last "="
                 "   ActiveConnectionName=   \"Connection1\"\r\n"
                 "   CommandType     =   2\r\n"
                 "   CommandName=\"Glued\"\r\n"                      // not recognised
                 "   ActiveConnectionName =   \"Connection1\"\r\n"   // not recognised either
                 "   CommandName     =   \"Proc\"\r\n"
                 "   ActiveConnectionName=   \"Connection1\"\r\n"
                 "   CommandType     =   4\r\n"
                 "End\r\n");
    Strings got;
    // Each string holds name, object type, command type and icon, so the icon is checked against
    // the command type it derives from.
    for (const auto& c : AdoObjectReaders::DataEnvironmentCommands(folder.File("De.dsr"), "Connection1"))
        got.push_back(c->sName() + " " + std::to_string(c->iType()) + " " + std::to_string(c->CommandType) +
                      " " + AdoObjectReaders::CommandIcon(*c));
    // An entry begins at a matching connection line and takes the latest command name. "Early" had
    // its type line before that, so it stays at 4. The type 2 after "Other" does not reach "Text",
    // which keeps 1. Had the spaced connection line after "Glued" been recognised, "Table" would
    // appear twice.
    EXPECT_EQ(got, (Strings{"Early 3 4 cmdProcedure", "Text 3 1 cmdText", "Table 3 2 cmdTable",
                            "Proc 3 4 cmdProcedure"}));
    // A connection no command uses gives an empty list without a report, unlike the missing file
    // below.
    EXPECT_TRUE(AdoObjectReaders::DataEnvironmentCommands(folder.File("De.dsr"), "Connection2").empty());
    EXPECT_TRUE(reports.empty());

    EXPECT_TRUE(AdoObjectReaders::DataEnvironmentCommands(folder.File("Gone.dsr"), "Connection1").empty());
    ASSERT_EQ(reports.size(), 1u);  // one report, then the reading ends
    EXPECT_EQ(reports[0].procedure, "DataEnvironmentSetup");
}

}  // namespace
}  // namespace qv
