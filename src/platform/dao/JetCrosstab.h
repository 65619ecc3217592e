#pragma once
// A crosstab query (TRANSFORM value SELECT rows FROM ... GROUP BY ... PIVOT heading
// [IN (...)]) put as plain Jet SQL that SQLite can run: one column for each row heading, then
// one for each column heading, holding the value aggregated over the rows of that heading
//     SELECT rows, IIf(Count(IIf(heading = 'Qtr 1', 1, Null)) > 0,
//                      Sum(IIf(heading = 'Qtr 1', x, Null)), Null) AS [Qtr 1], ... FROM ... GROUP BY ...
// so that a heading without rows has Null there, whatever the aggregate (Count too). The
// headings are the IN list's when there is one, else the values the data gives, in order
// (a Null heading is named "<>", as Jet names it).
#include <optional>
#include <string>
#include <vector>

#include "platform/dao/JetLexer.h"
#include "platform/dao/Value.h"

namespace dao {

class JetCrosstab {
public:
    // nullopt when `jetSql` is no crosstab query.
    static std::optional<JetCrosstab> Parse(const std::string& jetSql);

    // The headings an IN list fixes; empty when the data gives them.
    const std::vector<Value>& FixedHeadings() const { return fixed_; }
    // A query for the distinct headings the data holds.
    std::string HeadingsSql() const;
    // The crosstab as a grouped select, with one column per heading value.
    std::string SelectSql(const std::vector<Value>& headings) const;

private:
    std::string Text(size_t first, size_t end) const;
    // The value expression for the rows whose heading meets `test`.
    std::string Cell(const std::string& test) const;

    std::vector<JetToken> tokens_;
    std::string prefix_;            // a PARAMETERS clause, kept for both statements
    size_t valueFirst_ = 0, valueEnd_ = 0;
    std::string valueAlias_;
    size_t select_ = 0;             // the SELECT keyword
    size_t from_ = 0;               // the FROM keyword
    size_t groupBy_ = 0;            // the GROUP keyword (or the PIVOT keyword when none)
    size_t pivot_ = 0;              // the PIVOT keyword
    size_t headingEnd_ = 0;         // the end of the heading expression
    std::vector<Value> fixed_;
};

}  // namespace dao
