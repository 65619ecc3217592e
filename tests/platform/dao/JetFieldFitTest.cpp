// A value written to a field fits the field's type and size, or the write is refused with
// nothing written: every road a program writes by (SQL VALUES and SET, INSERT ... SELECT with
// and without its list, a saved or parameter query, the Jet provider, DAO and ADO recordsets,
// ALTER COLUMN's conversion of the rows), on a database the program makes, the stored text read
// back from the file as SQLite holds it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/DataTypeEnum.h"
#include "platform/ado/Parameters.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Parameter.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"

namespace {

constexpr long kTooSmall = dao::err::FieldTooSmall;

// The text stored in `column` of the row `where` selects, as the file holds it (UTF-8); "<none>"
// when no row or a Null.
std::string StoredUtf8(const std::string& path, const std::string& table, const std::string& column, const std::string& where) {
    sqlite3* db = nullptr;
    std::string text = "<none>";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        const std::string sql = "SELECT \"" + column + "\" FROM \"" + table + "\" WHERE " + where;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW
            && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
            text.assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return text;
}

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// A text (UTF-8) written to a TEXT(5) field, and whether it fits.
struct SizeCase {
    const char* text;
    bool fits;
};

const SizeCase kSizes[] = {
    {"abcde", true},                               // exactly the size
    {"abcdef", false},                             // one over
    {"abcdefghij", false},
    {"", true},
    {"ab cd", true},
    {"abcd  ", false},                             // blanks at the end count
    {"O'Bri", true},
    {"O'Brien", false},
    {"\xC3\x80\xC3\x89\xC3\x8E\xC3\x95\xC3\x9C", true},  // five letters beyond ASCII, ten bytes
    {"\xC3\x80\xC3\x89\xC3\x8E\xC3\x95\xC3\x9C\xC3\x9F", false},
    {"\xDB\x8C\xDB\x8C\xDB\x8C\xDB\x8C\xDB\x8C", true},  // U+06CC five times, beyond code page 1252
    {"\xDB\x8C\xDB\x8C\xDB\x8C\xDB\x8C\xDB\x8C\xDB\x8C", false},
};

// A road a value is written by: it writes `text` (ANSI, the program's form) or the source row
// `source` (whose Name holds the case's UTF-8 text) into Fit's Name of row `id`.
struct Road {
    const char* name;
    // Whether the value comes from the file itself (a source table), kept beyond the code page.
    bool fromFile;
    // Whether the road changes the row ID 1 rather than adding a row.
    bool changes;
};

class JetFieldFit : public testing::Test {
protected:
    void SetUp() override {
        path = folder.File("fit.mdb");
        db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE Fit (ID LONG CONSTRAINT pk PRIMARY KEY, Name TEXT(5), Notes MEMO)");
        db->Execute("CREATE TABLE Src (ID LONG, Target LONG, Name MEMO)");
        db->Execute("INSERT INTO Fit (ID, Name) VALUES (1, 'old')");
        db->Close();
        // The source's texts go in as another program writes them: UTF-8, beyond any code page.
        for (size_t k = 0; k < std::size(kSizes); ++k)
            daotest::RunOnFile(path, "INSERT INTO Src VALUES (" + std::to_string(k) + ", 1, " + Quoted(kSizes[k].text) + ")");
        db = dao::DBEngine().OpenDatabase(path);
    }

    // The DAO type of `table`'s field V, as a database opened anew reads it.
    int TypeOf(const std::string& table) {
        auto fresh = dao::DBEngine().OpenDatabase(path);
        return fresh->TableDefs()(table).Fields()("V").Type();
    }

    long Rows(const std::string& table) {
        return db->OpenRecordset("SELECT Count(*) AS n FROM " + table)->Fields("n").GetValue().AsLong();
    }

    std::shared_ptr<ado::Connection> Provider() {
        if (!connection) connection = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        return connection;
    }

    // Writes case `k` by `road` into row `id` (or row 1 for a road that changes a row).
    void Write(const Road& road, size_t k, int id) {
        const std::string text = vb::Utf8ToAnsi(kSizes[k].text), road_ = road.name;
        const std::string key = std::to_string(id), source = std::to_string(k);
        const std::string values = "INSERT INTO Fit (ID, Name) VALUES (" + key + ", " + Quoted(text) + ")";
        if (road_ == "INSERT VALUES") return (void)db->Execute(values, dao::dbFailOnError);
        if (road_ == "INSERT VALUES in the table's order")
            return (void)db->Execute("INSERT INTO Fit VALUES (" + key + ", " + Quoted(text) + ", Null)", dao::dbFailOnError);
        if (road_ == "UPDATE SET")
            return (void)db->Execute("UPDATE Fit SET Name = " + Quoted(text) + " WHERE ID = 1", dao::dbFailOnError);
        if (road_ == "INSERT SELECT")
            return (void)db->Execute("INSERT INTO Fit (ID, Name) SELECT " + key + ", Name FROM Src WHERE ID = " + source,
                                     dao::dbFailOnError);
        if (road_ == "INSERT SELECT by name")
            return (void)db->Execute("INSERT INTO Fit SELECT " + key + " AS ID, Name FROM Src WHERE ID = " + source,
                                     dao::dbFailOnError);
        if (road_ == "saved query")
            return (void)db->CreateQueryDef("Append" + key, values)->Execute(dao::dbFailOnError);
        if (road_ == "parameter query") {
            auto query = db->CreateQueryDef("", "PARAMETERS [pName] Text; INSERT INTO Fit (ID, Name) VALUES (" + key + ", [pName])");
            query->Parameters()("pName") = dao::Value(text);
            return (void)query->Execute(dao::dbFailOnError);
        }
        if (road_ == "Jet provider") return (void)Provider()->Execute(values);
        if (road_ == "DAO AddNew" || road_ == "DAO Edit") {
            auto rs = db->OpenRecordset("Fit", dao::dbOpenDynaset);
            if (road_ == "DAO Edit") {
                rs->FindFirst("ID = 1");
                rs->Edit();
            } else {
                rs->AddNew();
                rs->Fields("ID").SetValue(dao::Value(id));
            }
            rs->Fields("Name").SetValue(dao::Value(text));
            return rs->Update();
        }
        if (road_ == "ADO AddNew" || road_ == "ADO Edit") {
            auto rs = ado::Recordset::Create();
            rs->Open(road_ == "ADO Edit" ? "SELECT * FROM Fit WHERE ID = 1" : "Fit", Provider(), ado::adOpenKeyset,
                     ado::adLockOptimistic, road_ == "ADO Edit" ? ado::adCmdText : ado::adCmdTable);
            if (road_ == "ADO AddNew") {
                rs->AddNew();
                rs->Fields()("ID").SetValue(ado::Variant(static_cast<long>(id)));
            }
            rs->Fields()("Name").SetValue(ado::Variant(text));
            return rs->Update();
        }
        FAIL() << "no road " << road_;
    }

