// Values a SELECT writes into a table (INSERT INTO ... SELECT, SELECT ... INTO): each takes the
// type of the field it goes to, or the statement is refused and writes nothing; the table a
// make-table query makes has Jet's types; action queries are not opened as DAO recordsets. Each
// through DAO, saved queries and the Jet provider, on a database the program makes.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/DataTypeEnum.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"

namespace {

using Strings = std::vector<std::string>;

// The error number the tests below expect when a value cannot be read as the type of its field,
// whether it comes from a SELECT, a parameter or a later UPDATE. A number too large for its field
// is a different case and is expected as vb::err::Overflow.
constexpr long kNoValue = dao::err::TypeMismatchInCriteria;  // 3464

// A table of typed fields, and one that keeps the same values as text (dates kept as text are
// the usual thing to move into a Date/Time field).
class SelectedValues : public testing::Test {
protected:
    // Runs before each test, so every test starts from a file of its own with Typed empty and two
    // rows in Kept. The statements run in list order, because the rows need their table first;
    // dbFailOnError makes a failing one raise an error instead of leaving the sample half made.
    void SetUp() override {
        path = folder.File("selected.mdb");
        db = dao::DBEngine().CreateDatabase(path);
        for (const char* sql :
             {"CREATE TABLE Typed (ID LONG CONSTRAINT pk PRIMARY KEY, Flag YESNO, L LONG, C CURRENCY, T DATETIME, "
              "Name TEXT(20))",
              "CREATE TABLE Kept (ID LONG, Flag TEXT(10), L TEXT(10), C TEXT(10), T TEXT(20), Name TEXT(20))",
              "INSERT INTO Kept VALUES (1, 'Yes', '1,234', '$5', '14/07/2004', 'a')",
              "INSERT INTO Kept VALUES (2, 'no', '12', '1,234.5', '7-Feb-2022', 'b')"})
            db->Execute(sql, dao::dbFailOnError);
    }

