/*
 * Converts a Value between its kinds by VB's rules. Several kinds share one storage type: Boolean,
 * Byte, Integer, Long and Currency an integer, Single, Double and Date a double, String and Binary
 * a string. So kind_ must be looked at before data_ is read. The other numeric conversions fall
 * back on AsDouble for kinds they don't treat themselves, while AsString produces the text that
 * Text and Utf8 build on.
 */
#include "platform/dao/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/dao/JetDate.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Error.h"

namespace dao {

namespace {

// Being noreturn, it lets the Null cases below stand without a break and not fall into the Empty
// case.
[[noreturn]] void InvalidUseOfNull() { vb::Raise(94); }

std::string FormatDouble(double d, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", digits, d);
    std::string s = buf;
    // VB writes 1E+20 and 1E-05 where printf writes 1e+20 and 1e-05.
    if (auto e = s.find('e'); e != std::string::npos) {
        s[e] = 'E';
        size_t digitStart = e + 2;
        // Drops leading zeros of the exponent but keeps two digits: 1E+005 becomes 1E+05, and
        // 1E+05 stays.
        while (digitStart + 1 < s.size() && s[digitStart] == '0' && s.size() - digitStart > 2)
            s.erase(digitStart, 1);
    }
    return s;
}

std::string FormatCurrency(std::int64_t scaled) {
    bool negative = scaled < 0;
    // Negated as unsigned, because the lowest 64-bit count has no positive counterpart in the
    // signed type.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(scaled)
                                       : static_cast<std::uint64_t>(scaled);
    std::string s = std::to_string(magnitude / 10000);
    std::uint64_t fraction = magnitude % 10000;
    if (fraction) {
        char buf[8];
        // Padded to four digits so that zeros after the point survive: 10005 gives "0005" and so
        // 1.0005, while 15000 gives "5000", trimmed to 1.5.
        std::snprintf(buf, sizeof buf, "%04llu", static_cast<unsigned long long>(fraction));
        std::string f = buf;
        while (!f.empty() && f.back() == '0') f.pop_back();
        s += "." + f;
    }
    return negative ? "-" + s : s;
}

}  // namespace

Value Value::FromUtf8(std::string_view utf8) {
    bool lost = false;
    Value value(vb::Utf8ToAnsi(utf8, lost));
    // The second copy is made only when the code page lost a character; otherwise the ANSI text
    // can be turned back into the same UTF-8.
    if (lost) value.utf8_ = std::make_shared<const std::string>(utf8);
    return value;
}

std::string Value::Utf8() const {
    if (utf8_ && kind_ == Kind::String) return *utf8_;
    return vb::AnsiToUtf8(AsString());
}

const std::string& Value::Utf8Form() const {
    // Static, so that the reference returned for a value without its own UTF-8 stays valid.
    static const std::string none;
    return utf8_ ? *utf8_ : none;
}

Value Value::Currency(double amount) {
    // A Double holds the type's limits (922,337,203,685,477.5807 each way) only rounded, a little
    // beyond them: such an amount is the limit, never a count wrapped round to the other end.
    const double scaled = std::round(amount * 10000.0);
    // As a double this literal is 2^63, one more than the largest count, so equality must be
    // caught here too: the cast below could not hold it.
    if (scaled >= 9223372036854775807.0) return CurrencyScaled(std::numeric_limits<std::int64_t>::max());
    if (scaled <= -9223372036854775808.0) return CurrencyScaled(std::numeric_limits<std::int64_t>::min());
    return CurrencyScaled(static_cast<std::int64_t>(scaled));
}

// Goes by kind, not content: a Date is not numeric, nor is a String holding "12".
bool Value::IsNumeric() const {
    switch (kind_) {
    case Kind::Boolean: case Kind::Byte: case Kind::Integer: case Kind::Long:
    case Kind::Currency: case Kind::Single: case Kind::Double:
        return true;
    default:
        return false;
    }
}

bool Value::AsBoolean() const {
    // Text has its own conversion, since AsDouble would take it as a number only.
    if (kind_ == Kind::String) return vb::CBool(std::get<std::string>(data_));
    return AsDouble() != 0;
}

std::int64_t Value::AsLong() const {
    switch (kind_) {
    case Kind::Null: InvalidUseOfNull();
    case Kind::Empty: return 0;
    case Kind::Boolean: case Kind::Byte: case Kind::Integer: case Kind::Long:
        return std::get<std::int64_t>(data_);
    default: {
        double d = AsDouble();
        // The bound lies a little under the 64-bit limit (about 9.223e18), which keeps the cast in
        // range; infinities and NaN raise Overflow as well.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18) vb::Raise(vb::err::Overflow);
        // 2.5 gives 2 and 3.5 gives 4.
        return static_cast<std::int64_t>(std::nearbyint(d));  // round half to even
    }
    }
}

double Value::AsDouble() const {
    switch (kind_) {
    case Kind::Null: InvalidUseOfNull();
    case Kind::Empty: return 0;
    case Kind::Boolean: case Kind::Byte: case Kind::Integer: case Kind::Long:
        return static_cast<double>(std::get<std::int64_t>(data_));
    // The stored count is in units of 1/10000: 15000 is 1.5.
    case Kind::Currency: return static_cast<double>(std::get<std::int64_t>(data_)) / 10000.0;
    case Kind::Single: case Kind::Double: case Kind::Date: return std::get<double>(data_);
    case Kind::String: return vb::CDbl(std::get<std::string>(data_));
    case Kind::Binary: vb::Raise(vb::err::TypeMismatch);
    }
    return 0;
}

double Value::AsDate() const {
    if (kind_ == Kind::String) {
        const std::string& s = std::get<std::string>(data_);
        // The literal form is tried first, then the storage form; text that is neither raises 13
        // and is not tried as a number.
        if (auto d = JetDate::FromLiteral(s)) return *d;
        if (auto d = JetDate::FromStorage(s)) return *d;
        vb::Raise(vb::err::TypeMismatch);
    }
    return AsDouble();
}

std::string Value::AsString() const {
    switch (kind_) {
    case Kind::Null: InvalidUseOfNull();
    case Kind::Empty: return "";
    case Kind::Boolean: return std::get<std::int64_t>(data_) ? "True" : "False";
    case Kind::Byte: case Kind::Integer: case Kind::Long:
        return std::to_string(std::get<std::int64_t>(data_));
    case Kind::Currency: return FormatCurrency(std::get<std::int64_t>(data_));
    case Kind::Single: return FormatDouble(std::get<double>(data_), 7);
    // Fifteen digits hide binary rounding: 0.1 + 0.2 is written 0.3.
    case Kind::Double: return FormatDouble(std::get<double>(data_), 15);
    case Kind::Date: return JetDate::GeneralDate(std::get<double>(data_));
    case Kind::String: case Kind::Binary: return std::get<std::string>(data_);
    }
    return "";
}

std::int64_t Value::CurrencyScaledValue() const {
    // Returned as stored, because a trip through a double could lose the last digits of a large
    // amount.
    if (kind_ == Kind::Currency) return std::get<std::int64_t>(data_);
    // Rounds halves away from zero, unlike AsLong: 0.00025 scales to about 2.5 units.
    return static_cast<std::int64_t>(std::llround(AsDouble() * 10000.0));
}

const std::string& Value::Bytes() const {
    if (kind_ != Kind::String && kind_ != Kind::Binary) vb::Raise(vb::err::TypeMismatch);
    // A reference into this value, valid only while the value lives and is not assigned to.
    return std::get<std::string>(data_);
}

std::string Value::Text() const {
    // Null is tested first because AsString would raise 94 for it.
    return kind_ == Kind::Null ? std::string() : AsString();
}

bool Value::operator==(const Value& other) const {
    // Null equals Null here, unlike in SQL, and Empty equals only Empty, not 0 or "".
    if (kind_ == Kind::Null || other.kind_ == Kind::Null || kind_ == Kind::Empty
        || other.kind_ == Kind::Empty)
        return kind_ == other.kind_;
    bool text = kind_ == Kind::String || kind_ == Kind::Binary;
    bool otherText = other.kind_ == Kind::String || other.kind_ == Kind::Binary;
    // Text never equals a number, though a String and a Binary with the same bytes are equal.
    // Comparing the UTF-8 too separates two strings whose lost characters both became '?'.
    if (text || otherText) return text && otherText && data_ == other.data_ && Utf8Form() == other.Utf8Form();
    // A Date equals only another Date, even when a number holds the same serial.
    if ((kind_ == Kind::Date) != (other.kind_ == Kind::Date)) return false;
    // Numeric kinds compare by value, so Integer 1 equals Double 1.0 and True equals Long -1.
    return AsDouble() == other.AsDouble();
}

// The numbers don't follow the order of Kind, so a cast of the enum would not do: Boolean comes
// third there but is 11 here.
int VarType(const Value& value) {
    switch (value.GetKind()) {
    case Value::Kind::Empty: return 0;
    case Value::Kind::Null: return 1;
    case Value::Kind::Integer: return 2;
    case Value::Kind::Long: return 3;
    case Value::Kind::Single: return 4;
    case Value::Kind::Double: return 5;
    case Value::Kind::Currency: return 6;
    case Value::Kind::Date: return 7;
    case Value::Kind::String: return 8;
    case Value::Kind::Boolean: return 11;
    case Value::Kind::Byte: return 17;
    case Value::Kind::Binary: return 8209;
    }
    return 0;
}

}  // namespace dao