    vb::ScopedMachineCodePage page{1252};
    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<ado::Connection> connection;
};

const Road kRoads[] = {
    {"INSERT VALUES", false, false},
    {"INSERT VALUES in the table's order", false, false},
    {"UPDATE SET", false, true},
    {"INSERT SELECT", true, false},
    {"INSERT SELECT by name", true, false},
    {"saved query", false, false},
    {"parameter query", false, false},
    {"Jet provider", false, false},
    {"DAO AddNew", false, false},
    {"DAO Edit", false, true},
    {"ADO AddNew", false, false},
    {"ADO Edit", false, true},
};

// Every road x texts at, under and over a Text field's size: stored whole (beyond the code page
// too, where the value comes from the file), or refused with 3163 and nothing written.
TEST_F(JetFieldFit, EveryWriteOfTextFitsItsFieldOrIsRefused) {
    int id = 100;
    for (const Road& road : kRoads) {
        for (size_t k = 0; k < std::size(kSizes); ++k) {
            const SizeCase& c = kSizes[k];
            SCOPED_TRACE(std::string(road.name) + ": '" + c.text + "'");
            ++id;
            db->Execute("UPDATE Fit SET Name = 'old' WHERE ID = 1", dao::dbFailOnError);
            const long rows = Rows("Fit");
            const long error = daotest::ErrorOf([&] { Write(road, k, id); });
            const std::string where = road.changes ? "ID = 1" : "ID = " + std::to_string(id);
            if (!c.fits) {
                const bool provider = std::string(road.name).starts_with("ADO") || std::string(road.name) == "Jet provider";
                EXPECT_EQ(error, provider ? ado::adErrProviderFailed : kTooSmall);
                EXPECT_EQ(Rows("Fit"), rows);
                EXPECT_EQ(StoredUtf8(path, "Fit", "Name", "ID = 1"), "old");
                continue;
            }
            ASSERT_EQ(error, 0);
            const std::string expected = road.fromFile ? c.text : vb::AnsiToUtf8(vb::Utf8ToAnsi(c.text));
            EXPECT_EQ(StoredUtf8(path, "Fit", "Name", where), expected);
        }
    }
}

// The size a write is checked against is the field's as the file holds it now: another
// connection's ALTER COLUMN, widening and narrowing the field between two writes of this one.
TEST_F(JetFieldFit, TheSizeCheckedIsTheFieldsAsItStandsNow) {
    db->Execute("INSERT INTO Fit (ID, Name) VALUES (2, 'abcde')", dao::dbFailOnError);
    auto other = dao::DBEngine().OpenDatabase(path);
    other->Execute("ALTER TABLE Fit ALTER COLUMN Name TEXT(8)", dao::dbFailOnError);
    EXPECT_EQ(daotest::ErrorOf([&] { db->Execute("INSERT INTO Fit (ID, Name) VALUES (3, 'abcdefgh')", dao::dbFailOnError); }), 0);
    EXPECT_EQ(daotest::ErrorOf([&] {
                  db->Execute("INSERT INTO Fit (ID, Name) SELECT 4, Name & 'x' FROM Fit WHERE ID = 2", dao::dbFailOnError);
              }),
              0);
    other->Execute("DELETE FROM Fit WHERE ID > 1", dao::dbFailOnError);
    other->Execute("ALTER TABLE Fit ALTER COLUMN Name TEXT(3)", dao::dbFailOnError);
    other->Close();
    EXPECT_EQ(daotest::ErrorOf([&] { db->Execute("INSERT INTO Fit (ID, Name) VALUES (5, 'abcd')", dao::dbFailOnError); }),
              kTooSmall);
    EXPECT_EQ(daotest::ErrorOf([&] {
                  db->Execute("INSERT INTO Fit (ID, Name) SELECT 6, 'abcd' FROM Fit WHERE ID = 1", dao::dbFailOnError);
              }),
              kTooSmall);
    EXPECT_EQ(Rows("Fit"), 1);
}

// A field's value converted by ALTER COLUMN to another type, and by INSERT ... SELECT from a
// field of that type: what the new field holds as DAO reads it, or the error and nothing changed.
struct ConversionCase {
    const char* from;   // the field's declared type
    const char* value;  // a Jet SQL literal written to it
    const char* to;     // the new type
    const char* held;   // nullptr when refused
    long error;
};

const ConversionCase kConversions[] = {
    {"DATETIME", "#7/14/2004 10:30:00#", "TEXT(30)", "7/14/2004 10:30:00 AM", 0},
    {"DATETIME", "#7/14/2004 10:30:00#", "TEXT(21)", "7/14/2004 10:30:00 AM", 0},
    {"DATETIME", "#7/14/2004 10:30:00#", "TEXT(10)", nullptr, kTooSmall},
    {"DATETIME", "#7/14/2004#", "TEXT(10)", "7/14/2004", 0},
    {"DATETIME", "#10:30:00#", "MEMO", "10:30:00 AM", 0},
    {"DATETIME", "#7/14/2004 12:00:00#", "DOUBLE", "38182.5", 0},
    {"DATETIME", "#7/14/2004#", "LONG", "38182", 0},
    {"DATETIME", "#7/14/2004 06:00:00#", "CURRENCY", "38182.25", 0},
    {"DATETIME", "#7/14/2004#", "SHORT", nullptr, vb::err::Overflow},
    {"DATETIME", "#7/14/2004#", "YESNO", "True", 0},
    {"YESNO", "True", "TEXT(10)", "True", 0},
    {"YESNO", "False", "TEXT(4)", nullptr, kTooSmall},
    {"YESNO", "True", "LONG", "-1", 0},
    {"YESNO", "True", "DOUBLE", "-1", 0},
    {"YESNO", "False", "MEMO", "False", 0},
    {"CURRENCY", "12.5", "TEXT(10)", "12.5", 0},
    {"CURRENCY", "12.5", "LONG", "12", 0},
    {"CURRENCY", "13.5", "SHORT", "14", 0},
    {"CURRENCY", "1.5", "DATETIME", "12/31/1899 12:00:00 PM", 0},
    {"CURRENCY", "0", "YESNO", "False", 0},
    {"DOUBLE", "1234.5678", "TEXT(9)", "1234.5678", 0},
    {"DOUBLE", "1234.5678", "TEXT(4)", nullptr, kTooSmall},
    {"DOUBLE", "1234.5678", "SINGLE", "1234.568", 0},
    {"DOUBLE", "1234.5678", "BYTE", nullptr, vb::err::Overflow},
    {"DOUBLE", "1234.5678", "CURRENCY", "1234.5678", 0},
    {"SINGLE", "0.1", "TEXT(5)", "0.1", 0},
    {"LONG", "70000", "SHORT", nullptr, vb::err::Overflow},
    {"LONG", "70000", "TEXT(5)", "70000", 0},
    {"LONG", "70000", "TEXT(4)", nullptr, kTooSmall},
    {"LONG", "70000", "DOUBLE", "70000", 0},
    {"SHORT", "-300", "TEXT(4)", "-300", 0},
    {"BYTE", "200", "TEXT(3)", "200", 0},
    {"BYTE", "200", "SHORT", "200", 0},
    {"TEXT(10)", "'12'", "BYTE", "12", 0},
    {"TEXT(10)", "'abc'", "LONG", nullptr, dao::err::TypeMismatchInCriteria},
    {"TEXT(10)", "'2004-07-14'", "LONG", nullptr, dao::err::TypeMismatchInCriteria},
    {"TEXT(10)", "'2004-07-14'", "YESNO", nullptr, dao::err::TypeMismatchInCriteria},
    {"TEXT(20)", "'2004-07-14 10:30:00'", "DATETIME", "7/14/2004 10:30:00 AM", 0},
    {"TEXT(10)", "'7/14/2004'", "DATETIME", "7/14/2004", 0},
    {"TEXT(10)", "'yes'", "YESNO", "True", 0},
    {"TEXT(10)", "'abcdefghij'", "TEXT(5)", nullptr, kTooSmall},
    {"TEXT(10)", "'abcde'", "TEXT(5)", "abcde", 0},
    {"TEXT(10)", "'abcdefghij'", "MEMO", "abcdefghij", 0},
    {"MEMO", "'abcdefghij'", "TEXT(10)", "abcdefghij", 0},
    {"MEMO", "'abcdefghijk'", "TEXT(10)", nullptr, kTooSmall},
    {"MEMO", "'1,250.00'", "CURRENCY", "1250", 0},
    {"BINARY(8)", "'abcd'", "TEXT(10)", "abcd", 0},
    {"BINARY(8)", "'007'", "TEXT(3)", "007", 0},
    {"BINARY(8)", "'abcdefg'", "MEMO", "abcdefg", 0},
    {"BINARY(8)", "'abcdefg'", "TEXT(4)", nullptr, kTooSmall},
    {"LONGBINARY", "'1.50'", "TEXT(10)", "1.50", 0},
};

TEST_F(JetFieldFit, AValueOfEachTypeGoesIntoEachTypeAsJetConvertsIt) {
    int n = 0;
    for (const ConversionCase& c : kConversions) {
        SCOPED_TRACE(std::string(c.from) + " " + c.value + " to " + c.to);
        const std::string table = "Conv" + std::to_string(++n), copy = "Copy" + std::to_string(n);
        db->Execute("CREATE TABLE " + table + " (ID LONG, V " + c.from + ")");
        db->Execute("INSERT INTO " + table + " (ID, V) VALUES (1, " + c.value + ")", dao::dbFailOnError);
        db->Execute("CREATE TABLE " + copy + " (ID LONG, V " + c.to + ")");
        const std::string before = daotest::Rows(*db, "SELECT V FROM " + table).at(0);
        const int typeBefore = TypeOf(table);

        const long copied = daotest::ErrorOf([&] {
            db->Execute("INSERT INTO " + copy + " (ID, V) SELECT ID, V FROM " + table, dao::dbFailOnError);
        });
        const long altered = daotest::ErrorOf([&] {
            db->Execute("ALTER TABLE " + table + " ALTER COLUMN V " + c.to, dao::dbFailOnError);
        });
        if (!c.held) {
            EXPECT_EQ(copied, c.error);
            EXPECT_EQ(Rows(copy), 0);
            EXPECT_EQ(altered, c.error);
            EXPECT_EQ(daotest::Rows(*db, "SELECT V FROM " + table), std::vector<std::string>{before}) << "nothing changed";
            EXPECT_EQ(TypeOf(table), typeBefore);
            continue;
        }
        ASSERT_EQ(copied, 0);
        ASSERT_EQ(altered, 0);
        EXPECT_EQ(daotest::Rows(*db, "SELECT V FROM " + copy), std::vector<std::string>{c.held});
        EXPECT_EQ(daotest::Rows(*db, "SELECT V FROM " + table), std::vector<std::string>{c.held});
    }
}

// A value of each type written to a field of each type: what the field then holds as DAO reads
// it, or the error and nothing written. A date reaches a Text or Memo field as CStr writes it
// (the machine's general date: '7/14/2004', '10:30:00 AM'), never as the form it is stored in; a
// text that looks like a date is a text, no day count, in a number or Yes/No field.
struct EachTypeCase {
    const char* value;  // Jet SQL of the value; nullptr where only a program's own value writes it
    dao::Value given;   // the value a program gives a parameter or a recordset; Empty for none
    const char* field;  // a field of Each (below)
    const char* held;   // nullptr when refused
    long error;
};

constexpr long kNoValueOfTheType = dao::err::TypeMismatchInCriteria;

const EachTypeCase kEachType[] = {
    {"#7/14/2004#", dao::Value::Date(38182), "S", "7/14/2004", 0},
    {"#10:30:00#", dao::Value::Date(0.4375), "S", "10:30:00 AM", 0},
    {"#7/14/2004 10:30:00#", dao::Value::Date(38182.4375), "S", "7/14/2004 10:30:00 AM", 0},
    {"#7/14/2004 10:30:00#", dao::Value::Date(38182.4375), "M", "7/14/2004 10:30:00 AM", 0},
    {"#7/14/2004#", dao::Value::Date(38182), "S10", "7/14/2004", 0},
    {"#7/14/2004 10:30:00#", dao::Value::Date(38182.4375), "S10", nullptr, kTooSmall},
    {"DateSerial(2004, 7, 14)", {}, "S", "7/14/2004", 0},
    {"#7/14/2004# + 1", {}, "M", "7/15/2004", 0},
    {"DateAdd('h', 1, #7/14/2004 10:30:00#)", {}, "S", "7/14/2004 11:30:00 AM", 0},
    {"#7/14/2004# - #7/13/2004#", {}, "S", "1", 0},
    {"IIf(1 = 0, #7/14/2004#, 'n/a')", {}, "S", "n/a", 0},
    {"#7/14/2004 12:00:00#", dao::Value::Date(38182.5), "D", "38182.5", 0},
    {"#7/14/2004#", dao::Value::Date(38182), "L", "38182", 0},
    {"#7/14/2004#", dao::Value::Date(38182), "B", nullptr, vb::err::Overflow},
    {"#7/14/2004#", dao::Value::Date(38182), "T", "7/14/2004", 0},
    {"'2004-07-14'", dao::Value("2004-07-14"), "S", "2004-07-14", 0},
    {"'2004-07-14 10:30:00'", dao::Value("2004-07-14 10:30:00"), "M", "2004-07-14 10:30:00", 0},
    {"'2004-07-14'", dao::Value("2004-07-14"), "T", "7/14/2004", 0},
    {"'2004-07-14'", dao::Value("2004-07-14"), "L", nullptr, kNoValueOfTheType},
    {"'2004-07-14'", dao::Value("2004-07-14"), "D", nullptr, kNoValueOfTheType},
    {"'2004-07-14'", dao::Value("2004-07-14"), "C", nullptr, kNoValueOfTheType},
    {"'2004-07-14'", dao::Value("2004-07-14"), "Y", nullptr, kNoValueOfTheType},
    {"'7/14/2004'", dao::Value("7/14/2004"), "L", nullptr, kNoValueOfTheType},
    {"'1,234.5'", dao::Value("1,234.5"), "C", "1234.5", 0},
    {"'12'", dao::Value("12"), "B", "12", 0},
    {"12", dao::Value(12), "S", "12", 0},
    {"2.5", dao::Value(2.5), "M", "2.5", 0},
    {"1E+20", dao::Value(1e20), "S", "1E+20", 0},
    {"70000", dao::Value(70000), "B", nullptr, vb::err::Overflow},
    {"-2.5", dao::Value(-2.5), "L", "-2", 0},
    {"1E+20", dao::Value(1e20), "C", nullptr, vb::err::Overflow},
    {nullptr, dao::Value::CurrencyScaled(INT64_MAX), "C", "922337203685477.5807", 0},
    {nullptr, dao::Value::CurrencyScaled(INT64_MIN), "C", "-922337203685477.5808", 0},
    {"True", {}, "S", "-1", 0},
    {"(1 > 0)", {}, "L", "-1", 0},
    {"False", {}, "Y", "False", 0},
    {"Null", {}, "S", "<Null>", 0},
};

// A single literal a DEFAULT may give: a #date#, a 'text' or a number.
bool IsLiteral(const std::string& value) {
    if (value.size() > 1 && (value.front() == '#' || value.front() == '\''))
        return value.find(value.front(), 1) == value.size() - 1;
    char* end = nullptr;
    std::strtod(value.c_str(), &end);
    return !value.empty() && *end == '\0';
}

// The type a parameter is declared of for `given`: Jet's (PARAMETERS) and ADO's (0: no ADO
// value stands for it).
std::pair<std::string, long> ParameterType(const dao::Value& given) {
    switch (given.GetKind()) {
    case dao::Value::Kind::Date: return {"DateTime", ado::adDate};
    case dao::Value::Kind::String: return {"Text", 0};  // ADO binds a text as it is
    case dao::Value::Kind::Long: return {"Long", ado::adInteger};
    case dao::Value::Kind::Double: return {"Double", ado::adDouble};
    default: return {"", 0};  // Currency's limits are written by a recordset here
    }
}

TEST_F(JetFieldFit, AValueOfEachTypeIsWrittenToEachTypeAsJetWritesItOnEveryRoad) {
    const char* const declared[][2] = {{"S", "TEXT(30)"}, {"S10", "TEXT(10)"}, {"M", "MEMO"},    {"L", "LONG"},
                                       {"B", "BYTE"},     {"D", "DOUBLE"},    {"C", "CURRENCY"}, {"Y", "YESNO"},
                                       {"T", "DATETIME"}};
    std::string fields;
    for (const auto& [name, type] : declared) fields += std::string(", ") + name + " " + type;
    db->Execute("CREATE TABLE Each (ID LONG CONSTRAINT epk PRIMARY KEY" + fields + ")");
    db->Execute("CREATE TABLE One (ID LONG)");
    db->Execute("INSERT INTO One (ID) VALUES (1)");
    const char* const roads[] = {"INSERT VALUES", "UPDATE SET",     "INSERT SELECT", "INSERT SELECT by name",
                                 "saved query",   "Jet provider",   "Jet provider stored query", "DEFAULT",
                                 "parameter query", "ADO parameter", "DAO recordset"};
    int id = 100;
    for (const EachTypeCase& c : kEachType) {
        const std::string field = c.field, value = c.value ? c.value : "";
        const auto [jetType, adoType] = ParameterType(c.given);
        for (const std::string road : roads) {
            const bool sql = road.find("parameter") == std::string::npos && road != "DAO recordset" && road != "DEFAULT";
            if ((sql && !c.value) || (road == "DEFAULT" && !IsLiteral(value))) continue;
            if ((road == "parameter query" && jetType.empty()) || (road == "ADO parameter" && adoType == 0)) continue;
            if (road == "DAO recordset" && c.given.IsEmpty()) continue;
            SCOPED_TRACE(road + ": " + (c.value ? value : c.given.Text()) + " into " + field);
            const std::string key = std::to_string(++id);
            const std::string table = road == "DEFAULT" ? "Def" + key : "Each";
            const std::string values = "INSERT INTO Each (ID, " + field + ") VALUES (" + key + ", " + value + ")";
            if (road == "UPDATE SET") db->Execute("INSERT INTO Each (ID) VALUES (" + key + ")", dao::dbFailOnError);
            const long error = daotest::EngineErrorOf([&] {
                if (road == "INSERT VALUES") db->Execute(values, dao::dbFailOnError);
                if (road == "UPDATE SET")
                    db->Execute("UPDATE Each SET " + field + " = " + value + " WHERE ID = " + key, dao::dbFailOnError);
                if (road == "INSERT SELECT")
                    db->Execute("INSERT INTO Each (ID, " + field + ") SELECT " + key + ", " + value + " FROM One",
                                dao::dbFailOnError);
                if (road == "INSERT SELECT by name")
                    db->Execute("INSERT INTO Each SELECT " + key + " AS ID, " + value + " AS " + field + " FROM One",
                                dao::dbFailOnError);
                if (road == "saved query") db->CreateQueryDef("Put" + key, values)->Execute(dao::dbFailOnError);
                if (road == "Jet provider") Provider()->Execute(values);
                if (road == "Jet provider stored query") {
                    db->CreateQueryDef("Stored" + key, values);
                    auto command = ado::Command::Create();
                    command->SetActiveConnection(Provider());
                    command->SetCommandText("Stored" + key);
                    command->SetCommandType(ado::adCmdStoredProc);
                    command->Execute();
                }
                if (road == "DEFAULT") {
                    db->Execute("CREATE TABLE " + table + " (ID LONG, " + field + " " + [&] {
                        for (const auto& [name, type] : declared)
                            if (field == name) return std::string(type);
                        return std::string();
                    }() + " DEFAULT " + value + ")", dao::dbFailOnError);
                    db->Execute("INSERT INTO " + table + " (ID) VALUES (" + key + ")", dao::dbFailOnError);
                }
                if (road == "parameter query") {
                    auto query = db->CreateQueryDef("", "PARAMETERS p " + jetType + "; INSERT INTO Each (ID, " + field
                                                            + ") VALUES (" + key + ", p)");
                    query->Parameters()("p") = c.given;
                    query->Execute(dao::dbFailOnError);
                }
                if (road == "ADO parameter") {
                    auto command = ado::Command::Create();
                    command->SetActiveConnection(Provider());
                    command->SetCommandText("INSERT INTO Each (ID, " + field + ") VALUES (" + key + ", ?)");
                    const ado::Variant given = c.given.GetKind() == dao::Value::Kind::Date ? ado::Variant(c.given.AsString())
                                               : c.given.GetKind() == dao::Value::Kind::Long ? ado::Variant(c.given.AsLong())
                                                                                             : ado::Variant(c.given.AsDouble());
                    command->Parameters().Append(command->CreateParameter("p", adoType, ado::adParamInput, 0, given));
                    command->Execute();
                }
                if (road == "DAO recordset") {
                    auto rs = db->OpenRecordset("Each", dao::dbOpenDynaset);
                    rs->AddNew();
                    rs->Fields("ID").SetValue(dao::Value(id));
                    rs->Fields(field).SetValue(c.given);
                    rs->Update();
                }
            }, Provider());
            const std::string where = " WHERE ID = " + key;
            if (!c.held) {
                // A recordset's assignment of text that reads as none is the engine's conversion error.
                const long expected = road == "DAO recordset" && c.error == kNoValueOfTheType ? 3421 : c.error;
                EXPECT_EQ(error, expected);
                if (road == "DEFAULT") {
                    EXPECT_EQ(daotest::ErrorOf([&] { dao::DBEngine().OpenDatabase(path)->TableDefs()(table); }),
                              dao::err::ItemNotFound);
                    continue;
                }
                EXPECT_EQ(daotest::Rows(*db, "SELECT " + field + " FROM Each" + where),
                          road == "UPDATE SET" ? std::vector<std::string>{"<Null>"} : std::vector<std::string>{});
                continue;
            }
            EXPECT_EQ(error, 0);
            EXPECT_EQ(daotest::Rows(*db, "SELECT " + field + " FROM " + table + where), std::vector<std::string>{c.held});
        }
    }
}

// Bytes written to a BINARY(4) field by every road: held whole up to the field's size, or the
// write refused with 3163 and nothing written. SQL's literals are texts, whose bytes are written
// as they are, also where they look like a number ('007', ' 1.5', '1e3'), and into a LONGBINARY
// field beside it.
TEST_F(JetFieldFit, EveryWriteOfBytesFitsItsBinaryFieldOrIsRefused) {
    db->Execute("CREATE TABLE Bin (ID LONG CONSTRAINT bpk PRIMARY KEY, B BINARY(4), L LONGBINARY)");
    db->Execute("CREATE TABLE BinSrc (ID LONG, B LONGBINARY)");
    db->Execute("INSERT INTO Bin (ID) VALUES (1)");
    db->CreateQueryDef("AppendBytes", "PARAMETERS pID Long, pB Binary; INSERT INTO Bin (ID, B) VALUES ([pID], [pB])");
    const std::string kBytes[] = {"abc", "abcd", "abcde", std::string("\x01\x00\x02\x03\xFF", 5), "abcdefgh",
                                  "007", " 1.5", "1e3", "0.10", "12345"};
    for (size_t k = 0; k < std::size(kBytes); ++k) {
        auto source = db->OpenRecordset("BinSrc", dao::dbOpenDynaset);
        source->AddNew();
        source->Fields("ID").SetValue(dao::Value(static_cast<int>(k)));
        source->Fields("B").SetValue(dao::Value::Binary(kBytes[k]));
        source->Update();
    }
    // The roads that write a text (SQL's literal, a text parameter), and those of them that write
    // the LONGBINARY field too.
    const std::string textRoads[] = {"INSERT VALUES", "UPDATE SET", "Jet provider", "INSERT SELECT of text", "DEFAULT",
                                     "ALTER COLUMN from Text", "ADO text parameter"};
    const std::string bothFields[] = {"INSERT VALUES", "UPDATE SET", "Jet provider", "INSERT SELECT of text", "DEFAULT",
                                      "ADO text parameter"};
    const char* roads[] = {"INSERT VALUES",      "UPDATE SET",           "INSERT SELECT", "INSERT SELECT by name",
                           "parameter query",    "Jet provider",         "DAO AddNew",    "DAO Edit",
                           "ADO AddNew",         "ALTER COLUMN",         "INSERT SELECT of text", "DEFAULT",
                           "ALTER COLUMN from Text", "ADO text parameter"};
    int id = 100;
    for (const std::string road : roads) {
        for (size_t k = 0; k < std::size(kBytes); ++k) {
            const std::string& bytes = kBytes[k];
            const bool literal = std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= ' ' && c < 0x7F && c != '\''; });
            const bool text = std::find(std::begin(textRoads), std::end(textRoads), road) != std::end(textRoads);
            const bool both = std::find(std::begin(bothFields), std::end(bothFields), road) != std::end(bothFields);
            if (text && !literal) continue;
            SCOPED_TRACE(road + ": '" + bytes + "'");
            const bool changes = road == "UPDATE SET" || road == "DAO Edit";
            const std::string key = std::to_string(++id), source = std::to_string(k), quoted = "'" + bytes + "'";
            const std::string values = "INSERT INTO Bin (ID, B, L) VALUES (" + key + ", " + quoted + ", " + quoted + ")";
            const std::string table = road == "DEFAULT" ? "BinDefault" + key : "Bin";
            db->Execute("UPDATE Bin SET B = Null, L = Null WHERE ID = 1", dao::dbFailOnError);
            const long rows = Rows("Bin");
            const long error = daotest::EngineErrorOf([&] {
                if (road == "INSERT VALUES") db->Execute(values, dao::dbFailOnError);
                if (road == "UPDATE SET")
                    db->Execute("UPDATE Bin SET B = " + quoted + ", L = " + quoted + " WHERE ID = 1", dao::dbFailOnError);
                if (road == "INSERT SELECT")
                    db->Execute("INSERT INTO Bin (ID, B) SELECT " + key + ", B FROM BinSrc WHERE ID = " + source,
                                dao::dbFailOnError);
                if (road == "INSERT SELECT by name")
                    db->Execute("INSERT INTO Bin SELECT " + key + " AS ID, B FROM BinSrc WHERE ID = " + source,
                                dao::dbFailOnError);
                if (road == "INSERT SELECT of text")
                    db->Execute("INSERT INTO Bin (ID, B, L) SELECT " + key + ", " + quoted + ", " + quoted
                                    + " FROM BinSrc WHERE ID = " + source,
                                dao::dbFailOnError);
                if (road == "parameter query") {
                    auto& query = db->QueryDefs()("AppendBytes");
                    query.Parameters()("pID") = dao::Value(id);
                    query.Parameters()("pB") = dao::Value::Binary(bytes);
                    query.Execute(dao::dbFailOnError);
                }
                if (road == "Jet provider") Provider()->Execute(values);
                if (road == "ADO text parameter") {
                    auto command = ado::Command::Create();
                    command->SetActiveConnection(Provider());
                    command->SetCommandText("INSERT INTO Bin (ID, B, L) VALUES (" + key + ", ?, ?)");
                    for (const char* name : {"pB", "pL"})
                        command->Parameters().Append(
                            command->CreateParameter(name, ado::adVarWChar, ado::adParamInput, 10, ado::Variant(bytes)));
                    command->Execute();
                }
                if (road == "DEFAULT") {
                    db->Execute("CREATE TABLE " + table + " (ID LONG, B BINARY(4) DEFAULT " + quoted + ", L LONGBINARY DEFAULT "
                                    + quoted + ")",
                                dao::dbFailOnError);
                    db->Execute("INSERT INTO " + table + " (ID) VALUES (" + key + ")", dao::dbFailOnError);
                }
                if (road == "DAO AddNew" || road == "DAO Edit") {
                    auto rs = db->OpenRecordset(road == "DAO Edit" ? "SELECT * FROM Bin WHERE ID = 1" : "Bin", dao::dbOpenDynaset);
                    if (road == "DAO Edit") {
                        rs->Edit();
                    } else {
                        rs->AddNew();
                        rs->Fields("ID").SetValue(dao::Value(id));
                    }
                    rs->Fields("B").SetValue(dao::Value::Binary(bytes));
                    rs->Update();
                }
                if (road == "ADO AddNew") {
                    auto rs = ado::Recordset::Create();
                    rs->Open("Bin", Provider(), ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
                    rs->AddNew();
                    rs->Fields()("ID").SetValue(ado::Variant(static_cast<long>(id)));
                    rs->Fields()("B").SetValue(ado::Variant(ado::Variant::Bytes(bytes.begin(), bytes.end())));
                    rs->Update();
                }
                if (road == "ALTER COLUMN" || road == "ALTER COLUMN from Text") {
                    const bool fromText = road == "ALTER COLUMN from Text";
                    db->Execute("CREATE TABLE Narrowed" + key + " (ID LONG, B " + (fromText ? "TEXT(10)" : "BINARY(10)") + ")");
                    db->Execute(fromText ? "INSERT INTO Narrowed" + key + " VALUES (" + key + ", " + quoted + ")"
                                         : "INSERT INTO Narrowed" + key + " SELECT ID, B FROM BinSrc WHERE ID = " + source,
                                dao::dbFailOnError);
                    db->Execute("ALTER TABLE Narrowed" + key + " ALTER COLUMN B BINARY(4)", dao::dbFailOnError);
                    db->Execute("INSERT INTO Bin SELECT " + key + " AS ID, B FROM Narrowed" + key, dao::dbFailOnError);
                }
            }, Provider());
            if (bytes.size() > 4) {
                EXPECT_EQ(error, kTooSmall);
                EXPECT_EQ(Rows("Bin"), rows);
                EXPECT_TRUE(db->OpenRecordset("SELECT B FROM Bin WHERE ID = 1")->Fields("B").GetValue().IsNull());
                if (road == "DEFAULT") {
                    EXPECT_EQ(daotest::ErrorOf([&] { dao::DBEngine().OpenDatabase(path)->TableDefs()(table); }),
                              dao::err::ItemNotFound);
                }
                continue;
            }
            ASSERT_EQ(error, 0);
            auto rs = db->OpenRecordset("SELECT B, L FROM " + table + " WHERE ID = " + (changes ? std::string("1") : key));
            ASSERT_FALSE(rs->Eof());
            EXPECT_EQ(rs->Fields("B").GetValue().Bytes(), bytes);
            if (both) {
                EXPECT_EQ(rs->Fields("L").GetValue().Bytes(), bytes);
            }
        }
    }
}

