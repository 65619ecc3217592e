/*
 * Checks the VB text that ConnectionBlocks generates to open an ADO connection and recordset. A
 * BlockCase holds one set of choices, Generated joins the blocks of a case into one fragment, and
 * the fixture's Cases builds the table that the fixture's tests draw on. Fragments go through a VB
 * checker, are compared with golden files or are matched line by line. The CodeSections object
 * passed from block to block gathers the close and release lines, so the order of the calls
 * decides their order. The names in the text follow the naming convention in force, so a
 * ScopedNaming has to exist before records and blocks are made.
 */
#include "adowizard/ConnectionBlocks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "codegen/BlockConventions.h"
#include "codegen/SqlRebuild.h"
#include "datasource/AdoObjectReaders.h"
#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Catalog.h"
#include "platform/ado/Command.h"
#include "platform/vb/ErrorTrap.h"
#include "support/CrLfLines.h"
#include "support/Golden.h"
#include "support/SqlAsBuilt.h"
#include "support/VbChecker.h"
#include "support/VbEvaluator.h"

namespace qv {
namespace {

using qvtest::CrLfLines;

// The record of a table or view as the object list gives it.
std::shared_ptr<clsRecordset> ObjectRecord(const std::string& name, int type = 0) {
    auto record = std::make_shared<clsRecordset>();
    record->Library = "ADODB";
    record->sName(name);
    record->iType(type);
    return record;
}

// The record of a procedure (type 2) with the parameters its provider declares, read as the
// schema reader reads them.
std::shared_ptr<clsRecordset> ProcedureRecord(const std::shared_ptr<ado::Connection>& connection,
                                              const std::string& name) {
    auto record = ObjectRecord(name, 2);
    auto command = ado::Command::Create();
    command->SetActiveConnection(connection);
    command->SetCommandText(name);
    command->SetCommandType(ado::adCmdStoredProc);
    // Refresh asks the provider for the parameter list, so the connection, the command text and
    // the command type have to be set before it.
    command->Parameters().Refresh();
    for (long i = 0; i < command->Parameters().Count(); ++i) {
        const ado::Parameter& p = command->Parameters().Item(i);
        // Return values and output parameters are dropped, and so are input/output ones, because
        // their direction is a value of its own and not adParamInput.
        if (p.Direction() != ado::adParamInput) continue;
        auto field = std::make_shared<clsField>();
        field->Library("ADODB");
        field->iType(static_cast<int>(p.Type()));
        field->Size(p.Size());
        field->sName(p.Name());
        record->Parameters.Add(field);
    }
    // Taken from what was kept, so a procedure that has nothing but output parameters counts as
    // having none.
    record->HasParameters = record->Parameters.Count() > 0;
    return record;
}

// The sample schema in a Jet file, read through the Jet provider: its table and its parameter
// query "Lines Of".
class JetSample {
public:
    JetSample() {
        adotest::CreateSampleJet(path_);
        connection = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path_);
    }
    std::shared_ptr<ado::Connection> connection;

private:
    adotest::TempFolder folder_;
    // Built from folder_, so it must stay declared after it: members are initialised in the order
    // of their declaration. The constructor body, which makes the file and opens it, runs once
    // both are ready.
    std::string path_ = folder_.File("Sample.mdb");
};

// One row of the table. The choices hold plain pointers to a record and perhaps to a Data
// Environment, so whoever makes a BlockCase has to keep those objects alive while it is in use.
struct BlockCase {
    const char* what;
    ConnectionBlockChoices choices;
    // Set when the recordset is opened from SQL text: Generated then puts the lines that build the
    // statement in front and passes the flag on to RecordsetSet.
    bool fromSqlString = false;
};

// The blocks of one case as a generator puts them together: the declarations, the opening and,
// at the end, the close and release lines.
std::string Generated(const BlockCase& c) {
    CodeSections sections;
    std::string dim = ConnectionBlocks::ConnectionDim(c.choices);
    // ConnectionDim may give an empty text when there is nothing to declare. The line break is
    // added just when there is a line, so no blank line gets into the fragment.
    if (!dim.empty()) dim += "\r\n";
    std::string text = dim + ConnectionBlocks::RecordsetDim(c.choices);
    // The statement is built ahead of the opening lines and shares their sections, so what it
    // needs declared is collected together with the declarations of the other blocks.
    if (c.fromSqlString) text += SqlRebuild::Lines(CodeDialect::ADO, "SELECT * FROM [Order Lines]", true, sections);
    text += ConnectionBlocks::ConnectionSet(c.choices, true, sections);
    text += ConnectionBlocks::RecordsetSet(c.choices, c.fromSqlString, sections);
    // DeclarationsFor is given the finished text, so it has to come after the last block was
    // appended. The close lines stand before the release lines, since an object set to Nothing can
    // no longer be closed.
    return "'--- " + std::string(c.what) + "\r\n" + sections.DeclarationsFor(text) + text + sections.objectsClose +
           sections.objectsNothing;
}

// What a generated fragment takes from its surroundings: the values of the parameters, the
// connect-string variable and object, the Data Environment.
qvtest::VbCheckOptions Surroundings(const BlockCase& c) {
    qvtest::VbCheckOptions options;
    // These names repeat values set in the fixture: connectStringVariable, connectionObject and
    // DataEnv. Change one there and it has to change here too, or the checker no longer knows the
    // name in the fragment.
    options.surroundings = {"sConnect", "cnShared", "deOrders"};
    // The parameter variables are declared by the user's procedure and not by the fragment. Their
    // names come from VariableName, so this has to run under the same naming convention as
    // Generated.
    if (c.choices.recordset)
        for (const auto& p : c.choices.recordset->Parameters) options.surroundings.insert(p->VariableName());
    return options;
}

// Owns the objects the cases point to. A list from Cases holds good until Cases runs again,
// because that call replaces the records, and no longer than the fixture lives.
class ConnectionBlocksTest : public testing::Test {
protected:
    ConnectionBlocksTest() {
        dataEnvironment.DataEnv = "deOrders";
        dataEnvironment.ConnectionName = "cnOrders";
    }

