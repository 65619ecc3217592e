// Arithmetic on text reads the text as VBA reads a number: every operator and numeric aggregate,
// on every text a user types into a text field, wherever the expression stands in a statement,
// gives what the project's own VB conversions (CDbl, CLng, Val) say of that text, or fails with
// 13 (Type mismatch) and writes nothing. On a database the program makes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Error.h"

// A namespace of its own: the file is compiled with others (unity batches), whose file-local names it may share.
namespace textarithmetic {

using Strings = std::vector<std::string>;

constexpr long kMismatch = vb::err::TypeMismatch;  // 13
constexpr const char* kNull = "<Null>";
constexpr double kUnwritten = -99;  // every R before a statement writes it

// An operand: a text a user typed, stored in the text field T of row `id`; Null; or a number
// field (M, which holds 5).
struct Operand {
    const char* label;
    std::optional<std::string> text;  // nullopt: Null, or the number field
    bool numberField = false;
    long id = 0;
};

const Operand kOperands[] = {
    {"'1,250.00'", "1,250.00", false, 1}, {"'$7.50'", "$7.50", false, 2}, {"'(4)'", "(4)", false, 3},
    {"''", "", false, 4}, {"'abc'", "abc", false, 5}, {"'1e3'", "1e3", false, 6},
    {"' 12 '", " 12 ", false, 7}, {"'-3'", "-3", false, 8}, {"Null", std::nullopt, false, 9},
    {"a number field", std::nullopt, true, 1},
};

// What an operator makes of the operand's number `x` (the other operand is N, which holds 2).
using Apply = std::function<double(double)>;

struct Operator {
    const char* expression;  // {x} stands for the operand
    Apply apply;
    bool aggregate = false;
    bool readsWithVal = false;  // Val reads what it can and never fails
};

double Whole(double x) { return static_cast<double>(vb::CLng(x)); }

const Operator kOperators[] = {
    {"{x} + N", [](double x) { return x + 2; }},
    {"N + {x}", [](double x) { return 2 + x; }},
    {"{x} - N", [](double x) { return x - 2; }},
    {"N - {x}", [](double x) { return 2 - x; }},
    {"{x} * N", [](double x) { return x * 2; }},
    {"N * {x}", [](double x) { return 2 * x; }},
    {"{x} / N", [](double x) { return x / 2; }},
    {"N / {x}", [](double x) { return 2 / x; }},
    {"{x} \\ N", [](double x) { return std::trunc(Whole(x) / 2); }},
    {"{x} Mod N", [](double x) { return std::fmod(Whole(x), 2); }},
    {"{x} ^ N", [](double x) { return x * x; }},
    {"-{x}", [](double x) { return -x; }},
    {"CCur({x})", [](double x) { return std::nearbyint(x * 10000) / 10000; }},
    {"CDbl({x})", [](double x) { return x; }},
    {"Val({x})", [](double x) { return x; }, false, true},
    {"Sum({x})", [](double x) { return x; }, true},
    {"Avg({x})", [](double x) { return x; }, true},
    {"StDevP({x})", [](double) { return 0.0; }, true},
};

using daotest::Replaced;

// A literal of Jet SQL for `text`.
std::string Literal(const std::string& text) { return "'" + Replaced(text, "'", "''") + "'"; }

// What VB says the expression gives: the value as VB writes it, "<Null>", or the error number.
struct Expected {
    std::string value;
    long error = 0;
};

Expected ExpectedOf(const Operator& op, const Operand& operand) {
    if (!operand.text && !operand.numberField) return {kNull};
    double x = 5;
    if (operand.text) {
        if (op.readsWithVal) {
            x = vb::Val(*operand.text);
        } else {
            try {
                x = vb::CDbl(*operand.text);
            } catch (const vb::Error& error) {
                return {"", error.Number()};
            }
        }
    }
    return {vb::CStr(op.apply(x))};
}

std::string Shown(const dao::Value& value) { return value.IsNull() ? kNull : value.Text(); }
std::string Shown(const ado::Variant& value) { return value.IsNull() ? kNull : value.ToString(); }

class TextArithmetic : public testing::Test {
protected:
    void SetUp() override {
        path = folder.File("amounts.mdb");
        db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE Amounts (ID LONG, T TEXT(20), N LONG, M LONG, R DOUBLE)", dao::dbFailOnError);
        db->Execute("CREATE TABLE Results (ID LONG, R DOUBLE)", dao::dbFailOnError);
        for (const Operand& o : kOperands) {
            if (o.numberField) continue;
            db->Execute("INSERT INTO Amounts VALUES (" + std::to_string(o.id) + ", " + (o.text ? Literal(*o.text) : "Null")
                            + ", 2, 5, " + std::to_string(kUnwritten) + ")",
                        dao::dbFailOnError);
        }
    }

    std::shared_ptr<ado::Connection> Provider() {
        if (!provider) provider = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        return provider;
    }

    // R of each row of a recordset, in its order.
    static Strings Column(dao::Recordset& rs) {
        Strings values;
        for (; !rs.Eof(); rs.MoveNext()) values.push_back(Shown(rs.Fields("R").GetValue()));
        return values;
    }

