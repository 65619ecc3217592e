#include "platform/dao/JetSql.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "platform/dao/Constants.h"
#include "platform/dao/JetActionQuery.h"
#include "platform/dao/JetConcat.h"
#include "platform/dao/FieldType.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetExtremeQuery.h"
#include "platform/dao/JetFunctions.h"
#include "platform/dao/JetLexer.h"
#include "platform/dao/JetOperators.h"
#include "platform/dao/JetQuantifiedComparison.h"
#include "platform/dao/JetSelect.h"
#include "platform/dao/JetStoredValues.h"

namespace dao {

namespace {

using Type = JetToken::Type;
using Tokens = std::vector<JetToken>;

Tokens Tokenize(const std::string& sql) {
    auto tokens = JetLexer::Tokenize(sql);
    if (!tokens) RaiseJet(err::SyntaxInQueryExpression, sql);
    return *tokens;
}

// A statement whose parentheses do not pair (one never closed, or closed before it opens) is
// a syntax error; no reader of its clauses need look past its end for a parenthesis.
void RequirePairedParentheses(const Tokens& tokens, const std::string& sql) {
    long depth = 0;
    for (const JetToken& t : tokens) {
        if (t.IsOperator("(")) ++depth;
        else if (t.IsOperator(")") && --depth < 0) break;
    }
    if (depth != 0) RaiseJet(err::SyntaxInQueryExpression, sql);
}


bool IsChainSeparator(const JetToken& t) { return t.IsOperator("!") || t.IsOperator("."); }

// A reference without its brackets: what two spellings of one name share.
std::string ReferenceKey(const Tokens& tokens, size_t first, size_t end) {
    std::string key;
    for (size_t i = first; i < end; ++i) key += tokens[i].text;
    return key;
}

bool IsKeyword(const JetToken& t) { return IsClauseWord(t) || t.IsWord("NULL"); }

// The end (exclusive) of a reference that starts with the name at `i`: names joined by "!" or "."
// ([Forms]![Sales by Year Dialog]![BeginningDate], Orders.OrderID).
size_t ReferenceEnd(const Tokens& tokens, size_t i) {
    size_t end = i + 1;
    while (end + 1 < tokens.size() && IsChainSeparator(tokens[end]) && IsName(tokens[end + 1]))
        end += 2;
    return end;
}

// A reference's name as it was written ("Forms![Orders]!OrderID"); a single bracketed name loses
// its brackets.
std::string ReferenceName(const Tokens& tokens, size_t i, size_t end) {
    if (end == i + 1) return tokens[i].text;
    std::string name;
    for (size_t k = i; k < end; ++k)
        name += tokens[k].Is(Type::Name) ? "[" + tokens[k].text + "]" : tokens[k].text;
    return name;
}

// Index of the token after a PARAMETERS clause (0 when there is none).
size_t SkipParameters(const Tokens& tokens) {
    if (!tokens[0].IsWord("PARAMETERS")) return 0;
    for (size_t i = 1; i < tokens.size(); ++i)
        if (tokens[i].IsOperator(";")) return i + 1;
    RaiseJet(err::SyntaxInQueryExpression, "PARAMETERS");
}

// A statement begins (after its PARAMETERS clause) with one of Jet's statement words, or with a
// parenthesis opening a SELECT; any other text (a table's name run as SQL) is no statement.
// (An empty text is left to be what it was: a QueryDef's SQL may be empty.)
void RequireStatement(const Tokens& tokens, size_t start) {
    const JetToken& first = tokens[start];
    if (first.IsOperator("(") || first.Is(Type::End)) return;
    for (const char* word : {"SELECT", "TRANSFORM", "INSERT", "UPDATE", "DELETE", "CREATE", "ALTER", "DROP", "PROCEDURE"})
        if (first.IsWord(word)) return;
    RaiseJet(err::InvalidSqlStatement);
}

int ParameterType(const std::string& name) {
    static const std::pair<const char*, int> types[] = {
        {"BIT", dbBoolean}, {"YESNO", dbBoolean}, {"BOOLEAN", dbBoolean}, {"BYTE", dbByte},
        {"SHORT", dbInteger}, {"SMALLINT", dbInteger}, {"LONG", dbLong}, {"INTEGER", dbLong},
        {"INT", dbLong}, {"CURRENCY", dbCurrency}, {"MONEY", dbCurrency}, {"IEEESINGLE", dbSingle},
        {"SINGLE", dbSingle}, {"REAL", dbSingle}, {"IEEEDOUBLE", dbDouble}, {"DOUBLE", dbDouble},
        {"FLOAT", dbDouble}, {"DATETIME", dbDate}, {"DATE", dbDate}, {"TIME", dbDate},
        {"TEXT", dbText}, {"CHAR", dbText}, {"VARCHAR", dbText}, {"LONGTEXT", dbMemo},
        {"MEMO", dbMemo}, {"BINARY", dbBinary}, {"LONGBINARY", dbLongBinary},
        {"GUID", dbGUID}, {"VALUE", dbText}};
    for (const auto& [word, type] : types)
        if (EqualsNoCase(name, word)) return type;
    return dbText;
}

// The name SQLite knows a Jet function by whose own name is an SQLite keyword; nullptr for others.
const char* KeywordFunction(const JetToken& t) {
    const std::string name = FunctionName(t);
    if (EqualsNoCase(name, "LEFT")) return "JetLeft";
    if (EqualsNoCase(name, "RIGHT")) return "JetRight";
    if (EqualsNoCase(name, "ISNULL")) return "JetIsNull";
    return nullptr;
}

bool IsTextTypeWord(const JetToken& t) {
    for (const char* w : {"TEXT", "CHAR", "VARCHAR", "NVARCHAR", "NCHAR", "MEMO", "LONGTEXT",
                          "LONGCHAR", "NOTE", "NTEXT", "CHARACTER", "STRING", "ALPHANUMERIC"})
        if (t.IsWord(w)) return true;
    return false;
}

// A ";" that closes a SELECT inside parentheses, as Access keeps a subform's record source
// ("FROM (SELECT UnitID FROM Unit; ) AS U"): Jet reads past it.
void DropInnerSemicolons(Tokens& tokens) {
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (!tokens[i].IsOperator(";") || !tokens[i + 1].IsOperator(")")) continue;
        tokens[i + 1].spaceBefore = tokens[i + 1].spaceBefore || tokens[i].spaceBefore;
        tokens.erase(tokens.begin() + static_cast<long>(i));
    }
}

// An AutoNumber field made the key by a table constraint after it ("id COUNTER, ...,
// CONSTRAINT pk PRIMARY KEY (id)"), as Jet takes it: the counter's type word and the ")" that
// closes the constraint's list, where SQLite's AUTOINCREMENT goes, so that the key keeps the
// constraint's name. Nullopt when the table's key is no single counter field of it.
struct CounterKey {
    size_t type = 0, close = 0;
};
std::optional<CounterKey> TableKeyedCounter(const Tokens& tokens, size_t start) {
    std::vector<std::pair<std::string, size_t>> counters;  // a counter field's name, its type word
    std::optional<CounterKey> key;
    int depth = 0;
    for (size_t i = start; i + 1 < tokens.size(); ++i) {
        const JetToken& t = tokens[i];
        if (t.IsOperator("(")) ++depth;
        else if (t.IsOperator(")")) --depth;
        const bool itemStart = depth == 1 && (t.IsOperator("(") || t.IsOperator(","));
        if (!itemStart || !IsName(tokens[i + 1])) continue;
        size_t k = i + 1;
        if (tokens[k].IsWord("CONSTRAINT")) k += 2;
        if (tokens[k].IsWord("PRIMARY") && tokens[k + 1].IsWord("KEY") && tokens[k + 2].IsOperator("(")
            && IsName(tokens[k + 3]) && tokens[k + 4].IsOperator(")")) {
            auto counter = std::find_if(counters.begin(), counters.end(),
                                        [&](const auto& c) { return EqualsNoCase(c.first, tokens[k + 3].text); });
            if (counter == counters.end()) return std::nullopt;
            key = CounterKey{counter->second, k + 4};
        } else if (JetTableKeys::IsCounterType(tokens[i + 2])) {
            counters.emplace_back(tokens[i + 1].text, i + 2);
        }
    }
    return key;
}

// A word Jet SQL reads as part of its grammar in a query, never as a name.
bool IsQueryWord(const JetToken& t) {
    return IsKeyword(t) || t.IsWord("MOD") || t.IsWord("EXISTS") || t.IsWord("ANY") || t.IsWord("SOME")
           || t.IsWord("PERCENT") || t.IsWord("OWNERACCESS") || t.IsWord("OPTION");
}

// A statement whose words are names unless Jet's grammar has them: a query, not DDL (whose
// column types are words of their own).
bool IsQuery(const Tokens& tokens, size_t start) {
    const JetToken& t = tokens[start];
    return t.IsOperator("(") || t.IsWord("SELECT") || t.IsWord("TRANSFORM") || t.IsWord("INSERT")
           || t.IsWord("UPDATE") || t.IsWord("DELETE");
}

// An aggregate's name with its "(" (tokens end with an End token, so `i` + 1 is one).
bool IsAggregateCall(const Tokens& tokens, size_t i) {
    return i + 1 < tokens.size() && IsAggregateName(tokens[i]) && tokens[i + 1].IsOperator("(");
}

// Whether the list of the SELECT `shape` has * or source.*.
bool ListsStar(const JetSelect& shape) {
    return std::any_of(shape.Items().begin(), shape.Items().end(), [](const SelectItem& item) { return item.star; });
}

class Translator {
public:
    Translator(Tokens tokens, const std::vector<std::string>& parameters, ParameterStyle style,
               JetComparisons::ColumnType columnType)
        : tokens_(std::move(tokens)), parameters_(parameters), style_(style), columnType_(std::move(columnType)),
          pieces_(tokens_.size()) {
        for (const auto& p : parameters_) keys_.push_back(JetSql::ParameterKey(p));
    }

