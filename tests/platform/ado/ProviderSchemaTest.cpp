// The sample schema read through every provider: the schema rowsets and the ADOX catalog give
// the same answers wherever the engines agree.
#include <gtest/gtest.h>

#include "AdoTestSupport.h"
#include "platform/ado/Catalog.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"

namespace {

using adotest::Column;
using adotest::SampleSource;
using Strings = std::vector<std::string>;

// Runs the same checks against four providers, with the provider kind as the test parameter. SetUp
// connects the fixture's sample source or skips the test, and the tests then work through that one
// connection: rowsets from Schema, an ado::Catalog, recordsets opened on tables, and commands.
// Expected values are shared, and a test branches on GetParam or HasProcedures only where the
// engines differ. Some tests write to "Order Lines" and others count its three original rows, so
// each must begin with the sample data as first filled.
class ProviderSchema : public testing::TestWithParam<SampleSource::Kind> {
protected:
    void SetUp() override { adotest::ConnectOrSkip(source, connection); }

    // PostgreSQL has a function and Jet a parameter query; SQLite has neither.
    bool HasProcedures() const {
        return GetParam() == SampleSource::Kind::OdbcPostgres || GetParam() == SampleSource::Kind::Jet;
    }

    // Restrictions go by position, and an empty Variant leaves its place open: {{}, {}, "Order
    // Lines"} filters on the third one, the table name. The place differs by rowset; for
    // adSchemaIndexes the table name is the fifth.
    std::shared_ptr<ado::Recordset> Schema(long schema, const std::vector<ado::Variant>& restrictions = {}) {
        return connection->OpenSchema(schema, restrictions);
    }

