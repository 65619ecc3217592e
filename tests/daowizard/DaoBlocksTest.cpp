// The DAO wizard's database, recordset, SQL and index blocks on a real database file.
#include <gtest/gtest.h>

#include <filesystem>

#include "DaoSample.h"
#include "codegen/BlockConventions.h"
#include "codegen/CodeText.h"
#include "daowizard/DatabaseBlocks.h"
#include "daowizard/IndexFields.h"
#include "daowizard/SqlBlocks.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/ErrorTrap.h"
#include "support/CrLfLines.h"
#include "support/Golden.h"
#include "support/SqlAsBuilt.h"
#include "support/VbChecker.h"
#include "support/VbEvaluator.h"

namespace qv {
namespace {

using qvtest::CrLfLines;
using qvtest::DaoSample;
using qvtest::VbValue;

constexpr const char* kPlainQuery = DaoSample::PlainQuery;

// One generated piece: its heading, the declarations its blocks asked for, the text, and the
// close and release lines.
std::string Piece(const std::string& what, const std::string& text, const CodeSections& sections) {
    // The heading is a Basic comment, so the piece can go to the checker as it is. Objects are
    // closed before they are set to Nothing, since a released variable can no longer be closed.
    return "'--- " + what + "\r\n" + sections.DeclarationsFor(text) + text + sections.objectsClose +
           sections.objectsNothing;
}

// Every database and recordset case of the table, each piece checked as a fragment.
std::string DatabaseAndRecordsetCases(DaoSample& sample) {
    auto table = sample.Record(DaoSample::Table);
    auto parameters = sample.Record(DaoSample::ParameterQuery);
    auto plain = sample.Record(kPlainQuery);
    std::string all;
    // Checks a piece and then appends it whether or not the check passed, so one faulty piece does
    // not cut short the text that is compared with the golden file.
    auto add = [&](const std::string& what, const std::string& text, const CodeSections& sections) {
        const std::string piece = Piece(what, text, sections);
        qvtest::VbCheckOptions options;
        // The piece is only a fragment, so names that its surrounding procedure would declare are
        // given to the checker here: paths, the shared database, the SQL strings, and the
        // variables of the parameters and fields.
        options.surroundings = {"sDatabasePath", "dbShared", "strSQL", "sSQL"};
        for (const auto& p : parameters->Parameters) options.surroundings.insert(p->VariableName());
        for (const auto& f : table->Fields) options.surroundings.insert(f->VariableName());
        EXPECT_EQ(qvtest::CheckVb(piece, options), std::vector<std::string>{}) << piece;
        all += piece;
    };
    // Four open methods, each with and without indenting, give eight pieces.
    for (int method = 0; method <= 3; ++method) {
        for (bool indent : {true, false}) {
            DaoBlockChoices choices = sample.Choices(*table, {});
            choices.openMethod = method;
            choices.databasePath = "C:\\Data\\Contacts.mdb";
            choices.pathVariable = "sDatabasePath";
            choices.databaseObject = "dbShared";
            // Each piece gets its own sections; shared ones would carry the close and release
            // lines of one piece into the next.
            CodeSections sections;
            std::string dim = DatabaseBlocks::DatabaseDim(choices);
            // Some choices may need no database variable. The line break is added only after a
            // declaration, so that no blank line is left in its place.
            if (!dim.empty()) dim += "\r\n";
            std::string text = dim;
            // The operands of << are evaluated from left to right, so DatabaseSet fills the
            // sections before RecordsetSet does. The close lines depend on this order, as the next
            // test but one shows.
            CodeText(text) << DatabaseBlocks::RecordsetDim(choices) << DatabaseBlocks::DatabaseSet(choices, indent, sections)
                           << DatabaseBlocks::RecordsetSet(choices, false, sections);
            add("open method " + std::to_string(method) + (indent ? ", indented" : ""), text, sections);
        }
    }
    // queryBySql is passed on in the choices, while bySql adds a find query to the text and tells
    // RecordsetSet to open the recordset from SQL.
    struct Kind {
        const char* what;
        const clsRecordset* record;
        bool queryBySql;
        bool bySql;
        const char* type;
    };
    for (const Kind& k : {Kind{"a table", table.get(), false, false, "dbOpenTable"},
                          Kind{"a table by SQL", table.get(), false, true, "dbOpenSnapshot"},
                          Kind{"a query by name", plain.get(), false, false, "dbOpenDynaset"},
                          Kind{"a query with parameters", parameters.get(), false, false, "dbOpenForwardOnly"},
                          Kind{"a query by its SQL string", parameters.get(), true, false, "dbOpenSnapshot"}}) {
        DaoBlockChoices choices = sample.Choices(*k.record, {0});
        choices.openMethod = 2;
        choices.pathVariable = "sDatabasePath";
        choices.queryBySql = k.queryBySql;
        choices.recordsetType = k.type;
        CodeSections sections;
        // The lines that build the SQL string come first in the piece, because the Set line
        // further down opens the recordset from that string. For a query used by its name this
        // text is empty.
        std::string text = SqlBlocks::RecordsetBySQL(choices, false, sections);
        if (k.bySql) text += SqlBlocks::FindQuery(choices, DaoSample::Table, "ID", sections);
        CodeText(text) << DatabaseBlocks::DatabaseDim(choices) << "\r\n" << DatabaseBlocks::RecordsetDim(choices)
                       << DatabaseBlocks::DatabaseSet(choices, true, sections)
                       << DatabaseBlocks::RecordsetSet(choices, k.bySql, sections);
        add(k.what, text, sections);
    }
    return all;
}

// The find queries and index fields of the table, under the convention in use.
std::string FindQueryCases(DaoSample& sample) {
    auto table = sample.Record(DaoSample::Table);
    std::string all;
    struct Case {
        const char* what;
        std::vector<long> selected;
        const char* keys;
    };
    // The selected numbers are fields counted from 0, and the keys are field names parted by
    // commas, so a name with a blank such as "Last Name" stays whole.
    for (const Case& c : {Case{"find query, one key", {1}, "ID"},
                          Case{"find query, two keys", {0, 3, 5}, "Last Name,Born"}}) {
        CodeSections sections;
        const std::string text = SqlBlocks::FindQuery(sample.Choices(*table, c.selected), DaoSample::Table, c.keys,
                                                      sections);
        const std::string piece = Piece(c.what, text, sections);
        qvtest::VbCheckOptions options;
        for (const auto& f : table->Fields) options.surroundings.insert(f->VariableName());
        EXPECT_EQ(qvtest::CheckVb(piece, options), std::vector<std::string>{}) << piece;
        all += piece;
    }
    const DaoBlockChoices choices = sample.Choices(*table, {});
    // "NoSuchIndex" takes the road of a missing index, which gives a fallback text and not an
    // empty result. Hence value() can be called here; it would throw if no result came back.
    for (const char* index : {"PrimaryKey", "ByNameBorn", "NoSuchIndex"})
        for (bool declarations : {false, true})
            all += "'--- index " + std::string(index) + (declarations ? " declared" : "") + "\r\n" +
                   IndexFields::TableIndexFields(choices, DaoSample::Table, index, declarations).value() + "\r\n";
    return all;
}

TEST(DaoBlocks, GoldenUnderBothConventionsAndAcceptedByTheChecker) {
    DaoSample sample;
    struct Convention {
        const char* file;
        std::unique_ptr<clsNaming> (*make)();
    };
    // Each convention has its own golden file, because the names of the generated variables change
    // with it.
    for (const Convention& convention : {Convention{"daowizard/DaoBlocks.default.txt", &test::DefaultConvention},
                                         Convention{"daowizard/DaoBlocks.second.txt", &test::BlockConvention}}) {
        // Sets the convention for the length of this round. The texts must be generated while it
        // is in force, since the variable names are formed from it.
        test::ScopedNaming naming(convention.make());
        EXPECT_TRUE(qvtest::MatchesGolden(DatabaseAndRecordsetCases(sample) + FindQueryCases(sample), convention.file));
    }
}

TEST(DaoBlocks, TheRecordsetClosesBeforeItsDatabase) {
    test::ScopedNaming naming(test::DefaultConvention());
    DaoSample sample;
    auto table = sample.Record(DaoSample::Table);
    DaoBlockChoices choices = sample.Choices(*table, {});
    CodeSections sections;
    // The returned lines are not needed: what counts is what each call adds to the sections. The
    // database is set first and yet closed last, so RecordsetSet has to put its lines ahead of
    // those already there.
    DatabaseBlocks::DatabaseSet(choices, true, sections);
    DatabaseBlocks::RecordsetSet(choices, false, sections);
    EXPECT_EQ(sections.objectsClose, CrLfLines({"rsContactList.Close", "dbDatabase.Close"}));
    EXPECT_EQ(sections.objectsNothing, CrLfLines({"Set rsContactList = Nothing", "Set dbDatabase = Nothing"}));
}

// The find query the generated program builds, with a quote, a negative number and a date in its
// values, finds its row in the database.
TEST(DaoBlocks, TheFindQueryFindsItsRow) {
    for (auto make : {&test::DefaultConvention, &test::BlockConvention}) {
        test::ScopedNaming naming(make());
        DaoSample sample;
        auto table = sample.Record(DaoSample::Table);
        CodeSections sections;
        const std::string lines = SqlBlocks::FindQuery(sample.Choices(*table, {0, 1}), DaoSample::Table,
                                                       "Last Name,Balance,Born", sections);
        std::string assignments;
        // Leaves only the assignments for the evaluator: comments, Dim lines and empty lines are
        // dropped.
        for (const std::string& line : vb::Split(lines, "\r\n"))
            if (!line.empty() && !line.starts_with("'") && !line.starts_with("Dim ")) assignments += line + "\r\n";
        qvtest::VbEvaluator program;
        // Each value tries one rule of building SQL: the quote in O'Brien must not end the text
        // constant, -5 must keep its sign, and the date must be written so that the database reads
        // the same day.
        program.Bind(table->Fields.Item("Last Name")->VariableName(), VbValue::Text("O'Brien"));
        program.Bind(table->Fields.Item("Balance")->VariableName(), VbValue::Number(-5));
        program.Bind(table->Fields.Item("Born")->VariableName(), VbValue::Date(vb::DateSerial(1970, 3, 4)));
        program.Run(assignments);
        const std::string sql = program.Text(basNaming::SQLVariable(false));
        auto db = dao::DBEngine().OpenDatabase(sample.Path());
        auto rs = db->OpenRecordset(sql, 4 /* dbOpenSnapshot */);
        // Stops here if there is no row, because reading a field at the end of a recordset would
        // raise an error and hide the SQL shown by this message.
        ASSERT_FALSE(rs->Eof()) << sql;
        EXPECT_EQ(rs->Fields("ID").GetValue().AsLong(), 1) << sql;
        // After one step the recordset must be at its end, so the query finds the row with ID 1
        // and no second one.
        rs->MoveNext();
        EXPECT_TRUE(rs->Eof()) << sql;
        db->Close();
    }
}

// The stored statement of a query, read back through DAO, is what the generated lines build.
void ExpectRebuilds(const DaoBlockChoices& choices, const std::string& stored) {
    CodeSections sections;
    // True forces the SQL to be built even though the choices refer to the query by name; with
    // false the result would be empty.
    const std::string lines = SqlBlocks::RecordsetBySQL(choices, true, sections);
    EXPECT_EQ(qvtest::CheckVb(sections.declarations + lines), std::vector<std::string>{}) << lines;
    // The comparison is with the statement as SqlAsBuilt gives it, not with the stored text
    // character by character.
    const std::string expected = qvtest::SqlAsBuilt(stored);
    qvtest::VbEvaluator program;
    program.Run(lines);
    EXPECT_EQ(program.Text(basNaming::SQLVariable(false)), expected) << lines;
}

TEST(DaoBlocks, ASavedQueryRebuildsToItsStoredStatement) {
    test::ScopedNaming naming(test::BlockConvention());
    DaoSample sample;
    auto query = sample.Record(DaoSample::ParameterQuery);
    // The description goes into a one-line comment of the generated code. A line break kept in it
    // would leave "a balance" standing as a statement, so it is turned into a blank.
    query->Description = "Contacts with\r\na balance";
    const DaoBlockChoices choices = sample.Choices(*query, {});
    CodeSections sections;
    const std::string lines = SqlBlocks::RecordsetBySQL(choices, true, sections);
    EXPECT_EQ(lines.substr(0, lines.find("\r\n")), "'Create query: Contacts with a balance");
    EXPECT_EQ(sections.declarations, "Dim strSQL As String\r\n");
    auto db = dao::DBEngine().OpenDatabase(sample.Path());
    const std::string stored = db->QueryDefs()(DaoSample::ParameterQuery).SQL();
    db->Close();
    ExpectRebuilds(choices, stored);
    // Referenced by name and not forced: nothing, and the database is not opened.
    DaoBlockChoices byName = choices;
    byName.databasePath = "/no/such/file.mdb";
    EXPECT_EQ(SqlBlocks::RecordsetBySQL(byName, false, sections), "");
}

TEST(DaoBlocks, NorthwindKeysAndSavedQueries) {
    const std::string path = std::string(QV_SHARED_DATA) + "/jet/northwind.mdb";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no Northwind sample under " << QV_SHARED_DATA;
    test::ScopedNaming naming(test::DefaultConvention());
    DaoBlockChoices choices;
    choices.databasePath = path;
    // A key of two fields gives both variables in one list, parted by a comma. With declarations
    // asked for, each one also carries its type, ready for a parameter list.
    EXPECT_EQ(IndexFields::TableIndexFields(choices, "Order Details", "PrimaryKey", false), "lOrderID,lProductID");
    EXPECT_EQ(IndexFields::TableIndexFields(choices, "Order Details", "PrimaryKey", true),
              "lOrderID As Long,lProductID As Long");
    // Opened shared and read-only: the sample file is not changed, and the blocks can open the
    // same file by its path while this loop walks its queries.
    auto db = dao::DBEngine().OpenDatabase(path, false, true);
    int withParameters = 0;
    for (const auto& query : db->QueryDefs()) {
        // The queries with a PARAMETERS clause or a quoted text constant.
        if (query->Name().starts_with("~") ||
            (!query->SQL().starts_with("PARAMETERS") && query->SQL().find('"') == std::string::npos))
            continue;
        clsRecordset record;
        record.sName(query->Name());
        record.iType(1);
        // The choices hold only a pointer to a record that lives for one round, so it is set again
        // in each round and must not be used after the loop.
        choices.recordset = &record;
        SCOPED_TRACE(query->Name());
        ExpectRebuilds(choices, query->SQL());
        if (query->SQL().starts_with("PARAMETERS")) ++withParameters;
    }
    // Without this the test would also pass if the loop had skipped the queries with parameters,
    // which are the harder case.
    EXPECT_GT(withParameters, 0);
}

// Bad input is reported once, under the block's name; Continue writes the fallback, Cancel "".
TEST(DaoBlocks, BadInputIsReportedOnce) {
    test::ScopedNaming naming(test::DefaultConvention());
    DaoSample sample;
    auto table = sample.Record(DaoSample::Table);
    for (bool answer : {true, false}) {
        SCOPED_TRACE(answer ? "Continue" : "Cancel");
        std::vector<std::string> reported;
        // Stands in for the user's answer to an error message: it notes the procedure and the
        // number, then returns true for Continue or false for Cancel.
        vb::ScopedErrorReporter reporter([&](const vb::ErrorReport& r) {
            reported.push_back(r.procedure + " " + std::to_string(r.number));
            return answer;
        });
        DaoBlockChoices choices = sample.Choices(*table, {1});
        CodeSections sections;
        // A table where a query is wanted.
        const std::string bySql = SqlBlocks::RecordsetBySQL(choices, true, sections);
        // On Continue the lines still assign the SQL variable, with an empty statement, so that
        // the code after them stays complete.
        EXPECT_EQ(bySql, answer ? CrLfLines({"'Create query: Contact List", "sSQL = \"\"", "sSQL = sSQL & \"\"", ""})
                                : "");
        // A key that is no field of the table: its comparison takes the value of the key before.
        const std::string find = SqlBlocks::FindQuery(choices, DaoSample::Table, "ID,Nobody", sections);
        // "ID" is a field and gives lID. "Nobody" is not, so its comparison uses lID once more,
        // while the unknown name itself stays in the brackets.
        if (answer)
            EXPECT_NE(find.find("([Nobody] = \" & Trim$(Str$(lID)) & \")"), std::string::npos) << find;
        else
            EXPECT_EQ(find, "");
        // A database that does not open; a missing index is not reported.
        DaoBlockChoices gone = choices;
        gone.databasePath = sample.Path() + ".gone";
        // Cancel: no key at all, so that the caller stops instead of writing the fallback.
        const std::optional<std::string> keys = IndexFields::TableIndexFields(gone, DaoSample::Table, "PrimaryKey", false);
        EXPECT_EQ(keys, answer ? std::optional<std::string>("sFind$") : std::nullopt);
        EXPECT_EQ(IndexFields::TableIndexFields(choices, DaoSample::Table, "Nothing", false), "sFind$");
        // Four calls met bad input or a missing index, yet only three reports may come: a missing
        // index gives its fallback without one.
        ASSERT_EQ(reported.size(), 3u);
        EXPECT_EQ(reported[0], "CodeRecordsetBySQL 3265");
        EXPECT_EQ(reported[1], "CodeFindQuery 3265");
        // Only the 17 characters of the name and its blank are compared, so the test does not
        // depend on which error number a missing database file raises.
        EXPECT_EQ(reported[2].substr(0, 17), "TableIndexFields ");
    }
}

}  // namespace
}  // namespace qv