    Strings Selected(const std::string& sql) { return Column(*db->OpenRecordset(sql, dao::dbOpenSnapshot)); }

    // R of every row of Amounts and Results that a statement wrote.
    Strings Written() {
        Strings rows = daotest::Rows(*db, "SELECT R FROM Amounts WHERE R <> " + std::to_string(kUnwritten));
        for (const auto& row : daotest::Rows(*db, "SELECT R FROM Results")) rows.push_back(row);
        return rows;
    }

    static bool IsAggregate(const std::string& e) {
        return e.rfind("Sum(", 0) == 0 || e.rfind("Avg(", 0) == 0 || e.rfind("StDevP(", 0) == 0;
    }

    // " FROM Amounts WHERE rows", grouped by ID for an aggregate.
    static std::string Over(const std::string& e, const std::string& rows) {
        return " FROM Amounts WHERE " + rows + (IsAggregate(e) ? " GROUP BY ID" : "");
    }

    // Every place an expression stands in a statement: each runs the expression `e` on the rows
    // `rows` (a condition on ID) and gives R of each, in ID's order; `expected` are the values VB
    // gives, where the place needs them.
    struct Place {
        const char* name;
        bool aggregates;  // takes an aggregate
        std::function<Strings(TextArithmetic&, const std::string& e, const std::string& rows, const Strings& expected)> run;
    };

    static std::vector<Place> Places() {
        return {
            {"SELECT list", true,
             [](TextArithmetic& t, const std::string& e, const std::string& rows, const Strings&) {
                 return t.Selected("SELECT ID, " + e + " AS R" + Over(e, rows) + " ORDER BY ID");
             }},
            {"WHERE", true,
             [](TextArithmetic& t, const std::string& e, const std::string& rows, const Strings& expected) {
                 // The value VB gives finds each row, Null by IsNull (any value, where it fails).
                 const bool aggregate = IsAggregate(e);
                 const Strings ids = daotest::Rows(*t.db, "SELECT ID FROM Amounts WHERE " + rows + " ORDER BY ID");
                 Strings found;
                 for (size_t k = 0; k < ids.size(); ++k) {
                     const std::string value = k < expected.size() ? expected[k] : "0";
                     // (VB's CStr writes the value as the expected text does, to the last digit shown.)
                     const std::string condition = value == kNull ? "IsNull(" + e + ")" : "CStr(" + e + ") = '" + value + "'";
                     auto rs = t.db->OpenRecordset("SELECT ID FROM Amounts WHERE ID = " + ids[k]
                                                       + (aggregate ? " GROUP BY ID HAVING " : " AND ") + condition,
                                                   dao::dbOpenSnapshot);
                     found.push_back(rs->Eof() ? "<not found>" : value);
                 }
                 return found;
             }},
            {"UPDATE SET", false,
             [](TextArithmetic& t, const std::string& e, const std::string& rows, const Strings&) {
                 t.db->Execute("UPDATE Amounts SET R = " + e + " WHERE " + rows, dao::dbFailOnError);
                 return t.Selected("SELECT R FROM Amounts WHERE " + rows + " ORDER BY ID");
             }},
            {"INSERT ... SELECT", true,
             [](TextArithmetic& t, const std::string& e, const std::string& rows, const Strings&) {
                 t.db->Execute("INSERT INTO Results (ID, R) SELECT ID, " + e + Over(e, rows), dao::dbFailOnError);
                 return t.Selected("SELECT R FROM Results ORDER BY ID");
             }},
            {"derived table", true,
             [](TextArithmetic& t, const std::string& e, const std::string& rows, const Strings&) {
                 return t.Selected("SELECT D.R FROM (SELECT ID, " + e + " AS R" + Over(e, rows) + ") AS D ORDER BY D.ID");
             }},
            {"saved QueryDef", true,
             [](TextArithmetic& t, const std::string& e, const std::string& rows, const Strings&) {
                 t.db->CreateQueryDef("qryArithmetic", "SELECT ID, " + e + " AS R" + Over(e, rows) + " ORDER BY ID");
                 struct Dropped {
                     dao::Database& db;
                     ~Dropped() { db.DeleteQueryDef("qryArithmetic"); }
                 } dropped{*t.db};
                 return t.Selected("qryArithmetic");
             }},
            {"GROUP BY aggregate", false,
             [](TextArithmetic& t, const std::string& e, const std::string& rows, const Strings&) {
                 return t.Selected("SELECT ID, Sum(" + e + ") AS R FROM Amounts WHERE " + rows + " GROUP BY ID ORDER BY ID");
             }},
            {"Jet provider", true,
             [](TextArithmetic& t, const std::string& e, const std::string& rows, const Strings&) {
                 Strings values;
                 for (auto rs = t.Provider()->Execute("SELECT ID, " + e + " AS R" + Over(e, rows) + " ORDER BY ID");
                      !rs->Eof(); rs->MoveNext())
                     values.push_back(Shown(rs->Fields()("R").Value()));
                 return values;
             }},
        };
    }

