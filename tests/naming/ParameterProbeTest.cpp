/*
 * Exercises the search that puts trial values into a query's parameters until the query opens.
 * FakeQuery replaces the database where the order of attempts, their limit and the handling of
 * errors matter, and records each opening. The later tests run QueryDefOpenTest on stored queries,
 * one created on the spot and others from a sample file. The probe returns nothing: its result is
 * the values it leaves in the parameters, which a later OpenRecordset then uses.
 */
#include <gtest/gtest.h>


#include <filesystem>

#include "naming/QueryDefOpenTest.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/JetError.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/vb/Clock.h"
#include "platform/vb/DateTime.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

// Parameters of the given types; opening fails with `error` until `opens` says the values do.
struct FakeQuery {
    // The size is read from types because parameterTypes has already been moved from. This relies
    // on types being declared before values.
    explicit FakeQuery(std::vector<long> parameterTypes)
        : types(std::move(parameterTypes)), values(types.size()) {}

    std::vector<long> types;
    std::vector<dao::Value> values;
    // Must be set before the probe runs, since calling an empty std::function throws.
    std::function<bool(const std::vector<dao::Value>&)> opens;
    // This is the error after which the probe goes on to the next combination.
    long error = dao::err::TypeMismatchInCriteria;
    // The values at each opening, one letter a parameter: D for a date, d for the dummy.
    std::vector<std::string> attempts;

    // The callbacks capture this object, so it must outlive the target and stay where it is.
    basNaming::ParameterProbeTarget Target() {
        return {static_cast<long>(types.size()), [this](long i) { return types[i]; },
                [this](long i, const dao::Value& v) { values[i] = v; },
                [this] {
                    // The attempt is recorded before the outcome is decided, so failed openings
                    // are counted too. Returning without an error tells the probe that the query
                    // opened.
                    std::string attempt;
                    for (const dao::Value& v : values)
                        attempt += v.GetKind() == dao::Value::Kind::Date ? 'D' : 'd';
                    attempts.push_back(attempt);
                    if (!opens(values)) dao::RaiseJet(error);
                }};
    }
};

bool IsDate(const dao::Value& v) { return v.GetKind() == dao::Value::Kind::Date; }

// The attempts count upwards in binary with the first parameter as the highest digit: dd, dD, Dd.
// The third one opens, so DD is not tried and the values of Dd stay in place.
TEST(ParameterProbe, TriesCombinationsFirstParameterLeftmostUntilTheQueryOpens) {
    FakeQuery query({dao::dbText, dao::dbText});
    query.opens = [](const auto& v) { return IsDate(v[0]) && !IsDate(v[1]); };
    basNaming::ParameterProbe(query.Target());
    EXPECT_EQ(query.attempts, (std::vector<std::string>{"dd", "dD", "Dd"}));
    EXPECT_TRUE(IsDate(query.values[0]));
    EXPECT_EQ(query.values[1].Text(), "0");
}

TEST(ParameterProbe, EndsAfterEveryCombinationOrTheOpeningBound) {
    struct Case { std::size_t parameters; std::size_t openings; };
    // With n parameters there are 2 to the power n combinations, up to a limit of 64 openings. Six
    // parameters use exactly 64, seven would need 128 and are cut off, and a query without
    // parameters is still opened once.
    for (Case c : std::vector<Case>{{0, 1}, {1, 2}, {2, 4}, {3, 8}, {6, 64}, {7, 64}, {40, 64}}) {
        FakeQuery query(std::vector<long>(c.parameters, dao::dbLong));
        query.opens = [](const auto&) { return false; };
        basNaming::ParameterProbe(query.Target());
        EXPECT_EQ(query.attempts.size(), c.openings) << c.parameters;
        if (c.parameters == 2) {
            EXPECT_EQ(query.attempts.back(), "DD");
        }
    }
}

TEST(ParameterProbe, AnotherErrorEndsTheProbeAtOnce) {
    FakeQuery query({dao::dbText, dao::dbText});
    query.opens = [](const auto&) { return false; };
    // Other values cannot cure a missing parameter, so the probe stops after one opening. It
    // returns normally and does not pass the error on.
    query.error = dao::err::TooFewParameters;
    basNaming::ParameterProbe(query.Target());
    EXPECT_EQ(query.attempts.size(), 1u);
}

TEST(ParameterProbe, TheBoxForTypesWithoutADummyShowsOncePerProbe) {
    ui::ScriptedPrompts prompts([](const std::string& failure) { ADD_FAILURE() << failure; });
    prompts.ExpectMsgBox("!!!", ui::msgbox::OK);
    ui::ScopedPrompts scoped(prompts);
    // Two of the three parameters have a type without a dummy, yet only one box is expected.
    // Counting from ddd, the first parameter becomes a date at the fifth attempt, so the search
    // goes through several rounds without asking again.
    FakeQuery query({99, dao::dbText, 99});
    query.opens = [](const auto& v) { return IsDate(v[0]); };
    basNaming::ParameterProbe(query.Target());
    EXPECT_EQ(query.attempts, (std::vector<std::string>{"ddd", "ddD", "dDd", "dDD", "Ddd"}));
    EXPECT_TRUE(prompts.Verify());
}

