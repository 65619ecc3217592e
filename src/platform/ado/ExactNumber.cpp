/*
 * Turns text or a Variant into a sign and two trimmed digit strings, then compares those strings
 * without any arithmetic. Parse does the trimming that Compare depends on: with no leading or
 * trailing zeros, equal numbers have equal digits.
 */
#include "platform/ado/ExactNumber.h"

#include <cctype>
#include <charconv>

namespace ado {

namespace {

// The cast matters because isdigit is undefined for negative char values.
bool IsDigitChar(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// -1, 0 or 1 for two magnitudes given as whole digits and fraction digits, both trimmed.
int CompareMagnitude(const std::string& wholeA, const std::string& fractionA, const std::string& wholeB,
                     const std::string& fractionB) {
    // Without leading zeros the longer whole part is the larger, so 10 beats 9 although its text
    // sorts first.
    if (wholeA.size() != wholeB.size()) return wholeA.size() < wholeB.size() ? -1 : 1;
    if (const int whole = wholeA.compare(wholeB)) return whole < 0 ? -1 : 1;
    const int fraction = fractionA.compare(fractionB);  // trailing zeros trimmed: text order is number order
    return fraction < 0 ? -1 : fraction > 0 ? 1 : 0;
}

}  // namespace

std::optional<ExactNumber> ExactNumber::Parse(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t");
    const size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos) return std::nullopt;
    size_t at = begin;
    ExactNumber number;
    if (text[at] == '-' || text[at] == '+') number.negative_ = text[at++] == '-';
    // Counts digits on both sides of the point, so that a lone sign or point is refused while "5."
    // and ".5" pass.
    size_t digits = 0;
    while (at <= end && IsDigitChar(text[at])) number.whole_ += text[at++], ++digits;
    if (at <= end && text[at] == '.')
        while (++at <= end && IsDigitChar(text[at])) number.fraction_ += text[at], ++digits;
    // Parsing must have reached the last nonblank character; "1e3" stops at the e and gives
    // nothing.
    if (at != end + 1 || digits == 0) return std::nullopt;
    // "007" becomes "7", and a whole part of zeros becomes empty.
    number.whole_.erase(0, number.whole_.find_first_not_of('0') == std::string::npos ? number.whole_.size()
                                                                                     : number.whole_.find_first_not_of('0'));
    // When no nonzero digit is found, npos + 1 wraps to 0 and the whole fraction is erased; "50"
    // becomes "5".
    number.fraction_.erase(number.fraction_.find_last_not_of('0') + 1);
    if (number.whole_.empty() && number.fraction_.empty()) number.negative_ = false;  // -0 is 0
    return number;
}

std::optional<ExactNumber> ExactNumber::Of(const Variant& value) {
    if (value.IsInteger() || value.IsDecimal()) return Parse(value.ToString());
    if (!value.IsDouble()) return std::nullopt;
    if (std::optional<ExactNumber> given = Parse(value.SourceForm())) return given;
    // A Double is the number its shortest text stands for: 0.1 is 0.1, and 2^53 is not 2^53 + 1.
    char shortest[400];
    // Fixed notation is needed because Parse refuses exponents, and 400 characters hold even the
    // largest Double, which has 309 whole digits.
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, value.ToDouble(), std::chars_format::fixed);
    if (written.ec != std::errc()) return std::nullopt;
    return Parse(std::string(shortest, written.ptr));
}

int ExactNumber::Compare(const ExactNumber& other) const {
    // Zero is never negative, so differing signs settle the order.
    if (negative_ != other.negative_) return negative_ ? -1 : 1;
    const int magnitude = CompareMagnitude(whole_, fraction_, other.whole_, other.fraction_);
    // Among negatives the larger magnitude is the smaller number: -3 against -2 turns 1 into -1.
    return negative_ ? -magnitude : magnitude;
}

}  // namespace ado
