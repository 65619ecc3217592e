// Values written as quoted text into Yes/No, number, currency and date fields: stored as the
// field's type, or the statement refused, the same through DAO SQL, a saved action query, the Jet
// provider's SQL and a recordset's assignment, on a database the program makes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"

namespace {

using Strings = std::vector<std::string>;

constexpr long kMismatchNumber = dao::err::TypeMismatchInCriteria;
constexpr long kOverflow = vb::err::Overflow;
constexpr long kConversionError = 3421;  // "Data type conversion error."

// What a recordset's assignment of text that reads as no value of the field raises: DAO's
// engine its conversion error, ADO VB's own.
long AssignmentMismatch(const std::string& how) {
    return how == "DAO recordset" ? kConversionError : vb::err::TypeMismatch;
}

// A quoted text written into a field, and what the field then holds (its text as DAO reads it,
// and VB's VarType of the value), or the error the write gives.
struct StoreCase {
    const char* field;
    const char* text;
    const char* stored;  // nullptr when refused
    int varType;
    long error;
};

const StoreCase kCases[] = {
    {"Flag", "True", "True", 11, 0},
    {"Flag", "Yes", "True", 11, 0},  // the engine's words: a recordset takes CBool's alone
    {"Flag", "no", "False", 11, 0},
    {"Flag", "0", "False", 11, 0},
    {"Flag", "maybe", nullptr, 0, kMismatchNumber},
    {"B", "12", "12", 17, 0},
    {"B", "300", nullptr, 0, kOverflow},
    {"I", "1,234", "1234", 2, 0},
    {"I", "70000", nullptr, 0, kOverflow},
    {"L", "1,234.5", "1234", 3, 0},
    {"L", "$5", "5", 3, 0},
    {"L", "abc", nullptr, 0, kMismatchNumber},
    {"C", "1,234.5", "1234.5", 6, 0},
    {"C", "-$1,000.25", "-1000.25", 6, 0},
    {"C", "abc", nullptr, 0, kMismatchNumber},
    {"D", "1,234.5", "1234.5", 5, 0},
    {"D", "abc", nullptr, 0, kMismatchNumber},
    {"T", "31/12/2020", "12/31/2020", 7, 0},
    {"T", "February 7, 2022", "2/7/2022", 7, 0},
    {"T", "7-Feb-2022", "2/7/2022", 7, 0},
    {"T", "2022-02-07 10:30", "2/7/2022 10:30:00 AM", 7, 0},
    {"T", "abc", nullptr, 0, kMismatchNumber},
    // Long runs of digits (a bar code, a phone number) are numbers, never a date's parts.
    {"D", "4006381333931", "4006381333931", 5, 0},
    {"C", "5551234567", "5551234567", 6, 0},
    {"L", "12345678901", nullptr, 0, kOverflow},
    {"T", "20220207103000", nullptr, 0, kMismatchNumber},
    {"T", "1/31/20221234567890", nullptr, 0, kMismatchNumber},
};

class JetStoredValues : public testing::Test {
protected:
    void SetUp() override {
        path = folder.File("typed.mdb");
        db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE Typed (ID LONG CONSTRAINT pk PRIMARY KEY, Flag YESNO, B BYTE, I SHORT, L LONG, "
                    "C CURRENCY, D DOUBLE, T DATETIME, Name TEXT(20))");
        db->Execute("INSERT INTO Typed (ID, Name) VALUES (1, 'first')");
    }

    // The value of `field` in the row `id`: its text and VarType.
    std::pair<std::string, int> Stored(const std::string& field, int id) {
        auto rs = db->OpenRecordset("SELECT [" + field + "] FROM Typed WHERE ID = " + std::to_string(id));
        EXPECT_FALSE(rs->Eof());
        if (rs->Eof()) return {"(no row)", -1};
        const dao::Value value = rs->Fields(field).GetValue();
        return {value.Text(), dao::VarType(value)};
    }

    long Rows() { return db->OpenRecordset("SELECT Count(*) AS n FROM Typed")->Fields("n").GetValue().AsLong(); }

    std::shared_ptr<ado::Connection> Provider() {
        if (!connection) connection = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        return connection;
    }

    // Checks what `write` left in row `id` for case `c`: the value stored as the field's type, or
    // the error and nothing written (`rowsBefore` rows, the field of row 1 still Null).
    void Check(const StoreCase& c, const std::string& how, int id, long rowsBefore,
               const std::function<void()>& write) {
        SCOPED_TRACE(how + ": " + c.field + " = '" + c.text + "'");
        const long error = daotest::ErrorOf(write);
        const std::string text = c.text;
        if (how.ends_with("recordset") && (text == "Yes" || text == "no")) {
            EXPECT_EQ(error, AssignmentMismatch(how));
            return;
        }
        if (!c.stored) {
            // An assignment raises its interface's error; the provider reports the engine's as its failure.
            const bool assigned = how.ends_with("recordset");
            const long expected = assigned && c.error == kMismatchNumber ? AssignmentMismatch(how) : c.error;
            const long provided = c.error == kMismatchNumber ? ado::adErrCantConvertValue : ado::adErrProviderFailed;
            EXPECT_EQ(error, how == "Jet provider" ? provided : expected);
            EXPECT_EQ(Rows(), rowsBefore);
            EXPECT_EQ(Stored(c.field, 1).second, 1) << "row 1 keeps Null";
            return;
        }
        ASSERT_EQ(error, 0);
        EXPECT_EQ(Stored(c.field, id), std::make_pair(std::string(c.stored), c.varType));
    }

