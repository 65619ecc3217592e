#pragma once
// The value of a field, a parameter or a property: what a VB Variant holds when it comes from a
// data source. Dates and times travel as text in the source's own format; text is ANSI.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace ado {

class Variant {
public:
    struct EmptyValue { bool operator==(const EmptyValue&) const = default; };
    struct NullValue { bool operator==(const NullValue&) const = default; };
    using Bytes = std::vector<unsigned char>;

    Variant() = default;
    Variant(bool value) : value_(value) {}
    Variant(int value) : value_(static_cast<std::int64_t>(value)) {}
    Variant(long value) : value_(static_cast<std::int64_t>(value)) {}
    Variant(long long value) : value_(static_cast<std::int64_t>(value)) {}
    Variant(double value) : value_(value) {}
    Variant(std::string value) : value_(std::move(value)) {}
    Variant(const char* value) : value_(std::string(value)) {}
    Variant(Bytes value) : value_(std::move(value)) {}

    static Variant Null() { Variant v; v.value_ = NullValue{}; return v; }

    bool IsEmpty() const { return std::holds_alternative<EmptyValue>(value_); }
    bool IsNull() const { return std::holds_alternative<NullValue>(value_); }
    // Empty or Null: no value at all, as a restriction or an unset parameter.
    bool IsMissing() const { return IsEmpty() || IsNull(); }
    bool IsBoolean() const { return std::holds_alternative<bool>(value_); }
    bool IsInteger() const { return std::holds_alternative<std::int64_t>(value_); }
    bool IsDouble() const { return std::holds_alternative<double>(value_); }
    bool IsString() const { return std::holds_alternative<std::string>(value_); }
    bool IsBytes() const { return std::holds_alternative<Bytes>(value_); }
    bool IsNumeric() const { return IsBoolean() || IsInteger() || IsDouble(); }

    // Conversions as VB's CStr, CLng, CDbl, CBool do; Null raises 94 ("Invalid use of Null"),
    // text that is no number raises 13.
    std::string ToString() const;
    long long ToLong() const;
    double ToDouble() const;
    bool ToBool() const;
    const Bytes& ToBytes() const;

    bool operator==(const Variant& other) const = default;

private:
    std::variant<EmptyValue, NullValue, bool, std::int64_t, double, std::string, Bytes> value_;
};

}  // namespace ado
