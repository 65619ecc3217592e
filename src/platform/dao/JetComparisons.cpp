#include "platform/dao/JetComparisons.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <map>
#include <set>
#include <utility>

#include "platform/dao/Constants.h"
#include "platform/dao/JetConcat.h"
#include "platform/dao/JetExpressionType.h"
#include "platform/dao/JetNumberFunctions.h"
#include "platform/dao/JetOperators.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/JetStoredValues.h"
#include "platform/dao/JetTextConversion.h"
#include "platform/dao/JetTextRange.h"

namespace dao {

namespace {

using Type = JetToken::Type;
using Tokens = std::vector<JetToken>;

// An operand: tokens [first, end).
struct Operand {
    size_t first = 0, end = 0;
    bool Empty() const { return end <= first; }
};

// How the values of a type compare.
enum class Kind { Text, Number, Date, Other };

Kind KindOf(int type) {
    if (type == dbText || type == dbMemo) return Kind::Text;
    if (JetTextConversion::IsNumberType(type)) return Kind::Number;
    if (JetTextConversion::IsDateType(type)) return Kind::Date;
    return Kind::Other;
}

JetToken Made(Type type, std::string text, bool spaceBefore) { return JetToken::Made(type, std::move(text), spaceBefore); }

// SQLite's own words, written as they are by the translation (as an operator is).
JetToken SqliteWords(std::string text) { return Made(Type::Operator, std::move(text), true); }

// A token no operand reaches past: a clause word (not Left( or Right(, which are calls),
// a logical or comparison operator, "," or ";".
bool EndsAnOperand(const Tokens& t, size_t i) {
    if (t[i].Is(Type::End) || t[i].IsOperator(",") || t[i].IsOperator(";") || IsComparisonOperator(t[i])) return true;
    const bool call = (t[i].IsWord("LEFT") || t[i].IsWord("RIGHT")) && t[i + 1].IsOperator("(");
    return IsClauseWord(t[i]) && !call;
}

// What opens an operand at a token (a call, a conversion, a union's SELECT), with the token its
// operand ends before.
struct OperandOpening {
    enum Rank { kTruth, kWrap, kConversion, kCall };
    size_t end = 0;
    Rank rank = kWrap;
    Tokens tokens;
};

class Rewriter {
public:
    Rewriter(Tokens& tokens, const JetComparisons::ColumnType& columnType, const JetComparisons::SourceWidth& width,
             LikeWildcards wildcards)
        : t_(tokens), columnType_(columnType), width_(width), wildcards_(wildcards) {}

    void Run(size_t start) {
        CollectSources(start);
        const bool update = t_[start].IsWord("UPDATE");
        int depth = 0;
        // Between UPDATE's SET and its WHERE, the first "=" of each assignment sets a field;
        // any other compares, within the value it sets.
        bool assignments = false, assigned = false;
        for (size_t i = start; i < t_.size(); ++i) {
            const JetToken& t = t_[i];
            if (t.IsOperator("(")) ++depth;
            if (t.IsOperator(")")) --depth;
            if (update && depth == 0 && t.IsWord("SET")) assignments = true;
            if (update && depth == 0 && t.IsWord("WHERE")) assignments = false;
            if (assignments && depth == 0 && t.IsOperator(",")) assigned = false;
            if (assignments && depth == 0 && !assigned && t.IsOperator("=")) {
                assigned = true;
                assignments_.insert(i);
                ReadTruth(Item(i + 1));
            } else if (IsComparisonOperator(t)) Compare(i);
            else if (t.IsWord("IN")) In(i);
            else if (t.IsWord("BETWEEN")) Between(i);
            else if (t.IsWord("LIKE")) Like(i);
            else if ((t.IsWord("ORDER") || t.IsWord("GROUP")) && t_[i + 1].IsWord("BY")) Terms(i + 2);
            else if (t.IsWord("SELECT") && t_[i + 1].IsWord("DISTINCT")) Distinct(i);
            else if ((t.IsWord("MAX") || t.IsWord("MIN")) && t_[i + 1].IsOperator("(")) Extreme(i + 2);
            // A value the statement stores in a field of a type (JetStoredValues).
            if (t.IsWord(JetStoredValues::kAsField) && t_[i + 1].IsOperator("(")) ReadTruth(Item(i + 2));
            if (i + 1 < t_.size() && t_[i + 1].IsOperator("(") && ShowsArgumentValues(t)) ReadArgumentTruths(i + 2);
        }
        for (size_t i = start; i < t_.size(); ++i)
            if (t_[i].IsWord("SELECT") && (i == 0 || !(t_[i - 1].IsWord("UNION") || t_[i - 1].IsWord("ALL")))) Union(i);
        for (Operand item : listItems_) ReadTruth(item);
        if (HoldsXorEqvOrImp(start)) Logical(start, t_.size());
        Arithmetic();
        Apply();
    }

private:
    bool EndsOperand(size_t i) const { return EndsAnOperand(t_, i); }

    // The operand that ends before token `end`.
    Operand Left(size_t end) const { return {JetComparisons::OperandStart(t_, end), end}; }

