#include "platform/dao/QueryWriteThrough.h"

#include <utility>
#include <vector>

#include "platform/dao/Constants.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetLexer.h"
#include "platform/dao/JetSql.h"

namespace dao {

namespace {

using WriteTokens = std::vector<JetToken>;

// Saved queries over saved queries followed down, more than any real file nests.
constexpr int kMaxWriteDepth = 16;

WriteTokens LexedWrite(const std::string& sql) {
    auto tokens = JetLexer::Tokenize(sql);
    if (!tokens) RaiseJet(err::SyntaxInQueryExpression, sql);
    return *tokens;
}

// A saved select query read as the target of a write: its PARAMETERS declarations, its list, the
// FROM clause, WHERE and TOP.
class TargetQuery {
public:
    TargetQuery(const std::string& name, const std::string& sql) : name_(name), tokens_(LexedWrite(sql)) {
        start_ = JetSql::StatementStart(tokens_);
        if (!tokens_[start_].IsWord("SELECT") || JetSql::QueryType(sql) != dbQSelect || !JetSql::Updatable(sql))
            RaiseJet(err::NotUpdatableQuery);
        select_.emplace(tokens_, start_);
        if (select_->Items().empty()) RaiseJet(err::NotUpdatableQuery);
        ReadClauses();
    }

    const std::string& Name() const { return name_; }
    const std::vector<SelectItem>& Items() const { return select_->Items(); }
    const std::vector<SelectSource>& Sources() const { return select_->Sources(); }
    // The declarations of its PARAMETERS clause ("" when it has none).
    std::string Declarations() const { return start_ ? JetLexer::Text(tokens_, 1, start_ - 1) : std::string(); }
    std::string FromClause() const { return JetLexer::Text(tokens_, from_ + 1, where_); }
    std::string Where() const { return where_ < end_ ? JetLexer::Text(tokens_, where_ + 1, end_) : std::string(); }
    bool HasTop() const { return top_; }
    // The SELECT of its top rows' record numbers in the table labelled `label`.
    std::string TopRecords(const std::string& label) const {
        return "SELECT " + JetLexer::Text(tokens_, start_ + 1, select_->Items().front().first) + " [" + label + "].rowid "
               + JetLexer::Text(tokens_, from_, orderEnd_);
    }
    // The text a reference to column `name` of the query reads: its expression (in parentheses
    // unless it names a field); the name itself when the query shows every field of its tables
    // and no column is named so, or when it is no column of the query (a parameter).
    WriteTokens ColumnExpression(const std::string& name, bool spaceBefore) const {
        WriteTokens out;
        if (const SelectItem* item = Item(name)) {
            const bool field = !item->column.empty();
            if (!field) out.push_back({JetToken::Type::Operator, "(", false});
            out.insert(out.end(), tokens_.begin() + static_cast<long>(item->first), tokens_.begin() + static_cast<long>(item->end));
            if (!field) out.push_back({JetToken::Type::Operator, ")", false});
        } else {
            out.push_back({JetToken::Type::Name, name, false});
        }
        out.front().spaceBefore = spaceBefore;
        return out;
    }
    // The field column `name` shows: the label of its table as the query writes it ("" when it
    // names none) and the field; 3113 for a computed column.
    std::pair<std::string, std::string> Field(const std::string& name) const {
        if (const SelectItem* item = Item(name)) {
            if (item->column.empty()) RaiseJet(err::FieldNotUpdateable, name);
            return {item->source, item->column};
        }
        return {StarSource(), name};
    }
    // The source a label names (the one source when the label is empty and there is one).
    const SelectSource* Source(const std::string& label) const {
        const auto& sources = Sources();
        if (label.empty()) return sources.size() == 1 ? &sources.front() : nullptr;
        for (const auto& s : sources)
            if (EqualsNoCase(s.Label(), label)) return &s;
        return nullptr;
    }
    // The one table whose "table.*" the list shows, when there is one ("" otherwise).
    std::string StarSource() const {
        std::string label;
        int stars = 0;
        for (const auto& item : Items())
            if (item.star) label = (++stars == 1) ? item.source : std::string();
        return label;
    }
    bool ShowsStar() const {
        for (const auto& item : Items())
            if (item.star) return true;
        return false;
    }

private:
    const SelectItem* Item(const std::string& name) const {
        for (const auto& item : Items())
            if (!item.star && EqualsNoCase(item.name, name)) return &item;
        return nullptr;
    }

