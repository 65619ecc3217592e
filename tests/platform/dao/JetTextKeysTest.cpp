// Text keys compared as the engine compares text, at every place it decides two texts are the same
// key and on every road a row takes: a unique index, a primary key and a composite key refuse a
// second row whose text is equal to the first's (3022); a relationship finds the parent of a child
// whose text is equal to the parent's and refuses one whose is not (3201); a parent that has such
// children is neither deleted nor changed (3200); Seek, a join and `=` find the same rows. What
// decides is the comparison (JetTextOrder) alone: letter case of every letter, width and blanks at
// the end never count, an accent or a hyphen does. The file stays writable by other programs,
// and a file made before keeps its keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetKeyRanges.h"
#include "platform/dao/JetTextOrder.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqliteConnection.h"
#include "platform/dao/SqliteTextKeys.h"
#include "platform/vb/CodePage.h"

namespace jet_text_keys_test {

using daotest::ErrorOf;

constexpr long kDuplicateKey = 3022;
constexpr long kRelatedRecords = 3200;
constexpr long kRecordRequired = 3201;

// A text the file holds (written by another program, in UTF-8) and one a road writes after it,
// under a code page; whether the engine holds them equal.
struct TextPair {
    const char* what;
    int codePage;
    const char* stored;
    const char* written;
    bool equal;
};

const TextPair kPairs[] = {
    {"ASCII case", 1252, "Smith", "SMITH", true},
    {"case of accented letters", 1252, "S\u00e3o Paulo", "S\u00c3O PAULO", true},
    {"case of several accented letters", 1252, "Jos\u00e9 Ara\u00fajo", "JOS\u00c9 ARA\u00daJO", true},
    {"accents only", 1252, "Jos\u00e9 Ara\u00fajo", "Jose Araujo", false},
    {"an accented letter first", 1252, "\u00d1and\u00fa", "\u00f1AND\u00da", true},
    {"blanks at the end", 1252, "Ann", "ANN   ", true},
    {"blanks inside", 1252, "Ann Lee", "AnnLee", false},
    {"a hyphen", 1252, "co-op", "coop", false},
    {"full width", 1252, "\uff21\uff42\uff43", "abc", true},
    {"Greek case", 1253, "\u0391\u03b8\u03ae\u03bd\u03b1", "\u0391\u0398\u0389\u039d\u0391", true},
    {"Greek accent", 1253, "\u0391\u03b8\u03ae\u03bd\u03b1", "\u0391\u0398\u0397\u039d\u0391", false},
    {"Cyrillic case", 1251, "\u041c\u043e\u0441\u043a\u0432\u0430", "\u041c\u041e\u0421\u041a\u0412\u0410", true},
    {"Central European case", 1250, "\u0141\u00f3d\u017a", "\u0142\u00d3D\u0179", true},
};

// A place where two texts are compared as keys: the tables it needs, with the stored text in
// place of {a}; the table and field a road writes the other text into, and what the road
// writes beside it (a composite key's other field).
struct KeyPlace {
    const char* what;
    std::vector<const char*> ddl;
    std::vector<const char*> stored;
    const char* table;
    const char* field;
    const char* beside;  // "n = 1" or nullptr
    bool refusedWhenEqual;  // a key (3022 when equal); else a child (3201 when not equal)
};

const KeyPlace kWritePlaces[] = {
    {"unique index",
     {"CREATE TABLE T (name TEXT(40), n LONG)", "CREATE UNIQUE INDEX byName ON T (name)"},
     {"INSERT INTO T (name, n) VALUES ({a}, 1)"}, "T", "name", nullptr, true},
    {"primary key",
     {"CREATE TABLE T (name TEXT(40) CONSTRAINT pk PRIMARY KEY, n LONG)"},
     {"INSERT INTO T (name, n) VALUES ({a}, 1)"}, "T", "name", nullptr, true},
    {"composite key",
     {"CREATE TABLE T (n LONG, name TEXT(40), CONSTRAINT pk PRIMARY KEY (n, name))"},
     {"INSERT INTO T (n, name) VALUES (1, {a})"}, "T", "name", "n", true},
    {"relationship, the child",
     {"CREATE TABLE P (k TEXT(40) CONSTRAINT pk PRIMARY KEY)",
      "CREATE TABLE T (id COUNTER, name TEXT(40), n LONG, CONSTRAINT toP FOREIGN KEY (name) REFERENCES P (k))"},
     {"INSERT INTO P (k) VALUES ({a})"}, "T", "name", nullptr, false},
};

class TextKeys : public ::testing::TestWithParam<TextPair> {
public:
    void SetUp() override {
        page.emplace(GetParam().codePage);
        ASSERT_EQ(dao::JetTextOrder::CompareUtf8(GetParam().stored, GetParam().written) == 0, GetParam().equal)
            << "the row says what the engine's comparison says";
    }

