#include "platform/dao/MdbBackend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/DataTypeEnum.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetFileVersion.h"
#include "platform/dao/JetPasswordHeader.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"

using daotest::ErrorOf;

namespace {

std::shared_ptr<dao::Database> OpenShared(const std::string& name) {
    return dao::DBEngine().OpenDatabase(daotest::SharedJet(name));
}

TEST(MdbBackend, NorthwindTablesFieldsAndIndexes) {
    QV_REQUIRE_SHARED("northwind.mdb");
    auto db = OpenShared("northwind.mdb");
    EXPECT_TRUE(db->Updatable());  // as Jet says of a file opened read/write; writes raise 3027
    EXPECT_EQ(db->Version(), "4.0");
    std::vector<std::string> user;
    for (const auto& t : db->TableDefs()) {
        if (t->Attributes() & dao::dbSystemObject) {
            EXPECT_EQ(t->Name().rfind("MSys", 0), 0u) << t->Name();
        } else {
            user.push_back(t->Name());
        }
    }
    EXPECT_EQ(user, (std::vector<std::string>{"Categories", "Customers", "Employees", "Order Details",
                                              "Orders", "Paste Errors", "Products", "Shippers",
                                              "Suppliers"}));

    struct FieldCase {
        const char* table;
        const char* field;
        int type;
        long size;
        bool required;
        bool autoNumber;
    } fields[] = {
        {"Customers", "CustomerID", dao::dbText, 5, false, false},
        {"Customers", "CompanyName", dao::dbText, 40, true, false},
        {"Categories", "CategoryID", dao::dbLong, 4, false, true},
        {"Categories", "Description", dao::dbMemo, 0, false, false},
        {"Categories", "Picture", dao::dbLongBinary, 0, false, false},
        {"Order Details", "UnitPrice", dao::dbCurrency, 8, true, false},
        {"Order Details", "Quantity", dao::dbInteger, 2, true, false},
        {"Order Details", "Discount", dao::dbSingle, 4, true, false},
        {"Orders", "OrderDate", dao::dbDate, 8, false, false},
        {"Products", "Discontinued", dao::dbBoolean, 1, false, false},
    };
    for (const auto& c : fields) {
        SCOPED_TRACE(std::string(c.table) + "." + c.field);
        dao::Field& f = db->TableDefs()(c.table).Fields()(c.field);
        EXPECT_EQ(f.Type(), c.type);
        EXPECT_EQ(f.Size(), c.size);
        EXPECT_EQ(f.Required(), c.required);
        EXPECT_EQ((f.Attributes() & dao::dbAutoIncrField) != 0, c.autoNumber);
    }

    dao::TableDef& customers = db->TableDefs()("customers");
    std::vector<std::string> indexes;
    for (const auto& i : customers.Indexes()) indexes.push_back(i->Name());
    EXPECT_EQ(indexes, (std::vector<std::string>{"City", "CompanyName", "PostalCode", "PrimaryKey",
                                                 "Region"}));
    EXPECT_TRUE(customers.Indexes()("PrimaryKey").Primary());
    EXPECT_EQ(customers.Indexes()("PrimaryKey").Fields()(0L).Name(), "CustomerID");
    EXPECT_FALSE(customers.Indexes()("City").Unique());
    dao::Index& details = db->TableDefs()("Order Details").Indexes()("PrimaryKey");
    ASSERT_EQ(details.Fields().Count(), 2);
    EXPECT_EQ(details.Fields()(1L).Name(), "ProductID");
    EXPECT_TRUE(db->TableDefs()("Order Details").Indexes()("OrdersOrder Details").Foreign());
    EXPECT_EQ(customers.Properties("Description").AsString(),
              "Customers' names, addresses, and phone numbers.");
}

TEST(MdbBackend, NorthwindSavedQueriesKeepTheirSqlTypesAndParameters) {
    QV_REQUIRE_SHARED("northwind.mdb");
    auto db = OpenShared("northwind.mdb");
    auto& queries = db->QueryDefs();
    long visible = 0;
    for (const auto& q : queries) visible += q->Name()[0] != '~';
    EXPECT_EQ(visible, 24);

    dao::QueryDef& top = queries("Ten Most Expensive Products");
    EXPECT_EQ(top.Type(), dao::dbQSelect);
    EXPECT_EQ(top.SQL(), "SELECT TOP 10 Products.ProductName AS TenMostExpensiveProducts, "
                         "Products.UnitPrice\r\nFROM Products\r\nORDER BY Products.UnitPrice DESC;");
    ASSERT_EQ(top.Fields().Count(), 2);
    EXPECT_EQ(top.Fields()(0L).Name(), "TenMostExpensiveProducts");
    EXPECT_EQ(top.Fields()(0L).Type(), dao::dbText);
    EXPECT_EQ(top.Fields()(1L).Type(), dao::dbCurrency);

    // Its key marked descending in lower case: the dearest first.
    dao::QueryDef& above = queries("Products Above Average Price");
    EXPECT_EQ(above.SQL(), "SELECT Products.ProductName, Products.UnitPrice\r\nFROM Products\r\n"
                           "WHERE (((Products.UnitPrice)>(SELECT AVG([UnitPrice]) From Products)))\r\n"
                           "ORDER BY Products.UnitPrice DESC;");
    EXPECT_EQ(above.OpenRecordset(dao::dbOpenSnapshot)->Fields("UnitPrice").GetValue().AsDouble(), 263.5);

    EXPECT_EQ(queries("Customers and Suppliers by City").Type(), dao::dbQSetOperation);
    EXPECT_EQ(queries("Quarterly Orders by Product").Type(), dao::dbQCrosstab);
    EXPECT_EQ(queries("Quarterly Orders by Product").SQL().rfind("TRANSFORM Sum(", 0), 0u);

    dao::QueryDef& sales = queries("Employee Sales by Country");
    ASSERT_EQ(sales.Parameters().Count(), 2);
    EXPECT_EQ(sales.Parameters()(0L).Name(), "Beginning Date");
    EXPECT_EQ(sales.Parameters()(0L).Type(), dao::dbDate);
    EXPECT_NE(sales.SQL().find("FROM Employees INNER JOIN (Orders INNER JOIN [Order Subtotals] ON "
                               "Orders.OrderID=[Order Subtotals].OrderID) ON "
                               "Employees.EmployeeID=Orders.EmployeeID"),
              std::string::npos);
    EXPECT_EQ(sales.DateCreated(), dao::JetDate::FromParts(1995, 9, 13, 10, 51, 44));
    EXPECT_EQ(sales.LastUpdated(), dao::JetDate::FromParts(2003, 3, 12, 5, 9, 58));

    // Fields of a query over Products.* and a joined column.
    dao::QueryDef& list = queries("Alphabetical List of Products");
    EXPECT_EQ(list.Fields().Count(), 11);
    EXPECT_EQ(list.Fields()("CategoryName").Type(), dao::dbText);
}

TEST(MdbBackend, RecordsetsReadRowsAndRefuseWrites) {
    QV_REQUIRE_SHARED("northwind.mdb");
    std::string before = daotest::ReadAll(daotest::SharedJet("northwind.mdb"));
    auto db = OpenShared("northwind.mdb");
    auto rs = db->OpenRecordset("Customers", dao::dbOpenDynaset);
    EXPECT_TRUE(rs->Updatable());  // as Jet says of a database opened read/write
    rs->FindFirst("Country = 'uk' AND City = 'LONDON'");
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("CustomerID").GetValue().AsString(), "AROUT");
    EXPECT_TRUE(rs->Fields("Region").GetValue().IsNull());
    EXPECT_EQ(ErrorOf([&] { rs->Edit(); }), dao::err::ReadOnly);
    EXPECT_EQ(ErrorOf([&] { db->Execute("DELETE FROM Customers"); }), dao::err::ReadOnly);
    EXPECT_EQ(ErrorOf([&] { db->CreateQueryDef("q", "SELECT 1"); }), dao::err::ReadOnly);
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset("Nowhere"); }), dao::err::TableNotFound);

    auto orders = db->OpenRecordset("Orders");
    EXPECT_EQ(orders->Fields("OrderDate").GetValue().AsDate(), dao::JetDate::FromParts(1996, 7, 4));
    EXPECT_EQ(orders->Fields("Freight").GetValue().CurrencyScaledValue(), 323800);
    orders->MoveLast();
    EXPECT_EQ(orders->RecordCount(), 830);

    // Jet SQL runs over a copy of the tables.
    auto uk = db->OpenRecordset("SELECT CompanyName FROM Customers WHERE Country = 'uk' "
                                "ORDER BY CompanyName DESC");
    EXPECT_EQ(uk->Fields(0L).GetValue().AsString(), "Seven Seas Imports");
    uk->MoveLast();
    EXPECT_EQ(uk->RecordCount(), 7);
    auto totals = db->OpenRecordset("Sales Totals by Amount");  // over the saved Order Subtotals
    EXPECT_FALSE(totals->Eof());
    EXPECT_GT(totals->Fields("SaleAmount").GetValue().AsDouble(), 2500);
    auto top = db->OpenRecordset("Ten Most Expensive Products");
    EXPECT_EQ(top->Fields("UnitPrice").GetValue().CurrencyScaledValue(), 2635000);
    db->Close();
    EXPECT_EQ(daotest::ReadAll(daotest::SharedJet("northwind.mdb")), before);
}

