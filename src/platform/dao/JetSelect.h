#pragma once
// The parts of a Jet SELECT that name its columns and say where they come from: the items of
// its select list (with the alias each has and the column each plainly names) and the tables and
// saved queries of its FROM clause, with their aliases. Jet names the columns of a query by rules
// of its own, which this applies:
// - an item with an alias ("AS Name") is named by it;
// - an item that plainly names a column ([Order Details].UnitPrice, City) is named after the
//   column; when two such items name columns of one name, each is named by its source as written
//   and the column ("Customers.CompanyName", "Shippers.CompanyName");
// - any other expression is named "Expr1000", "Expr1001", ... in the order of the list.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dao/JetLexer.h"

namespace dao {

struct SelectItem {
    size_t first = 0, end = 0;  // the expression's tokens [first, end), without the alias
    std::string alias;          // as given after AS; empty when none
    std::string source;         // a plain column reference: the source as written, if any
    std::string column;         // a plain column reference: the column
    bool star = false;          // * or source.*
    std::string name;           // the name Jet gives the column (empty for a star)
};

struct SelectSource {
    std::string name;   // the table or query
    std::string alias;  // empty when none
    size_t at = 0;      // the token of its name
    bool nested = false;  // inside a join in parentheses
    const std::string& Label() const { return alias.empty() ? name : alias; }
};

// A derived table of a FROM clause: "(SELECT ...) AS alias", or "(SELECT ...)" alone.
struct DerivedTable {
    std::string alias;  // empty when none
    size_t select = 0;  // the token of its SELECT
    size_t close = 0;   // the token of the ")" that closes it
};

class JetSelect {
public:
    // The SELECT whose keyword is token `select` of `tokens`.
    JetSelect(const std::vector<JetToken>& tokens, size_t select);

    // The first SELECT of `tokens` at the outer level (after a PARAMETERS clause or TRANSFORM);
    // npos when there is none.
    static size_t FindSelect(const std::vector<JetToken>& tokens);

    const std::vector<SelectItem>& Items() const { return items_; }
    const std::vector<SelectSource>& Sources() const { return sources_; }
    // The derived tables of its FROM clause (not among Sources).
    const std::vector<DerivedTable>& DerivedTables() const { return derived_; }
    // The ")" that closes the subquery whose "(" is token `open`; `open` itself when no SELECT
    // follows it.
    static size_t SubqueryEnd(const std::vector<JetToken>& tokens, size_t open);
    // The token where the list ends (FROM, INTO, or the end of the statement).
    size_t ListEnd() const { return listEnd_; }

    // Where the clauses of the SELECT whose list ends at `from` end: its ORDER BY, a UNION, the
    // parenthesis closing it, a ";" or the end. `grouped` is set when it groups its rows
    // (GROUP BY or HAVING).
    static size_t ClausesEnd(const std::vector<JetToken>& tokens, size_t from, bool& grouped);

    // Adds "AS [name]" to every item of every select list of `tokens` whose column SQLite would
    // name differently from Jet: expressions, columns of one name from two sources, and every
    // column named with its source (SQLite names a column read through a nested join after the
    // join's own column, "Address:1" where two of its tables have an Address).
    static void NameColumns(std::vector<JetToken>& tokens);

    // Replaces, in every select list of `tokens`, a name that is another item's alias by that
    // item's expression in parentheses: Jet reads [Gross] in "[Qty]*[Price] AS Gross, [Gross]*2
    // AS Dbl" as the expression, where no field of the tables has the name. (SQLite finds an
    // alias in WHERE, GROUP BY, HAVING and ORDER BY itself, after the tables' columns, as Jet
    // does; only the list needs this.) An alias whose own expression names it is a field's
    // name and is left alone, and so is a chain of aliases that comes back to itself.
    // `isField` tells whether a source of the list has a field of the name (which then wins
    // over an alias); without it, no name is taken for a field.
    using FieldTest = std::function<bool(const std::vector<SelectSource>& sources, const std::string& name)>;
    static void ExpandAliases(std::vector<JetToken>& tokens, const FieldTest& isField = {});

    // For each source, whether the list shows fields of it (*, source.*, source.column inside
    // any item); nullopt when an item names a column without its source, whose table is then
    // unknown here.
    std::optional<std::vector<bool>> ShownSources() const;

private:
    void ReadList(size_t first);
    void ReadSources(size_t from);
    void AssignNames();

    const std::vector<JetToken>& tokens_;
    std::vector<SelectItem> items_;
    std::vector<SelectSource> sources_;
    std::vector<DerivedTable> derived_;
    size_t listEnd_ = 0;
};

}  // namespace dao