    void ReadClauses() {
        top_ = false;
        for (size_t k = start_ + 1; k < select_->Items().front().first; ++k) top_ = top_ || tokens_[k].IsWord("TOP");
        from_ = end_ = where_ = orderEnd_ = tokens_.size() - 1;
        int depth = 0;
        for (size_t k = select_->ListEnd(); k < tokens_.size(); ++k) {
            const JetToken& t = tokens_[k];
            if (t.IsOperator("(")) ++depth;
            else if (t.IsOperator(")")) --depth;
            if (depth > 0) continue;
            if (t.IsWord("FROM") && from_ == tokens_.size() - 1) from_ = k;
            else if (t.IsWord("WHERE")) where_ = k;
            else if (t.IsWord("ORDER") && end_ == tokens_.size() - 1) end_ = k;
            else if (t.IsOperator(";") || t.Is(JetToken::Type::End)) {
                if (end_ == tokens_.size() - 1) end_ = k;
                orderEnd_ = k;
                break;
            }
        }
        if (where_ > end_) where_ = end_;
        if (from_ >= where_) RaiseJet(err::NotUpdatableQuery);  // no table to write to
    }

    std::string name_;
    WriteTokens tokens_;
    size_t start_ = 0;
    std::optional<JetSelect> select_;
    bool top_ = false;
    size_t from_ = 0, where_ = 0, end_ = 0, orderEnd_ = 0;  // FROM, WHERE (or end), the end of WHERE, of ORDER BY
};

// One statement on a saved query put as the statement on what the query reads.
class WriteThrough {
public:
    WriteThrough(WriteTokens tokens, const JetSelect::FieldTest& isField) : tokens_(std::move(tokens)), isField_(isField) {
        start_ = JetSql::StatementStart(tokens_);
        end_ = OuterWord(start_, "", true);
    }

    // The name of the object the statement writes to; nullopt when it is no INSERT, UPDATE or
    // DELETE of one object.
    std::optional<std::string> TargetName() {
        const JetToken& first = tokens_[start_];
        if (first.IsWord("INSERT") && tokens_[start_ + 1].IsWord("INTO")) target_ = start_ + 2;
        else if (first.IsWord("UPDATE")) target_ = start_ + 1;
        else if (first.IsWord("DELETE")) target_ = OuterWord(start_ + 1, "FROM") + 1;
        else return std::nullopt;
        if (target_ >= end_ || !IsName(tokens_[target_])) return std::nullopt;
        size_t after = target_ + 1;
        if (tokens_[after].IsWord("AS") && IsName(tokens_[after + 1])) {
            alias_ = tokens_[after + 1].text;
            after += 2;
        } else if (!first.IsWord("INSERT") && IsName(tokens_[after]) && !IsClauseWord(tokens_[after])) {
            alias_ = tokens_[after].text;  // "UPDATE q t SET", "DELETE FROM q t"
            after += 1;
        }
        afterTarget_ = after;
        const JetToken& next = tokens_[after];
        const bool alone = first.IsWord("INSERT") ? !next.IsWord("IN")
                           : first.IsWord("UPDATE") ? next.IsWord("SET")
                                                    : (next.IsWord("WHERE") || after == end_);
        if (!alone) return std::nullopt;
        return tokens_[target_].text;
    }

    std::string Through(const TargetQuery& query) {
        query_ = &query;
        WriteTokens out(tokens_.begin(), tokens_.begin() + static_cast<long>(start_));
        AddDeclarations(out);
        const JetToken& first = tokens_[start_];
        if (first.IsWord("INSERT")) Insert(out);
        else if (first.IsWord("UPDATE")) Update(out);
        else Delete(out);
        out.insert(out.end(), tokens_.begin() + static_cast<long>(end_), tokens_.end());
        return JetLexer::Text(out, 0, out.size());
    }

private:
    // The first token from `from` on, outside parentheses, that is the word `word` (or, with
    // `statementEnd`, the ";" or End that closes the statement); end_ when none.
    size_t OuterWord(size_t from, const char* word, bool statementEnd = false) const {
        int depth = 0;
        for (size_t k = from; k < tokens_.size(); ++k) {
            const JetToken& t = tokens_[k];
            if (t.IsOperator("(")) ++depth;
            else if (t.IsOperator(")")) --depth;
            if (t.Is(JetToken::Type::End) || (depth == 0 && t.IsOperator(";"))) return statementEnd ? k : end_;
            if (!statementEnd && depth == 0 && t.IsWord(word)) return k;
        }
        return tokens_.size() - 1;
    }

