#pragma once
// Jet SQL as saved queries and VB code write it, turned into SQLite's dialect: [bracketed] and
// "double-quoted" forms, True/False, #dates#, & for concatenation, DISTINCTROW (rows of distinct
// records of the tables shown), TOP n (with the rows that tie with the last on the ORDER BY) and
// TOP n PERCENT (rounded up), in any SELECT of the statement, an ORDER BY before UNION (which
// orders that SELECT's own rows and picks those of its TOP; the union's rows follow the ORDER BY
// after its last SELECT), comparisons as the engine makes them (JetComparisons), Max and Min of
// an indexed text field read from its index (JetExtremeQuery), Mid$ and the
// other "$" forms as their functions, a PARAMETERS clause whose names become
// bound parameters, a later column over an earlier one's alias, a derived table's SELECT ending
// in ";", the Jet column types of CREATE TABLE and the keys it declares (JetTableKeys), and the
// action queries' forms of the designer
// (JetActionQuery). In a query every name is written quoted, so
// that no name is read as one of SQLite's keywords (Check, Limit, Index, ...), and a word after
// "name." is a field's name whatever the word. Literals keep their place in the text; parameter
// values are bound, never pasted.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dao/JetComparisons.h"
#include "platform/dao/JetSelect.h"
#include "platform/dao/JetTableKeys.h"
#include "platform/dao/Schema.h"

namespace dao {

// The wildcards of LIKE's patterns: DAO's (* any run, ? one character, # one digit) or those
// of the Jet provider's SQL (% any run, _ one character, where *, ? and # are plain characters).
// [...] sets are in both.
enum class LikeWildcards { Star, Percent };

// What the translation learns of the database and of the interface the statement comes through.
struct TranslationContext {
    // Whether a source of a select list has a field of a name (JetSelect::ExpandAliases).
    JetSelect::FieldTest isField;
    // The type of a field of the statement's sources (JetComparisons).
    JetComparisons::ColumnType columnType;
    // The names of a table's fields in their order; none for a name of no table
    // (JetStoredValues, for an INSERT without a list of fields).
    std::function<std::vector<std::string>(const std::string& table)> fieldNames;
    // The size of a table's Text or Binary field, 0 for a field of no size (JetStoredValues: a
    // longer value written to it is refused).
    std::function<long(const std::string& table, const std::string& field)> textSize;
    LikeWildcards wildcards = LikeWildcards::Star;
    // The number of columns of a table or saved query (JetComparisons: DISTINCT * and UNION).
    JetComparisons::SourceWidth sourceWidth;
    // Whether the rows of "SELECT * FROM <join>" can be written back to the join's tables, each
    // join of two tables' fields keyed on one side (JetActionQuery: an UPDATE over a join that
    // takes values from a table it does not set).
    std::function<bool(const std::string& joinSelect)> joinUpdatable;
    // "SELECT * FROM <join>" with each saved query and derived table of the join put as the table
    // Jet writes it to (JoinedQueryTables); nullopt when the join reads one Jet cannot update.
    std::function<std::optional<std::string>(const std::string& joinSelect)> joinTables;
    // Whether an index of a table's text field gives its Max and Min (JetExtremeQuery).
    std::function<bool(const std::string& table, const std::string& field)> servedByIndex;
};

struct TranslatedSql {
    std::string sql;                          // SQLite text (ANSI; the caller converts)
    std::vector<std::string> parameterNames;  // the name bound to ?1, ?2, ...
    std::string madeTable;                    // the table a make-table query makes (CREATE TABLE AS)
    // The indexes that keep a rule (JetTableKeys): CREATE INDEX ... WITH PRIMARY or WITH
    // DISALLOW NULL and ADD CONSTRAINT ... PRIMARY KEY, whose `sql` is the statement's own, and
    // the keys a table's definition declares, made after `sql` makes or changes the table.
    std::vector<KeyIndex> keyIndexes;
    // The relationships a table's definition or ADD CONSTRAINT ... FOREIGN KEY declares.
    std::vector<ForeignKey> foreignKeys;
    // The table and the fields ALTER TABLE ... ADD [COLUMN] adds with NOT NULL: added taking
    // Null, their rule made after `sql` adds them (SqliteRequiredFields).
    std::string requiredTable;
    std::vector<std::string> requiredFields;
    // The table whose AutoNumber the definition starts at another number than 1, and the number.
    std::optional<std::pair<std::string, long long>> counterSeed;
    // An index a statement makes (CREATE INDEX, ALTER TABLE ... ADD CONSTRAINT) or drops (DROP
    // INDEX, ALTER TABLE ... DROP CONSTRAINT), by its table and its name as written.
    struct NamedIndex {
        std::string table, name;
    };
    std::optional<NamedIndex> madeIndex;
    std::optional<NamedIndex> droppedIndex;
};

// How a parameter is written in the translation: a bound marker ?N, or (in a view, which cannot
// hold markers) a call of the function kParameterFunction with the parameter's key, which reads
// the value the engine set for the statement being run.
enum class ParameterStyle { Marker, ValueCall };

class JetSql {
public:
    static constexpr const char* kParameterFunction = "qv_parameter";

