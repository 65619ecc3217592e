// A Double a field holds reads as text as VB's CStr writes it ("1.23456789012346E+29", "1E-05"),
// and a Double given to a text field is stored in that form, on every engine.
#include <gtest/gtest.h>

#include "AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"

namespace {

using adotest::SampleSource;

// Each test gets a table with one large and one small Double, written by the engine from SQL
// literals, and runs once for every engine listed at the end.
class AdoDoubleText : public testing::TestWithParam<SampleSource::Kind> {
protected:
    void SetUp() override {
        adotest::ConnectOrSkip(source, connection);
        if (!connection) return;
        // Jet has its own names for the column types; the other three engines share one statement.
        connection->Execute(GetParam() == SampleSource::Kind::Jet
                                ? "CREATE TABLE Measures (Id LONG PRIMARY KEY, Reading DOUBLE, Label TEXT(30))"
                                : "CREATE TABLE Measures (Id integer PRIMARY KEY, Reading double precision, Label varchar(30))");
        connection->Execute("INSERT INTO Measures (Id, Reading, Label) VALUES (1, 1.23456789012346E+29, 'large')");
        connection->Execute("INSERT INTO Measures (Id, Reading, Label) VALUES (2, 0.00001, 'small')");
    }

    // Declared before the connection, so it is destroyed after it.
    SampleSource source{GetParam()};
    std::shared_ptr<ado::Connection> connection;
};

TEST_P(AdoDoubleText, DoublesAreWrittenAsVbWritesThem) {
    if (!connection) return;
    auto rs = ado::Recordset::Create();
    // Optimistic locking makes the recordset writable, which the two Update calls below need.
    rs->Open("SELECT Id, Reading, Label FROM Measures ORDER BY Id", connection, ado::adOpenKeyset, ado::adLockOptimistic,
             ado::adCmdText);
    EXPECT_EQ(rs->Fields()("Reading").Value().ToString(), "1.23456789012346E+29");
    // Assigns the Double itself, not its text, so the conversion is left to the text field. The
    // next line stores the row before the move to the second one.
    rs->Fields()("Label").SetValue(rs->Fields()("Reading").Value());
    rs->Update();
    rs->MoveNext();
    // Stored as 0.00001, the value has to come back in exponent form with a two-digit exponent.
    EXPECT_EQ(rs->Fields()("Reading").Value().ToString(), "1E-05");
    rs->Fields()("Label").SetValue(ado::Variant(1e-5));
    rs->Update();
    rs->Close();
    // A new query after Close reads what the engine has stored, not what the recordset still held.
    auto labels = connection->Execute("SELECT Label FROM Measures ORDER BY Id");
    EXPECT_EQ(labels->Fields()(0L).Value().ToString(), "1.23456789012346E+29");
    labels->MoveNext();
    EXPECT_EQ(labels->Fields()(0L).Value().ToString(), "1E-05");
}

INSTANTIATE_TEST_SUITE_P(Engines, AdoDoubleText,
                         testing::Values(SampleSource::Kind::OdbcPostgres, SampleSource::Kind::OdbcSqlite,
                                         SampleSource::Kind::Sqlite, SampleSource::Kind::Jet),
                         [](const auto& info) { return std::string(adotest::KindName(info.param)); });

}  // namespace