    // The operand that starts at token `first`.
    Operand Right(size_t first) const {
        size_t k = first;
        int depth = 0;
        for (; k < t_.size(); ++k) {
            const JetToken& t = t_[k];
            if (t.IsOperator("(")) {
                ++depth;
            } else if (t.IsOperator(")")) {
                if (depth == 0) break;
                --depth;
            } else if (depth == 0 && EndsOperand(k)) {
                break;
            }
        }
        return {first, k};
    }

    // The left operand of the comparison at `op`. Comparisons bind from left to right, so one
    // that follows another compares the truth of all before it: in a < b = c the left operand
    // of "=" is a < b, not b (SQLite binds < tighter than = and would read a < (b = c)). The
    // "=" of an UPDATE's assignment starts no chain.
    Operand ComparedLeft(size_t op) const {
        Operand left = Left(op);
        while (left.first > 0 && IsComparisonOperator(t_[left.first - 1]) && !assignments_.count(left.first - 1))
            left.first = Left(left.first - 1).first;
        return left;
    }

    // The operand before a comparison word, past the NOT of NOT IN, NOT BETWEEN, NOT LIKE.
    Operand LeftOfWord(size_t word) const {
        return Left(word > 0 && t_[word - 1].IsWord("NOT") ? word - 1 : word);
    }

    Kind KindOf(Operand o) const {
        auto type = [this](const std::string& source, const std::string& column) {
            return ColumnType(sources_, source, column, 0);
        };
        return ::dao::KindOf(JetExpressionType::Of(t_, o.first, o.end, type));
    }

    // The type of `column` of the source labelled `source` (any, when empty) among `sources`, or
    // else of a derived table of the statement of that alias: the type of its SELECT's column.
    std::optional<int> ColumnType(const std::vector<SelectSource>& sources, const std::string& source,
                                  const std::string& column, int depth) const {
        if (auto type = columnType_ ? columnType_(sources, source, column) : std::nullopt) return type;
        constexpr int kDerivedDepth = 16;  // derived tables within derived tables, more than any query nests
        if (depth > kDerivedDepth) return std::nullopt;
        for (const DerivedTable& derived : derived_) {
            if (!source.empty() && !EqualsNoCase(derived.alias, source)) continue;
            auto inner = [&](const std::vector<SelectSource>& innerSources, const std::string& innerSource,
                             const std::string& innerColumn) {
                return ColumnType(innerSources, innerSource, innerColumn, depth + 1);
            };
            if (auto type = JetExpressionType::OfSelectColumn(t_, derived.select, column, inner)) return type;
        }
        return std::nullopt;
    }

    // The operands of one comparison made to compare as the engine compares them: text read as
    // a number or a date when another operand is one, else text in the engine's order (true).
    bool Make(Operand left, const std::vector<Operand>& others) {
        std::vector<Operand> all{left};
        all.insert(all.end(), others.begin(), others.end());
        std::vector<Kind> kinds;
        for (const Operand& o : all) {
            if (o.Empty()) return false;
            kinds.push_back(KindOf(o));
        }
        Kind common = Kind::Text;
        bool anyNumber = false;
        for (Kind k : kinds) {
            if (k == Kind::Other) return false;
            anyNumber = anyNumber || k == Kind::Number;
            if (k == Kind::Date || (k == Kind::Number && common != Kind::Date)) common = k;
        }
        if (common == Kind::Text) {
            After(left.end, SqliteWords("COLLATE JETTEXT"));
            return true;
        }
        if (common == Kind::Date && anyNumber) {
            CompareDayCounts(all, kinds);
            return false;
        }
        const char* conversion = common == Kind::Number ? JetTextConversion::kAsNumber : JetTextConversion::kAsDate;
        for (size_t k = 0; k < all.size(); ++k)
            if (kinds[k] == Kind::Text) Wrap(all[k], conversion);
        return false;
    }

    // A date met with a number compares as the number of days it is (-1.25 is 29 Dec 1899
    // 6:00), so D = -1.25 and D < 0 find the dates before 30 Dec 1899: each operand that is no
    // number is read as its day count, a text first as a date.
    void CompareDayCounts(const std::vector<Operand>& all, const std::vector<Kind>& kinds) {
        for (size_t k = 0; k < all.size(); ++k) {
            if (kinds[k] == Kind::Number) continue;
            Wrap(all[k], JetTextConversion::kAsNumber);
            if (kinds[k] == Kind::Text) Wrap(all[k], JetTextConversion::kAsDate);
        }
    }

    void Compare(size_t op) {
        const Operand left = ComparedLeft(op), right = Right(op + 1);
        ReadTruth(left);
        ReadTruth(right);
        if (Make(left, {right}) && t_[op].IsOperator("=")) IndexRanges(left, right);
    }

