// Text keys compared as the engine compares text, at every place it decides two texts are the same
// key and on every road a row takes: a unique index, a primary key and a composite key refuse a
// second row whose text is equal to the first's (3022); a relationship finds the parent of a child
// whose text is equal to the parent's and refuses one whose is not (3201); a parent that has such
// children is neither deleted nor changed (3200); Seek, a join and `=` find the same rows. What
// decides is the comparison (JetTextOrder) alone: letter case of every letter, width and blanks at
// the end never count, an accent or a hyphen does. The file stays writable by other programs,
// and a file made before keeps its keys.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetKeyRanges.h"
#include "platform/dao/JetTextOrder.h"
#include "platform/dao/MadeFiles.h"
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

// Runs `sql` (UTF-8) on the file at `path` as a program without the engine's checks: SQLite's result.
int OnFile(const std::string& path, const std::string& sql) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open(path.c_str(), &raw);
    if (rc == SQLITE_OK) rc = sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    return rc;
}

class TextKeys : public ::testing::TestWithParam<TextPair> {
public:
    void SetUp() override {
        page.emplace(GetParam().codePage);
        ASSERT_EQ(dao::JetTextOrder::CompareUtf8(GetParam().stored, GetParam().written) == 0, GetParam().equal)
            << "the row says what the engine's comparison says";
    }

    static void SetUpTestSuite() { madeFiles = std::make_unique<daotest::MadeFiles>(); }
    static void TearDownTestSuite() { madeFiles.reset(); }

    // A new file with `ddl` made through the engine and `stored` written by another program: a
    // copy of the one an earlier case made by the same steps.
    void Make(const std::vector<const char*>& ddl, const std::vector<const char*>& stored) {
        std::string steps = std::to_string(GetParam().codePage) + (earlierFile ? " earlier" : "");
        for (const char* sql : ddl) steps += std::string("\n") + sql;
        std::vector<std::string> writes;
        for (const char* sql : stored) {
            writes.push_back(daotest::Replaced(sql, "{a}", "'" + std::string(GetParam().stored) + "'"));
            steps += "\nsqlite3: " + writes.back();
        }
        path = madeFiles->CopyTo(folder.File("keys" + std::to_string(++files) + ".mdb"), steps, [&](const std::string& made) {
            auto db = dao::DBEngine().CreateDatabase(made);
            for (const char* sql : ddl) db->Execute(sql, dao::dbFailOnError);
            db->Close();
            for (const std::string& sql : writes) daotest::RunOnFile(made, sql);
            if (earlierFile) daotest::WriteEarlierTriggers(made);
        });
    }

    std::string Written() const { return vb::Utf8ToAnsi(GetParam().written); }
    std::string Quoted() const { return "'" + Written() + "'"; }

    std::string Count(const std::string& sql) {
        auto db = dao::DBEngine().OpenDatabase(path);
        return daotest::Rows(*db, sql).front();
    }

    static inline std::unique_ptr<daotest::MadeFiles> madeFiles;
    std::optional<vb::ScopedMachineCodePage> page;
    daotest::ScratchFolder folder;
    std::string path;
    int files = 0;
    bool earlierFile = false;  // the file's relationship triggers as an earlier version made them

