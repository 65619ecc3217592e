// A bracketed name that names no field of the query's tables is a parameter, as Jet takes it: it
// is listed among the query's parameters and the query does not open without a value for it,
// through DAO and through the Jet provider, on a real Jet file and on a Jet database kept in
// SQLite. (SQLite alone would read an unknown quoted name as a text literal and give the name's
// text as data.)
#include <gtest/gtest.h>

#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Command.h"
#include "platform/ado/Constants.h"
#include "platform/ado/ProviderRegistry.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/JetError.h"
#include "platform/dao/QueryDef.h"

namespace {

using Strings = std::vector<std::string>;

struct BracketCase {
    const char* label;
    const char* sql;
    Strings parameters;      // as Parameters lists them
    const char* value;       // given to each parameter
    const char* firstValue;  // the first row's first column, with the values given
};

const BracketCase kBracketCases[] = {
    {"declared", "PARAMETERS [Enter city:] Text ( 255 ); SELECT CompanyName FROM Customers WHERE City = [Enter city:] "
                 "ORDER BY CompanyName;",
     {"Enter city:"}, "London", "Around the Horn"},
    {"undeclared", "SELECT CompanyName FROM Customers WHERE City = [Enter city:] ORDER BY CompanyName",
     {"Enter city:"}, "London", "Around the Horn"},
    {"real field", "SELECT [CompanyName] FROM Shippers ORDER BY [ShipperID]", {}, nullptr, "Speedy Express"},
    {"misspelt field", "SELECT [CompanyNmae] FROM Shippers ORDER BY ShipperID", {"CompanyNmae"}, "typed", "typed"},
    {"form reference", "SELECT CompanyName FROM Customers WHERE City = [Forms]![frmX]![txtY] ORDER BY CompanyName",
     {"[Forms]![frmX]![txtY]"}, "London", "Around the Horn"},
};

// Customers and Shippers as Northwind has them, in a Jet database kept in SQLite.
void MakeSqliteSample(const std::string& path) {
    auto db = dao::DBEngine().CreateDatabase(path);
    db->Execute("CREATE TABLE Customers (CustomerID TEXT(5), CompanyName TEXT(40), City TEXT(15))");
    db->Execute("CREATE TABLE Shippers (ShipperID COUNTER, CompanyName TEXT(40), Phone TEXT(24))");
    db->Execute("INSERT INTO Customers VALUES ('SEVES', 'Seven Seas Imports', 'London')");
    db->Execute("INSERT INTO Customers VALUES ('AROUT', 'Around the Horn', 'London')");
    db->Execute("INSERT INTO Customers VALUES ('ALFKI', 'Alfreds Futterkiste', 'Berlin')");
    db->Execute("INSERT INTO Shippers (CompanyName, Phone) VALUES ('Speedy Express', '(503) 555-9831')");
    db->Execute("INSERT INTO Shippers (CompanyName, Phone) VALUES ('United Package', '(503) 555-3199')");
    db->Close();
}

std::string ErrorText(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error& e) {
        return std::to_string(e.Number()) + " " + e.Description();
    }
    return "no error";
}

class BracketParameters : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            QV_REQUIRE_SHARED("northwind.mdb");
            path = daotest::SharedJet("northwind.mdb");
        } else {
            path = folder.File("sample.mdb");
            MakeSqliteSample(path);
        }
    }

    daotest::ScratchFolder folder;
    std::string path;
};

TEST_P(BracketParameters, AreListedAndAskedForThroughDao) {
    auto db = dao::DBEngine().OpenDatabase(path, false, true);
    for (const auto& c : kBracketCases) {
        SCOPED_TRACE(c.label);
        auto query = db->CreateQueryDef("", c.sql);
        Strings names;
        for (const auto& p : query->Parameters()) names.push_back(p->Name());
        EXPECT_EQ(names, c.parameters);
        if (!c.parameters.empty()) {
            std::string expected = "3061 Too few parameters. Expected " + std::to_string(c.parameters.size()) + ".";
            EXPECT_EQ(ErrorText([&] { query->OpenRecordset(dao::dbOpenSnapshot); }), expected);
            EXPECT_EQ(ErrorText([&] { db->OpenRecordset(c.sql, dao::dbOpenSnapshot); }), expected);
        }
        for (const auto& name : c.parameters) query->Parameters()(name) = dao::Value(c.value);
        auto rs = query->OpenRecordset(dao::dbOpenSnapshot);
        ASSERT_FALSE(rs->Eof());
        EXPECT_EQ(rs->Fields(0L).GetValue().Text(), c.firstValue);
    }
}

TEST_P(BracketParameters, AreListedAndAskedForThroughTheJetProvider) {
    auto connection = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";Mode=Read");
    ASSERT_TRUE(connection);
    for (const auto& c : kBracketCases) {
        SCOPED_TRACE(c.label);
        auto command = ado::Command::Create();
        command->SetActiveConnection(connection);
        command->SetCommandText(c.sql);
        command->SetCommandType(ado::adCmdText);
        command->Parameters().Refresh();
        Strings names;
        for (long i = 0; i < command->Parameters().Count(); ++i) names.push_back(command->Parameters()(i).Name());
        EXPECT_EQ(names, c.parameters);
        if (!c.parameters.empty()) {
            auto unset = ado::Command::Create();
            unset->SetActiveConnection(connection);
            unset->SetCommandText(c.sql);
            unset->SetCommandType(ado::adCmdText);
            EXPECT_EQ(ErrorText([&] { unset->Execute(nullptr); }),
                      "-2147217904 No value given for one or more required parameters.");
        }
        std::vector<ado::Variant> values(c.parameters.size(), ado::Variant(c.value ? c.value : ""));
        auto rs = command->Execute(nullptr, values);
        ASSERT_FALSE(rs->Eof());
        EXPECT_EQ(rs->Fields()(0).Value().ToString(), c.firstValue);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BracketParameters, testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Northwind" : "Sqlite"); });

// Every SQLite connection reads a double-quoted name as a name only.
TEST(DoubleQuotedNames, AreNoTextOnAnySqliteConnection) {
    daotest::ScratchFolder folder;
    std::string path = folder.File("plain.db");
    adotest::CreateSampleSqlite(path);
    auto connection = adotest::OpenOrFail(std::string("Provider=") + ado::kSqliteProvider + ";Data Source=" + path);
    ASSERT_TRUE(connection);
    auto rs = ado::Recordset::Create();
    EXPECT_THROW(rs->Open("SELECT \"No Such Column\" FROM \"Order Lines\"", connection), vb::Error);
}

}  // namespace
