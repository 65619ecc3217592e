// A text looked up finds exactly the rows the engine's comparison holds equal to it, on every road
// a lookup takes: `=` with a literal (either side) and with a saved query's parameter, on a saved
// query's column and on a column no index serves, inside a derived table and a UNION, on a table
// named with blanks and a quote, a join whichever table it names first (a saved query too), IN,
// Seek, FindFirst (answered by SQL and in memory), Max and Min under the equality, UPDATE and
// DELETE by the key, and the Jet provider; and still so after this program or another changed
// the file. The file holds texts another program wrote in UTF-8 (full-width forms among them,
// which no code page holds), and the key is indexed, so that the lookups search the index.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetTextOrder.h"
#include "platform/dao/Parameter.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/CodePage.h"

namespace jet_text_lookup_test {

// A text the file holds and one a lookup asks for (VB code's text, in the code page), in UTF-8,
// under a code page; whether the engine holds them equal.
struct Variant {
    const char* what;
    int codePage;
    const char* stored;
    const char* sought;
    bool equal;
};

const Variant kVariants[] = {
    {"ASCII case", 1252, "Smith", "SMITH", true},
    {"full width upper", 1252, "\uff21\uff22\uff23", "abc", true},
    {"full width lower", 1252, "\uff41\uff42\uff43", "ABC", true},
    {"mixed width", 1252, "a\uff22c", "Abc", true},
    {"full-width digits and punctuation", 1252, "\uff23\uff11\uff12\uff13\uff0f\uff58", "c123/X", true},
    {"an ideographic blank inside", 1252, "Ann\u3000Lee", "ann lee", true},
    {"blanks at the end", 1252, "Ann", "ANN   ", true},
    {"accented case", 1252, "S\u00e3o Paulo", "S\u00c3O PAULO", true},
    {"full width and accented case", 1252, "\uff2a\uff4f\uff53\u00e9", "JOS\u00c9", true},
    {"accents differ", 1252, "Jos\u00e9", "Jose", false},
    {"full width, accents differ", 1252, "\uff2a\uff4f\uff53\u00e9", "JOSE", false},
    {"a longer text", 1252, "\uff41\uff42\uff43d", "abc", false},
    {"full width, another letter", 1252, "\uff41\uff42\uff44", "abc", false},
    {"Greek case", 1253, "\u0391\u03b8\u03ae\u03bd\u03b1", "\u0391\u0398\u0389\u039d\u0391", true},
    {"Greek accent differs", 1253, "\u0391\u03b8\u03ae\u03bd\u03b1", "\u0391\u0398\u0397\u039d\u0391", false},
};

// T holds the stored text (id 1) between two others, its key indexed; Q holds the sought text
// (no index); saved query ByName finds T's rows by a parameter.
class TextLookup : public ::testing::TestWithParam<Variant> {
public:
    void SetUp() override {
        page.emplace(GetParam().codePage);
        ASSERT_EQ(dao::JetTextOrder::CompareUtf8(GetParam().stored, GetParam().sought) == 0, GetParam().equal)
            << "the row says what the engine's comparison says";
        path = folder.File("lookup.mdb");
        {
            auto db = dao::DBEngine().CreateDatabase(path);
            for (const char* sql : {"CREATE TABLE T (id LONG, name TEXT(40))", "CREATE INDEX ByName ON T (name)",
                                    "CREATE TABLE Q (v TEXT(40))", "CREATE TABLE U (id LONG, name TEXT(40))",
                                    "CREATE TABLE [Client's List] ([Full Name] TEXT(40), id LONG)",
                                    "CREATE INDEX ByFullName ON [Client's List] ([Full Name])"})
                db->Execute(sql, dao::dbFailOnError);
            db->CreateQueryDef("ByName", "PARAMETERS [Which] Text; SELECT id FROM T WHERE name = [Which]");
            db->CreateQueryDef("Named", "SELECT id, name FROM T WHERE id > 0");
        }
        daotest::RunOnFile(path, "INSERT INTO T VALUES (1, '" + std::string(GetParam().stored)
                                     + "'), (2, 'Aaron'), (3, 'Zeta'); INSERT INTO Q VALUES ('" + GetParam().sought
                                     + "'); INSERT INTO U SELECT * FROM T; INSERT INTO \"Client's List\" SELECT name, id FROM T");
        database = dao::DBEngine().OpenDatabase(path);
    }

    std::string Sought() const { return vb::Utf8ToAnsi(GetParam().sought); }
    std::string Quoted() const { return "'" + Sought() + "'"; }
    std::string First(const std::string& sql) {
        const std::vector<std::string> rows = daotest::Rows(*database, sql);
        return rows.empty() ? "" : rows.front();
    }