    static void Add(WriteTokens& out, const std::string& text) {
        WriteTokens more = LexedWrite(text);
        more.pop_back();
        if (more.empty()) return;
        more.front().spaceBefore = !out.empty();
        out.insert(out.end(), more.begin(), more.end());
    }

    void Add(WriteTokens& out, size_t first, size_t end) const {
        if (first >= end) return;
        const size_t at = out.size();
        out.insert(out.end(), tokens_.begin() + static_cast<long>(first), tokens_.begin() + static_cast<long>(end));
        out[at].spaceBefore = true;
    }

    // The query's PARAMETERS declarations join the statement's own (or make its clause).
    void AddDeclarations(WriteTokens& out) const {
        const std::string declared = query_->Declarations();
        if (declared.empty()) return;
        if (start_ == 0) {
            Add(out, "PARAMETERS " + declared + ";");
            return;
        }
        out.pop_back();  // the statement's own ";"
        Add(out, ", " + declared + ";");
    }

    bool NamesQuery(const JetToken& t) const {
        return IsName(t) && (EqualsNoCase(t.text, query_->Name()) || (!alias_.empty() && EqualsNoCase(t.text, alias_)));
    }

    // The tokens [first, end) with each reference to a column of the query as the column's
    // expression. A name inside a subquery is the subquery's own, unless named with the query.
    WriteTokens Mapped(size_t first, size_t end) const {
        WriteTokens out;
        std::vector<int> depths;  // parenthesis depth at which each open subquery began
        int depth = 0;
        for (size_t k = first; k < end; ++k) {
            const JetToken& t = tokens_[k];
            if (t.IsOperator("(")) {
                ++depth;
                if (tokens_[k + 1].IsWord("SELECT")) depths.push_back(depth);
            } else if (t.IsOperator(")")) {
                if (!depths.empty() && depths.back() == depth) depths.pop_back();
                --depth;
            }
            if (NamesQuery(t) && IsQualifier(tokens_[k + 1]) && IsName(tokens_[k + 2]) && !IsQualifier(tokens_[k + 3])) {
                WriteTokens column = query_->ColumnExpression(tokens_[k + 2].text, t.spaceBefore);
                out.insert(out.end(), column.begin(), column.end());
                k += 2;
                continue;
            }
            if (depths.empty() && StandsAlone(k)) {
                WriteTokens column = query_->ColumnExpression(t.text, t.spaceBefore);
                out.insert(out.end(), column.begin(), column.end());
                continue;
            }
            out.push_back(t);
        }
        return out;
    }

    // A name standing alone: no function's, no source's, no field's after its source, no keyword.
    bool StandsAlone(size_t k) const {
        const JetToken& t = tokens_[k];
        if (!IsName(t) || t.nameOnly || !IsValueToken(t)) return false;
        for (const char* literal : {"NULL", "TRUE", "FALSE", "YES", "NO", "EXISTS", "NOT"})
            if (t.IsWord(literal)) return false;
        return !IsQualifier(tokens_[k + 1]) && !tokens_[k + 1].IsOperator("(");
    }

    // The column a SET item or an INSERT list names at [first, end): a name or query.name.
    std::string NamedColumn(size_t first, size_t end) const {
        if (end == first + 1 && IsName(tokens_[first])) return tokens_[first].text;
        if (end == first + 3 && NamesQuery(tokens_[first]) && IsQualifier(tokens_[first + 1]) && IsName(tokens_[first + 2]))
            return tokens_[first + 2].text;
        RaiseJet(err::NotUpdatableQuery);
    }

    // The table a field labelled `label` belongs to: the source the label names, or the one table
    // of a join that has the field.
    const SelectSource& TableOf(const std::string& label, const std::string& field) const {
        if (const SelectSource* source = query_->Source(label)) return *source;
        const SelectSource* found = nullptr;
        if (label.empty() && isField_)
            for (const auto& s : query_->Sources())
                if (isField_({s}, field)) found = found ? nullptr : &s;
        if (!found) RaiseJet(err::NotUpdatableQuery);
        return *found;
    }

