// Parameter values passed to Command.Execute as an array, the everyday VB6 idiom
// (cmd.Execute n, Array("x")) with no Parameters appended: the values go to the markers in order,
// through parameters derived from the text. Values that cannot be bound one for one (too few, too
// many, none where a marker waits) are refused with ADO's error before the statement runs, on
// every engine: nothing is written as Null, nothing is counted as matched.
#include <gtest/gtest.h>

#include "AdoTestSupport.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "support/VbErrors.h"

namespace {

using adotest::SampleSource;
using Strings = std::vector<std::string>;

class AdoCommandValues : public testing::TestWithParam<SampleSource::Kind> {
protected:
    void SetUp() override {
        adotest::ConnectOrSkip(source, connection);
        if (!connection) return;
        const bool jet = GetParam() == SampleSource::Kind::Jet;
        connection->Execute(jet ? "CREATE TABLE Priced (Id LONG PRIMARY KEY, Note TEXT(20), Price LONG)"
                                : "CREATE TABLE Priced (Id integer PRIMARY KEY, Note varchar(20), Price integer)");
        for (const char* row : {"1, 'a', 300", "2, 'b', 300", "3, 'c', 280", "4, 'd', 250"})
            connection->Execute(std::string("INSERT INTO Priced (Id, Note, Price) VALUES (") + row + ")");
    }

    std::shared_ptr<ado::Command> Text(const std::string& text) {
        auto command = ado::Command::Create();
        command->SetActiveConnection(connection);
        command->SetCommandText(text);
        return command;
    }
    Strings Notes() {
        auto rs = connection->Execute("SELECT Note FROM Priced ORDER BY Id");
        Strings notes;
        for (; !rs->Eof(); rs->MoveNext())
            notes.push_back(rs->Fields()(0L).Value().IsNull() ? "<Null>" : rs->Fields()(0L).Value().ToString());
        return notes;
    }

    SampleSource source{GetParam()};
    std::shared_ptr<ado::Connection> connection;
};

TEST_P(AdoCommandValues, ArrayValuesGoToTheMarkersInOrder) {
    if (!connection) return;
    auto update = Text("UPDATE Priced SET Note = ? WHERE Price = 300");
    long changed = -1;
    update->Execute(&changed, {ado::Variant("x")});
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(Notes(), (Strings{"x", "x", "c", "d"}));
    // The parameter derived for the marker stays; another array is bound to it in turn.
    EXPECT_EQ(update->Parameters().Count(), 1);
    update->Execute(&changed, {ado::Variant("y")});
    EXPECT_EQ(Notes(), (Strings{"y", "y", "c", "d"}));

    auto count = Text("SELECT count(*) FROM Priced WHERE Price = ?");
    EXPECT_EQ(count->Execute(nullptr, {ado::Variant(280L)})->Fields()(0L).Value().ToLong(), 1);
    auto between = Text("SELECT Note FROM Priced WHERE Price > ? AND Price < ? ORDER BY Id");
    EXPECT_EQ(between->Execute(nullptr, {ado::Variant(260L), ado::Variant(290L)})->Fields()(0L).Value().ToString(), "c");
    // Values given beside appended parameters replace theirs in order; the rest keep their own.
    auto both = Text("UPDATE Priced SET Note = ? WHERE Id = ?");
    both->Parameters().Append(both->CreateParameter("note", ado::adVarWChar, ado::adParamInput, 20, ado::Variant("kept")));
    both->Parameters().Append(both->CreateParameter("id", ado::adInteger, ado::adParamInput, 0, ado::Variant(4L)));
    both->Execute(&changed, {ado::Variant("given")});
    EXPECT_EQ(Notes(), (Strings{"y", "y", "c", "given"}));
}

// Values that cannot be bound one for one raise ADO's error, and the statement does not run.
TEST_P(AdoCommandValues, ValuesThatCannotBeBoundAreRefusedBeforeAnythingRuns) {
    if (!connection) return;
    struct Case {
        const char* text;
        std::vector<ado::Variant> values;
        long error;
    };
    const Case cases[] = {
        {"UPDATE Priced SET Note = ? WHERE Price = ?", {ado::Variant("x")}, ado::adErrParameterNotOptional},
        {"UPDATE Priced SET Note = ? WHERE Price = 300", {ado::Variant("x"), ado::Variant(1L)}, ado::adErrInvalidArgument},
        {"UPDATE Priced SET Note = 'x' WHERE Price = 300", {ado::Variant("x")}, ado::adErrInvalidArgument},
        {"UPDATE Priced SET Note = ? WHERE Price = 300", {}, ado::adErrParameterNotOptional},
    };
    for (const Case& c : cases) {
        auto command = Text(c.text);
        long changed = -1;
        EXPECT_EQ(qvtest::ErrorNumberOf([&] { command->Execute(&changed, c.values); }), c.error) << c.text;
        EXPECT_EQ(changed, -1) << c.text;
    }
    // An appended parameter too few for the markers, a recordset opened on a command whose
    // marker has no value, and a connection's own Execute of such text.
    auto appended = Text("UPDATE Priced SET Note = ? WHERE Price = ?");
    appended->Parameters().Append(appended->CreateParameter("note", ado::adVarWChar, ado::adParamInput, 20, ado::Variant("x")));
    EXPECT_EQ(qvtest::ErrorNumberOf([&] { appended->Execute(); }), ado::adErrParameterNotOptional);
    EXPECT_EQ(qvtest::ErrorNumberOf([&] { ado::Recordset::Create()->Open(Text("SELECT Note FROM Priced WHERE Price = ?")); }),
              ado::adErrParameterNotOptional);
    EXPECT_EQ(qvtest::ErrorNumberOf([&] { connection->Execute("UPDATE Priced SET Note = ? WHERE Price = 300"); }),
              ado::adErrParameterNotOptional);
    EXPECT_EQ(Notes(), (Strings{"a", "b", "c", "d"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, AdoCommandValues,
                         testing::Values(SampleSource::Kind::OdbcPostgres, SampleSource::Kind::OdbcSqlite,
                                         SampleSource::Kind::Sqlite, SampleSource::Kind::Jet),
                         [](const auto& info) { return std::string(adotest::KindName(info.param)); });

}  // namespace