    // A new file with `ddl` made through the engine and `stored` written by another program.
    void Make(const std::vector<const char*>& ddl, const std::vector<const char*>& stored) {
        path = folder.File("keys" + std::to_string(++files) + ".mdb");
        auto db = dao::DBEngine().CreateDatabase(path);
        for (const char* sql : ddl) db->Execute(sql, dao::dbFailOnError);
        db->Close();
        for (const char* sql : stored)
            daotest::RunOnFile(path, daotest::Replaced(sql, "{a}", "'" + std::string(GetParam().stored) + "'"));
    }

    std::string Written() const { return vb::Utf8ToAnsi(GetParam().written); }
    std::string Quoted() const { return "'" + Written() + "'"; }

    std::string Count(const std::string& sql) {
        auto db = dao::DBEngine().OpenDatabase(path);
        return daotest::Rows(*db, sql).front();
    }

    std::optional<vb::ScopedMachineCodePage> page;
    daotest::ScratchFolder folder;
    std::string path;
    int files = 0;
};

// Writes the pair's second text into `place`'s field, one road at a time.
using Road = std::function<void(TextKeys&, const KeyPlace&)>;

std::string Columns(const KeyPlace& place) { return std::string(place.field) + (place.beside ? ", n" : ""); }
std::string ValuesOf(const std::string& quoted, const KeyPlace& place) { return quoted + (place.beside ? ", 1" : ""); }

void ExecuteOnEngine(const std::string& path, const std::string& sql) {
    auto db = dao::DBEngine().OpenDatabase(path);
    db->Execute(sql, dao::dbFailOnError);
}

// A row the road then changes: no key of anyone else's, no parent needed.
void AddPlaceholder(const std::string& path, const KeyPlace& place) {
    ExecuteOnEngine(path, std::string("INSERT INTO ") + place.table + " (" + Columns(place) + ") VALUES ("
                              + ValuesOf(place.refusedWhenEqual ? "'placeholder'" : "Null", place) + ")");
}

std::string PlaceholderRow(const KeyPlace& place) {
    return std::string(place.field) + (place.refusedWhenEqual ? " = 'placeholder'" : " Is Null");
}

const std::pair<const char*, Road> kRoads[] = {
    {"SQL INSERT",
     [](TextKeys& t, const KeyPlace& place) {
         ExecuteOnEngine(t.path, std::string("INSERT INTO ") + place.table + " (" + Columns(place) + ") VALUES ("
                                     + ValuesOf(t.Quoted(), place) + ")");
     }},
    {"SQL UPDATE",
     [](TextKeys& t, const KeyPlace& place) {
         AddPlaceholder(t.path, place);
         ExecuteOnEngine(t.path, std::string("UPDATE ") + place.table + " SET " + place.field + " = " + t.Quoted()
                                     + " WHERE " + PlaceholderRow(place));
     }},
    {"INSERT ... SELECT",
     [](TextKeys& t, const KeyPlace& place) {
         auto db = dao::DBEngine().OpenDatabase(t.path);
         db->Execute("CREATE TABLE Src (v TEXT(40))", dao::dbFailOnError);
         db->Execute("INSERT INTO Src (v) VALUES (" + t.Quoted() + ")", dao::dbFailOnError);
         db->Execute(std::string("INSERT INTO ") + place.table + " (" + Columns(place) + ") SELECT "
                         + ValuesOf("v", place) + " FROM Src",
                     dao::dbFailOnError);
     }},
    {"DAO AddNew",
     [](TextKeys& t, const KeyPlace& place) {
         auto db = dao::DBEngine().OpenDatabase(t.path);
         auto rs = db->OpenRecordset(place.table, dao::dbOpenTable);
         rs->AddNew();
         rs->Fields(place.field).SetValue(dao::Value(t.Written()));
         if (place.beside) rs->Fields(place.beside).SetValue(dao::Value(1));
         rs->Update();
     }},
    {"DAO Edit",
     [](TextKeys& t, const KeyPlace& place) {
         AddPlaceholder(t.path, place);
         auto db = dao::DBEngine().OpenDatabase(t.path);
         auto rs = db->OpenRecordset(std::string("SELECT * FROM ") + place.table + " WHERE " + PlaceholderRow(place),
                                     dao::dbOpenDynaset);
         rs->Edit();
         rs->Fields(place.field).SetValue(dao::Value(t.Written()));
         rs->Update();
     }},
    {"the Jet provider",
     [](TextKeys& t, const KeyPlace& place) {
         auto connection = daotest::OpenJetProvider(t.path);
         const long error = daotest::EngineErrorOf(
             [&] {
                 connection->Execute(std::string("INSERT INTO ") + place.table + " (" + Columns(place) + ") VALUES ("
                                     + ValuesOf(t.Quoted(), place) + ")");
             },
             connection);
         connection->Close();
         if (error) throw vb::Error(error, "the provider refused the write");
     }},
};

TEST_P(TextKeys, EveryRoadDecidesAKeyByTheComparison) {
    for (const KeyPlace& place : kWritePlaces) {
        for (const auto& [road, roadWrite] : kRoads) {
            SCOPED_TRACE(std::string(place.what) + ", " + road);
            const Road& write = roadWrite;
            Make(place.ddl, place.stored);
            const bool refused = place.refusedWhenEqual == GetParam().equal;
            const long expected = !refused ? 0 : place.refusedWhenEqual ? kDuplicateKey : kRecordRequired;
            EXPECT_EQ(ErrorOf([&] { write(*this, place); }), expected);
            // Stored or not at all: beside what the file held, the written text's row or none.
            EXPECT_EQ(Count(std::string("SELECT Count(*) FROM ") + place.table + " WHERE " + place.field
                            + " <> 'placeholder'"),
                      std::to_string((refused ? 0 : 1) + (place.refusedWhenEqual ? 1 : 0)));
        }
    }
}

// A parent holding the stored text, a child holding the written one (and its own parent when the
// two differ): the parent is neither deleted nor changed while the child is equal to it.
const std::pair<const char*, std::function<void(const std::string&)>> kParentRoads[] = {
    {"SQL DELETE", [](const std::string& path) { ExecuteOnEngine(path, "DELETE FROM P WHERE id = 1"); }},
    {"SQL UPDATE", [](const std::string& path) { ExecuteOnEngine(path, "UPDATE P SET k = 'elsewhere' WHERE id = 1"); }},
    {"DAO Delete",
     [](const std::string& path) {
         auto db = dao::DBEngine().OpenDatabase(path);
         auto rs = db->OpenRecordset("SELECT * FROM P WHERE id = 1", dao::dbOpenDynaset);
         rs->Delete();
     }},
    {"DAO Edit",
     [](const std::string& path) {
         auto db = dao::DBEngine().OpenDatabase(path);
         auto rs = db->OpenRecordset("SELECT * FROM P WHERE id = 1", dao::dbOpenDynaset);
         rs->Edit();
         rs->Fields("k").SetValue(dao::Value("elsewhere"));
         rs->Update();
     }},
    {"the Jet provider",
     [](const std::string& path) {
         auto connection = daotest::OpenJetProvider(path);
         const long error = daotest::EngineErrorOf([&] { connection->Execute("DELETE FROM P WHERE id = 1"); }, connection);
         connection->Close();
         if (error) throw vb::Error(error, "the provider refused the write");
     }},
};

TEST_P(TextKeys, AParentKeepsTheChildrenTheComparisonGivesIt) {
    for (const auto& [road, change] : kParentRoads) {
        SCOPED_TRACE(road);
        Make({"CREATE TABLE P (id LONG, k TEXT(40) CONSTRAINT pk PRIMARY KEY)",
              "CREATE TABLE C (id COUNTER, f TEXT(40), CONSTRAINT toP FOREIGN KEY (f) REFERENCES P (k))"},
             {"INSERT INTO P (id, k) VALUES (1, {a})"});
        if (!GetParam().equal) ExecuteOnEngine(path, "INSERT INTO P (id, k) VALUES (2, " + Quoted() + ")");
        ExecuteOnEngine(path, "INSERT INTO C (f) VALUES (" + Quoted() + ")");
        EXPECT_EQ(ErrorOf([&] { change(path); }), GetParam().equal ? kRelatedRecords : 0);
        EXPECT_EQ(Count("SELECT Count(*) FROM P WHERE id = 1 AND k <> 'elsewhere'"), GetParam().equal ? "1" : "0");
    }
    // A parent's key changed to a text equal to it keeps its children; to another, it is refused.
    Make({"CREATE TABLE P (id LONG, k TEXT(40) CONSTRAINT pk PRIMARY KEY)",
          "CREATE TABLE C (id COUNTER, f TEXT(40), CONSTRAINT toP FOREIGN KEY (f) REFERENCES P (k))"},
         {"INSERT INTO P (id, k) VALUES (1, {a})", "INSERT INTO C (f) VALUES ({a})"});
    EXPECT_EQ(ErrorOf([&] { ExecuteOnEngine(path, "UPDATE P SET k = " + Quoted() + " WHERE id = 1"); }),
              GetParam().equal ? 0 : kRelatedRecords);
}

TEST_P(TextKeys, SeekJoinAndEqualsFindByTheComparison) {
    Make({"CREATE TABLE P (k TEXT(40) CONSTRAINT pk PRIMARY KEY)", "CREATE TABLE C (f TEXT(40))"},
         {"INSERT INTO P (k) VALUES ({a})", "INSERT INTO C (f) VALUES ({a})"});
    const std::string one = GetParam().equal ? "1" : "0";
    EXPECT_EQ(Count("SELECT Count(*) FROM P WHERE k = " + Quoted()), one);
    ExecuteOnEngine(path, "UPDATE C SET f = " + Quoted());
    EXPECT_EQ(Count("SELECT Count(*) FROM P INNER JOIN C ON P.k = C.f"), one);
    auto db = dao::DBEngine().OpenDatabase(path);
    auto rs = db->OpenRecordset("P", dao::dbOpenTable);
    rs->SetIndex("pk");
    rs->Seek("=", {dao::Value(Written())});
    EXPECT_EQ(rs->NoMatch(), !GetParam().equal);
}

TEST_P(TextKeys, AKeyMadeOverEqualRowsIsRefused) {
    const std::pair<const char*, std::vector<const char*>> ways[] = {
        {"CREATE UNIQUE INDEX", {"CREATE UNIQUE INDEX byName ON T (name)"}},
        {"ADD CONSTRAINT PRIMARY KEY", {"ALTER TABLE T ADD CONSTRAINT pk PRIMARY KEY (name)"}},
        {"ADD CONSTRAINT UNIQUE", {"ALTER TABLE T ADD CONSTRAINT u UNIQUE (name)"}},
        {"a relationship", {"CREATE TABLE C (f TEXT(40))", "INSERT INTO C (f) VALUES ('{b}')",
                            "CREATE UNIQUE INDEX byName ON T (name)",
                            "ALTER TABLE C ADD CONSTRAINT toT FOREIGN KEY (f) REFERENCES T (name)"}},
    };
    for (const auto& [way, ddl] : ways) {
        SCOPED_TRACE(way);
        Make({"CREATE TABLE T (name TEXT(40))"}, {"INSERT INTO T (name) VALUES ({a})"});
        const bool relationship = std::string(way) == "a relationship";
        if (!relationship) ExecuteOnEngine(path, "INSERT INTO T (name) VALUES (" + Quoted() + ")");
        long error = 0;
        for (const char* sql : ddl)
            if (!error) error = ErrorOf([&] { ExecuteOnEngine(path, daotest::Replaced(sql, "{b}", Written())); });
        const bool refused = relationship ? !GetParam().equal : GetParam().equal;
        EXPECT_EQ(error, refused ? (relationship ? kRecordRequired : kDuplicateKey) : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, TextKeys, ::testing::ValuesIn(kPairs), daotest::NameOfParam<TextPair>);

// Every character the comparison holds equal to another is in the other's class, in each code
// page: the ranges a check looks in never miss an equal text.
TEST(JetKeyRanges, EveryEqualCharacterIsInTheClass) {
    std::vector<char32_t> characters{0x3000};
    for (char32_t c = 0x20; c < 0x600; ++c) characters.push_back(c);
    for (char32_t c = 0xFF00; c < 0xFF70; ++c) characters.push_back(c);
    for (int number : {1250, 1251, 1252, 1253, 1254, 1257}) {
        SCOPED_TRACE(number);
        vb::ScopedMachineCodePage page(number);
        std::vector<std::string> texts;
        for (char32_t c : characters) vb::AppendUtf8(texts.emplace_back(), c);
        auto order = [](const std::string& a, const std::string& b) {
            return dao::JetTextOrder::CompareUtf8(a + "a", b + "a") < 0;
        };
        std::stable_sort(texts.begin(), texts.end(), order);
        for (size_t start = 0; start < texts.size();) {
            size_t end = start + 1;
            while (end < texts.size() && !order(texts[start], texts[end])) ++end;
            for (size_t i = start; i < end; ++i) {
                const std::vector<std::string> members = dao::JetKeyRanges::ClassOf(texts[i]);
                for (size_t j = start; j < end; ++j) {
                    std::string form = texts[j];
                    for (char& c : form)
                        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
                    EXPECT_NE(std::find(members.begin(), members.end(), form), members.end())
                        << texts[j] << " is equal to " << texts[i];
                }
            }
            start = end;
        }
    }
}

// The file the engine made: P's key, C's relationship to it, T's unique name.
std::string MakeKeyedFile(const daotest::ScratchFolder& folder) {
    const std::string path = folder.File("shared.mdb");
    auto db = dao::DBEngine().CreateDatabase(path);
    for (const char* sql : {"CREATE TABLE P (k TEXT(40) CONSTRAINT pk PRIMARY KEY)",
                            "CREATE TABLE C (id COUNTER, f TEXT(40), CONSTRAINT toP FOREIGN KEY (f) REFERENCES P (k))",
                            "CREATE TABLE T (name TEXT(40))", "CREATE UNIQUE INDEX byName ON T (name)",
                            "INSERT INTO P (k) VALUES ('S\xe3o Paulo')"})
        db->Execute(sql, dao::dbFailOnError);
    return path;
}

// Other programs write the file as SQLite lets them, with the file's own (NOCASE) checks: the
// sqlite3 program and the SQLite ODBC driver.
TEST(JetTextKeysFile, OtherProgramsStillWriteIt) {
    vb::ScopedMachineCodePage page(1252);
    daotest::ScratchFolder folder;
    const std::string path = MakeKeyedFile(folder);
    auto sqlite3 = [&](const std::string& sql) {
        return std::system(("sqlite3 '" + path + "' \"" + sql + "\" 2>/dev/null").c_str());
    };
    if (std::system("sqlite3 -version >/dev/null 2>&1") != 0) GTEST_SKIP() << "the sqlite3 program is not installed";
    EXPECT_EQ(sqlite3("INSERT INTO T (name) VALUES ('Lisboa'); INSERT INTO C (f) VALUES ('s\u00e3o paulo');"), 0);
    EXPECT_NE(sqlite3("INSERT INTO C (f) VALUES ('Rio');"), 0) << "a child without a parent";
    EXPECT_NE(sqlite3("INSERT INTO T (name) VALUES ('LISBOA');"), 0) << "a key twice";
    EXPECT_NE(sqlite3("DELETE FROM P;"), 0) << "a parent with children";
    if (!adotest::SqliteOdbcDriver().empty()) {
        auto odbc = adotest::OpenOrFail("Driver=" + adotest::SqliteOdbcDriver() + ";Database=" + path + ";");
        odbc->Execute("INSERT INTO T (name) VALUES ('Porto')");
        odbc->Execute("INSERT INTO C (f) VALUES ('S\xe3o Paulo')");
        EXPECT_NE(ErrorOf([&] { odbc->Execute("INSERT INTO C (f) VALUES ('Rio')"); }), 0);
        odbc->Close();
    }
    auto db = dao::DBEngine().OpenDatabase(path);
    EXPECT_EQ(daotest::Rows(*db, "SELECT Count(*) FROM T").front(), adotest::SqliteOdbcDriver().empty() ? "1" : "2");
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO T (name) VALUES ('lisboa  ')", dao::dbFailOnError); }),
              kDuplicateKey);
}

// A file made before the engine's own checks: its relationship triggers compare under NOCASE on
// every connection. It opens, and its keys hold as the engine compares.
TEST(JetTextKeysFile, AFileMadeBeforeKeepsItsKeys) {
    vb::ScopedMachineCodePage page(1252);
    daotest::ScratchFolder folder;
    const std::string path = MakeKeyedFile(folder);
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        sqlite3_stmt* list = nullptr;
        sqlite3_prepare_v2(raw, "SELECT name, sql FROM sqlite_master WHERE type = 'trigger'", -1, &list, nullptr);
        std::vector<std::pair<std::string, std::string>> triggers;
        while (sqlite3_step(list) == SQLITE_ROW)
            triggers.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)),
                                  reinterpret_cast<const char*>(sqlite3_column_text(list, 1)));
        sqlite3_finalize(list);
        sqlite3_close(raw);
        ASSERT_FALSE(triggers.empty());
        for (const auto& [name, sql] : triggers)
            daotest::RunOnFile(path, "DROP TRIGGER \"" + name + "\"; "
                                         + daotest::Replaced(sql, "NOT EXISTS (SELECT 1 FROM pragma_collation_list WHERE "
                                                                  "name = 'JETKEYS') AND ",
                                                             ""));
    }
    auto db = dao::DBEngine().OpenDatabase(path);
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO P (k) VALUES ('S\xc3O PAULO')", dao::dbFailOnError); }),
              kDuplicateKey);
    db->Execute("INSERT INTO C (f) VALUES ('s\xe3o paulo')", dao::dbFailOnError);
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO C (f) VALUES ('Rio')", dao::dbFailOnError); }), kRecordRequired);
    EXPECT_EQ(ErrorOf([&] { db->Execute("DELETE FROM P", dao::dbFailOnError); }), kRelatedRecords);
    EXPECT_EQ(daotest::Rows(*db, "SELECT Count(*) FROM P").front(), "1");
}