    void Insert(WriteTokens& out) const {
        size_t rest = afterTarget_;
        std::vector<std::string> columns;
        if (tokens_[rest].IsOperator("(") && !tokens_[rest + 1].IsWord("SELECT")) {
            size_t close = rest + 1;
            for (int depth = 1; close < end_; ++close) {
                if (tokens_[close].IsOperator("(")) ++depth;
                else if (tokens_[close].IsOperator(")") && --depth == 0) break;
            }
            for (auto [first, end] : OuterPieces(tokens_, rest + 1, close, ",")) columns.push_back(NamedColumn(first, end));
            rest = close + 1;
        } else if (query_->ShowsStar()) {
            // Every column of the query in its order: every field of its one table.
            if (query_->Items().size() != 1) RaiseJet(err::NotUpdatableQuery);
            const SelectSource& table = TableOf(query_->StarSource(), "");
            Add(out, tokens_[start_].text + " INTO [" + table.name + "]");
            Add(out, rest, end_);
            return;
        } else {
            for (const auto& item : query_->Items()) columns.push_back(item.name);
        }
        const SelectSource* table = nullptr;
        std::string fields;
        for (const std::string& column : columns) {
            const auto [label, field] = query_->Field(column);
            const SelectSource& source = TableOf(label, field);
            if (table && table != &source) RaiseJet(err::NotUpdatableQuery);  // fields of two tables
            table = &source;
            fields += (fields.empty() ? "[" : ", [") + field + "]";
        }
        Add(out, tokens_[start_].text + " INTO [" + table->name + "] (" + fields + ")");
        Add(out, rest, end_);
    }

    void Update(WriteTokens& out) const {
        const size_t set = afterTarget_;
        const size_t where = OuterWord(set, "WHERE");
        Add(out, "UPDATE " + query_->FromClause() + " SET");
        bool firstItem = true;
        for (auto [first, end] : OuterPieces(tokens_, set + 1, where, ",")) {
            size_t equals = first;
            while (equals < end && !tokens_[equals].IsOperator("=")) ++equals;
            if (equals == end) RaiseJet(err::SyntaxInQueryExpression, JetLexer::Text(tokens_, first, end));
            const auto [label, field] = query_->Field(NamedColumn(first, equals));
            Add(out, std::string(firstItem ? "" : ",") + (label.empty() ? "" : "[" + label + "].") + "[" + field + "] =");
            firstItem = false;
            WriteTokens value = Mapped(equals + 1, end);
            if (!value.empty()) value.front().spaceBefore = true;
            out.insert(out.end(), value.begin(), value.end());
        }
        AddConditions(out, where);
    }

    void Delete(WriteTokens& out) const {
        std::string list;
        if (query_->Sources().size() > 1) {
            const std::string star = query_->StarSource();
            if (star.empty()) RaiseJet(err::CannotDeleteFromTables);
            list = " [" + star + "].*";
        }
        Add(out, "DELETE" + list + " FROM " + query_->FromClause());
        AddConditions(out, OuterWord(afterTarget_, "WHERE"));
    }

    // WHERE with the query's own condition, the statement's from `where` on (mapped), and for a
    // TOP query the records of its top rows.
    void AddConditions(WriteTokens& out, size_t where) const {
        std::vector<WriteTokens> conditions;
        if (const std::string own = query_->Where(); !own.empty()) {
            WriteTokens condition = LexedWrite(own);
            condition.pop_back();
            conditions.push_back(std::move(condition));
        }
        if (where < end_) conditions.push_back(Mapped(where + 1, end_));
        if (query_->HasTop()) {
            const SelectSource* table = query_->Source("");
            if (!table) RaiseJet(err::NotUpdatableQuery);
            WriteTokens top = LexedWrite("[" + table->Label() + "].rowid IN (" + query_->TopRecords(table->Label()) + ")");
            top.pop_back();
            conditions.push_back(std::move(top));
        }
        if (conditions.empty()) return;
        Add(out, "WHERE");
        for (size_t i = 0; i < conditions.size(); ++i) {
            if (i) Add(out, "AND");
            Add(out, "(");
            out.insert(out.end(), conditions[i].begin(), conditions[i].end());
            Add(out, ")");
        }
    }

    WriteTokens tokens_;
    const JetSelect::FieldTest& isField_;
    size_t start_ = 0, end_ = 0, target_ = 0, afterTarget_ = 0;
    std::string alias_;
    const TargetQuery* query_ = nullptr;
};

}  // namespace

std::string QueryWriteThrough::Rewrite(const std::string& jetSql, const SavedQuery& savedQuery,
                                       const JetSelect::FieldTest& isField) {
    std::string sql = jetSql;
    for (int depth = 0; depth < kMaxWriteDepth; ++depth) {
        auto tokens = JetLexer::Tokenize(sql);
        if (!tokens) return sql;
        WriteThrough statement(std::move(*tokens), isField);
        const auto target = statement.TargetName();
        if (!target) return sql;
        const auto query = savedQuery(*target);
        if (!query) return sql;
        sql = statement.Through(TargetQuery(*target, *query));
    }
    return sql;
}

}  // namespace dao
