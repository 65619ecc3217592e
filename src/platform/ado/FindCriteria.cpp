#include "platform/ado/FindCriteria.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ado/Constants.h"
#include "platform/ado/ExactNumber.h"
#include "platform/dao/JetDate.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace ado {

namespace {

[[noreturn]] void RaiseBadCriteria() {
    vb::Raise(adErrInvalidArgument,
              "Arguments are of the wrong type, are out of acceptable range, or are in conflict "
              "with one another.",
              "ADODB.Recordset");
}

// Upper case for every letter of the code page: words are read without regard to case.
std::string Upper(const std::string& text) { return vb::UCase(text); }

void SkipBlanks(const std::string& text, size_t& pos) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
}

std::string ReadColumn(const std::string& text, size_t& pos) {
    SkipBlanks(text, pos);
    if (pos < text.size() && text[pos] == '[') {
        size_t close = text.find(']', pos);
        if (close == std::string::npos) RaiseBadCriteria();
        std::string name = text.substr(pos + 1, close - pos - 1);
        pos = close + 1;
        return name;
    }
    size_t start = pos;
    while (pos < text.size() && (std::isalnum(static_cast<unsigned char>(text[pos])) || text[pos] == '_')) ++pos;
    if (pos == start) RaiseBadCriteria();
    return text.substr(start, pos - start);
}

std::string ReadOperator(const std::string& text, size_t& pos) {
    SkipBlanks(text, pos);
    for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
        std::string candidate = op;
        if (text.compare(pos, candidate.size(), candidate) == 0) {
            pos += candidate.size();
            return candidate;
        }
    }
    if (Upper(text.substr(pos, 4)) == "LIKE") {
        pos += 4;
        return "LIKE";
    }
    RaiseBadCriteria();
}

Variant ReadValue(const std::string& text, size_t& pos, std::string& numberText) {
    SkipBlanks(text, pos);
    if (pos >= text.size()) RaiseBadCriteria();
    char quote = text[pos];
    if (quote == '\'' || quote == '#') {
        std::string value;
        for (++pos;; ++pos) {
            if (pos >= text.size()) RaiseBadCriteria();
            if (text[pos] == quote) {
                if (quote == '\'' && pos + 1 < text.size() && text[pos + 1] == '\'') {
                    value += '\'';
                    ++pos;
                    continue;
                }
                ++pos;
                break;
            }
            value += text[pos];
        }
        return Variant(value);
    }
    std::string rest = text.substr(pos);
    pos = text.size();
    std::string upper = Upper(rest);
    while (!upper.empty() && std::isspace(static_cast<unsigned char>(upper.back()))) upper.pop_back();
    if (upper == "NULL") return Variant::Null();
    char* end = nullptr;
    double number = std::strtod(rest.c_str(), &end);
    while (end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (end == rest.c_str() || (end && *end)) RaiseBadCriteria();
    numberText = rest;
    return Variant(number);
}

// A value as a date's day count: a number as it is, a text as the date it writes (a source's
// own form, "7/14/2004 10:30:00 AM" or "2004-07-14 10:30:00", or a criteria's #literal#);
// nullopt when it is none.
std::optional<double> DayCount(const Variant& value) {
    if (value.IsInteger() || value.IsDouble()) return value.ToDouble();
    if (const std::string* text = value.StoredText()) return dao::JetDate::FromLiteral(*text);
    if (value.IsString()) return dao::JetDate::FromLiteral(value.ToString());
    return std::nullopt;
}

// A field's date as the days it counts, when its text holds the whole date: a moment written
// with a fraction of a second ("2004-07-14 10:30:00.5") is left to the comparison of texts, as
// the day count would drop the fraction and take it for the whole second.
std::optional<double> WholeDate(std::string_view text) {
    if (text.find('.') != std::string_view::npos) return std::nullopt;
    return dao::JetDate::FromLiteral(text);
}

std::optional<double> FieldDayCount(const Variant& value) {
    if (const std::string* text = value.StoredText()) return WholeDate(*text);
    if (value.IsString()) return WholeDate(value.ToString());
    return DayCount(value);
}

}  // namespace

FindCriteria::LikePattern FindCriteria::LikePattern::Of(std::string pattern) {
    LikePattern like;
    like.anyStart = !pattern.empty() && (pattern.front() == '*' || pattern.front() == '%');
    if (like.anyStart) pattern.erase(0, 1);
    like.anyEnd = !pattern.empty() && (pattern.back() == '*' || pattern.back() == '%');
    if (like.anyEnd) pattern.pop_back();
    like.core = std::move(pattern);
    return like;
}

bool FindCriteria::LikePattern::Matches(const std::string& value, const TextFold& fold) const {
    const std::string text = fold(value), pattern = fold(core);
    if (anyStart && anyEnd) return text.find(pattern) != std::string::npos;
    if (anyStart) return text.size() >= pattern.size() && text.compare(text.size() - pattern.size(), pattern.size(), pattern) == 0;
    if (anyEnd) return text.rfind(pattern, 0) == 0;
    return text == pattern;
}

FindCriteria FindCriteria::Parse(const std::string& criteria) {
    FindCriteria result;
    size_t pos = 0;
    result.column_ = ReadColumn(criteria, pos);
    result.op_ = ReadOperator(criteria, pos);
    result.value_ = ReadValue(criteria, pos, result.numberText_);
    result.dayCount_ = DayCount(result.value_);
    if (result.op_ == "LIKE") result.like_ = LikePattern::Of(result.value_.ToString());
    SkipBlanks(criteria, pos);
    if (pos != criteria.size()) RaiseBadCriteria();  // a second comparison, joined by AND or OR
    return result;
}

bool FindCriteria::Matches(const Variant& value, bool dateField, const TextOrder& textOrder, const TextFold& fold) const {
    if (value_.IsNull()) return (op_ == "=") == value.IsMissing();
    if (value.IsMissing()) return false;
    if (op_ == "LIKE") return like_.Matches(value.ToString(), fold);
    int order;
    const std::optional<double> day = dateField && dayCount_ ? FieldDayCount(value) : std::nullopt;
    const std::optional<ExactNumber> exactField = !day && value_.IsDouble() ? ExactNumber::Of(value) : std::nullopt;
    const std::optional<ExactNumber> exactCriterion = exactField ? ExactNumber::Parse(numberText_) : std::nullopt;
    if (day) {
        // A date compares with a date, a date's text or a number as the days it counts.
        order = *day < *dayCount_ ? -1 : *day > *dayCount_ ? 1 : 0;
    } else if (exactCriterion) {
        // A whole or NUMERIC field compares with the number as written, exactly.
        order = exactField->Compare(*exactCriterion);
    } else if (value_.IsDouble()) {
        double a;
        try {
            a = value.ToDouble();
        } catch (const vb::Error&) {
            return false;  // text that is no number matches no number
        }
        double b = value_.ToDouble();
        order = a < b ? -1 : a > b ? 1 : 0;
    } else {
        const int compared = textOrder(value, value_.ToString());
        order = compared < 0 ? -1 : compared > 0 ? 1 : 0;
    }
    if (op_ == "=") return order == 0;
    if (op_ == "<>") return order != 0;
    if (op_ == "<") return order < 0;
    if (op_ == ">") return order > 0;
    if (op_ == "<=") return order <= 0;
    return order >= 0;
}

}  // namespace ado
