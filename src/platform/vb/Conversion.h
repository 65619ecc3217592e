#pragma once
// VB's conversions between numbers and text: Val, CStr, Str$, CDbl, CInt, CLng and CBool.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace vb {

// Val: the number at the start of `text`, 0 when there is none. Blanks, tabs and line feeds are
// skipped wherever they stand (Val(" 1 2") is 12); reading stops at the first character that
// cannot continue the number (Val("12abc") is 12). "&H1F" and "&O17" (or "&17") are read in their
// radix, as 16-bit values when they fit in 16 bits (Val("&HFFFF") is -1), else as 32-bit values.
// A number too large for a Double raises 6.
double Val(std::string_view text);

// CDbl of a text: the whole text (blanks around it allowed) must be a number in the forms Val
// reads, without embedded blanks; as in VB with US settings, commas between the digits of the
// whole part are thousands separators, a "$" may stand before the number or after its sign, and
// parentheses around a number make it negative ("1,234.5", "$5", "-$1,000.00", "($5.00)").
// Anything else raises 13.
double CDbl(std::string_view text);

// CInt and CLng round half to even (CInt(2.5) is 2, CInt(3.5) is 4) and raise 6 when the result
// does not fit in 16 or 32 bits. A text argument goes through CDbl first.
std::int16_t CInt(double value);
std::int16_t CInt(std::string_view text);
std::int32_t CLng(double value);
std::int32_t CLng(std::string_view text);

// CBool: a number is True when it is not 0; a text is "True" or "False" in any letter case, or a
// number; anything else raises 13.
bool CBool(double value);
bool CBool(std::string_view text);

// CStr of a number: up to 15 significant digits for a Double (7 for a Single), no trailing zeros,
// exponent form outside 1E-04 .. 1E+15 ("1E-05", "1E+16"), no leading blank.
std::string CStr(double value);
std::string CStr(float value);
std::string CStr(bool value);  // "True" or "False"
template <std::integral T>
    requires(!std::same_as<T, bool>)
std::string CStr(T value) {
    return std::to_string(value);
}

// Str$: as CStr, but a blank stands in front of a number that is not negative, and a number
// between -1 and 1 loses its leading zero (Str$(0.5) is " .5").
std::string Str(double value);
std::string Str(float value);
template <std::integral T>
    requires(!std::same_as<T, bool>)
std::string Str(T value) {
    return value < 0 ? CStr(value) : " " + CStr(value);
}

}  // namespace vb
