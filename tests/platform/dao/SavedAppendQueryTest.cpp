// A saved append query with no source table appends the one row its SELECT makes of its
// parameters, whatever names the SELECT gives them: each parameter under its own name ("[p] AS
// p", as Access writes a form's fields appended), under another name, among literals, declared or
// not. Through QueryDef.Execute and the Jet provider's Command run as a stored procedure (its
// Parameters set, or the values given to Execute); opened as a recordset it is refused as Jet
// refuses an action query there, and nothing is appended.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Parameters.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/QueryDef.h"

namespace saved_append_query_test {

using Strings = std::vector<std::string>;

// One saved query, the values for its parameters and the single row it should leave. Columns left
// out of the INSERT list show as <Null> in the expected text.
struct AppendQuery {
    const char* what;
    const char* sql;
    std::vector<ado::Variant> values;  // of its parameters, in order
    const char* appended;              // CustomerID|CompanyName|City|Orders
};

// Values go to the INSERT columns by position, whatever the SELECT calls them. In the second case
// 3 + 1 gives Orders 4 and 'x' & "CHOPS" gives City xCHOPS, while the expected text keeps the
// table order, with City before Orders.
const AppendQuery kQueries[] = {
    {"each parameter under its own name",
     "PARAMETERS [pCustomerID] Text ( 255 ), [pCompanyName] Text ( 255 ), [pCity] Text ( 255 );\r\n"
     "INSERT INTO Customers ( CustomerID, CompanyName, City )\r\n"
     "SELECT [pCustomerID] AS pCustomerID, [pCompanyName] AS pCompanyName, [pCity] AS pCity;",
     {"ALFKI", "Alfreds", "Berlin"}, "ALFKI|Alfreds|Berlin|<Null>"},
    {"own names unbracketed, in an expression",
     "PARAMETERS pCustomerID Text ( 255 ), pOrders Long;\r\n"
     "INSERT INTO Customers ( CustomerID, Orders, City )\r\n"
     "SELECT pCustomerID AS pCustomerID, pOrders + 1 AS pOrders, 'x' & pCustomerID AS City;",
     {"CHOPS", 3L}, "CHOPS|<Null>|xCHOPS|4"},
    {"parameters under other names",
     "PARAMETERS [pCustomerID] Text ( 255 ), [pCompanyName] Text ( 255 ), [pCity] Text ( 255 );\r\n"
     "INSERT INTO Customers ( CustomerID, CompanyName, City )\r\n"
     "SELECT [pCustomerID] AS CustomerID, [pCompanyName] AS Company, [pCity] AS Expr1;",
     {"BLAUS", "Blauer", "Mannheim"}, "BLAUS|Blauer|Mannheim|<Null>"},
    {"own names among literals",
     "PARAMETERS pCustomerID Text ( 255 ), pOrders Long;\r\n"
     "INSERT INTO Customers ( CustomerID, CompanyName, City, Orders )\r\n"
     "SELECT [pCustomerID] AS pCustomerID, 'Fixed Co' AS CompanyName, \"Lyon\" AS City, [pOrders] AS pOrders;",
     {"BONAP", 7L}, "BONAP|Fixed Co|Lyon|7"},
    {"undeclared, under their own names",
     "INSERT INTO Customers ( CustomerID, CompanyName )\r\n"
     "SELECT [pCustomerID] AS pCustomerID, [pCompanyName] AS pCompanyName;",
     {"DUMON", "Du monde"}, "DUMON|Du monde|<Null>|<Null>"},
};

// Holds two connections to one database file, one through DAO and one through the provider, so
// that a row written by either can be checked through DAO.
class SavedAppendQuery : public testing::TestWithParam<AppendQuery> {
protected:
    void SetUp() override {
        path = folder.File("append.mdb");
        db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE Customers (CustomerID TEXT(5) CONSTRAINT pk PRIMARY KEY, CompanyName TEXT(40), "
                    "City TEXT(15), Orders LONG)",
                    dao::dbFailOnError);
        // The query is stored in the file under this name before the provider opens it; both sides
        // then run it by name.
        db->CreateQueryDef("qAppend", GetParam().sql);
        provider = daotest::OpenJetProvider(path);
    }