// A column's DEFAULT is a value written to every row added without the field (and, for a field
// ALTER TABLE adds, to every row there): held as the field's type holds it, or the definition
// is refused with the error a statement writing it gives and nothing made.
struct DefaultCase {
    const char* declared;  // the field's type
    const char* value;     // the DEFAULT's literal
    const char* held;      // as DAO reads it; nullptr when refused
    int varType;
    long error;
};

const DefaultCase kDefaults[] = {
    {"TEXT(3)", "'abc'", "abc", 8, 0},
    {"TEXT(3)", "'abcd'", nullptr, 0, kTooSmall},
    {"TEXT(3)", "'ab  '", nullptr, 0, kTooSmall},
    {"TEXT(3)", "'\xC0\xC9\xCE\xD5'", nullptr, 0, kTooSmall},
    {"TEXT(2)", "12", "12", 8, 0},
    {"TEXT(2)", "123", nullptr, 0, kTooSmall},
    {"TEXT(5)", "True", "-1", 8, 0},
    {"MEMO", "'abcdefghij'", "abcdefghij", 8, 0},
    {"BYTE", "255", "255", 17, 0},
    {"BYTE", "256", nullptr, 0, vb::err::Overflow},
    {"BYTE", "-1", nullptr, 0, vb::err::Overflow},
    {"SHORT", "-3", "-3", 2, 0},
    {"SHORT", "32768", nullptr, 0, vb::err::Overflow},
    {"LONG", "2147483648", nullptr, 0, vb::err::Overflow},
    {"LONG", "'1,250'", "1250", 3, 0},
    {"LONG", "' 12 '", "12", 3, 0},
    {"LONG", "'abc'", nullptr, 0, dao::err::TypeMismatchInCriteria},
    {"LONG", "''", nullptr, 0, dao::err::TypeMismatchInCriteria},
    {"SINGLE", "3.5e38", nullptr, 0, vb::err::Overflow},
    {"DOUBLE", "'1,234.5'", "1234.5", 5, 0},
    {"CURRENCY", "'$7.50'", "7.5", 6, 0},
    {"CURRENCY", "'(4)'", "-4", 6, 0},
    {"CURRENCY", "1E+16", nullptr, 0, vb::err::Overflow},
    {"YESNO", "'Yes'", "True", 11, 0},
    {"YESNO", "True", "True", 11, 0},
    {"YESNO", "'maybe'", nullptr, 0, dao::err::TypeMismatchInCriteria},
    {"DATETIME", "'1/2/2003'", "1/2/2003", 7, 0},
    {"DATETIME", "#12/31/9999#", "12/31/9999", 7, 0},
    {"DATETIME", "'abc'", nullptr, 0, dao::err::TypeMismatchInCriteria},
};

