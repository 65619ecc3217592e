#include "platform/ado/Variant.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <string_view>

#include "platform/vb/CodePage.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Error.h"

namespace ado {

namespace {

constexpr long kInvalidUseOfNull = 94;

[[noreturn]] void RaiseNull() { vb::Raise(kInvalidUseOfNull); }

// Parses the whole of `text` (blanks around it allowed) as a number, or raises 13.
double ParseNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(begin, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    if (end == begin || !end || *end != '\0' || errno == ERANGE) vb::Raise(vb::err::TypeMismatch);
    return value;
}

// The largest number a Decimal holds, as digits without its point.
constexpr std::string_view kLargestDecimal = "79228162514264337593543950335";
constexpr std::size_t kDecimalScale = 28;

// Whether the digits `mantissa` (the whole part and the fraction, without leading zeros) with
// `scale` of them after the point fit a Decimal.
bool FitsDecimal(const std::string& mantissa, std::size_t scale) {
    if (scale > kDecimalScale || mantissa.size() > kLargestDecimal.size()) return false;
    return mantissa.size() < kLargestDecimal.size() || mantissa <= kLargestDecimal;
}

// Where the offset from UTC of a ZonedTime's text begins and ends ("+05:30" after the time of day,
// before an era); nothing when the text gives none.
std::optional<std::pair<std::size_t, std::size_t>> OffsetSpan(std::string_view text) {
    const std::size_t time = text.find(' ');
    if (time == std::string_view::npos) return std::nullopt;
    const std::size_t begin = text.find_first_of("+-", time);
    if (begin == std::string_view::npos) return std::nullopt;
    const std::size_t end = text.find(' ', begin);
    return std::pair(begin, end == std::string_view::npos ? text.size() : end);
}

// A ZonedTime's text shown without its offset.
std::string WithoutOffset(std::string_view text) {
    const auto span = OffsetSpan(text);
    if (!span) return std::string(text);
    std::string shown(text.substr(0, span->first));
    shown += text.substr(span->second);
    return shown;
}

}  // namespace

std::string_view Variant::InlineTime::View() const { return {text.data(), strnlen(text.data(), text.size())}; }

Variant Variant::ZonedTime(const std::string& text) {
    if (!OffsetSpan(text)) return Variant(text);
    Variant v;
    if (text.size() > sizeof(InlineTime::text)) {
        v.value_ = WithoutOffset(text);
        v.source_ = std::make_shared<const std::string>(text);
        return v;
    }
    InlineTime time{};
    text.copy(time.text.data(), text.size());
    v.value_ = time;
    return v;
}

std::optional<Variant> Variant::Decimal(const std::string& text) {
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos) return std::nullopt;
    bool negative = text[at] == '-';
    if (text[at] == '-' || text[at] == '+') ++at;
    std::string whole, fraction;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) whole += text[at++];
    if (at < text.size() && text[at] == '.')
        while (++at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) fraction += text[at];
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    if (at != text.size() || (whole.empty() && fraction.empty())) return std::nullopt;
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    std::string mantissa = whole + fraction;
    mantissa.erase(0, std::min(mantissa.find_first_not_of('0'), mantissa.size()));
    if (!FitsDecimal(mantissa, fraction.size())) return std::nullopt;
    std::string digits = (negative && !mantissa.empty() ? "-" : "") + (whole.empty() ? "0" : whole);
    if (!fraction.empty()) digits += "." + fraction;
    Variant v;
    v.value_ = DecimalValue{digits};
    return v;
}

Variant Variant::FromUtf8(std::string utf8) {
    // ASCII is the same text in every code page: the bulk of what sources give, kept as it came.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return Variant(std::move(utf8));
    bool lost = false;
    Variant v(vb::Utf8ToAnsi(utf8, lost));
    if (lost) v.source_ = std::make_shared<const std::string>(std::move(utf8));
    return v;
}

Variant Variant::WithSourceForm(std::string utf8) const {
    Variant v = *this;
    v.source_ = utf8.empty() ? nullptr : std::make_shared<const std::string>(std::move(utf8));
    return v;
}

std::string Variant::SourceForm() const {
    if (const InlineTime* time = std::get_if<InlineTime>(&value_))
        return std::string(time->View());
    return source_ ? *source_ : std::string();
}

bool Variant::operator==(const Variant& other) const {
    // A ZonedTime held in place equals the same text held as its shown form and source form.
    if (IsString() && other.IsString()) return ToString() == other.ToString() && SourceForm() == other.SourceForm();
    return value_ == other.value_ && SourceForm() == other.SourceForm();
}

std::string Variant::ToString() const {
    if (IsEmpty()) return {};
    if (IsNull()) RaiseNull();
    if (IsBoolean()) return std::get<bool>(value_) ? "True" : "False";
    if (IsInteger()) return std::to_string(std::get<std::int64_t>(value_));
    if (IsDouble()) return vb::CStr(std::get<double>(value_));
    if (IsDecimal()) return std::get<DecimalValue>(value_).digits;
    if (IsBytes()) {
        const Bytes& bytes = std::get<Bytes>(value_);
        return std::string(bytes.begin(), bytes.end());
    }
    if (const InlineTime* time = std::get_if<InlineTime>(&value_))
        return WithoutOffset(time->View());
    return std::get<std::string>(value_);
}

long long Variant::ToLong() const {
    if (IsEmpty()) return 0;
    if (IsNull()) RaiseNull();
    if (IsBoolean()) return std::get<bool>(value_) ? -1 : 0;
    if (IsInteger()) return std::get<std::int64_t>(value_);
    if (IsDecimal() && std::get<DecimalValue>(value_).digits.find('.') == std::string::npos) {
        // A whole Decimal converts exactly, beyond the 15 digits a Double keeps.
        errno = 0;
        long long whole = std::strtoll(std::get<DecimalValue>(value_).digits.c_str(), nullptr, 10);
        if (errno == ERANGE) vb::Raise(vb::err::Overflow);
        return whole;
    }
    double value = IsDouble() ? std::get<double>(value_) : ParseNumber(ToString());
    if (!std::isfinite(value) || std::fabs(value) > 9.2e18) vb::Raise(vb::err::Overflow);
    return std::llrint(value);  // VB rounds half to even, as the default rounding mode does
}

double Variant::ToDouble() const {
    if (IsEmpty()) return 0;
    if (IsNull()) RaiseNull();
    if (IsBoolean()) return std::get<bool>(value_) ? -1 : 0;
    if (IsInteger()) return static_cast<double>(std::get<std::int64_t>(value_));
    if (IsDouble()) return std::get<double>(value_);
    return ParseNumber(ToString());
}

bool Variant::ToBool() const {
    if (IsEmpty()) return false;
    if (IsNull()) RaiseNull();
    if (IsBoolean()) return std::get<bool>(value_);
    if (IsString()) {
        const std::string text = ToString();
        if (text == "True" || text == "true" || text == "TRUE") return true;
        if (text == "False" || text == "false" || text == "FALSE") return false;
    }
    return ToDouble() != 0;
}

const Variant::Bytes& Variant::ToBytes() const {
    if (!IsBytes()) vb::Raise(vb::err::TypeMismatch);
    return std::get<Bytes>(value_);
}

}  // namespace ado
