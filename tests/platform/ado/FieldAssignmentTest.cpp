// Text a program gives a typed field (rs!Modified = "9/30/2005 10:15:00 AM") is converted as VB
// converts it, through ADO on every engine and through DAO: the date is stored as a date that
// queries compare as one, numbers as numbers; text that is no value of the type raises 13 and a
// number outside the type's range 6, and the field keeps its value.
#include <gtest/gtest.h>

#include "AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/Recordset.h"

namespace {

using adotest::SampleSource;
using daotest::ErrorOf;

// What a field is given, and what it then holds as VB would print it (a number, True, a date).
struct Given {
    const char* field;
    const char* text;
    const char* held;
};

const Given kGiven[] = {
    {"Modified", "9/30/2005 10:15:00 AM", nullptr},  // the date: the engine's own form
    {"Flag", "true", "True"},
    {"Small", "127", "127"},
    {"Qty", " 12 ", "12"},
    {"Amount", "2.5", "2"},  // rounded half to even
    {"Price", "12.34", "12.34"},
    {"Ratio", "0.5", "0.5"},
    {"Measure", "1E3", "1000"},
};

// Text that a field of the type cannot take, and the error it raises.
struct Refused {
    const char* field;
    const char* text;
    long error;
};

const Refused kRefused[] = {
    {"Modified", "not a date", vb::err::TypeMismatch},
    {"Modified", "2/30/2005", vb::err::TypeMismatch},
    {"Flag", "yes", vb::err::TypeMismatch},
    {"Small", "100000", vb::err::Overflow},  // past a byte, and past the engines' small integers
    {"Qty", "40000", vb::err::Overflow},
    {"Qty", "twelve", vb::err::TypeMismatch},
    {"Amount", "3000000000", vb::err::Overflow},
    {"Measure", "0x10", vb::err::TypeMismatch},
};

// The tables each engine holds: Visits, a field of each type; Calls, without a primary key.
struct Engine {
    SampleSource::Kind kind;
    const char* table;  // CREATE TABLE Visits (Id, Modified, Flag, Small, Qty, Amount, Price, Ratio, Measure)
    const char* before2006;  // a count of the rows modified before 2006, in the engine's SQL
    const char* shownDate;   // 9/30/2005 10:15 AM as the provider gives the engine's dates
    const char* calls;       // CREATE TABLE Calls (Called, Remark)
    const char* call;        // a row of Calls, written in the engine's SQL: 9/30/2005, "first"
};

const Engine kEngines[] = {
    {SampleSource::Kind::Jet,
     "CREATE TABLE Visits (Id LONG CONSTRAINT Key PRIMARY KEY, Modified DATETIME, Flag YESNO, Small BYTE, "
     "Qty SHORT, Amount LONG, Price CURRENCY, Ratio SINGLE, Measure DOUBLE)",
     "SELECT Count(*) FROM Visits WHERE Modified < #1/1/2006#", "9/30/2005 10:15:00 AM",
     "CREATE TABLE Calls (Called DATETIME, Remark TEXT(20))", "INSERT INTO Calls VALUES (#9/30/2005#, 'first')"},
    {SampleSource::Kind::Sqlite,
     "CREATE TABLE Visits (Id INTEGER PRIMARY KEY, Modified DATETIME, Flag BOOLEAN, Small TINYINT, "
     "Qty SMALLINT, Amount INTEGER, Price CURRENCY, Ratio SINGLE, Measure DOUBLE)",
     "SELECT Count(*) FROM Visits WHERE Modified < '2006-01-01'", "2005-09-30 10:15:00",
     "CREATE TABLE Calls (Called DATETIME, Remark VARCHAR(20))", "INSERT INTO Calls VALUES ('2005-09-30', 'first')"},
    {SampleSource::Kind::OdbcSqlite,
     "CREATE TABLE Visits (Id INTEGER PRIMARY KEY, Modified TIMESTAMP, Flag BIT, Small TINYINT, "
     "Qty SMALLINT, Amount INTEGER, Price NUMERIC(19,4), Ratio REAL, Measure DOUBLE)",
     "SELECT Count(*) FROM Visits WHERE Modified < '2006-01-01'", "2005-09-30 10:15:00",
     "CREATE TABLE Calls (Called TIMESTAMP, Remark VARCHAR(20))", "INSERT INTO Calls VALUES ('2005-09-30', 'first')"},
    {SampleSource::Kind::OdbcPostgres,
     "CREATE TABLE \"Visits\" (\"Id\" integer PRIMARY KEY, \"Modified\" timestamp, \"Flag\" boolean, "
     "\"Small\" smallint, \"Qty\" smallint, \"Amount\" integer, \"Price\" numeric(19,4), \"Ratio\" real, "
     "\"Measure\" double precision)",
     "SELECT Count(*) FROM \"Visits\" WHERE \"Modified\" < '2006-01-01'", "2005-09-30 10:15:00",
     "CREATE TABLE \"Calls\" (\"Called\" timestamp, \"Remark\" varchar(20))",
     "INSERT INTO \"Calls\" VALUES ('2005-09-30', 'first')"},
};

void PrintTo(const Engine& engine, std::ostream* out) { *out << adotest::KindName(engine.kind); }

class FieldAssignment : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        adotest::ConnectOrSkip(source, connection);
        if (!connection) return;
        connection->Execute(GetParam().table);
    }

    std::shared_ptr<ado::Recordset> Visits() {
        auto rs = ado::Recordset::Create();
        rs->Open("Visits", connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
        return rs;
    }

    long Before2006() {
        auto rs = ado::Recordset::Create();
        rs->Open(GetParam().before2006, connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdText);
        return static_cast<long>(rs->Fields()(0L).Value().ToLong());
    }

    // A value as VB prints it: a number without trailing zeros, True or False, text as it is.
    static std::string Printed(const ado::Variant& value) {
        if (value.IsBoolean()) return value.ToBool() ? "True" : "False";
        if (value.IsString() || value.IsNull()) return value.IsNull() ? "<Null>" : value.ToString();
        return dao::Value(value.ToDouble()).AsString();
    }

    SampleSource source{GetParam().kind};
    std::shared_ptr<ado::Connection> connection;
};

