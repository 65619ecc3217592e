// Texts grouped, made distinct, joined in a union, sorted and compared for equality as the engine
// compares them, in the page of each locale: ASCII, Latin letters with accents, letter case beyond
// ASCII, blanks at the end, Greek and Cyrillic in their own pages and beyond others, a character
// no page holds (the Farsi yeh), hyphens, a letter that stands for two, the empty text and Null.
// Each statement gives one row per text equal in that order (the first stored), in that order,
// which is the same in every page: a character the page lacks sorts as itself (Latin letters
// with their base letters, then Greek, Cyrillic and Arabic), not as the page's '?'.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <iterator>
#include <string>

#include "DaoTestSupport.h"
#include "platform/dao/Field.h"
#include "platform/vb/CodePage.h"

namespace {

// Table T: id 1-22 and these texts (UTF-8, written straight into the file; nullptr is Null).
const char* const kTexts[] = {"Köln", "KÖLN ", "Koln", "São Paulo", "SÃO PAULO", "Gdańsk", "GDAŃSK", "Gdansk",
                              "Αθήνα", "ΑΘΉΝΑ", "Москва", "МОСКВА", "علی", "علي", "", nullptr,
                              "co-op", "coop", "abc", "ABC  ", "straße", "STRASSE"};
// Table U, joined to T's texts by UNION.
const char* const kOtherTexts[] = {"köln", "SÃO PAULO ", "gdańsk", "αθήνα", "москва", "علی ", "Zebra"};

constexpr const char* kDistinct = "SELECT DISTINCT t FROM T";
constexpr const char* kGroupBy = "SELECT t, Count(*) AS n FROM T GROUP BY t";
constexpr const char* kUnion = "SELECT t FROM T UNION SELECT t FROM U";
constexpr const char* kOrderBy = "SELECT id FROM T ORDER BY t, id";
constexpr const char* kEqual =
    "SELECT a.id, b.id FROM T AS a INNER JOIN T AS b ON a.t = b.t WHERE a.id < b.id ORDER BY a.id, b.id";

class JetTextGrouping : public testing::Test {
protected:
    // The file, its tables made by DAO, the texts written straight into it.
    std::shared_ptr<dao::Database> Open() {
        const std::string path = folder.File("texts" + std::to_string(++files) + ".mdb");
        {
            auto db = dao::DBEngine().CreateDatabase(path);
            db->Execute("CREATE TABLE T (id LONG, t TEXT(50))");
            db->Execute("CREATE TABLE U (id LONG, t TEXT(50))");
            db->Close();
        }
        sqlite3* raw = nullptr;
        EXPECT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        Fill(raw, "T", std::begin(kTexts), std::end(kTexts));
        Fill(raw, "U", std::begin(kOtherTexts), std::end(kOtherTexts));
        sqlite3_close(raw);
        return dao::DBEngine().OpenDatabase(path);
    }