// The copy Jet SQL runs over has the tables' indexes, which change how SQLite joins and totals
// but not the rows: Northwind's summaries over nested joins and saved queries, row for row.
TEST(MdbBackend, SummariesOverJoinsAndSavedQueriesGiveTheirRows) {
    QV_REQUIRE_SHARED("northwind.mdb");
    struct Case {
        const char* query;
        long rows;
        const char* first;
        const char* last;
    } cases[] = {
        {"Order Subtotals", 830, "10248|440", "11077|1255.72"},
        {"Summary of Sales by Quarter", 809, "7/10/1996|10249|1863.4", "5/6/1998|11069|360"},
        {"Product Sales for 1997", 286, "Beverages|Chai|705.6|Qtr 1", "Seafood|Spegesild|823.2|Qtr 4"},
        {"Category Sales for 1997", 8, "Beverages|102074.29", "Seafood|65544.18"},
        {"Sales by Category", 77, "1|Beverages|Chai|4887", "8|Seafood|Spegesild|2981.4"},
    };
    auto db = OpenShared("northwind.mdb");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        auto rs = db->OpenRecordset(c.query, dao::dbOpenSnapshot);
        std::vector<std::string> rows;
        for (; !rs->Eof(); rs->MoveNext()) {
            std::string row;
            for (long i = 0; i < rs->Fields().Count(); ++i) row += (i ? "|" : "") + rs->Fields(i).GetValue().Text();
            rows.push_back(row);
        }
        ASSERT_EQ(static_cast<long>(rows.size()), c.rows);
        EXPECT_EQ(rows.front(), c.first);
        EXPECT_EQ(rows.back(), c.last);
    }
}