    TranslatedSql Run() {
        size_t start = SkipParameters(tokens_);
        ddl_ = tokens_[start].IsWord("CREATE") && tokens_[start + 1].IsWord("TABLE");
        if (ddl_) counterKey_ = TableKeyedCounter(tokens_, start);
        if (ddl_ || AddsColumn(start)) {
            tableKeys_.emplace(tokens_, start);
            out_.keyIndexes = tableKeys_->Indexes();
            out_.foreignKeys = tableKeys_->ForeignKeys();
            out_.requiredTable = tableKeys_->Table();
            out_.requiredFields = tableKeys_->RequiredFields();
            if (auto seed = tableKeys_->CounterSeed()) out_.counterSeed = std::make_pair(tableKeys_->Table(), *seed);
        }
        tableDefinition_ = (tokens_[start].IsWord("CREATE") || tokens_[start].IsWord("ALTER")
                            || tokens_[start].IsWord("DROP"))
                           && tokens_[start + 1].IsWord("TABLE");
        index_ = tokens_[start].IsWord("CREATE")
                 && (tokens_[start + 1].IsWord("INDEX")
                     || (tokens_[start + 1].IsWord("UNIQUE") && tokens_[start + 2].IsWord("INDEX")));
        if (index_) return TranslateIndex(start);
        if (tokens_[start].IsWord("DROP") && tokens_[start + 1].IsWord("INDEX")) return TranslateDropIndex(start + 2);
        if (tokens_[start].IsWord("ALTER") && tokens_[start + 1].IsWord("TABLE") && IsName(tokens_[start + 2])
            && tokens_[start + 4].IsWord("CONSTRAINT")) {
            if (tokens_[start + 3].IsWord("ADD")) return TranslateAddConstraint(start + 2);
            if (tokens_[start + 3].IsWord("DROP")) return TranslateDropConstraint(start + 2);
        }
        quoteNames_ = IsQuery(tokens_, start);
        for (size_t i = start; i + 1 < tokens_.size(); ++i) {
            if (!tokens_[i].IsWord("SELECT")) continue;
            if (tokens_[i + 1].IsWord("DISTINCTROW")) PlanDistinctRow(i);
            PlanUnionPart(i);
        }
        size_t i = start;
        for (; i < tokens_.size() && !tokens_[i].Is(Type::End); ++i) {
            const JetToken& t = tokens_[i];
            PutLimitMarker(i);
            PutClose(i);
            if (t.IsWord("TOP") && i > start && i + 1 < tokens_.size()
                && tokens_[i + 1].Is(Type::Number)
                && (tokens_[i - 1].IsWord("SELECT") || tokens_[i - 1].IsWord("DISTINCT")
                    || tokens_[i - 1].IsWord("DISTINCTROW"))) {
                i = PlanTop(i);
                continue;
            }
            if (t.IsOperator(";") && RestIsEmpty(i + 1)) break;
            if (tableKeys_ && tableKeys_->Dropped(i)) continue;
            current_ = i;
            if (auto keyed = rowidSources_.find(i); keyed != rowidSources_.end()) {
                Put(keyed->second, t.spaceBefore);
                continue;
            }
            if (size_t end = ParameterChain(i)) {
                i = end - 1;
                continue;
            }
            Emit(t, i);
        }
        for (size_t end = i; end < tokens_.size(); ++end) {
            PutLimitMarker(end);
            PutClose(end);
        }
        JetOperators::Rewrite(tokens_, pieces_);
        WriteLimits();
        out_.sql = JetConcat::Join(tokens_, pieces_);
        return out_;
    }

private:
    // A SELECT's TOP n [PERCENT]: where its list, FROM clause and ORDER BY lie, and the token
    // its LIMIT is written before.
    struct Top {
        size_t select = 0, listFirst = 0, order = 0, end = 0;  // order == end: no ORDER BY
        std::string count;
        bool percent = false;
        bool marked = false;
    };

