// Every place the engine compares text decides by the one comparison (JetTextOrder), on every road,
// under the code page of each locale. Each text of a page's set is sought at each place, and the
// rows found are those the comparison holds equal to it (or before it, after it): WHERE with each
// operator, the literal on either side, with and without an index; BETWEEN; IN a list, a subquery
// and a union, and NOT IN; LIKE and NOT LIKE; = a subquery; EXISTS and a correlated count; HAVING;
// IIf and Switch; StrComp comparing text (1, 2) and InStr, InStrRev and Replace; joins inner,
// left and right, from either side, of several conditions, in WHERE, of a saved query, a derived
// table and a memo; UPDATE and DELETE by the text and by a join; Seek with each operator;
// FindFirst/FindNext (also by LIKE) and FindLast/FindPrevious on dynasets, snapshots and in memory;
// the Jet provider's SQL and its Find (also by LIKE). Over a page's whole set, DISTINCT, GROUP BY, UNION, a crosstab's
// headings, TOP with ties, ORDER BY, Max and Min, a unique key and a relationship both ways make
// the classes of equal texts the comparison makes. The variants: letter case of accented letters
// and of Greek, Cyrillic and Turkish letters where the page holds them, accents, blanks at the end
// and inside, hyphens and apostrophes, a letter standing for two, the empty text and Null.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetTextOrder.h"
#include "platform/dao/Parameter.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/CodePage.h"

namespace jet_text_places_test {

using Strings = std::vector<std::string>;

// Texts every page holds the letters of, then a page's own (UTF-8; nullptr is Null).
const std::vector<const char*> kCommonTexts = {
    "Jos\u00e9", "JOS\u00c9", "Jose", "jos\u00e9  ", "co-op", "coop", "CO-OP", "O'Brien", "OBRIEN", "o'brien ",
    "Ann Lee", "AnnLee", "ann lee ", "", "   ", "stra\u00dfe", "STRASSE", nullptr, "zebra"};

// A page's own texts; every text of the set is sought under the first page, the page's own and
// a few of the others' variants under the others (all of them stored under each).
struct PageTexts {
    const char* what;
    int codePage;
    std::vector<const char*> own;
};

const std::set<std::string> kSoughtEverywhere = {"JOS\u00c9", "co-op", "o'brien ", "   "};

const PageTexts kPages[] = {
    {"Western", 1252, {"\u00d1and\u00fa", "\u00f1AND\u00da", "Cote", "Cot\u00e9", "C\u00d4TE", "\u00c6on", "\u00e6ON"}},
    {"Central European", 1250, {"\u0141\u00f3d\u017a", "\u0142\u00d3D\u0179", "Lodz", "\u017b\u00f3\u0142\u0107", "\u017b\u00d3\u0141\u0106"}},
    {"Cyrillic", 1251, {"\u041c\u043e\u0441\u043a\u0432\u0430", "\u041c\u041e\u0421\u041a\u0412\u0410", "\u0401\u0436", "\u0451\u0416", "\u0415\u0436"}},
    {"Greek", 1253, {"\u0391\u03b8\u03ae\u03bd\u03b1", "\u0391\u0398\u0389\u039d\u0391", "\u0391\u0398\u0397\u039d\u0391", "\u03c3", "\u03a3", "\u03c2"}},
    {"Turkish", 1254, {"\u0130stanbul", "istanbul", "ISTANBUL", "\u0131stanbul"}},
    {"Arabic", 1256, {"\u0639\u0644\u064a", "\u0639\u0644\u064a ", "\u0627\u0644\u0639\u0631\u0628\u064a\u0629"}},
};

struct SoughtPlace;

// T (id, t, hit) holds the page's texts, t indexed; U (id, u) and M (id, m as a memo) the same
// texts under the same ids, without an index; qU reads U.
class TextPlaces : public ::testing::TestWithParam<PageTexts> {
public:
    void SetUp() override {
        page.emplace(GetParam().codePage);
        for (const auto* list : {&kCommonTexts, &GetParam().own})
            for (const char* text : *list) texts.push_back(text ? std::optional<std::string>(vb::Utf8ToAnsi(text)) : std::nullopt);
        path = folder.File("places.mdb");
        database = dao::DBEngine().CreateDatabase(path);
        for (const char* sql : {"CREATE TABLE T (id LONG, t TEXT(40), hit LONG)", "CREATE INDEX ByT ON T (t)",
                                "CREATE TABLE U (id LONG, u TEXT(40))", "CREATE TABLE M (id LONG, m MEMO)"})
            database->Execute(sql, dao::dbFailOnError);
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::string value = texts[i] ? Literal(*texts[i]) : "Null";
            for (const char* table : {"T (id, t)", "U (id, u)", "M (id, m)"})
                database->Execute(std::string("INSERT INTO ") + table + " VALUES (" + Id(i) + ", " + value + ")", dao::dbFailOnError);
        }
        database->CreateQueryDef("qU", "SELECT id AS uid, u FROM U");
        provider = daotest::OpenJetProvider(path);
    }

