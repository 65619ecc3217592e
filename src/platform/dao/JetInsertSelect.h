#pragma once
// INSERT INTO target SELECT ... without a list of the target's fields, as Jet runs it: each
// column of the SELECT goes into the target's field of the column's name (letter case aside),
// whatever the order of either; a field no column names gets Null (or its default); a column
// whose name is no field of the target refuses the statement with 3127 "The INSERT INTO
// statement contains the following unknown field name: 'Expr1000'...". The engine underneath
// matches by position; the statement is given the list of fields the names make.
//
// The values the SELECT gives are written as INSERT ... VALUES writes them (JetStoredValues):
// each converted to the type of the field it goes to ('Yes' to True, '$5' to 5, '14/07/2004' to
// that day; a text longer than a Text field refused 3163), or the statement refused with 3464
// and nothing written. SQLite takes the SELECT's
// values as they come; the statement is run as
//   WITH qv_rows (qv_1, qv_2) AS (select) INSERT INTO t (f1, f2)
//     SELECT JetAsField(qv_1, type of f1, size of f1), qv_2 FROM qv_rows
// so that TOP, DISTINCT, UNION and GROUP BY pick their rows from the values as read, whatever
// the SELECT's columns are called; a SELECT of another number of columns than fields gives 3346.
#include <optional>
#include <string>
#include <vector>

namespace dao {

class JetInsertSelect {
public:
    struct Statement {
        std::string target;  // the table's name as written
        std::string select;  // the SELECT, after the statement's PARAMETERS clause if it has one
        std::vector<std::string> fields;  // the fields listed, by their names as written
    };
    // A field written, with its DAO type (0 when unknown: the value goes as it is), its size (a
    // Text field's characters; 0 for none) and the DAO type of the field its values are read
    // from (a column of the SELECT that is a table's field, ALTER COLUMN's own; 0 otherwise).
    struct TypedField {
        std::string name;
        int type = 0;
        long size = 0;
        int from = 0;
    };
    // The parts of an INSERT INTO target SELECT ... without a list of fields; nullopt for
    // any other statement (one with its list, VALUES, a SELECT INTO).
    static std::optional<Statement> Find(const std::string& jetSql);
    // `jetSql` (which Find took) with the list of the fields `columns` name, in the SELECT's
    // order: each the field of `fields` of the column's name, as the field is spelt.
    static std::string Named(const std::string& jetSql, const std::vector<std::string>& columns,
                             const std::vector<std::string>& fields);
    // The parts of an INSERT INTO target (f1, f2, ...) SELECT ...; nullopt for any other statement.
    static std::optional<Statement> FindListed(const std::string& jetSql);
    // What a column of `select` (an INSERT's SELECT, as Statement holds it) is known to give: a
    // text literal alone is a text whatever it looks like ('2004-07-14' is no date to a number
    // field); an expression that gives no date (JetStoredValues::MayBeDate); or anything.
    enum class ColumnValue { Any, Text, NoDate };
    // Each column's; empty when a * or a UNION leaves the columns' values untold.
    static std::vector<ColumnValue> ColumnValues(const std::string& select);
    // SQLite's statement that writes the rows of `select` (SQLite's text of a SELECT, bound as
    // it is) into `fields` of `table`, each value converted to its field's type (above).
    static std::string Converted(const std::string& table, const std::vector<TypedField>& fields,
                                 const std::string& select);
};

}  // namespace dao