// A saved query's columns and parameters are the same whichever queries were read before it: the
// copy of the tables grows as queries need more of them, and what was derived over the copy
// before is derived again over the larger one.
TEST(MdbBackend, QueryColumnsAndParametersDoNotDependOnWhatWasReadBefore) {
    QV_REQUIRE_SHARED("northwind.mdb");
    const std::vector<std::string> queries = {
        "Order Subtotals", "Invoices", "Invoices Filter", "Employee Sales by Country",
        "Sales by Category", "Category Sales for 1997", "Quarterly Orders by Product",
    };
    // Each query's parameters then columns with their types, in the order `names` reads them, in
    // the file at `path`. Connections on one file share what they derived, so each order reads a
    // file of its own.
    auto shapes = [](const std::vector<std::string>& names, const std::string& path) {
        auto db = dao::DBEngine().OpenDatabase(path);
        std::map<std::string, std::string> shape;
        for (const std::string& name : names) {
            dao::QueryDef& query = db->QueryDefs()(name);
            std::string& text = shape[name];
            for (const auto& p : query.Parameters()) text += p->Name() + ":" + std::to_string(p->Type()) + " ";
            text += "|";
            for (const auto& f : query.Fields()) text += " " + f->Name() + ":" + std::to_string(f->Type());
        }
        db->Close();
        return shape;
    };
    daotest::ScratchFolder folder;
    const std::string copy = folder.File("northwind.mdb");
    std::filesystem::copy_file(daotest::SharedJet("northwind.mdb"), copy);
    const auto forward = shapes(queries, daotest::SharedJet("northwind.mdb"));
    const auto backward = shapes({queries.rbegin(), queries.rend()}, copy);
    for (const std::string& name : queries) {
        SCOPED_TRACE(name);
        EXPECT_EQ(forward.at(name), backward.at(name));
        EXPECT_NE(forward.at(name).find(':'), std::string::npos);  // columns were read
    }
    EXPECT_EQ(forward.at("Invoices Filter").substr(0, forward.at("Invoices Filter").find('|')),
              "Forms!Orders!OrderID:10 ");
}

