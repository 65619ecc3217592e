// A dynaset over a saved query that joins two tables writes each change to the table it belongs
// to, as Jet does: Edit + Update of the many side's fields and of the one side's other fields,
// AddNew of a row of the many side (and of the one side when its fields are set), Delete of the
// many side's record; the one side's key is not changed. A join no record stands behind says
// Updatable False before anything is tried.
#include <gtest/gtest.h>

#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"

using daotest::ErrorOf;

namespace {

using Strings = std::vector<std::string>;

class JoinedRows : public ::testing::Test {
protected:
    void SetUp() override {
        db = dao::DBEngine().CreateDatabase(folder.File("orders.mdb"));
        for (const char* sql : {
                 "CREATE TABLE Customers (CustomerID COUNTER, Company TEXT(40), City TEXT(20))",
                 "CREATE TABLE Orders (OrderID COUNTER, CustomerID LONG, Amount CURRENCY, Shipped DATETIME)",
                 "INSERT INTO Customers (Company, City) VALUES ('Alfreds', 'Berlin')",
                 "INSERT INTO Customers (Company, City) VALUES ('Bottom', 'Tsawassen')",
                 "INSERT INTO Orders (CustomerID, Amount) VALUES (1, 10)",
                 "INSERT INTO Orders (CustomerID, Amount) VALUES (1, 20)",
                 "INSERT INTO Orders (CustomerID, Amount) VALUES (2, 30)"})
            db->Execute(sql);
        db->CreateQueryDef("qryOrders", "SELECT Orders.OrderID, Orders.CustomerID, Customers.Company, Orders.Amount, "
                                        "Customers.City FROM Customers INNER JOIN Orders ON "
                                        "Customers.CustomerID = Orders.CustomerID ORDER BY Orders.OrderID;");
    }

    Strings Rows(const std::string& sql) { return daotest::Rows(*db, sql); }

    Strings CurrentRow(dao::Recordset& rs) {
        Strings values;
        for (long i = 0; i < rs.Fields().Count(); ++i) values.push_back(rs.Fields(i).GetValue().Text());
        return values;
    }