    // The rows `ids` as a condition.
    static std::string RowsOf(const std::vector<long>& ids) {
        std::string list;
        for (long id : ids) list += (list.empty() ? "" : ", ") + std::to_string(id);
        return "ID IN (" + list + ")";
    }

    void Forget() {
        db->Execute("UPDATE Amounts SET R = " + std::to_string(kUnwritten) + " WHERE R <> " + std::to_string(kUnwritten));
        db->Execute("DELETE FROM Results");
    }

    vb::ScopedMachineCodePage page{1252};
    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<ado::Connection> provider;
};

TEST_F(TextArithmetic, EveryOperatorReadsEveryTextAsVbDoesWhereverItStands) {
    const Operand& numberField = kOperands[std::size(kOperands) - 1];
    for (const Place& place : Places()) {
        for (const Operator& op : kOperators) {
            if (op.aggregate && !place.aggregates) continue;
            for (bool onNumbers : {false, true}) {
                // The rows whose texts VB reads (with their values), and those whose texts it refuses.
                const std::string e = Replaced(op.expression, "{x}", onNumbers ? "M" : "T");
                std::vector<long> read, refused;
                Strings expected;
                for (const Operand& operand : kOperands) {
                    if (operand.numberField) continue;
                    const Expected value = ExpectedOf(op, onNumbers ? numberField : operand);
                    (value.error ? refused : read).push_back(operand.id);
                    if (!value.error) expected.push_back(value.value);
                }
                SCOPED_TRACE(std::string(place.name) + ": " + e);
                Strings values;
                EXPECT_EQ(daotest::EngineErrorOf([&] { values = place.run(*this, e, RowsOf(read), expected); }, provider), 0);
                EXPECT_EQ(values, expected);
                Forget();
                // A row VB refuses fails the statement (13), which writes nothing of the rows before it.
                // (Each text is refused on its own by LiteralTextsAreReadAsTheFieldsAre.)
                if (refused.empty()) continue;
                std::vector<long> rows = read;
                rows.push_back(refused.front());
                EXPECT_EQ(daotest::EngineErrorOf([&] { place.run(*this, e, RowsOf(rows), expected); }, provider), kMismatch);
                EXPECT_EQ(Written(), Strings{}) << "a statement that failed wrote";
                Forget();
            }
        }
    }
}

// Every text a user types, written as a literal in the expression.
TEST_F(TextArithmetic, LiteralTextsAreReadAsTheFieldsAre) {
    for (const Operator& op : kOperators) {
        for (const Operand& operand : kOperands) {
            const std::string literal = operand.numberField ? "5" : operand.text ? Literal(*operand.text) : "Null";
            const std::string e = Replaced(op.expression, "{x}", literal);
            SCOPED_TRACE(e);
            const Expected expected = ExpectedOf(op, operand);
            Strings values;
            const long error = daotest::ErrorOf([&] { values = Selected("SELECT " + e + " AS R FROM Amounts WHERE ID = 1"); });
            EXPECT_EQ(error, expected.error);
            if (!expected.error) {
                EXPECT_EQ(values, Strings{expected.value});
            }
        }
    }
}

// The issue's own cases: a total of amounts kept as text, and a product written by UPDATE.
TEST_F(TextArithmetic, TotalsOfTextAmountsAddTheirNumbers) {
    EXPECT_EQ(daotest::Rows(*db, "SELECT Sum(T) AS S, Avg(T) AS A FROM Amounts WHERE ID <= 2"), Strings{"1257.5|628.75"});
    auto rs = db->OpenRecordset("SELECT Sum(T) AS S, -T AS Negated FROM Amounts WHERE ID = 7 GROUP BY T");
    EXPECT_EQ(rs->Fields("S").Type(), dao::dbDouble);
    EXPECT_EQ(rs->Fields("Negated").Type(), dao::dbDouble);
    EXPECT_EQ(Shown(rs->Fields("Negated").GetValue()), "-12");
    EXPECT_EQ(daotest::ErrorOf([&] { daotest::Rows(*db, "SELECT Sum(T) AS S FROM Amounts"); }), kMismatch);
    db->Execute("UPDATE Amounts SET R = 7 * '1,000' WHERE ID = 1", dao::dbFailOnError);
    EXPECT_EQ(daotest::Rows(*db, "SELECT R FROM Amounts WHERE ID = 1"), Strings{"7000"});
    EXPECT_EQ(daotest::ErrorOf([&] { db->Execute("UPDATE Amounts SET R = T * 2", dao::dbFailOnError); }), kMismatch);
    EXPECT_EQ(daotest::Rows(*db, "SELECT R FROM Amounts WHERE ID = 2"), Strings{"-99"});
}

// Operators in a chain: two and three operators of every pair, over texts, numbers, Null and
// parameters, each binding as Jet binds it and each step reading its operands as Jet reads them
// ('1' + '2' joins, then - reads '12' as a number). The parameters [pa], [pb], [pc] hold the
// texts '1', '2' and '3'.
struct Chain {
    const char* expression;
    const char* value;  // as VB writes it, or <Null>
};

const Chain kChains[] = {
    {"'1' + '2' - '3'", "9"},
    {"'1' + '2' + '3' - '4'", "119"},
    {"'1' - '2' + '3'", "2"},
    {"'1' + '2' * '3'", "7"},
    {"'1' * '2' + '3'", "5"},
    {"'6' + '2' / '4'", "6.5"},
    {"'6' / '4' + '2'", "3.5"},
    {"'7' + '2' \\ '2'", "8"},
    {"'7' \\ '2' + '2'", "5"},
    {"'7' + '5' Mod '3'", "9"},
    {"'7' Mod '5' + '3'", "5"},
    {"'2' + '3' ^ '2'", "11"},
    {"'2' ^ '3' + '2'", "10"},
    {"'2' ^ '3' - '4'", "4"},
    {"'1' + '2' & '3'", "123"},
    {"'1' & '2' + '3'", "123"},
    {"'1' & '2' - '3'", "1-1"},
    {"-'1' + '2'", "1"},
    {"'1' + '2' - -'3'", "15"},
    {"-('1' + '2') - '3'", "-15"},
    {"'10' - '2' - '3'", "5"},
    {"'2' * '3' * '4' - '1'", "23"},
    {"'1' + '2' + 3", "15"},
    {"1 + '2' + '3'", "6"},
    {"1 + 2 - 3 * 4", "-9"},
    {"'1' + Null - '3'", kNull},
    {"Null & '1' + '2'", "12"},
    {"Null + '1' & '2'", "2"},
    {"T + T - T", "1200"},
    {"T & T + N", "1214"},
    {"M + T - N", "15"},
    {"IIf('1' + '2' - '3' > 8, 'yes', 'no')", "yes"},
    {"IIf('1' + '2' = '12', 'yes', 'no')", "yes"},
    {"IIf('2' * '3' - '1' <= '5' + '0', 'yes', 'no')", "yes"},
    {"[pa] + [pb] - [pc]", "9"},
    {"[pa] - [pb] + [pc]", "2"},
    {"[pa] + [pb] * [pc]", "7"},
    {"[pa] & [pb] + [pc]", "123"},
    {"[pa] + [pb] & [pc] - [pa]", "122"},
    {"[pa] + [pb] + [pc] - [pa] - [pb]", "120"},
};

TEST_F(TextArithmetic, OperatorsInAChainBindAndReadTheirOperandsAsJetDoes) {
    db->Execute("UPDATE Amounts SET T = '12' WHERE ID = 7", dao::dbFailOnError);
    // Each place runs `e` over row 7 (T '12', N 2, M 5) through a QueryDef, its parameters set.
    struct ChainPlace {
        const char* name;
        std::function<std::string(const std::string& e)> sql;
    };
    const ChainPlace places[] = {
        {"top of the statement", [](const std::string& e) { return "SELECT " + e + " AS R FROM Amounts WHERE ID = 7"; }},
        {"derived table",
         [](const std::string& e) { return "SELECT D.R FROM (SELECT " + e + " AS R FROM Amounts WHERE ID = 7) AS D"; }},
        {"saved query", [](const std::string&) { return std::string("SELECT R FROM qryChain"); }},
        {"saved query's sum of another's fields",
         [](const std::string&) { return std::string("SELECT (q.R + q.Zero - q.Zero) AS R FROM qryChain AS q"); }},
    };
    for (const Chain& chain : kChains) {
        // The sum of the saved query's fields reads its value as a number, which a word is not.
        const bool number = std::string(chain.value) != "yes" && std::string(chain.value) != "1-1";
        const std::string params = "PARAMETERS [pa] Text, [pb] Text, [pc] Text; ";
        const std::string e = chain.expression;
        const bool usesParameters = e.find("[p") != std::string::npos;
        db->CreateQueryDef("qryChain", (usesParameters ? params : "") + "SELECT " + e + " AS R, 0 AS Zero FROM Amounts WHERE ID = 7");
        for (const ChainPlace& place : places) {
            if (!number && place.name == std::string("saved query's sum of another's fields")) continue;
            SCOPED_TRACE(std::string(place.name) + ": " + e);
            auto query = db->CreateQueryDef("", (usesParameters ? params : "") + place.sql(e));
            if (usesParameters) {
                query->Parameters()("pa").SetValue(dao::Value("1"));
                query->Parameters()("pb").SetValue(dao::Value("2"));
                query->Parameters()("pc").SetValue(dao::Value("3"));
            }
            Strings values;
            EXPECT_EQ(daotest::ErrorOf([&] { values = Column(*query->OpenRecordset(dao::dbOpenSnapshot)); }), 0);
            EXPECT_EQ(values, Strings{chain.value});
        }
        db->DeleteQueryDef("qryChain");
    }
}

// A text built of many pieces (a label, a memo written line by line): chains of & of 30 and 150
// pieces, a Null among them, at the top of a statement and in a saved query.
TEST_F(TextArithmetic, ALongChainOfJoinsIsOneText) {
    for (int pieces : {30, 150}) {
        std::string e = "'line' & Chr(10)", expected = "line\n";
        for (int k = 1; k < pieces; ++k) {
            e += k == pieces / 2 ? " & Null" : " & 'x' & " + std::to_string(k);
            if (k != pieces / 2) expected += "x" + std::to_string(k);
        }
        SCOPED_TRACE(pieces);
        Strings values;
        EXPECT_EQ(daotest::ErrorOf([&] { values = Selected("SELECT " + e + " AS R FROM Amounts WHERE ID = 1"); }), 0);
        EXPECT_EQ(values, Strings{expected});
        db->CreateQueryDef("qryLabel", "SELECT " + e + " AS R FROM Amounts WHERE ID = 1");
        EXPECT_EQ(daotest::ErrorOf([&] { values = Selected("qryLabel"); }), 0);
        EXPECT_EQ(values, Strings{expected});
        db->DeleteQueryDef("qryLabel");
    }
}

}  // namespace textarithmetic