// A file read once is not read again while it stays as it was: a second connection on it shows
// what the first found. One replaced since shows what it holds now.
TEST(MdbBackend, ASecondConnectionShowsWhatTheFileHoldsNow) {
    QV_REQUIRE_SHARED("northwind.mdb");
    QV_REQUIRE_SHARED("small-jet4.mdb");
    daotest::ScratchFolder folder;
    const std::string path = folder.File("shared.mdb");
    // Objects, then each saved query's parameters and columns.
    auto contents = [&] {
        auto db = dao::DBEngine().OpenDatabase(path);
        std::string text;
        for (const auto& t : db->TableDefs())
            if (!(t->Attributes() & dao::dbSystemObject)) text += t->Name() + "(" + std::to_string(t->Fields().Count()) + ") ";
        for (const auto& q : db->QueryDefs()) {
            if (q->Name().compare(0, 3, "~sq") == 0) continue;
            text += q->Name() + "[";
            for (const auto& p : q->Parameters()) text += p->Name() + " ";
            text += "](" + std::to_string(q->Fields().Count()) + ") ";
        }
        db->Close();
        return text;
    };
    // Written an hour ago, as a file is that the user has kept.
    auto place = [&](const std::string& sample, int hours) {
        std::filesystem::copy_file(daotest::SharedJet(sample), path, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(hours));
    };
    place("northwind.mdb", 1);
    const std::string first = contents();
    EXPECT_NE(first.find("Invoices Filter[Forms!Orders!OrderID ]"), std::string::npos) << first;
    EXPECT_NE(first.find("Customers(11)"), std::string::npos) << first;
    EXPECT_EQ(contents(), first);
    place("small-jet4.mdb", 2);
    const std::string replaced = contents();
    EXPECT_EQ(replaced.rfind("tab1(", 0), 0u) << replaced;
    EXPECT_EQ(replaced.find("Customers"), std::string::npos) << replaced;
    place("northwind.mdb", 3);
    EXPECT_EQ(contents(), first);
}