    static std::string Literal(const std::string& text) { return "'" + daotest::Replaced(text, "'", "''") + "'"; }
    static std::string Id(size_t i) { return std::to_string(i + 1); }
    static int Order(const std::string& a, const std::string& b) { return dao::JetTextOrder::Compare(a, b); }

    // The ids of the texts for which `holds` says yes (Null aside), in order.
    Strings IdsWhere(const std::function<bool(const std::string&)>& holds) const {
        Strings ids;
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i] && holds(*texts[i])) ids.push_back(Id(i));
        return Sorted(ids);
    }

    static Strings Sorted(Strings values) {
        std::sort(values.begin(), values.end());
        return values;
    }

    // The first text of each class of texts the comparison holds equal.
    Strings Classes() const {
        Strings firsts;
        for (const auto& text : texts)
            if (text && std::none_of(firsts.begin(), firsts.end(), [&](const std::string& f) { return Order(f, *text) == 0; }))
                firsts.push_back(*text);
        return firsts;
    }

    Strings DaoColumn(const std::string& sql, const std::string& column = "id") {
        Strings values;
        for (auto rs = database->OpenRecordset(sql, dao::dbOpenSnapshot); !rs->Eof(); rs->MoveNext()) {
            const dao::Value value = rs->Fields(column).GetValue();
            values.push_back(value.IsNull() ? "<Null>" : value.AsString());
        }
        return values;
    }

    std::optional<vb::ScopedMachineCodePage> page;
    std::vector<std::optional<std::string>> texts;  // in the page, by id - 1
    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> database;
    std::shared_ptr<ado::Connection> provider;
    std::map<std::string, std::string> savedQueries;  // by place

    // The ids `place`'s statement, saved with parameters, finds for `sought` and row `x`.
    Strings SavedQueryIds(const SoughtPlace& place, const std::string& sought, size_t x);
};

// A place a text is sought at: each road finds the rows whose text stands to the sought one as
// `op` says, the rows of a statement in SQL ({v} the sought text, {x} the id of its row in U and
// M), or those a recordset's method reaches.
using Finder = std::function<Strings(TextPlaces&, const std::string& sought, const std::string& x)>;

struct SoughtPlace {
    const char* what;
    const char* op;
    const char* sql = nullptr;
    Finder find = {};
};

Strings SqlIds(TextPlaces& t, const std::string& sql) { return t.DaoColumn(sql); }

// FindFirst/FindNext (or FindLast/FindPrevious) over `source`: the ids of every row found.
Strings FoundIds(TextPlaces& t, const std::string& source, int type, const std::string& criteria, bool backward) {
    auto rs = t.database->OpenRecordset(source, type);
    Strings ids;
    if (backward) {
        for (rs->FindLast(criteria); !rs->NoMatch(); rs->FindPrevious(criteria)) ids.push_back(rs->Fields("id").GetValue().Text());
    } else {
        for (rs->FindFirst(criteria); !rs->NoMatch(); rs->FindNext(criteria)) ids.push_back(rs->Fields("id").GetValue().Text());
    }
    return ids;
}

// The provider's Find over a static recordset: every row found forward, or backward from the end.
Strings ProviderFoundIds(TextPlaces& t, const std::string& criteria, bool backward) {
    auto rs = ado::Recordset::Create();
    rs->Open("SELECT id, t FROM T", t.provider, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdText);
    Strings ids;
    if (backward) rs->MoveLast();
    const long direction = backward ? ado::adSearchBackward : ado::adSearchForward;
    for (rs->Find(criteria, 0, direction); !rs->Eof() && !rs->Bof(); rs->Find(criteria, 1, direction))
        ids.push_back(rs->Fields()("id").Value().ToString());
    return ids;
}