    static void Fill(sqlite3* raw, const std::string& table, const char* const* first, const char* const* last) {
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(raw, ("INSERT INTO " + table + " (id, t) VALUES (?, ?)").c_str(), -1, &insert, nullptr);
        for (const char* const* text = first; text != last; ++text) {
            sqlite3_bind_int(insert, 1, static_cast<int>(text - first + 1));
            if (*text) sqlite3_bind_text(insert, 2, *text, -1, SQLITE_TRANSIENT);
            else sqlite3_bind_null(insert, 2);
            EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }

    daotest::ScratchFolder folder;
    int files = 0;
};

// The rows of `sql`, "|" between rows, "," between fields, each text in UTF-8.
std::string RowsOf(dao::Database& db, const std::string& sql) {
    std::string rows;
    for (auto rs = db.OpenRecordset(sql, dao::dbOpenSnapshot); !rs->Eof(); rs->MoveNext()) {
        std::string row;
        for (long f = 0; f < rs->Fields().Count(); ++f) {
            const dao::Value value = rs->Fields(f).GetValue();
            row += (f ? "," : "") + (value.IsNull() ? std::string("<Null>") : value.Utf8());
        }
        rows += (rows.empty() ? "" : "|") + row;
    }
    return rows;
}

TEST_F(JetTextGrouping, StatementsGiveTheRowsOfTheEnginesComparison) {
    struct Case {
        int page;
        const char* sql;
        const char* rows;
    } cases[] = {
        {1252, kDistinct, "<Null>||abc|coop|co-op|Gdansk|Gdańsk|Koln|Köln|São Paulo|STRASSE|straße|ΑΘΉΝΑ|Αθήνα|Москва|علي|علی"},
        {1252, kGroupBy, "<Null>,1|,1|abc,2|coop,1|co-op,1|Gdansk,1|Gdańsk,2|Koln,1|Köln,2|São Paulo,2|STRASSE,1|straße,1|ΑΘΉΝΑ,1|Αθήνα,1|Москва,2|علي,1|علی,1"},
        {1252, kUnion, "<Null>||abc|coop|co-op|Gdansk|Gdańsk|Koln|Köln|São Paulo|STRASSE|straße|Zebra|ΑΘΉΝΑ|Αθήνα|Москва|علي|علی"},
        {1252, kOrderBy, "16|15|19|20|18|17|8|6|7|3|1|2|4|5|22|21|10|9|11|12|14|13"},
        {1252, kEqual, "1,2|4,5|6,7|11,12|19,20"},
        {1253, kDistinct, "<Null>||abc|coop|co-op|Gdansk|Gdańsk|Koln|Köln|São Paulo|STRASSE|straße|Αθήνα|Москва|علي|علی"},
        {1253, kGroupBy, "<Null>,1|,1|abc,2|coop,1|co-op,1|Gdansk,1|Gdańsk,2|Koln,1|Köln,2|São Paulo,2|STRASSE,1|straße,1|Αθήνα,2|Москва,2|علي,1|علی,1"},
        {1253, kUnion, "<Null>||abc|coop|co-op|Gdansk|Gdańsk|Koln|Köln|São Paulo|STRASSE|straße|Zebra|Αθήνα|Москва|علي|علی"},
        {1253, kOrderBy, "16|15|19|20|18|17|8|6|7|3|1|2|4|5|22|21|9|10|11|12|14|13"},
        {1253, kEqual, "1,2|4,5|6,7|9,10|11,12|19,20"},
        {1251, kDistinct, "<Null>||abc|coop|co-op|Gdansk|Gdańsk|Koln|Köln|São Paulo|STRASSE|straße|ΑΘΉΝΑ|Αθήνα|Москва|علي|علی"},
        {1251, kGroupBy, "<Null>,1|,1|abc,2|coop,1|co-op,1|Gdansk,1|Gdańsk,2|Koln,1|Köln,2|São Paulo,2|STRASSE,1|straße,1|ΑΘΉΝΑ,1|Αθήνα,1|Москва,2|علي,1|علی,1"},
        {1251, kUnion, "<Null>||abc|coop|co-op|Gdansk|Gdańsk|Koln|Köln|São Paulo|STRASSE|straße|Zebra|ΑΘΉΝΑ|Αθήνα|Москва|علي|علی"},
        {1251, kOrderBy, "16|15|19|20|18|17|8|6|7|3|1|2|4|5|22|21|10|9|11|12|14|13"},
        {1251, kEqual, "1,2|4,5|6,7|11,12|19,20"},
        {1256, kDistinct, "<Null>||abc|coop|co-op|Gdansk|Gdańsk|Koln|Köln|São Paulo|STRASSE|straße|ΑΘΉΝΑ|Αθήνα|Москва|علي|علی"},
        {1256, kGroupBy, "<Null>,1|,1|abc,2|coop,1|co-op,1|Gdansk,1|Gdańsk,2|Koln,1|Köln,2|São Paulo,2|STRASSE,1|straße,1|ΑΘΉΝΑ,1|Αθήνα,1|Москва,2|علي,1|علی,1"},
        {1256, kUnion, "<Null>||abc|coop|co-op|Gdansk|Gdańsk|Koln|Köln|São Paulo|STRASSE|straße|Zebra|ΑΘΉΝΑ|Αθήνα|Москва|علي|علی"},
        {1256, kOrderBy, "16|15|19|20|18|17|8|6|7|3|1|2|4|5|22|21|10|9|11|12|14|13"},
        {1256, kEqual, "1,2|4,5|6,7|11,12|19,20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + ": " + c.sql);
        vb::ScopedMachineCodePage page(c.page);
        auto db = Open();
        EXPECT_EQ(RowsOf(*db, c.sql), c.rows);
        db->Close();
    }
}

}  // namespace
