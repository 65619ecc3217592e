#pragma once
// The value of a field, a parameter or a property: what a VB Variant holds when it comes from a
// data source. Dates and times travel as text in the source's own format; text is ANSI.
//
// A Decimal (the value of a NUMERIC or DECIMAL column) is held exactly, as its digits: up to 28
// of them in all and 28 after the point, no more than ADO's Decimal holds. Where the source gave
// a value this Variant cannot hold exactly (text outside the code page, a number of more digits
// than a Decimal or a Double keeps), the value keeps the source's own form beside it: a write
// finds its row by that form, never by the rounded or '?' one.
//
// A time a source writes with its offset from UTC (PostgreSQL's "2021-03-01 00:00:37.623456+05:30",
// "0044-03-15 10:00:00+00:19:32 BC") is a text too: it shows the local time without the offset,
// and its source form is the whole text, which the source reads back as the same instant whatever
// its zone. A recordset holds millions of them: one of up to 32 characters is held in the value
// itself, without an allocation.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ado {

class Variant {
public:
    struct EmptyValue { bool operator==(const EmptyValue&) const = default; };
    struct NullValue { bool operator==(const NullValue&) const = default; };
    // A decimal number as its digits: "-" when negative, the whole part without leading zeros
    // ("0" for none), then "." and the fraction without trailing zeros when it has one.
    struct DecimalValue {
        std::string digits;
        bool operator==(const DecimalValue&) const = default;
    };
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
    // The Decimal `text` stands for ("12.50", "-0.1", "1e3" is none), when it is a plain decimal
    // number that a Decimal holds; nothing otherwise.
    static std::optional<Variant> Decimal(const std::string& text);

    // A text a source gives in UTF-8, in the code page; one the page cannot hold keeps the UTF-8
    // beside it.
    static Variant FromUtf8(std::string utf8);

    // The time `text` (ASCII) writes: a date and a time of day, then its offset from UTC
    // ("+05:30", "-04:56:02") and perhaps an era (" BC"). A text that gives no offset after its
    // time of day is an ordinary text.
    static Variant ZonedTime(const std::string& text);

    // This value with the source's own form of it kept beside it (UTF-8 text of the digits, or of
    // a text), for a value whose own form lost something the source holds.
    Variant WithSourceForm(std::string utf8) const;
    // The source's form kept by WithSourceForm, or the whole text of a ZonedTime; empty when this
    // value is exactly what the source holds.
    std::string SourceForm() const;

    bool IsEmpty() const { return std::holds_alternative<EmptyValue>(value_); }
    bool IsNull() const { return std::holds_alternative<NullValue>(value_); }
    // Empty or Null: no value at all, as a restriction or an unset parameter.
    bool IsMissing() const { return IsEmpty() || IsNull(); }
    bool IsBoolean() const { return std::holds_alternative<bool>(value_); }
    bool IsInteger() const { return std::holds_alternative<std::int64_t>(value_); }
    bool IsDouble() const { return std::holds_alternative<double>(value_); }
    bool IsString() const { return std::holds_alternative<std::string>(value_) || std::holds_alternative<InlineTime>(value_); }
    bool IsBytes() const { return std::holds_alternative<Bytes>(value_); }
    bool IsDecimal() const { return std::holds_alternative<DecimalValue>(value_); }
    bool IsNumeric() const { return IsBoolean() || IsInteger() || IsDouble() || IsDecimal(); }

    // Conversions as VB's CStr, CLng, CDbl, CBool do; Null raises 94 ("Invalid use of Null"),
    // text that is no number raises 13.
    std::string ToString() const;
    // The text of a String held as one, read where it is kept; nullptr for any other value.
    const std::string* StoredText() const { return std::get_if<std::string>(&value_); }
    long long ToLong() const;
    double ToDouble() const;
    bool ToBool() const;
    const Bytes& ToBytes() const;

    bool operator==(const Variant& other) const;

private:
    // A ZonedTime's text, padded with NULs when shorter than the array: no larger than the
    // std::string the value holds otherwise.
    struct InlineTime {
        std::array<char, 32> text;
        std::string_view View() const;
        bool operator==(const InlineTime&) const = default;
    };

    std::variant<EmptyValue, NullValue, bool, std::int64_t, double, std::string, Bytes, DecimalValue, InlineTime> value_;
    // Shared by copies, and absent from almost every value: a recordset holds millions.
    std::shared_ptr<const std::string> source_;
};

}  // namespace ado