    // Reads TOP n [PERCENT] at `top` (its tokens are written as nothing); returns its last token.
    size_t PlanTop(size_t top) {
        Top plan;
        plan.select = top - 1;
        if (!tokens_[plan.select].IsWord("SELECT")) --plan.select;
        plan.count = tokens_[top + 1].text;
        size_t last = top + 1;
        plan.percent = tokens_[last + 1].IsWord("PERCENT");
        if (plan.percent) ++last;
        plan.listFirst = last + 1;
        bool grouped = false;
        plan.order = JetSelect::ClausesEnd(tokens_, JetSelect(tokens_, plan.select).ListEnd(), grouped);
        plan.end = tokens_[plan.order].IsWord("ORDER") ? OrderByEnd(plan.order) : plan.order;
        tops_.push_back(plan);
        return last;
    }

    // The end of the ORDER BY at `order`: a UNION, the parenthesis closing its SELECT, a ";"
    // or the end.
    size_t OrderByEnd(size_t order) const {
        int depth = 0;
        for (size_t i = order; i < tokens_.size(); ++i) {
            const JetToken& t = tokens_[i];
            if (t.IsOperator("(")) ++depth;
            else if (t.IsOperator(")") && --depth < 0) return i;
            if (depth == 0 && (t.IsWord("UNION") || t.IsOperator(";") || t.Is(Type::End))) return i;
        }
        return tokens_.size() - 1;
    }

    // A SELECT of a union that is not the last, with an ORDER BY or a TOP of its own, is made a
    // table of its own: SQLite orders and limits only the whole union. Its ORDER BY then orders
    // its own rows (and tells which rows its TOP keeps); the rows of the union are in the order
    // of the ORDER BY after the last SELECT, where there is one.
    void PlanUnionPart(size_t select) {
        bool grouped = false;
        const size_t order = JetSelect::ClausesEnd(tokens_, JetSelect(tokens_, select).ListEnd(), grouped);
        const bool ordered = tokens_[order].IsWord("ORDER");
        const size_t end = ordered ? OrderByEnd(order) : order;
        if (!tokens_[end].IsWord("UNION") || (!ordered && !HasTop(select))) return;
        SqlPiece& piece = pieces_[select];
        piece.text = "SELECT * FROM (" + piece.text;
        piece.spaceBefore = tokens_[select].spaceBefore;
        closes_.insert(end);
    }

    bool HasTop(size_t select) const {
        size_t i = select + 1;
        if (tokens_[i].IsWord("DISTINCT") || tokens_[i].IsWord("DISTINCTROW") || tokens_[i].IsWord("ALL")) ++i;
        return tokens_[i].IsWord("TOP") && tokens_[i + 1].Is(Type::Number);
    }

    // The parenthesis that closes a union's SELECT made a table, after its LIMIT.
    void PutClose(size_t i) {
        if (!closes_.erase(i)) return;
        const size_t saved = std::exchange(current_, i);
        Put(")", true);
        current_ = saved;
    }

    static std::string LimitMarker(size_t k) { return "\x01LIMIT" + std::to_string(k) + "\x01"; }

    // Where a TOP's LIMIT goes, a marker in the piece of the token it precedes, for WriteLimits
    // to replace once every piece before it is final.
    void PutLimitMarker(size_t i) {
        for (size_t k = 0; k < tops_.size(); ++k) {
            if (tops_[k].end != i || tops_[k].marked) continue;
            tops_[k].marked = true;
            size_t saved = current_;
            current_ = i;
            Put(LimitMarker(k), true);
            current_ = saved;
        }
    }

    void WriteLimits() {
        for (size_t k = 0; k < tops_.size(); ++k) {
            for (SqlPiece& piece : pieces_) {
                size_t at = piece.text.find(LimitMarker(k));
                if (at != std::string::npos)
                    piece.text.replace(at, LimitMarker(k).size(), Limit(tops_[k]));
            }
        }
    }