    // Each row of `table` in ID's order, each value with VB's VarType of it: "5(3)|<Null>|...".
    Strings TypedRows(const std::string& table = "Typed") {
        // Typed and the tables made from it are compared as lists of rows, so the order has to be
        // fixed; the table passed in must therefore have an ID field.
        auto rs = db->OpenRecordset("SELECT * FROM [" + table + "] ORDER BY ID");
        Strings rows;
        for (; !rs->Eof(); rs->MoveNext()) {
            std::string row;
            for (long i = 0; i < rs->Fields().Count(); ++i) {
                const dao::Value value = rs->Fields(i).GetValue();
                // The number in brackets tells apart values whose text is the same: 5(3) is a
                // Long, 5(6) a Currency and 5(8) would be a string. Null is written as a word, so
                // it cannot be taken for an empty text, which would show as (8).
                row += (i ? "|" : "") + (value.IsNull() ? std::string("<Null>")
                                                        : value.Text() + "(" + std::to_string(dao::VarType(value)) + ")");
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Opened at the first call and kept, so the provider roads of a test share one connection and
    // EngineError can look into its Errors afterwards. The file is open through DAO at the same
    // time, and each side has to see what the other wrote.
    std::shared_ptr<ado::Connection> Provider() {
        if (!connection) connection = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        return connection;
    }

    // The engine's error number a call gave: DAO's own, the provider's native one.
    long EngineError(const std::function<void()>& call) {
        // A DAO error number is positive and is returned as it is, and success gives 0. A failed
        // HRESULT is negative, and then the engine's own number is taken from the first entry of
        // the connection's Errors. Testing the sign first keeps a DAO error from being replaced by
        // an entry that an earlier provider call left there; testing the pointer covers a test
        // that has not opened the provider yet.
        const long error = daotest::ErrorOf(call);
        if (error < 0 && connection && connection->Errors().Count() > 0)  // the provider's HRESULT
            return connection->Errors()(0).NativeError;
        return error;
    }

    // Every road a program runs an action query by: each runs `sql` once.
    struct Road {
        const char* name;
        // Takes the fixture as an argument because Roads is static and its lambdas capture
        // nothing; they reach the database, the connection and the counter through it.
        std::function<void(SelectedValues&, const std::string&)> run;
    };
    // A new road added here is run by each test that loops over the list, with all of that test's
    // cases. It must let errors out to the caller, which compares their numbers.
    static std::vector<Road> Roads() {
        return {
            {"DAO Execute", [](SelectedValues& t, const std::string& sql) { t.db->Execute(sql, dao::dbFailOnError); }},
            {"DAO saved query",
             [](SelectedValues& t, const std::string& sql) {
                 // The counter gives each query a new name (Saved1, Saved2 and so on), since the
                 // queries stay in the file for the rest of the test. The ADO saved query road
                 // draws on the same counter, so the two never ask for the same name.
                 t.db->CreateQueryDef("Saved" + std::to_string(++t.saved), sql)->Execute(dao::dbFailOnError);
             }},
            {"ADO Execute", [](SelectedValues& t, const std::string& sql) { t.Provider()->Execute(sql); }},
            {"ADO Recordset.Open",
             [](SelectedValues& t, const std::string& sql) {
                 auto rs = ado::Recordset::Create();
                 rs->Open(sql, t.Provider());
                 // Runs after each successful Open: an action query returns no rows, so there is
                 // nothing to leave open. When Open raises an error this check is skipped and the
                 // error goes to the caller.
                 EXPECT_EQ(rs->State(), ado::adStateClosed);
             }},
            {"ADO Command",
             [](SelectedValues& t, const std::string& sql) {
                 auto command = ado::Command::Create();
                 command->SetActiveConnection(t.Provider());
                 command->SetCommandText(sql);
                 command->Execute();
             }},
            {"ADO saved query",
             [](SelectedValues& t, const std::string& sql) {
                 const std::string name = "Saved" + std::to_string(++t.saved);
                 // The query is saved through DAO and run by name through the provider, so this
                 // road also needs the provider to find a query made on the other connection.
                 t.db->CreateQueryDef(name, sql);
                 auto command = ado::Command::Create();
                 command->SetActiveConnection(t.Provider());
                 command->SetCommandText(name);
                 // Marks the command text as the name of a saved query and not as an SQL
                 // statement.
                 command->SetCommandType(ado::adCmdStoredProc);
                 command->Execute();
             }},
        };
    }

    // Members are destroyed in reverse order: the connection and the database are let go before
    // the folder that holds their file, and the code page stays set until the end. Keep this order
    // when adding members.
    vb::ScopedMachineCodePage page{1252};
    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<ado::Connection> connection;
    int saved = 0;
};

// What the two rows of Kept become in Typed. '1,234' is the Long 1234 and '$5' the Currency 5.
// '14/07/2004' is read with the day first, since 14 can be no month, and so shows as 7/14/2004.
const Strings kBothKept = {"1(3)|True(11)|1234(3)|5(6)|7/14/2004(7)|a(8)",
                           "2(3)|False(11)|12(3)|1234.5(6)|2/7/2022(7)|b(8)"};

TEST_F(SelectedValues, InsertSelectStoresEachValueAsItsFieldsType) {
    // Fields left out of the list stay Null, Flag among them. The grouped case shows that Max and
    // Min work on the texts before any conversion: both names have length 1, so there is one group
    // with a count of 2; '12' is above '1,234' because '2' sorts after the comma, and '14/07/2004'
    // is below '7-Feb-2022' because '1' sorts before '7'. In the UNION the constant row comes once
    // per row of Kept, and the duplicate is dropped before it could break the primary key.
    struct Case {
        const char* sql;
        Strings rows;
    } cases[] = {
        {"INSERT INTO Typed (ID, Flag, L, C, T, Name) SELECT ID, Flag, L, C, T, Name FROM Kept", kBothKept},
        {"INSERT INTO Typed SELECT * FROM Kept;", kBothKept},
        {"INSERT INTO Typed (ID, T) SELECT TOP 1 ID, T FROM Kept ORDER BY ID DESC",
         {"2(3)|<Null>|<Null>|<Null>|2/7/2022(7)|<Null>"}},
        {"INSERT INTO Typed (ID, Flag) SELECT DISTINCT ID + 10, Flag FROM Kept",
         {"11(3)|True(11)|<Null>|<Null>|<Null>|<Null>", "12(3)|False(11)|<Null>|<Null>|<Null>|<Null>"}},
        {"INSERT INTO Typed (ID, C) SELECT ID, C FROM Kept UNION SELECT 3, '-$1,000.25' FROM Kept",
         {"1(3)|<Null>|<Null>|5(6)|<Null>|<Null>", "2(3)|<Null>|<Null>|1234.5(6)|<Null>|<Null>",
          "3(3)|<Null>|<Null>|-1000.25(6)|<Null>|<Null>"}},
        {"INSERT INTO Typed (ID, L, T) SELECT Count(*), Max(L), Min(T) FROM Kept GROUP BY Len(Name)",
         {"2(3)|<Null>|12(3)|<Null>|7/14/2004(7)|<Null>"}},
        {"INSERT INTO Typed (ID, Flag, L, C, T) SELECT '5', 'on', '$7', '$7', '2022-02-07 10:30' FROM Kept WHERE ID = 1",
         {"5(3)|True(11)|7(3)|7(6)|2/7/2022 10:30:00 AM(7)|<Null>"}},
    };
    for (const Road& road : Roads()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(road.name) + ": " + c.sql);
            // The cases reuse the same IDs, so rows left from the case before would break the
            // primary key and spoil the comparison.
            db->Execute("DELETE FROM Typed");
            // A failure ends the test here, because the rows compared next would mean nothing.
            ASSERT_EQ(daotest::ErrorOf([&] { road.run(*this, c.sql); }), 0);
            EXPECT_EQ(TypedRows(), c.rows);
        }
    }
}

// A value that reads as no value of its field's type refuses the statement, and no row is
// written, not even those before it.
TEST_F(SelectedValues, InsertSelectOfAValueNotOfTheTypeWritesNothing) {
    // In the first case row 1 gives a good '5' and row 2 gives 'abc', so a statement that stored
    // rows as it read them would leave row 1 behind. 3000000000 is a proper number but above
    // 2147483647, the largest Long, hence Overflow. The last case selects three columns for two
    // fields and is refused for the count.
    struct Case {
        const char* sql;
        long error;
    } cases[] = {
        {"INSERT INTO Typed (ID, L) SELECT ID, IIf(ID = 1, '5', 'abc') FROM Kept", kNoValue},
        {"INSERT INTO Typed (ID, T) SELECT ID, Name FROM Kept ORDER BY ID", kNoValue},
        {"INSERT INTO Typed (ID, Flag) SELECT ID, IIf(ID = 2, 'maybe', 'Yes') FROM Kept", kNoValue},
        {"INSERT INTO Typed (ID, C) SELECT TOP 2 ID, Name FROM Kept", kNoValue},
        {"INSERT INTO Typed (ID, L) SELECT ID, IIf(ID = 2, 3000000000, 1) FROM Kept", vb::err::Overflow},
        {"INSERT INTO Typed (ID, L) SELECT ID, L, C FROM Kept", dao::err::ValuesAndFieldsDiffer},
    };
    for (const Road& road : Roads()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(road.name) + ": " + c.sql);
            db->Execute("DELETE FROM Typed");
            // EngineError lets one expected number serve the DAO and the provider roads alike.
            EXPECT_EQ(EngineError([&] { road.run(*this, c.sql); }), c.error);
            EXPECT_EQ(TypedRows(), Strings{});
        }
    }
}

