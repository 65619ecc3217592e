#pragma once
// A criteria string as FindFirst and its kin take it ("[Name] = 'O''Brien' AND Active = True"),
// parsed once. It runs either as a parameterised SQL condition (every literal becomes a bound
// parameter, every column a quoted identifier, comparisons use the JETTEXT collation) or in
// memory against a row of values, with the engine's rules: text compares in the engine's order
// (JetTextOrder: letter case and trailing blanks aside), Null matches no comparison.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dao/JetSql.h"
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

    // A text literal compared with a number, Yes/No or date column (by `columnType`, a DAO type
    // code) becomes a value of the column's type, as the engine reads it; 3464 where it reads
    // as none.
    void ConvertLiterals(const std::function<int(const std::string&)>& columnType);

    // An SQL condition; `quoteColumn` turns a column name into its SQL form (and raises for an
    // unknown one); literals are appended to `parameters` and written as "?".
    std::string ToSql(const std::function<std::string(const std::string&)>& quoteColumn,
                      std::vector<Value>& parameters) const;

    // Evaluates against a row; `column` gives a column's value by name.
    bool Matches(const std::function<const Value&(const std::string&)>& column) const;

private:
    std::unique_ptr<Node> root_;
};

// Compares two values the engine's way: numbers and dates by value, text in the engine's order
// (JetTextOrder), text against a number or a date read as one (3464 when it reads as none).
// nullopt when either is Null.
std::optional<int> CompareJet(const Value& a, const Value& b);

// Matches `text` against a Jet LIKE pattern, without regard to case (every letter of the code
// page) and with its blanks as they are: with LikeWildcards::Star, * any run, ? one character
// and # one digit; with LikeWildcards::Percent, % any run and _ one character, where *, ? and #
// are plain characters; [abc] [!abc] [a-z] sets in both.
bool LikeJet(const std::string& text, const std::string& pattern, LikeWildcards wildcards);
// The same for texts in UTF-8: in the code page where it holds both whole, else character by
// character, letter case and width aside (JetTextOrder::FoldCharacter), so that a character the
// page lacks matches itself and not every character the page's '?' stands for.
bool LikeJetUtf8(std::string_view text, std::string_view pattern, LikeWildcards wildcards);

}  // namespace dao