    // Every case of the table, under the convention in use.
    std::vector<BlockCase> Cases() {
        // The golden test calls Cases once for each of two conventions on the same fixture.
        // Without the clear, the second round would find four commands instead of two, and its
        // size check would fail.
        commands.clear();
        for (const auto& command : AdoObjectReaders::DataEnvironmentCommands(
                 std::string(QV_FIXTURES) + "/adowizard/deOrders.dsr", "cnOrders"))
            commands.push_back(command);
        linesOf = ProcedureRecord(jet.connection, "Lines Of");
        orderLines = ObjectRecord("Order Lines");
        orderDetails = ObjectRecord("Order Details");
        quoted = ObjectRecord("Say \"Hi\"");
        sheet = ObjectRecord("Sheet1$");
        // The positions rely on the order of the commands in the designer file; at() throws if
        // there are fewer than two.
        deTable = commands.at(0);
        deCommand = commands.at(1);
        // Gives this command the parameters just read from the Jet query, so linesOf has to be
        // filled first. Both kinds of source are then tested with the same parameters.
        deCommand->Parameters = linesOf->Parameters;
        ConnectionBlockChoices base;
        // The password stands in quotes on purpose: inside a VB string literal a quote has to be
        // written twice, and the cases that open with this string show whether that is done.
        base.connectString = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Data\\Sample.mdb;"
                             "Jet OLEDB:Database Password=\"pw\"";
        base.connectStringVariable = "sConnect";
        base.connectionObject = "cnShared";
        base.cursorType = "adOpenKeyset";
        base.lockType = "adLockOptimistic";
        base.commandOption = "adCmdTable";
        // Each case changes its own copy of base, so one case cannot leak a setting into the next.
        auto with = [&](auto change) {
            ConnectionBlockChoices choices = base;
            change(choices);
            return choices;
        };
        // The inner lambda shares ownership of the record, but the choices get a bare pointer. It
        // is the fixture's member that keeps the record alive after the lambda is gone.
        auto on = [](const std::shared_ptr<clsRecordset>& record) {
            return [record](ConnectionBlockChoices& c) { c.recordset = record.get(); };
        };
        auto dataEnv = [&](const std::shared_ptr<clsRecordset>& record) {
            return with([&](ConnectionBlockChoices& c) {
                c.connectionSource = 1;
                c.dataEnvironment = &dataEnvironment;
                c.recordset = record.get();
            });
        };
        auto procedure = [&](int method, std::string option) {
            return with([&, option](ConnectionBlockChoices& c) {
                c.recordset = linesOf.get();
                c.parameterMethod = method;
                c.commandOption = option;
            });
        };
        // The labels are written into the golden text as headings and the rows follow one another
        // there, so renaming, moving or adding a case means new golden files for both conventions.
        return {
            {"open method 0, a connect string with quotes, a name with a blank", with(on(orderDetails))},
            {"open method 1, cursor type cleared: an inner empty argument",
             with([&](ConnectionBlockChoices& c) {
                 on(orderLines)(c);
                 c.openMethod = 1;
                 c.cursorType = "";
                 c.lockType = "adLockReadOnly";
             })},
            {"open method 2, every option cleared",
             with([&](ConnectionBlockChoices& c) {
                 on(orderLines)(c);
                 c.openMethod = 2;
                 c.cursorType = c.lockType = c.commandOption = "";
             })},
            {"a name with a quote", with(on(quoted))},
            {"an Excel sheet", with([&](ConnectionBlockChoices& c) {
                 on(sheet)(c);
                 c.commandOption = "";
             })},
            {"Data Environment connection, a table", dataEnv(orderLines)},
            {"Data Environment command without parameters", dataEnv(deTable)},
            {"Data Environment command with parameters", dataEnv(deCommand)},
            {"parameters appended", procedure(0, "adCmdStoredProc")},
            {"parameters refreshed and set", procedure(1, "adCmdStoredProc")},
            {"parameters in the Execute array", procedure(2, "adCmdStoredProc")},
            {"parameters, command option cleared", procedure(0, "")},
            {"SQL text", with(on(orderLines)), true},
            {"SQL text with parameters", procedure(0, "adCmdStoredProc"), true},
        };
    }

