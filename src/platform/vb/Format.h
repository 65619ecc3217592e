#pragma once
// VB's Format$ for numbers and dates, with the patterns the add-in uses.
#include <concepts>
#include <string>
#include <string_view>

#include "platform/vb/DateTime.h"

namespace vb {

// Format$ of a number. No pattern or "General Number": as CStr. Otherwise a pattern of digit
// placeholders: "0" shows a digit or 0, "#" a digit or nothing (after the point: nothing for a
// trailing zero), "." the decimal point, and digits beyond the placeholders before the point show
// in full; the number is rounded half away from zero to the places shown. Other characters,
// "\x" and "quoted text" are copied. A negative number gets "-" in front, also when it rounds to
// zero (Format(-0.001, "0.00") is "-0.00", as in VB). A "," before the point shows thousands
// apart ("#,##0"); "%" shows the number times 100; ";" separates sections for positive, negative
// (shown without its sign) and zero numbers. The named formats Currency, Fixed, Standard,
// Percent, Yes/No, True/False and On/Off are those of the United States' settings. Exponent
// forms (and Scientific, which is one) are not supported and raise 5 rather than give a wrong
// text.
std::string Format(double value, std::string_view pattern = {});
std::string Format(float value, std::string_view pattern = {});
template <std::integral T>
std::string Format(T value, std::string_view pattern = {}) {
    static_assert(!std::same_as<T, bool>, "Format of a Boolean is not supported");
    return Format(static_cast<double>(value), pattern);
}

// Format$ of a Date. No pattern or "General Date": as CStr. Otherwise d dd ddd dddd (day, "Mon",
// "Monday"), m mm mmm mmmm (month, "Jan", "January"), y (day of the year), yy yyyy, h hh, n nn
// (minutes; m and mm too when they follow an hour or come before seconds), s ss, and AM/PM, am/pm,
// A/P or a/p for a 12-hour clock, q (quarter), w (weekday), ww (week of the year), c (general
// date), ddddd (short date), dddddd (long date), ttttt (long time); "\x", "quoted text" and
// other characters are copied. The named formats Long, Medium and Short Date and Time are those
// of the United States' settings. Other runs of those letters (yyy, mmmmm) raise 5.
std::string Format(const Date& value, std::string_view pattern = {});

}  // namespace vb
