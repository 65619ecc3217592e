#pragma once
// Shared pieces of the DAO tests: a scratch folder, a small customers database made through DAO
// itself, the shared sample files, and a check that a call raises a given VB error number.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqliteTextKeys.h"
#include "platform/vb/Error.h"

namespace daotest {

// A test parameter's description (its `what`) without blanks and punctuation, as the test's name.
template <class Param>
std::string NameOfParam(const ::testing::TestParamInfo<Param>& info) {
    std::string name;
    for (char c : std::string(info.param.what))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvdao-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `call` and returns the VB error number it raised (0 when none).
inline long ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error& e) {
        return e.Number();
    }
    return 0;
}

// Runs `sql` (UTF-8) on the file at `path` itself, as another program writing it would.
inline void RunOnFile(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// The Name of every row of table Items in the file at `path`, sorted and joined by ",", read past
// the data-access layers.
inline std::string NamesOfItems(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT group_concat(Name, ',') FROM (SELECT Name FROM Items ORDER BY Name)", -1, &stmt,
                       nullptr);
    std::string names;
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
        names = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return names;
}

// Each row of `sql` on `db`, its values joined by "|", Null as "<Null>".
inline std::vector<std::string> Rows(dao::Database& db, const std::string& sql) {
    auto rs = db.OpenRecordset(sql);
    std::vector<std::string> rows;
    for (; !rs->Eof(); rs->MoveNext()) {
        std::string row;
        for (long i = 0; i < rs->Fields().Count(); ++i) {
            const dao::Value value = rs->Fields(i).GetValue();
            row += (i ? "|" : "") + (value.IsNull() ? std::string("<Null>") : value.Text());
        }
        rows.push_back(row);
    }
    return rows;
}

// A database with table Customers (AutoNumber key, text, Yes/No, date, currency, memo) and a few
// rows, made through DAO.
inline std::shared_ptr<dao::Database> MakeCustomers(const std::string& path) {
    auto db = dao::DBEngine().CreateDatabase(path);
    db->Execute("CREATE TABLE Customers (CustomerID COUNTER, [Company Name] TEXT(40) NOT NULL, "
                "Active YESNO, Since DATETIME, Balance CURRENCY, Notes MEMO)");
    db->Execute("CREATE INDEX CompanyName ON Customers ([Company Name])");
    db->Execute("INSERT INTO Customers ([Company Name], Active, Since, Balance) "
                "VALUES ('Alfreds', True, #1/31/2001#, 10.5)");
    db->Execute("INSERT INTO Customers ([Company Name], Active, Since, Balance) "
                "VALUES (\"O'Brien & Sons\", False, #2/1/2001 10:30 PM#, 0)");
    db->Execute("INSERT INTO Customers ([Company Name], Active, Since, Balance, Notes) "
                "VALUES ('Zeta', True, #12/24/1999#, 99.99, 'long text')");
    return db;
}

inline std::string SharedJet(const std::string& name) {
    return std::string(QV_SHARED_DATA) + "/jet/" + name;
}