// Every DEFAULT x CREATE TABLE (DAO and the Jet provider, a row then added by SQL and by each
// recordset) and ALTER TABLE ... ADD COLUMN on a table holding a row.
TEST_F(JetFieldFit, ADefaultIsHeldAsItsFieldsTypeOrTheDefinitionIsRefused) {
    int n = 0;
    for (const DefaultCase& c : kDefaults) {
        SCOPED_TRACE(std::string(c.declared) + " DEFAULT " + vb::AnsiToUtf8(c.value));
        const std::string made = "Made" + std::to_string(++n), added = "Added" + std::to_string(n);
        const std::string definition = std::string("V ") + c.declared + " DEFAULT " + c.value;
        const long created = daotest::ErrorOf([&] {
            db->Execute("CREATE TABLE " + made + " (ID LONG, " + definition + ")", dao::dbFailOnError);
        });
        const long provided = daotest::EngineErrorOf(
            [&] { Provider()->Execute("CREATE TABLE P" + made + " (ID LONG, " + definition + ")"); }, Provider());
        db->Execute("CREATE TABLE " + added + " (ID LONG)");
        db->Execute("INSERT INTO " + added + " (ID) VALUES (1)");
        const long altered = daotest::ErrorOf([&] {
            db->Execute("ALTER TABLE " + added + " ADD COLUMN " + definition, dao::dbFailOnError);
        });
        auto fresh = dao::DBEngine().OpenDatabase(path);
        if (!c.held) {
            EXPECT_EQ(created, c.error);
            EXPECT_EQ(provided, c.error);
            EXPECT_EQ(altered, c.error);
            EXPECT_EQ(daotest::ErrorOf([&] { fresh->TableDefs()(made); }), dao::err::ItemNotFound);
            EXPECT_EQ(daotest::ErrorOf([&] { fresh->TableDefs()("P" + made); }), dao::err::ItemNotFound);
            EXPECT_EQ(fresh->TableDefs()(added).Fields().Count(), 1);
            continue;
        }
        ASSERT_EQ(created, 0);
        ASSERT_EQ(provided, 0);
        ASSERT_EQ(altered, 0);
        db->Execute("INSERT INTO " + made + " (ID) VALUES (1)", dao::dbFailOnError);
        Provider()->Execute("INSERT INTO P" + made + " (ID) VALUES (1)");
        auto daoRows = db->OpenRecordset(made, dao::dbOpenDynaset);
        daoRows->AddNew();
        daoRows->Fields("ID").SetValue(dao::Value(2));
        daoRows->Update();
        auto adoRows = ado::Recordset::Create();
        adoRows->Open(made, Provider(), ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
        adoRows->AddNew();
        adoRows->Fields()("ID").SetValue(ado::Variant(3L));
        adoRows->Update();
        for (const std::string& table : {made, "P" + made, added}) {
            auto rs = db->OpenRecordset("SELECT ID, V FROM " + table + " ORDER BY ID");
            for (; !rs->Eof(); rs->MoveNext()) {
                SCOPED_TRACE(table + " row " + rs->Fields("ID").GetValue().Text());
                const dao::Value value = rs->Fields("V").GetValue();
                EXPECT_EQ(value.Text(), c.held);
                EXPECT_EQ(dao::VarType(value), c.varType);
            }
        }
    }
}

// A field that joins a relationship, given another type by ALTER COLUMN: its values in the new
// type still find their referenced rows (a foreign field) or keep the rows that refer to them (a
// referenced field), or the change is refused with nothing changed, by every road a definition
// is run by. The relationship holds afterwards either way.
struct RelatedChangeCase {
    bool referencedSide;  // the referenced table's field changes, else the foreign table's
    const char* from;     // both fields' type before the change
    const char* value;    // the referenced row's and the referring row's value (Jet SQL)
    const char* to;       // the changed field's new type
    long error;
};

const RelatedChangeCase kRelatedChanges[] = {
    {false, "DOUBLE", "1.2", "LONG", 3201},          // the referring row's 1 has no referenced row
    {false, "DOUBLE", "2", "LONG", 0},
    {false, "DOUBLE", "1.23456", "CURRENCY", 3201},  // rounded to four places
    {false, "DOUBLE", "1.5", "CURRENCY", 0},
    {false, "DOUBLE", "Null", "LONG", 0},            // a Null refers to nothing
    {false, "LONG", "2", "TEXT(5)", 0},
    {false, "TEXT(10)", "'abc'", "TEXT(5)", 0},
    {true, "DOUBLE", "1.2", "LONG", 3200},           // the referring row's 1.2 loses its referenced row
    {true, "DOUBLE", "2", "LONG", 0},
    {true, "DOUBLE", "1.23456", "CURRENCY", 3200},
    {true, "TEXT(10)", "'7/14/2004'", "DATETIME", 3200},
    {true, "TEXT(10)", "'abc'", "TEXT(5)", 0},
};

TEST_F(JetFieldFit, AFieldOfARelationshipTakesANewTypeOnlyWhereItsRowsStillJoin) {
    const char* const roads[] = {"DAO", "saved query", "Jet provider"};
    int n = 0;
    for (const RelatedChangeCase& c : kRelatedChanges) {
        for (const std::string road : roads) {
            SCOPED_TRACE(road + ": " + (c.referencedSide ? "referenced " : "foreign ") + c.from + " " + c.value + " to " + c.to);
            const std::string parent = "Parent" + std::to_string(++n), child = "Child" + std::to_string(n);
            const std::string changed = c.referencedSide ? parent : child;
            db->Execute("CREATE TABLE " + parent + " (K " + c.from + " CONSTRAINT pk" + parent + " PRIMARY KEY)");
            db->Execute("CREATE TABLE " + child + " (ID LONG, V " + c.from + ", CONSTRAINT fk" + child
                        + " FOREIGN KEY (V) REFERENCES " + parent + " (K))");
            if (std::string(c.value) != "Null") db->Execute("INSERT INTO " + parent + " VALUES (" + c.value + ")");
            db->Execute("INSERT INTO " + child + " VALUES (1, " + c.value + ")");
            const std::string field = c.referencedSide ? "K" : "V";
            const std::string before = StoredUtf8(path, changed, field, "1");
            const int typeBefore = dao::DBEngine().OpenDatabase(path)->TableDefs()(changed).Fields()(field).Type();
            const std::string alter = "ALTER TABLE " + changed + " ALTER COLUMN " + field + " " + c.to;
            const long error = daotest::EngineErrorOf([&] {
                if (road == "DAO") db->Execute(alter, dao::dbFailOnError);
                if (road == "saved query") db->CreateQueryDef("Alter" + changed, alter)->Execute(dao::dbFailOnError);
                if (road == "Jet provider") Provider()->Execute(alter);
            }, Provider());
            EXPECT_EQ(error, c.error);
            auto fresh = dao::DBEngine().OpenDatabase(path);
            if (c.error) {
                EXPECT_EQ(StoredUtf8(path, changed, field, "1"), before) << "nothing changed";
                EXPECT_EQ(fresh->TableDefs()(changed).Fields()(field).Type(), typeBefore);
            }
            EXPECT_EQ(daotest::ErrorOf([&] {
                          db->Execute("INSERT INTO " + child + " (ID, V) VALUES (2, 99)", dao::dbFailOnError);
                      }),
                      3201)
                << "the relationship holds";
        }
    }
}

// A field's value written to a Text field of the same row (the field named alone, with its table
// or with the table's alias) or of the row joined to it, as INSERT ... SELECT writes it: as CStr
// writes the value of the
// field's type (a Single as '0.1', not the 0.100000001490116 the engine holds; a date as
// '7/14/2004', not its stored form), whose text the Text field's size then takes or refuses.
struct FieldValueCase {
    const char* type;   // the field V's type
    const char* value;  // V's value (Jet SQL)
    const char* held;   // what TEXT(11) S then holds
};

const FieldValueCase kFieldValues[] = {
    {"SINGLE", "0.1", "0.1"},
    {"SINGLE", "2.2", "2.2"},
    {"SINGLE", "-1234.5", "-1234.5"},
    {"DATETIME", "#7/14/2004#", "7/14/2004"},
    {"DATETIME", "#10:30:00#", "10:30:00 AM"},
    {"DOUBLE", "0.1", "0.1"},
    {"CURRENCY", "1.5", "1.5"},
    {"LONG", "70000", "70000"},
    {"TEXT(20)", "'abc'", "abc"},
};

TEST_F(JetFieldFit, AFieldsValueGoesToATextFieldAsCStrWritesItHoweverTheFieldIsNamed) {
    const char* const roads[] = {"SET alone",     "SET with its table", "SET bracketed", "SET with an alias",
                                 "INSERT SELECT", "saved query",        "Jet provider",  "join",
                                 "join with aliases", "Jet provider join", "SET a subquery", "INSERT VALUES a subquery",
                                 "INSERT SELECT a subquery", "Jet provider INSERT SELECT a subquery"};
    int n = 0;
    for (const FieldValueCase& c : kFieldValues) {
        for (const std::string road : roads) {
            SCOPED_TRACE(road + ": " + c.type + " " + c.value);
            const std::string table = "Named" + std::to_string(++n);
            db->Execute("CREATE TABLE " + table + " (ID LONG CONSTRAINT pk" + table + " PRIMARY KEY, V " + c.type + ", S TEXT(11))");
            db->Execute("INSERT INTO " + table + " (ID, V) VALUES (1, " + c.value + ")", dao::dbFailOnError);
            db->Execute("CREATE TABLE Other" + table + " (ID LONG CONSTRAINT pkOther" + table + " PRIMARY KEY, V " + c.type + ")");
            db->Execute("INSERT INTO Other" + table + " (ID, V) VALUES (1, " + c.value + ")", dao::dbFailOnError);
            const std::string withTable = "UPDATE " + table + " SET S = " + table + ".V";
            const std::string join = "UPDATE " + table + " INNER JOIN Other" + table + " ON " + table + ".ID = Other" + table
                                     + ".ID SET " + table + ".S = Other" + table + ".V";
            const std::string largest = "(SELECT Max(V) FROM Other" + table + ")";
            const std::string insertLargest = "INSERT INTO " + table + " (ID, S) SELECT 2, " + largest + " FROM " + table;
            const long error = daotest::EngineErrorOf([&] {
                if (road == "SET alone") db->Execute("UPDATE " + table + " SET S = V", dao::dbFailOnError);
                if (road == "SET with its table") db->Execute(withTable, dao::dbFailOnError);
                if (road == "SET bracketed") db->Execute("UPDATE [" + table + "] SET [S] = [" + table + "].[V]", dao::dbFailOnError);
                if (road == "SET with an alias") db->Execute("UPDATE " + table + " AS x SET x.S = x.V", dao::dbFailOnError);
                if (road == "INSERT SELECT")
                    db->Execute("INSERT INTO " + table + " (ID, S) SELECT 2, V FROM " + table, dao::dbFailOnError);
                if (road == "saved query") db->CreateQueryDef("Set" + table, withTable)->Execute(dao::dbFailOnError);
                if (road == "Jet provider") Provider()->Execute(withTable);
                if (road == "join") db->Execute(join, dao::dbFailOnError);
                if (road == "join with aliases")
                    db->Execute("UPDATE " + table + " AS x INNER JOIN Other" + table + " AS y ON x.ID = y.ID SET x.S = y.V",
                                dao::dbFailOnError);
                if (road == "Jet provider join") Provider()->Execute(join);
                if (road == "SET a subquery") db->Execute("UPDATE " + table + " SET S = " + largest, dao::dbFailOnError);
                if (road == "INSERT VALUES a subquery")
                    db->Execute("INSERT INTO " + table + " (ID, S) VALUES (2, " + largest + ")", dao::dbFailOnError);
                if (road == "INSERT SELECT a subquery") db->Execute(insertLargest, dao::dbFailOnError);
                if (road == "Jet provider INSERT SELECT a subquery") Provider()->Execute(insertLargest);
            }, Provider());
            EXPECT_EQ(error, 0);
            const bool inserted = road.find("INSERT") != std::string::npos;
            EXPECT_EQ(StoredUtf8(path, table, "S", inserted ? "ID = 2" : "ID = 1"), c.held);
        }
    }
}

}  // namespace
