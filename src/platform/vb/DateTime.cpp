/*
 * Converts VB date serials to calendar dates and back, and builds date arithmetic on that
 * conversion. The Date accessors go through Split, which separates day from second and hands the
 * day to CivilFromDays; DateSerial goes the other way through DaysFromCivil. DateAdd, DateDiff and
 * DatePart first resolve the interval name, then work on day numbers, month counts or a linear
 * count of seconds rather than on raw serials, because a serial's fraction runs against its sign
 * before day 0. Results of DateAdd pass through CheckedRange. Now and Timer take local time from
 * the current clock.
 */
#include "platform/vb/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Format.h"

namespace vb {

namespace {

constexpr long kSecondsPerDay = 86400;
// Days from 1 January 1970 back to VB's day 0, 30 December 1899.
constexpr long kUnixDayOfDayZero = -25569;

// Days since 1 January 1970 of a proleptic Gregorian date (month 1-12, any day).
long DaysFromCivil(long year, long month, long day) {
    // Counts years from March, so a leap day is the last day of its year and shifts no later
    // month. January and February therefore belong to the year before.
    year -= month <= 2;
    // Division truncates toward zero, so 399 is taken off a negative year first to get the floor.
    // An era is 400 years, or 146097 days.
    long era = (year >= 0 ? year : year - 399) / 400;
    long yearOfEra = year - era * 400;
    // With March as month 0, (153 * m + 2) / 5 gives the days before month m: 0, 31, 61, 92 and so
    // on.
    long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the number of days from 1 March of year 0 to 1 January 1970. For that date itself
    // the sum is 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

struct Civil {
    int year, month, day;
};

// The inverse of DaysFromCivil, with the same March-based years; the two must change together. Day
// 0 becomes 719468, that is era 4 and day 135080 of it, which gives year 369, day of year 306 and
// so 1 January 1970.
Civil CivilFromDays(long days) {
    days += 719468;
    long era = (days >= 0 ? days : days - 146096) / 146097;
    long dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365, so the last day of a leap year does not
    // spill into the next year.
    long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    long shifted = (5 * dayOfYear + 2) / 153;
    int day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    int month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    return {static_cast<int>(yearOfEra + era * 400 + (month <= 2)), month, day};
}

// Year and month with the month brought into 1-12.
void NormaliseMonth(long& year, long& month) {
    long zeroBased = month - 1;
    // A floor division, so month 0 carries -1 and becomes December of the year before, while month
    // 13 carries 1 and becomes January of the next.
    long carry = zeroBased >= 0 ? zeroBased / 12 : (zeroBased - 11) / 12;
    year += carry;
    month = zeroBased - carry * 12 + 1;
}

struct LocalMoment {
    std::tm fields;
    double fraction;  // of the current second
};

LocalMoment LocalNow() {
    auto now = CurrentClock().Now();
    // Floor rather than truncation keeps the fraction from going negative for moments before 1970.
    auto whole = std::chrono::floor<std::chrono::seconds>(now);
    std::time_t seconds = std::chrono::system_clock::to_time_t(whole);
    LocalMoment moment{};
    localtime_r(&seconds, &moment.fields);
    moment.fraction = std::chrono::duration<double>(now - whole).count();
    return moment;
}

}  // namespace

Date::Parts Date::Split() const {
    // The whole part counts days (negative before day 0); the fraction is the time of day
    // whatever the sign, so -1.25 is 29 December 1899, 6:00.
    double whole = std::trunc(serial_);
    auto dayNumber = static_cast<long>(whole);
    auto secondOfDay = static_cast<long>(std::llround(std::fabs(serial_ - whole) * kSecondsPerDay));
    // Rounding can reach a full day: 0.999999 is 86399.91 seconds, which rounds to 86400 and
    // becomes midnight of day 1. The step is forward for negative days too, since their time of
    // day also runs forward.
    if (secondOfDay == kSecondsPerDay) {
        ++dayNumber;
        secondOfDay = 0;
    }
    Civil civil = CivilFromDays(dayNumber + kUnixDayOfDayZero);
    return {civil.year, civil.month, civil.day, static_cast<int>(secondOfDay), dayNumber};
}

int Date::Year() const { return Split().year; }
int Date::Month() const { return Split().month; }
int Date::Day() const { return Split().day; }
int Date::Hour() const { return Split().secondOfDay / 3600; }
int Date::Minute() const { return Split().secondOfDay / 60 % 60; }
int Date::Second() const { return Split().secondOfDay % 60; }

int Date::Weekday() const {
    // Day 0 was a Saturday.
    long shifted = (Split().dayNumber + 6) % 7;
    // The remainder keeps the sign of a negative day: day -7 gives -1, which becomes 6 and then 7,
    // a Saturday like day 0.
    return static_cast<int>(shifted < 0 ? shifted + 7 : shifted) + 1;
}

long Date::DayNumber() const { return Split().dayNumber; }
int Date::SecondOfDay() const { return Split().secondOfDay; }

Date Date::FromDayAndSecond(long dayNumber, long secondOfDay) {
    double time = static_cast<double>(secondOfDay) / kSecondsPerDay;
    // Before day 0 the time is subtracted, matching how Split reads it: day -1 at second 21600 is
    // -1.25.
    return Date(dayNumber < 0 ? dayNumber - time : dayNumber + time);
}

int Date::DayOfYear() const {
    Parts parts = Split();
    return static_cast<int>(parts.dayNumber - std::lround(DateSerial(parts.year, 1, 1).Serial())) + 1;
}

Date DateSerial(int year, int month, int day) {
    long y = year;
    // Must come before the month is normalised, so that the century is chosen from the year as
    // passed: year 29 with month 13 is January 2030.
    if (y >= 0 && y < 100) y += y < 30 ? 2000 : 1900;
    long m = month;
    NormaliseMonth(y, m);
    // The day is an offset from the first of the month, so day 0 is the last day of the month
    // before. AddMonths relies on this.
    return Date(static_cast<double>(DaysFromCivil(y, m, 1) + (day - 1) - kUnixDayOfDayZero));
}

Date TimeSerial(int hour, int minute, int second) {
    long seconds = hour * 3600L + minute * 60L + second;
    return Date(static_cast<double>(seconds) / kSecondsPerDay);
}

Date operator+(const Date& day, const Date& time) { return Date(day.Serial() + time.Serial()); }

Date Now() {
    // One clock reading serves both date and time, so the result cannot mix two days around
    // midnight.
    std::tm local = LocalNow().fields;
    return DateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           TimeSerial(local.tm_hour, local.tm_min, local.tm_sec);
}

double Timer() {
    LocalMoment now = LocalNow();
    return now.fields.tm_hour * 3600.0 + now.fields.tm_min * 60.0 + now.fields.tm_sec + now.fraction;
}

namespace {

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

Interval IntervalNamed(std::string_view name) {
    static const std::pair<const char*, Interval> names[] = {
        {"yyyy", Interval::Year},  {"q", Interval::Quarter},  {"m", Interval::Month},
        {"y", Interval::DayOfYear}, {"d", Interval::Day},     {"w", Interval::Weekday},
        {"ww", Interval::Week},    {"h", Interval::Hour},     {"n", Interval::Minute},
        {"s", Interval::Second}};
    for (const auto& [text, interval] : names)
        if (StrComp(name, text, CompareMethod::Text) == 0) return interval;
    // No return follows, so this relies on Raise not coming back.
    Raise(err::InvalidProcedureCall);
}

// 1 (Sunday) .. 7 (Saturday); 0 is the system's, Sunday here.
int CheckedFirstDay(int firstDayOfWeek) {
    if (firstDayOfWeek < 0 || firstDayOfWeek > 7) Raise(err::InvalidProcedureCall);
    return firstDayOfWeek == 0 ? 1 : firstDayOfWeek;
}

long FloorDiv(long long a, long long b) {
    long long q = a / b;
    // Truncation rounds a negative quotient up; this steps it back down, for a positive b. -1 /
    // 3600 is 0 and becomes -1, so a second before day 0 falls in the hour before it.
    return static_cast<long>(q * b > a ? q - 1 : q);
}

// The day number on which the week of day `day` begins.
long WeekStart(long day, int firstDayOfWeek) {
    int fromFirst = Weekday(Date(static_cast<double>(day)), firstDayOfWeek) - 1;
    return day - fromFirst;
}

// Unlike the serial, this count grows steadily with time across day 0: day -1 at 6:00 is -86400 +
// 21600 = -64800.
long long SecondsSinceDayZero(const Date& date) {
    return static_cast<long long>(date.DayNumber()) * kSecondsPerDay + date.SecondOfDay();
}

// Jet's and VB's dates: 1 January 100 to 31 December 9999.
Date CheckedRange(long dayNumber, long secondOfDay) {
    static const long first = std::lround(DateSerial(100, 1, 1).Serial());
    static const long last = std::lround(DateSerial(9999, 12, 31).Serial());
    if (dayNumber < first || dayNumber > last) Raise(err::InvalidProcedureCall);
    return Date::FromDayAndSecond(dayNumber, secondOfDay);
}

Date AddMonths(const Date& date, long long months) {
    long long total = static_cast<long long>(date.Year()) * 12 + (date.Month() - 1) + months;
    // Checked before the narrowing to int, and before DateSerial could read a year below 100 as a
    // two-digit one.
    if (total < 100 * 12 || total > 9999 * 12 + 11) Raise(err::InvalidProcedureCall);
    int year = static_cast<int>(total / 12), month = static_cast<int>(total % 12) + 1;
    // Day 0 of the following month is the last day of this one. For 31 January 2026 plus one month
    // it is 28, and the smaller of 31 and 28 is used.
    int lastDay = DateSerial(year, month + 1, 0).Day();
    long day = std::lround(DateSerial(year, month, std::min(date.Day(), lastDay)).Serial());
    return CheckedRange(day, date.SecondOfDay());
}

long long RoundedCount(double number) {
    // Written as a negated comparison so that NaN is refused too. The limit also leaves room for
    // DateAdd to multiply by 3600 within a long long.
    if (!(std::fabs(number) < 1e15)) Raise(err::Overflow);
    double whole = std::floor(number);
    double fraction = number - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
    return static_cast<long long>(whole);
}

long CheckedLong(long long value) {
    if (value < -2147483648LL || value > 2147483647LL) Raise(err::Overflow);
    return static_cast<long>(value);
}

int WeekOfYear(const Date& date, int firstDayOfWeek, int firstWeekOfYear) {
    if (firstWeekOfYear < 0 || firstWeekOfYear > 3) Raise(err::InvalidProcedureCall);
    auto firstWeekStart = [&](int year) {
        long jan1 = std::lround(DateSerial(year, 1, 1).Serial());
        long start = WeekStart(jan1, firstDayOfWeek);
        long daysOfYear = start + 7 - jan1;  // days of the year in the week of 1 January
        bool counts = firstWeekOfYear <= 1 || (firstWeekOfYear == 2 ? daysOfYear >= 4 : daysOfYear == 7);
        return counts ? start : start + 7;
    };
    long day = date.DayNumber();
    long start = firstWeekStart(date.Year());
    // With Sunday first and rule 2, the week of 1 January 2026, a Thursday, holds three days of
    // the year, so week 1 starts on 4 January. 1 January is then counted from 29 December 2024,
    // the start of week 1 of 2025, and gets week 53.
    if (day < start) start = firstWeekStart(date.Year() - 1);  // the last week of the year before
    return static_cast<int>((WeekStart(day, firstDayOfWeek) - start) / 7 + 1);
}

}  // namespace

int Weekday(const Date& date, int firstDayOfWeek) {
    int first = CheckedFirstDay(firstDayOfWeek);
    // Adding 7 keeps the remainder from going negative: a Sunday (1) counted from Monday (2) is 6
    // % 7 + 1 = 7.
    return (date.Weekday() - first + 7) % 7 + 1;
}

Date DateAdd(std::string_view interval, double number, const Date& date) {
    long long n = RoundedCount(number);
    switch (IntervalNamed(interval)) {
    case Interval::Year: return AddMonths(date, n * 12);
    case Interval::Quarter: return AddMonths(date, n * 3);
    case Interval::Month: return AddMonths(date, n);
    case Interval::DayOfYear:
    case Interval::Day:
    // A day number beyond 32 bits raises 6 here, before the calendar range check can raise 5.
    case Interval::Weekday: return CheckedRange(CheckedLong(date.DayNumber() + n), date.SecondOfDay());
    case Interval::Week: return CheckedRange(CheckedLong(date.DayNumber() + 7 * n), date.SecondOfDay());
    case Interval::Hour: n *= 3600; break;
    case Interval::Minute: n *= 60; break;
    case Interval::Second: break;
    }
    long long seconds = SecondsSinceDayZero(date) + n;
    // The floor leaves a remainder of 0 to 86399 even before day 0: midnight of day 0 less one
    // hour is -3600 seconds, so day -1 at second 82800, 23:00.
    long day = FloorDiv(seconds, kSecondsPerDay);
    return CheckedRange(day, static_cast<long>(seconds - static_cast<long long>(day) * kSecondsPerDay));
}

long DateDiff(std::string_view interval, const Date& a, const Date& b, int firstDayOfWeek) {
    Interval which = IntervalNamed(interval);
    // Checked whatever the interval, so a bad first day raises 5 even for "s".
    int first = CheckedFirstDay(firstDayOfWeek);
    auto months = [](const Date& d) { return static_cast<long long>(d.Year()) * 12 + d.Month() - 1; };
    switch (which) {
    case Interval::Year: return b.Year() - a.Year();
    // Months are counted from January of year 0, so dividing by 3 falls on quarter limits: 31
    // March to 1 April is 1.
    case Interval::Quarter: return CheckedLong(months(b) / 3 - months(a) / 3);
    case Interval::Month: return CheckedLong(months(b) - months(a));
    case Interval::DayOfYear:
    case Interval::Day: return b.DayNumber() - a.DayNumber();
    case Interval::Weekday: return (b.DayNumber() - a.DayNumber()) / 7;
    // Both week starts fall on the same weekday, so the division by 7 is exact.
    case Interval::Week: return (WeekStart(b.DayNumber(), first) - WeekStart(a.DayNumber(), first)) / 7;
    case Interval::Hour: return CheckedLong(FloorDiv(SecondsSinceDayZero(b), 3600) - FloorDiv(SecondsSinceDayZero(a), 3600));
    case Interval::Minute: return CheckedLong(FloorDiv(SecondsSinceDayZero(b), 60) - FloorDiv(SecondsSinceDayZero(a), 60));
    // A span of more than about 68 years in seconds exceeds 32 bits and raises 6.
    case Interval::Second: return CheckedLong(SecondsSinceDayZero(b) - SecondsSinceDayZero(a));
    }
    return 0;
}

int DatePart(std::string_view interval, const Date& date, int firstDayOfWeek, int firstWeekOfYear) {
    Interval which = IntervalNamed(interval);
    int first = CheckedFirstDay(firstDayOfWeek);
    switch (which) {
    case Interval::Year: return date.Year();
    case Interval::Quarter: return (date.Month() - 1) / 3 + 1;
    case Interval::Month: return date.Month();
    case Interval::DayOfYear: return date.DayOfYear();
    case Interval::Day: return date.Day();
    case Interval::Weekday: return Weekday(date, first);
    // firstWeekOfYear is checked inside WeekOfYear, so a bad value goes unnoticed for the other
    // intervals.
    case Interval::Week: return WeekOfYear(date, first, firstWeekOfYear);
    case Interval::Hour: return date.Hour();
    case Interval::Minute: return date.Minute();
    case Interval::Second: return date.Second();
    }
    return 0;
}

std::string CStr(const Date& value) { return Format(value, "General Date"); }

}  // namespace vb