Finder ProviderFindWith(const char* op, bool backward) {
    return [op, backward](TextPlaces& t, const std::string& sought, const std::string&) {
        return ProviderFoundIds(t, std::string("t ") + op + " " + TextPlaces::Literal(sought), backward);
    };
}

// Seek: the one row it lands on, which must be the first (last, for < and <=) of those found.
Strings SoughtId(TextPlaces& t, const std::string& op, const std::string& sought) {
    auto rs = t.database->OpenRecordset("T", dao::dbOpenTable);
    rs->SetIndex("ByT");
    rs->Seek(op, {dao::Value(sought)});
    // The index holds Null keys before every text, where Seek < and <= may land: no text found.
    if (rs->NoMatch() || rs->Fields("t").GetValue().IsNull()) return {};
    return {rs->Fields("id").GetValue().Text()};
}

Finder SeekWith(const char* op) {
    return [op](TextPlaces& t, const std::string& sought, const std::string&) { return SoughtId(t, op, sought); };
}

Strings DeletedIds(TextPlaces& t, const std::string& sql) {
    const Strings before = t.DaoColumn("SELECT id FROM T");
    t.database->BeginTrans();
    t.database->Execute(sql, dao::dbFailOnError);
    const Strings left = t.DaoColumn("SELECT id FROM T");
    t.database->Rollback();
    const std::set<std::string> after(left.begin(), left.end());
    Strings gone;
    for (const std::string& id : before)
        if (!after.count(id)) gone.push_back(id);
    return gone;
}

Strings MarkedIds(TextPlaces& t, const std::string& sql, const std::string& x) {
    t.database->Execute("UPDATE T SET hit = Null", dao::dbFailOnError);
    t.database->Execute(sql, dao::dbFailOnError);
    return t.DaoColumn("SELECT id FROM T WHERE hit = " + x);
}