    daotest::ScratchFolder folder;
    std::shared_ptr<dao::Database> db;
};

TEST_F(JoinedRows, EditWritesEachFieldToItsOwnTable) {
    auto rs = db->OpenRecordset("qryOrders", dao::dbOpenDynaset);
    ASSERT_TRUE(rs->Updatable());
    rs->Edit();  // a field set to its own value changes nothing, and fails nothing
    rs->Fields("Amount").SetValue(rs->Fields("Amount").GetValue());
    rs->Update();
    rs->MoveNext();
    rs->Edit();
    rs->Fields("Amount").SetValue(dao::Value(25.5));
    rs->Fields("City").SetValue(dao::Value("Hamburg"));
    rs->Update();
    EXPECT_EQ(CurrentRow(*rs), (Strings{"2", "1", "Alfreds", "25.5", "Hamburg"}));
    rs->MoveNext();
    rs->Edit();
    rs->Fields("CustomerID").SetValue(dao::Value(1));  // the many side's join field moves the order
    rs->Update();
    EXPECT_EQ(Rows("SELECT OrderID, CustomerID, Amount FROM Orders ORDER BY OrderID"),
              (Strings{"1|1|10", "2|1|25.5", "3|1|30"}));
    EXPECT_EQ(Rows("SELECT CustomerID, Company, City FROM Customers ORDER BY CustomerID"),
              (Strings{"1|Alfreds|Hamburg", "2|Bottom|Tsawassen"}));
}

TEST_F(JoinedRows, TheOneSidesKeyIsNotChanged) {
    db->CreateQueryDef("qryKeys", "SELECT Customers.CustomerID AS Customer, Orders.Amount FROM Customers "
                                  "INNER JOIN Orders ON Customers.CustomerID = Orders.CustomerID");
    auto rs = db->OpenRecordset("qryKeys", dao::dbOpenDynaset);
    rs->Edit();
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Customer").SetValue(dao::Value(2)); }), dao::err::FieldNotUpdatable);
    rs->CancelUpdate();
    EXPECT_EQ(Rows("SELECT CustomerID FROM Customers ORDER BY CustomerID"), (Strings{"1", "2"}));
}

TEST_F(JoinedRows, AddNewAddsTheManySidesRecordAndShowsItsOneSide) {
    auto rs = db->OpenRecordset("qryOrders", dao::dbOpenDynaset);
    rs->AddNew();
    rs->Fields("CustomerID").SetValue(dao::Value(2));
    rs->Fields("Amount").SetValue(dao::Value(40));
    rs->Update();
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(CurrentRow(*rs), (Strings{"4", "2", "Bottom", "40", "Tsawassen"}));
    // Fields of the one side set too: a new customer, whom the order refers to.
    rs->AddNew();
    rs->Fields("Company").SetValue(dao::Value("Chop-suey"));
    rs->Fields("City").SetValue(dao::Value("Bern"));
    rs->Fields("Amount").SetValue(dao::Value(50));
    rs->Update();
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(CurrentRow(*rs), (Strings{"5", "3", "Chop-suey", "50", "Bern"}));
    EXPECT_EQ(Rows("SELECT OrderID, CustomerID, Amount FROM Orders WHERE OrderID > 3 ORDER BY OrderID"),
              (Strings{"4|2|40", "5|3|50"}));
    EXPECT_EQ(Rows("SELECT CustomerID, Company FROM Customers WHERE CustomerID = 3"), Strings{"3|Chop-suey"});
    auto again = db->OpenRecordset("qryOrders", dao::dbOpenDynaset);
    again->MoveLast();
    EXPECT_EQ(again->RecordCount(), 5);
}

TEST_F(JoinedRows, DeleteRemovesTheManySidesRecordOnly) {
    auto rs = db->OpenRecordset("qryOrders", dao::dbOpenDynaset);
    rs->MoveLast();
    rs->Delete();
    EXPECT_EQ(Rows("SELECT OrderID FROM Orders ORDER BY OrderID"), (Strings{"1", "2"}));
    EXPECT_EQ(Rows("SELECT CustomerID FROM Customers ORDER BY CustomerID"), (Strings{"1", "2"}));
}

// What the DAO code wizard writes for such a query: every field with a source set from its value,
// then Update; and an edit of each of them.
TEST_F(JoinedRows, TheCodeWizardsAddAndEditRunThroughTheQuery) {
    auto rs = db->OpenRecordset("qryOrders", dao::dbOpenDynaset);
    const dao::Value values[] = {dao::Value(), dao::Value(2), dao::Value("Bottom"), dao::Value(60), dao::Value("Tsawassen")};
    rs->AddNew();
    for (long i = 0; i < rs->Fields().Count(); ++i) {
        dao::Field& field = rs->Fields(i);
        if (field.SourceField().empty() || (field.Attributes() & dao::dbAutoIncrField)) continue;
        field.SetValue(values[i]);
    }
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), 0);
    rs->MoveFirst();
    rs->Edit();
    for (long i = 1; i < rs->Fields().Count(); ++i) rs->Fields(i).SetValue(rs->Fields(i).GetValue());
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), 0);
    EXPECT_EQ(Rows("SELECT OrderID, CustomerID, Amount FROM Orders ORDER BY OrderID"),
              (Strings{"1|1|10", "2|1|20", "3|2|30", "4|2|60"}));
}

TEST_F(JoinedRows, AJoinNoRecordStandsBehindIsNotUpdatable) {
    db->Execute("CREATE TABLE Regions (City TEXT(20), Region TEXT(20))");
    db->Execute("INSERT INTO Regions VALUES ('Berlin', 'North')");
    const char* sources[] = {
        "SELECT Customers.Company, Regions.Region FROM Customers INNER JOIN Regions ON Customers.City = Regions.City",
        "SELECT * FROM qryOrders",
        "SELECT DISTINCTROW Customers.Company FROM Customers INNER JOIN Orders ON Customers.CustomerID = Orders.CustomerID",
    };
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        auto rs = db->OpenRecordset(source, dao::dbOpenDynaset);
        EXPECT_FALSE(rs->Updatable());
        EXPECT_EQ(ErrorOf([&] { rs->Edit(); }), dao::err::ReadOnly);
        EXPECT_EQ(ErrorOf([&] { rs->AddNew(); }), dao::err::ReadOnly);
    }
}

// A real Jet file is only read: its join says what Jet says of it, and a write is refused.
TEST(JoinedRowsOnAJetFile, NorthwindsJoinSaysWhatJetSaysAndRefusesWrites) {
    QV_REQUIRE_SHARED("northwind.mdb");
    auto db = dao::DBEngine().OpenDatabase(daotest::SharedJet("northwind.mdb"));
    auto rs = db->OpenRecordset("SELECT Orders.OrderID, Customers.CompanyName FROM Customers INNER JOIN Orders "
                                "ON Customers.CustomerID = Orders.CustomerID",
                                dao::dbOpenDynaset);
    EXPECT_TRUE(rs->Updatable());
    EXPECT_EQ(ErrorOf([&] { rs->Edit(); }), dao::err::ReadOnly);
    EXPECT_EQ(ErrorOf([&] { rs->AddNew(); }), dao::err::ReadOnly);
}

}  // namespace
