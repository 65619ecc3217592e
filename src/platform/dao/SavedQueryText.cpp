#include "platform/dao/SavedQueryText.h"

#include <algorithm>
#include <map>

#include "platform/dao/Constants.h"
#include "platform/dao/JetSql.h"

namespace dao {

namespace {

enum Attribute {
    kType = 1, kParameter = 2, kFlags = 3, kRemote = 4, kTable = 5, kColumn = 6, kJoin = 7,
    kWhere = 8, kGroup = 9, kHaving = 10, kOrder = 11
};

// Flags of the kFlags row.
constexpr long kAllFields = 1, kDistinct = 2, kOwnerAccess = 4, kDistinctRow = 8, kTop = 16,
               kPercent = 32;

int DaoQueryType(long stored) {
    switch (stored) {
    case 2: return dbQMakeTable;
    case 3: return dbQAppend;
    case 4: return dbQUpdate;
    case 5: return dbQDelete;
    case 6: return dbQCrosstab;
    case 7: return dbQDDL;
    case 8: return dbQSQLPassThrough;
    case 9: return dbQSetOperation;
    default: return dbQSelect;
    }
}

std::string TypeName(long type) {
    switch (type) {
    case dbBoolean: return "Bit";
    case dbByte: return "Byte";
    case dbInteger: return "Short";
    case dbLong: return "Long";
    case dbCurrency: return "Currency";
    case dbSingle: return "IEEESingle";
    case dbDouble: return "IEEEDouble";
    case dbDate: return "DateTime";
    case dbBinary: return "Binary";
    case dbLongBinary: return "LongBinary";
    case dbMemo: return "Memo";
    case dbGUID: return "Guid";
    case 0: return "Value";  // any type: how Access declares the fields that link a subform
    default: return "Text ( 255 )";
    }
}

// A name as Jet SQL writes it: bracketed unless it is a plain word.
std::string Bracket(const std::string& name) {
    bool plain = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0]));
    for (char c : name)
        plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    return plain ? name : "[" + name + "]";
}

// A name as SQL may write it unbracketed when it is one name or a chain of them
// (Orders.Freight, [Forms]![Orders]![OrderID]); any other is bracketed whole.
std::string NameOrChain(const std::string& name) {
    return JetSql::IsNameChain(name) ? name : "[" + name + "]";
}

// The text of one SELECT of a union as Access keeps it, without the line ends and ";" after it.
std::string UnionPart(const std::string& text) {
    const size_t end = text.find_last_not_of(" \t\r\n;");
    return end == std::string::npos ? "" : text.substr(0, end + 1);
}

std::string Unbracket(const std::string& name) {
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']'
        && name.find(']') == name.size() - 1)
        return name.substr(1, name.size() - 2);
    return name;
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : separator) + p;
    return out;
}

class Builder {
public:
    explicit Builder(const std::vector<SavedQueryRow>& rows) {
        for (const auto& r : rows) byAttribute_[r.attribute].push_back(&r);
        const auto flags = byAttribute_.find(kFlags);
        flags_ = flags == byAttribute_.end() ? 0 : flags->second.front()->flag;
    }

    void Build(QueryInfo& query) {
        long stored = First(kType) ? First(kType)->flag : 1;
        query.type = DaoQueryType(stored);
        query.parameters.clear();
        std::vector<std::string> declared;
        for (const auto* p : Rows(kParameter)) {
            query.parameters.push_back({Unbracket(p->name1), static_cast<int>(p->flag)});
            declared.push_back(NameOrChain(p->name1) + " " + TypeName(p->flag));
        }
        std::string sql = declared.empty() ? "" : "PARAMETERS " + Join(declared, ", ") + ";\r\n";
        switch (query.type) {
        case dbQSetOperation: sql += Union(); break;
        case dbQCrosstab: sql += Crosstab(); break;
        case dbQAppend: sql += Append(); break;
        case dbQUpdate: sql += Update(); break;
        case dbQDelete: sql += Delete(); break;
        case dbQMakeTable: sql += Select(Target()); break;
        case dbQDDL: case dbQSQLPassThrough: sql += UnionPart(Statement()); break;
        default: sql += Select({}); break;
        }
        query.sql = sql + ";";
    }

private:
    const std::vector<const SavedQueryRow*>& Rows(int attribute) {
        return byAttribute_[attribute];
    }
    const SavedQueryRow* First(int attribute) {
        const auto& rows = Rows(attribute);
        return rows.empty() ? nullptr : rows.front();
    }
    long Flags() const { return flags_; }

    // The type row names the table a make-table or append query writes (name1), the database
    // that holds it when that is another file (name2, with its type in the expression), and
    // keeps the whole statement of a data-definition or pass-through query (expression).
    std::string Target() {
        const SavedQueryRow* type = First(kType);
        return type ? type->name1 : "";
    }
    std::string Statement() {
        const SavedQueryRow* type = First(kType);
        return type ? type->expression : "";
    }
    std::string TargetDatabase() {
        const SavedQueryRow* type = First(kType);
        return type ? InDatabase(type->name2, type->expression) : "";
    }