    // Beside an equality of texts, for each operand that is a text column, the range of its
    // index that holds the rows equal to the other operand (JetTextRange), when the other is one
    // that can be written twice (a literal, a column, a named parameter), and the equality stands
    // where "AND range" joins it alone (a condition of its own, between AND, OR, WHERE, ON, HAVING
    // or parentheses). The words SQLite alone reads are single tokens, so that no reader of the
    // statement's clauses (its sources, its lists) takes their parentheses and commas for Jet's.
    void IndexRanges(Operand left, Operand right) {
        if (!StandsAlone(left, right)) return;
        for (auto [column, value] : {std::pair{left, right}, std::pair{right, left}}) {
            if (!IsTextColumn(column) || !Repeatable(value)) continue;
            Tokens range;
            AddRange(column, value, range);
            for (JetToken& t : range) After(right.end, std::move(t));
        }
    }

    bool StandsAlone(Operand left, Operand right) const {
        if (left.first == 0) return false;
        const JetToken& before = t_[left.first - 1];
        const JetToken& after = t_[right.end];
        const bool opens = before.IsOperator("(") || IsAnyOf(before, {"WHERE", "ON", "AND", "OR", "HAVING"});
        const bool closes = after.IsOperator(")") || after.IsOperator(";") || after.Is(Type::End)
                             || IsAnyOf(after, {"AND", "OR", "GROUP", "ORDER", "HAVING", "UNION", "WHERE", "INNER",
                                                "LEFT", "RIGHT", "JOIN"});
        return opens && closes;
    }

    static bool IsAnyOf(const JetToken& t, std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (t.IsWord(w)) return true;
        return false;
    }

    // "AND likelihood(column COLLATE NOCASE >= JetTextFrom(value, 'source', 'column'), 0.001) AND
    // likelihood(column COLLATE NOCASE < JetTextBefore(value, 'source', 'column'), 0.001)". The
    // likelihood tells the planner that the range holds few rows, as the equality does: it then
    // searches an index of the column rather than build an automatic index on the equality.
    void AddRange(Operand column, Operand value, Tokens& out) const {
        const std::string named = ", " + JetSql::QuoteText(SourceOf(column)) + ", "
                                  + JetSql::QuoteText(t_[column.end - 1].text) + "), 0.001)";
        for (auto [op, bound] : {std::pair{">=", JetTextRange::kFrom}, std::pair{"<", JetTextRange::kBefore}}) {
            out.push_back(Made(Type::Word, "AND", true));
            out.push_back(SqliteWords("likelihood("));
            Copy(column, false, out);
            out.push_back(SqliteWords(std::string("COLLATE NOCASE ") + op + " " + bound + "("));
            Copy(value, false, out);
            out.push_back(SqliteWords(named));
        }
    }

    // The table or saved query a text column belongs to: the source its qualifier names, or the
    // one source of the statement that has the column; empty when that is not one table or query.
    std::string SourceOf(Operand column) const {
        const std::string& name = t_[column.end - 1].text;
        std::string found;
        for (const SelectSource& source : sources_) {
            const bool belongs = column.end - column.first == 3 ? EqualsNoCase(source.Label(), t_[column.first].text)
                                                                : columnType_({source}, "", name).has_value();
            if (!belongs) continue;
            if (!found.empty() && !EqualsNoCase(found, source.name)) return "";
            found = source.name;
        }
        return found;
    }

    // The tokens of `o` added to `out`, the first after a blank or not.
    void Copy(Operand o, bool space, Tokens& out) const {
        for (size_t k = o.first; k < o.end; ++k) out.push_back(t_[k]);
        out[out.size() - (o.end - o.first)].spaceBefore = space;
    }

    // A name, or a source's name, "." and a name.
    bool IsNameChain(Operand o) const {
        const size_t n = o.end - o.first;
        if (n == 1) return IsName(t_[o.first]) && !IsClauseWord(t_[o.first]);
        return n == 3 && IsName(t_[o.first]) && IsQualifier(t_[o.first + 1]) && IsName(t_[o.first + 2]);
    }

    // A column of a table or saved query that holds text (whose values SQLite compares as text).
    bool IsTextColumn(Operand o) const {
        if (!columnType_ || !IsNameChain(o)) return false;
        const bool qualified = o.end - o.first == 3;
        const std::string source = qualified ? t_[o.first].text : "";
        const auto type = columnType_(sources_, source, t_[o.end - 1].text);
        return type && ::dao::KindOf(*type) == Kind::Text;
    }

    bool Repeatable(Operand o) const {
        const bool literal = o.end == o.first + 1 && (t_[o.first].Is(Type::Text) || t_[o.first].Is(Type::Number));
        return literal || IsNameChain(o);
    }

    void Between(size_t word) {
        const Operand low = Right(word + 1);
        if (!t_[low.end].IsWord("AND")) return;
        Make(LeftOfWord(word), {low, Right(low.end + 1)});
    }

    void In(size_t word) {
        const Operand left = LeftOfWord(word);
        if (!t_[word + 1].IsOperator("(")) return;
        if (left.first > 0 && t_[left.first - 1].IsWord("PIVOT")) return;  // a crosstab's headings
        if (t_[word + 2].IsWord("SELECT")) {
            if (!left.Empty()) After(left.end, SqliteWords("COLLATE JETTEXT"));
            return;
        }
        std::vector<Operand> items;
        for (size_t k = word + 2;;) {
            const Operand item = Right(k);
            items.push_back(item);
            if (!t_[item.end].IsOperator(",")) break;
            k = item.end + 1;
        }
        Make(left, items);
    }