TEST_P(FieldAssignment, TextGivenToATypedFieldIsStoredAsAValueOfItsType) {
    auto rs = Visits();
    rs->AddNew();
    rs->Fields()("Id").SetValue(1);
    for (const Given& g : kGiven) rs->Fields()(g.field).SetValue(ado::Variant(g.text));
    EXPECT_EQ(rs->Fields()("Modified").Value().ToString(), GetParam().shownDate);
    rs->Update();
    EXPECT_EQ(Before2006(), 1);

    auto read = Visits();
    ASSERT_FALSE(read->Eof());
    for (const Given& g : kGiven) {
        SCOPED_TRACE(g.field);
        ado::Variant value = read->Fields()(g.field).Value();
        if (!g.held) {
            EXPECT_EQ(value.ToString(), GetParam().shownDate);
            continue;
        }
        EXPECT_FALSE(value.IsString());
        EXPECT_EQ(Printed(value), g.held);
    }
    // A change writes the date as one too.
    read->Fields()("Modified").SetValue(ado::Variant("1/2/2006"));
    read->Update();
    EXPECT_EQ(Before2006(), 0);
}

TEST_P(FieldAssignment, TextThatIsNoValueOfTheTypeIsRefusedAndTheFieldKeepsItsValue) {
    auto rs = Visits();
    rs->AddNew();
    rs->Fields()("Id").SetValue(1);
    rs->Fields()("Qty").SetValue(7);
    rs->Fields()("Modified").SetValue(ado::Variant("9/30/2005 10:15:00 AM"));
    for (const Refused& r : kRefused) {
        SCOPED_TRACE(std::string(r.field) + " = " + r.text);
        EXPECT_EQ(ErrorOf([&] { rs->Fields()(r.field).SetValue(ado::Variant(r.text)); }), r.error);
    }
    EXPECT_EQ(Printed(rs->Fields()("Qty").Value()), "7");
    EXPECT_EQ(rs->Fields()("Modified").Value().ToString(), GetParam().shownDate);
    EXPECT_TRUE(rs->Fields()("Flag").Value().IsNull());
    rs->Update();
    EXPECT_EQ(Before2006(), 1);
}