    // Each road writes the second text into `place`, on a file made anew for it.
    void CheckWrites(const KeyPlace& place);
    // Each road deletes or changes a parent whose child holds the second text.
    void CheckParentChanges();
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
    {"INSERT ... SELECT filling the emptied table",
     [](TextKeys& t, const KeyPlace& place) {
         // The stored row and the written text go back in by one statement, in a transaction
         // that a refusal takes back.
         auto db = dao::DBEngine().OpenDatabase(t.path);
         db->Execute("CREATE TABLE Src (v TEXT(40), n LONG)", dao::dbFailOnError);
         db->Execute(std::string("INSERT INTO Src (v, n) SELECT ") + place.field + ", " + (place.beside ? "n" : "1")
                         + " FROM " + place.table,
                     dao::dbFailOnError);
         db->Execute("INSERT INTO Src (v, n) VALUES (" + t.Quoted() + ", 1)", dao::dbFailOnError);
         db->BeginTrans();
         try {
             db->Execute(std::string("DELETE FROM ") + place.table, dao::dbFailOnError);
             db->Execute(std::string("INSERT INTO ") + place.table + " (" + Columns(place) + ") SELECT "
                             + ValuesOf("v", place) + " FROM Src",
                         dao::dbFailOnError);
         } catch (...) {
             db->Rollback();
             throw;
         }
         db->CommitTrans();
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

void TextKeys::CheckWrites(const KeyPlace& place) {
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

TEST_P(TextKeys, EveryRoadDecidesAKeyByTheComparison) {
    for (const KeyPlace& place : kWritePlaces) CheckWrites(place);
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

void TextKeys::CheckParentChanges() {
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

TEST_P(TextKeys, AParentKeepsTheChildrenTheComparisonGivesIt) { CheckParentChanges(); }

// A file an earlier version made, whose relationship triggers compare under NOCASE on every
// connection: the engine's first write gives them their current form, and the relationship
// takes the engine's comparison both ways from then on.
TEST_P(TextKeys, AFileMadeByAnEarlierVersionTakesTheComparison) {
    earlierFile = true;
    for (const KeyPlace& place : kWritePlaces)
        if (!place.refusedWhenEqual) CheckWrites(place);
    CheckParentChanges();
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
    daotest::WriteEarlierTriggers(path);
    auto db = dao::DBEngine().OpenDatabase(path);
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO P (k) VALUES ('S\xc3O PAULO')", dao::dbFailOnError); }),
              kDuplicateKey);
    db->Execute("INSERT INTO C (f) VALUES ('s\xe3o paulo')", dao::dbFailOnError);
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO C (f) VALUES ('Rio')", dao::dbFailOnError); }), kRecordRequired);
    EXPECT_EQ(ErrorOf([&] { db->Execute("DELETE FROM P", dao::dbFailOnError); }), kRelatedRecords);
    EXPECT_EQ(daotest::Rows(*db, "SELECT Count(*) FROM P").front(), "1");
    db->Close();
    // Its relationship triggers now have the current form, under the same names, and a program
    // without the engine's checks still has the file's own (NOCASE).
    const auto triggers = daotest::StoredTriggers(path);
    int relationship = 0;
    for (const auto& [name, sql] : triggers)
        if (name.find(" relationship on ") != std::string::npos) {
            ++relationship;
            EXPECT_NE(sql.find(dao::SqliteTextKeys::WithoutEngineChecks()), std::string::npos) << name;
        }
    EXPECT_EQ(relationship, 4);
    EXPECT_EQ(OnFile(path, "INSERT INTO C (f) VALUES ('s\u00e3o PAULO')"), SQLITE_OK);
    EXPECT_NE(OnFile(path, "INSERT INTO C (f) VALUES ('S\u00c3O PAULO')"), SQLITE_OK) << "NOCASE folds A-Z only";
    EXPECT_NE(OnFile(path, "INSERT INTO C (f) VALUES ('Rio')"), SQLITE_OK);
    EXPECT_NE(OnFile(path, "DELETE FROM P"), SQLITE_OK);
}

// An earlier version's file that another program holds locked, or that is opened read-only, is
// left as it is: the write that would have given its triggers their form waits as every write,
// then is refused with nothing changed; it is done by the first write that can.
TEST(JetTextKeysFile, AnEarlierFileIsChangedOnlyByAWriteThatCan) {
    vb::ScopedMachineCodePage page(1252);
    daotest::ScratchFolder folder;
    const std::string path = MakeKeyedFile(folder);
    daotest::WriteEarlierTriggers(path);
    const auto earlier = daotest::StoredTriggers(path);
    {
        auto readOnly = dao::DBEngine().OpenDatabase(path, false, true);
        EXPECT_EQ(daotest::Rows(*readOnly, "SELECT Count(*) FROM P").front(), "1");
        EXPECT_NE(ErrorOf([&] { readOnly->Execute("INSERT INTO C (f) VALUES ('S\xc3O PAULO')", dao::dbFailOnError); }), 0);
    }
    EXPECT_EQ(daotest::StoredTriggers(path), earlier);
    auto db = dao::DBEngine().OpenDatabase(path);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO C (f) VALUES ('S\xc3O PAULO')", dao::dbFailOnError); }), 3218);
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(daotest::StoredTriggers(path), earlier) << "nothing half-written";
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO C (f) VALUES ('S\xc3O PAULO')", dao::dbFailOnError); }), 0);
    EXPECT_NE(daotest::StoredTriggers(path), earlier);
    EXPECT_EQ(daotest::Rows(*db, "SELECT Count(*) FROM C").front(), "1");
}

// Another program may bring a relationship's stored triggers back to an earlier form while the
// connection is open and has found them current: its next write finds them so again.
TEST(JetTextKeysFile, TriggersAnotherProgramWroteAreLookedAtAgain) {
    vb::ScopedMachineCodePage page(1252);
    daotest::ScratchFolder folder;
    const std::string path = MakeKeyedFile(folder);
    auto db = dao::DBEngine().OpenDatabase(path);
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO C (f) VALUES ('S\xe3o Paulo')", dao::dbFailOnError); }), 0);
    const auto current = daotest::StoredTriggers(path);
    daotest::WriteEarlierTriggers(path);
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO C (f) VALUES ('S\xc3O PAULO')", dao::dbFailOnError); }), 0);
    EXPECT_EQ(daotest::StoredTriggers(path), current);
    EXPECT_EQ(daotest::Rows(*db, "SELECT Count(*) FROM C").front(), "2");
}

// A key of blanks or the empty text is equal to the empty text and to every text of blanks
// (plain or ideographic): its check finds each of them and no other, and looks in as few index
// entries whatever the number of other rows.
TEST(JetTextKeysFile, AKeyOfBlanksIsAFewLookups) {
    vb::ScopedMachineCodePage page(1252);
    daotest::ScratchFolder folder;
    const std::string path = MakeKeyedFile(folder);
    const std::vector<std::string> held{"", " ", "  ", "\u3000", " \u3000", "\u3000x", " x", "x", "\t"};
    sqlite3* db = nullptr;
    ASSERT_EQ(dao::SqliteConnection::Open(path, SQLITE_OPEN_READWRITE, &db), SQLITE_OK);
    dao::SqliteTextKeys keys(db);
    auto run = [&](const std::string& sql, const std::string& value = {}) {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_bind_text(stmt, 1, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        std::vector<std::string> rows;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        const int steps = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 0);
        sqlite3_finalize(stmt);
        return std::make_pair(rows, steps);
    };
    auto fill = [&](int from, int to) {
        run("WITH RECURSIVE n(i) AS (SELECT " + std::to_string(from) + " UNION ALL SELECT i + 1 FROM n WHERE i < "
            + std::to_string(to - 1) + ") INSERT INTO P (k) SELECT 'Name ' || i FROM n");
    };
    for (const std::string& text : held) run("INSERT INTO P (k) VALUES (?)", text);
    fill(0, 10000);
    const std::string lookup = "SELECT (SELECT count(*) " + dao::SqliteTextKeys::Matching(db, "P", "o", {"k"}, "v", {"name"})
                               + ") FROM (SELECT ? AS name) AS v";
    const std::vector<std::string> blankKeys{"", " ", "   ", "\u3000", " \u3000 "};
    std::vector<int> steps;
    for (const std::string& key : blankKeys) {
        SCOPED_TRACE("'" + key + "'");
        size_t equal = 0;
        for (const std::string& text : held) equal += dao::JetTextOrder::CompareUtf8(text, key) == 0;
        EXPECT_GE(equal, 2u) << "the empty text and a blank at least";
        const auto [count, visited] = run(lookup, key);
        EXPECT_EQ(count, std::vector<std::string>{std::to_string(equal)});
        steps.push_back(visited);
    }
    fill(10000, 100000);
    for (size_t i = 0; i < blankKeys.size(); ++i)
        EXPECT_EQ(run(lookup, blankKeys[i]).second, steps[i]) << "'" << blankKeys[i] << "': 10,000 or 100,000 other rows";
    sqlite3_close(db);
}

// The connection follows every change of the file's schema, whoever made it: after each change
// below, the next write of a connection that had made its checks already is refused or taken as
// the schema now says. The texts differ in an accented letter's case, which the file's own NOCASE
// checks do not see: only the connection's checks decide them.
struct SchemaChange {
    const char* what;
    std::function<void(dao::Database& ours, const std::string& path)> change;
    const char* write;  // through the connection that made its checks before the change
    long expected;
};

void OtherProgram(const std::string& path, const char* sql) { daotest::RunOnFile(path, sql); }

void OurOtherConnection(const std::string& path, const std::vector<const char*>& statements) {
    auto other = dao::DBEngine().OpenDatabase(path);
    for (const char* sql : statements) other->Execute(sql, dao::dbFailOnError);
}

// Drops T's unique index inside a transaction, writes there, and takes it all back.
void TakeBackADroppedIndex(dao::Database& ours) {
    ours.BeginTrans();
    ours.Execute("DROP INDEX byName ON T", dao::dbFailOnError);
    ours.Execute("INSERT INTO T (name) VALUES ('S\xc3O PAULO')", dao::dbFailOnError);
    ours.Rollback();
}

const SchemaChange kSchemaChanges[] = {
    {"nothing changed", [](dao::Database&, const std::string&) {}, "INSERT INTO T (name) VALUES ('S\xc3O PAULO')",
     kDuplicateKey},
    {"another program drops the unique index",
     [](dao::Database&, const std::string& path) { OtherProgram(path, "DROP INDEX \"T.byName\""); },
     "INSERT INTO T (name) VALUES ('S\xc3O PAULO')", 0},
    {"another program renames the table",
     [](dao::Database&, const std::string& path) { OtherProgram(path, "ALTER TABLE T RENAME TO U"); },
     "INSERT INTO U (name) VALUES ('S\xc3O PAULO')", kDuplicateKey},
    {"another program makes the table again with its key on another field",
     [](dao::Database&, const std::string& path) {
         OtherProgram(path, "DROP TABLE T; CREATE TABLE T (name TEXT COLLATE NOCASE, code TEXT COLLATE NOCASE); "
                            "CREATE UNIQUE INDEX byCode ON T (code); "
                            "INSERT INTO T VALUES ('S\u00e3o Paulo', 'S\u00e3o Paulo')");
     },
     "INSERT INTO T (name, code) VALUES ('S\xc3O PAULO', 'x')", 0},
    {"another program makes the table again, the key on the other field refusing",
     [](dao::Database&, const std::string& path) {
         OtherProgram(path, "DROP TABLE T; CREATE TABLE T (name TEXT COLLATE NOCASE, code TEXT COLLATE NOCASE); "
                            "CREATE UNIQUE INDEX byCode ON T (code); "
                            "INSERT INTO T VALUES ('S\u00e3o Paulo', 'S\u00e3o Paulo')");
     },
     "INSERT INTO T (name, code) VALUES ('x', 'S\xc3O PAULO')", kDuplicateKey},
    {"another program adds a field to the table",
     [](dao::Database&, const std::string& path) { OtherProgram(path, "ALTER TABLE T ADD COLUMN extra TEXT"); },
     "INSERT INTO T (name, extra) VALUES ('S\xc3O PAULO', 'x')", kDuplicateKey},
    {"another program drops the parent's key and its rows",
     [](dao::Database&, const std::string& path) {
         OtherProgram(path, "DROP TABLE qv_jet_relationships; DROP TABLE P; CREATE TABLE P (k TEXT COLLATE NOCASE)");
     },
     "INSERT INTO C (f) VALUES ('Rio')", 0},
    {"our other connection adds a relationship",
     [](dao::Database&, const std::string& path) {
         OurOtherConnection(path, {"CREATE TABLE D (f TEXT(40))",
                                   "ALTER TABLE D ADD CONSTRAINT toT FOREIGN KEY (f) REFERENCES T (name)"});
     },
     "INSERT INTO D (f) VALUES ('Rio')", kRecordRequired},
    {"our other connection adds a relationship, a child equal to its parent",
     [](dao::Database&, const std::string& path) {
         OurOtherConnection(path, {"CREATE TABLE D (f TEXT(40))",
                                   "ALTER TABLE D ADD CONSTRAINT toT FOREIGN KEY (f) REFERENCES T (name)"});
     },
     "INSERT INTO D (f) VALUES ('S\xc3O PAULO')", 0},
    {"our other connection removes a relationship",
     [](dao::Database&, const std::string& path) { OurOtherConnection(path, {"ALTER TABLE C DROP CONSTRAINT toP"}); },
     "INSERT INTO C (f) VALUES ('Rio')", 0},
    {"our connection makes a unique key, then writes",
     [](dao::Database& ours, const std::string&) {
         ours.Execute("INSERT INTO C (f) VALUES ('S\xe3o Paulo')", dao::dbFailOnError);
         ours.Execute("CREATE TABLE E (g TEXT(40))", dao::dbFailOnError);
         ours.Execute("CREATE UNIQUE INDEX byF ON C (f)", dao::dbFailOnError);
     },
     "INSERT INTO C (f) VALUES ('S\xc3O PAULO')", kDuplicateKey},
    {"our connection takes back a dropped index",
     [](dao::Database& ours, const std::string&) { TakeBackADroppedIndex(ours); },
     "INSERT INTO T (name) VALUES ('S\xc3O PAULO')", kDuplicateKey},
    {"our connection takes back a key it made, then another program's key comes to the same version",
     [](dao::Database& ours, const std::string& path) {
         ours.BeginTrans();
         ours.Execute("CREATE UNIQUE INDEX byF ON C (f)", dao::dbFailOnError);
         ours.Execute("INSERT INTO C (f) VALUES ('S\xe3o Paulo')", dao::dbFailOnError);
         ours.Rollback();
         OtherProgram(path, "CREATE UNIQUE INDEX \"C.byF\" ON C (f); INSERT INTO C (f) VALUES ('S\u00e3o Paulo')");
     },
     "INSERT INTO C (f) VALUES ('S\xc3O PAULO')", kDuplicateKey},
    {"our connection's failed change is taken back",
     [](dao::Database& ours, const std::string&) {
         EXPECT_NE(ErrorOf([&] { ours.Execute("CREATE UNIQUE INDEX byF ON C (nowhere)", dao::dbFailOnError); }), 0);
     },
     "INSERT INTO C (f) VALUES ('S\xc3O PAULO')", 0},
};

TEST(JetTextKeysFile, EveryWriteFollowsTheSchemaAsItIsNow) {
    vb::ScopedMachineCodePage page(1252);
    daotest::ScratchFolder made;
    const std::string keyed = MakeKeyedFile(made);
    for (const SchemaChange& row : kSchemaChanges) {
        SCOPED_TRACE(row.what);
        daotest::ScratchFolder folder;
        const std::string path = folder.File("shared.mdb");
        std::filesystem::copy_file(keyed, path);
        auto ours = dao::DBEngine().OpenDatabase(path);
        ours->Execute("INSERT INTO T (name) VALUES ('S\xe3o Paulo')", dao::dbFailOnError);  // the checks are made
        row.change(*ours, path);
        std::string refusal;
        EXPECT_EQ(ErrorOf([&] {
                      try {
                          ours->Execute(row.write, dao::dbFailOnError);
                      } catch (const vb::Error& e) {
                          refusal = e.Description();
                          throw;
                      }
                  }),
                  row.expected)
            << refusal;
    }
}

// A statement filling a table that holds no row (INSERT ... SELECT into a new or emptied table)
// is checked once, over all its rows: two rows it writes that the engine holds equal are refused
// 3022 with nothing written; rows that differ are all written. Either way, the next single row
// is checked by itself again, on every road that fills.
struct FillCase {
    const char* what;
    std::vector<const char*> ddl;
    std::vector<const char*> source;  // rows of Src (a TEXT(40), b TEXT(40), n LONG)
    long error;
    long again = kDuplicateKey;  // a row of the source written again, in capitals and with blanks
};

const FillCase kFills[] = {
    {"primary key, case", {"CREATE TABLE T (a TEXT(40) CONSTRAINT pk PRIMARY KEY, b TEXT(40), n LONG)"},
     {"'Smith', 'x', 1", "'SMITH', 'y', 2"}, kDuplicateKey},
    {"primary key, an accented letter's case", {"CREATE TABLE T (a TEXT(40) CONSTRAINT pk PRIMARY KEY, b TEXT(40), n LONG)"},
     {"'S\xe3o Paulo', 'x', 1", "'Lisboa', 'x', 2", "'S\xc3O PAULO', 'y', 3"}, kDuplicateKey},
    {"primary key, blanks at the end", {"CREATE TABLE T (a TEXT(40) CONSTRAINT pk PRIMARY KEY, b TEXT(40), n LONG)"},
     {"'Ann', 'x', 1", "'ANN   ', 'y', 2"}, kDuplicateKey},
    {"primary key, accents differ", {"CREATE TABLE T (a TEXT(40) CONSTRAINT pk PRIMARY KEY, b TEXT(40), n LONG)"},
     {"'Jos\xe9', 'x', 1", "'Jose', 'y', 2", "'co-op', 'x', 3", "'coop', 'x', 4"}, 0},
    {"unique index, Nulls", {"CREATE TABLE T (a TEXT(40), b TEXT(40), n LONG)", "CREATE UNIQUE INDEX ua ON T (a)"},
     {"Null, 'x', 1", "Null, 'y', 2", "'z', 'z', 3"}, 0},
    {"the second of two unique indexes",
     {"CREATE TABLE T (a TEXT(40), b TEXT(40), n LONG)", "CREATE UNIQUE INDEX ua ON T (a)",
      "CREATE UNIQUE INDEX ub ON T (b)"},
     {"'p', 'Smith', 1", "'q', 'SMITH ', 2"}, kDuplicateKey},
    {"composite key, the number differs",
     {"CREATE TABLE T (a TEXT(40), b TEXT(40), n LONG, CONSTRAINT pk PRIMARY KEY (n, a))"},
     {"'Smith', 'x', 1", "'SMITH', 'x', 2"}, 0},
    {"composite key, equal", {"CREATE TABLE T (a TEXT(40), b TEXT(40), n LONG, CONSTRAINT pk PRIMARY KEY (n, a))"},
     {"'Smith', 'x', 1", "'SMITH', 'x', 1"}, kDuplicateKey},
    {"composite unique index with a Null",
     {"CREATE TABLE T (a TEXT(40), b TEXT(40), n LONG)", "CREATE UNIQUE INDEX uan ON T (a, n)"},
     {"'Smith', 'x', Null", "'SMITH', 'x', Null"}, 0, 0},
};

using FillRoad = std::function<long(const std::string& path, const std::string& sql)>;

const std::pair<const char*, FillRoad> kFillRoads[] = {
    {"DAO Execute",
     [](const std::string& path, const std::string& sql) {
         auto db = dao::DBEngine().OpenDatabase(path);
         return ErrorOf([&] { db->Execute(sql, dao::dbFailOnError); });
     }},
    {"a saved append query",
     [](const std::string& path, const std::string& sql) {
         auto db = dao::DBEngine().OpenDatabase(path);
         db->CreateQueryDef("qFill", sql);
         return ErrorOf([&] { db->Execute("qFill", dao::dbFailOnError); });
     }},
    {"the Jet provider",
     [](const std::string& path, const std::string& sql) {
         auto connection = daotest::OpenJetProvider(path);
         const long error = daotest::EngineErrorOf([&] { connection->Execute(sql); }, connection);
         connection->Close();
         return error;
     }},
    {"DAO Execute inside a transaction",
     [](const std::string& path, const std::string& sql) {
         // A refusal takes back the statement alone: the transaction's earlier write is committed.
         auto db = dao::DBEngine().OpenDatabase(path);
         db->Execute("CREATE TABLE Earlier (x LONG)", dao::dbFailOnError);
         db->BeginTrans();
         db->Execute("INSERT INTO Earlier (x) VALUES (1)", dao::dbFailOnError);
         const long error = ErrorOf([&] { db->Execute(sql, dao::dbFailOnError); });
         db->CommitTrans();
         EXPECT_EQ(daotest::Rows(*db, "SELECT Count(*) FROM Earlier").front(), "1");
         return error;
     }},
};

TEST(JetTextKeysFile, AFillOfAnEmptyTableIsCheckedOverAllItsRows) {
    vb::ScopedMachineCodePage page(1252);
    daotest::ScratchFolder folder;
    int files = 0;
    for (const FillCase& fill : kFills) {
        // The case's file, made once; each road fills a copy of it.
        const std::string made = folder.File("made" + std::to_string(&fill - kFills) + ".mdb");
        {
            auto db = dao::DBEngine().CreateDatabase(made);
            db->Execute("CREATE TABLE Src (a TEXT(40), b TEXT(40), n LONG)", dao::dbFailOnError);
            for (const char* sql : fill.ddl) db->Execute(sql, dao::dbFailOnError);
            for (const char* row : fill.source)
                db->Execute(std::string("INSERT INTO Src (a, b, n) VALUES (") + row + ")", dao::dbFailOnError);
        }
        for (const auto& [road, run] : kFillRoads) {
            SCOPED_TRACE(std::string(fill.what) + ", " + road);
            const std::string path = folder.File("fill" + std::to_string(++files) + ".mdb");
            std::filesystem::copy_file(made, path);
            EXPECT_EQ(run(path, "INSERT INTO T (a, b, n) SELECT a, b, n FROM Src"), fill.error);
            auto db = dao::DBEngine().OpenDatabase(path);
            const std::string written = daotest::Rows(*db, "SELECT Count(*) FROM T").front();
            EXPECT_EQ(written, fill.error ? "0" : std::to_string(fill.source.size()));
            // The checks are the row's own again: a row equal to one written, or to the first
            // of the source when nothing was written, is refused; a new one is taken.
            if (fill.error) db->Execute(std::string("INSERT INTO T (a, b, n) VALUES (") + fill.source[0] + ")");
            const std::string again = std::string("INSERT INTO T (a, b, n) SELECT UCase(a) & '  ', UCase(b) & ' ', n "
                                                  "FROM Src WHERE a = ") + "(SELECT Max(a) FROM Src)";
            EXPECT_EQ(ErrorOf([&] { db->Execute(again, dao::dbFailOnError); }), fill.again);
            EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO T (a, b, n) VALUES ('new', 'new', 9)", dao::dbFailOnError); }),
                      0);
        }
    }
}

// A statement writing many rows, into a table holding rows or none, checks its first rows one by
// one and the others once it is done: against each other and against the rows held, by lookups
// when they are few beside the table, else by sorting the table once. Either way it answers as
// a check of each row would: 3022 with nothing written for a key equal to another's (a row of
// the statement or one held, by case, width or blanks at the end), every row written otherwise,
// also where the table held two equal keys another program wrote, which no row of it touches.
struct ManyFill {
    const char* what;
    std::vector<const char*> keys;  // the key statements of T (a TEXT(40), b TEXT(40), n LONG)
    int held;           // the rows T holds before: a = 'Held i', b = 'h' || i, n = i
    int selected;       // the rows of Src: a = 'Row i', b = 'r' || i, n = i
    const char* heldToo;   // another program's rows of T beside them (UTF-8), or nullptr
    const char* selectedToo;  // rows of Src after the others, or nullptr
    long error;
};

const ManyFill kManyFills[] = {
    {"no key equal, few beside the table", {"CREATE UNIQUE INDEX ua ON T (a)"}, 5000, 200, nullptr, nullptr, 0},
    {"no key equal, many beside the table", {"CREATE UNIQUE INDEX ua ON T (a)"}, 100, 500, nullptr, nullptr, 0},
    {"no key equal, into an empty table", {"CREATE UNIQUE INDEX ua ON T (a)"}, 0, 500, nullptr, nullptr, 0},
    {"two selected rows, few beside the table", {"CREATE UNIQUE INDEX ua ON T (a)"}, 5000, 200, nullptr,
     "('ROW 150  ', 'x', 0)", kDuplicateKey},
    {"two selected rows, many beside the table", {"CREATE UNIQUE INDEX ua ON T (a)"}, 100, 500, nullptr,
     "('ROW 150  ', 'x', 0)", kDuplicateKey},
    {"two selected rows, into an empty table", {"CREATE UNIQUE INDEX ua ON T (a)"}, 0, 500, nullptr,
     "('ROW 150  ', 'x', 0)", kDuplicateKey},
    {"the first selected row and the last", {"CREATE UNIQUE INDEX ua ON T (a)"}, 5000, 200, nullptr,
     "('ROW 0 ', 'x', 0)", kDuplicateKey},
    {"a held row's accented capital, few beside the table", {"CREATE UNIQUE INDEX ua ON T (a)"}, 5000, 200,
     "('S\u00e3o Paulo', 'x', -1)", "('S\xc3O PAULO', 'x', 0)", kDuplicateKey},
    {"a held row's accented capital, many beside the table", {"CREATE UNIQUE INDEX ua ON T (a)"}, 100, 500,
     "('S\u00e3o Paulo', 'x', -1)", "('S\xc3O PAULO', 'x', 0)", kDuplicateKey},
    {"a held row of full width, few beside the table", {"CREATE UNIQUE INDEX ua ON T (a)"}, 5000, 200,
     "('\uff32\uff4f\uff57 170', 'x', -1)", nullptr, kDuplicateKey},
    {"a held row of full width, many beside the table", {"CREATE UNIQUE INDEX ua ON T (a)"}, 100, 500,
     "('\uff32\uff4f\uff57 170', 'x', -1)", nullptr, kDuplicateKey},
    {"a held row with blanks, a primary key", {"ALTER TABLE T ADD CONSTRAINT pk PRIMARY KEY (a)"}, 100, 500, nullptr,
     "('HELD 42 ', 'x', 0)", kDuplicateKey},
    {"two equal held rows no selected row touches, few beside the table", {"CREATE UNIQUE INDEX ua ON T (a)"}, 5000,
     200, "('S\u00e3o Paulo', 'x', -1), ('S\u00c3O PAULO', 'y', -2)", nullptr, 0},
    {"two equal held rows no selected row touches, many beside the table", {"CREATE UNIQUE INDEX ua ON T (a)"}, 100,
     500, "('S\u00e3o Paulo', 'x', -1), ('S\u00c3O PAULO', 'y', -2)", nullptr, 0},
    {"Null keys", {"CREATE UNIQUE INDEX ua ON T (a)"}, 100, 500, "(Null, 'x', -1)",
     "(Null, 'x', 0), (Null, 'y', 0)", 0},
    {"the second of two unique indexes", {"CREATE UNIQUE INDEX ua ON T (a)", "CREATE UNIQUE INDEX ub ON T (b)"}, 100,
     500, nullptr, "('other', 'R300 ', 0)", kDuplicateKey},
    {"a composite key, the number differs", {"ALTER TABLE T ADD CONSTRAINT pk PRIMARY KEY (n, a)"}, 100, 500, nullptr,
     "('ROW 150', 'x', 151)", 0},
    {"a composite key, equal", {"ALTER TABLE T ADD CONSTRAINT pk PRIMARY KEY (n, a)"}, 100, 500, nullptr,
     "('ROW 150 ', 'x', 150)", kDuplicateKey},
    {"a composite unique index with Nulls", {"CREATE UNIQUE INDEX uan ON T (a, n)"}, 100, 500, nullptr,
     "('ROW 150', 'x', Null), ('ROW 150', 'y', Null)", 0},
};

// `count` rows of a series into `table`, made by SQLite on the file.
std::string SeriesInto(const std::string& table, int count, const char* a, const char* b) {
    return "WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < " + std::to_string(count - 1)
           + ") INSERT INTO " + table + " (a, b, n) SELECT '" + a + " ' || i, '" + b + "' || i, i FROM s WHERE "
           + std::to_string(count) + " > 0";
}

TEST(JetTextKeysFile, AFillOfManyRowsIsCheckedAfterItAsEachRowWouldBe) {
    vb::ScopedMachineCodePage page(1252);
    daotest::ScratchFolder folder;
    int files = 0;
    auto count = [](const std::string& path, const char* table) {
        auto db = dao::DBEngine().OpenDatabase(path);
        return std::stol(daotest::Rows(*db, std::string("SELECT Count(*) FROM ") + table).front());
    };
    for (const ManyFill& fill : kManyFills) {
        // The case's file, made once; each road fills a copy of it.
        const std::string made = folder.File("made" + std::to_string(&fill - kManyFills) + ".mdb");
        {
            auto db = dao::DBEngine().CreateDatabase(made);
            db->Execute("CREATE TABLE Src (a TEXT(40), b TEXT(40), n LONG)", dao::dbFailOnError);
            db->Execute("CREATE TABLE T (a TEXT(40), b TEXT(40), n LONG)", dao::dbFailOnError);
            for (const char* key : fill.keys) db->Execute(key, dao::dbFailOnError);
        }
        daotest::RunOnFile(made, SeriesInto("T", fill.held, "Held", "h") + "; " + SeriesInto("Src", fill.selected, "Row", "r"));
        if (fill.heldToo) daotest::RunOnFile(made, std::string("INSERT INTO T (a, b, n) VALUES ") + fill.heldToo);
        if (fill.selectedToo)
            daotest::RunOnFile(made, vb::AnsiToUtf8(std::string("INSERT INTO Src (a, b, n) VALUES ") + fill.selectedToo));
        for (const auto& [road, run] : kFillRoads) {
            SCOPED_TRACE(std::string(fill.what) + ", " + road);
            const std::string path = folder.File("many" + std::to_string(++files) + ".mdb");
            std::filesystem::copy_file(made, path);
            const long before = count(path, "T");
            EXPECT_EQ(run(path, "INSERT INTO T (a, b, n) SELECT a, b, n FROM Src"), fill.error);
            EXPECT_EQ(count(path, "T"), before + (fill.error ? 0 : count(path, "Src")));
            // The checks look one by one again: the first selected row, in capitals, is a held one now or still new.
            auto db = dao::DBEngine().OpenDatabase(path);
            EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO T (a, b, n) VALUES ('ROW 0 ', 'new', 0)", dao::dbFailOnError); }),
                      fill.error ? 0 : kDuplicateKey);
        }
    }
}

// A unique index another program made comparing texts as they are (not under NOCASE) holds keys
// that differ in the case of A-Z alone: a fill of many rows finds those too.
TEST(JetTextKeysFile, AFillIntoAnIndexOfAnotherComparisonIsCheckedAsWell) {
    vb::ScopedMachineCodePage page(1252);
    daotest::ScratchFolder folder;
    const std::pair<const char*, long> extras[] = {{"('ROW 150', 'x', 0)", kDuplicateKey}, {"('Row 9999', 'x', 0)", 0}};
    int files = 0;
    for (const auto& [extra, error] : extras) {
        SCOPED_TRACE(extra);
        const std::string path = folder.File("binary" + std::to_string(++files) + ".mdb");
        {
            auto db = dao::DBEngine().CreateDatabase(path);
            db->Execute("CREATE TABLE Src (a TEXT(40), b TEXT(40), n LONG)", dao::dbFailOnError);
            db->Execute("CREATE TABLE T (a TEXT(40), b TEXT(40), n LONG)", dao::dbFailOnError);
        }
        daotest::RunOnFile(path, "CREATE UNIQUE INDEX ua ON T (a COLLATE BINARY); " + SeriesInto("T", 100, "Held", "h") + "; "
                                     + SeriesInto("Src", 500, "Row", "r") + "; INSERT INTO Src (a, b, n) VALUES " + extra);
        auto db = dao::DBEngine().OpenDatabase(path);
        EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO T (a, b, n) SELECT a, b, n FROM Src", dao::dbFailOnError); }), error);
        EXPECT_EQ(daotest::Rows(*db, "SELECT Count(*) FROM T").front(), error ? "100" : "601");
    }
}

// A fill of an empty keyed table runs under the file's write: while another program holds the
// file it waits as any write and is refused 3218 with nothing written, and fills once the file
// is free. A program killed in the middle of a fill leaves the table empty or whole, never half
// of it, and the file writable and checked row by row afterwards.
TEST(JetTextKeysFile, AFillHoldsTheFileAndAKillLeavesNoHalf) {
    vb::ScopedMachineCodePage page(1252);
    daotest::ScratchFolder folder;
    const std::string path = folder.File("fill.mdb");
    constexpr int kRows = 200000;
    {
        auto db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE T (k TEXT(20) CONSTRAINT pk PRIMARY KEY, n LONG)", dao::dbFailOnError);
    }
    daotest::RunOnFile(path, "CREATE TABLE Src (k TEXT(20), n INTEGER); WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL "
                             "SELECT i + 1 FROM c WHERE i < " + std::to_string(kRows) + ") INSERT INTO Src SELECT "
                             "'K' || i, i FROM c");
    const std::string fill = "INSERT INTO T (k, n) SELECT k, n FROM Src";
    auto count = [&] {
        auto db = dao::DBEngine().OpenDatabase(path);
        return daotest::Rows(*db, "SELECT Count(*) FROM T").front();
    };

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        auto db = dao::DBEngine().OpenDatabase(path);
        EXPECT_EQ(ErrorOf([&] { db->Execute(fill, dao::dbFailOnError); }), 3218);
    }
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(count(), "0");

    int started[2] = {-1, -1};
    ASSERT_EQ(::pipe(started), 0);
    const pid_t filler = ::fork();
    if (filler == 0) {
        ::close(started[0]);
        auto db = dao::DBEngine().OpenDatabase(path);
        (void)!::write(started[1], "x", 1);
        db->Execute(fill, dao::dbFailOnError);
        ::_exit(0);
    }
    ::close(started[1]);
    char ignored = 0;
    (void)!::read(started[0], &ignored, 1);
    ::close(started[0]);
    ::usleep(60000);  // well inside the fill of 200,000 rows
    ::kill(filler, SIGKILL);
    int status = 0;
    ::waitpid(filler, &status, 0);
    const std::string left = count();
    EXPECT_TRUE(left == "0" || left == std::to_string(kRows)) << left << " rows";

    auto db = dao::DBEngine().OpenDatabase(path);
    if (left == "0") {
        EXPECT_EQ(ErrorOf([&] { db->Execute(fill, dao::dbFailOnError); }), 0);
    }
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO T (k, n) VALUES ('k17  ', 0)", dao::dbFailOnError); }),
              kDuplicateKey);
    EXPECT_EQ(count(), std::to_string(kRows));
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

// Keys of every form the engine's DDL makes, and Memo keys however long their text: a row whose
// key the comparison holds equal to a stored one is refused 3022, and a child finds its parent
// by it, through every road a row is written by; nothing is written when refused.
struct KeyMember {
    const char* what;
    int codePage;
    // Run in order: "sqlite3: ..." on the file as another program (UTF-8), else the engine's SQL.
    std::vector<const char*> steps;
    const char* columns;  // of T
    const char* values;  // UTF-8; {x*70} stands for seventy x's
    long error;
};

const KeyMember kKeyMembers[] = {
    {"two text fields", 1252,
     {"CREATE TABLE T (a TEXT(40), b TEXT(40), CONSTRAINT pk PRIMARY KEY (a, b))",
      "INSERT INTO T VALUES ('S\u00e3o Paulo', 'Jos\u00e9')"},
     "a, b", "'S\u00c3O PAULO', 'JOS\u00c9 '", kDuplicateKey},
    {"two text fields, the second differs", 1252,
     {"CREATE TABLE T (a TEXT(40), b TEXT(40), CONSTRAINT pk PRIMARY KEY (a, b))",
      "INSERT INTO T VALUES ('S\u00e3o Paulo', 'Jos\u00e9')"},
     "a, b", "'S\u00c3O PAULO', 'Jose'", 0},
    {"a unique index ignoring Nulls", 1252,
     {"CREATE TABLE T (a TEXT(40), n LONG)", "CREATE UNIQUE INDEX u ON T (a) WITH IGNORE NULL",
      "INSERT INTO T VALUES ('\u00c9lan', 1)", "INSERT INTO T VALUES (Null, 2)"},
     "a, n", "'\u00e9LAN', 3", kDuplicateKey},
    {"a unique index refusing Nulls", 1252,
     {"CREATE TABLE T (a TEXT(40), n LONG)", "CREATE UNIQUE INDEX u ON T (a) WITH DISALLOW NULL",
      "INSERT INTO T VALUES ('\u00c9lan', 1)"},
     "a, n", "'\u00e9LAN', 3", kDuplicateKey},
    {"an index made WITH PRIMARY", 1252,
     {"CREATE TABLE T (a TEXT(40), n LONG)", "CREATE INDEX pk ON T (a, n) WITH PRIMARY",
      "INSERT INTO T VALUES ('\u00d1and\u00fa', 1)"},
     "a, n", "'\u00f1AND\u00da', 1", kDuplicateKey},
    {"a Memo key made by the engine", 1252,
     {"CREATE TABLE T (m MEMO, n LONG)", "ALTER TABLE T ADD CONSTRAINT u UNIQUE (m)",
      "INSERT INTO T VALUES ('S\u00e3o Paulo', 1)"},
     "m, n", "'S\u00c3O PAULO ', 2", kDuplicateKey},
    {"a long Memo key, case beyond its 64th character", 1252,
     {"CREATE TABLE T (m MEMO, n LONG)", "CREATE UNIQUE INDEX u ON T (m)",
      "INSERT INTO T VALUES ('{x*70}a\u00e7\u00e3o', 1)"},
     "m, n", "'{X*70}A\u00c7\u00c3O  ', 2", kDuplicateKey},
    {"a long Memo key, an accent beyond its 64th character", 1252,
     {"CREATE TABLE T (m MEMO, n LONG)", "CREATE UNIQUE INDEX u ON T (m)",
      "INSERT INTO T VALUES ('{x*70}a\u00e7\u00e3o', 1)"},
     "m, n", "'{x*70}acao', 2", 0},
    {"a long Memo key, a full-width letter beyond its 64th character", 1252,
     {"CREATE TABLE T (m MEMO, n LONG)", "CREATE UNIQUE INDEX u ON T (m)",
      "sqlite3: INSERT INTO T VALUES ('{x*66}\uff38\uff59{x*5}', 1)"},
     "m, n", "'{x*66}xY{x*5}', 2", kDuplicateKey},
    {"a Memo key of 60,000 characters", 1252,
     {"CREATE TABLE T (m MEMO, n LONG)", "CREATE UNIQUE INDEX u ON T (m)",
      "sqlite3: INSERT INTO T VALUES ('{x*60000}', 1)"},
     "m, n", "'{X*60000}', 2", kDuplicateKey},
    {"a Memo key of 60,000 characters, another", 1252,
     {"CREATE TABLE T (m MEMO, n LONG)", "CREATE UNIQUE INDEX u ON T (m)",
      "sqlite3: INSERT INTO T VALUES ('{x*60000}', 1)"},
     "m, n", "'{y*60000}', 2", 0},
    {"two Cyrillic text fields", 1251,
     {"CREATE TABLE T (a TEXT(40), b TEXT(40), CONSTRAINT pk PRIMARY KEY (a, b))",
      "INSERT INTO T VALUES ('Москва', 'ёж')"},
     "a, b", "'МОСКВА', 'ЁЖ '", kDuplicateKey},
    {"a Turkish key, a dotless i against I", 1254,
     {"CREATE TABLE T (a TEXT(40) CONSTRAINT pk PRIMARY KEY, n LONG)", "INSERT INTO T VALUES ('ılık', 1)"},
     "a, n", "'ILIK', 2", 0},
    {"an Arabic key with blanks at the end", 1256,
     {"CREATE TABLE T (a TEXT(40), n LONG)", "CREATE UNIQUE INDEX u ON T (a)",
      "INSERT INTO T VALUES ('عربي', 1)"},
     "a, n", "'عربي  ', 2", kDuplicateKey},
    {"a long Greek Memo key", 1253,
     {"CREATE TABLE T (m MEMO, n LONG)", "CREATE UNIQUE INDEX u ON T (m)",
      "INSERT INTO T VALUES ('{x*70}Αθήνα', 1)"},
     "m, n", "'{X*70}ΑΘΉΝΑ', 2", kDuplicateKey},
    {"a child of a long Memo key", 1252,
     {"CREATE TABLE P (m MEMO CONSTRAINT pk PRIMARY KEY)",
      "CREATE TABLE T (f MEMO, n LONG, CONSTRAINT toP FOREIGN KEY (f) REFERENCES P (m))",
      "INSERT INTO P VALUES ('{x*5000}S\u00e3o Paulo')"},
     "f, n", "'{X*5000}S\u00c3O PAULO', 1", 0},
};

// `text` with each {c*N} replaced by N times the character c.
std::string Expanded(std::string text) {
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at)) {
        const size_t end = text.find('}', at);
        const std::string repeated(std::stoul(text.substr(at + 3, end - at - 3)), text[at + 1]);
        text.replace(at, end - at + 1, repeated);
        at += repeated.size();
    }
    return text;
}