// Values given as parameters: a PARAMETERS clause's, and the provider's "?" markers.
TEST_F(SelectedValues, ParameterValuesInTheSelectListAreConverted) {
    // The statements below list T before C, while TypedRows shows the fields in the table's order,
    // with C first.
    const Strings expected = {"1(3)|<Null>|<Null>|5(6)|7/14/2004(7)|<Null>"};
    // Both parameters are declared as Text, so a date or currency type in the result can come only
    // from the fields the values go to.
    auto query = db->CreateQueryDef("Dated", "PARAMETERS [When] Text ( 255 ), [Paid] Text ( 255 ); "
                                             "INSERT INTO Typed (ID, T, C) SELECT ID, [When], [Paid] FROM Kept WHERE ID = 1");
    query->Parameters()("When").SetValue(dao::Value(std::string("14/07/2004")));
    query->Parameters()("Paid").SetValue(dao::Value(std::string("$5")));
    query->Execute(dao::dbFailOnError);
    EXPECT_EQ(TypedRows(), expected);

    // Runs a command through the provider with its values passed to Execute, and returns the
    // engine's error or 0. Emptying Typed first means that the rows found afterwards come from
    // this run alone. The values go by position, so their order must be that of the PARAMETERS
    // clause or of the "?" markers: the date, then the amount.
    auto run = [&](const std::string& text, const std::vector<ado::Variant>& values, long type) {
        db->Execute("DELETE FROM Typed");
        auto command = ado::Command::Create();
        command->SetActiveConnection(Provider());
        command->SetCommandText(text);
        command->SetCommandType(type);
        command->Parameters().Refresh();
        return EngineError([&] { command->Execute(nullptr, values); });
    };
    const std::vector<ado::Variant> given = {ado::Variant(std::string("14/07/2004")), ado::Variant(std::string("$5"))};
    // The query saved through DAO above, now run by its name through the provider.
    EXPECT_EQ(run("Dated", given, ado::adCmdStoredProc), 0);
    EXPECT_EQ(TypedRows(), expected);
    const std::string markers = "INSERT INTO Typed (ID, T, C) SELECT ID, ?, ? FROM Kept WHERE ID = 1";
    EXPECT_EQ(run(markers, given, ado::adCmdText), 0);
    EXPECT_EQ(TypedRows(), expected);
    // "soon" is no date, so the whole row is refused although the amount beside it is good.
    EXPECT_EQ(run(markers, {ado::Variant(std::string("soon")), ado::Variant(std::string("$5"))}, ado::adCmdText), kNoValue);
    EXPECT_EQ(TypedRows(), Strings{});
}