namespace textarithmetic {

// Comparisons, Like, Between, In, Is Null, Not, Xor, Eqv and Imp inside a chain give Jet's
// truth, -1 for True, wherever the chain reads it as a value (an operand of arithmetic, of &, of
// another comparison, an aggregate's argument, a stored value); Xor, Eqv and Imp bind loosest,
// in that order, with Null as VBA gives it; a date joined by & is written as CStr writes it. On
// a row holding T '12', L 5, D 7/14/2004 and Y True.
struct TruthInChain {
    const char* expression;
    const char* value;  // as the column shows it
    bool aggregate = false;
};

const TruthInChain kTruthsInChains[] = {
    {"(L > 3) * 5", "-5"},
    {"(L > 3) + 1", "0"},
    {"-(L > 3) * L", "5"},
    {"(L > 3) - (L > 9) - (T = '12')", "0"},
    {"(L >= 5) * 2 ^ 2", "-4"},
    {"(L > 3) \\ 1 + (L < 3) Mod 2", "-1"},
    {"(T Like '12') * 2", "-2"},  // (the saved query's wildcards are not the provider's)
    {"(L Between 1 And 9) - 1", "-2"},
    {"(L In (4, 5)) * 3", "-3"},
    {"(T Is Null) + 1", "1"},
    {"(Not Y) - (Not (L > 3)) + 7", "7"},
    {"(T + 1 = 13) * 10", "-10"},
    {"IIf((L > 3) = True, 'yes', 'no')", "yes"},
    {"IIf((L > 3) = Y, 'yes', 'no')", "yes"},
    {"IIf(Y = (T & '' = '12'), 'yes', 'no')", "yes"},
    {"(L > 3) & 'x'", "-1x"},
    {"D & ''", "7/14/2004"},
    {"'On ' & D + 1", "On 7/15/2004"},
    {"D + L & ''", "7/19/2004"},
    {"T & D & Null", "127/14/2004"},
    {"((L > 3) Xor (L > 9)) * 1", "-1"},
    {"(L > 3 Xor L > 4) + 1", "1"},
    {"(L > 3 Eqv L > 9) - 1", "-1"},
    {"(L > 9 Imp L > 3) * 2", "-2"},
    {"(L > 3 Imp L > 9) * 2", "0"},
    {"IIf(L > 3 Xor L > 4 Xor T = '12', 'yes', 'no')", "yes"},
    {"IIf(L > 3 And L > 9 Xor L > 4, 'yes', 'no')", "yes"},
    {"IIf(L > 3 Xor L > 4 Eqv L > 9, 'yes', 'no')", "yes"},
    {"IIf(IsNull(Null Xor True), 'yes', 'no')", "yes"},
    {"IIf(False Imp Null, 'yes', 'no')", "yes"},
    {"IIf(IsNull(True Imp Null), 'yes', 'no')", "yes"},
    // Comparisons in a chain bind from left to right, each reading the truth before it.
    {"IIf(L > 3 = True, 'yes', 'no')", "yes"},
    {"IIf(L > 3 = Y, 'yes', 'no')", "yes"},
    {"IIf(T = '12' = Y, 'yes', 'no')", "yes"},
    {"IIf(1 = 1 < 0, 'yes', 'no')", "yes"},
    {"IIf('a' < 'b' = True, 'yes', 'no')", "yes"},
    {"IIf((L > 3) = (L < 9) = True, 'yes', 'no')", "yes"},
    {"IIf(L <= 5 = L >= 5, 'yes', 'no')", "no"},
    {"IIf(Not L > 3 = False, 'yes', 'no')", "yes"},
    {"(L = 5 = -1) * 2", "-2"},
    {"(L + 1 > 3 = True And Y) - 1", "-2"},
    {"Sum(L > 3)", "-1", true},
    {"-Sum(L > 3) * 2", "2", true},
    {"Sum((L > 3) * 5) - 1", "-6", true},
    {"Avg(T = '12')", "-1", true},
    {"Min(L > 3) + 0", "-1", true},
};

class TruthsInChains : public TextArithmetic {
protected:
    void SetUp() override {
        TextArithmetic::SetUp();
        db->Execute("CREATE TABLE Facts (T TEXT(20), L LONG, D DATETIME, Y YESNO, K LONG, R TEXT(50))", dao::dbFailOnError);
        db->Execute("INSERT INTO Facts (T, L, D, Y) VALUES ('12', 5, #7/14/2004#, True)", dao::dbFailOnError);
        db->Execute("CREATE TABLE Stored (R TEXT(50))", dao::dbFailOnError);
        db->CreateQueryDef("qryFacts", "SELECT * FROM Facts");
    }