    // Jet's TOP n keeps the first n rows in the order given and every row that ties with the
    // last of them on the ORDER BY; TOP n PERCENT keeps n percent of the rows, rounded up, ties
    // likewise. SQLite's LIMIT takes the number of rows that makes: the rows of the same SELECT
    // ranked by the same order and counted up to the rank.
    std::string Limit(const Top& top) const {
        const bool ordered = top.order != top.end;
        if (!ordered && !top.percent) return "LIMIT " + top.count;
        JetSelect shape(tokens_, top.select);
        const bool grouped = Groups(shape);
        size_t from = shape.ListEnd();
        while (from < top.order && !tokens_[from].IsWord("FROM")) ++from;  // past INTO
        std::string list = JetConcat::Join(tokens_, pieces_, top.listFirst, shape.ListEnd());
        std::string rest = JetConcat::Join(tokens_, pieces_, from, top.order);
        if (auto g = groupings_.find(top.order); g != groupings_.end()) rest += " " + g->second;
        const bool distinct = tokens_[top.select + 1].IsWord("DISTINCT") || distinctAsRows_.count(top.select + 1);
        if (distinct && !grouped && !ListsStar(shape)) {
            rest += " GROUP BY ";
            for (size_t n = 1; n <= shape.Items().size(); ++n) rest += (n > 1 ? ", " : "") + std::to_string(n);
        }
        std::string rank = ordered ? "RANK() OVER (ORDER BY " + OrderKeys(shape, top) + ")" : "ROW_NUMBER() OVER ()";
        std::string share = "qv_rows * " + top.count + " / 100.0";
        std::string count = top.percent ? "CAST(" + share + " AS INTEGER) + (" + share + " > CAST(" + share + " AS INTEGER))" : top.count;
        return "LIMIT (SELECT COUNT(*) FROM (SELECT " + list + ", " + rank + " AS qv_rank, COUNT(*) OVER () AS qv_rows "
               + rest + ") WHERE qv_rank <= " + count + ")";
    }

    // The ORDER BY of a TOP's SELECT as a window's order, which cannot read the list's aliases:
    // a name that is an alias stands for its item's expression, as the ORDER BY reads it.
    std::string OrderKeys(const JetSelect& shape, const Top& top) const {
        std::vector<SqlPiece> pieces = pieces_;
        for (size_t k = top.order + 2; k < top.end; ++k) {
            const JetToken& t = tokens_[k];
            if (!IsName(t) || IsQueryWord(t) || IsChainSeparator(tokens_[k - 1]) || IsChainSeparator(tokens_[k + 1])
                || tokens_[k + 1].IsOperator("("))
                continue;
            for (const SelectItem& item : shape.Items())
                if (!item.alias.empty() && EqualsNoCase(item.alias, t.text))
                    pieces[k].text = "(" + JetConcat::Join(tokens_, pieces_, item.first, item.end) + ")";
        }
        return JetConcat::Join(tokens_, pieces, top.order + 2, top.end);
    }

    bool RestIsEmpty(size_t i) const {
        for (; i < tokens_.size(); ++i)
            if (!tokens_[i].Is(Type::End) && !tokens_[i].IsOperator(";")) return false;
        return true;
    }

    // Appends to what the current token becomes.
    void Put(const std::string& text, bool space) {
        SqlPiece& piece = pieces_[current_];
        if (piece.text.empty()) piece.spaceBefore = space;
        AppendPiece(piece.text, text, space);
    }

    // A parameter named by the chain of names at `i` is written as a marker (or, in a view, as
    // a call that reads the value); returns the end of the chain, or 0 when it names none. A
    // name that can only be a name where it stands (an alias after AS, as an append query names
    // each parameter it selects "[p] AS p"; a table after INTO) is no parameter.
    size_t ParameterChain(size_t i) {
        const JetToken& t = tokens_[i];
        if (!IsName(t) || IsKeyword(t) || t.nameOnly || (i > 0 && IsChainSeparator(tokens_[i - 1]))) return 0;
        size_t end = ReferenceEnd(tokens_, i);
        std::string key = ReferenceKey(tokens_, i, end);
        for (size_t k = 0; k < keys_.size(); ++k) {
            if (!EqualsNoCase(keys_[k], key)) continue;
            Put(Marker(parameters_[k]), t.spaceBefore);
            return end;
        }
        return 0;
    }

    std::string Marker(const std::string& name) {
        if (style_ == ParameterStyle::ValueCall)
            return std::string(JetSql::kParameterFunction) + "(" + JetSql::QuoteText(JetSql::ParameterKey(name)) + ")";
        for (size_t k = 0; k < out_.parameterNames.size(); ++k)
            if (EqualsNoCase(out_.parameterNames[k], name)) return "?" + std::to_string(k + 1);
        out_.parameterNames.push_back(name);
        return "?" + std::to_string(out_.parameterNames.size());
    }

