#pragma once
// Jet's date functions, as SQLite functions (JetFunctions registers them), on VB's own date
// rules (vb::DateAdd, DateDiff, DatePart, DateSerial): Year, Month, Day, Weekday (Sunday 1, or
// from the first day given), DatePart, DateAdd, DateDiff (interval boundaries crossed),
// DateSerial and TimeSerial (values out of range rolled over), CDate, DateValue and TimeValue
// (the day, the time of day), Now, Date and Time, MonthName and WeekdayName. Dates come and go
// as the stored text (JetCall).
struct sqlite3;

namespace dao {

class JetDateFunctions {
public:
    static void Register(sqlite3* db);
};

}  // namespace dao
