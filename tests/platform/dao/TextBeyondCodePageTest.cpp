// Text that a file stores in Unicode keeps every character, whatever the machine's code page, on
// every road a value takes from one Unicode store to another: read by DAO and by the Jet provider,
// copied through DAO and the providers to another table and another file, written back through a
// field, copied by INSERT ... SELECT and SELECT ... INTO. VB code still reads the text in the code
// page ('?' for a character it has no byte for), as VB's own ANSI conversions give it. Each locale
// names its Windows ANSI page (Persian and Urdu 1256); the texts are one in the locale's script,
// one with the Farsi yeh (U+06CC, in no code page), and one of several scripts.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "DaoTestSupport.h"
#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Field.h"
#include "platform/vb/CodePage.h"

namespace {

struct LocaleText {
    const char* locale;
    int page;            // the locale's Windows page
    const char* native;  // UTF-8 text in the locale's script
};

// Persian, Urdu and every other script with a page of its own; Japanese's page is double-byte
// and the text in memory stays in 1252 there.
const LocaleText kLocales[] = {
    {"fa_IR.UTF-8", 1256, "\xD8\xAA\xD9\x87\xD8\xB1\xD8\xA7\xD9\x86"},                 // تهران
    {"ur_PK.UTF-8", 1256, "\xD9\x84\xD8\xA7\xDB\x81\xD9\x88\xD8\xB1"},                 // لاہور
    {"ar_EG.UTF-8", 1256, "\xD8\xA7\xD9\x84\xD9\x82\xD8\xA7\xD9\x87\xD8\xB1\xD8\xA9"}, // القاهرة
    {"ru_RU.UTF-8", 1251, "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"},         // Москва
    {"el_GR.UTF-8", 1253, "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"},                 // Αθήνα
    {"pl_PL.UTF-8", 1250, "\xC5\x81\xC3\xB3\x64\xC5\xBA"},                             // Łódź
    {"tr_TR.UTF-8", 1254, "\xC4\xB0zmir \xC5\x9Fi\xC5\x9F"},                           // İzmir şiş
    {"he_IL.UTF-8", 1255, "\xD7\x97\xD7\x99\xD7\xA4\xD7\x94"},                         // חיפה
    {"lt_LT.UTF-8", 1257, "\xC5\xA0iauliai"},                                          // Šiauliai
    {"vi_VN.UTF-8", 1258, "H\xC3\xA0 N\xE1\xBB\x99i"},                                 // Hà Nội
    {"th_TH.UTF-8", 874, "\xE0\xB8\x81\xE0\xB8\xA3\xE0\xB8\xB8\xE0\xB8\x87"},          // กรุง
    {"de_DE.UTF-8", 1252, "M\xC3\xBCnchen \xE2\x82\xAC"},                              // München €
    {"ja_JP.UTF-8", 932, "\xE6\x9D\xB1\xE4\xBA\xAC"},                                  // 東京
};

// علی (with the Farsi yeh), and a text of several scripts no page holds whole.
const char* const kFarsiYeh = "\xD8\xB9\xD9\x84\xDB\x8C";
const char* const kMixed = "\xCE\xA9 \xD0\x96 \xC5\x82 \xE4\xB8\xAD \xDB\x8C x";

// The UTF-8 a provider's value stands for: the form kept beside it, else its text in the page.
std::string Utf8Of(const ado::Variant& value) {
    return value.SourceForm().empty() ? vb::AnsiToUtf8(value.ToString()) : value.SourceForm();
}

// The texts of column `column` of `table` as the file holds them, in rowid order.
std::vector<std::string> Stored(const std::string& path, const std::string& table, const std::string& column = "t") {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, ("SELECT " + column + " FROM " + table + " ORDER BY rowid").c_str(), -1, &stmt, nullptr);
    std::vector<std::string> texts;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        texts.emplace_back(text ? text : "<Null>");
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return texts;
}

