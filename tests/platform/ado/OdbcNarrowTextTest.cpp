// Text beyond ASCII in SQL, names and messages over every ODBC driver: the SQLite ODBC driver has
// no wide entry points (it reads UTF-8 through the narrow ones), psqlODBC has them. A value
// written in SQL text and one written as a parameter are the same text, found by a WHERE of
// that text; a table and a column named with accented letters open and are written; the
// server's message names them as they are.
#include <gtest/gtest.h>

#include "AdoTestSupport.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"

namespace {

using adotest::SampleSource;
using Strings = std::vector<std::string>;

// In the project's code page (Windows-1252): "Größe", "Maß", "Zürich", "Genève".
const std::string kTable = "Gr\xF6\xDF" "e";
const std::string kCount = "Ma\xDF";
const std::string kZurich = "Z\xFCrich";
const std::string kGeneva = "Gen\xE8ve";

class AdoOdbcText : public testing::TestWithParam<SampleSource::Kind> {
protected:
    void SetUp() override {
        adotest::ConnectOrSkip(source, connection);
        if (!connection) return;
        connection->Execute("CREATE TABLE \"" + kTable + "\" (\"Ort\" varchar(20), \"" + kCount + "\" integer)");
        connection->Execute("INSERT INTO \"" + kTable + "\" VALUES ('" + kZurich + "', 1)");
        auto command = ado::Command::Create();
        command->SetActiveConnection(connection);
        command->SetCommandText("INSERT INTO \"" + kTable + "\" VALUES (?, ?)");
        command->SetCommandType(ado::adCmdText);
        const std::vector<ado::Variant> values{ado::Variant(kZurich), ado::Variant(2L)};
        command->Parameters().Append(command->CreateParameter("Ort", ado::adVarChar, ado::adParamInput, 20, values[0]));
        command->Parameters().Append(command->CreateParameter("Count", ado::adInteger, ado::adParamInput, 0, values[1]));
        command->Execute(nullptr, values);
    }
    Strings Values(const std::string& query) {
        Strings values;
        for (auto rs = connection->Execute(query); !rs->Eof(); rs->MoveNext())
            values.push_back(rs->Fields()(0L).Value().ToString());
        return values;
    }

    SampleSource source{GetParam()};
    std::shared_ptr<ado::Connection> connection;
};

TEST_P(AdoOdbcText, TextInSqlIsTheTextOfParameters) {
    if (!connection) return;
    const std::string table = "\"" + kTable + "\"";
    EXPECT_EQ(Values("SELECT \"" + kCount + "\" FROM " + table + " WHERE \"Ort\" = '" + kZurich + "' ORDER BY 1"),
              (Strings{"1", "2"}));
    EXPECT_EQ(Values("SELECT \"Ort\" FROM " + table), (Strings{kZurich, kZurich}));
    // Both rows hold the same six characters, whatever the driver's way of taking them.
    EXPECT_EQ(Values("SELECT count(*) FROM " + table + " WHERE \"Ort\" LIKE 'Z_rich'"), Strings{"2"});
}

TEST_P(AdoOdbcText, ATableOfAccentedNameOpensAndIsWritten) {
    if (!connection) return;
    const Strings tables = adotest::Column(
        connection->OpenSchema(ado::adSchemaTables, {ado::Variant(), ado::Variant(), ado::Variant(kTable)}),
        "TABLE_NAME");
    EXPECT_EQ(tables, Strings{kTable});
    auto rs = ado::Recordset::Create();
    rs->Open(kTable, connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
    ASSERT_EQ(rs->Fields().Count(), 2);
    EXPECT_EQ(rs->Fields()(1L).Name(), kCount);
    while (!rs->Eof() && rs->Fields()(1L).Value().ToLong() != 2) rs->MoveNext();
    ASSERT_FALSE(rs->Eof());
    rs->Fields()("Ort").SetValue(kGeneva);
    rs->Update();
    rs->Close();
    EXPECT_EQ(Values("SELECT \"" + kCount + "\" FROM \"" + kTable + "\" WHERE \"Ort\" = '" + kGeneva + "'"),
              Strings{"2"});
}

TEST_P(AdoOdbcText, TheServersMessageNamesWhatItMisses) {
    if (!connection) return;
    const std::string missing = "Nirgendw\xF6";
    try {
        connection->Execute("SELECT * FROM \"" + missing + "\"");
        ADD_FAILURE() << "a missing table was read";
    } catch (const vb::Error& error) {
        EXPECT_NE(error.Description().find(missing), std::string::npos) << error.Description();
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, AdoOdbcText,
                         testing::Values(SampleSource::Kind::OdbcSqlite, SampleSource::Kind::OdbcPostgres),
                         [](const testing::TestParamInfo<SampleSource::Kind>& info) {
                             return adotest::KindName(info.param);
                         });

}  // namespace
