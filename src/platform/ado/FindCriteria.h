#pragma once
// The criteria of Recordset.Find: one comparison "Column op value" with op one of = <> < > <= >=
// LIKE, the value a number, a text in single quotes (a quote doubled inside) or a date between
// "#" signs; nothing may follow (Find takes one comparison, no AND or OR). A date field compares
// as the days its dates count (a date is a Double of days since 30 Dec 1899): with a date, a text
// that writes one or a number ("D = -1.25" is 29 Dec 1899 6:00), never as the texts the dates are
// written in. A number compares with a numeric field exactly, as written (a Double field as its
// shortest text, so that 2^53 and 2^53 + 1 differ as the source holds them). LIKE takes "*" or "%"
// at the start and/or end of the text, and matches letters as the source's = does
// (Session::CaseFolded). Text compares as
// the source compares text (Session::CompareText: the engine's order through the Jet provider,
// as its `=` and ORDER BY compare). The criteria are evaluated in memory, never passed to the
// source as SQL.
#include <functional>
#include <optional>
#include <string>

#include "platform/ado/Variant.h"

namespace ado {

class FindCriteria {
public:
    // Raises 3001 (arguments in conflict) for criteria it cannot read.
    static FindCriteria Parse(const std::string& criteria);

    // How a field's value, read as text, compares with a text of the criteria: less than 0, 0
    // or more than 0 as it sorts before, with or after it.
    using TextOrder = std::function<int(const Variant& value, const std::string& text)>;
    // A text with letter case put aside as the source puts it aside, one byte for one (LIKE).
    using TextFold = std::function<std::string(const std::string& text)>;

    const std::string& Column() const { return column_; }
    // Whether a field's value meets the criteria; `dateField` when the field holds dates.
    bool Matches(const Variant& value, bool dateField, const TextOrder& order, const TextFold& fold) const;

private:
    // LIKE's text without its wildcards, and where they stood.
    struct LikePattern {
        static LikePattern Of(std::string pattern);
        bool Matches(const std::string& value, const TextFold& fold) const;
        std::string core;
        bool anyStart = false, anyEnd = false;
    };

    std::string column_;
    std::string op_;
    Variant value_;
    LikePattern like_;
    std::string numberText_;  // a number as the criteria write it, compared exactly where the field is exact
    std::optional<double> dayCount_;  // the value as a date's day count, when it is one
};

}  // namespace ado
