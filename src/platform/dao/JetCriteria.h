#pragma once
// A criteria expression (FindFirst's and its kin's: a WHERE without its word) run as the engine
// runs a WHERE, over the values of one row at a time: "Year(Since) = 2004", "Nz(Notes, '') = ''",
// "Left(Code, 1) = '('", "ID + 1 = 106". It is translated once as "SELECT 1 WHERE criteria" by
// the translation every statement takes (JetSql), each field it names a bound parameter of the
// field's type (its comparisons and arithmetic read as those of a field of the type), then
// stepped with each row's values bound. The text is one expression: a ";", a parenthesis that
// closes more than it opened, or a clause word outside parentheses (UNION, FROM, ORDER ...) is
// refused with 3077; a name that is neither a field nor a function gives 3070.
#include <memory>
#include <string>
#include <vector>

#include "platform/dao/JetBackend.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/SqliteStatement.h"

struct sqlite3;

namespace dao {

class JetCriteria : public JetBackend::RowTest {
public:
    // The statement that runs `criteria` over rows of `fields`, in the dialect of `context` (its
    // column types are those of the fields here) and prepared on `db`.
    JetCriteria(sqlite3* db, const std::string& criteria, const std::vector<FieldInfo>& fields,
                TranslationContext context);

    bool Matches(const std::vector<Value>& row) override;

    // Raises 3077 when `criteria` is not one expression that a WHERE can hold.
    static void RequireOneExpression(const std::string& criteria);

private:
    std::unique_ptr<SqliteStatement> statement_;
    std::vector<size_t> bound_;  // the field bound to ?1, ?2, ...
};

}  // namespace dao
