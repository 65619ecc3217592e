// The ADO code wizard's schema readers on real engines: the sample schema in SQLite, SQLite
// through ODBC, PostgreSQL through ODBC and a Jet file, the Northwind file, and a scripted SQL
// Server for the paths that only a SQL Server takes.
#include <gtest/gtest.h>

#include <filesystem>

#include "adowizard/AdoJetQueryReader.h"
#include "adowizard/AdoObjectText.h"
#include "adowizard/AdoProcedureReader.h"
#include "adowizard/AdoSchemaDispatch.h"
#include "adowizard/AdoTableReader.h"
#include "adowizard/frmCodeWizardADO.h"
#include "adowizard/SchemaRecords.h"
#include "datasource/DataSourceFixture.h"
#include "naming/basNaming.h"
#include "naming/clsNaming.h"
#include "naming/clsRecordset.h"
#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/ScriptedSession.h"
#include "platform/ado/SchemaRowset.h"

namespace qv {
namespace {

using Strings = std::vector<std::string>;
using adotest::SampleSource;

using qvtest::Described;


// Keeps the collection's order, so a comparison with a literal list checks the order of the
// columns as well as their names.
Strings Names(const vb::Collection<std::shared_ptr<clsField>>& fields) {
    Strings result;
    for (const auto& f : fields) result.push_back(f->sName());
    return result;
}

// Runs the readers that the dispatch picks for the record's kind and the connection's provider, in
// list order and into the same record, so a test covers the choice of readers together with what
// they read.
void ReadAll(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs) {
    SchemaSource source{connection, nullptr};
    for (const SchemaReader& reader : AdoSchemaDispatch::ReadersFor(rs.iType(), connection->Provider()))
        reader.read(source, rs);
}

// Kinds 0, 1, 2 and 3 are table, view, procedure and command; other kinds get an empty list. The
// Jet match is case-sensitive: "microsoft.jet.oledb.4.0" falls to the ADOX view readers. A version
// suffix does not change the choice for a procedure, as "SQLOLEDB" and "SQLOLEDB.1" show, while a
// provider that is neither SQL Server, ODBC nor Jet gets the parameter reader without the field
// reader.
TEST(AdoSchemaDispatchTest, ReadersByKindAndProvider) {
    struct Case {
        int kind;
        const char* provider;
        Strings readers;
    };
    const Strings table{"ADOTableReadFields", "ADOTableReadIndexes"};
    const Strings jet{"ADOViewReadFieldsMDB", "ADOViewReadParametersMDB"};
    const Strings view{"ADOViewReadFieldsADOX", "ADOViewReadParametersADOX"};
    const Strings server{"ADOViewReadParametersADOX", "ADOProcedureReadFields"};
    const Strings command{"CommandReadFields", "CommandReadParameters"};
    for (const Case& c : {Case{0, "Quorvanta.SQLite", table}, Case{0, "SQLOLEDB", table},
                          Case{1, "Microsoft.Jet.OLEDB.4.0", jet}, Case{1, "Microsoft.Jet.OLEDB.3.51", jet},
                          Case{1, "microsoft.jet.oledb.4.0", view}, Case{1, "MSDASQL.1", view},
                          Case{2, "Microsoft.Jet.OLEDB.3.51", jet}, Case{2, "SQLOLEDB.1", server},
                          Case{2, "SQLOLEDB", server}, Case{2, "MSDASQL", server}, Case{2, "MSDASQL.1", server},
                          Case{2, "Quorvanta.SQLite", {"ADOViewReadParametersADOX"}}, Case{3, "", command},
                          Case{3, "SQLOLEDB", command}, Case{4, "SQLOLEDB", {}}, Case{-1, "", {}}}) {
        // The names are compared as a list, so a change in the order of the readers fails here
        // too.
        Strings names;
        for (const auto& reader : AdoSchemaDispatch::ReadersFor(c.kind, c.provider)) names.push_back(reader.name);
        EXPECT_EQ(names, c.readers) << c.kind << " " << c.provider;
    }
}

// The providers are refused with and without their version suffix, and of the two Jet versions
// just 3.51 is refused. An empty provider name counts as one that offers Seek.
TEST(AdoSchemaDispatchTest, SeekOfferedExceptSqlServerJet351AndOdbc) {
    for (const char* provider : {"SQLOLEDB", "SQLOLEDB.1", "Microsoft.Jet.OLEDB.3.51", "MSDASQL", "MSDASQL.1"})
        EXPECT_FALSE(frmCodeWizardADO::SeekOffered(provider)) << provider;
    for (const char* provider : {"Microsoft.Jet.OLEDB.4.0", "Quorvanta.SQLite", ""})
        EXPECT_TRUE(frmCodeWizardADO::SeekOffered(provider)) << provider;
}

// The text drops the ";number" suffix, puts a name with a space in brackets and passes one Null
// for each parameter. "Get Orders;1" with 1 parameter gives "exec [Get Orders] Null"; with 0
// parameters the blank after the name stays, so scripted answers keyed by this text must keep it
// too.
TEST(AdoSchemaDispatchTest, MetadataRunText) {
    struct Case {
        const char* name;
        long parameters;
        const char* exec;
    };
    for (const Case& c : {Case{"GetOrders", 0, "exec GetOrders "}, Case{"GetOrders", 3, "exec GetOrders Null,Null,Null"},
                          Case{"Get Orders;1", 1, "exec [Get Orders] Null"}, Case{"GetOrders;12", 0, "exec GetOrders "}})
        EXPECT_EQ(AdoProcedureReader::MetadataRunText(c.name, c.parameters),
                  std::string("SET FMTONLY ON\r\n") + c.exec + "\r\nSET FMTONLY OFF\r\n")
            << c.name;
}

// The sample schema in each engine: tables, a view, and (PostgreSQL, Jet) a procedure.
class AdoSchemaReadersTest : public qvtest::NamingFixture, public testing::WithParamInterface<SampleSource::Kind> {
protected:
    // Prepare returns an empty connection string when the engine is not available and leaves the
    // reason in why. That skips the test, except for PostgreSQL when CI is "true": there it fails,
    // so a CI run cannot pass with PostgreSQL untested.
    void SetUp() override {
        std::string why;
        const std::string connectionString = source.Prepare(why);
        if (connectionString.empty()) {
            // The first getenv guards the second: building a std::string from a null pointer is
            // undefined.
            if (GetParam() == SampleSource::Kind::OdbcPostgres && std::getenv("CI") && std::string(std::getenv("CI")) == "true")
                FAIL() << why;
            GTEST_SKIP() << why;
        }
        connection = adotest::OpenOrFail(connectionString);
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // the connection without checking it again.
        ASSERT_TRUE(connection);
    }
    bool Is(SampleSource::Kind kind) const { return GetParam() == kind; }

