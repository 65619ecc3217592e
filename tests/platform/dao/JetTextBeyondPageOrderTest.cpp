// Text a file stores in Unicode is ordered, ranged and matched by LIKE on its own characters, as
// the engine orders it on Windows (Latin, then Greek, then Cyrillic; full-width letters beside
// their ASCII forms), whatever the machine's code page can show: ORDER BY, Min, Max, <, BETWEEN
// and LIKE with DAO's and the provider's wildcards, by a literal where the page can write it and
// by a parameter, through DAO and the Jet provider; = keeps telling accents apart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/DataTypeEnum.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/Field.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/CodePage.h"

namespace {

// The rows in the order the engine gives them, each with its id.
const char* const kBeyondInJetOrder[] = {
    "Alpha",
    "Beta",
    "\xEF\xBC\xA3\xEF\xBC\xA3",  // ＣＣ, full-width: as CC
    "Cz",
    "\xC3\x89lan",  // Élan
    "zeta",
    "\xCE\x91\xCE\xBB\xCF\x86\xCE\xB1",  // Αλφα
    "\xCE\x86\xCF\x81\xCE\xB7\xCF\x82",  // Άρης: with α, its tonos aside
    "\xCE\x94\xCE\xAD\xCE\xBB\xCF\x84\xCE\xB1",  // Δέλτα
    "\xCE\xA9mega",  // Ωmega: a Latin m before a Greek μ
    "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1",  // Ωμέγα
    "\xD0\x96\xD1\x83\xD0\xBA",  // Жук
    "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",  // Москва
};
constexpr int kBeyondRows = static_cast<int>(std::size(kBeyondInJetOrder));

// Rows stored in another order than the engine's, so that no order is the file's by chance.
constexpr int kBeyondStoredOrder[] = {10, 8, 2, 12, 0, 3, 11, 6, 4, 1, 9, 7, 5};

// The ids (1 + the place in kBeyondInJetOrder) of the rows whose places are listed, joined by ",".
std::string BeyondIds(std::initializer_list<int> places) {
    std::string ids;
    for (int place : places) ids += (ids.empty() ? "" : ",") + std::to_string(place + 1);
    return ids;
}

std::string AllBeyondIds(bool descending) {
    std::string ids;
    for (int i = 0; i < kBeyondRows; ++i)
        ids += (ids.empty() ? "" : ",") + std::to_string(descending ? kBeyondRows - i : i + 1);
    return ids;
}

class JetTextBeyondPageOrder : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        path = folder.File("w.mdb");
        db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE w (id LONG, nom TEXT(50))", dao::dbFailOnError);
        db->Execute("CREATE INDEX byNom ON w (nom)", dao::dbFailOnError);
        auto rs = db->OpenRecordset("w", dao::dbOpenDynaset);
        for (int place : kBeyondStoredOrder) {
            rs->AddNew();
            rs->Fields("id").SetValue(dao::Value(place + 1));
            rs->Fields("nom").SetValue(dao::Value::FromUtf8(kBeyondInJetOrder[place]));
            rs->Update();
        }
        provider = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    }

    // Whether the page writes `utf8` whole, so that SQL text can hold it as a literal.
    static bool PageHolds(const std::string& utf8) {
        bool lost = false;
        vb::Utf8ToAnsi(utf8, lost);
        return !lost;
    }

    // The first column of every row, joined by ",", as DAO reads it (UTF-8).
    static std::string Joined(dao::Recordset& rs) {
        std::string out;
        for (bool first = true; !rs.Eof(); rs.MoveNext(), first = false)
            out += (first ? "" : ",") + rs.Fields(0L).GetValue().Utf8();
        return out;
    }
    static std::string Joined(ado::Recordset& rs) {
        std::string out;
        for (bool first = true; !rs.Eof(); rs.MoveNext(), first = false) {
            const ado::Variant value = rs.Fields()(0L).Value();
            out += (first ? "" : ",") + (value.SourceForm().empty() ? vb::AnsiToUtf8(value.ToString()) : value.SourceForm());
        }
        return out;
    }

    // `sql` (with the value in it as [p]) through DAO with PARAMETERS p, and through the
    // provider with a ? marker; and, where the page can write the value, with it as a literal
    // through both. Every road must give `expected`.
    void ExpectEveryRoad(const std::string& sql, const std::string& value, const std::string& expected,
                         const std::string& daoValue = {}) {
        const std::string forDao = daoValue.empty() ? value : daoValue;
        SCOPED_TRACE(sql + " with p = " + forDao + " / " + value);
        auto query = db->CreateQueryDef("", "PARAMETERS p Text(255); " + sql);
        query->Parameters()("p") = dao::Value::FromUtf8(forDao);
        EXPECT_EQ(Joined(*query->OpenRecordset(dao::dbOpenSnapshot)), expected) << "DAO parameter";
        auto command = ado::Command::Create();
        command->SetActiveConnection(provider);
        command->SetCommandText(daotest::Replaced(sql, "[p]", "?"));
        command->Parameters().Append(
            command->CreateParameter("p", ado::adVarWChar, ado::adParamInput, 255, ado::Variant::FromUtf8(value)));
        EXPECT_EQ(Joined(*command->Execute()), expected) << "provider parameter";
        if (PageHolds(forDao)) {
            const std::string literal = daotest::Replaced(sql, "[p]", "'" + vb::Utf8ToAnsi(forDao) + "'");
            EXPECT_EQ(Joined(*db->OpenRecordset(literal, dao::dbOpenSnapshot)), expected) << "DAO literal";
        }
        if (PageHolds(value)) {
            const std::string literal = daotest::Replaced(sql, "[p]", "'" + vb::Utf8ToAnsi(value) + "'");
            EXPECT_EQ(Joined(*provider->Execute(literal)), expected) << "provider literal";
        }
    }

    vb::ScopedMachineCodePage page{GetParam()};
    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<ado::Connection> provider;
};