    void Like(size_t word) {
        const Operand pattern = Right(word + 1);
        if (!pattern.Empty()) After(pattern.end, SqliteWords(JetSql::LikeEscape(wildcards_)));
    }

    // The sort or grouping term that starts at token `first`, to the "," after it, ASC, DESC or
    // the clause that follows: a comparison or a logical operator is part of it (ORDER BY a = b
    // sorts by the truth, True before False).
    Operand Term(size_t first) const {
        size_t k = first;
        for (int depth = 0; k < t_.size(); ++k) {
            if (t_[k].IsOperator("(")) {
                ++depth;
            } else if (t_[k].IsOperator(")")) {
                if (depth == 0) break;  // the end of a derived table or subquery
                --depth;
            } else if (depth == 0 && EndsTerm(k)) {
                break;
            }
        }
        return {first, k};
    }

    // Whether token `i` ends a sort or grouping term: what ends an operand, but a comparison
    // or a logical word.
    bool EndsTerm(size_t i) const {
        return EndsOperand(i) && !IsComparisonOperator(t_[i]) && !IsExpressionWord(t_[i]);
    }

    // A word that joins the parts of one expression (a logical operator, IS, LIKE, BETWEEN, IN),
    // though it ends an operand.
    static bool IsExpressionWord(const JetToken& t) {
        return IsAnyOf(t, {"AND", "OR", "NOT", "XOR", "EQV", "IMP", "IS", "LIKE", "BETWEEN", "IN"});
    }

    // The terms of an ORDER BY or GROUP BY whose first term starts at `first`: each but a number
    // or a date sorts in the engine's text order.
    void Terms(size_t first) {
        for (size_t k = first;;) {
            const Operand term = Term(k);
            if (term.Empty()) return;
            const bool columnNumber = term.end == term.first + 1 && t_[term.first].Is(Type::Number);
            const Kind kind = KindOf(term);
            ReadTruth(term);
            if (columnNumber || kind == Kind::Text) After(term.end, SqliteWords("COLLATE JETTEXT"));
            size_t next = term.end;
            if (t_[next].IsWord("ASC") || t_[next].IsWord("DESC")) ++next;
            if (!t_[next].IsOperator(",")) return;
            k = next + 1;
        }
    }

    // Max and Min of text, whose argument starts at `first`: the greatest and least in the
    // engine's text order (SQLite's max and min take their argument's collation).
    void Extreme(size_t first) {
        const Operand argument = Right(first);
        if (!argument.Empty() && t_[argument.end].IsOperator(")") && KindOf(argument) == Kind::Text)
            After(argument.end, SqliteWords("COLLATE JETTEXT"));
    }

    // SELECT DISTINCT: grouped by every column, in the engine's text order. A star counts the
    // columns of its sources; a list whose sources' columns are unknown is left as it is.
    void Distinct(size_t select) {
        JetSelect shape(t_, select);
        bool grouped = false;
        const size_t end = JetSelect::ClausesEnd(t_, shape.ListEnd(), grouped);
        for (const SelectItem& item : shape.Items())
            for (size_t k = item.first; k + 1 < item.end; ++k)
                if (IsAggregateName(t_[k]) && t_[k + 1].IsOperator("(")) grouped = true;
        const auto width = Width(shape);
        if (grouped || !width || *width == 0) return;
        GroupByEvery(end, *width);
        // The groups are distinct rows already (values equal in a column's own collation are
        // equal in the engine's order too), which SQLite's DISTINCT would check once more, row by
        // row. Kept before TOP, whose limit the translation counts over distinct rows.
        if (!t_[select + 2].IsWord("TOP")) t_[select + 1] = Made(Type::Word, "ALL", t_[select + 1].spaceBefore);
    }

    // A UNION makes one row of the rows equal in the engine's text order, which SQLite's union
    // does not know: the SELECTs up to the one after the last UNION that is not UNION ALL are
    // joined with UNION ALL and grouped by every column, "SELECT * FROM (... UNION ALL ...) GROUP
    // BY 1 COLLATE JETTEXT, ...", before any UNION ALL after it (Jet reads a union from left to
    // right). The columns keep their names and types. A union with an ORDER BY after the SELECT
    // is left as it is. `start` is the first SELECT of a query: the statement's, or one in
    // parentheses (a derived table, a subquery), whose union ends at the closing parenthesis.
    void Union(size_t start) {
        std::vector<size_t> unions;  // those that are not UNION ALL
        int depth = 0;
        for (size_t i = start; i < t_.size() && !t_[i].IsOperator(";") && depth >= 0; ++i) {
            if (t_[i].IsOperator("(")) ++depth;
            if (t_[i].IsOperator(")")) --depth;
            if (depth == 0 && t_[i].IsWord("UNION") && !t_[i + 1].IsWord("ALL")) unions.push_back(i);
        }
        if (unions.empty() || !t_[unions.back() + 1].IsWord("SELECT")) return;
        const size_t last = unions.back() + 1;
        const auto width = Width(JetSelect(t_, start));
        if (!width || *width == 0) return;
        bool grouped = false;
        const size_t end = JetSelect::ClausesEnd(t_, JetSelect(t_, last).ListEnd(), grouped);
        // The ORDER BY of a union names the union's columns, which SQLite checks only where it
        // stands; outside the union it would read an unknown name as a parameter.
        if (t_[end].IsWord("ORDER")) return;
        Tokens select;
        for (const char* word : {"SELECT", "*", "FROM", "("}) {
            const bool keyword = std::isalpha(static_cast<unsigned char>(word[0]));
            select.push_back(Made(keyword ? Type::Word : Type::Operator, word, true));
        }
        opens_[start].push_back({end, OperandOpening::kWrap, std::move(select)});
        for (size_t u : unions) After(u + 1, Made(Type::Word, "ALL", true));
        tails_[end].push_back(Made(Type::Operator, ")", false));
        GroupByEvery(end, *width);
    }