    // " IN 'path' [type]" for a database other than the current one; "" for none.
    static std::string InDatabase(const std::string& path, const std::string& type) {
        if (path.empty() && type.empty()) return "";
        std::string quoted;
        for (char c : path) quoted += c == '\'' ? std::string("''") : std::string(1, c);
        return " IN '" + quoted + "'" + (type.empty() ? "" : " [" + type + "]");
    }

    std::string SelectHead() {
        long flags = Flags();
        std::string head = "SELECT ";
        if (flags & kDistinct) head += "DISTINCT ";
        head += DistinctRow();
        if (flags & kTop) {
            head += "TOP " + (First(kFlags)->name1.empty() ? "0" : First(kFlags)->name1) + " ";
            if (flags & kPercent) head += "PERCENT ";
        }
        return head;
    }

    std::vector<std::string> Columns(long onlyFlag = -1) {
        std::vector<std::string> out;
        for (const auto* c : Rows(kColumn)) {
            if (onlyFlag >= 0 && c->flag != onlyFlag) continue;
            std::string text = c->expression;
            if (!c->name1.empty()) text += " AS " + Bracket(c->name1);
            out.push_back(text);
        }
        if (Flags() & kAllFields) out.insert(out.begin(), "*");
        return out;
    }

    // A join of two tables on several fields is kept as one row per field, all naming the same
    // two tables; it reads as one join whose condition holds each of them in brackets, in the
    // rows' order: ON (a.x=b.x) AND (a.y=b.y).
    struct JoinOn {
        const SavedQueryRow* row;             // the first row of the pair: its tables and kind
        std::vector<std::string> conditions;  // of each row, in order
        std::string Condition() const {
            return conditions.size() == 1 ? conditions.front() : "(" + Join(conditions, ") AND (") + ")";
        }
    };
    std::vector<JoinOn> Joins() {
        std::vector<JoinOn> joins;
        for (const auto* j : Rows(kJoin)) {
            auto same = std::find_if(joins.begin(), joins.end(), [&](const JoinOn& o) {
                return o.row->name1 == j->name1 && o.row->name2 == j->name2;
            });
            if (same == joins.end()) joins.push_back({j, {j->expression}});
            else same->conditions.push_back(j->expression);
        }
        return joins;
    }

    // The FROM list: tables, with the joins between them nested as the file lists them.
    std::string From() {
        struct Group {
            std::string text;
            std::vector<std::string> tables;  // names and aliases within the group
        };
        std::vector<Group> groups;
        for (const auto* t : Rows(kTable)) {
            Group g;
            std::string source = t->expression.empty() ? Bracket(t->name1) : "(" + t->expression + ")";
            g.text = source + (t->name2.empty() ? "" : " AS " + Bracket(t->name2));
            g.tables = {t->name2.empty() ? t->name1 : t->name2};
            groups.push_back(g);
        }
        auto find = [&](const std::string& name) {
            for (size_t i = 0; i < groups.size(); ++i)
                for (const auto& t : groups[i].tables)
                    if (t == name) return static_cast<long>(i);
            return -1L;
        };
        for (const JoinOn& j : Joins()) {
            long left = find(j.row->name1), right = find(j.row->name2);
            if (left < 0 || right < 0) continue;
            const char* kind = j.row->flag == 2 ? " LEFT JOIN " : j.row->flag == 3 ? " RIGHT JOIN " : " INNER JOIN ";
            if (left == right) {
                groups[static_cast<size_t>(left)].text += " AND " + j.Condition();
                continue;
            }
            auto wrap = [&](long i) {
                const Group& g = groups[static_cast<size_t>(i)];
                return g.tables.size() > 1 ? "(" + g.text + ")" : g.text;
            };
            Group merged;
            merged.text = wrap(left) + kind + wrap(right) + " ON " + j.Condition();
            merged.tables = groups[static_cast<size_t>(left)].tables;
            for (const auto& t : groups[static_cast<size_t>(right)].tables) merged.tables.push_back(t);
            groups[static_cast<size_t>(std::min(left, right))] = merged;
            groups.erase(groups.begin() + std::max(left, right));
        }
        std::vector<std::string> parts;
        for (const auto& g : groups) parts.push_back(g.text);
        std::string from = Join(parts, ", ");
        if (const SavedQueryRow* remote = First(kRemote)) from += InDatabase(remote->name1, remote->expression);
        return from;
    }

    std::string Clause(const char* keyword, int attribute) {
        const SavedQueryRow* row = First(attribute);
        return row ? std::string("\r\n") + keyword + " " + row->expression : "";
    }

    std::string GroupBy() {
        std::vector<std::string> parts;
        for (const auto* g : Rows(kGroup)) parts.push_back(g->expression);
        return parts.empty() ? "" : "\r\nGROUP BY " + Join(parts, ", ");
    }

    // A descending key is marked "D" in its first name; Access writes it in either case.
    std::string OrderBy() {
        std::vector<std::string> parts;
        for (const auto* o : Rows(kOrder))
            parts.push_back(o->expression + (o->name1 == "D" || o->name1 == "d" ? " DESC" : ""));
        return parts.empty() ? "" : "\r\nORDER BY " + Join(parts, ", ");
    }

