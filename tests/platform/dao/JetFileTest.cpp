// Real Jet files as users meet them, read through DAO and through the Jet provider: dates of any
// year the engine knows, currency across its range, Doubles and Singles to their last digit,
// zero-length strings kept apart from Null,
// the fields' AllowZeroLength and the sizes of computed query columns, a file of the later
// engine that Jet 4 cannot open, and damaged files, which give the engine's error, print nothing
// and leave the program running. The files are copies of the shared samples that the test changes byte by
// byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>

#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetOpenErrors.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"

using daotest::ErrorOf;
using daotest::OpenErrors;

namespace {

using Strings = std::vector<std::string>;

void WriteAt(const std::string& path, size_t offset, const std::string& bytes) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Writes `after` over the bytes `before`, which `content` (the file at `path`) must hold once:
// the value of one row, whatever else the file keeps.
void RewriteStoredOnce(const std::string& path, const std::string& content, const std::string& before,
                       const std::string& after, const std::string& what) {
    size_t at = content.find(before);
    ASSERT_NE(at, std::string::npos) << what;
    ASSERT_EQ(content.find(before, at + 1), std::string::npos) << what << " is not stored once";
    WriteAt(path, at, after);
}

// The bytes a Jet file stores `value` as (little-endian, as this machine).
template <class T>
std::string StoredBytes(T value) {
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

TEST(JetDate, StoredValuesAcrossTheEnginesRange) {
    struct Case {
        double stored;
        std::optional<double> date;
        const char* text;  // as VB writes it
    } cases[] = {
        {-1.25, dao::JetDate::FromParts(1899, 12, 29, 6, 0, 0), "12/29/1899 6:00:00 AM"},
        {-36522.5, dao::JetDate::FromParts(1800, 1, 1, 12, 0, 0), "1/1/1800 12:00:00 PM"},
        {-657434, dao::JetDate::FromParts(100, 1, 1), "1/1/100"},
        {-657434.75, dao::JetDate::FromParts(100, 1, 1, 18, 0, 0), "1/1/100 6:00:00 PM"},
        {2958465, dao::JetDate::FromParts(9999, 12, 31), "12/31/9999"},
        {2958465 + 86399 / 86400.0, dao::JetDate::FromParts(9999, 12, 31, 23, 59, 59), "12/31/9999 11:59:59 PM"},
        {0, 0.0, "12:00:00 AM"},
        {2, dao::JetDate::FromParts(1900, 1, 1), "1/1/1900"},
        {35250.0000001, dao::JetDate::FromParts(1996, 7, 4), "7/4/1996"},  // noise below a second
        {-657435, std::nullopt, nullptr},  // 31 Dec 99
        {2958466, std::nullopt, nullptr},  // 1 Jan 10000
        {1e300, std::nullopt, nullptr},
        {std::nan(""), std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::optional<double> date = dao::JetDate::FromStored(c.stored);
        EXPECT_EQ(date, c.date);
        if (date && c.text) {
            EXPECT_EQ(dao::JetDate::GeneralDate(*date), c.text);
        }
    }
}

// Northwind's employees with their birth dates changed in the file to dates libmdb cannot write
// as text: each birth date is stored once in the file, as an 8-byte double.
class JetFileDates : public testing::Test {
protected:
    struct Birth {
        const char* lastName;
        double before, after;
        const char* text;
    };
    static constexpr Birth kBirths[] = {
        {"Davolio", 25180, -1.25, "12/29/1899 6:00:00 AM"},
        {"Leverling", 23253, -657434, "1/1/100"},
        {"Peacock", 21447, 2958465, "12/31/9999"},
        {"Buchanan", 20152, 2958465 + 86399 / 86400.0, "12/31/9999 11:59:59 PM"},
        {"King", 22065, 0, "12:00:00 AM"},
        {"Callahan", 21194, 2, "1/1/1900"},
        {"Dodsworth", 25386, -36522.5, "1/1/1800 12:00:00 PM"},
    };

    void SetUp() override {
        QV_REQUIRE_SHARED("northwind.mdb");
        path = daotest::CopyOfShared("northwind.mdb", folder.File("northwind.mdb"));
        const std::string content = daotest::ReadAll(path);
        for (const Birth& b : kBirths) RewriteStoredOnce(path, content, StoredBytes(b.before), StoredBytes(b.after), b.lastName);
    }

    daotest::ScratchFolder folder;
    std::string path;
};

TEST_F(JetFileDates, ReadThroughDaoAndOnlyRealNullsAreNull) {
    auto db = dao::DBEngine().OpenDatabase(path);
    auto employees = db->OpenRecordset("Employees", dao::dbOpenDynaset);
    for (const Birth& b : kBirths) {
        SCOPED_TRACE(b.lastName);
        employees->FindFirst(std::string("LastName = '") + b.lastName + "'");
        ASSERT_FALSE(employees->NoMatch());
        dao::Value birth = employees->Fields("BirthDate").GetValue();
        ASSERT_FALSE(birth.IsNull());
        EXPECT_EQ(dao::JetDate::GeneralDate(birth.AsDate()), b.text);
    }
    employees->FindFirst("BirthDate Is Null");
    EXPECT_TRUE(employees->NoMatch());
    // Jet SQL runs over a copy of the tables that keeps the dates and their order.
    auto early = db->OpenRecordset("SELECT LastName FROM Employees WHERE BirthDate < #1/1/1900# ORDER BY BirthDate");
    Strings names;
    for (; !early->Eof(); early->MoveNext()) names.push_back(early->Fields(0L).GetValue().AsString());
    EXPECT_EQ(names, (Strings{"Leverling", "Dodsworth", "Davolio", "King"}));
    EXPECT_EQ(db->OpenRecordset("SELECT Count(*) FROM Employees WHERE BirthDate Is Null")->Fields(0L).GetValue().AsLong(), 0);
    // Orders not yet shipped are the real Nulls.
    EXPECT_EQ(db->OpenRecordset("SELECT Count(*) FROM Orders WHERE ShippedDate Is Null")->Fields(0L).GetValue().AsLong(), 21);
    // The dates the file had read as before.
    auto orders = db->OpenRecordset("Orders");
    EXPECT_EQ(orders->Fields("OrderDate").GetValue().AsDate(), dao::JetDate::FromParts(1996, 7, 4));
    EXPECT_EQ(orders->Fields("RequiredDate").GetValue().AsDate(), dao::JetDate::FromParts(1996, 8, 1));
}

TEST_F(JetFileDates, ReadThroughTheJetProvider) {
    auto connection = daotest::OpenJetProvider(path);
    Strings expected;
    for (const Birth& b : kBirths) expected.push_back(std::string(b.lastName) + "|" + b.text);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(daotest::ProviderRows(connection, "SELECT LastName, BirthDate FROM Employees WHERE BirthDate < #1/1/1901# "
                                       "OR BirthDate > #1/1/9000# ORDER BY LastName"),
              expected);
    EXPECT_EQ(daotest::ProviderRows(connection, "SELECT LastName FROM Employees WHERE BirthDate Is Null"), Strings{});
    EXPECT_EQ(daotest::ProviderRows(connection, "SELECT Count(*) FROM Orders WHERE ShippedDate Is Null"), Strings{"21"});
    auto orders = ado::Recordset::Create();
    orders->Open("Orders", connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
    EXPECT_EQ(orders->Fields()("OrderDate").Value().ToString(), "7/4/1996");
}

// Northwind's first orders with their freight changed in the file to currency values across the
// type's range: each freight is stored once, as 8 bytes counting ten-thousandths.
class JetFileCurrency : public testing::Test {
protected:
    struct Freight {
        long order;
        std::int64_t before, after;
        const char* text;
    };
    static constexpr Freight kFreights[] = {
        {10248, 323800, -1, "-0.0001"},
        {10249, 116100, INT64_MAX, "922337203685477.5807"},
        {10250, 658300, INT64_MIN, "-922337203685477.5808"},
        // more digits than a double holds
        {10251, 413400, 12345678901234567, "1234567890123.4567"},
        {10252, 513000, 513000, "51.3"},
    };

    void SetUp() override {
        QV_REQUIRE_SHARED("northwind.mdb");
        path = daotest::CopyOfShared("northwind.mdb", folder.File("northwind.mdb"));
        const std::string content = daotest::ReadAll(path);
        for (const Freight& f : kFreights)
            RewriteStoredOnce(path, content, StoredBytes(f.before), StoredBytes(f.after), std::to_string(f.order));
    }

    daotest::ScratchFolder folder;
    std::string path;
};

TEST_F(JetFileCurrency, ReadExactlyAndKeptInTheCopyJetSqlRunsOver) {
    auto db = dao::DBEngine().OpenDatabase(path);
    auto orders = db->OpenRecordset("Orders", dao::dbOpenDynaset);
    for (const Freight& f : kFreights) {
        SCOPED_TRACE(f.order);
        orders->FindFirst("OrderID = " + std::to_string(f.order));
        ASSERT_FALSE(orders->NoMatch());
        dao::Value freight = orders->Fields("Freight").GetValue();
        EXPECT_EQ(freight.GetKind(), dao::Value::Kind::Currency);
        EXPECT_EQ(freight.CurrencyScaledValue(), f.after);
        EXPECT_EQ(freight.Text(), f.text);
    }
    // The copy keeps the signs and the order of the amounts.
    auto negative = db->OpenRecordset("SELECT OrderID, Freight FROM Orders WHERE Freight < 0 ORDER BY Freight");
    Strings rows;
    for (; !negative->Eof(); negative->MoveNext())
        rows.push_back(negative->Fields(0L).GetValue().Text() + "|" + negative->Fields(1L).GetValue().Text());
    EXPECT_EQ(rows, (Strings{"10250|-922337203685477.5808", "10248|-0.0001"}));
    auto small = db->OpenRecordset("SELECT Count(*) FROM Orders WHERE Freight > 0 AND Freight < 1");
    EXPECT_EQ(small->Fields(0L).GetValue().AsLong(), 24);  // Northwind's own amounts under 1
    EXPECT_EQ(db->OpenRecordset("SELECT Count(*) FROM Orders WHERE Freight Is Null")->Fields(0L).GetValue().AsLong(), 0);
}

// Northwind with Orders' Freight made a Double field, two orders' freight changed in the file to
// Doubles that need all 17 digits to be told from their neighbours, and two order lines'
// Discount (a Single) to Singles that need all 9. Each is stored once: an order's freight as 8
// bytes, an order line as its fixed columns (order, product, price, quantity, discount).
class JetFileFloatingPoint : public testing::Test {
protected:
    struct Freight {
        long order;
        std::int64_t before;  // the Currency amount the sample holds, in ten-thousandths
        double after;
    };
    static constexpr Freight kFreights[] = {{10248, 323800, 32.169999999999995}, {10249, 116100, 1861.0299999999997}};
    struct Discount {
        std::int32_t order, product;
        std::int64_t price;
        std::int16_t quantity;
        float before, after;
    };
    static constexpr Discount kDiscounts[] = {{10248, 11, 140000, 12, 0.0f, 0.100000024f},
                                              {10250, 51, 424000, 35, 0.15f, 10000.0625f}};

    static std::string OrderLine(const Discount& d, float discount) {
        return StoredBytes(d.order) + StoredBytes(d.product) + StoredBytes(d.price) + StoredBytes(d.quantity) +
               StoredBytes(discount);
    }

    void SetUp() override {
        QV_REQUIRE_SHARED("northwind.mdb");
        std::string content = daotest::ReadAll(daotest::SharedJet("northwind.mdb"));
        ASSERT_TRUE(daotest::MakeFreightDouble(content));
        for (const Freight& f : kFreights)
            ASSERT_TRUE(daotest::ReplaceOnce(content, StoredBytes(f.before), StoredBytes(f.after))) << f.order;
        for (const Discount& d : kDiscounts)
            ASSERT_TRUE(daotest::ReplaceOnce(content, OrderLine(d, d.before), OrderLine(d, d.after))) << d.order;
        path = folder.File("northwind.mdb");
        std::ofstream(path, std::ios::binary) << content;
    }

    // Statements over the copy Jet SQL runs over, and the rows they give: the numbers are
    // compared there as they are stored.
    static constexpr const char* kCompared[][2] = {
        {"SELECT OrderID FROM Orders WHERE Freight = 32.169999999999995", "10248"},
        {"SELECT OrderID FROM Orders WHERE Freight > 1861.029 AND Freight < 1861.03", "10249"},
        {"SELECT ProductID FROM [Order Details] WHERE OrderID = 10248 AND Discount > 0.10000002", "11"},
        {"SELECT ProductID FROM [Order Details] WHERE Discount > 10000.062", "51"},
    };

    daotest::ScratchFolder folder;
    std::string path;
};

TEST_F(JetFileFloatingPoint, DaoReadsTheStoredNumbers) {
    auto db = dao::DBEngine().OpenDatabase(path);
    EXPECT_EQ(db->TableDefs()("Orders").Fields()("Freight").Type(), dao::dbDouble);
    auto orders = db->OpenRecordset("Orders", dao::dbOpenDynaset);
    for (const Freight& f : kFreights) {
        SCOPED_TRACE(f.order);
        orders->FindFirst("OrderID = " + std::to_string(f.order));
        ASSERT_FALSE(orders->NoMatch());
        dao::Value freight = orders->Fields("Freight").GetValue();
        EXPECT_EQ(freight.GetKind(), dao::Value::Kind::Double);
        EXPECT_EQ(freight.AsDouble(), f.after);
    }
    auto lines = db->OpenRecordset("Order Details", dao::dbOpenDynaset);
    for (const Discount& d : kDiscounts) {
        SCOPED_TRACE(d.order);
        lines->FindFirst("OrderID = " + std::to_string(d.order) + " AND ProductID = " + std::to_string(d.product));
        ASSERT_FALSE(lines->NoMatch());
        dao::Value discount = lines->Fields("Discount").GetValue();
        EXPECT_EQ(discount.GetKind(), dao::Value::Kind::Single);
        EXPECT_EQ(discount.AsDouble(), static_cast<double>(d.after));
    }
    for (const auto& [sql, row] : kCompared) {
        auto rs = db->OpenRecordset(sql);
        Strings rows;
        for (; !rs->Eof(); rs->MoveNext()) rows.push_back(rs->Fields(0L).GetValue().Text());
        EXPECT_EQ(rows, Strings{row}) << sql;
    }
}

TEST_F(JetFileFloatingPoint, TheJetProviderReadsTheStoredNumbers) {
    auto connection = daotest::OpenJetProvider(path);
    for (const auto& [sql, row] : kCompared) EXPECT_EQ(daotest::ProviderRows(connection, sql), Strings{row}) << sql;
    auto orders = ado::Recordset::Create();
    orders->Open("Orders", connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
    for (const Freight& f : kFreights) {  // the first orders, in the file's order
        SCOPED_TRACE(f.order);
        ASSERT_EQ(orders->Fields()("OrderID").Value().ToDouble(), f.order);
        ado::Variant freight = orders->Fields()("Freight").Value();
        ASSERT_TRUE(freight.IsDouble());
        EXPECT_EQ(freight.ToDouble(), f.after);
        orders->MoveNext();
    }
    auto lines = ado::Recordset::Create();
    lines->Open("SELECT Discount FROM [Order Details] WHERE OrderID = 10248 AND ProductID = 11", connection,
                ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdText);
    ASSERT_FALSE(lines->Eof());
    EXPECT_EQ(lines->Fields()(0L).Value().ToDouble(), static_cast<double>(kDiscounts[0].after));
}

// Northwind's customers and suppliers with some Null texts changed in the file to zero-length
// strings, as Jet stores "": the row's null-mask bit of the field set (present), its length 0.
// Each row is found by a name the file holds once; the field's bit is its column number.
class JetFileZeroLength : public testing::Test {
protected:
    struct Present {
        const char* rowName;  // a text of the row, stored once in the file
        int column;           // the column number of the field made ""
    };
    // Customers: Region is column 6, Fax 10; Suppliers: HomePage (a memo) is column 11.
    static constexpr Present kPresent[] = {
        {"Maria Anders", 6}, {"Thomas Hardy", 6}, {"Victoria Ashworth", 6},
        {"Victoria Ashworth", 10}, {"Pedro Afonso", 10}, {"Charlotte Cooper", 11},
    };

    // Sets the null-mask bit of column `column` in the row of the data page that holds
    // `rowName`, a bit that must be clear (Null) before. A Jet 4 data page keeps its row count at
    // byte 12 and the rows' offsets after it, each row ending where the one before it starts;
    // a row begins with its number of columns and ends with its null mask.
    static void SetPresent(std::string& content, const Present& p) {
        constexpr size_t kPage = 4096;
        size_t at = content.find(p.rowName);
        ASSERT_NE(at, std::string::npos) << p.rowName;
        ASSERT_EQ(content.find(p.rowName, at + 1), std::string::npos) << p.rowName << " is not stored once";
        size_t page = at / kPage * kPage;
        auto word = [&](size_t offset) {
            return static_cast<size_t>(static_cast<unsigned char>(content[page + offset]))
                   | static_cast<size_t>(static_cast<unsigned char>(content[page + offset + 1])) << 8;
        };
        size_t rows = word(12), end = kPage;
        for (size_t r = 0; r < rows; end = word(14 + 2 * r) & 0x1fff, ++r) {
            size_t start = word(14 + 2 * r) & 0x1fff;
            if (at - page < start || at - page >= end) continue;
            size_t maskBytes = (word(start) + 7) / 8;
            char& bits = content[page + end - maskBytes + static_cast<size_t>(p.column) / 8];
            const char bit = static_cast<char>(1 << (p.column % 8));
            ASSERT_EQ(bits & bit, 0) << p.rowName << ": the field is not Null in the sample";
            bits = static_cast<char>(bits | bit);
            return;
        }
        FAIL() << p.rowName << " is in no row of its page";
    }

    void SetUp() override {
        QV_REQUIRE_SHARED("northwind.mdb");
        std::string content = daotest::ReadAll(daotest::SharedJet("northwind.mdb"));
        for (const Present& p : kPresent) {
            SetPresent(content, p);
            if (HasFatalFailure()) return;
        }
        path = folder.File("northwind.mdb");
        std::ofstream(path, std::ios::binary) << content;
    }

    // What the sample holds: 60 customers without a region, 22 without a fax, 26 suppliers
    // without a home page; the rewritten rows hold "" instead.
    struct Count {
        const char* sql;
        long count;
    };
    static constexpr Count kCounts[] = {
        {"SELECT Count(*) FROM Customers WHERE Region = ''", 3},
        {"SELECT Count(*) FROM Customers WHERE Region Is Null", 57},
        {"SELECT Count(*) FROM Customers WHERE Region Is Not Null AND Region <> ''", 31},
        {"SELECT Count(*) FROM Customers WHERE Fax = ''", 2},
        {"SELECT Count(*) FROM Customers WHERE Fax Is Null", 20},
        {"SELECT Count(*) FROM Customers WHERE Len(Fax & 'x') = 1", 22},
        {"SELECT Count(*) FROM Suppliers WHERE HomePage Is Null", 25},
        {"SELECT Count(Region) FROM Customers", 34},
    };

    daotest::ScratchFolder folder;
    std::string path;
};

TEST_F(JetFileZeroLength, DaoReadsThemAsZeroLengthStringsAndOnlyClearedBitsAsNull) {
    auto db = dao::DBEngine().OpenDatabase(path);
    struct Read {
        const char* table;
        const char* criteria;
        const char* field;
        const char* value;  // nullptr: Null
    } reads[] = {
        {"Customers", "ContactName = 'Maria Anders'", "Region", ""},
        {"Customers", "ContactName = 'Maria Anders'", "Fax", "030-0076545"},
        {"Customers", "ContactName = 'Victoria Ashworth'", "Fax", ""},
        {"Customers", "ContactName = 'Ana Trujillo'", "Region", nullptr},
        {"Customers", "ContactName = 'Antonio Moreno'", "Fax", nullptr},
        {"Customers", "Region = ''", "ContactName", "Maria Anders"},
        {"Suppliers", "ContactName = 'Charlotte Cooper'", "HomePage", ""},
        {"Suppliers", "ContactName = 'Shelley Burke'", "HomePage", nullptr},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(std::string(r.table) + " " + r.criteria + " " + r.field);
        auto rs = db->OpenRecordset(r.table, dao::dbOpenDynaset);
        rs->FindFirst(r.criteria);
        ASSERT_FALSE(rs->NoMatch());
        dao::Value value = rs->Fields(r.field).GetValue();
        if (!r.value) {
            EXPECT_TRUE(value.IsNull());
        } else {
            ASSERT_TRUE(value.IsText());
            EXPECT_EQ(value.AsString(), r.value);
        }
    }
    // Jet SQL runs over a copy of the tables that keeps "" apart from Null.
    for (const Count& c : kCounts)
        EXPECT_EQ(db->OpenRecordset(c.sql)->Fields(0L).GetValue().AsLong(), c.count) << c.sql;
}

TEST_F(JetFileZeroLength, TheJetProviderReadsThemAsZeroLengthStrings) {
    auto connection = daotest::OpenJetProvider(path);
    for (const Count& c : kCounts) EXPECT_EQ(daotest::ProviderRows(connection, c.sql), Strings{std::to_string(c.count)}) << c.sql;
    auto customers = ado::Recordset::Create();
    customers->Open("Customers", connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
    ado::Variant region = customers->Fields()("Region").Value();  // Maria Anders's, the first row
    EXPECT_TRUE(region.IsString());
    EXPECT_EQ(region.ToString(), "");
    customers->MoveNext();
    EXPECT_TRUE(customers->Fields()("Region").Value().IsNull());
}

// Every index of every table of `path` with its fields and its flags: "Orders.CustomerID: CustomerID
// (foreign:0 unique:0)"; a descending field is written with " DESC".
Strings IndexesOf(const std::string& path) {
    auto db = dao::DBEngine().OpenDatabase(path);
    Strings lines;
    for (const auto& table : db->TableDefs()) {
        if (table->Name().starts_with("MSys")) continue;
        for (const auto& index : table->Indexes()) {
            std::string line = table->Name() + "." + index->Name() + ":";
            for (const auto& field : index->Fields())
                line += " " + field->Name() + ((field->Attributes() & dao::dbDescending) ? " DESC" : "");
            line += " (foreign:" + std::to_string(index->Foreign()) + " unique:" + std::to_string(index->Unique()) +
                    " required:" + std::to_string(index->Required()) + ")";
            lines.push_back(line);
        }
    }
    return lines;
}

// An index's fields are those of the real index it points at, found by column number: an index
// numbered after a gap (as after a deleted index) keeps its fields, and so does every other.
TEST(JetFileIndexes, AnIndexHasTheFieldsOfTheRealIndexItPointsAt) {
    QV_REQUIRE_SHARED("northwind.mdb");
    daotest::ScratchFolder folder;
    std::string path = folder.File("northwind.mdb");
    ASSERT_TRUE(daotest::WriteNorthwindWithRenumberedIndexes(path));
    Strings expected = IndexesOf(daotest::SharedJet("northwind.mdb"));
    ASSERT_NE(std::find(expected.begin(), expected.end(), "Orders.ShipPostalCode: ShipPostalCode (foreign:0 unique:0 required:0)"),
              expected.end());
    // The key that names a column number no column has is left out.
    auto shippers = std::find(expected.begin(), expected.end(), "Shippers.PrimaryKey: ShipperID (foreign:0 unique:1 required:1)");
    ASSERT_NE(shippers, expected.end());
    *shippers = "Shippers.PrimaryKey: (foreign:0 unique:1 required:1)";
    EXPECT_EQ(IndexesOf(path), expected);
}

// A Jet 3 table whose column "name" was added after columns were deleted: its column number is 8
// though it is the fourth column. An index keyed on column number 8 is an index on "name".
TEST(JetFileIndexes, AKeyNamesAColumnByItsNumberNotItsPlace) {
    QV_REQUIRE_SHARED("small-jet3.mdb");
    daotest::ScratchFolder folder;
    std::string content = daotest::ReadAll(daotest::SharedJet("small-jet3.mdb"));
    // The column names (each after a 1-byte length), then the first real index: column 0 ascending.
    using namespace std::string_literals;
    const std::string names = "\x02" "id" "\x03" "age" "\x03" "sex" "\x04" "name"s;
    ASSERT_TRUE(daotest::ReplaceOnce(content, names + "\0\0\x01"s, names + "\x08\0\x01"s));
    std::string path = folder.File("small-jet3.mdb");
    std::ofstream(path, std::ios::binary) << content;
    EXPECT_EQ(IndexesOf(path), (Strings{"tab1.id: name (foreign:0 unique:0 required:0)",
                                        "tab1.PrimaryKey: id (foreign:0 unique:1 required:1)"}));
}

TEST(JetFile, AFileOfTheLaterEngineIsRefused) {
    QV_REQUIRE_SHARED("small-jet4.mdb");
    daotest::ScratchFolder folder;
    for (const char* version : {"\x02", "\x03", "\x05"}) {
        SCOPED_TRACE(static_cast<int>(version[0]));
        std::string path = daotest::CopyOfShared("small-jet4.mdb", folder.File("small-jet4.mdb"));
        WriteAt(path, 0x14, version);
        EXPECT_EQ(OpenErrors(path), std::make_pair(dao::err::UnrecognizedFormat, dao::err::UnrecognizedFormat));
        std::filesystem::remove(path);
    }
    std::string ace = daotest::CopyOfShared("small-jet4.mdb", folder.File("small-jet4.mdb"));
    WriteAt(ace, 4, "Standard ACE DB");
    WriteAt(ace, 0x14, "\x02");
    EXPECT_EQ(OpenErrors(ace), std::make_pair(dao::err::UnrecognizedFormat, dao::err::UnrecognizedFormat));
}

// What `call` writes at this process's standard output and standard error: what a terminal or
// a script's pipe would be given.
std::string TerminalOutputOf(const std::function<void()>& call) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    FILE* taken = std::tmpfile();
    if (!taken) return "(no file to take the output)";
    const int out = ::dup(STDOUT_FILENO), err = ::dup(STDERR_FILENO);
    ::dup2(::fileno(taken), STDOUT_FILENO);
    ::dup2(::fileno(taken), STDERR_FILENO);
    call();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::close(out);
    ::close(err);
    std::string text;
    std::rewind(taken);
    for (int c = std::fgetc(taken); c != EOF; c = std::fgetc(taken)) text += static_cast<char>(c);
    std::fclose(taken);
    return text;
}

// Damaged copies: each gives the engine's error through DAO and through the provider, nothing
// of what the file library says of them reaches the terminal, and the test goes on running.
TEST(JetFile, DamagedFilesGiveTheEnginesErrorAndTheProgramGoesOn) {
    QV_REQUIRE_SHARED("small-jet3.mdb");
    QV_REQUIRE_SHARED("small-jet4.mdb");
    QV_REQUIRE_SHARED("northwind.mdb");
    struct Case {
        const char* name;
        const char* sample;
        std::function<void(std::string&)> damage;
    } cases[] = {
        // the definition of a table whose index libmdb follows into nothing
        {"zeroed page 12", "small-jet3.mdb", [](std::string& d) { std::fill(d.begin() + 12 * 2048, d.begin() + 13 * 2048, '\0'); }},
        {"zeroed table of objects", "small-jet4.mdb", [](std::string& d) { std::fill(d.begin() + 2 * 4096, d.begin() + 3 * 4096, '\0'); }},
        {"zeroed header", "small-jet4.mdb", [](std::string& d) { std::fill(d.begin(), d.begin() + 4096, '\0'); }},
        {"cut after the header", "small-jet4.mdb", [](std::string& d) { d.resize(4096 + 100); }},
        // tables whose pages are past the end, the catalog whole
        {"cut at half its pages", "northwind.mdb", [](std::string& d) { d.resize(d.size() / 2 / 4096 * 4096); }},
        {"cut within a page", "northwind.mdb", [](std::string& d) { d.resize(d.size() / 2 + 1000); }},
        {"flipped name in the header", "small-jet3.mdb", [](std::string& d) { for (size_t i = 4; i < 20; ++i) d[i] = static_cast<char>(~d[i]); }},
        // the date the password is masked with: damage, not a password
        {"flipped date in the header", "small-jet4.mdb", [](std::string& d) { for (size_t i = 0x72; i < 0x7A; ++i) d[i] = static_cast<char>(~d[i]); }},
        {"changed date in the header", "small-jet4.mdb", [](std::string& d) { d[0x78] = static_cast<char>(d[0x78] ^ 0x01); }},
    };
    daotest::ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string content = daotest::ReadAll(daotest::SharedJet(c.sample));
        c.damage(content);
        std::string path = folder.File(std::string(c.name) + ".mdb");
        std::ofstream(path, std::ios::binary) << content;
        std::pair<long, long> errors;
        EXPECT_EQ(TerminalOutputOf([&] { errors = OpenErrors(path); }), "");
        EXPECT_EQ(errors, std::make_pair(dao::err::UnrecognizedFormat, dao::err::UnrecognizedFormat));
    }
    // The sound file still opens after the damaged copies.
    EXPECT_EQ(OpenErrors(daotest::SharedJet("small-jet4.mdb")), std::make_pair(0L, 0L));
}

TEST(JetFile, AllowZeroLengthOnlyOnTextAndSizesOfComputedColumns) {
    QV_REQUIRE_SHARED("northwind.mdb");
    auto db = dao::DBEngine().OpenDatabase(daotest::SharedJet("northwind.mdb"));
    struct Field { const char* table; const char* field; } notText[] = {
        {"Orders", "OrderID"}, {"Orders", "OrderDate"}, {"Orders", "Freight"},
        {"Products", "Discontinued"}, {"Categories", "Picture"}, {"Order Details", "Quantity"},
    };
    for (const Field& f : notText)
        EXPECT_FALSE(db->TableDefs()(f.table).Fields()(f.field).AllowZeroLength()) << f.table << "." << f.field;
    struct Computed { const char* sql; const char* field; int type; long size; } computed[] = {
        {"SELECT Sum(UnitPrice) AS Total FROM Products", "Total", dao::dbCurrency, 8},
        {"SELECT Count(*) AS N FROM Products", "N", dao::dbLong, 4},
        {"SELECT UnitPrice / 3 AS Third FROM Products", "Third", dao::dbDouble, 8},
        {"SELECT Quantity + Quantity AS Twice FROM [Order Details]", "Twice", dao::dbLong, 4},
        {"SELECT FirstName & ' ' & LastName AS FullName FROM Employees", "FullName", dao::dbText, 255},
    };
    for (const Computed& c : computed) {
        SCOPED_TRACE(c.sql);
        auto rs = db->OpenRecordset(c.sql);
        EXPECT_EQ(rs->Fields(c.field).Type(), c.type);
        EXPECT_EQ(rs->Fields(c.field).Size(), c.size);
        EXPECT_FALSE(rs->Fields(c.field).AllowZeroLength() && c.type != dao::dbText);
    }
    dao::Field& subtotal = db->QueryDefs()("Order Subtotals").Fields()("Subtotal");
    EXPECT_EQ(subtotal.Size(), 8);
    EXPECT_FALSE(subtotal.AllowZeroLength());
}

}  // namespace