    // The number of columns of a SELECT's list, a star counting those of its sources (tables,
    // saved queries and derived tables); nullopt when a source's are unknown.
    std::optional<size_t> Width(const JetSelect& shape, int depth = 0) const {
        constexpr int kDerivedDepth = 16;  // as in ColumnType
        if (depth > kDerivedDepth) return std::nullopt;
        size_t n = 0;
        for (const SelectItem& item : shape.Items()) {
            if (!item.star) {
                ++n;
                continue;
            }
            for (const SelectSource& source : shape.Sources()) {
                if (!item.source.empty() && !EqualsNoCase(item.source, source.Label())) continue;
                const auto columns = width_ ? width_(source.name) : std::nullopt;
                if (!columns) return std::nullopt;
                n += *columns;
            }
            for (const DerivedTable& derived : shape.DerivedTables()) {
                if (!item.source.empty() && !EqualsNoCase(item.source, derived.alias)) continue;
                const auto columns = Width(JetSelect(t_, derived.select), depth + 1);
                if (!columns) return std::nullopt;
                n += *columns;
            }
        }
        return n;
    }

    // "GROUP BY 1 COLLATE JETTEXT, ..., n COLLATE JETTEXT" where token `end` stands, after what
    // the operands before it get there.
    void GroupByEvery(size_t end, size_t n) {
        Tokens& tail = tails_[end];
        tail.push_back(Made(Type::Word, "GROUP", true));
        tail.push_back(Made(Type::Word, "BY", true));
        for (size_t k = 1; k <= n; ++k) {
            if (k > 1) tail.push_back(Made(Type::Operator, ",", false));
            tail.push_back(Made(Type::Number, std::to_string(k), true));
            tail.push_back(SqliteWords("COLLATE JETTEXT"));
        }
    }

    // The arithmetic of the statement as the engine reads it, the operands' types read before
    // any is rewritten:
    // - every a + b whose operands' types do not make both numbers becomes a call of the
    //   engine's + (JetNumberFunctions): kAdd where one operand is a number or a date by its
    //   type, kPlus, which joins two texts, otherwise;
    // - every a - b with a date, kSubtract (SQLite would read the stored date's text as its year);
    // - a text or date operand of any other - and of * / and a sign (-d is the date of the days
    //   d counts negated, d * 2 and d / 2 Doubles), and the text or date a numeric aggregate
    //   (Sum, Avg, StDev, Var) adds up, is read as a number by kNumber, as VBA reads it
    //   ('1,250.00' is 1250; SQLite would take the digits it starts with). ^, \ and Mod are
    //   functions that read their operands so already (JetOperators);
    // - a date joined by &, given to a function of text or matched by LIKE is written as CStr
    //   writes it (JetConcat);
    // - a truth an operator, a comparison or an aggregate reads (ReadTruth) is -1 when True.
    void Arithmetic() {
        struct Found {
            Operand left, right;
            const JetToken* op;
        };
        std::vector<Found> found;
        JetOperators::ForEachOperator(t_, [&](size_t first, size_t op, size_t end) {
            found.push_back({{first, op}, {op + 1, end}, &t_[op]});
        });
        std::vector<Operand> numbers, aggregated;
        std::vector<std::pair<const char*, const Found*>> calls;
        std::vector<Operand> dates;
        size_t joinedEnd = 0;  // where the chain of & read last ends: its left operands are texts
        for (const Found& f : found) {
            const JetToken& op = *f.op;
            ReadTruth(f.left);
            ReadTruth(f.right);
            if (op.IsOperator("&")) {
                if (f.left.end != joinedEnd && MayBeDate(f.left) && KindOf(f.left) == Kind::Date) dates.push_back(f.left);
                if (MayBeDate(f.right) && KindOf(f.right) == Kind::Date) dates.push_back(f.right);
                joinedEnd = f.right.end;
                continue;
            }
            const Kind left = f.left.Empty() ? Kind::Number : KindOf(f.left), right = KindOf(f.right);
            if (op.IsOperator("+") && !f.left.Empty()) {
                if (const char* function = PlusFunction(left, right)) calls.emplace_back(function, &f);
            } else if (op.IsOperator("-") && !f.left.Empty() && (left == Kind::Date || right == Kind::Date)) {
                calls.emplace_back(JetNumberFunctions::kSubtract, &f);
            } else if (op.IsOperator("-") || op.IsOperator("*") || op.IsOperator("/")) {
                if (ReadAsNumber(left)) numbers.push_back(f.left);
                if (ReadAsNumber(right)) numbers.push_back(f.right);
            }
        }
        ReadDatesAsText(dates);
        for (size_t i = 0; i + 1 < t_.size(); ++i) {
            const bool numeric = IsNumericAggregate(t_[i]);
            if (!(numeric || IsAnyOf(t_[i], {"MIN", "MAX", "FIRST", "LAST"})) || !t_[i + 1].IsOperator("(")) continue;
            ReadTruth(Item(i + 2));
            const Operand argument = Right(i + 2);
            if (numeric && !argument.Empty() && t_[argument.end].IsOperator(")") && ReadAsNumber(KindOf(argument)))
                aggregated.push_back(argument);
        }
        for (const auto& [function, f] : calls) Call(function, f->left, f->right);
        for (const Operand& o : numbers) Convert(o, JetNumberFunctions::kNumber);
        for (const Operand& o : dates) Convert(o, JetConcat::kDateText);
        for (const Operand& o : aggregated) Wrap(o, JetNumberFunctions::kNumber);
    }

