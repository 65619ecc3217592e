#pragma once
// Dates as the engine keeps them: a double counting days since 30 Dec 1899, the fraction being the
// time of day. SQLite files hold them as "yyyy-mm-dd hh:nn:ss" text, which sorts and compares in
// date order; criteria and Jet SQL write them as #m/d/yyyy [h:nn[:ss] [AM|PM]]# literals.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace dao {

class JetDate {
public:
    static double FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0);
    // A moment of the clock in local time, as VB's Now gives it.
    static double FromTimePoint(std::chrono::system_clock::time_point when);
    // "yyyy-mm-dd hh:nn:ss" (the stored form).
    static std::string ToStorage(double date);
    // The stored form, or an ISO date with or without time ("2001-01-31", "2001-01-31T10:00"); a
    // fraction of a second after the seconds ("2001-01-31 10:00:05.25") is dropped.
    static std::optional<double> FromStorage(std::string_view text);
    // A date as a Jet file stores it, an 8-byte double of days since 30 Dec 1899 whose fraction
    // is the time of day (before that day too: -1.25 is 29 Dec 1899 6:00), rounded to the
    // second; nullopt outside 1 Jan 100 .. 31 Dec 9999, the dates the engine knows.
    static std::optional<double> FromStored(double stored);
    // A date in the forms CDate reads (with US settings), as the text between the # signs of a
    // literal and as text read as a date: "1/31/2001", "1/31/2001 10:30 PM", "2001-01-31",
    // "10:30:00", a month named in full or by three letters ("February 7, 2022", "7-Feb-2022",
    // "7 February 2022"), the day first where the first number can be no month ("31/12/2020");
    // a year of two digits as 1930-2029. nullopt when it is no date.
    static std::optional<double> FromLiteral(std::string_view text);
    // VB's general date in the US form: "1/31/2001 10:30:00 PM", without the time when it is
    // midnight and without the date when it is day 0.
    static std::string GeneralDate(double date);
};

}  // namespace dao
