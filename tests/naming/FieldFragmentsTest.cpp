// The SQL and criterion fragments of the field record, evaluated as the generated program runs
// them and sent to real engines: the right rows come back whatever the user's regional settings
// are, since the evaluator refuses every conversion that depends on them.
#include <gtest/gtest.h>


#include <algorithm>
#include <filesystem>
#include <vector>

#include "naming/NamingTestConventions.h"
#include "naming/clsField.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DBEngine.h"
#include "platform/vb/DateTime.h"
#include "support/TempFolder.h"
#include "support/VbErrors.h"
#include "support/VbEvaluator.h"

namespace qv {
namespace {

using qvtest::VbEvaluator;
using qvtest::VbValue;

// The default convention, with memo fields held in Variants (a value that may be Null).
std::unique_ptr<clsNaming> FragmentConvention() {
    auto naming = test::DefaultConvention();
    naming->FieldMap.Remove("DAO.dbMemo");
    naming->FieldMap.Add("DAO.dbMemo", "Variant");
    return naming;
}

struct ValueCase {
    const char* what;
    const char* table;
    const char* key;  // the column that names the row
    const char* column;
    int daoType;
    VbValue value;
    std::vector<long> rows;  // the keys the WHERE clause selects, in key order
};

class Fragments {
public:
    explicit Fragments(const ValueCase& c) : c_(c) {
        field_.iType(c.daoType);
        field_.sName(c.column);
        evaluator_.Bind(field_.VariableName(), c.value);
    }