    Strings Read(const std::string& sql) {
        Strings values;
        for (auto rs = db->OpenRecordset(sql, dao::dbOpenSnapshot); !rs->Eof(); rs->MoveNext())
            values.push_back(Shown(rs->Fields(0L).GetValue()));
        return values;
    }

    Strings ReadThroughProvider(const std::string& text, long command) {
        Strings values;
        for (auto rs = Provider()->Execute(text, nullptr, command); !rs->Eof(); rs->MoveNext())
            values.push_back(Shown(rs->Fields()(0L).Value()));
        return values;
    }

    // Each place runs `e` over the one row of Facts and gives what it read or stored.
    struct TruthPlace {
        const char* name;
        bool aggregates;
        std::function<Strings(TruthsInChains&, const std::string& e)> run;
    };

    static std::vector<TruthPlace> Places() {
        return {
            {"SELECT list", true, [](TruthsInChains& t, const std::string& e) { return t.Read("SELECT " + e + " AS R FROM Facts"); }},
            {"derived table", true,
             [](TruthsInChains& t, const std::string& e) {
                 return t.Read("SELECT X.R FROM (SELECT " + e + " AS R FROM Facts) AS X");
             }},
            {"a saved query's fields", true,
             [](TruthsInChains& t, const std::string& e) { return t.Read("SELECT " + e + " AS R FROM qryFacts"); }},
            {"saved query", true,
             [](TruthsInChains& t, const std::string& e) {
                 t.db->CreateQueryDef("qryTruth", "SELECT " + e + " AS R FROM Facts");
                 return t.Read("SELECT R FROM qryTruth");
             }},
            {"saved query through the provider", true,
             [](TruthsInChains& t, const std::string& e) {
                 t.db->CreateQueryDef("qryTruth", "SELECT " + e + " AS R FROM Facts");
                 return t.ReadThroughProvider("qryTruth", ado::adCmdStoredProc);
             }},
            {"Jet provider", true,
             [](TruthsInChains& t, const std::string& e) {
                 return t.ReadThroughProvider("SELECT " + e + " AS R FROM Facts", ado::adCmdText);
             }},
            {"GROUP BY and ORDER BY", false,
             [](TruthsInChains& t, const std::string& e) {
                 return t.Read("SELECT " + e + " AS R FROM Facts GROUP BY " + e + " ORDER BY " + e);
             }},
            {"WHERE", false,
             [](TruthsInChains& t, const std::string& e) {
                 return t.Read("SELECT " + e + " AS R FROM Facts WHERE " + e + " = " + e + " AND (L > 3 Xor L > 9)");
             }},
            {"UNION", true,
             [](TruthsInChains& t, const std::string& e) {
                 return t.Read("SELECT " + e + " AS R FROM Facts UNION SELECT " + e + " FROM Facts");
             }},
            {"UPDATE SET", false,
             [](TruthsInChains& t, const std::string& e) {
                 t.db->Execute("UPDATE Facts SET R = " + e, dao::dbFailOnError);
                 return t.Read("SELECT R FROM Facts");
             }},
            {"INSERT ... SELECT", true,
             [](TruthsInChains& t, const std::string& e) {
                 t.db->Execute("INSERT INTO Stored (R) SELECT " + e + " FROM Facts", dao::dbFailOnError);
                 return t.Read("SELECT R FROM Stored");
             }},
        };
    }