    // A date given to a function of text (Len, Left, InStr, Val, ...) or matched by LIKE is the
    // text CStr writes ("12/29/1899 6:00:00 PM"), as VBA hands a date to a String argument:
    // `dates` gets each such operand that is a date by its type.
    void ReadDatesAsText(std::vector<Operand>& dates) const {
        auto readAsText = [&](Operand o) {
            if (!o.Empty() && MayBeDate(o) && KindOf(o) == Kind::Date) dates.push_back(o);
        };
        for (size_t i = 0; i + 1 < t_.size(); ++i) {
            if (t_[i].IsWord("LIKE")) readAsText(LeftOfWord(i));
            if (!t_[i + 1].IsOperator("(") || !IsTextFunction(t_[i])) continue;
            for (size_t k = i + 2;;) {
                const Operand argument = Item(k);
                readAsText(argument);
                if (!t_[argument.end].IsOperator(",")) break;
                k = argument.end + 1;
            }
        }
    }

    static bool IsTextFunction(const JetToken& t) {
        return IsAnyOf(t, {"LEN", "LEFT", "RIGHT", "MID", "INSTR", "INSTRREV", "UCASE", "LCASE", "TRIM", "LTRIM",
                           "RTRIM", "REPLACE", "ASC", "STRCOMP", "VAL", "STRING", "STRREVERSE"});
    }

    // Whether an operand of * / or a sign, or what Sum, Avg, StDev or Var adds up, is read by
    // kNumber: a text as VBA reads it, a date as the days it counts (SQLite would read the
    // stored date's text as its year).
    static bool ReadAsNumber(Kind kind) { return kind == Kind::Text || kind == Kind::Date; }

    // Whether `o` names something that may hold a date (a column, a parameter, a function) or is
    // one: a literal text or number alone is none.
    bool MayBeDate(Operand o) const {
        return !(o.end == o.first + 1 && (t_[o.first].Is(Type::Text) || t_[o.first].Is(Type::Number)));
    }

    bool HoldsXorEqvOrImp(size_t start) const {
        for (size_t i = start; i < t_.size(); ++i)
            if (IsAnyOf(t_[i], {"XOR", "EQV", "IMP"})) return true;
        return false;
    }

    // Xor, Eqv and Imp, which SQLite has not, in the expressions of tokens [first, last) and
    // within their parentheses: each a call of JetXor, JetEqv or JetImp (JetNumberFunctions).
    void Logical(size_t first, size_t last) {
        size_t expression = first;
        for (size_t i = first; i <= last; ++i) {
            if (i < last && t_[i].IsOperator("(")) {
                const size_t close = ClosingParenthesis(t_, i, last);
                Logical(i + 1, close);
                i = close;
            } else if (i == last || EndsExpression(i)) {
                LogicalCalls(expression, i);
                expression = i + 1;
            }
        }
    }

    // The tokens that end an expression: a clause (not its logical words), a list's ",", the "="
    // of an UPDATE's assignment.
    bool EndsExpression(size_t i) const {
        const JetToken& t = t_[i];
        if (t.Is(Type::End) || t.IsOperator(",") || t.IsOperator(";") || t.IsOperator(")") || assignments_.count(i))
            return true;
        if (IsExpressionWord(t)) return false;
        const bool call = (t.IsWord("LEFT") || t.IsWord("RIGHT")) && t_[i + 1].IsOperator("(");
        return IsClauseWord(t) && !call;
    }