    // Raises 3075 (SQL syntax) for text that does not tokenize, 3129 for text that is no
    // statement (a table's name). `parameters` are the names that
    // become parameters besides those of a PARAMETERS clause. A parameter is found however its
    // name is spelt: [Forms]![Orders]![OrderID] and Forms![Orders]!OrderID are one.
    // A name of a select list that is another item's alias reads that item's expression,
    // unless the context finds a field of the name in the list's sources.
    static TranslatedSql Translate(const std::string& jetSql,
                                   const std::vector<std::string>& parameters = {},
                                   ParameterStyle style = ParameterStyle::Marker,
                                   const TranslationContext& context = {});
    // The key two spellings of one parameter's name share: a chain of names without its
    // brackets ("Forms!Orders!OrderID" for [Forms]![Orders]![OrderID]); any other name is its
    // own key (Jet keeps "__Subform.Form!ID" for what SQL writes [__Subform].Form!ID).
    static std::string ParameterKey(const std::string& name);
    // True when `name` reads as one name or a chain of them, as SQL may write it unbracketed.
    static bool IsNameChain(const std::string& name);
    // Every chain of names the statement uses outside its PARAMETERS clause: the chain with
    // its parts joined by "." (as SQLite reports a column it cannot find) and as written.
    static std::vector<std::pair<std::string, std::string>> NameChains(const std::string& jetSql);
    // The PARAMETERS clause's names and types, in their order. A name that joins several names
    // with "!" or "." (a reference to a form's control) is one parameter, named as written.
    static std::vector<ParameterInfo> Parameters(const std::string& jetSql);
    // `columnType`, where a name of a parameter `declared` (a PARAMETERS clause's) has the type
    // declared: the type its value is bound in, which its comparisons and arithmetic read.
    static JetComparisons::ColumnType WithDeclaredTypes(const std::vector<ParameterInfo>& declared,
                                                        JetComparisons::ColumnType columnType);
    // Two parameter names are the same one: their keys (above) match, letter case aside.
    static bool SameParameter(std::string_view a, std::string_view b);
    // The query type the statement makes (dbQSelect, dbQAppend, dbQSetOperation, ...); 3129
    // for text that is no statement (an empty one is taken for a select).
    static int QueryType(const std::string& jetSql);
    // The query type of a statement run as an action (Execute): 3065 for one that returns rows
    // (a select, a union, a crosstab), which Jet refuses to execute before anything else, and
    // 3129 for text that is no statement.
    static int ActionType(const std::string& jetSql);
    // The token a statement's own words begin at: after its PARAMETERS clause, if any.
    static size_t StatementStart(const std::vector<JetToken>& tokens);
    // Whether Jet can update the rows of a statement by its own text: a SELECT, joins and TOP
    // and DISTINCTROW allowed, without grouping, DISTINCT, aggregates, a product of tables
    // (FROM a, b), union or crosstab. (The saved queries it reads must be updatable too; the
    // engine checks those.)
    static bool Updatable(const std::string& jetSql);
    // The one base table of a plain SELECT (no join, grouping, DISTINCT, union or aggregate),
    // whose rows a dynaset can write back here by key, and the alias the statement gives it
    // ("FROM Items AS i", "FROM Items i"; empty when none); nullopt for anything else.
    struct NamedTable {
        std::string table, alias;
    };
    static std::optional<NamedTable> UpdatableSource(const std::string& jetSql);
    // The same for SQL that names its table qualified by schema (and catalog), as servers read
    // it ("archive.item", "\"shop\".\"customer\""), and may give it an alias ("FROM shop.items k",
    // "FROM items AS k"): the parts of the name, without their quotes. (A provider writes the
    // rows back by the table's own name.)
    static std::optional<std::vector<std::string>> UpdatableTableParts(const std::string& sql);
    // What follows a LIKE's pattern in the translation: "ESCAPE" and an operand that tells the
    // engine's LIKE (JetFunctions) the pattern's wildcards. Jet's patterns have no escape
    // character: [*] stands for a star.
    static std::string LikeEscape(LikeWildcards wildcards);
    // An identifier quoted for SQLite.
    static std::string Quote(const std::string& name);
    // `text` as an SQL text literal in single quotes (a quote in it doubled).
    static std::string QuoteText(const std::string& text);

private:
    // The one table of a plain SELECT: the parts of its name and the alias it is given, if any.
    struct TableSource {
        std::vector<std::string> parts;
        std::string alias;
    };
    static std::optional<TableSource> SelectedTable(const std::string& sql);
};

}  // namespace dao