// A file replaced in place by a copy of the same size whose times are set back to the old ones
// (cp -p, rsync -t, touch -r) is read as what it holds now: a new connection, through DAO and
// through the provider, finds its own fields, and the verdict on a damaged file does not hold for
// the sound one put in its place.
TEST(MdbBackend, ACopyOfTheSameSizeWithTheOldTimesIsReadAsItIs) {
    QV_REQUIRE_SHARED("northwind.mdb");
    QV_REQUIRE_SHARED("small-jet3.mdb");
    daotest::ScratchFolder folder;
    const std::string path = folder.File("kept.mdb");
    struct timespec hourAgo {};
    ::clock_gettime(CLOCK_REALTIME, &hourAgo);
    hourAgo.tv_sec -= 3600;
    auto replace = [&](const std::string& content) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        const struct timespec times[2] = {hourAgo, hourAgo};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    // Freight's type as DAO and the provider give it.
    auto freightTypes = [&] {
        auto db = dao::DBEngine().OpenDatabase(path);
        const int daoType = db->TableDefs()("Orders").Fields()("Freight").Type();
        db->Close();
        auto connection = ado::Connection::Create();
        connection->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        auto orders = ado::Recordset::Create();
        orders->Open("Orders", connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
        return std::make_pair(daoType, static_cast<int>(orders->Fields()("Freight").Type()));
    };
    const std::string northwind = daotest::ReadAll(daotest::SharedJet("northwind.mdb"));
    std::string doubled = northwind;
    ASSERT_TRUE(daotest::MakeFreightDouble(doubled));
    const auto currency = std::make_pair(dao::dbCurrency, static_cast<int>(ado::adCurrency));
    const auto dbl = std::make_pair(dao::dbDouble, static_cast<int>(ado::adDouble));
    replace(northwind);
    EXPECT_EQ(freightTypes(), currency);
    const std::string version = dao::JetFileVersion::Of(path)->Key();
    replace(doubled);
    EXPECT_NE(dao::JetFileVersion::Of(path)->Key(), version);
    EXPECT_EQ(freightTypes(), dbl);
    replace(northwind);
    EXPECT_EQ(freightTypes(), currency);

    std::string sound = daotest::ReadAll(daotest::SharedJet("small-jet3.mdb"));
    std::string damaged = sound;  // a table whose index libmdb follows into nothing
    std::fill(damaged.begin() + 12 * 2048, damaged.begin() + 13 * 2048, '\0');
    auto openError = [&] { return ErrorOf([&] { dao::DBEngine().OpenDatabase(path)->TableDefs().Count(); }); };
    replace(damaged);
    EXPECT_EQ(openError(), dao::err::UnrecognizedFormat);
    replace(sound);
    EXPECT_EQ(openError(), 0);
    replace(damaged);
    EXPECT_EQ(openError(), dao::err::UnrecognizedFormat);
}

// Each saved query that returns records, as its recordset shows it: whether it can be updated,
// its fields, then its rows; "error N" when opening or reading it fails. Opened through the query
// definition, with a value for each parameter. `order` is "first" to read every query's rows
// before any is opened again (the copy then holds every table's rows), "open all" to open every
// recordset before reading the rows of any (each opened over the tables' definitions alone).
std::map<std::string, std::string> QueriesAsRead(const std::string& file, const std::string& order) {
    auto db = OpenShared(file);
    std::vector<std::string> names;
    for (const auto& q : db->QueryDefs())
        if (q->ReturnsRecords()) names.push_back(q->Name());
    auto open = [&](const std::string& name) {
        dao::QueryDef& query = db->QueryDefs()(name);
        for (const auto& p : query.Parameters()) {
            const bool beginning = p->Name().find("Beginning") != std::string::npos;
            *p = p->Type() != dao::dbDate ? dao::Value("10250")
                                          : dao::Value::Date(dao::JetDate::FromParts(1997, beginning ? 1 : 12, beginning ? 1 : 31));
        }
        return query.OpenRecordset(dao::dbOpenDynaset);
    };
    auto rowsOf = [](dao::Recordset& rs) {
        std::string text;
        for (; !rs.Eof(); rs.MoveNext()) {
            text += "\n";
            for (long i = 0; i < rs.Fields().Count(); ++i) text += rs.Fields(i).GetValue().Text() + "|";
        }
        return text;
    };
    std::map<std::string, std::string> seen;
    std::map<std::string, std::shared_ptr<dao::Recordset>> opened;
    for (const std::string& name : names) {
        if (order == "first") ErrorOf([&] { rowsOf(*open(name)); });
    }
    for (const std::string& name : names) {
        std::string& text = seen[name];
        const long error = ErrorOf([&] {
            auto rs = open(name);
            text = rs->Updatable() ? "updatable" : "read-only";
            for (const auto& f : rs->Fields())
                text += " " + f->Name() + ":" + std::to_string(f->Type()) + ":" + std::to_string(f->Size()) + ":" +
                        std::to_string(f->Attributes()) + ":" + f->SourceTable() + "." + f->SourceField();
            if (order == "open all") opened[name] = rs;
            else text += rowsOf(*rs);
        });
        if (error) text = "error " + std::to_string(error);
    }
    for (const auto& [name, rs] : opened) {
        const long error = ErrorOf([&] { seen[name] += rowsOf(*rs); });
        if (error) seen[name] = "error " + std::to_string(error);
    }
    return seen;
}

// A recordset over a query is opened over the definitions of the tables it reads, their rows
// copied only when its first row is asked for: every saved query of the Jet samples shows the
// same Updatable and fields, and gives the same rows, as when its tables' rows were copied before
// it was opened, though the rows are read after every other query was opened (and each first
// read copies rows that queries opened earlier read too).
TEST(MdbBackend, QueriesOpenedBeforeTheirRowsAreCopiedShowAndReadAsAfter) {
    QV_REQUIRE_SHARED("northwind.mdb");
    for (const char* file : {"northwind.mdb", "small-jet3.mdb", "small-jet4.mdb"}) {
        if (!std::filesystem::exists(daotest::SharedJet(file))) continue;
        SCOPED_TRACE(file);
        const auto after = QueriesAsRead(file, "first");
        const auto before = QueriesAsRead(file, "open all");
        ASSERT_EQ(before.size(), after.size());
        for (const auto& [name, text] : after) {
            SCOPED_TRACE(name);
            EXPECT_EQ(before.at(name), text);
        }
        if (std::string(file) == "northwind.mdb") {
            EXPECT_EQ(after.at("Category Sales for 1997").substr(0, 9), "read-only");
            EXPECT_EQ(after.at("Current Product List").substr(0, 9), "updatable");
            EXPECT_EQ(std::count(after.at("Employee Sales by Country").begin(), after.at("Employee Sales by Country").end(), '\n'), 398);
            EXPECT_EQ(std::count(after.at("Category Sales for 1997").begin(), after.at("Category Sales for 1997").end(), '\n'), 8);
        }
    }
}

// Opened and not read yet, a recordset counts, moves and reads as one whose rows were read at
// once (all four are opened before the rows of any are copied).
TEST(MdbBackend, ARecordsetNotReadYetCountsAndMovesAsOneRead) {
    QV_REQUIRE_SHARED("northwind.mdb");
    auto db = OpenShared("northwind.mdb");
    auto none = db->CreateQueryDef("", "SELECT OrderID FROM Orders WHERE OrderID < 0")->OpenRecordset(dao::dbOpenDynaset);
    auto counted = db->OpenRecordset("Order Subtotals", dao::dbOpenDynaset);
    auto moved = db->OpenRecordset("Order Subtotals", dao::dbOpenSnapshot);
    auto read = db->OpenRecordset("Order Subtotals", dao::dbOpenSnapshot);

    EXPECT_EQ(none->RecordCount(), 0);
    EXPECT_TRUE(none->Eof());
    EXPECT_TRUE(none->Bof());
    EXPECT_EQ(ErrorOf([&] { none->Fields(0L).GetValue(); }), dao::err::NoCurrentRecord);

    EXPECT_EQ(counted->RecordCount(), 1);  // the first row counts as reached
    counted->MoveLast();
    EXPECT_EQ(counted->RecordCount(), 830);

    moved->Move(2);
    EXPECT_EQ(moved->Fields("OrderID").GetValue().AsLong(), 10250);

    EXPECT_EQ(read->Fields("OrderID").GetValue().AsLong(), 10248);
    EXPECT_FALSE(read->Bof());
    const std::string bookmark = read->Bookmark();
    read->MoveNext();
    read->SetBookmark(bookmark);
    EXPECT_EQ(read->Fields("OrderID").GetValue().AsLong(), 10248);
}

TEST(MdbBackend, SmallJet3AndJet4FilesRead) {
    QV_REQUIRE_SHARED("small-jet3.mdb");
    QV_REQUIRE_SHARED("small-jet4.mdb");
    for (const char* name : {"small-jet3.mdb", "small-jet4.mdb"}) {
        SCOPED_TRACE(name);
        auto db = OpenShared(name);
        EXPECT_EQ(db->Version(), std::string(name) == "small-jet3.mdb" ? "3.0" : "4.0");
        auto rs = db->OpenRecordset("TAB1");
        EXPECT_EQ(rs->Fields("name").GetValue().AsString(), "Ramesh Babu");
        EXPECT_EQ(rs->Fields("age").GetValue().AsString(), "25");
        EXPECT_EQ(rs->Fields("name").Type(), dao::dbMemo);
        rs->MoveLast();
        EXPECT_EQ(rs->RecordCount(), 15);
        EXPECT_EQ(db->TableDefs()("tab1").Indexes()("PrimaryKey").Fields()(0L).Name(), "id");
    }
}

// The password in the header is asked for; a lock file beside the file (left by a crash, or
// copied with it) refuses nothing, as it refuses nothing to Jet, and stays as it was.
TEST(MdbBackend, APasswordInTheHeaderIsHonouredAndALockFileRefusesNothing) {
    QV_REQUIRE_SHARED("small-jet4.mdb");
    daotest::ScratchFolder folder;
    std::string path = folder.File("secure.mdb");
    std::filesystem::copy_file(daotest::SharedJet("small-jet4.mdb"), path);
    daotest::SetJet4Password(path, u"Secret");
    auto& ws = dao::DBEngine().Workspaces(0);
    EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(path); }), dao::err::NotValidPassword);
    EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(path, false, false, ";pwd=secret"); }),
              dao::err::NotValidPassword);
    auto db = ws.OpenDatabase(path, false, false, ";pwd=Secret");
    EXPECT_EQ(db->OpenRecordset("tab1")->Fields("id").GetValue().AsString(), "1");
    db->Close();

    std::ofstream(folder.File("secure.ldb")) << "in use";
    const std::string bytes = daotest::ReadAll(path);
    EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(path); }), dao::err::NotValidPassword);
    auto again = ws.OpenDatabase(path, false, false, ";pwd=Secret");
    EXPECT_EQ(again->OpenRecordset("tab1")->Fields("id").GetValue().AsString(), "1");
    again->Close();
    EXPECT_EQ(daotest::ReadAll(folder.File("secure.ldb")), "in use");
    EXPECT_EQ(daotest::ReadAll(path), bytes);
}

}  // namespace