// INSERT ... VALUES without a list of fields gives one value for each field of the table.
TEST_F(SelectedValues, ValuesForAnotherNumberOfFieldsAreRefused) {
    // Typed has six fields; the first statement gives two values and the second seven, so both too
    // few and too many are tried.
    for (const char* sql : {"INSERT INTO Typed VALUES (1, True)",
                            "INSERT INTO Typed VALUES (1, True, 1, 1, #1/1/2000#, 'a', 'more')"}) {
        SCOPED_TRACE(sql);
        // Caught by hand because the message is checked as well as the number, which is all that
        // ErrorOf returns.
        try {
            db->Execute(sql, dao::dbFailOnError);
            // Records the failure without leaving the loop, so the provider is still tried with
            // this statement.
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), dao::err::ValuesAndFieldsDiffer);
            EXPECT_EQ(e.Description(), "Number of query values and destination fields are not the same.");
        }
        EXPECT_EQ(EngineError([&] { Provider()->Execute(sql); }), dao::err::ValuesAndFieldsDiffer);
    }
    EXPECT_EQ(TypedRows(), Strings{});
}

// A make-table query gives each field of its table the type of what fills it, and stores its
// values as that type: a field copied keeps its own (a text its size), a computed one its
// expression's.
TEST_F(SelectedValues, MakeTableFieldsHaveTheirColumnsTypes) {
    // The one row that the expected values are worked out from. With L = 5 and C = 2.5, Twice is
    // 10, Half is 2.5, Paid is 5 and Big is True; Kepts counts the rows of Kept with an ID of 1 or
    // more, which is 2.
    db->Execute("INSERT INTO Typed VALUES (1, True, 5, 2.5, #1/2/2004#, 'a')", dao::dbFailOnError);
    // One entry for each column of the SELECT below, in the same order. A copied text keeps its
    // size of 20 while a computed one gets 255, and L / 2 is a Double although L is a Long.
    struct Column {
        const char* name;
        int type;
        long size;
        long adoType;
        const char* stored;
    } columns[] = {
        {"ID", dao::dbLong, 4, ado::adInteger, "1(3)"},
        {"Flag", dao::dbBoolean, 1, ado::adBoolean, "True(11)"},
        {"C", dao::dbCurrency, 8, ado::adCurrency, "2.5(6)"},
        {"T", dao::dbDate, 8, ado::adDate, "1/2/2004(7)"},
        {"Name", dao::dbText, 20, ado::adVarWChar, "a(8)"},
        {"Twice", dao::dbLong, 4, ado::adInteger, "10(3)"},
        {"Half", dao::dbDouble, 8, ado::adDouble, "2.5(5)"},
        {"Paid", dao::dbCurrency, 8, ado::adCurrency, "5(6)"},
        {"Named", dao::dbText, 255, ado::adVarWChar, "ax(8)"},
        {"Dated", dao::dbDate, 8, ado::adDate, "1/2/2004(7)"},
        {"Big", dao::dbBoolean, 1, ado::adBoolean, "True(11)"},
        {"Latest", dao::dbDate, 8, ado::adDate, "1/2/2004(7)"},
        {"Kepts", dao::dbLong, 4, ado::adInteger, "2(3)"},
    };
    const std::string sql = "SELECT ID, Flag, C, T, Name, L * 2 AS Twice, L / 2 AS Half, C * 2 AS Paid, "
                            "Name & 'x' AS Named, #1/2/2004# AS Dated, L > 1 AS Big, (SELECT Max(T) FROM Typed) AS Latest, "
                            "(SELECT Count(*) FROM Kept AS k WHERE k.ID >= Typed.ID) AS Kepts INTO Made FROM Typed";
    std::string row;
    // Joins the stored values into one row as TypedRows writes it, which is why the entries must
    // keep the order of the select list.
    for (const Column& c : columns) row += (row.empty() ? "" : "|") + std::string(c.stored);
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.name);
        ASSERT_EQ(daotest::ErrorOf([&] { road.run(*this, sql); }), 0);
        auto fresh = dao::DBEngine().OpenDatabase(path);  // the table as a program opening the file sees it
        auto& fields = fresh->TableDefs()("Made").Fields();
        // Ends the test when the count is wrong, before fields are looked up by name.
        ASSERT_EQ(fields.Count(), static_cast<long>(std::size(columns)));
        auto rs = ado::Recordset::Create();
        rs->Open("SELECT * FROM Made", Provider());
        for (const Column& c : columns) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(fields(c.name).Type(), c.type);
            EXPECT_EQ(fields(c.name).Size(), c.size);
            EXPECT_EQ(rs->Fields()(c.name).Type(), c.adoType);
        }
        rs->Close();
        EXPECT_EQ(TypedRows("Made"), Strings{row});
        // What is written later is converted for these fields, or refused.
        for (const char* write : {"INSERT INTO Made (ID, Twice) VALUES (2, 'abc')", "UPDATE Made SET Dated = 'abc'",
                                  "UPDATE Made SET Paid = 'none'"})
            EXPECT_EQ(daotest::ErrorOf([&] { db->Execute(write, dao::dbFailOnError); }), kNoValue) << write;
        // Texts are accepted again when they read as the field's type: '1,234.5' goes into a
        // Double and 'No' into a Yes/No field.
        db->Execute("UPDATE Made SET Half = '1,234.5', Big = 'No'", dao::dbFailOnError);
        EXPECT_EQ(daotest::Rows(*db, "SELECT Half, Big FROM Made"), Strings{"1234.5|False"});
        fresh->Close();
        // The next road makes a table of the same name, so this one has to go, after the recordset
        // and the second database on it are closed.
        db->Execute("DROP TABLE Made");
    }
}

