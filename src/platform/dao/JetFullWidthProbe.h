#pragma once
// How much of a value's ASCII beginning (JetTextRange) the equal texts a column holds share.
//
// A text equal to 'abc' may hold a full-width form where the value holds an ASCII character
// ('ａbc', 'aＢc'; 'Ann　Lee' for 'Ann Lee'), and in NOCASE order such a text lies outside the
// range of the texts beginning with 'abc'. So the range of a lookup is made for the beginning up
// to the first character at which the column holds a text equal to the value that departs from
// the value's characters there with another member of the character's class (JetKeyRanges).
// One small search of the column's index a character finds the texts departing there; a few
// are compared with the value, more than that count as equal. What a search found is known
// until this program or another changes the file. A column whose texts hold no full-width forms
// keeps the whole beginning, as does a value none of a few such texts is equal to; a column no
// index serves gets none, as its rows are read one by one whatever the range.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace dao {

class JetFullWidthProbe {
public:
    explicit JetFullWidthProbe(sqlite3* db) : db_(db) {}
    ~JetFullWidthProbe() { Release(); }
    JetFullWidthProbe(const JetFullWidthProbe&) = delete;
    JetFullWidthProbe& operator=(const JetFullWidthProbe&) = delete;

    // The length of `beginning` (JetTextRange::Beginning of `value`) with which every text of
    // `column` of the table or saved query `source` that is equal to the value begins; none
    // where the source is not known or no index serves the column.
    std::optional<size_t> SharedLength(std::string_view source, std::string_view column, std::string_view value,
                                       const std::string& beginning);

    // Forgets what was learnt of the texts: a transaction taken back brought back what it
    // had taken away.
    void Forget();

    // Lets go of the statements kept prepared, which would keep the connection from closing;
    // from then on no length is known.
    void Release();

private:
    // Hashes a text and a view of one alike, so that a value is looked up as SQLite hands it over.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    // The texts that depart from a value's characters at one character: those found, or
    // `many` where there are more than a lookup compares one by one (or the search failed).
    struct Departing {
        bool many = false;
        std::vector<std::string> texts;
    };

    // What is known of one column: its search, whether an index serves it, the texts departing
    // at each beginning of a value searched so far (the characters before one and that
    // character), and the length found for each value.
    struct ColumnFacts {
        sqlite3_stmt* search = nullptr;
        bool served = false;
        int prepared = 0;  // the times SQLite prepared the search anew when it was planned
        std::uint64_t plannedIn = 0;  // the state of the file it was planned in
        std::unordered_map<std::string, Departing> departing;
        std::unordered_map<std::string, size_t, TextHash, std::equal_to<>> shared;
    };

    void ForgetWhatTheFileChanged();
    ColumnFacts& FactsOf(std::string_view source, std::string_view column);
    size_t SearchedLength(ColumnFacts& facts, std::string_view value, const std::string& beginning);
    Departing DepartingAt(ColumnFacts& facts, const std::string& before, char character);
    static void AddTextsBetween(sqlite3_stmt* search, const std::string& from, const std::string& before,
                                Departing& found);
    void PlanSearch(ColumnFacts& facts);

    sqlite3* db_;
    bool released_ = false;
    std::unordered_map<std::string, ColumnFacts> columns_;  // by source, "\x1f" and column
    size_t known_ = 0;  // facts known (characters, texts found, values), of every column
    std::int64_t changes_ = -1;  // the connection's changes when the facts were gathered
    unsigned dataVersion_ = 0;   // the file's version then, which others' changes move
    std::uint64_t epoch_ = 0;    // counts the states of the file the facts were gathered in
    ColumnFacts* last_ = nullptr;  // the column of the last lookup, and its names
    std::string lastSource_, lastColumn_;
};

}  // namespace dao
