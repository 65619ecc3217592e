// The number the Jet provider raises for an engine error, which code tests Err.Number against:
// a statement the engine cannot read is an error in the command, a value it cannot compare a
// conversion it cannot make, a missing table or query a table it does not have; every other
// engine error is the provider's failure. The engine's own number stays the native error. Each
// road a statement takes through the provider: Execute, a Command, a recordset opened on text, a
// saved query called as a procedure, a table opened by name.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AdoTestSupport.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"

namespace jetprovidernumbers {

struct ErrorCase {
    const char* what;
    const char* text;  // a statement, or the name of a table or saved query
    long command;      // how it is run (CommandTypeEnum)
    long native;       // the engine's error (0: not compared)
    long number;       // what the provider raises
};

const ErrorCase kCases[] = {
    {"syntax: missing operator", "SELECT [Qty] [Qty] [Qty] FROM [Order Lines]", ado::adCmdText, 3075, ado::adErrCommandFailed},
    {"syntax: no statement", "Order Lines", ado::adCmdText, 3129, ado::adErrCommandFailed},
    {"syntax: FROM clause", "SELECT * FROM", ado::adCmdText, 3075, ado::adErrCommandFailed},
    {"syntax: undefined function", "SELECT NoSuchFunction([Qty]) FROM [Order Lines]", ado::adCmdText, 3085,
     ado::adErrCommandFailed},
    {"type mismatch in criteria", "SELECT * FROM [Order Lines] WHERE [Qty] = 'many'", ado::adCmdText, 3464,
     ado::adErrCantConvertValue},
    {"type mismatch in a write", "UPDATE [Order Lines] SET [Qty] = 'many'", ado::adCmdText, 3464,
     ado::adErrCantConvertValue},
    {"missing table", "SELECT * FROM [No Such Table]", ado::adCmdText, 3078, ado::adErrNoSuchTable},
    {"missing table written", "DELETE FROM [No Such Table]", ado::adCmdText, 3078, ado::adErrNoSuchTable},
    {"missing saved query", "No Such Query", ado::adCmdStoredProc, 3078, ado::adErrNoSuchTable},
    {"missing table by name", "No Such Table", ado::adCmdTable, 3078, ado::adErrNoSuchTable},
    {"parameter without a value", "SELECT * FROM [Order Lines] WHERE [Qty] = [How Many]", ado::adCmdText, 0,
     ado::adErrParameterNotOptional},
    {"duplicate key", "INSERT INTO [Order Lines] VALUES (1, 1, 'Bolt', 5)", ado::adCmdText, 3022,
     ado::adErrProviderFailed},
};

// How a statement reaches the provider.
struct Road {
    const char* name;
    std::function<void(const std::shared_ptr<ado::Connection>&, const ErrorCase&)> run;
};

const Road kRoads[] = {
    {"Connection.Execute",
     [](const std::shared_ptr<ado::Connection>& connection, const ErrorCase& c) {
         connection->Execute(c.text, nullptr, c.command);
     }},
    {"Command.Execute",
     [](const std::shared_ptr<ado::Connection>& connection, const ErrorCase& c) {
         auto command = ado::Command::Create();
         command->SetActiveConnection(connection);
         command->SetCommandText(c.text);
         command->SetCommandType(c.command);
         command->Execute();
     }},
    {"Recordset.Open",
     [](const std::shared_ptr<ado::Connection>& connection, const ErrorCase& c) {
         ado::Recordset::Create()->Open(c.text, connection, ado::adOpenStatic, ado::adLockReadOnly, c.command);
     }},
};

class JetProviderNumbers : public testing::Test {
protected:
    void SetUp() override {
        path = folder.File("errors.mdb");
        adotest::CreateSampleJet(path);
        connection = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    }

    adotest::TempFolder folder;
    std::string path;
    std::shared_ptr<ado::Connection> connection;
};

TEST_F(JetProviderNumbers, EachEngineErrorIsRaisedAsTheProvidersNumberOnEveryRoad) {
    ASSERT_TRUE(connection);
    for (const Road& road : kRoads) {
        for (const ErrorCase& c : kCases) {
            SCOPED_TRACE(std::string(road.name) + ": " + c.what);
            long number = 0;
            try {
                road.run(connection, c);
            } catch (const vb::Error& error) {
                number = error.Number();
            }
            EXPECT_EQ(number, c.number);
            ASSERT_GT(connection->Errors().Count(), 0);
            EXPECT_EQ(connection->Errors()(0).Number, c.number);
            if (c.native) {
                EXPECT_EQ(connection->Errors()(0).NativeError, c.native);
            }
        }
    }
}

}  // namespace jetprovidernumbers