    void Emit(const JetToken& t, size_t i) {
        bool space = t.spaceBefore;
        switch (t.type) {
        case Type::Name:
        case Type::Word: {
            if (t.Is(Type::Name) || NamedByDefinition(i)) {
                Put(JetSql::Quote(t.text), space);
            } else if (t.IsWord("TRUE") || t.IsWord("YES")) {
                Put("-1", space);
            } else if (t.IsWord("FALSE") || t.IsWord("NO")) {
                Put("0", space);
            } else if (const char* renamed = KeywordFunction(t); renamed && tokens_[i + 1].IsOperator("(")) {
                Put(renamed, space);
            } else if (t.IsWord("DISTINCTROW")) {
                if (distinctAsRows_.count(i)) Put("DISTINCT", space);
            } else if (quoteNames_ && (t.nameOnly || (!IsQueryWord(t) && !tokens_[i + 1].IsOperator("(")))) {
                Put(JetSql::Quote(t.text), space);
            } else if (ddl_ && JetTableKeys::IsCounterType(t)) {
                if (counterKey_ && counterKey_->type == i) {
                    Put("INTEGER", space);
                } else {
                    // An AutoNumber numbers the rows: SQLite's key, named by its own constraint.
                    const std::string key = tableKeys_->CounterKey(i).value_or("");
                    Put("INTEGER" + (key.empty() ? std::string() : " CONSTRAINT " + JetSql::Quote(key))
                            + " PRIMARY KEY AUTOINCREMENT",
                        space);
                }
            } else if (ddl_ && IsTextTypeWord(t)) {
                Put(t.IsWord("MEMO") ? "LONGTEXT" : t.text, space);
                size_t j = i + 1;
                if (tokens_[j].IsOperator("(")) {
                    pendingCollate_ = true;  // after the closing parenthesis of the size
                } else {
                    Put("COLLATE NOCASE", true);
                }
            } else if (ddl_ && (t.IsWord("YESNO") || t.IsWord("BIT") || t.IsWord("LOGICAL"))) {
                Put("BOOLEAN", space);
            } else if (tokens_[i + 1].IsOperator("(")) {
                if (quoteNames_ && JetFunctions::IsEngineOnly(FunctionName(t)))
                    RaiseJet(err::UndefinedFunction, FunctionName(t));
                Put(FunctionName(t), space);
            } else {
                Put(t.text, space);
            }
            return;
        }
        case Type::Text: Put(JetSql::QuoteText(t.text), space); return;
        case Type::Date: {
            auto date = JetDate::FromLiteral(t.text);
            if (!date) RaiseJet(err::SyntaxInQueryExpression, "#" + t.text + "#");
            Put(JetSql::QuoteText(JetDate::ToStorage(*date)), space);
            return;
        }
        case Type::Number: Put(t.text, space); return;
        case Type::Operator:
            if (counterKey_ && counterKey_->close == i) Put("AUTOINCREMENT", true);
            if (t.text == "&") Put("||", space);
            else if (t.text == "!") Put(".", space);
            else Put(t.text, space);
            if (pendingCollate_ && t.text == ")") {
                Put("COLLATE NOCASE", true);
                pendingCollate_ = false;
            }
            return;
        case Type::End: return;
        }
    }