class TextBeyondCodePage : public testing::Test {
protected:
    // A file with table Src (id, t) holding `texts` (UTF-8, written straight into it) and the
    // empty tables Dst and Two of the same fields, made by DAO; and an empty second file.
    void Make(const std::vector<std::string>& texts) {
        path = folder.File("unicode" + std::to_string(++files) + ".mdb");
        other = folder.File("other" + std::to_string(files) + ".mdb");
        for (const std::string* file : {&path, &other}) {
            auto db = dao::DBEngine().CreateDatabase(*file);
            for (const char* table : {"Src", "Dst", "Two"})
                db->Execute(std::string("CREATE TABLE ") + table + " (id LONG, t TEXT(50), m MEMO)");
            db->Close();
        }
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(raw, "INSERT INTO Src (id, t) VALUES (?, ?)", -1, &insert, nullptr);
        for (size_t i = 0; i < texts.size(); ++i) {
            sqlite3_bind_int(insert, 1, static_cast<int>(i + 1));
            sqlite3_bind_text(insert, 2, texts[i].c_str(), -1, SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_close(raw);
    }

    daotest::ScratchFolder folder;
    std::string path, other;
    int files = 0;
};

// Copies field t of every row of `from` into a new row of `to`, as VB code writes
// `rsTo!t = rsFrom!t`.
void CopyByDao(dao::Recordset& from, dao::Recordset& to) {
    for (; !from.Eof(); from.MoveNext()) {
        to.AddNew();
        to.Fields("id").SetValue(from.Fields("id").GetValue());
        to.Fields("t").SetValue(from.Fields("t").GetValue());
        to.Update();
    }
}

void CopyByProvider(ado::Recordset& from, ado::Recordset& to) {
    for (; !from.Eof(); from.MoveNext()) {
        to.AddNew();
        to.Fields()("id").SetValue(from.Fields()("id").Value());
        to.Fields()("t").SetValue(from.Fields()("t").Value());
        to.Update();
    }
}

std::shared_ptr<ado::Recordset> OpenTable(const std::shared_ptr<ado::Connection>& connection, const std::string& sql) {
    auto rs = ado::Recordset::Create();
    rs->Open(sql, connection, ado::adOpenKeyset, ado::adLockOptimistic);
    return rs;
}

// Every locale, every kind of text, every road.
TEST_F(TextBeyondCodePage, EveryRoadKeepsEveryCharacter) {
    for (const LocaleText& l : kLocales) {
        ASSERT_EQ(vb::CodePage::FromLocale(l.locale), l.page) << l.locale;
        vb::ScopedMachineCodePage page(vb::CodePage::Find(l.page) ? l.page : 1252);
        const std::vector<std::string> texts = {l.native, kFarsiYeh, kMixed};
        Make(texts);
        SCOPED_TRACE(l.locale);

        // DAO reads the text in the page, and keeps the whole of it.
        auto db = dao::DBEngine().OpenDatabase(path);
        {
            auto rs = db->OpenRecordset("SELECT id, t FROM Src ORDER BY id", dao::dbOpenSnapshot);
            for (const std::string& text : texts) {
                const dao::Value value = rs->Fields("t").GetValue();
                EXPECT_EQ(value.AsString(), vb::Utf8ToAnsi(text)) << "DAO read: " << text;
                EXPECT_EQ(value.Utf8(), text) << "DAO read: " << text;
                rs->MoveNext();
            }
        }
        // The Jet provider likewise.
        auto provider = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        ASSERT_TRUE(provider);
        {
            auto rs = provider->Execute("SELECT id, t FROM Src ORDER BY id");
            for (const std::string& text : texts) {
                EXPECT_EQ(rs->Fields()("t").Value().ToString(), vb::Utf8ToAnsi(text)) << "ADO read: " << text;
                EXPECT_EQ(Utf8Of(rs->Fields()("t").Value()), text) << "ADO read: " << text;
                rs->MoveNext();
            }
        }
        // DAO copies to another table and to another file.
        CopyByDao(*db->OpenRecordset("SELECT id, t FROM Src ORDER BY id", dao::dbOpenSnapshot),
                  *db->OpenRecordset("Dst", dao::dbOpenDynaset));
        EXPECT_EQ(Stored(path, "Dst"), texts) << "DAO copy to another table";
        auto otherDb = dao::DBEngine().OpenDatabase(other);
        CopyByDao(*db->OpenRecordset("Src", dao::dbOpenTable), *otherDb->OpenRecordset("Dst", dao::dbOpenDynaset));
        otherDb->Close();
        EXPECT_EQ(Stored(other, "Dst"), texts) << "DAO copy to another file";

        // A field written with a field's value: its own, and another field of the row.
        {
            auto rs = db->OpenRecordset("Dst", dao::dbOpenDynaset);
            for (; !rs->Eof(); rs->MoveNext()) {
                rs->Edit();
                rs->Fields("t").SetValue(rs->Fields("t").GetValue());
                rs->Fields("m").SetValue(rs->Fields("t").GetValue());
                rs->Update();
            }
        }
        EXPECT_EQ(Stored(path, "Dst"), texts) << "a field written with its own value";
        EXPECT_EQ(Stored(path, "Dst", "m"), texts) << "a memo written with a text field's value";

        // INSERT ... SELECT (with and without a list of fields) and SELECT ... INTO.
        db->Execute("INSERT INTO Two SELECT id, t FROM Src");
        db->Execute("INSERT INTO Two (id, t) SELECT id, t FROM Src WHERE id > 0");
        std::vector<std::string> twice = texts;
        twice.insert(twice.end(), texts.begin(), texts.end());
        EXPECT_EQ(Stored(path, "Two"), twice) << "INSERT ... SELECT";
        db->Execute("SELECT id, t INTO Made FROM Src");
        EXPECT_EQ(Stored(path, "Made"), texts) << "SELECT ... INTO";
        db->Close();

        // The Jet provider copies to another table and another file, and the SQLite provider.
        db.reset();
        CopyByProvider(*provider->Execute("SELECT id, t FROM Src ORDER BY id"), *OpenTable(provider, "SELECT id, t FROM Dst"));
        EXPECT_EQ(Stored(path, "Dst"), twice) << "ADO copy to another table";
        auto otherProvider = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + other);
        CopyByProvider(*provider->Execute("SELECT id, t FROM Src ORDER BY id"),
                       *OpenTable(otherProvider, "SELECT id, t FROM Two"));
        otherProvider->Close();
        EXPECT_EQ(Stored(other, "Two"), texts) << "ADO copy to another file";
        auto sqlite = adotest::OpenOrFail("Provider=Quorvanta.SQLite;Data Source=" + other);
        CopyByProvider(*provider->Execute("SELECT id, t FROM Src ORDER BY id"), *OpenTable(sqlite, "SELECT id, t FROM Src"));
        sqlite->Close();
        provider->Close();
        EXPECT_EQ(Stored(other, "Src"), texts) << "ADO copy to another file through the SQLite provider";
    }
}

// VB code's own text (what it builds, or changes of the text read) is ANSI: the page's bytes,
// written as the page's characters.
TEST_F(TextBeyondCodePage, TextVbCodeBuildsIsWrittenInThePage) {
    vb::ScopedMachineCodePage page(1256);
    Make({kFarsiYeh});
    auto db = dao::DBEngine().OpenDatabase(path);
    auto rs = db->OpenRecordset("Src", dao::dbOpenDynaset);
    const std::string read = rs->Fields("t").GetValue().AsString();
    EXPECT_EQ(read, "\xDA\xE1?");
    rs->Edit();
    rs->Fields("t").SetValue(dao::Value(read + "!"));
    rs->Update();
    EXPECT_EQ(Stored(path, "Src"), (std::vector<std::string>{"\xD8\xB9\xD9\x84?!"}));
}

// A row the Jet provider writes back is found by its key as read: a key beyond the page is not
// taken for another whose page text is the same ("عل?" with a question mark of its own).
TEST_F(TextBeyondCodePage, TheRowAWriteFindsIsTheOneRead) {
    vb::ScopedMachineCodePage page(1256);
    Make({});
    {
        auto db = dao::DBEngine().OpenDatabase(path);
        db->Execute("CREATE TABLE Keyed (k TEXT(10) CONSTRAINT pk PRIMARY KEY, n LONG)");
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    const std::string insert = std::string("INSERT INTO Keyed VALUES ('\xD8\xB9\xD9\x84?', 1), ('") + kFarsiYeh + "', 2)";
    ASSERT_EQ(sqlite3_exec(raw, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    auto provider = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    ASSERT_TRUE(provider);
    auto rs = OpenTable(provider, "SELECT k, n FROM Keyed WHERE n = 2");
    rs->Fields()("n").SetValue(20L);
    rs->Update();
    rs->Close();
    provider->Close();
    EXPECT_EQ(Stored(path, "Keyed", "n"), (std::vector<std::string>{"1", "20"}));
    auto db = dao::DBEngine().OpenDatabase(path);
    auto dynaset = db->OpenRecordset("SELECT k, n FROM Keyed WHERE n = 20", dao::dbOpenDynaset);
    dynaset->Edit();
    dynaset->Fields("n").SetValue(dao::Value(30L));
    dynaset->Update();
    EXPECT_EQ(Stored(path, "Keyed", "n"), (std::vector<std::string>{"1", "30"}));
}

// A real Access file read through mdbtools, under a Cyrillic page its Latin letters are not in:
// its names reach an SQLite-backed file whole. (The samples hold no text beyond Latin-1.)
TEST_F(TextBeyondCodePage, AccessFileTextReachesAnotherFileWhole) {
    QV_REQUIRE_SHARED("northwind.mdb");
    vb::ScopedMachineCodePage page(1251);
    Make({});
    auto northwind = dao::DBEngine().OpenDatabase(daotest::SharedJet("northwind.mdb"), false, true);
    auto db = dao::DBEngine().OpenDatabase(path);
    {
        auto from = northwind->OpenRecordset("SELECT SupplierID AS id, CompanyName AS t FROM Suppliers ORDER BY SupplierID",
                                             dao::dbOpenSnapshot);
        CopyByDao(*from, *db->OpenRecordset("Dst", dao::dbOpenDynaset));
    }
    db->Close();
    const std::vector<std::string> stored = Stored(path, "Dst");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored[10], "Heli S\xC3\xBC\xC3\x9Fwaren GmbH & Co. KG");  // ü and ß, no byte in 1251
    EXPECT_EQ(stored[8], "PB Kn\xC3\xA4\x63kebr\xC3\xB6\x64 AB");
}

}  // namespace
