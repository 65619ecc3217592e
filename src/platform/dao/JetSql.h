#pragma once
// Jet SQL as saved queries and VB code write it, turned into SQLite's dialect: [bracketed] and
// "double-quoted" forms, True/False, #dates#, & for concatenation, DISTINCTROW, TOP n, LIKE with
// * and ?, a PARAMETERS clause whose names become bound parameters, and the Jet column types of
// CREATE TABLE. Literals keep their place in the text; parameter values are bound, never pasted.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dao/Schema.h"

namespace dao {

struct TranslatedSql {
    std::string sql;                          // SQLite text (ANSI; the caller converts)
    std::vector<std::string> parameterNames;  // the name bound to ?1, ?2, ...
};

class JetSql {
public:
    // Raises 3075 (SQL syntax) for text that does not tokenize. `parameters` are the names that
    // become bound parameters besides those of a PARAMETERS clause.
    static TranslatedSql Translate(const std::string& jetSql,
                                   const std::vector<std::string>& parameters = {});
    // The PARAMETERS clause's names and types, in their order. A name that joins several names
    // with "!" or "." (a reference to a form's control) is one parameter, each part bracketed.
    static std::vector<ParameterInfo> Parameters(const std::string& jetSql);
    // Two parameter names are the same one: letter case and brackets do not count.
    static bool SameParameter(std::string_view a, std::string_view b);
    // The query type the statement makes (dbQSelect, dbQAppend, dbQSetOperation, ...).
    static int QueryType(const std::string& jetSql);
    // The one base table of a plain SELECT (no join, grouping, DISTINCT, union or aggregate),
    // whose rows a dynaset can update; nullopt for anything else.
    static std::optional<std::string> UpdatableTable(const std::string& jetSql);
    // A Jet LIKE pattern in SQLite's form, for use with ESCAPE '\'.
    static std::string LikePattern(const std::string& jetPattern);
    // An identifier quoted for SQLite.
    static std::string Quote(const std::string& name);
};

}  // namespace dao
