// INSERT INTO target SELECT ... without a list of fields puts each column of the SELECT into the
// target's field of the column's name, as Jet does, through DAO and through the Jet provider.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Recordset.h"

namespace {

using Strings = std::vector<std::string>;

// A source table and a target with the same fields in another order and one field more.
class InsertSelect : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder.File("copy.mdb");
        // The source holds a date without a time and one with a time, so the cases below check
        // both ways TargetRows can show Made.
        db = dao::DBEngine().CreateDatabase(path);
        for (const char* sql : {"CREATE TABLE Source (Id LONG, Title TEXT(20), Made DATETIME, Qty LONG)",
                                "CREATE TABLE Target (Note TEXT(10), Qty LONG, Made DATETIME, Title TEXT(20), Id LONG)",
                                "INSERT INTO Source VALUES (1, 'bolt', #2/7/2022#, 5)",
                                "INSERT INTO Source VALUES (2, 'nut', #12/31/2021 10:30 PM#, 7)"})
            db->Execute(sql);
    }

    // Target's rows, each "Note|Qty|Made|Title|Id" in Id's order.
    Strings TargetRows() { return daotest::Rows(*db, "SELECT Note, Qty, Made, Title, Id FROM Target ORDER BY Id, Qty"); }

    // Members are destroyed in reverse order, so db lets go of the database before the folder's
    // destructor runs; keep folder declared first.
    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
};

TEST_F(InsertSelect, ColumnsGoToTheFieldsOfTheirNames) {
    // Source row (1, 'bolt', 2/7/2022, 5) must read back as "<Null>|5|2/7/2022|bolt|1". A copy by
    // position would put Id 1 into Note, and since no column is called Note, that field stays
    // Null.
    const Strings both = {"<Null>|5|2/7/2022|bolt|1", "<Null>|7|12/31/2021 10:30:00 PM|nut|2"};
    struct Case {
        const char* sql;
        Strings rows;
    } cases[] = {
        {"INSERT INTO Target SELECT Source.* FROM Source", both},
        {"INSERT INTO Target SELECT * FROM Source;", both},
        {"INSERT INTO [Target] SELECT Id, Title, Made, Qty FROM Source ORDER BY Id DESC", both},
        // Fields no column names get Null.
        {"INSERT INTO Target SELECT qty, TITLE FROM Source WHERE Id = 2", {"<Null>|7|<Null>|nut|<Null>"}},
        {"INSERT INTO Target SELECT s.Qty * 2 AS Id, s.Made FROM Source AS s WHERE s.Id = 1",
         {"<Null>|<Null>|2/7/2022|<Null>|10"}},
        {"PARAMETERS [Least] Long; INSERT INTO Target SELECT Title, Id FROM Source WHERE Qty >= [Least]",
         {"<Null>|<Null>|<Null>|nut|2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // The cases share one Target and each expects only its own rows, so the rows of the case
        // before must go first.
        db->Execute("DELETE FROM Target");
        // A QueryDef rather than db->Execute, because the PARAMETERS case needs its value set
        // before it runs. With [Least] at 6, the row with Qty 5 is left out and the one with Qty 7
        // goes in.
        auto query = db->CreateQueryDef("", c.sql);
        if (query->Parameters().Count() > 0) query->Parameters()(0L).SetValue(dao::Value(6));
        query->Execute();
        EXPECT_EQ(TargetRows(), c.rows);
    }
}

// A column computed without an alias gets the name Expr1000, so it is refused under that name just
// as an alias no field has is refused under its own.
TEST_F(InsertSelect, AColumnNamingNoFieldIsRefusedWithItsName) {
    struct Case {
        const char* sql;
        const char* name;
    } cases[] = {
        {"INSERT INTO Target SELECT Qty + 1 FROM Source", "Expr1000"},
        {"INSERT INTO Target SELECT Title, Qty AS Amount FROM Source", "Amount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            db->Execute(c.sql);
            // Reached only when Execute returns normally; without it a statement wrongly accepted
            // would pass the loop unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), dao::err::UnknownInsertField);
            EXPECT_EQ(e.Description(), std::string("The INSERT INTO statement contains the following unknown field name: '")
                                           + c.name + "'. Make sure you have typed the name correctly, and try the "
                                                      "operation again.");
        }
    }
    // The second statement also has a Title column that does match a field, yet no row is written:
    // one unknown name refuses the whole statement.
    EXPECT_EQ(TargetRows(), Strings{});
}

TEST_F(InsertSelect, TheJetProviderMatchesByNameToo) {
    db->Close();
    auto connection = ado::Connection::Create();
    connection->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    // Starts at 0, so the 1 expected below can only come from the provider's count of rows
    // written.
    long affected = 0;
    connection->Execute("INSERT INTO Target SELECT Made, Title FROM Source WHERE Id = 1", &affected);
    EXPECT_EQ(affected, 1);
    // Target was empty before the insert, so the recordset's first row is the inserted one. Qty,
    // which the SELECT did not supply, must be Null there.
    auto rs = connection->Execute("SELECT Made, Title, Qty FROM Target");
    EXPECT_EQ(rs->Fields()("Made").Value().ToString(), "2/7/2022");
    EXPECT_EQ(rs->Fields()("Title").Value().ToString(), "bolt");
    EXPECT_TRUE(rs->Fields()("Qty").Value().IsNull());
}

}  // namespace