TEST(ParameterProbe, DefaultValues) {
    // The clock is replaced before now is read, so the default for a date, which is the current
    // time, can be compared exactly.
    vb::ManualClock clock;
    vb::Clock* previous = vb::SetClock(&clock);
    const double now = vb::Now().Serial();
    struct Case { long type; dao::Value expected; };
    for (const Case& c : std::vector<Case>{{dao::dbBoolean, dao::Value(false)},
                                           {dao::dbByte, dao::Value::Integer(0)},
                                           {dao::dbLong, dao::Value::Integer(0)},
                                           {7, dao::Value::Integer(0)},
                                           {dao::dbDate, dao::Value::Date(now)},
                                           {dao::dbText, dao::Value("0")},
                                           {dao::dbLongBinary, dao::Value("0")},
                                           {dao::dbMemo, dao::Value("0")}}) {
        dao::Value value = basNaming::ParameterDefaultValue(c.type);
        // The kind is checked as well as the value, so that a zero held as text and a zero held as
        // a number are told apart.
        EXPECT_EQ(value.GetKind(), c.expected.GetKind()) << c.type;
        EXPECT_TRUE(value == c.expected) << c.type;
    }
    vb::SetClock(previous);
    ui::ScriptedPrompts prompts([](const std::string& failure) { ADD_FAILURE() << failure; });
    prompts.ExpectMsgBox("!!!", ui::msgbox::OK);
    ui::ScopedPrompts scoped(prompts);
    // A type without a dummy shows the box and gives an Empty value.
    EXPECT_TRUE(basNaming::ParameterDefaultValue(dao::dbGUID).IsEmpty());
    EXPECT_TRUE(prompts.Verify());
}

TEST(ParameterProbe, SavedQueryWithTwoDateParameters) {
    const qvtest::TempFolder folder;
    const std::string path = folder.File("Probe.mdb");
    {
        // The database is closed and opened again so that the query and its parameters are read
        // back from the file.
        auto db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE Orders (OrderID LONG, OrderDate DATETIME)");
        db->Execute("INSERT INTO Orders (OrderID, OrderDate) VALUES (1, #1/5/2026#)");
        db->CreateQueryDef("Orders Between",
                           "PARAMETERS [Beginning Date] DateTime, [Ending Date] DateTime; "
                           "SELECT * FROM Orders WHERE OrderDate BETWEEN [Beginning Date] AND "
                           "[Ending Date];");
        db->Close();
    }
    auto db = dao::DBEngine().OpenDatabase(path);
    auto& query = db->QueryDefs().Item("Orders Between");
    ASSERT_EQ(query.Parameters().Count(), 2);
    basNaming::QueryDefOpenTest(query);
    // The default for a DateTime parameter is itself a date, so both must hold dates whichever
    // combination opened the query.
    for (long i = 0; i < 2; ++i)
        EXPECT_EQ(query.Parameters().Item(i).GetValue().GetKind(), dao::Value::Kind::Date) << i;
    // The query now opens without asking for its parameters.
    EXPECT_NO_THROW(query.OpenRecordset(dao::dbOpenDynaset)->Close());
    db->Close();
}

TEST(ParameterProbe, SavedQueryWithTwoDateParametersInAJetFile) {
    const std::string path = std::string(QV_SHARED_DATA) + "/jet/northwind.mdb";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample database not found: " << path;
    // Opened shared and read-only, because the sample file is used by more than one test and must
    // not change.
    auto db = dao::DBEngine().OpenDatabase(path, false, true);
    auto& query = db->QueryDefs().Item("Employee Sales by Country");
    ASSERT_EQ(query.Parameters().Count(), 2);
    // The probe ends and leaves both parameters holding dates, whatever the opening answers.
    EXPECT_NO_THROW(basNaming::QueryDefOpenTest(query));
    for (long i = 0; i < 2; ++i)
        EXPECT_EQ(query.Parameters().Item(i).GetValue().GetKind(), dao::Value::Kind::Date) << i;
    db->Close();
}

// A saved query whose parameters are references to a form's controls: after the probe it opens
// with the values the probe left, as the DAO code wizard then opens it.
TEST(ParameterProbe, FormReferenceParametersOpenAfterTheProbe) {
    const std::string path = std::string(QV_SHARED_DATA) + "/jet/northwind.mdb";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample database not found: " << path;
    auto db = dao::DBEngine().OpenDatabase(path, false, true);
    auto& query = db->QueryDefs().Item("Sales by Year");
    // Without parameters the probe would have nothing to fill in and the openings below would
    // prove nothing.
    ASSERT_GT(query.Parameters().Count(), 0);
    EXPECT_NO_THROW(basNaming::QueryDefOpenTest(query));
    EXPECT_NO_THROW(query.OpenRecordset(dao::dbOpenDynaset)->Close());
    // The second opening shows that the values stay in the query after a recordset on it has been
    // closed.
    EXPECT_NO_THROW(query.OpenRecordset(dao::dbOpenDynaset)->Close());
    db->Close();
}

}  // namespace
}  // namespace qv