// SELECT * INTO keeps the types and sizes of the fields it copies: texts stay texts of their
// size, not Memo; values stay typed.
TEST_F(SelectedValues, MakeTableOfStarKeepsTheSourcesTypes) {
    db->Execute("INSERT INTO Typed VALUES (1, True, 5, 2.5, #1/2/2004#, 'a')", dao::dbFailOnError);
    db->Execute("SELECT * INTO Copy FROM Typed WHERE ID = 1", dao::dbFailOnError);
    // Typed holds just the row with ID 1, so the filtered copy must equal the whole table.
    EXPECT_EQ(TypedRows("Copy"), TypedRows("Typed"));
    auto& copied = db->TableDefs()("Copy").Fields();
    auto& source = db->TableDefs()("Typed").Fields();
    ASSERT_EQ(copied.Count(), source.Count());
    // Fields are compared by position, so a change in their order fails too.
    for (long i = 0; i < source.Count(); ++i) {
        SCOPED_TRACE(source(i).Name());
        EXPECT_EQ(copied(i).Name(), source(i).Name());
        EXPECT_EQ(copied(i).Type(), source(i).Type());
        EXPECT_EQ(copied(i).Size(), source(i).Size());
    }
    db->Execute("SELECT * INTO Moved FROM Kept", dao::dbFailOnError);
    // Dates kept as text stay text: the type follows the source field, not what its values look
    // like.
    EXPECT_EQ(db->TableDefs()("Moved").Fields()("T").Type(), dao::dbText);
    EXPECT_EQ(db->TableDefs()("Moved").Fields()("T").Size(), 20);
}