    std::optional<vb::ScopedMachineCodePage> page;
    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> database;
};

// Whether the road found the stored row (and no other).
using Road = std::function<bool(TextLookup&)>;

const std::pair<const char*, Road> kRoads[] = {
    {"= with a literal", [](TextLookup& t) { return t.First("SELECT Count(*) FROM T WHERE name = " + t.Quoted()) == "1"; }},
    {"= with the literal first",
     [](TextLookup& t) { return t.First("SELECT Count(*) FROM T WHERE " + t.Quoted() + " = name AND id > 0") == "1"; }},
    {"a saved query's parameter",
     [](TextLookup& t) {
         dao::QueryDef& query = t.database->QueryDefs()("ByName");
         query.Parameters()("Which") = dao::Value(t.Sought());
         auto rs = query.OpenRecordset(dao::dbOpenSnapshot);
         return !rs->Eof() && rs->Fields("id").GetValue().Text() == "1" && (rs->MoveNext(), rs->Eof());
     }},
    {"a join from T", [](TextLookup& t) { return t.First("SELECT Count(*) FROM T INNER JOIN Q ON T.name = Q.v") == "1"; }},
    {"a join from Q", [](TextLookup& t) { return t.First("SELECT Count(*) FROM Q INNER JOIN T ON Q.v = T.name") == "1"; }},
    {"a join in WHERE",
     [](TextLookup& t) { return t.First("SELECT Count(*) FROM Q AS a, T AS b WHERE b.name = a.v") == "1"; }},
    {"IN", [](TextLookup& t) { return t.First("SELECT Count(*) FROM T WHERE name IN (" + t.Quoted() + ", 'none')") == "1"; }},
    {"Max under =",
     [](TextLookup& t) { return t.First("SELECT Max(id) FROM T WHERE name = " + t.Quoted()) == "1"; }},
    {"Min of the text under =",
     [](TextLookup& t) { return t.First("SELECT Min(name) & '' FROM T WHERE name = " + t.Quoted()) != ""; }},
    {"a saved query's column",
     [](TextLookup& t) { return t.First("SELECT Count(*) FROM Named WHERE name = " + t.Quoted()) == "1"; }},
    {"inside a derived table",
     [](TextLookup& t) {
         return t.First("SELECT Count(*) FROM (SELECT id FROM T WHERE name = " + t.Quoted() + ") AS d") == "1";
     }},
    {"in a UNION inside a subquery",
     [](TextLookup& t) {
         return t.First("SELECT Count(*) FROM Q WHERE 1 IN (SELECT id FROM T WHERE name = " + t.Quoted()
                        + " UNION SELECT id FROM U WHERE id = 0)") == "1";
     }},
    {"a join of a saved query",
     [](TextLookup& t) { return t.First("SELECT Count(*) FROM Q INNER JOIN Named ON Q.v = Named.name") == "1"; }},
    {"names with blanks and a quote",
     [](TextLookup& t) {
         return t.First("SELECT Count(*) FROM [Client's List] AS c WHERE c.[Full Name] = " + t.Quoted()) == "1";
     }},
    {"a column no index serves",
     [](TextLookup& t) { return t.First("SELECT Count(*) FROM U WHERE name = " + t.Quoted()) == "1"; }},
    {"an UPDATE by the key",
     [](TextLookup& t) {
         t.database->Execute("UPDATE T SET id = id WHERE name = " + t.Quoted(), dao::dbFailOnError);
         return t.database->RecordsAffected() == 1;
     }},
    {"Seek =",
     [](TextLookup& t) {
         auto rs = t.database->OpenRecordset("T", dao::dbOpenTable);
         rs->SetIndex("ByName");
         rs->Seek("=", {dao::Value(t.Sought())});
         return !rs->NoMatch() && rs->Fields("id").GetValue().Text() == "1";
     }},
    {"FindFirst by SQL",
     [](TextLookup& t) {
         auto rs = t.database->OpenRecordset("SELECT * FROM T", dao::dbOpenDynaset);
         rs->FindFirst("name = " + t.Quoted());
         return !rs->NoMatch() && rs->Fields("id").GetValue().Text() == "1";
     }},
    {"FindFirst in memory",
     [](TextLookup& t) {
         auto rs = t.database->OpenRecordset("SELECT id, name AS shown FROM T", dao::dbOpenDynaset);
         rs->FindFirst("shown = " + t.Quoted());
         return !rs->NoMatch() && rs->Fields("id").GetValue().Text() == "1";
     }},
    {"the Jet provider",
     [](TextLookup& t) {
         auto provider = daotest::OpenJetProvider(t.path);
         const auto ids = adotest::Column(provider->Execute("SELECT id FROM T WHERE name = " + t.Quoted()), "id");
         provider->Close();
         return ids == std::vector<std::string>{"1"};
     }},
    {"a DELETE by the key",
     [](TextLookup& t) {
         t.database->Execute("DELETE FROM T WHERE name = " + t.Quoted(), dao::dbFailOnError);
         const bool deleted = t.database->RecordsAffected() == 1;
         daotest::RunOnFile(t.path, "INSERT INTO T SELECT * FROM U WHERE id = 1 AND NOT EXISTS (SELECT 1 FROM T WHERE id = 1)");
         return deleted;
     }},
};

TEST_P(TextLookup, EveryRoadFindsTheEqualTextsAndNoOther) {
    for (const auto& [road, find] : kRoads) {
        SCOPED_TRACE(road);
        EXPECT_EQ(find(*this), GetParam().equal);
    }
}

// What the connection learnt of the file's texts at one lookup does not hold once the file
// changed: rows this program and another add and take away are found and passed over as they
// come and go, the other program's while this one keeps the file open, and rows a transaction
// taken back brings back are found again.
TEST_P(TextLookup, ALookupFollowsTheChangesOfTheFile) {
    const int equal = GetParam().equal ? 1 : 0;
    auto count = [&] { return std::stoi(First("SELECT Count(*) FROM T WHERE name = " + Quoted())); };
    daotest::RunOnFile(path, "DELETE FROM T WHERE id = 1");
    EXPECT_EQ(count(), 0) << "another program took the row away";
    daotest::RunOnFile(path, "INSERT INTO T SELECT * FROM U WHERE id = 1");
    EXPECT_EQ(count(), equal) << "another program wrote it";
    database->Execute("DELETE FROM T WHERE id = 1", dao::dbFailOnError);
    EXPECT_EQ(count(), 0) << "this program took it away";
    database->Execute("INSERT INTO T SELECT * FROM U WHERE id = 1", dao::dbFailOnError);
    EXPECT_EQ(count(), equal) << "this program copied it";
    database->Execute("INSERT INTO T (id, name) SELECT id + 10, name FROM T WHERE id = 1", dao::dbFailOnError);
    EXPECT_EQ(count(), 2 * equal) << "this program copied it twice";
    for (bool nested : {false, true}) {
        if (nested) database->BeginTrans();
        database->BeginTrans();
        database->Execute("DELETE FROM T WHERE id IN (1, 11)", dao::dbFailOnError);
        EXPECT_EQ(count(), 0) << "this program took both away in a transaction";
        database->Rollback();
        EXPECT_EQ(count(), 2 * equal) << "the transaction was taken back, nested: " << nested;
        if (nested) database->CommitTrans();
    }
}

// Seek >=, >, <= and < land on the row the engine's order gives: the first (last) row at or
// after (before) the text in that order.
TEST_P(TextLookup, SeekFollowsTheEngineOrder) {
    auto rs = database->OpenRecordset("T", dao::dbOpenTable);
    rs->SetIndex("ByName");
    const std::pair<const char*, const char*> seeks[] = {
        {">=", "SELECT TOP 1 id FROM T WHERE name >= {v} ORDER BY name, id"},
        {">", "SELECT TOP 1 id FROM T WHERE name > {v} ORDER BY name, id"},
        {"<=", "SELECT TOP 1 id FROM T WHERE name <= {v} ORDER BY name DESC, id DESC"},
        {"<", "SELECT TOP 1 id FROM T WHERE name < {v} ORDER BY name DESC, id DESC"},
    };
    for (const auto& [comparison, sql] : seeks) {
        SCOPED_TRACE(comparison);
        rs->Seek(comparison, {dao::Value(Sought())});
        EXPECT_EQ(rs->NoMatch() ? "" : rs->Fields("id").GetValue().Text(), First(daotest::Replaced(sql, "{v}", Quoted())));
    }
}

// A column holding many texts that depart from a value with full-width forms at the same
// character, or a few that are not equal to it: the equal texts are found, and only they.
TEST(TextLookupAmongFullWidthTexts, FindsTheEqualTextsAndNoOther) {
    vb::ScopedMachineCodePage page(1252);
    daotest::ScratchFolder folder;
    const std::string path = folder.File("wide.mdb");
    {
        auto db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE T (id LONG, name TEXT(40))", dao::dbFailOnError);
        db->Execute("CREATE INDEX ByName ON T (name)", dao::dbFailOnError);
    }
    std::string rows = "INSERT INTO T VALUES (1, '\uff41bc'), (2, 'x\uff59z'), (3, 'xyz'), (4, 'n\uff41me_1')";
    for (int i = 0; i < 30; ++i) rows += ", (" + std::to_string(10 + i) + ", '\uff41" + std::to_string(i) + "')";
    daotest::RunOnFile(path, rows);
    auto db = dao::DBEngine().OpenDatabase(path);
    const std::pair<const char*, const char*> lookups[] = {
        {"abc", "1"}, {"ABC", "1"}, {"a5", "15"}, {"a29", "39"}, {"a99", ""}, {"ab", ""},
        {"xyz", "2 3"}, {"XYZ", "2 3"}, {"xy", ""}, {"name_1", "4"}, {"name_2", ""}, {"NAME_1 ", "4"},
    };
    for (const auto& [sought, ids] : lookups) {
        std::string found;
        for (const std::string& id : daotest::Rows(*db, "SELECT id FROM T WHERE name = '" + std::string(sought) + "' ORDER BY id"))
            found += (found.empty() ? "" : " ") + id;
        EXPECT_EQ(found, ids) << sought;
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, TextLookup, ::testing::ValuesIn(kVariants), daotest::NameOfParam<Variant>);

}  // namespace jet_text_lookup_test
