#include "platform/dao/JetTableKeys.h"

#include <cstdlib>

#include "platform/dao/JetError.h"
#include "platform/dao/JetSql.h"

namespace dao {

namespace {

constexpr long kTwoPrimaryKeys = 3283;      // "Primary key already exists."
constexpr long kConstraintSyntax = 3289;    // "Syntax error in CONSTRAINT clause."

bool IsTableConstraintStart(const JetToken& t) {
    for (const char* w : {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK"})
        if (t.IsWord(w)) return true;
    return false;
}

// The index of the ")" that closes the "(" at `open`; a syntax error when none does.
size_t ClosingParenthesis(const std::vector<JetToken>& tokens, size_t open) {
    const size_t close = dao::ClosingParenthesis(tokens, open, tokens.size());
    if (close == tokens.size()) RaiseJet(err::SyntaxInQueryExpression, "(");
    return close;
}

// The end of a statement's words: its closing ";" or its End token.
size_t StatementEnd(const std::vector<JetToken>& tokens, size_t from) {
    size_t i = from;
    while (i < tokens.size() && !tokens[i].Is(JetToken::Type::End) && !tokens[i].IsOperator(";")) ++i;
    return i;
}

}  // namespace

bool JetTableKeys::IsCounterType(const JetToken& t) { return t.IsWord("COUNTER") || t.IsWord("AUTOINCREMENT"); }

JetTableKeys::JetTableKeys(const std::vector<JetToken>& tokens, size_t start)
    : tokens_(tokens), dropped_(tokens.size(), false) {
    if (start + 3 >= tokens.size() || !IsName(tokens[start + 2])) return;
    table_ = tokens[start + 2].text;
    if (tokens[start].IsWord("CREATE")) {
        if (tokens[start + 3].IsOperator("(")) ReadTable(start + 3);
    } else if (tokens[start + 3].IsWord("ADD")) {
        size_t first = start + 4;
        const Item item{first + (tokens[first].IsWord("COLUMN") ? 1 : 0), StatementEnd(tokens, first)};
        if (tokens[first].IsWord("CONSTRAINT")) ReadConstraint(Item{first, item.end});
        else ReadColumn(item, true);
    }
    int primary = tableKeyOnCounter_ ? 1 : 0;
    for (const auto& key : indexes_) primary += key.primary ? 1 : 0;
    primary += static_cast<int>(counterKeys_.size());
    if (primary > 1) RaiseJet(kTwoPrimaryKeys);
}

void JetTableKeys::ReadTable(size_t open) {
    const size_t close = ClosingParenthesis(tokens_, open);
    std::vector<Item> items;
    int depth = 0;
    size_t first = open + 1;
    for (size_t i = open + 1; i <= close; ++i) {
        if (tokens_[i].IsOperator("(")) ++depth;
        else if (tokens_[i].IsOperator(")") && i != close) --depth;
        if (depth == 0 && (tokens_[i].IsOperator(",") || i == close)) {
            if (i > first) items.push_back(Item{first, i});
            first = i + 1;
        }
    }
    for (const Item& item : items)
        if (!IsTableConstraintStart(tokens_[item.first]) && item.first + 1 < item.end
            && IsCounterType(tokens_[item.first + 1]))
            counters_.emplace_back(tokens_[item.first].text, item.first + 1);
    for (const Item& item : items) {
        if (IsTableConstraintStart(tokens_[item.first])) ReadConstraint(item);
        else ReadColumn(item, false);
    }
}

// name type[(size) | (seed, increment)] then the column's constraints, each maybe named.
void JetTableKeys::ReadColumn(const Item& item, bool added) {
    if (item.first + 1 >= item.end) return;
    const std::string column = tokens_[item.first].text;
    const size_t type = item.first + 1;
    const bool counter = IsCounterType(tokens_[type]);
    size_t k = type + 1;
    if (k < item.end && tokens_[k].IsOperator("(")) {
        const size_t close = ClosingParenthesis(tokens_, k);
        if (counter) ReadCounterStart(k, close);
        k = close + 1;
    }
    std::string name;
    size_t constraint = 0;  // where the constraint being read begins
    for (; k < item.end; ++k) {
        const JetToken& t = tokens_[k];
        if (t.IsWord("CONSTRAINT") && k + 1 < item.end) {
            name = tokens_[k + 1].text;
            constraint = k;
            ++k;
            continue;
        }
        const size_t from = name.empty() ? k : constraint;
        if (t.IsWord("PRIMARY") && tokens_[k + 1].IsWord("KEY")) {
            Drop(from, k + 2);
            if (counter && !added) counterKeys_.emplace_back(type, name);
            else AddKey(name.empty() ? "PrimaryKey" : name, {column}, true);
            ++k;
        } else if (t.IsWord("UNIQUE") && (added || !name.empty())) {
            Drop(from, k + 1);
            AddKey(name.empty() ? column : name, {column}, false);
        } else if (t.IsWord("REFERENCES")) {
            ForeignKey key{name, table_, {column}, {}, {}};
            const size_t end = ReadReferences(k, key);
            Drop(from, end);
            foreignKeys_.push_back(std::move(key));
            k = end - 1;
        } else if (t.IsWord("NOT") && tokens_[k + 1].IsWord("NULL")) {
            // Added to a table that may hold rows, the field takes Null in them: its rule is made
            // apart. With a default, the rows take the default and SQLite keeps the rule.
            if (added && !HasDefault(item)) {
                Drop(from, k + 2);
                requiredFields_.push_back(column);
            }
            ++k;
        } else {
            continue;
        }
        name.clear();
    }
}

// COUNTER(seed, increment): the numbering starts at `seed`; the file numbers by one.
void JetTableKeys::ReadCounterStart(size_t open, size_t close) {
    std::vector<long long> numbers;
    std::string sign;
    for (size_t i = open + 1; i < close; ++i) {
        const JetToken& t = tokens_[i];
        if (t.IsOperator("-")) sign = "-";
        else if (t.Is(JetToken::Type::Number)) numbers.push_back(std::atoll((sign + t.text).c_str())), sign.clear();
        else if (!t.IsOperator(",") && !t.IsOperator("+")) RaiseJet(err::SyntaxInQueryExpression, t.text);
    }
    if (numbers.empty() || numbers.size() > 2 || (numbers.size() == 2 && numbers[1] != 1)) RaiseJet(err::InvalidArgument);
    if (numbers[0] != 1) seed_ = numbers[0];
    Drop(open, close + 1);
}

// [CONSTRAINT name] PRIMARY KEY (fields) | UNIQUE (fields) | FOREIGN KEY [NO INDEX] (fields)
// REFERENCES table [(fields)]: the primary key (but one of an AutoNumber alone, which SQLite's
// key is), a named unique key and the relationship are made apart, as indexes of their own that
// DROP CONSTRAINT removes; a unique key without a name stays SQLite's.
void JetTableKeys::ReadConstraint(const Item& item) {
    size_t k = item.first;
    std::string name;
    if (tokens_[k].IsWord("CONSTRAINT")) {
        name = tokens_[k + 1].text;
        k += 2;
    }
    size_t close = 0;
    if (tokens_[k].IsWord("PRIMARY") && tokens_[k + 1].IsWord("KEY") && tokens_[k + 2].IsOperator("(")) {
        const auto fields = NameList(k + 2, close);
        if (fields.size() == 1 && IsCounter(fields.front())) {
            tableKeyOnCounter_ = true;
            return;
        }
        DropItem(item);
        AddKey(name.empty() ? "PrimaryKey" : name, fields, true);
    } else if (tokens_[k].IsWord("UNIQUE") && tokens_[k + 1].IsOperator("(") && !name.empty()) {
        const auto fields = NameList(k + 1, close);
        DropItem(item);
        AddKey(name, fields, false);
    } else if (tokens_[k].IsWord("FOREIGN") && tokens_[k + 1].IsWord("KEY")) {
        k += 2;
        if (tokens_[k].IsWord("NO") && tokens_[k + 1].IsWord("INDEX")) k += 2;
        if (!tokens_[k].IsOperator("(")) RaiseJet(kConstraintSyntax);
        ForeignKey key{name, table_, NameList(k, close), {}, {}};
        if (!tokens_[close + 1].IsWord("REFERENCES")) RaiseJet(kConstraintSyntax);
        if (ReadReferences(close + 1, key) != item.end) RaiseJet(kConstraintSyntax);
        DropItem(item);
        foreignKeys_.push_back(std::move(key));
    }
}

// REFERENCES table [(fields)] [ON UPDATE | ON DELETE NO ACTION]: the end of the clause. Cascades
// are refused: no relationship is accepted that is not kept.
size_t JetTableKeys::ReadReferences(size_t at, ForeignKey& key) {
    if (!IsName(tokens_[at + 1])) RaiseJet(kConstraintSyntax);
    key.referenced = tokens_[at + 1].text;
    size_t k = at + 2;
    if (tokens_[k].IsOperator("(")) {
        size_t close = 0;
        key.referencedFields = NameList(k, close);
        k = close + 1;
    }
    while (tokens_[k].IsWord("ON") && (tokens_[k + 1].IsWord("UPDATE") || tokens_[k + 1].IsWord("DELETE"))) {
        if (!tokens_[k + 2].IsWord("NO") || !tokens_[k + 3].IsWord("ACTION")) RaiseJet(kConstraintSyntax);
        k += 4;
    }
    if (key.name.empty()) key.name = key.referenced + key.table;
    if (!key.referencedFields.empty() && key.referencedFields.size() != key.fields.size()) RaiseJet(kConstraintSyntax);
    return k;
}

std::vector<std::string> JetTableKeys::NameList(size_t open, size_t& end) const {
    end = ClosingParenthesis(tokens_, open);
    std::vector<std::string> names;
    for (size_t i = open + 1; i < end; ++i)
        if (IsName(tokens_[i]) && !tokens_[i].IsWord("ASC") && !tokens_[i].IsWord("DESC")) names.push_back(tokens_[i].text);
    if (names.empty()) RaiseJet(kConstraintSyntax);
    return names;
}

void JetTableKeys::Drop(size_t first, size_t end) {
    for (size_t i = first; i < end && i < dropped_.size(); ++i) dropped_[i] = true;
}

// A whole item of the table's list, with the comma that parts it from the others.
void JetTableKeys::DropItem(const Item& item) {
    if (tokens_[item.first - 1].IsOperator(",")) Drop(item.first - 1, item.end);
    else if (tokens_[item.end].IsOperator(",")) Drop(item.first, item.end + 1);
    else Drop(item.first, item.end);
}

void JetTableKeys::AddKey(const std::string& name, const std::vector<std::string>& fields, bool primary) {
    KeyIndex key{table_, name, fields, primary, primary, true, {}};
    std::string columns;
    for (const auto& f : fields) columns += (columns.empty() ? "" : ", ") + JetSql::Quote(f);
    key.sql = "CREATE UNIQUE INDEX " + JetSql::Quote(table_ + "." + name) + " ON " + JetSql::Quote(table_) + " ("
              + columns + ")";
    indexes_.push_back(std::move(key));
}

bool JetTableKeys::HasDefault(const Item& item) const {
    for (size_t k = item.first; k < item.end; ++k)
        if (tokens_[k].IsWord("DEFAULT")) return true;
    return false;
}

bool JetTableKeys::IsCounter(const std::string& field) const {
    for (const auto& counter : counters_)
        if (EqualsNoCase(counter.first, field)) return true;
    return false;
}

std::optional<std::string> JetTableKeys::CounterKey(size_t typeToken) const {
    for (const auto& [type, name] : counterKeys_)
        if (type == typeToken) return name;
    return std::nullopt;
}

}  // namespace dao