    // Reads through DAO whichever connection did the appending, so the provider's row has to be
    // visible there too.
    Strings Customers() {
        return daotest::Rows(*db, "SELECT CustomerID, CompanyName, City, Orders FROM Customers ORDER BY CustomerID");
    }

    // Leaves the parameters alone, since one road fills the Parameters collection and the other
    // hands the values to Execute.
    std::shared_ptr<ado::Command> StoredCommand() {
        auto command = ado::Command::Create();
        command->SetActiveConnection(provider);
        command->SetCommandText("qAppend");
        command->SetCommandType(ado::adCmdStoredProc);
        return command;
    }

    void SetDaoParameters(dao::QueryDef& query) {
        const auto& values = GetParam().values;
        // Checked before the loop because values is indexed by parameter position. A mismatch also
        // shows a parameter missed, or an alias such as pCustomerID counted as one more.
        ASSERT_EQ(query.Parameters().Count(), static_cast<long>(values.size()));
        for (long i = 0; i < query.Parameters().Count(); ++i) {
            const ado::Variant& v = values[static_cast<size_t>(i)];
            // Numeric values go in as long, so a case's numbers should be whole: a fraction would
            // be cut off here. Everything else goes in as text.
            query.Parameters()(i) = v.IsNumeric() ? dao::Value(static_cast<long>(v.ToDouble())) : dao::Value(v.ToString());
        }
    }

    // Comes first so that it is destroyed last, after both connections to the file in it have been
    // released.
    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<ado::Connection> provider;
};

TEST_P(SavedAppendQuery, AppendsTheRowOfItsParametersOnEveryRoad) {
    const AppendQuery& q = GetParam();
    for (const char* road : {"QueryDef.Execute", "provider Command Parameters", "provider Command values"}) {
        SCOPED_TRACE(road);
        // All three roads append the same CustomerID, which is the primary key, so the row from
        // the previous road has to go first.
        db->Execute("DELETE FROM Customers", dao::dbFailOnError);
        const std::string how = road;
        if (how == "QueryDef.Execute") {
            dao::QueryDef& query = db->QueryDefs()("qAppend");
            SetDaoParameters(query);
            EXPECT_EQ(query.Execute(dao::dbFailOnError), 1);
        } else if (how == "provider Command Parameters") {
            auto command = StoredCommand();
            // Refresh fills the collection from the stored query; nothing in the test adds
            // parameters by hand, so the count shows what was found there.
            command->Parameters().Refresh();
            ASSERT_EQ(command->Parameters().Count(), static_cast<long>(q.values.size()));
            for (long i = 0; i < command->Parameters().Count(); ++i)
                command->Parameters()(i).SetValue(q.values[static_cast<size_t>(i)]);
            // Starts at 0, so the check for 1 holds only if Execute reports the count.
            long affected = 0;
            command->Execute(&affected);
            EXPECT_EQ(affected, 1);
        } else {
            // No count is asked for on this road; the comparison of the rows below is what shows
            // that one was appended.
            StoredCommand()->Execute(nullptr, q.values);
        }
        // Compares the whole table, so a second row fails just as a wrong value does.
        EXPECT_EQ(Customers(), Strings{q.appended});
    }
}

TEST_P(SavedAppendQuery, OpenedAsARecordsetItIsRefusedAndAppendsNothing) {
    dao::QueryDef& query = db->QueryDefs()("qAppend");
    // Set first so that the refusal comes from the kind of query and not from parameters without
    // values.
    SetDaoParameters(query);
    EXPECT_EQ(daotest::ErrorOf([&] { query.OpenRecordset(dao::dbOpenSnapshot); }), dao::err::InvalidOperation);
    // The table was created empty in SetUp, so any row here would mean the query ran before it was
    // refused.
    EXPECT_EQ(Customers(), Strings{});
}

// Each entry of kQueries runs through both tests above, so a new case has to hold for every road
// and for the refusal.
INSTANTIATE_TEST_SUITE_P(Forms, SavedAppendQuery, testing::ValuesIn(kQueries), daotest::NameOfParam<AppendQuery>);

}  // namespace saved_append_query_test