    // The declaration that closes a statement of any kind run with its owner's rights.
    const char* OwnerAccess() const { return Flags() & kOwnerAccess ? "\r\nWITH OWNERACCESS OPTION" : ""; }
    const char* DistinctRow() const { return Flags() & kDistinctRow ? "DISTINCTROW " : ""; }

    std::string Tail() {
        return Clause("WHERE", kWhere) + GroupBy() + Clause("HAVING", kHaving) + OrderBy() + OwnerAccess();
    }

    // A query that reads no table (an append of parameters or constants) has no FROM.
    bool ReadsNoTable() { return Rows(kTable).empty() && !First(kRemote); }
    std::string FromClause() { return ReadsNoTable() ? "" : "\r\nFROM " + From(); }

    std::string Select(const std::string& into) {
        std::string sql = SelectHead() + Join(Columns(), ", ");
        if (!into.empty()) sql += " INTO " + Bracket(into) + TargetDatabase();
        return sql + FromClause() + Tail();
    }

    // A union keeps its SELECTs as table rows whose second name tells their place.
    std::string Union() {
        std::vector<const SavedQueryRow*> rows = Rows(kTable);
        std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->name2 < b->name2; });
        std::vector<std::string> parts;
        for (const auto* t : rows) parts.push_back(UnionPart(t->expression));
        std::string separator = (Flags() & kDistinct) ? "\r\nUNION " : "\r\nUNION ALL ";
        return Join(parts, separator) + OrderBy();
    }

    std::string Crosstab() {
        // Column flags: 0 the value, 1 the column heading, 2 a row heading.
        std::vector<std::string> value = Columns(0), pivot = Columns(1), rows = Columns(2);
        std::vector<std::string> groups;
        for (const auto* g : Rows(kGroup))
            if (g->flag != 1) groups.push_back(g->expression);
        std::string pivotText;
        for (const auto* c : Rows(kColumn))
            if (c->flag == 1) pivotText = c->expression;
        return "TRANSFORM " + Join(value, ", ") + "\r\n" + SelectHead() + Join(rows, ", ")
               + "\r\nFROM " + From() + Clause("WHERE", kWhere)
               + (groups.empty() ? "" : "\r\nGROUP BY " + Join(groups, ", "))
               + Clause("HAVING", kHaving) + OrderBy() + "\r\nPIVOT " + pivotText + OwnerAccess();
    }

    // A column of an append or update query keeps the field it writes in its second name (its
    // first is the alias of the value, as in a select query).
    std::vector<std::string> WrittenFields() {
        std::vector<std::string> fields;
        for (const auto* c : Rows(kColumn))
            if (!c->name2.empty()) fields.push_back(NameOrChain(c->name2));
        return fields;
    }

    // An append of values alone (no table read, no value named, nothing but the values) reads
    // back as the VALUES it was written with; any other as its SELECT.
    std::string Append() {
        const std::vector<std::string> targets = WrittenFields();
        const std::string into = "INSERT INTO " + Bracket(Target()) + TargetDatabase()
                                 + (targets.empty() ? "" : " ( " + Join(targets, ", ") + " )") + "\r\n";
        const auto& columns = Rows(kColumn);
        const bool valuesAlone = ReadsNoTable() && Flags() == 0 && Rows(kWhere).empty() && Rows(kGroup).empty()
                                 && Rows(kOrder).empty() && !columns.empty()
                                 && std::none_of(columns.begin(), columns.end(), [](const auto* c) { return !c->name1.empty(); });
        if (valuesAlone) {
            std::vector<std::string> values;
            for (const auto* c : columns) values.push_back(c->expression);
            return into + "VALUES (" + Join(values, ", ") + ")";
        }
        return into + SelectHead() + Join(Columns(), ", ") + FromClause() + Tail();
    }

    std::string Update() {
        std::vector<std::string> sets;
        for (const auto* c : Rows(kColumn))
            if (!c->name2.empty()) sets.push_back(NameOrChain(c->name2) + " = " + c->expression);
        return std::string("UPDATE ") + DistinctRow() + From() + " SET " + Join(sets, ", ") + Clause("WHERE", kWhere) + OwnerAccess();
    }

    std::string Delete() {
        std::vector<std::string> columns;
        for (const auto* c : Rows(kColumn)) columns.push_back(c->expression);
        if (Flags() & kAllFields) columns.insert(columns.begin(), "*");
        return std::string("DELETE ") + DistinctRow() + Join(columns, ", ") + "\r\nFROM " + From() + Clause("WHERE", kWhere)
               + OwnerAccess();
    }

    std::map<int, std::vector<const SavedQueryRow*>> byAttribute_;
    long flags_ = 0;  // of the kFlags row
};

}  // namespace

void SavedQueryText::Build(const std::vector<SavedQueryRow>& rows, QueryInfo& query) {
    Builder(rows).Build(query);
}

}  // namespace dao