const std::pair<const char*, FillRoad> kMemberRoads[] = {
    kFillRoads[0],
    kFillRoads[1],
    kFillRoads[2],
    {"DAO AddNew",
     [](const std::string& path, const std::string& sql) {
         // The statement's values (INSERT INTO T (a, b) VALUES (...)), assigned field by field.
         auto db = dao::DBEngine().OpenDatabase(path);
         const size_t valuesAt = sql.find(") VALUES (");
         const std::string columns = sql.substr(sql.find('(') + 1, valuesAt - sql.find('(') - 1);
         auto values = db->OpenRecordset("SELECT " + sql.substr(valuesAt + 10, sql.size() - valuesAt - 11));
         auto table = db->OpenRecordset("T", dao::dbOpenTable);
         table->AddNew();
         std::stringstream names(columns);
         std::string name;
         for (long i = 0; std::getline(names >> std::ws, name, ','); ++i)
             table->Fields(name).SetValue(values->Fields(i).GetValue());
         return ErrorOf([&] { table->Update(); });
     }},
    {"INSERT ... SELECT filling the emptied table",
     [](const std::string& path, const std::string& sql) {
         // The stored rows and the written one go back in by one statement, in a transaction
         // that a refusal takes back.
         auto db = dao::DBEngine().OpenDatabase(path);
         db->Execute("SELECT * INTO Src FROM T", dao::dbFailOnError);
         db->Execute(daotest::Replaced(sql, "INSERT INTO T ", "INSERT INTO Src "), dao::dbFailOnError);
         db->BeginTrans();
         const long error = ErrorOf([&] {
             db->Execute("DELETE FROM T", dao::dbFailOnError);
             db->Execute("INSERT INTO T SELECT * FROM Src", dao::dbFailOnError);
         });
         if (error) db->Rollback();
         else db->CommitTrans();
         return error;
     }},
};