    // The expression [first, end) made calls: of its loosest operator (Imp, then Eqv, then Xor),
    // the last, whose left operand holds the ones before (they bind from left to right).
    void LogicalCalls(size_t first, size_t end) {
        static constexpr std::pair<const char*, const char*> kLoosestFirst[] = {
            {"IMP", JetNumberFunctions::kImp}, {"EQV", JetNumberFunctions::kEqv}, {"XOR", JetNumberFunctions::kXor}};
        for (const auto& [word, function] : kLoosestFirst) {
            std::optional<size_t> op;
            for (size_t i = first; i < end; ++i) {
                if (t_[i].IsOperator("(")) i = ClosingParenthesis(t_, i, end);
                else if (t_[i].IsWord(word)) op = i;
            }
            if (!op || *op == first || *op + 1 == end) continue;
            Call(function, {first, *op}, {*op + 1, end});
            LogicalCalls(first, *op);
            LogicalCalls(*op + 1, end);
            return;
        }
    }

    static bool IsNumericAggregate(const JetToken& t) {
        return IsAnyOf(t, {"SUM", "AVG", "STDEV", "STDEVP", "VAR", "VARP"});
    }

    static const char* PlusFunction(Kind left, Kind right) {
        if (left == Kind::Number && right == Kind::Number) return nullptr;
        const bool adds = left == Kind::Number || left == Kind::Date || right == Kind::Number || right == Kind::Date;
        return adds ? JetNumberFunctions::kAdd : JetNumberFunctions::kPlus;
    }

    // function(left, right) in place of "left + right".
    void Call(const char* function, Operand left, Operand right) {
        Open(left.first, right.end, OperandOpening::kCall, function);
        t_[left.end] = Made(Type::Operator, ",", false);
        closes_[right.end].push_back(Made(Type::Operator, ")", false));
    }

    // function(o) around an operand of an arithmetic operator.
    void Convert(Operand o, const char* function) {
        Open(o.first, o.end, OperandOpening::kConversion, function);
        closes_[o.end].push_back(Made(Type::Operator, ")", false));
    }

    // function(o) around an operand of a comparison or an aggregate.
    void Wrap(Operand o, const char* function) {
        Open(o.first, o.end, OperandOpening::kWrap, function);
        closes_[o.end].push_back(Made(Type::Operator, ")", false));
    }

    void Open(size_t first, size_t end, OperandOpening::Rank rank, const char* function) {
        opens_[first].push_back({end, rank, {Made(Type::Word, function, false), Made(Type::Operator, "(", false)}});
    }

    // What opens at token `first`, the outer first: the one reaching further, and of two reaching
    // as far the lower rank (a conversion reads the result of the call it surrounds: '1' + '2' -
    // '3' converts JetPlus('1', '2')). The first takes the token's space.
    Tokens OpensAt(size_t first) {
        auto& opens = opens_[first];
        std::stable_sort(opens.begin(), opens.end(), [](const OperandOpening& a, const OperandOpening& b) {
            return a.end != b.end ? a.end > b.end : a.rank < b.rank;
        });
        Tokens tokens;
        for (const OperandOpening& open : opens) tokens.insert(tokens.end(), open.tokens.begin(), open.tokens.end());
        if (!tokens.empty()) {
            tokens.front().spaceBefore = t_[first].spaceBefore;
            t_[first].spaceBefore = false;
        }
        return tokens;
    }

    // A truth an operator or a place reads as a value (a comparison's, Not's, And's: not a
    // field's, a literal's or a function's, which hold -1 already) becomes Jet's: True is -1.
    void ReadTruth(Operand o) {
        if (o.Empty() || o.end == o.first + 1 || !ComparesOrJoinsTruths(o) || IsNameChain(o) || IsCall(o)) return;
        auto type = [this](const std::string& source, const std::string& column) {
            return ColumnType(sources_, source, column, 0);
        };
        if (JetExpressionType::Of(t_, o.first, o.end, type) != dbBoolean) return;
        if (!truths_.insert({o.first, o.end}).second) return;
        Open(o.first, o.end, OperandOpening::kTruth, JetNumberFunctions::kTruth);
        truthCloses_[o.end].push_back(Made(Type::Operator, ")", false));
    }

    // A function whose result shows the value of a truth it is given, not only whether it holds
    // (Int(a = 1) is -1; IIf's condition is only tested).
    static bool ShowsArgumentValues(const JetToken& t) {
        return IsAnyOf(t, {"INT", "FIX", "ABS", "SGN", "ROUND", "CINT", "CLNG", "CDBL", "CSNG", "CCUR", "CBYTE",
                           "CSTR", "STR", "FORMAT", "HEX", "OCT", "CHOOSE", "NZ"});
    }

    // Each argument of the call whose arguments start at `first`, read as a truth.
    void ReadArgumentTruths(size_t first) {
        for (size_t k = first;; k = Item(k).end + 1) {
            ReadTruth(Item(k));
            if (!t_[Item(k).end].IsOperator(",")) return;
        }
    }