const SoughtPlace kSoughtPlaces[] = {
    {"=", "=", "SELECT id FROM T WHERE t = {v}"},
    {"<>", "<>", "SELECT id FROM T WHERE t <> {v}"},
    {"<", "<", "SELECT id FROM T WHERE t < {v}"},
    {">", ">", "SELECT id FROM T WHERE t > {v}"},
    {"<=", "<=", "SELECT id FROM T WHERE t <= {v}"},
    {">=", ">=", "SELECT id FROM T WHERE t >= {v}"},
    {"the literal first", "<=", "SELECT id FROM T WHERE {v} >= t"},
    {"= without an index", "=", "SELECT id FROM U WHERE u = {v}"},
    {"> without an index", ">", "SELECT id FROM U WHERE u > {v}"},
    {"= a memo", "=", "SELECT id FROM M WHERE m = {v}"},
    {"BETWEEN", "=", "SELECT id FROM T WHERE t BETWEEN {v} AND {v}"},
    {"NOT BETWEEN", "<>", "SELECT id FROM T WHERE t NOT BETWEEN {v} AND {v}"},
    {"IN a list", "=", "SELECT id FROM T WHERE t IN ({v}, 'no such text')"},
    {"NOT IN a list", "<>", "SELECT id FROM T WHERE t NOT IN ({v})"},
    {"IN a subquery", "=", "SELECT id FROM T WHERE t IN (SELECT u FROM U WHERE id = {x})"},
    {"NOT IN a subquery", "<>", "SELECT id FROM T WHERE t NOT IN (SELECT u FROM U WHERE id = {x})"},
    {"IN a union", "=", "SELECT id FROM T WHERE t IN (SELECT u FROM U WHERE id = {x} UNION SELECT m FROM M WHERE id = {x})"},
    {"= a subquery", "=", "SELECT id FROM T WHERE t = (SELECT u FROM U WHERE id = {x})"},
    {"EXISTS", "=", "SELECT id FROM T WHERE EXISTS (SELECT 1 FROM U WHERE U.u = T.t AND U.id = {x})"},
    {"a correlated count", "=", "SELECT id FROM T WHERE (SELECT Count(*) FROM U WHERE U.u = T.t AND U.id = {x}) > 0"},
    {"HAVING", "=", "SELECT id FROM T WHERE t IN (SELECT g.t FROM T AS g GROUP BY g.t HAVING g.t = {v})"},
    {"IIf", "=", "SELECT id FROM T WHERE IIf(t = {v}, True, False)"},
    {"Switch", "=", "SELECT id FROM T WHERE Switch(t = {v}, True, True, False)"},
    {"LIKE", "like", "SELECT id FROM T WHERE t LIKE {v}"},
    {"LIKE without an index", "like", "SELECT id FROM U WHERE u LIKE {v}"},
    {"NOT LIKE a memo", "not like", "SELECT id FROM M WHERE m NOT LIKE {v}"},
    {"StrComp, text compared", "=", "SELECT id FROM T WHERE StrComp(RTrim(t), RTrim({v}), 1) = 0"},
    {"StrComp, text compared, before", "<", "SELECT id FROM U WHERE StrComp(RTrim(u), RTrim({v}), 1) = -1"},
    {"StrComp in the database's order, after", ">", "SELECT id FROM T WHERE StrComp(RTrim(t), RTrim({v}), 2) = 1"},
    {"InStr", "=", "SELECT id FROM T WHERE t IS NOT NULL AND InStr('|' & RTrim(t) & '|', '|' & RTrim({v}) & '|') = 1"},
    {"InStr from a start, text compared", "=", "SELECT id FROM U WHERE u IS NOT NULL AND InStr(2, '||' & RTrim(u) & '|', '|' & RTrim({v}) & '|', 1) = 2"},
    {"InStrRev", "=", "SELECT id FROM T WHERE t IS NOT NULL AND InStrRev('|' & RTrim(t) & '|', '|' & RTrim({v}) & '|') = 1"},
    {"Replace", "=", "SELECT id FROM T WHERE t IS NOT NULL AND Replace('|' & RTrim(t) & '|', '|' & RTrim({v}) & '|', '') = ''"},
    {"a union's rows", "=", "SELECT id FROM (SELECT id, t FROM T UNION ALL SELECT id, u FROM U WHERE id < 0) WHERE t = {v}"},
    {"inner join", "=", "SELECT T.id FROM T INNER JOIN U ON T.t = U.u WHERE U.id = {x}"},
    {"inner join from the other side", "=", "SELECT T.id FROM U INNER JOIN T ON U.u = T.t WHERE U.id = {x}"},
    {"left join", "=", "SELECT T.id FROM U LEFT JOIN T ON U.u = T.t WHERE U.id = {x} AND T.id IS NOT NULL"},
    {"right join", "=", "SELECT T.id FROM T RIGHT JOIN U ON T.t = U.u WHERE U.id = {x} AND T.id IS NOT NULL"},
    {"join of several conditions", "=", "SELECT T.id FROM T INNER JOIN U ON (U.id = {x} AND U.u = T.t)"},
    {"join in WHERE", "=", "SELECT T.id FROM T, U WHERE T.t = U.u AND U.id = {x}"},
    {"join of a saved query", "=", "SELECT T.id FROM T INNER JOIN qU ON T.t = qU.u WHERE qU.uid = {x}"},
    {"join of a derived table", "=", "SELECT d.id FROM (SELECT id, t FROM T) AS d INNER JOIN U ON d.t = U.u WHERE U.id = {x}"},
    {"join of a memo", "=", "SELECT T.id FROM T INNER JOIN M ON T.t = M.m WHERE M.id = {x}"},
    {"UPDATE", "=", nullptr,
     [](TextPlaces& t, const std::string& v, const std::string& x) {
         return MarkedIds(t, "UPDATE T SET hit = " + x + " WHERE t = " + TextPlaces::Literal(v), x);
     }},
    {"UPDATE of a join", "=", nullptr,
     [](TextPlaces& t, const std::string&, const std::string& x) {
         return MarkedIds(t, "UPDATE T INNER JOIN U ON T.t = U.u SET T.hit = " + x + " WHERE U.id = " + x, x);
     }},
    {"DELETE", "=", nullptr,
     [](TextPlaces& t, const std::string& v, const std::string&) {
         return DeletedIds(t, "DELETE FROM T WHERE t = " + TextPlaces::Literal(v));
     }},
    {"DELETE of a join", "=", nullptr,
     [](TextPlaces& t, const std::string&, const std::string& x) {
         return DeletedIds(t, "DELETE T.* FROM T INNER JOIN U ON T.t = U.u WHERE U.id = " + x);
     }},
    {"Seek =", "=", nullptr, SeekWith("=")},
    {"Seek >=", ">=", nullptr, SeekWith(">=")},
    {"Seek >", ">", nullptr, SeekWith(">")},
    {"Seek <=", "<=", nullptr, SeekWith("<=")},
    {"Seek <", "<", nullptr, SeekWith("<")},
    {"FindFirst/FindNext on a dynaset", "=", nullptr,
     [](TextPlaces& t, const std::string& v, const std::string&) {
         return FoundIds(t, "SELECT id, t FROM T", dao::dbOpenDynaset, "t = " + TextPlaces::Literal(v), false);
     }},
    {"FindFirst/FindNext LIKE", "like", nullptr,
     [](TextPlaces& t, const std::string& v, const std::string&) {
         return FoundIds(t, "SELECT id, t FROM T", dao::dbOpenDynaset, "t LIKE " + TextPlaces::Literal(v), false);
     }},
    {"FindLast/FindPrevious on a snapshot", "<", nullptr,
     [](TextPlaces& t, const std::string& v, const std::string&) {
         return FoundIds(t, "SELECT id, t FROM T", dao::dbOpenSnapshot, "t < " + TextPlaces::Literal(v), true);
     }},
    {"FindFirst/FindNext in memory", ">=", nullptr,
     [](TextPlaces& t, const std::string& v, const std::string&) {
         return FoundIds(t, "SELECT id, t AS shown FROM T", dao::dbOpenDynaset, "shown >= " + TextPlaces::Literal(v), false);
     }},
    {"the provider's Find =", "=", nullptr, ProviderFindWith("=", false)},
    {"the provider's Find <> backward", "<>", nullptr, ProviderFindWith("<>", true)},
    {"the provider's Find >", ">", nullptr, ProviderFindWith(">", false)},
    {"the provider's Find <=", "<=", nullptr, ProviderFindWith("<=", false)},
    {"the provider's Find LIKE", "like", nullptr, ProviderFindWith("LIKE", false)},
};