// DAO opens no recordset on an action query and runs nothing; the provider runs it and leaves
// the recordset closed, as ADO does.
TEST_F(SelectedValues, ActionQueriesAreNotOpenedAsRecordsets) {
    db->Execute("INSERT INTO Typed (ID, L) VALUES (1, 5)", dao::dbFailOnError);
    const Strings before = TypedRows();
    // These cover make-table, append, update and delete queries, with a bracketed name, DELETE *
    // and a PARAMETERS clause in front, so that a statement cannot be told by its first word
    // alone.
    for (const char* sql :
         {"SELECT * INTO Copy FROM Typed", "SELECT Typed.L INTO [Copy] FROM Typed WHERE ID = 1",
          "INSERT INTO Typed (ID) VALUES (9)", "INSERT INTO Typed SELECT * FROM Kept", "UPDATE Typed SET L = 99",
          "DELETE FROM Typed", "DELETE * FROM Typed", "PARAMETERS [x] Long; DELETE FROM Typed WHERE ID = [x]"}) {
        for (int type : {0, dao::dbOpenSnapshot}) {
            SCOPED_TRACE(sql);
            EXPECT_EQ(daotest::ErrorOf([&] { db->OpenRecordset(sql, type); }), dao::err::InvalidOperation);
            // A query with an empty name is a temporary one that is not saved, so it leaves
            // nothing in the file.
            EXPECT_EQ(daotest::ErrorOf([&] { db->CreateQueryDef("", sql)->OpenRecordset(type); }),
                      dao::err::InvalidOperation);
        }
    }
    // One check after the loop is enough: had any of the statements run, a row would be changed,
    // added or gone, or the table Copy looked for next would exist.
    EXPECT_EQ(TypedRows(), before);
    EXPECT_EQ(daotest::ErrorOf([&] { dao::DBEngine().OpenDatabase(path)->TableDefs()("Copy"); }),
              dao::err::ItemNotFound);

    auto rs = ado::Recordset::Create();
    rs->Open("DELETE FROM Typed WHERE ID = 1", Provider());
    EXPECT_EQ(rs->State(), ado::adStateClosed);
    EXPECT_EQ(daotest::ErrorOf([&] { rs->Eof(); }), ado::adErrObjectClosed);
    // The row with ID 1 was the only one, so an empty table shows that the provider did run the
    // DELETE.
    EXPECT_EQ(TypedRows(), Strings{});
}

}  // namespace