    // sSQL = "SELECT ... WHERE [Column] = " & <value> & "": the line a generator writes.
    std::string Sql() {
        evaluator_.Run("sSQL = \"SELECT [" + std::string(c_.key) + "] FROM [" + c_.table +
                       "] WHERE [" + c_.column + "] = " + field_.ForSQLWhere() + "\"");
        return evaluator_.Text("sSQL");
    }
    // sCriteria = "[Column] = " & <value>: a find criterion ends with the fragment.
    std::string Criteria() {
        evaluator_.Run("sCriteria = \"[" + std::string(c_.column) + "] = " + field_.ForFindFirst());
        return evaluator_.Text("sCriteria");
    }
    const std::string& VariableName() const { return field_.VariableName(); }

private:
    const ValueCase& c_;
    clsField field_;
    VbEvaluator evaluator_;
};

std::vector<long> KeysOf(dao::Database& db, const std::string& sql) {
    std::vector<long> keys;
    auto rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) keys.push_back(static_cast<long>(rs->Fields(0L).GetValue().AsLong()));
    rs->Close();
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The key of the first row FindFirst finds with `criteria`, 0 when none matches.
long FoundBy(dao::Database& db, const ValueCase& c, const std::string& criteria) {
    auto rs = db.OpenRecordset(std::string("SELECT * FROM [") + c.table + "] ORDER BY [" + c.key + "]",
                               dao::dbOpenDynaset);
    rs->FindFirst(criteria);
    long key = rs->NoMatch() ? 0 : static_cast<long>(rs->Fields(c.key).GetValue().AsLong());
    rs->Close();
    return key;
}

void ExpectRowsFound(dao::Database& db, const std::vector<ValueCase>& cases) {
    for (const ValueCase& c : cases) {
        Fragments fragments(c);
        const std::string sql = fragments.Sql();
        EXPECT_EQ(KeysOf(db, sql), c.rows) << c.what << ": " << sql;
        const std::string criteria = fragments.Criteria();
        EXPECT_EQ(FoundBy(db, c, criteria), c.rows.empty() ? 0 : c.rows.front())
            << c.what << ": " << criteria;
    }
}

vb::Date Day(int year, int month, int day) { return vb::DateSerial(year, month, day); }

TEST(FieldFragments, FindTheRightRowsInASQLiteDatabase) {
    test::ScopedNaming naming(FragmentConvention());
    const qvtest::TempFolder folder;
    auto db = dao::DBEngine().CreateDatabase(folder.File("Fragments.mdb"));
    db->Execute("CREATE TABLE Samples (ID LONG, Shipped DATETIME, Amount DECIMAL, Balance LONG, "
                "Paid YESNO, Big BIGINT, Region TEXT(20), Notes MEMO)");
    // Row 2's date is row 1's read day first, the way a UK setting would print it.
    db->Execute("INSERT INTO Samples VALUES (1, #1/5/2026#, 12.5, -7, True, 9000000000, 'North', "
                "'a''b')");
    db->Execute("INSERT INTO Samples VALUES (2, #5/1/2026#, 125, 7, False, 9, Null, Null)");
    db->Execute("INSERT INTO Samples VALUES (3, #2/1/2026#, 1.25, 0, False, -9000000000, "
                "'O''Brien', '')");
    ExpectRowsFound(*db, {
        {"a date in January", "Samples", "ID", "Shipped", dao::dbDate,
         VbValue::Date(Day(2026, 1, 5)), {1}},
        {"a decimal 12.5 held in a Variant", "Samples", "ID", "Amount", dao::dbDecimal,
         VbValue::Number(12.5), {1}},
        {"a negative number", "Samples", "ID", "Balance", dao::dbLong, VbValue::Number(-7), {1}},
        {"True", "Samples", "ID", "Paid", dao::dbBoolean, VbValue::Boolean(true), {1}},
        {"False", "Samples", "ID", "Paid", dao::dbBoolean, VbValue::Boolean(false), {2, 3}},
        {"a BigInt held in a Variant", "Samples", "ID", "Big", dao::dbBigInt,
         VbValue::Number(-9000000000.0), {3}},
        {"a text with a quote", "Samples", "ID", "Region", dao::dbText, VbValue::Text("O'Brien"),
         {3}},
        {"a Variant text with a quote", "Samples", "ID", "Notes", dao::dbMemo,
         VbValue::Text("a'b"), {1}},
        // A Null Variant is taken as empty text (Replace of Null would stop the program).
        {"a Null Variant", "Samples", "ID", "Notes", dao::dbMemo, VbValue::Null(), {3}},
    });
    db->Close();
}

TEST(FieldFragments, FindTheRightRowsInAJetFile) {
    const std::string path = std::string(QV_SHARED_DATA) + "/jet/northwind.mdb";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample database not found: " << path;
    test::ScopedNaming naming(FragmentConvention());
    auto db = dao::DBEngine().OpenDatabase(path, false, true);
    ExpectRowsFound(*db, {
        {"a date in January", "Orders", "OrderID", "OrderDate", dao::dbDate,
         VbValue::Date(Day(1997, 1, 2)), {10402}},
        {"a price of 12.5", "Products", "ProductID", "UnitPrice", dao::dbCurrency,
         VbValue::Number(12.5), {31, 68}},
        {"True", "Products", "ProductID", "Discontinued", dao::dbBoolean, VbValue::Boolean(true),
         {5, 9, 17, 18, 24, 28, 29, 42, 53}},
        {"a text with a quote", "Products", "ProductID", "ProductName", dao::dbText,
         VbValue::Text("Chef Anton's Cajun Seasoning"), {4}},
    });
    db->Close();
}

TEST(FieldFragments, NumbersHeldInVariantsAreNumbersInSQL) {
    test::ScopedNaming naming(FragmentConvention());
    struct Case { const char* library; int type; };
    for (Case c : std::vector<Case>{{"DAO", dao::dbDecimal}, {"DAO", dao::dbBigInt},
                                    {"ADODB", 14}, {"ADODB", 20}, {"ADODB", 21}}) {
        clsField field;
        field.Library(c.library);
        field.iType(c.type);
        field.sName("Amount");
        EXPECT_EQ(field.VariableType(), "Variant") << c.library << c.type;
        EXPECT_EQ(field.ForSQLWhere(), "\" & Trim$(Str$(IIf(IsNull(vAmount), 0, vAmount))) & \"") << c.library << c.type;
        EXPECT_EQ(field.ForFindFirst(), "\" & Trim$(Str$(IIf(IsNull(vAmount), 0, vAmount)))") << c.library << c.type;
        EXPECT_EQ(field.NullSafe("rs!Amount"), "IIf(IsNull(rs!Amount), 0, rs!Amount)");
        // A Variant may hold Null (a nullable Decimal column): the fragment reads it as 0, as a
        // text fragment reads it as "", where Str$ alone raises error 94.
        for (const auto& [held, text] : std::vector<std::pair<VbValue, const char*>>{
                 {VbValue::Number(12.5), "[Amount] = 12.5"}, {VbValue::Null(), "[Amount] = 0"}}) {
            VbEvaluator program;
            program.Bind("vAmount", held);
            program.Run("sSQL = \"[Amount] = " + field.ForSQLWhere() + "\"\r\nsCriteria = \"[Amount] = " +
                        field.ForFindFirst());
            EXPECT_EQ(program.Text("sSQL"), text);
            EXPECT_EQ(program.Text("sCriteria"), text);
        }
    }
}

// The value of an INSERT by the field's type, on each engine: the literal the engine reads
// whatever the regional settings, and NULL for a Variant holding Null.
TEST(FieldFragments, SqlValuesByTypeAndEngine) {
    test::ScopedNaming naming(FragmentConvention());
    // Before 1900 the serial is negative and the time counts away from zero.
    const vb::Date old(vb::DateSerial(1850, 6, 15).Serial() - vb::TimeSerial(12, 30, 0).Serial());
    struct Case {
        int type;
        VbValue value;
        SqlEngine engine;
        const char* literal;
    };
    for (const Case& c : std::vector<Case>{
             {dao::dbLong, VbValue::Number(-5), SqlEngine::Jet, "-5"},
             {dao::dbDouble, VbValue::Number(12.5), SqlEngine::Sqlite, "12.5"},
             {dao::dbDecimal, VbValue::Number(12.5), SqlEngine::Jet, "12.5"},
             {dao::dbDecimal, VbValue::Null(), SqlEngine::Jet, "NULL"},
             {dao::dbBoolean, VbValue::Boolean(true), SqlEngine::Sqlite, "True"},
             {dao::dbText, VbValue::Text("O'Neil \"Q\""), SqlEngine::Odbc, "'O''Neil \"Q\"'"},
             {dao::dbMemo, VbValue::Null(), SqlEngine::Sqlite, "NULL"},
             {dao::dbMemo, VbValue::Text("it's"), SqlEngine::Sqlite, "'it''s'"},
             {dao::dbDate, VbValue::Date(old), SqlEngine::Jet, "#06/15/1850 12:30:00#"},
             {dao::dbDate, VbValue::Date(old), SqlEngine::Sqlite, "'1850-06-15 12:30:00'"},
             {dao::dbDate, VbValue::Date(old), SqlEngine::Odbc, "{ts '1850-06-15 12:30:00'}"},
         }) {
        clsField field;
        field.iType(c.type);
        field.sName("Value");
        VbEvaluator program;
        program.Bind(field.VariableName(), c.value);
        program.Run("sSQL = " + field.SqlValue(field.VariableName(), c.engine));
        EXPECT_EQ(program.Text("sSQL"), c.literal) << c.type;
    }
    clsField photo;
    photo.iType(dao::dbLongBinary);
    photo.sName("Photo");
    EXPECT_TRUE(photo.HoldsBytes());
    EXPECT_EQ(photo.SqlValue("vPhoto", SqlEngine::Jet), "");
    EXPECT_EQ(photo.NullSafe("rs!Photo"), "rs!Photo");
}

}  // namespace
}  // namespace qv
