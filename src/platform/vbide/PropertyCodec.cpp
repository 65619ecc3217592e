/*
 * Turns property values into the text of a form file's line and back. Encoding follows the spec's
 * type and converts through the PropertyValue functions first, so a value of the wrong kind raises
 * there; with no spec it goes by the kind the variant holds. Decoding mirrors this, but with no
 * spec, or a Binary or Group one, it has just the look of the text to go by. A Boolean encoded
 * without a spec as -1 therefore comes back as the whole number -1.
 */
#include "platform/vbide/PropertyCodec.h"

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "platform/vb/Conversion.h"
#include "platform/vb/Error.h"

namespace vbide {

namespace {

bool IsQuoted(std::string_view text) { return text.size() >= 2 && text.front() == '"' && text.back() == '"'; }

// "&H8000000F&" as the 32-bit value it stands for.
std::optional<long> HexValue(std::string_view text) {
    if (text.size() < 3 || (text.substr(0, 2) != "&H" && text.substr(0, 2) != "&h")) return std::nullopt;
    text.remove_prefix(2);
    if (!text.empty() && text.back() == '&') text.remove_suffix(1);
    // At most eight digits, so the value fits in 32 bits and strtoul cannot overflow.
    if (text.empty() || text.size() > 8) return std::nullopt;
    char* end = nullptr;
    const std::string digits(text);
    const unsigned long value = std::strtoul(digits.c_str(), &end, 16);
    if (*end != '\0') return std::nullopt;
    // Narrowing to 32 bits before widening gives the signed value VB holds: &H8000000F& is
    // 2147483663 unsigned and becomes -2147483633.
    return static_cast<long>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

bool IsWholeNumber(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return !text.empty() && text.size() < 11 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string ColorText(long color) {
    char text[16];
    std::snprintf(text, sizeof text, "&H%08X&", static_cast<unsigned>(static_cast<std::uint32_t>(color)));
    return text;
}

long ColorOf(const PropertyValue& value) {
    if (const std::string* text = std::get_if<std::string>(&value))
        if (auto hex = HexValue(*text)) return *hex;
    const double number = PropertyDouble(value);
    // Both the signed and the unsigned reading of a 32-bit colour are accepted; 4294967295 and -1
    // end up as the same value, -1.
    if (number < -2147483648.0 || number > 4294967295.0) vb::Raise(vb::err::Overflow);
    return static_cast<long>(static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(number))));
}

[[noreturn]] void OutOfRange(const PropertySpec& spec) {
    vb::Raise(vb::err::InvalidPropertyValue, "Invalid property value for " + spec.name);
}

double InRange(const PropertySpec& spec, double number) {
    // Written as a negated test so that NaN, which fails both comparisons, is rejected too.
    if (!(number >= spec.minimum && number <= spec.maximum)) OutOfRange(spec);
    return number;
}

EncodedProperty EncodeByKind(const PropertyValue& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) return {Quote(*text), ""};
    if (const bool* flag = std::get_if<bool>(&value)) return {*flag ? "-1" : "0", *flag ? "'True" : "'False"};
    if (const double* number = std::get_if<double>(&value)) return {SingleText(*number), ""};
    return {PropertyText(value), ""};
}

}  // namespace

std::string SingleText(double value) {
    if (!(value >= -3.402823e38 && value <= 3.402823e38)) vb::Raise(vb::err::InvalidPropertyValue, "Invalid property value");
    // The value is narrowed to float before it becomes text, so digits that only a double can hold
    // are not written.
    return vb::CStr(static_cast<float>(value));
}

std::string Unquote(std::string_view text) {
    if (!IsQuoted(text)) return std::string(text);
    std::string out;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        out += text[i];
        // Skips the second quote of a doubled pair. The i + 2 bound keeps the closing quote from
        // being taken as that second one: "a""b" gives a"b, while in "a"" the inner quote stands
        // alone and is kept.
        if (text[i] == '"' && i + 2 < text.size() && text[i + 1] == '"') ++i;
    }
    return out;
}

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

EncodedProperty EncodeProperty(const PropertySpec* spec, const PropertyValue& value) {
    if (!spec) return EncodeByKind(value);
    switch (spec->type) {
        case PropertyType::Text: {
            std::string text = PropertyText(value);
            if (spec->maxLength != std::string::npos && text.size() > spec->maxLength) OutOfRange(*spec);
            return {Quote(text), ""};
        }
        case PropertyType::Boolean: {
            const bool flag = PropertyBool(value);
            return {flag ? "-1" : "0", flag ? "'True" : "'False"};
        }
        case PropertyType::Integer: return {std::to_string(static_cast<long>(InRange(*spec, PropertyLong(value)))), ""};
        case PropertyType::Single: return {SingleText(InRange(*spec, PropertyDouble(value))), ""};
        case PropertyType::Color: return {ColorText(ColorOf(value)), ""};
        case PropertyType::Enum: {
            const long number = PropertyLong(value);
            std::string name = spec->ValueName(number);
            // A spec that lists no names cannot vouch for its numbers, so any number passes and is
            // written without a comment; with a list, an unnamed number is refused.
            if (name.empty() && !spec->names.empty()) vb::Raise(vb::err::InvalidPropertyValue);
            return {std::to_string(number), name.empty() ? "" : "'" + name};
        }
        case PropertyType::Font:
        case PropertyType::Picture:
        case PropertyType::Binary:
        case PropertyType::Group: return {PropertyText(value), ""};
    }
    return EncodeByKind(value);
}

PropertyValue DecodeProperty(const PropertySpec* spec, std::string_view text) {
    // A missing spec is handled as Binary, which leads to the guessing after the switch.
    const PropertyType type = spec ? spec->type : PropertyType::Binary;
    switch (type) {
        case PropertyType::Text: return Unquote(text);
        case PropertyType::Boolean: return vb::Val(text) != 0;
        case PropertyType::Integer:
        case PropertyType::Enum:
        case PropertyType::Color:
            if (auto hex = HexValue(text)) return *hex;
            return static_cast<long>(vb::Val(text));
        case PropertyType::Single: return vb::Val(text);
        case PropertyType::Font:
        case PropertyType::Picture: return std::string(text);
        case PropertyType::Binary:
        case PropertyType::Group: break;
    }
    // The order matters: quotes are tested first so that "12" in quotes stays a text, then
    // hexadecimal, then whole numbers. A number of more than ten digits, such as 12345678901,
    // fails IsWholeNumber and comes back as a double from the test after it.
    if (IsQuoted(text)) return Unquote(text);
    if (auto hex = HexValue(text)) return *hex;
    if (IsWholeNumber(text)) return static_cast<long>(vb::Val(text));
    if (!text.empty() && text.find_first_not_of("-.0123456789E") == std::string_view::npos) return vb::Val(text);
    return std::string(text);
}

}  // namespace vbide
