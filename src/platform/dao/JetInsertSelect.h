#pragma once
// INSERT INTO target SELECT ... without a list of the target's fields, as Jet runs it: each
// column of the SELECT goes into the target's field of the column's name (letter case aside),
// whatever the order of either; a field no column names gets Null (or its default); a column
// whose name is no field of the target refuses the statement with 3127 "The INSERT INTO
// statement contains the following unknown field name: 'Expr1000'...". The engine underneath
// matches by position; the statement is given the list of fields the names make.
#include <optional>
#include <string>
#include <vector>

namespace dao {

class JetInsertSelect {
public:
    struct Statement {
        std::string target;  // the table's name as written
        std::string select;  // the SELECT, after the statement's PARAMETERS clause if it has one
    };
    // The parts of an INSERT INTO target SELECT ... without a list of fields; nullopt for
    // any other statement (one with its list, VALUES, a SELECT INTO).
    static std::optional<Statement> Find(const std::string& jetSql);
    // `jetSql` (which Find took) with the list of the fields `columns` name, in the SELECT's
    // order: each the field of `fields` of the column's name, as the field is spelt.
    static std::string Named(const std::string& jetSql, const std::vector<std::string>& columns,
                             const std::vector<std::string>& fields);
};

}  // namespace dao