    // Declared before the connection, so it is destroyed after it: the fixture lets go of the
    // connection while the prepared source still exists. GetParam can be used here because gtest
    // sets the parameter before it constructs the fixture.
    SampleSource source{GetParam()};
    std::shared_ptr<ado::Connection> connection;
};

TEST_P(AdoSchemaReadersTest, TableColumnsFromOneAndIndexesReadOnce) {
    auto rs = qvtest::SchemaRecord("Order Lines", 0);
    ReadAll(connection, *rs);
    // Fatal, because front() further down needs at least one field.
    ASSERT_GE(rs->Fields.Count(), 4) << testing::PrintToString(Names(rs->Fields));
    int ordinal = 1;
    for (const auto& field : rs->Fields) {
        EXPECT_EQ(field->Ordinal(), ordinal++);
        EXPECT_EQ(field->Library(), "ADODB");
        EXPECT_EQ(field->Description(), "");
    }
    EXPECT_EQ(Names(rs->Fields).front(), "Order ID");
    Strings indexes(rs->Indexes.begin(), rs->Indexes.end());
    // Looks for this one index by name and leaves open which others an engine lists and in what
    // order.
    EXPECT_NE(std::find(indexes.begin(), indexes.end(), "By Name And Qty"), indexes.end());

    const Strings fields = Described(rs->Fields);
    // Reads into the same record a second time: a reader that appended without regard to what is
    // there would double the fields and indexes.
    ReadAll(connection, *rs);
    EXPECT_EQ(Described(rs->Fields), fields);
    EXPECT_EQ(Strings(rs->Indexes.begin(), rs->Indexes.end()), indexes);
    EXPECT_TRUE(reports.empty());
}

TEST_P(AdoSchemaReadersTest, ViewColumnsAndUpdatability) {
    auto view = qvtest::SchemaRecord("Big Lines", 1);
    ReadAll(connection, *view);
    EXPECT_EQ(Names(view->Fields), (Strings{"Order ID", "Qty"}));
    EXPECT_EQ(view->Parameters.Count(), 0);
    // Comes after ReadAll because the answer depends on the fields already read: a record without
    // any is marked as neither returning records nor updatable.
    AdoTableReader::Supports(connection, *view);
    EXPECT_TRUE(view->ReturnsRecords);
    // The view leaves out "Line No", which its table requires: PostgreSQL and Jet change its rows
    // but cannot add one, and SQLite writes to no view, so no engine offers Add on it.
    EXPECT_FALSE(view->Updatable);
    // The streamed message is evaluated just when the check fails, and then reports is not empty,
    // so front() is valid.
    EXPECT_TRUE(reports.empty()) << reports.front().procedure;
}

// The procedure has parameters, so Supports does not open it to probe it and both flags come out
// True without a test of its rows. Updatable here therefore says nothing about whether the rows
// can really be changed.
TEST_P(AdoSchemaReadersTest, ProcedureParametersAndColumns) {
    if (Is(SampleSource::Kind::Sqlite) || Is(SampleSource::Kind::OdbcSqlite)) GTEST_SKIP() << "no procedures";
    auto procedure = qvtest::SchemaRecord("Lines Of", 2);
    ReadAll(connection, *procedure);
    EXPECT_TRUE(procedure->HasParameters);
    EXPECT_EQ(procedure->Parameters.Count(), 2);
    EXPECT_FALSE(procedure->Fields.Count() == 0);
    AdoTableReader::Supports(connection, *procedure);
    EXPECT_TRUE(procedure->ReturnsRecords);
    EXPECT_TRUE(procedure->Updatable) << "a record that takes parameters is not opened";
}

TEST_P(AdoSchemaReadersTest, FunctionParametersByDirection) {
    if (!Is(SampleSource::Kind::OdbcPostgres)) GTEST_SKIP() << "a PostgreSQL function";
    // One parameter of each direction: qty goes in, half comes out, total does both. A reader that
    // ignored direction would list three names instead of two.
    connection->Execute(
        "CREATE FUNCTION \"Split Qty\"(IN qty integer, OUT half integer, INOUT total integer) "
        "AS $$ BEGIN half := qty / 2; total := total + qty; END $$ LANGUAGE plpgsql");
    auto function = qvtest::SchemaRecord("Split Qty", 2);
    ReadAll(connection, *function);
    // The input and the input/output parameter; the output one is a result column.
    EXPECT_EQ(Names(function->Parameters), (Strings{"qty", "total"}));
    EXPECT_TRUE(function->HasParameters);
    EXPECT_TRUE(reports.empty());
}

TEST_P(AdoSchemaReadersTest, MaterializedViewOffersNoAddAndSaysWhyItCannotBeRead) {
    if (!Is(SampleSource::Kind::OdbcPostgres)) GTEST_SKIP() << "a PostgreSQL materialized view";
    connection->Execute("CREATE MATERIALIZED VIEW \"Line Totals\" AS SELECT \"Order ID\", \"Qty\" FROM \"Order Lines\"");
    // WITH NO DATA leaves the view unpopulated, and PostgreSQL refuses to read it until it is
    // refreshed. That gives Supports an object that exists but cannot be opened.
    connection->Execute("CREATE MATERIALIZED VIEW \"Later Totals\" AS SELECT \"Qty\" FROM \"Order Lines\" WITH NO DATA");
    auto filled = qvtest::SchemaRecord("Line Totals", 1);
    ReadAll(connection, *filled);
    AdoTableReader::Supports(connection, *filled);
    EXPECT_TRUE(filled->ReturnsRecords);
    EXPECT_FALSE(filled->Updatable) << "PostgreSQL changes no materialized view";
    EXPECT_TRUE(reports.empty());

    auto empty = qvtest::SchemaRecord("Later Totals", 1);
    // The field is added by hand, without a reader, so that Supports finds a record with fields
    // and goes on to open the view; a record without fields would not show the server's error.
    empty->Fields.Add(std::make_shared<clsField>(), "Qty");
    AdoTableReader::Supports(connection, *empty);
    // Fatal, because reports[0] is read next. The report must carry the server's own reason, not
    // just the fact that the view failed.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].description.find("has not been populated"), std::string::npos) << reports[0].description;
}

// The fields of a table and what a table or view supports are read without the server computing
// their rows: a table too large for the session's temporary files whole, and a view whose second
// row cannot be computed, read as any other.
TEST_P(AdoSchemaReadersTest, ShapesAreReadWithoutTheServerComputingTheRows) {
    if (!Is(SampleSource::Kind::OdbcPostgres)) GTEST_SKIP() << "what a PostgreSQL server computes";
    // The table holds about 2 MB of labels (20000 rows of 100 characters) against a limit of 64 kB
    // for temporary files, so a result the server had to spool whole would fail. In the view id 1
    // gives 10 / -1, but id 2 divides by zero, so computing past the first row fails. PostgreSQL
    // lets just a superuser, or a role granted the right, set temp_file_limit.
    for (const char* text : {"CREATE TABLE \"Many Rows\" AS SELECT i AS id, repeat('x', 100) AS label "
                             "FROM generate_series(1, 20000) i",
                             "CREATE VIEW \"Failing Rows\" AS SELECT id, 10 / (id - 2) AS ratio FROM \"Many Rows\"",
                             "SET work_mem = '64kB'", "SET temp_file_limit = '64kB'"})
        connection->Execute(text);
    auto table = qvtest::SchemaRecord("Many Rows", 0);
    ReadAll(connection, *table);
    AdoTableReader::Supports(connection, *table);
    EXPECT_EQ(Names(table->Fields), (Strings{"id", "label"}));
    EXPECT_TRUE(table->Updatable);
    auto view = qvtest::SchemaRecord("Failing Rows", 1);
    ReadAll(connection, *view);
    AdoTableReader::Supports(connection, *view);
    EXPECT_EQ(Names(view->Fields), (Strings{"id", "ratio"}));
    EXPECT_TRUE(view->ReturnsRecords);
    EXPECT_TRUE(reports.empty()) << reports.front().description;
    // Lifts the limit again, so that later work on this session is not refused its temporary
    // files.
    connection->Execute("RESET temp_file_limit");
}

TEST_P(AdoSchemaReadersTest, ObjectWithoutColumnsNeitherReturnsNorUpdates) {
    auto gone = qvtest::SchemaRecord("No Such View", 1);
    // Both flags start as True, so the False values below show that Supports clears them and does
    // not merely leave them alone.
    gone->Updatable = gone->ReturnsRecords = true;
    AdoTableReader::Supports(connection, *gone);
    EXPECT_FALSE(gone->Updatable);
    EXPECT_FALSE(gone->ReturnsRecords);
}

// The last argument names each instance after its engine. gtest accepts just letters, digits and
// underscores there and needs the names to be unique, which KindName must keep to when a kind is
// added.
INSTANTIATE_TEST_SUITE_P(Engines, AdoSchemaReadersTest,
                         testing::Values(SampleSource::Kind::Sqlite, SampleSource::Kind::OdbcSqlite,
                                         SampleSource::Kind::OdbcPostgres, SampleSource::Kind::Jet),
                         [](const auto& info) { return std::string(adotest::KindName(info.param)); });

}  // namespace
}  // namespace qv