TEST(JetTextKeysFile, EveryFormOfKeyDecidesByTheComparison) {
    daotest::ScratchFolder folder;
    int files = 0;
    for (const KeyMember& member : kKeyMembers) {
        vb::ScopedMachineCodePage page(member.codePage);
        // The member's file, made once; each road writes a copy of it.
        const std::string made = folder.File("made" + std::to_string(&member - kKeyMembers) + ".mdb");
        dao::DBEngine().CreateDatabase(made)->Close();
        for (const std::string step : member.steps) {
            if (step.rfind("sqlite3: ", 0) == 0) daotest::RunOnFile(made, Expanded(step.substr(9)));
            else ExecuteOnEngine(made, vb::Utf8ToAnsi(Expanded(step)));
        }
        for (const auto& [road, write] : kMemberRoads) {
            SCOPED_TRACE(std::string(member.what) + ", " + road);
            const std::string path = folder.File("member" + std::to_string(++files) + ".mdb");
            std::filesystem::copy_file(made, path);
            auto count = [&] {
                auto db = dao::DBEngine().OpenDatabase(path);
                return std::stol(daotest::Rows(*db, "SELECT Count(*) FROM T").front());
            };
            const long before = count();
            const std::string insert = std::string("INSERT INTO T (") + member.columns + ") VALUES ("
                                       + vb::Utf8ToAnsi(Expanded(member.values)) + ")";
            EXPECT_EQ(write(path, insert), member.error);
            EXPECT_EQ(count(), before + (member.error ? 0 : 1)) << "written once or not at all";
        }
    }
}


