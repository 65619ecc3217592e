#pragma once
// VB's Date: a count of days since 30 December 1899 in local time, the time of day as the fraction
// (VB's own representation, so arithmetic on serials works as in VB). Now and Timer read the
// clock of Clock.h, so tests that install a manual clock see a fixed time.
#include <string>
#include <string_view>

namespace vb {

class Date {
public:
    Date() = default;
    explicit Date(double serial) : serial_(serial) {}

    double Serial() const { return serial_; }

    // Calendar parts, with the time rounded to the nearest second as VB shows it.
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Weekday() const;  // 1 = Sunday .. 7 = Saturday
    int DayOfYear() const;
    // Whole days since 30 December 1899 (negative before it) and the second of that day: the
    // moment the serial stands for, whatever its sign.
    long DayNumber() const;
    int SecondOfDay() const;
    // The moment at second `secondOfDay` of day `dayNumber` (the inverse of the two above).
    static Date FromDayAndSecond(long dayNumber, long secondOfDay);

    friend bool operator==(const Date&, const Date&) = default;

private:
    struct Parts {
        int year, month, day, secondOfDay;
        long dayNumber;  // whole days since 30 December 1899
    };
    Parts Split() const;

    double serial_ = 0;
};

// DateSerial and TimeSerial roll values outside their range over, as VB does:
// DateSerial(2026, 13, 1) is 1 January 2027, TimeSerial(0, 90, 0) is 1:30. A year of two
// digits is read as VB reads one: 0-29 as 2000-2029, 30-99 as 1930-1999.
Date DateSerial(int year, int month, int day);
Date TimeSerial(int hour, int minute, int second);
// A date and a time of day put together.
Date operator+(const Date& day, const Date& time);

// The intervals DateAdd, DateDiff and DatePart name, in any letter case: "yyyy" year, "q"
// quarter, "m" month, "y" day of the year, "d" day, "w" weekday, "ww" week, "h" hour, "n"
// minute, "s" second. Another name raises 5. A first day of the week is 1 (Sunday, also for 0)
// to 7 (Saturday); another raises 5.
//
// DateAdd: `number` intervals (rounded half to even to a whole number) on from `date`, the time
// of day kept. Months and years added to a day the new month lacks land on its last day
// (31 January + 1 month is 28 February); "y", "d" and "w" add days. A result outside
// 1 January 100 .. 31 December 9999 raises 5.
Date DateAdd(std::string_view interval, double number, const Date& date);
// DateDiff: how many interval boundaries lie between `a` and `b`, negative when `b` is the
// earlier: DateDiff("yyyy", 31 Dec 2000, 1 Jan 2001) is 1, "d" counts midnights, "h" changes of
// the hour. "w" counts whole weeks (days \ 7), "ww" the first days of a week passed.
long DateDiff(std::string_view interval, const Date& a, const Date& b, int firstDayOfWeek = 1);
// DatePart: "q" 1-4, "y" the day of the year, "w" the weekday counted from `firstDayOfWeek`,
// "ww" the week of the year, week 1 being the one that holds 1 January (`firstWeekOfYear` 1 or
// 0), the first with four days of the year (2) or the first whole week (3).
int DatePart(std::string_view interval, const Date& date, int firstDayOfWeek = 1, int firstWeekOfYear = 1);
// Weekday counted from `firstDayOfWeek` (1 for that day .. 7).
int Weekday(const Date& date, int firstDayOfWeek = 1);

// The local date and time, to the whole second.
Date Now();
// Seconds since local midnight, with their fraction.
double Timer();

// CStr of a Date: the general date, "1/5/2026 9:05:00 AM"; the date alone when the time is
// midnight, the time alone when the day is 30 December 1899 (serial 0).
std::string CStr(const Date& value);

}  // namespace vb