    void Forget() {
        db->Execute("UPDATE Facts SET R = Null");
        db->Execute("DELETE FROM Stored");
        daotest::ErrorOf([&] { db->DeleteQueryDef("qryTruth"); });
    }
};

TEST_F(TruthsInChains, ATruthReadAsAValueIsMinusOneAndADateJoinsAsCStrWritesIt) {
    for (const TruthPlace& place : Places()) {
        for (const TruthInChain& chain : kTruthsInChains) {
            if (chain.aggregate && !place.aggregates) continue;
            SCOPED_TRACE(std::string(place.name) + ": " + chain.expression);
            Strings values;
            EXPECT_EQ(daotest::EngineErrorOf([&] { values = place.run(*this, chain.expression); }, provider), 0);
            EXPECT_EQ(values, Strings{chain.value});
            Forget();
        }
    }
}

// In UPDATE's SET, the first "=" of an assignment sets the field and any other compares: the
// field takes the comparison's truth, read as Jet reads its operands, and a truth stored in a
// number or Yes/No field is -1.
TEST_F(TruthsInChains, AComparisonAssignedByUpdateStoresItsTruth) {
    struct Assignment {
        const char* set;
        const char* stored;  // K, Y
    };
    const Assignment assignments[] = {
        {"K = '1' + '2' = 12", "-1|True"},
        {"K = 2 ^ 3 = '8'", "-1|True"},
        {"K = T - 2 = '10', Y = L = 4", "-1|False"},
        {"Y = T + 1 > '12', K = (L > 3) * 2", "-2|True"},
        {"K = L > 3 And T = '12'", "-1|True"},
        {"K = Not (L > 3)", "0|True"},
        {"K = L > 3 = True, Y = 1 = 1 < 0", "-1|True"},
    };
    for (const Assignment& a : assignments) {
        SCOPED_TRACE(a.set);
        db->Execute("UPDATE Facts SET K = Null, Y = True", dao::dbFailOnError);
        EXPECT_EQ(daotest::ErrorOf([&] { db->Execute(std::string("UPDATE Facts SET ") + a.set, dao::dbFailOnError); }), 0);
        EXPECT_EQ(daotest::Rows(*db, "SELECT K, Y FROM Facts"), Strings{a.stored});
    }
}

}  // namespace textarithmetic

