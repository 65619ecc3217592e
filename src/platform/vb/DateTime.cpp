#include "platform/vb/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/vb/Clock.h"
#include "platform/vb/Format.h"

namespace vb {

namespace {

constexpr long kSecondsPerDay = 86400;
// Days from 1 January 1970 back to VB's day 0, 30 December 1899.
constexpr long kUnixDayOfDayZero = -25569;

// Days since 1 January 1970 of a proleptic Gregorian date (month 1-12, any day).
long DaysFromCivil(long year, long month, long day) {
    year -= month <= 2;
    long era = (year >= 0 ? year : year - 399) / 400;
    long yearOfEra = year - era * 400;
    long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct Civil {
    int year, month, day;
};

Civil CivilFromDays(long days) {
    days += 719468;
    long era = (days >= 0 ? days : days - 146096) / 146097;
    long dayOfEra = days - era * 146097;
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
    return static_cast<int>(shifted < 0 ? shifted + 7 : shifted) + 1;
}

int Date::DayOfYear() const {
    Parts parts = Split();
    return static_cast<int>(parts.dayNumber - std::lround(DateSerial(parts.year, 1, 1).Serial())) + 1;
}

Date DateSerial(int year, int month, int day) {
    long y = year;
    long m = month;
    NormaliseMonth(y, m);
    return Date(static_cast<double>(DaysFromCivil(y, m, 1) + (day - 1) - kUnixDayOfDayZero));
}

Date TimeSerial(int hour, int minute, int second) {
    long seconds = hour * 3600L + minute * 60L + second;
    return Date(static_cast<double>(seconds) / kSecondsPerDay);
}

Date operator+(const Date& day, const Date& time) { return Date(day.Serial() + time.Serial()); }

Date Now() {
    std::tm local = LocalNow().fields;
    return DateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           TimeSerial(local.tm_hour, local.tm_min, local.tm_sec);
}

double Timer() {
    LocalMoment now = LocalNow();
    return now.fields.tm_hour * 3600.0 + now.fields.tm_min * 60.0 + now.fields.tm_sec + now.fraction;
}

std::string CStr(const Date& value) { return Format(value, "General Date"); }

}  // namespace vb