    // Whether `o` holds a comparison or a logical operator, without which it gives no truth of
    // SQLite's own.
    bool ComparesOrJoinsTruths(Operand o) const {
        for (size_t k = o.first; k < o.end; ++k)
            if (IsComparisonOperator(t_[k]) || IsAnyOf(t_[k], {"NOT", "AND", "OR", "LIKE", "IS", "BETWEEN", "IN"}))
                return true;
        return false;
    }

    // A function's name and its arguments in parentheses, alone.
    bool IsCall(Operand o) const {
        if (!IsName(t_[o.first]) || !t_[o.first + 1].IsOperator("(")) return false;
        return ClosingParenthesis(t_, o.first + 1, o.end) + 1 == o.end;
    }

    // The item of a list (an argument, an assignment's value) from token `first` to the next ","
    // of the list, its closing parenthesis or WHERE.
    Operand Item(size_t first) const {
        size_t k = first;
        for (int depth = 0; k < t_.size() && !t_[k].Is(Type::End) && !t_[k].IsOperator(";"); ++k) {
            if (t_[k].IsOperator("(")) ++depth;
            if (t_[k].IsOperator(")") && --depth < 0) break;
            if (depth == 0 && (t_[k].IsOperator(",") || t_[k].IsWord("WHERE"))) break;
        }
        return {first, k};
    }

    void After(size_t end, JetToken token) { after_[end].push_back(std::move(token)); }

    // Every table and saved query the statement reads or changes, and the items of its SELECT
    // lists but stars.
    void CollectSources(size_t start) {
        for (size_t i = start; i < t_.size(); ++i)
            if (t_[i].IsWord("SELECT")) {
                const JetSelect select(t_, i);
                sources_.insert(sources_.end(), select.Sources().begin(), select.Sources().end());
                derived_.insert(derived_.end(), select.DerivedTables().begin(), select.DerivedTables().end());
                for (const SelectItem& item : select.Items())
                    if (!item.star) listItems_.push_back({item.first, item.end});
            }
        const bool update = t_[start].IsWord("UPDATE");
        const bool remove = t_[start].IsWord("DELETE");
        for (size_t i = start; i + 1 < t_.size(); ++i) {
            const bool target = (update && i == start) || (remove && t_[i].IsWord("FROM"));
            if (!target || !IsName(t_[i + 1])) continue;
            SelectSource source;
            source.name = t_[i + 1].text;
            source.at = i + 1;
            sources_.push_back(source);
            break;
        }
    }

    // Puts the tokens made in place, from the last position back, so that earlier positions
    // stay where they were: at one position what closes an operand first, then what follows
    // one, then what closes a truth read as a value, then what ends a SELECT (its grouping, a
    // union's parenthesis), then what opens the next (OpensAt).
    void Apply() {
        std::map<size_t, Tokens> opened;
        for (const auto& entry : opens_) opened[entry.first] = OpensAt(entry.first);
        std::map<size_t, Tokens> inserts;
        for (auto* made : {&closes_, &after_, &truthCloses_, &tails_, &opened})
            for (auto& [at, tokens] : *made) inserts[at].insert(inserts[at].end(), tokens.begin(), tokens.end());
        for (auto it = inserts.rbegin(); it != inserts.rend(); ++it)
            t_.insert(t_.begin() + static_cast<long>(it->first), it->second.begin(), it->second.end());
    }

    Tokens& t_;
    const JetComparisons::ColumnType& columnType_;
    const JetComparisons::SourceWidth& width_;
    LikeWildcards wildcards_;
    std::vector<SelectSource> sources_;
    std::vector<Operand> listItems_;
    std::vector<DerivedTable> derived_;  // of every SELECT of the statement
    std::map<size_t, Tokens> closes_, after_, tails_;
    // What a truth read as a value closes with, after what follows its last operand (LIKE's
    // ESCAPE).
    std::map<size_t, Tokens> truthCloses_;
    std::set<std::pair<size_t, size_t>> truths_;
    std::set<size_t> assignments_;  // the "=" of each assignment of an UPDATE
    std::map<size_t, std::vector<OperandOpening>> opens_;
};

bool IsQueryStart(const JetToken& t) {
    return t.IsOperator("(") || t.IsWord("SELECT") || t.IsWord("TRANSFORM") || t.IsWord("INSERT")
           || t.IsWord("UPDATE") || t.IsWord("DELETE");
}

}  // namespace

size_t JetComparisons::OperandStart(const std::vector<JetToken>& tokens, size_t end) {
    size_t k = end;
    int depth = 0;
    for (; k > 0; --k) {
        const JetToken& t = tokens[k - 1];
        if (t.IsOperator(")")) {
            ++depth;
        } else if (t.IsOperator("(")) {
            if (depth == 0) break;
            --depth;
        } else if (depth == 0 && EndsAnOperand(tokens, k - 1)) {
            break;
        }
    }
    return k;
}

void JetComparisons::Rewrite(Tokens& tokens, size_t start, const ColumnType& columnType, LikeWildcards wildcards,
                             const SourceWidth& width) {
    if (start >= tokens.size() || !IsQueryStart(tokens[start])) return;
    Rewriter(tokens, columnType, width, wildcards).Run(start);
}

}  // namespace dao