namespace textarithmetic {

// A truth that a statement sorts by, groups by or makes a crosstab's headings of is Jet's: True
// is -1 and comes before False, and a comparison or a logical operator belongs to the term or
// the heading whole. A crosstab's IN list may name negative headings. On three sales rows.
struct TruthTerm {
    const char* statement;
    Strings shown;  // the field names joined by "|", then each row's values
};

const TruthTerm kTruthTerms[] = {
    {"SELECT ID FROM Sales ORDER BY Yr Mod 2 = 0, ID", {"ID", "2", "1", "3"}},
    {"SELECT ID FROM Sales ORDER BY Region = 'N', ID DESC", {"ID", "2", "1", "3"}},
    {"SELECT ID FROM Sales ORDER BY Not Region = 'N', ID", {"ID", "3", "1", "2"}},
    {"SELECT ID FROM Sales ORDER BY Qty > 2 And Yr > 2001, ID", {"ID", "2", "1", "3"}},
    {"SELECT ID FROM Sales ORDER BY Yr > 2001 = True DESC, ID", {"ID", "1", "3", "2"}},
    {"SELECT ID FROM Sales ORDER BY Paid, ID", {"ID", "1", "3", "2"}},
    {"SELECT Region = 'N' AS K, Count(*) AS C FROM Sales GROUP BY Region = 'N' ORDER BY Region = 'N'",
     {"K|C", "True|2", "False|1"}},
    {"SELECT Count(*) AS N FROM (SELECT First(ID) AS F FROM Sales GROUP BY Region)", {"N", "2"}},
    {"SELECT Count(*) AS N FROM (SELECT Region = 'N' AS K FROM Sales GROUP BY Region = 'N')", {"N", "2"}},
    {"SELECT ID FROM Sales WHERE ID IN (SELECT ID FROM Sales GROUP BY ID, Yr > 2001) ORDER BY ID", {"ID", "1", "2", "3"}},
    {"TRANSFORM Sum(Amt) SELECT Region FROM Sales GROUP BY Region PIVOT Yr Mod 2 = 0",
     {"Region|True|False", "N|20|10", "S|<Null>|30"}},
    {"TRANSFORM Sum(Amt) SELECT Region FROM Sales GROUP BY Region PIVOT Not Yr > 2001",
     {"Region|True|False", "N|10|20", "S|30|<Null>"}},
    {"TRANSFORM Sum(Amt) SELECT Region FROM Sales GROUP BY Region PIVOT Qty > 2 And Yr > 2001",
     {"Region|True|False", "N|20|10", "S|<Null>|30"}},
    {"TRANSFORM Sum(Amt) SELECT Region FROM Sales GROUP BY Region PIVOT Paid",
     {"Region|True|False", "N|10|20", "S|30|<Null>"}},
    {"TRANSFORM Sum(Amt) SELECT Region FROM Sales GROUP BY Region PIVOT Amt > 15 In (0, -1)",
     {"Region|0|-1", "N|10|20", "S|<Null>|30"}},
    {"TRANSFORM Sum(Amt) SELECT Region FROM Sales GROUP BY Region PIVOT Qty - 3 In (-1, 0, 1)",
     {"Region|-1|0|1", "N|10|20|<Null>", "S|<Null>|<Null>|30"}},
};

class TruthTerms : public TextArithmetic {
protected:
    void SetUp() override {
        TextArithmetic::SetUp();
        db->Execute("CREATE TABLE Sales (ID LONG, Region TEXT(10), Yr LONG, Amt CURRENCY, Qty LONG, Paid YESNO)",
                    dao::dbFailOnError);
        db->Execute("INSERT INTO Sales VALUES (1, 'N', 2001, 10, 2, True)", dao::dbFailOnError);
        db->Execute("INSERT INTO Sales VALUES (2, 'N', 2002, 20, 3, False)", dao::dbFailOnError);
        db->Execute("INSERT INTO Sales VALUES (3, 'S', 2001, 30, 4, True)", dao::dbFailOnError);
    }