    // A word a table's definition names something with: the table, a column (first in its
    // definition, or in the list of a key), a constraint, a referenced table.
    bool NamedByDefinition(size_t i) const {
        if (!tableDefinition_ || i == 0) return false;
        const JetToken& t = tokens_[i];
        const JetToken& before = tokens_[i - 1];
        for (const char* w : {"TABLE", "COLUMN", "CONSTRAINT", "REFERENCES"})
            if (before.IsWord(w)) return true;
        for (const char* w : {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK", "KEY", "COLUMN"})
            if (t.IsWord(w)) return false;
        return before.IsWord("ADD") || (ddl_ && (before.IsOperator("(") || before.IsOperator(",")));
    }

    // SELECT DISTINCTROW leaves out a row whose records of the tables it shows fields of are
    // those of a row before; rows are never made one for equal values of other fields. Reading
    // one table, or showing fields of every table it reads, or grouping, it changes nothing and
    // is dropped; otherwise the rows are grouped by the records of the tables shown (and by
    // the shown values, which those records fix, and which alone tell apart the rows of a saved
    // query, whose rows have no record number). A list with a column whose table is not named
    // leaves the records unknown: its rows are made distinct by their values, the nearest. So
    // are those of a list with source.*, whose values hold the records' keys (and a saved
    // query's rows, which have no record number to group by).
    void PlanDistinctRow(size_t select) {
        JetSelect shape(tokens_, select);
        bool grouping = false;
        const size_t end = JetSelect::ClausesEnd(tokens_, shape.ListEnd(), grouping);
        const bool grouped = Groups(shape);
        const auto shown = shape.ShownSources();
        const auto& sources = shape.Sources();
        const bool everySource = shown && std::find(shown->begin(), shown->end(), false) == shown->end();
        if (grouped || sources.size() < 2 || everySource) return;
        if (!shown || ListsStar(shape)) {
            distinctAsRows_.insert(select + 1);
            return;
        }
        std::string keys;
        for (size_t s = 0; s < sources.size(); ++s) {
            if (!(*shown)[s]) continue;
            if (sources[s].nested) KeepRecordNumber(sources[s]);
            keys += (keys.empty() ? "" : ", ") + JetSql::Quote(sources[s].Label()) + "."
                    + (sources[s].nested ? kRecordNumber : "rowid");
        }
        for (size_t n = 1; n <= shape.Items().size(); ++n) keys += ", " + std::to_string(n);
        SqlPiece& piece = pieces_[end];
        groupings_[end] = "GROUP BY " + keys;
        piece.text = groupings_[end] + piece.text;
        piece.spaceBefore = true;
    }

    // A table of a join in parentheses shows SQLite no record number (rowid): the table is
    // read through a SELECT that names it, under the table's own name or its alias.
    static constexpr const char* kRecordNumber = "\"qv_rowid\"";
    void KeepRecordNumber(const SelectSource& source) {
        std::string text = std::string("(SELECT *, rowid AS ") + kRecordNumber + " FROM " + JetSql::Quote(source.name) + ")";
        if (source.alias.empty()) text += " AS " + JetSql::Quote(source.name);
        rowidSources_[source.at] = text;
    }

    // Whether the SELECT `shape` reads groups its rows: GROUP BY, HAVING or an aggregate in its list.
    bool Groups(const JetSelect& shape) const {
        bool grouped = false;
        JetSelect::ClausesEnd(tokens_, shape.ListEnd(), grouped);
        for (const auto& item : shape.Items())
            for (size_t k = item.first; k < item.end; ++k) grouped = grouped || IsAggregateCall(tokens_, k);
        return grouped;
    }

    // ALTER TABLE table ADD [COLUMN] definition (not ADD CONSTRAINT).
    bool AddsColumn(size_t start) const {
        return start + 4 < tokens_.size() && tokens_[start].IsWord("ALTER") && tokens_[start + 1].IsWord("TABLE")
               && tokens_[start + 3].IsWord("ADD") && !tokens_[start + 4].IsWord("CONSTRAINT");
    }

    // CREATE [UNIQUE] INDEX name ON table (columns) [WITH PRIMARY | DISALLOW NULL | IGNORE NULL]:
    // index names belong to their table, so the SQLite name is "table.name".
    TranslatedSql TranslateIndex(size_t start) {
        size_t i = start + 1;
        bool unique = tokens_[i].IsWord("UNIQUE");
        if (unique) ++i;
        ++i;  // INDEX
        const JetToken& name = tokens_[i++];
        if (!IsName(name) || !tokens_[i++].IsWord("ON") || !IsName(tokens_[i]))
            RaiseJet(err::InvalidSqlStatement);
        const std::string table = tokens_[i++].text;
        return MadeIndex(table, name.text, unique, false, i);
    }

    // ALTER TABLE table ADD CONSTRAINT name PRIMARY KEY (columns) | UNIQUE (columns): the
    // table's index of that name, as CREATE INDEX makes it.
    TranslatedSql TranslateAddConstraint(size_t at) {
        const std::string table = tokens_[at].text;
        const JetToken& name = tokens_[at + 3];
        size_t i = at + 4;
        const bool primary = tokens_[i].IsWord("PRIMARY") && tokens_[i + 1].IsWord("KEY");
        if (primary) i += 2;
        else if (tokens_[i].IsWord("UNIQUE")) ++i;
        else if (tokens_[i].IsWord("FOREIGN")) return AddForeignKey(at - 2);
        else RaiseJet(err::InvalidSqlStatement);  // a CHECK
        if (!IsName(name) || !tokens_[i].IsOperator("(")) RaiseJet(err::InvalidSqlStatement);
        return MadeIndex(table, name.text, true, primary, i);
    }

    // ALTER TABLE table ADD CONSTRAINT name FOREIGN KEY (fields) REFERENCES ...: a relationship
    // made by the engine; no SQL of its own.
    TranslatedSql AddForeignKey(size_t start) {
        JetTableKeys keys(tokens_, start);
        out_.foreignKeys = keys.ForeignKeys();
        out_.sql.clear();
        return out_;
    }

    // DROP INDEX name ON table.
    TranslatedSql TranslateDropIndex(size_t at) {
        if (!IsName(tokens_[at]) || !tokens_[at + 1].IsWord("ON") || !IsName(tokens_[at + 2]))
            RaiseJet(err::InvalidSqlStatement);
        RequireEnd(at + 3);
        out_.droppedIndex = TranslatedSql::NamedIndex{tokens_[at + 2].text, tokens_[at].text};
        return out_;
    }

    // ALTER TABLE table DROP CONSTRAINT name: the table's index of that name.
    TranslatedSql TranslateDropConstraint(size_t at) {
        if (!IsName(tokens_[at + 3])) RaiseJet(err::InvalidSqlStatement);
        RequireEnd(at + 4);
        out_.droppedIndex = TranslatedSql::NamedIndex{tokens_[at].text, tokens_[at + 3].text};
        return out_;
    }

    // Whether an index key of `field` compares text: a field the table declares of another type
    // (a number, a date) is indexed in its own order, which a lookup of it by value can use; a
    // Text or Memo field, or one whose type is not known, keeps the engine's NOCASE key.
    bool MayHoldText(const std::string& table, const std::string& field) const {
        if (!columnType_) return true;
        const std::optional<int> type = columnType_({SelectSource{table, {}, 0, false}}, {}, field);
        return !type || *type == dbText || *type == dbMemo;
    }

    // Nothing but a closing ; may follow token `i`.
    void RequireEnd(size_t i) const {
        if (i < tokens_.size() && tokens_[i].IsOperator(";")) ++i;
        if (i < tokens_.size() && !tokens_[i].Is(Type::End)) RaiseJet(err::InvalidSqlStatement);
    }

    // The index `name` of `table` over the columns listed from token `i` on, up to a WITH (whose
    // PRIMARY makes it the table's primary key, and whose DISALLOW NULL refuses Null) or the end.
    TranslatedSql MadeIndex(const std::string& table, const std::string& name, bool unique, bool primary, size_t i) {
        std::string columns;
        std::vector<std::string> fields;
        bool required = primary;
        for (; i < tokens_.size() && !tokens_[i].Is(Type::End); ++i) {
            if (tokens_[i].IsWord("WITH")) {
                for (size_t j = i + 1; j < tokens_.size(); ++j) {
                    if (tokens_[j].IsWord("PRIMARY")) unique = primary = required = true;
                    if (tokens_[j].IsWord("DISALLOW")) required = true;
                }
                break;
            }
            if (tokens_[i].IsOperator(";")) break;
            const JetToken& t = tokens_[i];
            if (IsName(t) && !t.IsWord("ASC") && !t.IsWord("DESC")) fields.push_back(t.text);
            std::string text = t.Is(Type::Name) || (t.Is(Type::Word) && !t.IsWord("ASC")
                                                    && !t.IsWord("DESC"))
                                   ? JetSql::Quote(t.text) + (MayHoldText(table, t.text) ? " COLLATE NOCASE" : "")
                                   : t.text;
            if (t.Is(Type::Name) || t.Is(Type::Word)) {
                if (t.IsWord("ASC") || t.IsWord("DESC")) text = t.text;
            }
            columns += (t.spaceBefore && !columns.empty() ? " " : "") + text;
        }
        out_.sql = std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX "
                   + JetSql::Quote(table + "." + name) + " ON " + JetSql::Quote(table) + " "
                   + columns;
        out_.madeIndex = TranslatedSql::NamedIndex{table, name};
        if (required) out_.keyIndexes.push_back(KeyIndex{table, name, fields, primary, required, unique, out_.sql});
        return out_;
    }

    Tokens tokens_;
    std::vector<std::string> parameters_;
    std::vector<std::string> keys_;  // the parameters' keys, in the same order
    ParameterStyle style_;
    JetComparisons::ColumnType columnType_;  // the DAO type of a table's field, for index keys
    TranslatedSql out_;
    std::vector<SqlPiece> pieces_;  // what each token became, put together at the end
    size_t current_ = 0;
    bool ddl_ = false;
    std::optional<CounterKey> counterKey_;  // a counter keyed by a table constraint
    std::optional<JetTableKeys> tableKeys_;  // CREATE TABLE, ALTER TABLE ... ADD [COLUMN]
    bool tableDefinition_ = false;  // CREATE, ALTER or DROP TABLE
    bool index_ = false;
    bool pendingCollate_ = false;
    bool quoteNames_ = false;
    std::set<size_t> distinctAsRows_;  // DISTINCTROW tokens kept as DISTINCT
    std::map<size_t, std::string> groupings_;  // DISTINCTROW's GROUP BY, by the token it precedes
    std::map<size_t, std::string> rowidSources_;  // DISTINCTROW's tables read with their rowid, by name token
    std::set<size_t> closes_;  // tokens a union's SELECT made a table ends before
    std::vector<Top> tops_;
};

// `text` between two `quote`s, a quote in it doubled.
std::string Enclosed(const std::string& text, char quote) {
    std::string out(1, quote);
    for (char c : text) {
        if (c == quote) out += quote;
        out += c;
    }
    return out + quote;
}

}  // namespace

std::string JetSql::Quote(const std::string& name) { return Enclosed(name, '"'); }

std::string JetSql::QuoteText(const std::string& text) { return Enclosed(text, '\''); }

std::string JetSql::LikeEscape(LikeWildcards wildcards) {
    return wildcards == LikeWildcards::Percent ? "ESCAPE '%'" : "ESCAPE '*'";
}

TranslatedSql JetSql::Translate(const std::string& jetSql, const std::vector<std::string>& parameters,
                                ParameterStyle style, const TranslationContext& context) {
    Tokens tokens = Tokenize(jetSql);
    RequirePairedParentheses(tokens, jetSql);
    DropInnerSemicolons(tokens);
    const size_t start = SkipParameters(tokens);
    RequireStatement(tokens, start);
    JetActionQuery::Rewrite(tokens, start, context);
    const std::vector<ParameterInfo> declared = Parameters(jetSql);
    const JetComparisons::ColumnType typed = WithDeclaredTypes(declared, context.columnType);
    JetStoredValues::Rewrite(tokens, start, context, typed);
    const auto madeTable = JetActionQuery::TakeMakeTable(tokens, start);
    JetSelect::NameColumns(tokens);
    JetSelect::ExpandAliases(tokens, context.isField);
    JetQuantifiedComparison::Rewrite(tokens, start);
    JetExtremeQuery::Rewrite(tokens, start, context);
    JetComparisons::Rewrite(tokens, start, typed, context.wildcards,
                            context.sourceWidth);
    std::vector<std::string> names = parameters;
    for (const auto& p : declared) names.push_back(p.name);
    TranslatedSql out = Translator(std::move(tokens), names, style, context.columnType).Run();
    // A make-table query makes its table of the SELECT's rows; SQLite refuses a table that
    // exists, which is Jet's 3010.
    if (madeTable) {
        out.sql = "CREATE TABLE " + Quote(*madeTable) + " AS " + out.sql;
        out.madeTable = *madeTable;
    }
    return out;
}

size_t JetSql::StatementStart(const std::vector<JetToken>& tokens) { return SkipParameters(tokens); }

JetComparisons::ColumnType JetSql::WithDeclaredTypes(const std::vector<ParameterInfo>& declared,
                                                     JetComparisons::ColumnType columnType) {
    if (declared.empty()) return columnType;
    return [declared, columnType](const std::vector<SelectSource>& sources, const std::string& source,
                                  const std::string& column) -> std::optional<int> {
        const std::string name = source.empty() ? column : source + "." + column;
        for (const ParameterInfo& p : declared)
            if (SameParameter(p.name, name)) return p.type;
        return columnType ? columnType(sources, source, column) : std::nullopt;
    };
}

bool JetSql::IsNameChain(const std::string& name) {
    auto tokens = JetLexer::Tokenize(name);
    return tokens && tokens->size() >= 2 && IsName((*tokens)[0]) && (*tokens)[ReferenceEnd(*tokens, 0)].Is(Type::End);
}

std::string JetSql::ParameterKey(const std::string& name) {
    if (!IsNameChain(name)) return name;
    auto tokens = JetLexer::Tokenize(name);
    return ReferenceKey(*tokens, 0, ReferenceEnd(*tokens, 0));
}

std::vector<std::pair<std::string, std::string>> JetSql::NameChains(const std::string& jetSql) {
    std::vector<std::pair<std::string, std::string>> chains;
    auto maybe = JetLexer::Tokenize(jetSql);
    if (!maybe) return chains;
    const Tokens& tokens = *maybe;
    for (size_t i = SkipParameters(tokens); i < tokens.size(); ++i) {
        if (!IsName(tokens[i]) || IsKeyword(tokens[i])) continue;
        if (i > 0 && IsChainSeparator(tokens[i - 1])) continue;
        size_t end = ReferenceEnd(tokens, i);
        std::string dotted;
        for (size_t k = i; k < end; k += 2) dotted += (dotted.empty() ? "" : ".") + tokens[k].text;
        chains.emplace_back(dotted, ReferenceName(tokens, i, end));
        i = end - 1;
    }
    return chains;
}

bool JetSql::SameParameter(std::string_view a, std::string_view b) {
    return EqualsNoCase(ParameterKey(std::string(a)), ParameterKey(std::string(b)));
}

std::vector<ParameterInfo> JetSql::Parameters(const std::string& jetSql) {
    Tokens tokens = Tokenize(jetSql);
    std::vector<ParameterInfo> out;
    size_t end = SkipParameters(tokens);
    size_t i = 1;
    while (i + 1 < end) {
        ParameterInfo p;
        if (!IsName(tokens[i])) RaiseJet(err::SyntaxInQueryExpression, "PARAMETERS");
        const size_t nameEnd = ReferenceEnd(tokens, i);
        p.name = ReferenceName(tokens, i, nameEnd);
        i = nameEnd;
        p.type = dbText;
        if (IsName(tokens[i]) && !tokens[i].IsOperator(",")) {
            p.type = ParameterType(tokens[i++].text);
            if (tokens[i].IsOperator("(")) {
                while (i < end && !tokens[i].IsOperator(")")) ++i;
                ++i;
            }
        }
        out.push_back(p);
        if (tokens[i].IsOperator(",")) ++i;
        else break;
    }
    return out;
}

int JetSql::QueryType(const std::string& jetSql) {
    Tokens tokens = Tokenize(jetSql);
    size_t i = SkipParameters(tokens);
    const JetToken& first = tokens[i];
    RequireStatement(tokens, i);
    if (first.IsWord("TRANSFORM")) return dbQCrosstab;
    if (first.IsWord("DELETE")) return dbQDelete;
    if (first.IsWord("UPDATE")) return dbQUpdate;
    if (first.IsWord("INSERT")) return dbQAppend;
    if (first.IsWord("CREATE") || first.IsWord("ALTER") || first.IsWord("DROP")) return dbQDDL;
    if (first.IsWord("PROCEDURE")) return dbQProcedure;
    bool select = first.IsWord("SELECT") || first.IsOperator("(");
    if (!select) return dbQSelect;
    int depth = 0;
    bool into = false;
    for (size_t j = i; j < tokens.size(); ++j) {
        const JetToken& t = tokens[j];
        if (t.IsOperator("(")) ++depth;
        else if (t.IsOperator(")")) --depth;
        else if (depth == 0 && t.IsWord("UNION")) return dbQSetOperation;
        else if (depth == 0 && t.IsWord("INTO")) into = true;
    }
    return into ? dbQMakeTable : dbQSelect;
}

int JetSql::ActionType(const std::string& jetSql) {
    const int type = QueryType(jetSql);
    if (type == dbQSelect || type == dbQSetOperation || type == dbQCrosstab) RaiseJet(err::CannotExecuteSelect);
    return type;
}

bool JetSql::Updatable(const std::string& jetSql) {
    auto maybe = JetLexer::Tokenize(jetSql);
    if (!maybe) return false;
    const Tokens& tokens = *maybe;
    size_t i = SkipParameters(tokens);
    if (!tokens[i].IsWord("SELECT")) return false;
    int depth = 0;
    bool from = false;
    for (size_t j = i + 1; j < tokens.size(); ++j) {
        const JetToken& t = tokens[j];
        if (t.IsOperator("(")) ++depth;
        if (t.IsOperator(")")) --depth;
        if (depth > 0) continue;  // a subquery's grouping leaves the rows as they are
        if (t.IsWord("FROM")) from = true;
        if (t.IsWord("WHERE") || t.IsWord("ORDER")) from = false;
        if (from && t.IsOperator(",")) return false;  // every row with every row: no one row to change
        for (const char* w : {"DISTINCT", "GROUP", "HAVING", "UNION", "INTO", "TRANSFORM"})
            if (t.IsWord(w)) return false;
        if (IsAggregateCall(tokens, j)) return false;
    }
    return true;
}

std::optional<JetSql::NamedTable> JetSql::UpdatableSource(const std::string& jetSql) {
    const auto table = SelectedTable(jetSql);
    if (!table || table->parts.size() != 1) return std::nullopt;
    return NamedTable{table->parts.front(), table->alias};
}

std::optional<std::vector<std::string>> JetSql::UpdatableTableParts(const std::string& sql) {
    auto table = SelectedTable(sql);
    if (!table) return std::nullopt;
    return std::move(table->parts);
}

std::optional<JetSql::TableSource> JetSql::SelectedTable(const std::string& sql) {
    auto maybe = JetLexer::Tokenize(sql);
    if (!maybe) return std::nullopt;
    const Tokens& tokens = *maybe;
    size_t i = SkipParameters(tokens);
    if (!tokens[i].IsWord("SELECT")) return std::nullopt;
    std::optional<TableSource> table;
    int depth = 0;
    for (size_t j = i + 1; j < tokens.size(); ++j) {
        const JetToken& t = tokens[j];
        if (t.IsOperator("(")) ++depth;
        if (t.IsOperator(")")) --depth;
        for (const char* w : {"DISTINCT", "DISTINCTROW", "GROUP", "UNION", "JOIN", "HAVING",
                              "COUNT", "SUM", "AVG", "MIN", "MAX", "FIRST", "LAST",
                              "INTO", "TRANSFORM"})
            if (t.IsWord(w)) return std::nullopt;
        if (depth == 0 && t.IsWord("FROM")) {
            // (A "quoted" name is SQLite's way of writing one; Jet has no text there.)
            auto isName = [](const JetToken& name) { return IsName(name) || name.Is(Type::Text); };
            auto ends = [](const JetToken& after) {
                return after.Is(Type::End) || after.IsOperator(";") || after.IsWord("WHERE") || after.IsWord("ORDER");
            };
            TableSource source;
            size_t k = j + 1;
            for (;; k += 2) {
                if (!isName(tokens[k])) return std::nullopt;
                source.parts.push_back(tokens[k].text);
                if (!tokens[k + 1].IsOperator(".") || source.parts.size() == 3) break;
            }
            size_t after = k + 1;
            // "items AS k", "items k": the alias the rest of the statement knows the table by.
            const bool as = tokens[after].IsWord("AS");
            if (as || (isName(tokens[after]) && !ends(tokens[after]))) {
                if (as && !isName(tokens[after + 1])) return std::nullopt;
                source.alias = tokens[as ? after + 1 : after].text;
                after += as ? 2 : 1;
            }
            if (!ends(tokens[after])) return std::nullopt;
            table = std::move(source);
        }
    }
    return table;
}

}  // namespace dao