    vb::ScopedMachineCodePage page{1252};
    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<ado::Connection> connection;
};

// Every path a program writes a quoted value by converts it as the field's type, or refuses it.
TEST_F(JetStoredValues, QuotedTextIsStoredAsTheFieldsTypeOrRefused) {
    int id = 1;
    for (const StoreCase& c : kCases) {
        const std::string field = c.field, text = c.text;
        auto inserted = [&](int key) {
            return "INSERT INTO Typed (ID, [" + field + "]) VALUES ('" + std::to_string(key) + "', '" + text + "')";
        };
        ++id;
        Check(c, "DAO INSERT", id, Rows(), [&] { db->Execute(inserted(id), dao::dbFailOnError); });
        Check(c, "DAO UPDATE", 1, Rows(), [&] {
            db->Execute("UPDATE Typed SET Typed.[" + field + "] = '" + text + "', Name = 'x' WHERE ID = 1",
                        dao::dbFailOnError);
        });
        if (c.stored) db->Execute("UPDATE Typed SET [" + field + "] = Null WHERE ID = 1");
        ++id;
        const std::string saved = "Append" + std::to_string(id);
        auto query = db->CreateQueryDef(saved, inserted(id));
        Check(c, "saved query", id, Rows(), [&] { query->Execute(dao::dbFailOnError); });
        ++id;
        Check(c, "Jet provider", id, Rows(), [&] { Provider()->Execute(inserted(id)); });
        ++id;
        Check(c, "DAO recordset", id, Rows(), [&] {
            auto rs = db->OpenRecordset("Typed", dao::dbOpenDynaset);
            rs->AddNew();
            rs->Fields("ID").SetValue(dao::Value(std::to_string(id)));
            rs->Fields(field).SetValue(dao::Value(text));
            rs->Update();
        });
        ++id;
        Check(c, "ADO recordset", id, Rows(), [&] {
            auto rs = ado::Recordset::Create();
            rs->Open("Typed", Provider(), ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
            rs->AddNew();
            rs->Fields()("ID").SetValue(ado::Variant(std::to_string(id)));
            rs->Fields()(field).SetValue(ado::Variant(text));
            rs->Update();
        });
    }
}

// An empty text box's "" and a word assigned to a DAO recordset's number, currency or date
// field raise the engine's conversion error and change nothing; VB's conversions that succeed
// stand.
TEST_F(JetStoredValues, ARecordsetsAssignmentThatDoesNotConvertIsAConversionError) {
    auto rs = db->OpenRecordset("Typed", dao::dbOpenDynaset);
    rs->Edit();
    for (const char* field : {"B", "I", "L", "C", "D", "T"})
        for (const char* text : {"", "abc", " "}) {
            SCOPED_TRACE(std::string(field) + " = '" + text + "'");
            EXPECT_EQ(daotest::ErrorOf([&] { rs->Fields(field) = text; }), kConversionError);
        }
    rs->Fields("L") = "1,234";
    rs->Fields("C") = "$1,234.50";
    rs->Fields("Flag") = "True";
    rs->Update();
    EXPECT_EQ(Stored("L", 1), std::make_pair(std::string("1234"), 3));
    EXPECT_EQ(Stored("C", 1), std::make_pair(std::string("1234.5"), 6));
    EXPECT_EQ(Stored("Flag", 1), std::make_pair(std::string("True"), 11));
    EXPECT_EQ(Stored("D", 1).second, 1);
    EXPECT_EQ(daotest::ErrorOf([&] {
                  rs->Edit();
                  rs->Fields("B") = "999";
              }),
              kOverflow);
}

// A quoted key of a Long primary key is the number, read back as a Long; an INSERT without a
// list of fields converts each value for the field at its place.
TEST_F(JetStoredValues, QuotedLongKeyIsTheNumber) {
    db->Execute("INSERT INTO Typed (ID, L) VALUES ('42', '7')", dao::dbFailOnError);
    EXPECT_EQ(Stored("ID", 42), std::make_pair(std::string("42"), 3));
    EXPECT_EQ(daotest::ErrorOf([&] { db->Execute("INSERT INTO Typed (ID) VALUES ('forty')", dao::dbFailOnError); }),
              kMismatchNumber);
    db->Execute("INSERT INTO Typed VALUES ('50', 'Yes', '12', '1,234', '$5', '1,234.5', '2.5', '7-Feb-2022', 'n')",
                dao::dbFailOnError);
    const std::pair<const char*, std::pair<std::string, int>> expected[] = {
        {"ID", {"50", 3}}, {"Flag", {"True", 11}}, {"B", {"12", 17}}, {"I", {"1234", 2}}, {"L", {"5", 3}},
        {"C", {"1234.5", 6}}, {"D", {"2.5", 5}}, {"T", {"2/7/2022", 7}}, {"Name", {"n", 8}}};
    for (const auto& [field, value] : expected) EXPECT_EQ(Stored(field, 50), value) << field;
    EXPECT_EQ(Rows(), 3);
}

// A value that is no text goes in as the field's type too: a date into a number, a number into a
// Yes/No field, Null as Null; text into a text field stays the text.
TEST_F(JetStoredValues, OtherValuesTakeTheFieldsType) {
    db->Execute("UPDATE Typed SET Flag = 5, D = #1/2/1900#, T = 2, L = 2.5, I = Null, Name = 1.5 WHERE ID = 1",
                dao::dbFailOnError);
    EXPECT_EQ(Stored("Flag", 1), std::make_pair(std::string("True"), 11));
    EXPECT_EQ(Stored("D", 1), std::make_pair(std::string("3"), 5));
    EXPECT_EQ(Stored("T", 1), std::make_pair(std::string("1/1/1900"), 7));
    EXPECT_EQ(Stored("L", 1), std::make_pair(std::string("2"), 3));
    EXPECT_EQ(Stored("I", 1).second, 1);
    EXPECT_EQ(Stored("Name", 1), std::make_pair(std::string("1.5"), 8));
}

// A value that is no text goes into a Memo field as into a Text field, on every road a value
// takes: 5.0 is "5", never "5.0".
TEST_F(JetStoredValues, AMemoHoldsAValueAsATextFieldDoes) {
    db->Execute("CREATE TABLE Notes (id LONG, t TEXT(50), m MEMO, d DOUBLE)", dao::dbFailOnError);
    db->Execute("INSERT INTO Notes (id, d) VALUES (0, 2.5)", dao::dbFailOnError);
    const char* const values[] = {"5.0", "1.7e23", "d * 2", "d / 4", "1 > 0", "-0.5", "'as written'"};
    int id = 0;
    for (const char* value : values) {
        SCOPED_TRACE(value);
        const std::string n = std::to_string(++id), v = value;
        db->Execute("INSERT INTO Notes (id, t, m) SELECT " + n + ", " + v + ", " + v + " FROM Notes WHERE id = 0",
                    dao::dbFailOnError);
        db->Execute("INSERT INTO Notes (id, t, m, d) VALUES (" + n + "0, " + (v == "d * 2" || v == "d / 4" ? "Null" : v)
                        + ", " + (v == "d * 2" || v == "d / 4" ? "Null" : v) + ", 2.5)",
                    dao::dbFailOnError);
        db->Execute("UPDATE Notes SET t = " + v + ", m = " + v + " WHERE id = " + n + "0", dao::dbFailOnError);
        for (const std::string& row : {n, n + "0"}) {
            const Strings stored = daotest::Rows(*db, "SELECT t, m FROM Notes WHERE id = " + row);
            ASSERT_EQ(stored.size(), 1u);
            const std::string text = stored[0].substr(0, stored[0].find('|'));
            EXPECT_EQ(stored[0], text + "|" + text) << "row " << row;
        }
    }
    EXPECT_EQ(daotest::Rows(*db, "SELECT m FROM Notes WHERE id = 1"), Strings{"5"});
}

// An UPDATE over a join and an INSERT through a saved select query convert for the table they
// reach.
TEST_F(JetStoredValues, WritesThroughJoinsAndSavedQueriesConvert) {
    db->Execute("CREATE TABLE Other (ID LONG, Ok YESNO)");
    db->Execute("INSERT INTO Other (ID) VALUES (1)");
    db->Execute("UPDATE Typed INNER JOIN Other ON Typed.ID = Other.ID SET Other.Ok = 'Yes' WHERE Typed.Name = 'first'",
                dao::dbFailOnError);
    auto rs = db->OpenRecordset("SELECT Ok FROM Other WHERE ID = 1");
    EXPECT_EQ(dao::VarType(rs->Fields("Ok").GetValue()), 11);
    EXPECT_EQ(rs->Fields("Ok").GetValue().Text(), "True");
    db->CreateQueryDef("Firsts", "SELECT * FROM Typed WHERE ID < 100");
    db->Execute("INSERT INTO Firsts (ID, L, T) VALUES ('60', '1,000', 'Mar 1, 2021')", dao::dbFailOnError);
    EXPECT_EQ(Stored("L", 60), std::make_pair(std::string("1000"), 3));
    EXPECT_EQ(Stored("T", 60), std::make_pair(std::string("3/1/2021"), 7));
    EXPECT_EQ(daotest::ErrorOf([&] { db->Execute("UPDATE Firsts SET B = '256' WHERE ID = 60", dao::dbFailOnError); }),
              kOverflow);
}

}  // namespace