// A table without a primary key: a row is found by the values of its fields, a date among them,
// as the engine holds it.
TEST_P(FieldAssignment, ARowFoundByItsDateIsChanged) {
    connection->Execute(GetParam().calls);
    connection->Execute(GetParam().call);
    auto open = [&] {
        auto rs = ado::Recordset::Create();
        rs->Open("Calls", connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
        return rs;
    };
    auto rs = open();
    rs->AddNew();
    rs->Fields()("Called").SetValue(ado::Variant("10/1/2005 9:00 AM"));
    rs->Fields()("Remark").SetValue(ado::Variant("second"));
    rs->Update();
    rs->MoveFirst();
    rs->Fields()("Remark").SetValue(ado::Variant("first, changed"));
    rs->Update();
    rs->MoveNext();
    rs->Fields()("Remark").SetValue(ado::Variant("second, changed"));
    rs->Update();
    auto read = open();
    EXPECT_EQ(adotest::Column(read, "Remark"), (std::vector<std::string>{"first, changed", "second, changed"}));
}

std::string EngineName(const testing::TestParamInfo<Engine>& info) { return adotest::KindName(info.param.kind); }

INSTANTIATE_TEST_SUITE_P(Engines, FieldAssignment, testing::ValuesIn(kEngines), EngineName);

// The same through DAO, on a table recordset and on a dynaset over a query of the table.
TEST(DaoFieldAssignment, TextGivenToATypedFieldIsConvertedOrRefused) {
    daotest::ScratchFolder folder;
    auto db = dao::DBEngine().CreateDatabase(folder.File("visits.mdb"));
    db->Execute(kEngines[0].table);
    for (const char* source : {"Visits", "SELECT * FROM Visits"}) {
        SCOPED_TRACE(source);
        db->Execute("DELETE FROM Visits");
        auto rs = db->OpenRecordset(source, dao::dbOpenDynaset);
        rs->AddNew();
        rs->Fields("Id") = 1;
        for (const Given& g : kGiven) rs->Fields(g.field) = g.text;
        // Text that reads as no value of the field is DAO's 3421 "Data type conversion error.".
        for (const Refused& r : kRefused)
            EXPECT_EQ(ErrorOf([&] { rs->Fields(r.field) = r.text; }), r.error == vb::err::TypeMismatch ? 3421 : r.error)
                << r.field << " = " << r.text;
        EXPECT_EQ(ErrorOf([&] { rs->Fields("Price") = "1E15"; }), vb::err::Overflow);
        EXPECT_EQ(ErrorOf([&] { rs->Fields("Ratio") = "1E39"; }), vb::err::Overflow);
        rs->Update();
        EXPECT_EQ(db->OpenRecordset(kEngines[0].before2006)->Fields(0L).GetValue().AsLong(), 1);

        auto read = db->OpenRecordset("Visits");
        dao::Value modified = read->Fields("Modified").GetValue();
        EXPECT_EQ(modified.GetKind(), dao::Value::Kind::Date);
        EXPECT_EQ(modified.AsString(), "9/30/2005 10:15:00 AM");
        for (const Given& g : kGiven) {
            if (!g.held) continue;
            dao::Value value = read->Fields(g.field).GetValue();
            EXPECT_FALSE(value.IsText()) << g.field;
            EXPECT_EQ(value.AsString(), g.held) << g.field;
        }
    }
}

}  // namespace
