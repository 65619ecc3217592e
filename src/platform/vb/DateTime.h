#pragma once
// VB's Date: a count of days since 30 December 1899 in local time, the time of day as the fraction
// (VB's own representation, so arithmetic on serials works as in VB). Now and Timer read the
// clock of Clock.h, so tests that install a manual clock see a fixed time.
#include <string>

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
// DateSerial(2026, 13, 1) is 1 January 2027, TimeSerial(0, 90, 0) is 1:30.
Date DateSerial(int year, int month, int day);
Date TimeSerial(int hour, int minute, int second);
// A date and a time of day put together.
Date operator+(const Date& day, const Date& time);

// The local date and time, to the whole second.
Date Now();
// Seconds since local midnight, with their fraction.
double Timer();

// CStr of a Date: the general date, "1/5/2026 9:05:00 AM"; the date alone when the time is
// midnight, the time alone when the day is 30 December 1899 (serial 0).
std::string CStr(const Date& value);

}  // namespace vb