    JetSample jet;
    clsConnection dataEnvironment;
    std::vector<std::shared_ptr<clsRecordset>> commands;
    std::shared_ptr<clsRecordset> linesOf, orderLines, orderDetails, quoted, sheet, deTable, deCommand;
};

// Every fragment is checked by itself, so a complaint is shown with the text that caused it. The
// fragments of one convention are then joined and compared with its golden file in one go.
TEST_F(ConnectionBlocksTest, GoldenUnderBothConventionsAndAcceptedByTheChecker) {
    struct Convention {
        const char* file;
        std::unique_ptr<clsNaming> (*make)();
    };
    for (const Convention& convention : {Convention{"adowizard/ConnectionBlocks.default.txt", &test::DefaultConvention},
                                         Convention{"adowizard/ConnectionBlocks.second.txt", &test::BlockConvention}}) {
        test::ScopedNaming naming(convention.make());
        std::string all;
        const std::vector<BlockCase> cases = Cases();
        ASSERT_EQ(commands.size(), 2u);
        for (const BlockCase& c : cases) {
            // CheckVb returns a list of complaints; an empty list means the fragment was accepted.
            const std::string text = Generated(c);
            EXPECT_EQ(qvtest::CheckVb(text, Surroundings(c)), std::vector<std::string>{}) << text;
            all += text;
        }
        EXPECT_TRUE(qvtest::MatchesGolden(all, convention.file));
    }
}

// The objects close and are released in the reverse order of their opening.
TEST_F(ConnectionBlocksTest, TheRecordsetClosesBeforeItsConnection) {
    test::ScopedNaming naming(test::DefaultConvention());
    // The first case opens its own connection for "Order Details", which gives the names
    // rsOrderDetails and cnConnection expected below. It is copied because the list itself is a
    // temporary.
    const BlockCase c = Cases().front();
    CodeSections sections;
    // Stands for an object opened before these blocks. The order of opening is oEarlier,
    // cnConnection, rsOrderDetails, so the close lines have to read rsOrderDetails, cnConnection,
    // oEarlier.
    sections.Opened("oEarlier");
    ConnectionBlocks::ConnectionSet(c.choices, false, sections);
    ConnectionBlocks::RecordsetSet(c.choices, false, sections);
    EXPECT_EQ(sections.objectsClose, CrLfLines({"rsOrderDetails.Close", "cnConnection.Close", "oEarlier.Close"}));
    EXPECT_EQ(sections.objectsNothing, CrLfLines({"Set rsOrderDetails = Nothing", "Set cnConnection = Nothing",
                                                  "Set oEarlier = Nothing"}));
}

// The Data Environment and an existing connection object: no connection lines and no connection
// entries in the sections.
TEST_F(ConnectionBlocksTest, NoConnectionLinesWhenTheCodeDoesNotOpenIt) {
    test::ScopedNaming naming(test::DefaultConvention());
    for (const BlockCase& c : Cases()) {
        // Four cases of the table pass this filter: the three on the Data Environment and the one
        // with open method 2.
        if (c.choices.connectionSource != 1 && c.choices.openMethod != 2) continue;
        CodeSections sections;
        EXPECT_EQ(ConnectionBlocks::ConnectionSet(c.choices, true, sections), "") << c.what;
        EXPECT_EQ(sections.objectsClose, "") << c.what;
    }
}

// A failing block reports once under its own name; Cancel gives "" for the connection blocks,
// while the recordset block keeps what it built and still registers its close and release lines.
TEST_F(ConnectionBlocksTest, FailuresAreReportedUnderTheBlocksName) {
    test::ScopedNaming naming(test::DefaultConvention());
    ConnectionBlockChoices choices;
    choices.connectionSource = 1;  // a Data Environment connection, but none given
    auto record = ObjectRecord("Order Lines");
    choices.recordset = record.get();
    std::vector<std::string> reported;
    // Returning false is the Cancel answer. The reporter has to be in place before the first block
    // runs, since the blocks report from within their own calls.
    vb::ScopedErrorReporter reporter([&](const vb::ErrorReport& r) {
        reported.push_back(r.object + "." + r.procedure);
        return false;
    });
    EXPECT_EQ(ConnectionBlocks::ConnectionDim(choices), "");
    CodeSections sections;
    // The line that creates the recordset is written before the missing Data Environment is
    // needed, so it survives the failure. The matching Close is registered as well, so the
    // generated code still cleans up what it created.
    EXPECT_EQ(ConnectionBlocks::RecordsetSet(choices, false, sections), "\tSet rsOrderLines = New ADODB.Recordset\r\n");
    EXPECT_EQ(sections.objectsClose, "rsOrderLines.Close\r\n");
    // Two failing calls give exactly two entries, so neither block reports twice.
    EXPECT_EQ(reported, (std::vector<std::string>{"frmCodeWizardADO.CodeConnectionDim",
                                                  "frmCodeWizardADO.CodeRecordsetSet"}));
}

// A PostgreSQL function read through ODBC: its parameters go into the Command as declared.
TEST(ConnectionBlocksPostgres, AFunctionWithParameters) {
    std::string why;
    // Without a server the test is skipped, but once a server is there, a sample that cannot be
    // prepared counts as a failure.
    if (!adotest::PostgresAvailable(why)) GTEST_SKIP() << why;
    adotest::SampleSource source(adotest::SampleSource::Kind::OdbcPostgres);
    const std::string connectString = source.Prepare(why);
    ASSERT_FALSE(connectString.empty()) << why;
    test::ScopedNaming naming(test::DefaultConvention());
    // The connection is a temporary and is not needed later: the record already holds the
    // parameters, and RecordsetSet is tested just for its text.
    auto record = ProcedureRecord(adotest::OpenOrFail(connectString), "Lines Of");
    ConnectionBlockChoices choices;
    choices.recordset = record.get();
    choices.commandOption = "adCmdStoredProc";
    CodeSections sections;
    const std::string lines = ConnectionBlocks::RecordsetSet(choices, false, sections);
    // The blank in the name calls for brackets in CommandText. With the parameter method left at
    // its default, the parameters are appended one by one in declared order, and the recordset
    // comes from the command's Execute.
    EXPECT_EQ(lines, CrLfLines({"\tSet rsLinesOf = New ADODB.Recordset", "\t'Set the parameters for the command",
                            "\tDim cmdCommand As ADODB.Command", "\tSet cmdCommand = New ADODB.Command",
                            "\tWith cmdCommand", "\t\t.ActiveConnection = cnConnection",
                            "\t\t.CommandText = \"[Lines Of]\"", "\t\t.CommandType = adCmdStoredProc",
                            "\t\t.Parameters.Append cmdCommand.CreateParameter(\"order_id\", adInteger, adParamInput, 0, lOrder_Id)",
                            "\t\t.Parameters.Append cmdCommand.CreateParameter(\"min_qty\", adInteger, adParamInput, 0, lMin_Qty)",
                            "\t\tSet rsLinesOf = .Execute", "\tEnd With"}));
}

// Every saved query of Northwind, read through the Jet provider, rebuilt by the generated lines.
TEST(ConnectionBlocksNorthwind, EverySavedQueryRebuildsToItsStatement) {
    const std::string path = std::string(QV_SHARED_DATA) + "/jet/northwind.mdb";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no Northwind sample under " << QV_SHARED_DATA;
    auto connection = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    ado::Catalog catalog;
    catalog.SetActiveConnection(connection);
    std::vector<std::string> statements;
    // Through the Jet provider, plain select queries are listed as views and queries with
    // parameters or actions as procedures, so both collections are needed to get the saved
    // queries.
    for (const auto& view : catalog.Views()) statements.push_back(view->Command()->CommandText());
    for (const auto& procedure : catalog.Procedures()) statements.push_back(procedure->Command()->CommandText());
    // Guards the loop below, which would pass without testing anything if the catalog came back
    // empty.
    ASSERT_GT(statements.size(), 20u);
    test::ScopedNaming naming(test::DefaultConvention());
    for (const std::string& statement : statements) {
        CodeSections sections;
        const std::string lines = SqlRebuild::Lines(CodeDialect::ADO, statement, true, sections);
        EXPECT_EQ(qvtest::CheckVb(sections.declarations + lines), std::vector<std::string>{}) << lines;
        const std::string expected = qvtest::SqlAsBuilt(statement);
        // A new evaluator for each statement, so an sSQL left by the previous one cannot make a
        // failed rebuild look right. The expected text comes from SqlAsBuilt and not from the raw
        // statement.
        qvtest::VbEvaluator program;
        program.Run(lines);
        EXPECT_EQ(program.Text("sSQL"), expected) << lines;
    }
}

}  // namespace
}  // namespace qv
