#pragma once
// A connection string: "Key=Value;..." pairs in the order written. Keys compare without regard
// to case and surrounding blanks. A value may be quoted with " or ' (the quote doubled inside),
// or, as ODBC writes them, enclosed in braces; a ";" inside quotes or braces is part of the value.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ado {

class ConnectionString {
public:
    ConnectionString() = default;

    // Raises the ADO error for a malformed initialisation string: a pair without "=", an empty
    // key, an unclosed quote or brace, text after a closing quote.
    static ConnectionString Parse(std::string_view text);

    bool Has(std::string_view key) const;
    // The value of `key`, empty when absent. A key written twice takes its last value.
    std::string Get(std::string_view key) const;
    // The value of the first of `keys` that is present.
    std::string GetAny(std::initializer_list<std::string_view> keys) const;
    void Set(std::string_view key, std::string value);
    void Remove(std::string_view key);

    const std::vector<std::pair<std::string, std::string>>& Items() const { return items_; }
    bool Empty() const { return items_.empty(); }

    // "Key=Value;" for each pair, values quoted where they need it.
    std::string ToString() const;

private:
    std::vector<std::pair<std::string, std::string>> items_;
};

// Case-insensitive comparison of two keys or names (ASCII letters only).
bool SameText(std::string_view a, std::string_view b);

}  // namespace ado