    // The field names of `rs` joined by "|", then the values of each row.
    template <class Recordset, class Name, class Value>
    static Strings Table(Recordset& rs, const Name& name, const Value& value) {
        const long count = static_cast<long>(rs.Fields().Count());
        Strings shown(1);
        for (long i = 0; i < count; ++i) shown[0] += (i ? "|" : "") + name(i);
        for (; !rs.Eof(); rs.MoveNext()) {
            std::string row;
            for (long i = 0; i < count; ++i) row += (i ? "|" : "") + value(i);
            shown.push_back(row);
        }
        return shown;
    }

public:
    Strings Read(const std::string& source) {
        auto rs = db->OpenRecordset(source, dao::dbOpenSnapshot);
        return Table(*rs, [&](long i) { return rs->Fields(i).Name(); },
                     [&](long i) { return textarithmetic::Shown(rs->Fields(i).GetValue()); });
    }

    Strings ReadThroughProvider(const std::string& text, long command) {
        auto rs = Provider()->Execute(text, nullptr, command);
        return Table(*rs, [&](long i) { return rs->Fields()(i).Name(); },
                     [&](long i) { return textarithmetic::Shown(rs->Fields()(i).Value()); });
    }
};

TEST_F(TruthTerms, ATruthSortsGroupsAndHeadsAColumnAsJetsMinusOne) {
    struct Road {
        const char* name;
        std::function<Strings(TruthTerms&, const std::string& statement)> read;
    };
    const Road roads[] = {
        {"DAO", [](TruthTerms& t, const std::string& s) { return t.Read(s); }},
        {"saved query", [](TruthTerms& t, const std::string&) { return t.Read("qryTerm"); }},
        {"Jet provider", [](TruthTerms& t, const std::string& s) { return t.ReadThroughProvider(s, ado::adCmdText); }},
        {"saved query through the provider",
         [](TruthTerms& t, const std::string&) { return t.ReadThroughProvider("qryTerm", ado::adCmdStoredProc); }},
    };
    for (const TruthTerm& term : kTruthTerms) {
        db->CreateQueryDef("qryTerm", term.statement);
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(road.name) + ": " + term.statement);
            Strings shown;
            EXPECT_EQ(daotest::EngineErrorOf([&] { shown = road.read(*this, term.statement); }, provider), 0);
            EXPECT_EQ(shown, term.shown);
        }
        db->DeleteQueryDef("qryTerm");
    }
}

}  // namespace textarithmetic

namespace textarithmetic {

// A chain written wrong (an operator without its operand, a parenthesis never closed or closed
// before it opens) is Jet's syntax error, 3075, wherever it stands and on every road: never a
// crash, never the engine's own message, and a statement refused writes nothing.
const char* const kBrokenChains[] = {
    "(N + 1", "((N + 1) * 2", "N + 1)", "(N + 1)) * (2", "1 + * 2", "N Mod Mod 2", "N * / 2",
    "N ^ ^ 2", "N & & 'x'", "N = = 1", "N <> > 1", "N Between 1", "N + ",
};

TEST_F(TextArithmetic, ABrokenChainIsASyntaxErrorOnEveryRoad) {
    struct Road {
        const char* name;
        std::function<void(const std::string& e)> run;
    };
    const Road roads[] = {
        {"SELECT list", [this](const std::string& e) { Selected("SELECT " + e + " AS R FROM Amounts"); }},
        {"WHERE", [this](const std::string& e) { Selected("SELECT R FROM Amounts WHERE " + e + " > 0"); }},
        {"ORDER BY", [this](const std::string& e) { Selected("SELECT R FROM Amounts ORDER BY " + e); }},
        {"GROUP BY",
         [this](const std::string& e) { Selected("SELECT Sum(N) AS R FROM Amounts GROUP BY " + e); }},
        {"derived table",
         [this](const std::string& e) { Selected("SELECT D.R FROM (SELECT " + e + " AS R FROM Amounts) AS D"); }},
        {"saved query",
         [this](const std::string& e) {
             auto query = db->CreateQueryDef("", "SELECT " + e + " AS R FROM Amounts");
             query->OpenRecordset(dao::dbOpenSnapshot);
         }},
        {"UPDATE SET", [this](const std::string& e) { db->Execute("UPDATE Amounts SET R = " + e, dao::dbFailOnError); }},
        {"INSERT VALUES",
         [this](const std::string& e) {
             db->Execute("INSERT INTO Results (ID, R) VALUES (1, " + e + ")", dao::dbFailOnError);
         }},
        {"Jet provider", [this](const std::string& e) { Provider()->Execute("SELECT " + e + " AS R FROM Amounts"); }},
        {"Jet provider's UPDATE",
         [this](const std::string& e) { Provider()->Execute("UPDATE Amounts SET R = " + e); }},
    };
    for (const char* e : kBrokenChains) {
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(road.name) + ": " + e);
            EXPECT_EQ(daotest::EngineErrorOf([&] { road.run(e); }, provider), dao::err::SyntaxInQueryExpression);
            EXPECT_EQ(Written(), Strings{}) << "a statement that failed wrote";
        }
    }
}

}  // namespace textarithmetic