// The order, its least and greatest text, and the ranges below and between texts.
TEST_P(JetTextBeyondPageOrder, TextIsOrderedAndRangedByItsOwnCharacters) {
    for (const char* direction : {"", " DESC"}) {
        const std::string sql = std::string("SELECT id FROM w ORDER BY nom") + direction + ", id";
        const std::string expected = AllBeyondIds(*direction != 0);
        std::string byDao, byProvider;
        for (auto rs = db->OpenRecordset(sql, dao::dbOpenSnapshot); !rs->Eof(); rs->MoveNext())
            byDao += (byDao.empty() ? "" : ",") + rs->Fields("id").GetValue().Text();
        for (auto rs = provider->Execute(sql); !rs->Eof(); rs->MoveNext())
            byProvider += (byProvider.empty() ? "" : ",") + rs->Fields()("id").Value().ToString();
        EXPECT_EQ(byDao, expected) << sql;
        EXPECT_EQ(byProvider, expected) << sql;
    }
    for (const char* sql : {"SELECT Min(nom) FROM w", "SELECT Min(nom) FROM w WHERE id > 0"})
        EXPECT_EQ(Joined(*db->OpenRecordset(sql, dao::dbOpenSnapshot)), "Alpha") << sql;
    for (const char* sql : {"SELECT Max(nom) FROM w", "SELECT Max(nom) FROM w WHERE id > 0"}) {
        EXPECT_EQ(Joined(*db->OpenRecordset(sql, dao::dbOpenSnapshot)), kBeyondInJetOrder[kBeyondRows - 1]) << sql;
        EXPECT_EQ(Joined(*provider->Execute(sql)), kBeyondInJetOrder[kBeyondRows - 1]) << sql;
    }
    ExpectEveryRoad("SELECT id FROM w WHERE nom < [p] ORDER BY id", kBeyondInJetOrder[8], BeyondIds({0, 1, 2, 3, 4, 5, 6, 7}));
    ExpectEveryRoad("SELECT id FROM w WHERE nom >= [p] ORDER BY id", kBeyondInJetOrder[11], BeyondIds({11, 12}));
    ExpectEveryRoad("SELECT id FROM w WHERE nom BETWEEN 'beta' AND [p] ORDER BY id", kBeyondInJetOrder[9],
                    BeyondIds({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ExpectEveryRoad("SELECT id FROM w WHERE nom > [p] ORDER BY id", "cc", BeyondIds({3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

// LIKE matches each character as itself (letter case and width aside), with either interface's
// wildcards; = tells accents apart as before.
TEST_P(JetTextBeyondPageOrder, TextIsMatchedByItsOwnCharacters) {
    const std::string sql = "SELECT id FROM w WHERE nom LIKE [p] ORDER BY id";
    struct Case {
        const char* dao;
        const char* provider;
        std::string ids;
    } cases[] = {
        {"\xCE\x94*", "\xCE\x94%", BeyondIds({8})},                             // Δ*
        {"\xCE\xA9\xCE\xBC*", "\xCE\xA9\xCE\xBC%", BeyondIds({10})},             // Ωμ*
        {"\xCF\x89*", "\xCF\x89%", BeyondIds({9, 10})},                         // ω*: letter case aside
        {"?\xCE\xAD\xCE\xBB\xCF\x84\xCE\xB1", "_\xCE\xAD\xCE\xBB\xCF\x84\xCE\xB1", BeyondIds({8})},  // ?έλτα
        {"*\xCE\xB3\xCE\xB1", "%\xCE\xB3\xCE\xB1", BeyondIds({10})},             // *γα
        {"\xD0\xBC\xD0\xBE\xD1\x81*", "\xD0\xBC\xD0\xBE\xD1\x81%", BeyondIds({12})},  // мос*
        {"c*", "c%", BeyondIds({2, 3})},                                        // ＣＣ with CC
        {"\xEF\xBD\x83*", "\xEF\xBD\x83%", BeyondIds({2, 3})},                  // ｃ*
        {"?mega", "_mega", BeyondIds({9})},
        {"\xCE\x91*", "\xCE\x91%", BeyondIds({6})},                             // Α*: not Άρης
        {"*", "%", AllBeyondIds(false)},
    };
    for (const Case& c : cases) ExpectEveryRoad(sql, c.provider, c.ids, c.dao);
    for (const char* mark : {"=", "<>"}) {
        const std::string equality = std::string("SELECT id FROM w WHERE nom ") + mark + " [p] ORDER BY id";
        const bool equal = *mark == '=';
        ExpectEveryRoad(equality, "\xCE\xB4\xCE\xAD\xCE\xBB\xCF\x84\xCE\xB1",  // δέλτα
                        equal ? BeyondIds({8}) : BeyondIds({0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12}));
        ExpectEveryRoad(equality, "\xCE\x94\xCE\xB5\xCE\xBB\xCF\x84\xCE\xB1",  // Δελτα: the accent counts
                        equal ? "" : AllBeyondIds(false));
        ExpectEveryRoad(equality, "cc", equal ? BeyondIds({2}) : BeyondIds({0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    }
}

// Greek beyond the page (1252) and in it (1253): the same order and matches, literals in SQL where
// the page writes them.
INSTANTIATE_TEST_SUITE_P(Pages, JetTextBeyondPageOrder, testing::Values(1252, 1253),
                         [](const testing::TestParamInfo<int>& info) { return "Page" + std::to_string(info.param); });

}  // namespace