// The place's statement saved once, the text and the id its parameters [v] and [x].
Strings TextPlaces::SavedQueryIds(const SoughtPlace& place, const std::string& sought, size_t x) {
    std::string& name = savedQueries[place.what];
    if (name.empty()) {
        name = "Sought" + std::to_string(savedQueries.size());
        const std::string sql = daotest::Replaced(daotest::Replaced(place.sql, "{v}", "[v]"), "{x}", "[x]");
        database->CreateQueryDef(name, "PARAMETERS [v] Text (255), [x] Long; " + sql);
    }
    dao::QueryDef& query = database->QueryDefs()(name);
    query.Parameters()("v") = dao::Value(sought);
    query.Parameters()("x") = dao::Value(static_cast<long>(x + 1));
    Strings ids;
    for (auto rs = query.OpenRecordset(dao::dbOpenSnapshot); !rs->Eof(); rs->MoveNext()) ids.push_back(rs->Fields("id").GetValue().Text());
    return ids;
}

// Whether a text stands to the sought one as `op` says. LIKE, with no wildcard in the texts, is
// = of texts of the same length (blanks at the end then count).
bool Holds(const std::string& op, int order, bool sameLength) {
    if (op == "like") return order == 0 && sameLength;
    if (op == "not like") return !(order == 0 && sameLength);
    if (op == "=") return order == 0;
    if (op == "<>") return order != 0;
    if (op == "<") return order < 0;
    if (op == ">") return order > 0;
    if (op == "<=") return order <= 0;
    return order >= 0;
}

