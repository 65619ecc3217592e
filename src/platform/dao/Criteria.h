#pragma once
// A criteria string as FindFirst and its kin take it ("[Name] = 'O''Brien' AND Active = True"),
// parsed once. It runs either as a parameterised SQL condition (every literal becomes a bound
// parameter, every column a quoted identifier, comparisons use the JETTEXT collation) or in
// memory against a row of values, with the engine's rules: text compares without regard to
// case, Null matches no comparison.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dao/Value.h"

namespace dao {

class Criteria {
public:
    struct Node;

    // Raises 3077 when `text` is no criteria expression.
    explicit Criteria(const std::string& text);
    ~Criteria();
    Criteria(Criteria&&) noexcept;
    Criteria& operator=(Criteria&&) noexcept;

    // The column names the expression refers to, in the order they appear.
    std::vector<std::string> Columns() const;

    // Raises 3464 where a number or Yes/No column (by `columnType`, a DAO type code) is compared
    // with a text literal, as the engine refuses it.
    void CheckTypes(const std::function<int(const std::string&)>& columnType) const;

    // An SQL condition; `quoteColumn` turns a column name into its SQL form (and raises for an
    // unknown one); literals are appended to `parameters` and written as "?".
    std::string ToSql(const std::function<std::string(const std::string&)>& quoteColumn,
                      std::vector<Value>& parameters) const;

    // Evaluates against a row; `column` gives a column's value by name.
    bool Matches(const std::function<const Value&(const std::string&)>& column) const;

private:
    std::unique_ptr<Node> root_;
};

// Compares two values the engine's way: numbers and dates by value, text without regard to case
// (Windows-1252 letters folded). nullopt when either is Null or they cannot be compared.
std::optional<int> CompareJet(const Value& a, const Value& b);

// Matches `text` against a Jet LIKE pattern (* any run, ? one character, # one digit,
// [abc] [!abc] [a-z] sets), without regard to case.
bool LikeJet(const std::string& text, const std::string& pattern);

}  // namespace dao