// A unique key's check on update looks when the update changes a field of the key. A row another
// program stored with a key the engine holds equal to another row's is taken as it is until its
// key changes; a change, of one letter's case or one blank at the end, is checked on every road.
TEST(JetTextKeysFile, AnUpdateIsCheckedWhenItChangesTheKey) {
    vb::ScopedMachineCodePage page(1252);
    daotest::ScratchFolder folder;
    struct Update {
        const char* what;
        int row;
        const char* field;
        dao::Value value;
        long error;
    };
    // Rows 1 'São Paulo' and 2 'Lisboa' written here, row 3 'SÃO PAULO' by another program.
    const Update updates[] = {
        {"the key set to the text it holds", 3, "name", dao::Value("S\xc3O PAULO"), 0},
        {"another field", 3, "n", dao::Value(2), 0},
        {"the key set to a text no row holds", 3, "name", dao::Value("Porto"), 0},
        {"one letter's case", 3, "name", dao::Value("S\xc3O PAULo"), kDuplicateKey},
        {"a blank at the end", 3, "name", dao::Value("S\xc3O PAULO "), kDuplicateKey},
        {"another row's key", 2, "name", dao::Value("s\xe3o paulo"), kDuplicateKey},
    };
    // The value as SQL, and the condition that the row holds it byte for byte.
    auto literal = [](const Update& u) {
        return u.value.GetKind() == dao::Value::Kind::String ? "'" + u.value.AsString() + "'" : u.value.AsString();
    };
    auto holds = [&](const Update& u) {
        return u.value.GetKind() == dao::Value::Kind::String ? std::string("StrComp(") + u.field + ", " + literal(u) + ", 0) = 0"
                                                             : std::string(u.field) + " = " + literal(u);
    };
    const std::vector<std::pair<const char*, std::function<void(dao::Database&, const Update&)>>> roads = {
        {"DAO Execute",
         [&](dao::Database& db, const Update& u) {
             db.Execute(std::string("UPDATE T SET ") + u.field + " = " + literal(u) + " WHERE id = " + std::to_string(u.row),
                        dao::dbFailOnError);
         }},
        {"DAO Edit",
         [](dao::Database& db, const Update& u) {
             auto rs = db.OpenRecordset("SELECT * FROM T WHERE id = " + std::to_string(u.row), dao::dbOpenDynaset);
             rs->Edit();
             rs->Fields(u.field).SetValue(u.value);
             rs->Update();
         }},
    };
    // The file, made once; each update writes a copy of it.
    const std::string made = folder.File("made.mdb");
    {
        auto db = dao::DBEngine().CreateDatabase(made);
        db->Execute("CREATE TABLE T (id LONG, name TEXT(40), n LONG)", dao::dbFailOnError);
        db->Execute("CREATE UNIQUE INDEX byName ON T (name)", dao::dbFailOnError);
        db->Execute("INSERT INTO T (id, name) VALUES (1, 'S\xe3o Paulo')", dao::dbFailOnError);
        db->Execute("INSERT INTO T (id, name) VALUES (2, 'Lisboa')", dao::dbFailOnError);
    }
    ASSERT_EQ(OnFile(made, "INSERT INTO T (id, name) VALUES (3, 'S\u00c3O PAULO')"), SQLITE_OK);
    int files = 0;
    for (const Update& update : updates) {
        for (const auto& [road, run] : roads) {
            SCOPED_TRACE(std::string(update.what) + ", " + road);
            const std::string path = folder.File("update" + std::to_string(++files) + ".mdb");
            std::filesystem::copy_file(made, path);
            auto db = dao::DBEngine().OpenDatabase(path);
            // The connection's checks made for an insert first: an update makes its own.
            db->Execute("INSERT INTO T (id, name) VALUES (4, 'Braga')", dao::dbFailOnError);
            EXPECT_EQ(ErrorOf([&] { run(*db, update); }), update.error);
            const std::string row = " WHERE id = " + std::to_string(update.row);
            EXPECT_EQ(daotest::Rows(*db, "SELECT Count(*) FROM T" + row + " AND " + holds(update)).front(),
                      update.error ? "0" : "1");
        }
    }
}

}  // namespace jet_text_keys_test