TEST_P(TextPlaces, EveryPlaceFindsTheTextsTheComparisonHoldsSo) {
    const bool first = GetParam().codePage == kPages[0].codePage;
    for (size_t x = 0; x < texts.size(); ++x) {
        const bool own = x >= kCommonTexts.size();
        if (!texts[x] || !(first || own || kSoughtEverywhere.count(vb::AnsiToUtf8(*texts[x])))) continue;
        const std::string& sought = *texts[x];
        for (const SoughtPlace& place : kSoughtPlaces) {
            SCOPED_TRACE(std::string(place.what) + ", sought " + vb::AnsiToUtf8(sought));
            const Strings expected =
                IdsWhere([&](const std::string& text) { return Holds(place.op, Order(text, sought), text.size() == sought.size()); });
            if (place.find) {
                const Strings found = Sorted(place.find(*this, sought, Id(x)));
                if (std::string(place.what).rfind("Seek", 0) != 0) {
                    EXPECT_EQ(found, expected);
                    continue;
                }
                // Seek lands on the first row found in the index's order (the last for < and <=).
                ASSERT_EQ(found.empty(), expected.empty());
                if (found.empty()) continue;
                const std::string& landed = *texts[std::stoul(found[0]) - 1];
                const bool backward = place.op[0] == '<';
                for (const std::string& id : expected)
                    EXPECT_FALSE(backward ? Order(*texts[std::stoul(id) - 1], landed) > 0 : Order(*texts[std::stoul(id) - 1], landed) < 0)
                        << vb::AnsiToUtf8(landed);
                continue;
            }
            const std::string sql = daotest::Replaced(daotest::Replaced(place.sql, "{v}", Literal(sought)), "{x}", Id(x));
            EXPECT_EQ(Sorted(DaoColumn(sql)), expected) << "DAO";
            EXPECT_EQ(Sorted(SavedQueryIds(place, sought, x)), expected) << "a saved query";
            EXPECT_EQ(Sorted(adotest::Column(provider->Execute(sql), "id")), expected) << "the Jet provider";
        }
    }
}

