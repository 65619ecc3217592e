#include "platform/vb/Conversion.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace vb {

namespace {

bool IsDigit(char c, int radix) {
    switch (radix) {
        case 8: return c >= '0' && c <= '7';
        case 16: return std::isxdigit(static_cast<unsigned char>(c)) != 0;
        default: return c >= '0' && c <= '9';
    }
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// Walks a number's text. Val skips blanks, tabs and line feeds anywhere and stops at a comma;
// CDbl skips nothing and takes thousands separators between the digits of the whole part.
class NumberScanner {
public:
    enum class Mode { Val, CDbl };
    NumberScanner(std::string_view text, Mode mode)
        : text_(text), skipBlanks_(mode == Mode::Val), thousands_(mode == Mode::CDbl) {}

    bool AtEnd() {
        Peek();
        return pos_ >= text_.size();
    }

    // A radix literal after "&", else a decimal number; false when no digit came.
    bool ReadNumber(double& value) {
        if (Peek() != '&') return ReadDecimal(value);
        Take();
        return ReadRadix(value);
    }

private:
    // Reads a decimal number ("-12.5E3", ".5", "1D2") into its value; false when no digit came.
    bool ReadDecimal(double& value) {
        std::string number;
        if (Peek() == '+' || Peek() == '-') number += Take();
        bool anyDigit = ReadDigits(number, thousands_);
        if (Peek() == '.') {
            number += Take();
            anyDigit = ReadDigits(number) || anyDigit;
        }
        if (!anyDigit) return false;
        ReadExponent(number);
        value = std::strtod(number.c_str(), nullptr);
        if (std::isinf(value)) Raise(err::Overflow);
        value += 0.0;  // VB has no negative zero
        return true;
    }

    // After "&": "H" hexadecimal, "O" or a bare digit octal. False when no digit follows.
    bool ReadRadix(double& value) {
        int radix = 8;
        char letter = static_cast<char>(Peek() | 0x20);
        if (letter == 'h' || letter == 'o') {
            radix = letter == 'h' ? 16 : 8;
            Take();
        }
        std::uint64_t bits = 0;
        bool anyDigit = false;
        while (IsDigit(Peek(), radix)) {
            bits = bits * static_cast<unsigned>(radix) + static_cast<unsigned>(DigitValue(Take()));
            if (bits > 0xFFFFFFFFu) Raise(err::Overflow);
            anyDigit = true;
        }
        value = anyDigit ? SignedRadixValue(bits) : 0;
        return anyDigit;
    }

    char Peek() {
        while (skipBlanks_ && pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n'))
            ++pos_;
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }

    char Take() {
        char c = Peek();
        ++pos_;
        return c;
    }

    // Decimal digits; with `separated`, a comma between two digits is a thousands separator
    // ("1,234" and, as VB reads it, "1,2").
    bool ReadDigits(std::string& number, bool separated = false) {
        bool any = false;
        while (IsDigit(Peek(), 10)) {
            number += Take();
            any = true;
            if (separated && Peek() == ',' && pos_ + 1 < text_.size() && IsDigit(text_[pos_ + 1], 10)) Take();
        }
        return any;
    }

    // "E" or "D", an optional sign and digits; left unread when no digit follows.
    void ReadExponent(std::string& number) {
        char letter = static_cast<char>(Peek() | 0x20);
        if (letter != 'e' && letter != 'd') return;
        std::size_t saved = pos_;
        std::string exponent = "e";
        Take();
        if (Peek() == '+' || Peek() == '-') exponent += Take();
        if (ReadDigits(exponent))
            number += exponent;
        else
            pos_ = saved;
    }

    // A radix literal is an Integer when it fits in 16 bits, else a Long: &HFFFF is -1.
    static double SignedRadixValue(std::uint64_t bits) {
        if (bits <= 0xFFFF) return static_cast<std::int16_t>(static_cast<std::uint16_t>(bits));
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    }

    std::string_view text_;
    bool skipBlanks_;
    bool thousands_;
    std::size_t pos_ = 0;
};

double RoundHalfToEven(double value) {
    double whole = std::floor(value);
    double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
    return whole;
}

template <typename Int>
Int RoundToInteger(double value) {
    double rounded = RoundHalfToEven(value);
    if (std::isnan(rounded) || rounded < std::numeric_limits<Int>::min() ||
        rounded > std::numeric_limits<Int>::max())
        Raise(err::Overflow);
    return static_cast<Int>(rounded);
}

std::string PrintG(double value, int precision) {
    if (value == 0) return "0";  // also for -0
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*G", precision, value);
    return buffer;
}

std::string WithStrSign(std::string text) {
    if (text.starts_with("0.")) text.erase(0, 1);
    if (text.starts_with("-0.")) text.erase(1, 1);
    return text.front() == '-' ? text : " " + text;
}

}  // namespace

double Val(std::string_view text) {
    NumberScanner scanner(text, NumberScanner::Mode::Val);
    double value = 0;
    scanner.ReadNumber(value);
    return value;
}

double CDbl(std::string_view text) {
    std::string trimmed = Trim(text);
    // A negative amount in parentheses, as Format's "Currency" writes one ("($1,234.00)").
    const bool parenthesised = trimmed.size() > 2 && trimmed.front() == '(' && trimmed.back() == ')';
    if (parenthesised) trimmed = trimmed.substr(1, trimmed.size() - 2);
    // The currency sign of the US settings, before the number or after its sign ("$5", "-$5").
    const std::size_t sign = trimmed.starts_with('-') || trimmed.starts_with('+') ? 1 : 0;
    if (parenthesised && sign) Raise(err::TypeMismatch);
    if (trimmed.size() > sign + 1 && trimmed[sign] == '$') trimmed.erase(sign, 1);
    NumberScanner scanner(trimmed, NumberScanner::Mode::CDbl);
    double value = 0;
    if (!scanner.ReadNumber(value) || !scanner.AtEnd()) Raise(err::TypeMismatch);
    return parenthesised ? -value : value;
}

std::int16_t CInt(double value) { return RoundToInteger<std::int16_t>(value); }
std::int16_t CInt(std::string_view text) { return CInt(CDbl(text)); }
std::int32_t CLng(double value) { return RoundToInteger<std::int32_t>(value); }
std::int32_t CLng(std::string_view text) { return CLng(CDbl(text)); }

bool CBool(double value) { return value != 0; }

bool CBool(std::string_view text) {
    std::string trimmed = Trim(text);
    if (StrComp(trimmed, "True", CompareMethod::Text) == 0) return true;
    if (StrComp(trimmed, "False", CompareMethod::Text) == 0) return false;
    return CBool(CDbl(trimmed));
}

std::string CStr(double value) { return PrintG(value, 15); }
std::string CStr(float value) { return PrintG(value, 7); }
std::string CStr(bool value) { return value ? "True" : "False"; }

std::string Str(double value) { return WithStrSign(CStr(value)); }
std::string Str(float value) { return WithStrSign(CStr(value)); }

}  // namespace vb