// A check looks up its key in the index: the plan of each check's lookup searches the key's
// index and scans no table.
TEST(JetTextKeysFile, EveryCheckIsAnIndexLookup) {
    vb::ScopedMachineCodePage page(1252);
    daotest::ScratchFolder folder;
    const std::string path = MakeKeyedFile(folder);
    sqlite3* db = nullptr;
    ASSERT_EQ(dao::SqliteConnection::Open(path, SQLITE_OPEN_READWRITE, &db), SQLITE_OK);
    dao::SqliteTextKeys keys(db);
    const std::pair<const char*, std::string> lookups[] = {
        {"a unique index", dao::SqliteTextKeys::Matching(db, "T", "o", {"name"}, "v", {"name"})},
        {"a primary key", dao::SqliteTextKeys::Matching(db, "P", "o", {"k"}, "v", {"name"})},
        {"a child's parent", dao::SqliteTextKeys::Matching(db, "P", "p", {"k"}, "v", {"name"})},
        {"a parent's children", dao::SqliteTextKeys::Matching(db, "C", "c", {"f"}, "v", {"name"})},
    };
    for (const auto& [what, matching] : lookups) {
        SCOPED_TRACE(what);
        const std::string sql =
            "EXPLAIN QUERY PLAN SELECT 1 FROM (SELECT ? AS name) AS v WHERE EXISTS (SELECT 1 " + matching + ")";
        sqlite3_stmt* plan = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &plan, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        std::string steps;
        while (sqlite3_step(plan) == SQLITE_ROW)
            steps += reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)) + std::string("\n");
        sqlite3_finalize(plan);
        EXPECT_NE(steps.find("SEARCH"), std::string::npos) << steps;
        for (const char* scan : {"SCAN o", "SCAN p", "SCAN c"}) EXPECT_EQ(steps.find(scan), std::string::npos) << steps;
    }
    sqlite3_close(db);
}

}  // namespace jet_text_keys_test