// A writable copy of the shared Jet sample `name` at `path`.
inline std::string CopyOfShared(const std::string& name, const std::string& path) {
    std::filesystem::copy_file(SharedJet(name), path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    return path;
}

// Writes `after` over the bytes `before` of `content`, which must hold them once; false when it
// does not.
inline bool ReplaceOnce(std::string& content, const std::string& before, const std::string& after) {
    size_t at = content.find(before);
    if (at == std::string::npos || content.find(before, at + 1) != std::string::npos) return false;
    content.replace(at, after.size(), after);
    return true;
}

// The shared Northwind with two index definitions rewritten, written to `path`; false when the
// sample is not the one expected. Orders' index ShipPostalCode is numbered 10 instead of 5, as a
// logical index is after an index of its table was deleted (it still points at real index 5).
// Shippers' PrimaryKey is keyed on column number 99, which no column has: it has no fields.
inline bool WriteNorthwindWithRenumberedIndexes(const std::string& path) {
    std::string content = ReadAll(SharedJet("northwind.mdb"));
    using namespace std::string_literals;
    // A Jet 4 logical index: its number, the real index it uses, no other table, no other index.
    const std::string shipPostalCode = "\x05\0\0\0\x05\0\0\0\0\xff\xff\xff\xff"s;
    std::string renumbered = shipPostalCode;
    renumbered[0] = '\x0a';
    // Shippers' column names (each a 2-byte length and UTF-16), then its one real index: 4 bytes
    // and the first key slot, column 0 ascending.
    auto name = [](const std::string& text) {
        std::string bytes(1, static_cast<char>(2 * text.size()));
        bytes += '\0';
        for (char c : text) bytes += std::string(1, c) + '\0';
        return bytes;
    };
    const std::string names = name("ShipperID") + name("CompanyName") + name("Phone");
    size_t key = content.find(names);
    if (key == std::string::npos || content.compare(key + names.size() + 4, 3, "\0\0\x01"s) != 0) return false;
    content[key + names.size() + 4] = 99;
    if (!ReplaceOnce(content, shipPostalCode, renumbered)) return false;
    std::ofstream(path, std::ios::binary) << content;
    return true;
}

// Makes Orders' Freight in `content`, the shared Northwind, a Double field: its definition (a
// Currency field of 8 bytes) given the type Double, of the same size, so that each order's 8
// bytes of freight read as a Double. A Jet 4 table definition lists its columns' entries (25
// bytes, the type first, the size at byte 23) right before their names (each a 2-byte length and
// UTF-16). False when the sample is not the one expected.
inline bool MakeFreightDouble(std::string& content) {
    constexpr size_t kEntry = 25, kSizeAt = 23;
    constexpr char kCurrency = 5, kDouble = 7;
    const char* columns[] = {"OrderID", "CustomerID", "EmployeeID", "OrderDate", "RequiredDate", "ShippedDate", "ShipVia",
                             "Freight", "ShipName", "ShipAddress", "ShipCity", "ShipRegion", "ShipPostalCode", "ShipCountry"};
    constexpr size_t kCount = std::size(columns), kFreight = 7;
    std::string names;
    for (const char* column : columns) {
        names += static_cast<char>(2 * std::strlen(column));
        names += '\0';
        for (const char* c = column; *c; ++c) names += std::string(1, *c) + '\0';
    }
    const size_t at = content.find(names);
    if (at == std::string::npos || at < kEntry * kCount || content.find(names, at + 1) != std::string::npos) return false;
    const size_t entry = at - kEntry * (kCount - kFreight);
    if (content[entry] != kCurrency || content[entry + kSizeAt] != 8) return false;
    content[entry] = kDouble;
    return true;
}

#define QV_REQUIRE_SHARED(name)                                                              \
    if (!std::filesystem::exists(daotest::SharedJet(name)))                                  \
    GTEST_SKIP() << "sample database " << daotest::SharedJet(name)                           \
                 << " is absent (the shared data folder comes with the workplace)"

// A connection through the Jet provider to the database file at `path`.
inline std::shared_ptr<ado::Connection> OpenJetProvider(const std::string& path) {
    auto connection = ado::Connection::Create();
    connection->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    return connection;
}

// The rows of an open ADO recordset, each row its values joined by "|", Null as "<Null>".
inline std::vector<std::string> ProviderRows(const std::shared_ptr<ado::Recordset>& rs) {
    std::vector<std::string> rows;
    for (; !rs->Eof(); rs->MoveNext()) {
        std::string row;
        for (long f = 0; f < rs->Fields().Count(); ++f) {
            const auto value = rs->Fields()(f).Value();
            row += (f ? "|" : "") + (value.IsNull() ? std::string("<Null>") : value.ToString());
        }
        rows.push_back(row);
    }
    return rows;
}

// The rows of `source` opened through the provider as a command of `type`.
inline std::vector<std::string> ProviderRows(const std::shared_ptr<ado::Connection>& provider,
                                             const std::string& source, long type = ado::adCmdText) {
    auto rs = ado::Recordset::Create();
    rs->Open(source, provider, ado::adOpenStatic, ado::adLockReadOnly, type);
    return ProviderRows(rs);
}

// The engine's error number a call gave: DAO's own, or the native error of the provider's
// failure on `provider` (0 when none).
inline long EngineErrorOf(const std::function<void()>& call, const std::shared_ptr<ado::Connection>& provider) {
    const long error = ErrorOf(call);
    if (error < 0 && provider && provider->Errors().Count() > 0)  // the provider's HRESULT
        return provider->Errors()(0).NativeError;
    return error;
}

// `text` with every `what` in it replaced by `with`.
inline std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The stored triggers of the file at `path` as they are, each its name and definition.
inline std::vector<std::pair<std::string, std::string>> StoredTriggers(const std::string& path) {
    sqlite3* raw = nullptr;
    std::vector<std::pair<std::string, std::string>> triggers;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK) return triggers;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(raw, "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' ORDER BY name", -1, &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW)
        triggers.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)),
                              reinterpret_cast<const char*>(sqlite3_column_text(list, 1)));
    sqlite3_finalize(list);
    sqlite3_close(raw);
    return triggers;
}

// Gives the file's relationship triggers the form an earlier version made them in: the same
// checks, run on every connection (no condition letting them stand aside).
inline void WriteEarlierTriggers(const std::string& path) {
    const std::string condition = dao::SqliteTextKeys::WithoutEngineChecks() + " AND ";
    std::string rewrite;
    for (const auto& [name, sql] : StoredTriggers(path))
        if (sql.find(condition) != std::string::npos)
            rewrite += "DROP TRIGGER \"" + name + "\"; " + Replaced(sql, condition, "") + ";\n";
    ASSERT_FALSE(rewrite.empty()) << "the file has relationship triggers";
    RunOnFile(path, "BEGIN;\n" + rewrite + "COMMIT;");
}

}  // namespace daotest
