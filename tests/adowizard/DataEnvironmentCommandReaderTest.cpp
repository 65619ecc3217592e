// A Data Environment command's fields and parameters read from hand-written designer files.
#include "adowizard/DataEnvironmentCommandReader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "adowizard/SchemaRecords.h"
#include "datasource/DataSourceFixture.h"
#include "datasource/clsConnection.h"
#include "naming/clsRecordset.h"

namespace qv {
namespace {

using Strings = std::vector<std::string>;
using qvtest::Described;

// Two commands, the first with fields and parameters of every direction, the second with a
// parameter of its own, and a third without parameters.
constexpr const char* Designer = R"(VERSION 5.00
Begin {C0E45035-5775-11D0-B388-00A0C9055D8E} DataEnvironment1
   BeginProperty Recordset1
      CommandName     =   "OrdersOf"
      CommandText     =   "SELECT * FROM Orders WHERE CustomerID = ?"
      BeginProperty Field1
         Precision       =   10
         Size            =   4
         Type            =   3
         Name            =   "OrderID"
         Caption         =   "Order = number"
      EndProperty
      BeginProperty Field2
         Size            =   abc
         Type            =   202
         Name            =   "Ship Name"
      EndProperty
      BeginProperty Field3
         Size            =   50
         Type            =   202
         Name            =   "ship name"
      EndProperty
      ParamCount      =   6
      BeginProperty P1
         RealName        =   "CustomerID"
         UserName        =   "Customer"
         Direction       =   1
         Size            =   5
         DataType        =   129
      EndProperty
      BeginProperty P2
         RealName        =   "NoDirection"
         DataType        =   3
      EndProperty
      BeginProperty P3
         RealName        =   "Output"
         Direction       =   2
         DataType        =   3
      EndProperty
      BeginProperty P4
         RealName        =   "Both"
         Direction       =   3
         DataType        =   3
      EndProperty
      BeginProperty P5
         RealName        =   "RETURN_VALUE"
         Direction       =   4
         DataType        =   3
      EndProperty
      BeginProperty P6
         UserName        =   "Unnamed"
         Direction       =   1
         DataType        =   3
      EndProperty
   EndProperty
   BeginProperty Recordset2
      CommandName     =   "ordersof"
      ParamCount      =   1
      BeginProperty P1
         RealName        =   "Other"
         Direction       =   1
         DataType        =   3
      EndProperty
   EndProperty
   BeginProperty Recordset3
      CommandName     =   NoParameters
      BeginProperty Field1
         Type            =   3
         Name            =   "Id"
      EndProperty
      ParamCount      =   0
   EndProperty
   BeginProperty Recordset4
      CommandName     =   "Later"
      ParamCount      =   1
      BeginProperty P1
         RealName        =   "LaterOne"
         Direction       =   1
         DataType        =   3
      EndProperty
   EndProperty
End
)";

// Writes designer text to a file in the test's own folder and reads one command back from it. Read
// fills a single record with both the fields and the parameters, and errors on the way end up in
// reports, which the tests check as well.
class DataEnvironmentCommandReaderTest : public qvtest::NamingFixture {
protected:
    DataEnvironmentCommandReaderTest() {
        // Write takes its path from the connection, so the name has to be set first.
        connection.Filename = folder.File("DataEnvironment1.dsr");
        Write(Designer);
    }
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before a reader opens it. An existing file is replaced, which lets a test write its own text
    // over the one from the constructor.
    void Write(const std::string& text) { std::ofstream(connection.Filename, std::ios::binary) << text; }
    std::shared_ptr<clsRecordset> Read(const std::string& command) {
        // Both readers work on the same record and find the command by the record's name.
        auto rs = qvtest::SchemaRecord(command, 3);
        DataEnvironmentCommandReader::ReadFields(connection, *rs);
        DataEnvironmentCommandReader::ReadParameters(connection, *rs);
        return rs;
    }

    clsConnection connection;
};

TEST_F(DataEnvironmentCommandReaderTest, FieldsAndInputParametersOfTheCommand) {
    auto rs = Read("OrdersOf");
    // A caption holding "=" is kept whole; a size that is no number reads 0; a name repeated in
    // another letter case is kept without a key.
    EXPECT_EQ(Described(rs->Fields), (Strings{"OrderID 3 4 0 [Order = number]", "Ship Name 202 0 0",
                                              "ship name 202 50 0"}));
    // The key belongs to the field as first met; "ship name" shares its letters with "Ship Name",
    // so it is in the list but cannot have a key of its own.
    EXPECT_TRUE(rs->Fields.Exists("OrderID"));
    // Input parameters only, each block's own direction (none is not input), named ones only, and
    // none of the next command's.
    EXPECT_EQ(Described(rs->Parameters), (Strings{"CustomerID 129 5 0 [Customer]"}));
    // One of the six blocks is left: P2 has no direction, P3 to P5 have 2, 3 and 4, and P6 has no
    // RealName. That one is enough to set the flag.
    EXPECT_TRUE(rs->HasParameters);
    EXPECT_TRUE(reports.empty());
}

TEST_F(DataEnvironmentCommandReaderTest, CommandFoundByExactName) {
    // "OrdersOf" stands earlier in the file and has other parameters, so getting "Other" shows
    // that letter case counts when the command is looked up.
    EXPECT_EQ(Described(Read("ordersof")->Parameters), (Strings{"Other 3 0 0"}));
    // The command name stands without quotes in the file and has to be found all the same.
    auto unquoted = Read("NoParameters");
    EXPECT_EQ(Described(unquoted->Fields), (Strings{"Id 3 0 0"}));
    EXPECT_EQ(unquoted->Parameters.Count(), 0) << "ParamCount 0, whatever a later command has";
    EXPECT_FALSE(unquoted->HasParameters);
    // This spelling fits neither of the two commands, and the result is an empty record, not the
    // nearest match.
    auto missing = Read("ORDERSOF");
    EXPECT_EQ(missing->Fields.Count() + missing->Parameters.Count(), 0);
}

TEST_F(DataEnvironmentCommandReaderTest, FileCutShortOrMissing) {
    const std::string text = Designer;
    // The text ends inside Field3, after its Size and Type and before its Name and EndProperty.
    // The ParamCount line and the parameter blocks come later in the file, so they are lost as
    // well.
    Write(text.substr(0, text.find("         Name            =   \"ship name\"")));
    auto cut = Read("OrdersOf");
    EXPECT_EQ(Described(cut->Fields), (Strings{"OrderID 3 4 0 [Order = number]", "Ship Name 202 0 0"}))
        << "the block the file ends in is not taken";
    EXPECT_EQ(cut->Parameters.Count(), 0);
    // A file that breaks off is read as far as it goes and is not treated as an error, unlike the
    // missing file below.
    EXPECT_TRUE(reports.empty());

    connection.Filename = folder.File("Missing.dsr");
    auto missing = Read("OrdersOf");
    EXPECT_EQ(missing->Fields.Count() + missing->Parameters.Count(), 0);
    // Read makes two calls on the missing file, but there is one report, from reading the fields;
    // the parameter call adds none. The ASSERT also keeps reports[0] from being read when the list
    // is empty.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].procedure, "CommandReadFields");
}

}  // namespace
}  // namespace qv