// Over the page's whole set: each statement makes one row of each class of equal texts (and one
// of Null), sorts in the comparison's order, and a key takes one text of each class.
TEST_P(TextPlaces, EverySetOfRowsMakesTheClassesOfTheComparison) {
    const Strings classes = Classes();
    const std::string withNull = std::to_string(classes.size() + 1);
    auto counts = [&] {
        Strings sizes{"1"};  // Null's
        for (const std::string& first : classes)
            sizes.push_back(std::to_string(IdsWhere([&](const std::string& text) { return Order(text, first) == 0; }).size()));
        return Sorted(sizes);
    };
    const std::pair<const char*, Strings> statements[] = {
        {"SELECT Count(*) AS n FROM (SELECT DISTINCT t FROM T)", {withNull}},
        {"SELECT Count(*) AS n FROM (SELECT DISTINCT T.t, U.u FROM T INNER JOIN U ON T.t = U.u)", {std::to_string(classes.size())}},
        {"SELECT Count(*) AS n FROM (SELECT DISTINCT TOP 100 t FROM T)", {withNull}},
        {"SELECT Count(*) AS n FROM (SELECT DISTINCT m FROM M)", {withNull}},
        {"SELECT Count(*) AS n FROM (SELECT t FROM T UNION SELECT u FROM U)", {withNull}},
        {"SELECT Count(*) AS n FROM (SELECT m FROM M UNION SELECT t FROM T)", {withNull}},
        {"SELECT Count(*) AS n FROM (SELECT First(id) AS f FROM T GROUP BY t)", {withNull}},
        {"SELECT Count(*) AS n FROM T GROUP BY t", counts()},
        {"SELECT Count(*) AS n FROM M GROUP BY m", counts()},
    };
    for (const auto& [sql, expected] : statements) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(Sorted(DaoColumn(sql, "n")), expected);
        EXPECT_EQ(Sorted(adotest::Column(provider->Execute(sql), "n")), expected) << "the Jet provider";
    }

    // ORDER BY, Max and Min in the comparison's order.
    for (const char* sql : {"SELECT t FROM T WHERE t IS NOT NULL ORDER BY t", "SELECT u AS t FROM U WHERE u IS NOT NULL ORDER BY u",
                            "SELECT m AS t FROM M WHERE m IS NOT NULL ORDER BY m", "SELECT t FROM T WHERE t IS NOT NULL ORDER BY t DESC"}) {
        SCOPED_TRACE(sql);
        const Strings sorted = DaoColumn(sql, "t");
        ASSERT_EQ(sorted.size(), texts.size() - 1);
        const int direction = std::string(sql).find("DESC") != std::string::npos ? -1 : 1;
        for (size_t k = 1; k < sorted.size(); ++k) EXPECT_LE(direction * Order(sorted[k - 1], sorted[k]), 0) << vb::AnsiToUtf8(sorted[k]);
    }
    Strings all;
    for (const auto& text : texts)
        if (text) all.push_back(*text);
    std::stable_sort(all.begin(), all.end(), [](const std::string& a, const std::string& b) { return Order(a, b) < 0; });
    for (const auto& [sql, expected] : {std::pair{"SELECT Max(t) AS n FROM T", all.back()}, std::pair{"SELECT Min(t) AS n FROM T", all.front()},
                                        std::pair{"SELECT Max(u) AS n FROM U WHERE id > 0", all.back()},
                                        std::pair{"SELECT Min(m) AS n FROM M", all.front()}}) {
        const Strings found = DaoColumn(sql, "n");
        ASSERT_EQ(found.size(), 1u) << sql;
        EXPECT_EQ(Order(found[0], expected), 0) << sql << ": " << vb::AnsiToUtf8(found[0]);
    }

    // TOP n keeps every row that ties with the n-th.
    for (size_t n = 1; n <= all.size(); ++n) {
        size_t kept = n;
        while (kept < all.size() && Order(all[kept], all[n - 1]) == 0) ++kept;
        EXPECT_EQ(DaoColumn("SELECT Count(*) AS n FROM (SELECT TOP " + std::to_string(n) + " t FROM T WHERE t IS NOT NULL ORDER BY t)", "n"),
                  Strings{std::to_string(kept)})
            << n;
    }

    // A crosstab's headings (the empty text aside): one column a class, and one for Null.
    auto crosstab = database->OpenRecordset("TRANSFORM Count(id) AS c SELECT 'all' AS r FROM T WHERE t <> '' OR t IS NULL "
                                            "GROUP BY 'all' PIVOT t",
                                            dao::dbOpenSnapshot);
    const size_t blankClass = IdsWhere([](const std::string& text) { return Order(text, "") == 0; }).empty() ? 0 : 1;
    EXPECT_EQ(static_cast<size_t>(crosstab->Fields().Count()), 1 + classes.size() - blankClass + 1);

    // A unique key takes the first text of each class and refuses the others (3022); a
    // relationship to it takes a child of every text equal to a parent and refuses the others
    // (3201), and a parent that has children is not deleted (3200).
    database->Execute("CREATE TABLE K (k TEXT(40) CONSTRAINT pk PRIMARY KEY, half LONG)", dao::dbFailOnError);
    database->Execute("CREATE TABLE C (id COUNTER, f TEXT(40), CONSTRAINT toK FOREIGN KEY (f) REFERENCES K (k))", dao::dbFailOnError);
    Strings keys;
    for (const std::string& text : all) {
        const bool taken = std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return Order(k, text) == 0; });
        EXPECT_EQ(daotest::ErrorOf([&] {
                      database->Execute("INSERT INTO K (k, half) VALUES (" + Literal(text) + ", " + std::to_string(keys.size() % 2) + ")",
                                        dao::dbFailOnError);
                  }),
                  taken ? 3022 : 0)
            << vb::AnsiToUtf8(text);
        if (!taken) keys.push_back(text);
    }
    database->Execute("DELETE FROM K WHERE half = 1", dao::dbFailOnError);
    for (const std::string& text : all) {
        bool parent = false;
        for (size_t k = 0; k < keys.size(); k += 2) parent = parent || Order(keys[k], text) == 0;
        EXPECT_EQ(daotest::ErrorOf([&] { database->Execute("INSERT INTO C (f) VALUES (" + Literal(text) + ")", dao::dbFailOnError); }),
                  parent ? 0 : 3201)
            << vb::AnsiToUtf8(text);
    }
    for (size_t k = 0; k < keys.size(); k += 2)
        EXPECT_EQ(daotest::ErrorOf([&] { database->Execute("DELETE FROM K WHERE k = " + Literal(keys[k]), dao::dbFailOnError); }), 3200)
            << vb::AnsiToUtf8(keys[k]);
}

INSTANTIATE_TEST_SUITE_P(Pages, TextPlaces, ::testing::ValuesIn(kPages), daotest::NameOfParam<PageTexts>);

}  // namespace jet_text_places_test