    // Declared before the connection so that it is destroyed after it: members go in reverse
    // order, and the connection lets go of the database first.
    SampleSource source{GetParam()};
    std::shared_ptr<ado::Connection> connection;
};

TEST_P(ProviderSchema, TablesRowsetListsTheTablesAndTheView) {
    auto rows = Schema(ado::adSchemaTables);
    Strings names, types;
    for (; !rows->Eof(); rows->MoveNext()) {
        std::string type = rows->Fields()("TABLE_TYPE").Value().ToString();
        // Engines may list further types, such as system tables, so rows other than these two are
        // passed over before comparing.
        if (type != "TABLE" && type != "VIEW") continue;
        names.push_back(rows->Fields()("TABLE_NAME").Value().ToString());
        types.push_back(type);
    }
    // The order is part of the check: by type first, then by name. By name alone "Big Lines" would
    // lead; as the one VIEW it comes last.
    EXPECT_EQ(names, (Strings{"Order Lines", "Say \"Hi\"", "Big Lines"}));
    EXPECT_EQ(types, (Strings{"TABLE", "TABLE", "VIEW"}));

    auto views = Schema(ado::adSchemaTables, {{}, {}, {}, "VIEW"});
    EXPECT_EQ(Column(views, "TABLE_NAME"), Strings{"Big Lines"});
}

TEST_P(ProviderSchema, ColumnsRowsetDescribesEachColumn) {
    auto rows = Schema(ado::adSchemaColumns, {{}, {}, "Order Lines"});
    EXPECT_EQ(Column(rows, "COLUMN_NAME"), (Strings{"Order ID", "Line No", "Item's Name", "Qty"}));
    EXPECT_EQ(Column(rows, "ORDINAL_POSITION"), (Strings{"1", "2", "3", "4"}));
    EXPECT_EQ(Column(rows, "IS_NULLABLE"), (Strings{"False", "False", "True", "True"}));
    Strings types = Column(rows, "DATA_TYPE");
    // Stops the test here on a wrong count, since types[0] and types[2] are indexed below.
    ASSERT_EQ(types.size(), 4u);
    EXPECT_EQ(types[0], std::to_string(ado::adInteger));
    // Engines may report different text types for this column, so only the family is checked; the
    // integer column must match exactly.
    EXPECT_TRUE(ado::IsTextType(std::stol(types[2]))) << types[2];
    // Column gives a Null as the text "<Null>"; only the text column has a length.
    EXPECT_EQ(Column(rows, "CHARACTER_MAXIMUM_LENGTH"), (Strings{"<Null>", "<Null>", "50", "<Null>"}));

    // The fourth restriction narrows the rowset to one column, and the quotes inside the table
    // name must reach the engine unharmed.
    auto quoted = Schema(ado::adSchemaColumns, {{}, {}, "Say \"Hi\"", "Note"});
    EXPECT_EQ(Column(quoted, "COLUMN_NAME"), Strings{"Note"});
    auto view = Schema(ado::adSchemaColumns, {{}, {}, "Big Lines"});
    EXPECT_EQ(Column(view, "COLUMN_NAME"), (Strings{"Order ID", "Qty"}));
}

TEST_P(ProviderSchema, IndexesRowsetGivesTheTwoColumnIndexAndThePrimaryKey) {
    auto rows = Schema(ado::adSchemaIndexes, {{}, {}, {}, {}, "Order Lines"});
    Strings named, primary;
    for (; !rows->Eof(); rows->MoveNext()) {
        std::string column = rows->Fields()("COLUMN_NAME").Value().ToString();
        // This index is found by name, but the primary key's rows are found by their flag below,
        // so the test doesn't depend on what an engine calls that index.
        if (rows->Fields()("INDEX_NAME").Value().ToString() == "By Name And Qty") {
            // Packs column, position and uniqueness into one string, so "Qty/2/False" is the
            // second column of a non-unique index.
            named.push_back(column + "/" + rows->Fields()("ORDINAL_POSITION").Value().ToString() + "/" +
                            rows->Fields()("UNIQUE").Value().ToString());
            EXPECT_FALSE(rows->Fields()("PRIMARY_KEY").Value().ToBool());
        }
        if (rows->Fields()("PRIMARY_KEY").Value().ToBool()) primary.push_back(column);
    }
    EXPECT_EQ(named, (Strings{"Item's Name/1/False", "Qty/2/False"}));
    EXPECT_EQ(primary, (Strings{"Order ID", "Line No"}));
}

TEST_P(ProviderSchema, PrimaryKeysRowsetGivesTheKeyColumnsInOrder) {
    auto rows = Schema(ado::adSchemaPrimaryKeys, {{}, {}, "Order Lines"});
    EXPECT_EQ(Column(rows, "COLUMN_NAME"), (Strings{"Order ID", "Line No"}));
    EXPECT_EQ(Column(rows, "ORDINAL"), (Strings{"1", "2"}));
    auto single = Schema(ado::adSchemaPrimaryKeys, {{}, {}, "Say \"Hi\""});
    EXPECT_EQ(Column(single, "COLUMN_NAME"), Strings{"Id"});
}

TEST_P(ProviderSchema, ProceduresAndTheirParameters) {
    auto procedures = Schema(ado::adSchemaProcedures, {{}, {}, "Lines Of"});
    auto parameters = Schema(ado::adSchemaProcedureParameters, {{}, {}, "Lines Of"});
    auto columns = Schema(ado::adSchemaProcedureColumns, {{}, {}, "Lines Of"});
    // The rowsets are opened before this branch on purpose: an engine without procedures must
    // answer with empty rowsets, not raise an error.
    if (!HasProcedures()) {
        EXPECT_TRUE(procedures->Eof());
        EXPECT_TRUE(parameters->Eof());
        return;
    }
    EXPECT_EQ(Column(procedures, "PROCEDURE_NAME"), Strings{"Lines Of"});
    Strings inputs;
    // Only inputs are compared, because a function's result columns may be listed as parameters
    // too.
    for (; !parameters->Eof(); parameters->MoveNext())
        if (parameters->Fields()("PARAMETER_TYPE").Value().ToLong() == ado::DBPARAMTYPE_INPUT)
            inputs.push_back(parameters->Fields()("PARAMETER_NAME").Value().ToString() + ":" +
                             parameters->Fields()("DATA_TYPE").Value().ToString());
    // The 3 after each name is adInteger.
    EXPECT_EQ(inputs, (Strings{"order_id:3", "min_qty:3"}));
    EXPECT_EQ(Column(columns, "COLUMN_NAME"), (Strings{"line", "qty"}));
}

TEST_P(ProviderSchema, ATableNamedInBracketsOpensAndReadsItsRows) {
    auto rs = ado::Recordset::Create();
    rs->Open("[Order Lines]", connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
    EXPECT_EQ(rs->RecordCount(), 3);
    ASSERT_EQ(rs->Fields().Count(), 4);
    EXPECT_EQ(rs->Fields()(2).Name(), "Item's Name");
    EXPECT_EQ(rs->Fields()(2).DefinedSize(), 50);
    EXPECT_EQ(rs->Fields()(0).Type(), ado::adInteger);
    Strings names = Column(rs, "Item's Name");
    // A table opened by name promises no row order, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Strings{"Bolt", "Nut's", "Washer"}));
}

TEST_P(ProviderSchema, ATableRecordsetAddsChangesAndDeletesRowsByTheirKey) {
    auto rs = ado::Recordset::Create();
    rs->Open("Order Lines", connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
    ASSERT_TRUE(rs->Supports(ado::adUpdate | ado::adAddNew | ado::adDelete));
    rs->AddNew();
    rs->Fields()("Order ID").SetValue(3);
    rs->Fields()("Line No").SetValue(1);
    // An apostrophe, double quotes and a byte outside ASCII in one value: it must be stored
    // unchanged whatever quoting or encoding the provider applies.
    rs->Fields()("Item's Name").SetValue("O'Brien \"bolt\" \xC4");
    rs->Fields()("Qty").SetValue(12);
    rs->Update();
    // Find searches forward from the current row, and after Update that is the added one, so the
    // search has to restart from the top. The same holds after Delete below.
    rs->MoveFirst();
    rs->Find("[Item's Name] = 'Washer'");
    // Without a match there is no current row to delete.
    ASSERT_FALSE(rs->Eof());
    rs->Delete();
    rs->MoveFirst();
    rs->Find("Qty = 5");
    rs->Fields()("Qty").SetValue(6);
    rs->Update();
    rs->Close();

    auto check = ado::Recordset::Create();
    // Read through a new recordset, so the values come from the database and not from the rows the
    // first recordset held.
    check->Open("SELECT * FROM " + connection->ActiveSession().QuoteName("Order Lines"), connection, ado::adOpenStatic);
    Strings rows;
    for (; !check->Eof(); check->MoveNext())
        rows.push_back(check->Fields()("Item's Name").Value().ToString() + "/" + check->Fields()("Qty").Value().ToString());
    std::sort(rows.begin(), rows.end());
    // Washer is deleted, Bolt goes from 5 to 6, Nut's is untouched and the new row has 12.
    EXPECT_EQ(rows, (Strings{"Bolt/6", "Nut's/20", "O'Brien \"bolt\" \xC4/12"}));
}

TEST_P(ProviderSchema, AProcedureRunsWithTheParametersItsCommandDerives) {
    auto command = ado::Command::Create();
    command->SetActiveConnection(connection);
    command->SetCommandText("Lines Of");
    command->SetCommandType(ado::adCmdStoredProc);
    // Refresh asks the provider about the named procedure, so the connection, text and type must
    // be set before it.
    command->Parameters().Refresh();
    if (!HasProcedures()) {  // SQLite has none: nothing to derive, nothing to run
        EXPECT_EQ(command->Parameters().Count(), 0);
        // Deriving parameters for a missing procedure gives an empty list quietly; running it is
        // what raises, and the failure is also left in the connection's Errors.
        EXPECT_THROW(command->Execute(), vb::Error);
        EXPECT_GE(connection->Errors().Count(), 1);
        return;
    }
    Strings names;
    for (const auto& parameter : command->Parameters())
        if (parameter->Direction() == ado::adParamInput) names.push_back(parameter->Name());
    EXPECT_EQ(names, (Strings{"order_id", "min_qty"}));
    // Values fill the parameters in order: order_id 1 and min_qty 10 leave the one line whose
    // quantity is 20.
    auto rs = command->Execute(nullptr, {ado::Variant(1), ado::Variant(10)});
    EXPECT_EQ(Column(rs, "qty"), Strings{"20"});
}

TEST_P(ProviderSchema, AnUnknownRowsetRaises3251) {
    try {
        Schema(31);  // adSchemaTableConstraints
        // Reached only if no error was raised. FAIL records the failure and returns, so the catch
        // below isn't involved.
        FAIL();
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.Number(), ado::adErrFeatureNotAvailable);
    }
}

TEST_P(ProviderSchema, CatalogListsTablesWithTheirTypesColumnsIndexesAndKeys) {
    ado::Catalog catalog;
    catalog.SetActiveConnection(connection);
    Strings tables;
    for (const auto& table : catalog.Tables())
        if (table->Type() == "TABLE" || table->Type() == "VIEW") tables.push_back(table->Name() + ":" + table->Type());
    EXPECT_EQ(tables, (Strings{"Order Lines:TABLE", "Say \"Hi\":TABLE", "Big Lines:VIEW"}));

    // Asked for in lower case on purpose: the collection finds items whatever their case. The
    // reference points into the catalog, which must outlive it.
    ado::Table& lines = catalog.Tables()("order lines");
    Strings columns;
    for (const auto& column : lines.Columns()) columns.push_back(column->Name());
    EXPECT_EQ(columns, (Strings{"Order ID", "Line No", "Item's Name", "Qty"}));
    EXPECT_EQ(lines.Columns()("Item's Name").DefinedSize(), 50);
    EXPECT_EQ(lines.Columns()("Order ID").Type(), ado::adInteger);
    // Attributes is a set of bits, so the flag is masked out instead of compared.
    EXPECT_TRUE(lines.Columns()("Qty").Attributes() & ado::adColNullable);
    EXPECT_FALSE(lines.Columns()("Line No").Attributes() & ado::adColNullable);

    ado::Index& index = lines.Indexes()("By Name And Qty");
    EXPECT_FALSE(index.Unique());
    EXPECT_FALSE(index.PrimaryKey());
    ASSERT_EQ(index.Columns().Count(), 2);
    EXPECT_EQ(index.Columns()(0).Name(), "Item's Name");
    EXPECT_EQ(index.Columns()(1).Name(), "Qty");
    long primaryIndexes = 0;
    // Each primary index adds 1, so the sum shows there is exactly one, whatever its name.
    for (const auto& each : lines.Indexes()) primaryIndexes += each->PrimaryKey();
    EXPECT_EQ(primaryIndexes, 1);

    ASSERT_EQ(lines.Keys().Count(), 1);
    EXPECT_EQ(lines.Keys()(0).Type(), ado::adKeyPrimary);
    EXPECT_EQ(lines.Keys()(0).Columns().Count(), 2);
    EXPECT_EQ(lines.Keys()(0).Columns()(1).Name(), "Line No");
}

TEST_P(ProviderSchema, CatalogViewsProceduresAndMissingItems) {
    ado::Catalog catalog;
    catalog.SetActiveConnection(connection);
    ASSERT_EQ(catalog.Views().Count(), 1);
    EXPECT_EQ(catalog.Views()(0).Name(), "Big Lines");
    std::string text = catalog.Views()("Big Lines").Command()->CommandText();
    // The text is fetched for each provider, but its wording is compared for this one alone.
    if (GetParam() == SampleSource::Kind::Sqlite) {
        EXPECT_EQ(text, "SELECT \"Order ID\", \"Qty\" FROM \"Order Lines\" WHERE \"Qty\" > 10");
    }
    Strings procedures;
    for (const auto& procedure : catalog.Procedures()) procedures.push_back(procedure->Name());
    EXPECT_EQ(procedures, HasProcedures() ? Strings{"Lines Of"} : Strings{});
    try {
        catalog.Tables()("No Such Table");
        FAIL();
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.Number(), ado::adErrItemNotFound);
    }
}

// A transaction rolled back leaves the table as it was; one committed keeps the row.
TEST_P(ProviderSchema, TransactionsUndoOrKeepTheirChanges) {
    const std::string table = connection->ActiveSession().QuoteName("Order Lines");
    // Counts over the same connection, so it sees the transaction's own uncommitted row: 4 before
    // the rollback, 3 after it.
    const auto count = [&] { return connection->Execute("SELECT COUNT(*) FROM " + table)->Fields()(0L).Value().ToLong(); };
    const std::string insert = "INSERT INTO " + table + " VALUES (7, 1, 'Pin', 2)";
    connection->BeginTrans();
    connection->Execute(insert);
    EXPECT_EQ(count(), 4);
    connection->RollbackTrans();
    EXPECT_EQ(count(), 3);
    connection->BeginTrans();
    // The same key (7, 1) goes in again, which the primary key would refuse had the rollback left
    // the first row behind.
    connection->Execute(insert);
    connection->CommitTrans();
    EXPECT_EQ(count(), 4);
}

// A table name in brackets or in double quotes (a doubled quote inside read as one) opens the
// table, as the code wizards write it for each engine.
TEST_P(ProviderSchema, ATableNameOpensInBracketsOrDoubleQuotes) {
    // The last literal reaches Open as "Say ""Hi""" and names the table Say "Hi".
    for (const char* name : {"[Order Lines]", "\"Order Lines\"", "\"Say \"\"Hi\"\"\""}) {
        auto rows = ado::Recordset::Create();
        rows->Open(name, connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
        EXPECT_GT(rows->Fields().Count(), 1) << name;
        rows->Close();
    }
}

// "Big Lines" leaves out the required "Line No" of its table: through PostgreSQL's view a row
// could be changed but none added; the table takes both.
TEST_P(ProviderSchema, AViewLeavingOutARequiredColumnTakesNoNewRow) {
    if (GetParam() != SampleSource::Kind::OdbcPostgres) GTEST_SKIP() << "the engine writes through no view here";
    // The table is the counterpart to the view: opened the same way, it must offer adAddNew, so
    // the view's refusal comes from the view itself.
    for (const auto& [name, adds] : std::vector<std::pair<const char*, bool>>{{"Big Lines", false}, {"Order Lines", true}}) {
        auto rows = ado::Recordset::Create();
        rows->Open(name, connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
        EXPECT_TRUE(rows->Supports(ado::adUpdate)) << name;
        EXPECT_EQ(rows->Supports(ado::adAddNew), adds) << name;
        rows->Close();
    }
}

// The last argument names each instance after its kind; GoogleTest requires such names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Providers, ProviderSchema,
                         testing::Values(SampleSource::Kind::Sqlite, SampleSource::Kind::OdbcSqlite,
                                         SampleSource::Kind::OdbcPostgres, SampleSource::Kind::Jet),
                         [](const auto& info) { return std::string(adotest::KindName(info.param)); });

}  // namespace
