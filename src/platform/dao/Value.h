#pragma once
// A field or parameter value as DAO hands it to VB code: Empty, Null, Boolean, Byte, Integer,
// Long, Currency, Single, Double, Date, String or binary data. Strings are ANSI.
//
// A VB string is Unicode, and a file that stores Unicode (SQLite's UTF-8, an Access file) holds
// characters the code page has no byte for (U+06CC, the Farsi yeh, even under 1256). A String read
// from such a file keeps its UTF-8 beside the ANSI text VB code reads ('?' for each such
// character), and a write binds that UTF-8: a value copied from one table or file to another
// (a field assigned a field's value, a parameter given it) keeps every character. A String made
// from ANSI text (whatever VB code builds) has no UTF-8 of its own; only conversions VB itself
// makes in ANSI use the code page.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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
    // A String an engine gives in UTF-8: ANSI in the code page, the UTF-8 kept beside it when the
    // page cannot hold it whole.
    static Value FromUtf8(std::string_view utf8);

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
    // AsString in UTF-8, as it is written to an engine: a String's own UTF-8 when it keeps one.
    std::string Utf8() const;
    // The UTF-8 a String keeps beside its ANSI text (FromUtf8); empty when the ANSI text is whole.
    const std::string& Utf8Form() const;

    // Same kind family and same value; strings compare exactly (their UTF-8 too).
    bool operator==(const Value& other) const;

private:
    template <class T>
    Value(Kind kind, T data) : kind_(kind), data_(std::move(data)) {}

    Kind kind_ = Kind::Empty;
    std::variant<std::monostate, std::int64_t, double, std::string> data_;
    // Shared by copies, and absent from almost every value: a recordset holds millions.
    std::shared_ptr<const std::string> utf8_;
};

// VB's VarType numbers for a value (0 Empty, 1 Null, 2 Integer, 3 Long, 4 Single, ...).
int VarType(const Value& value);

}  // namespace dao
