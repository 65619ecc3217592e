#pragma once
// A field or parameter value as DAO hands it to VB code: Empty, Null, Boolean, Byte, Integer,
// Long, Currency, Single, Double, Date, String or binary data. Strings are ANSI.
#include <cstdint>
#include <string>
#include <variant>

namespace dao {

class Value {
public:
    enum class Kind { Empty, Null, Boolean, Byte, Integer, Long, Currency, Single, Double, Date,
                      String, Binary };

    Value() = default;
    Value(bool b) : kind_(Kind::Boolean), data_(static_cast<std::int64_t>(b ? -1 : 0)) {}
    Value(int n) : kind_(Kind::Long), data_(static_cast<std::int64_t>(n)) {}
    Value(long n) : kind_(Kind::Long), data_(static_cast<std::int64_t>(n)) {}
    Value(long long n) : kind_(Kind::Long), data_(static_cast<std::int64_t>(n)) {}
    Value(double d) : kind_(Kind::Double), data_(d) {}
    Value(const char* s) : kind_(Kind::String), data_(std::string(s)) {}
    Value(std::string s) : kind_(Kind::String), data_(std::move(s)) {}

    static Value Null() { return Value(Kind::Null, std::monostate{}); }
    static Value Byte(int n) { return Value(Kind::Byte, static_cast<std::int64_t>(n & 0xFF)); }
    static Value Integer(int n) { return Value(Kind::Integer, static_cast<std::int64_t>(n)); }
    // Currency from its scaled form: units of 1/10000.
    static Value CurrencyScaled(std::int64_t scaled) { return Value(Kind::Currency, scaled); }
    static Value Currency(double amount);
    static Value Single(double d) { return Value(Kind::Single, d); }
    static Value Date(double date) { return Value(Kind::Date, date); }
    static Value Binary(std::string bytes) { return Value(Kind::Binary, std::move(bytes)); }

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsEmpty() const { return kind_ == Kind::Empty; }
    bool IsNumeric() const;
    bool IsText() const { return kind_ == Kind::String; }

    // Conversions as VB's CBool, CLng (rounding half to even), CDbl, CDate and CStr do. Null
    // raises 94 (Invalid use of Null); text that is no number raises 13 (Type mismatch).
    bool AsBoolean() const;
    std::int64_t AsLong() const;
    double AsDouble() const;
    double AsDate() const;
    std::string AsString() const;
    std::int64_t CurrencyScaledValue() const;
    // The bytes of binary data (or of a string).
    const std::string& Bytes() const;
    // AsString, with Null and Empty as "" (VB's `value & ""`).
    std::string Text() const;

    // Same kind family and same value; strings compare exactly.
    bool operator==(const Value& other) const;

private:
    template <class T>
    Value(Kind kind, T data) : kind_(kind), data_(std::move(data)) {}

    Kind kind_ = Kind::Empty;
    std::variant<std::monostate, std::int64_t, double, std::string> data_;
};

// VB's VarType numbers for a value (0 Empty, 1 Null, 2 Integer, 3 Long, 4 Single, ...).
int VarType(const Value& value);

}  // namespace dao
