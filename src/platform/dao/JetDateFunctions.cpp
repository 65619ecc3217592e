/*
 * Bridges SQLite calls to VB's date arithmetic. Each handler reads its arguments from the JetCall,
 * hands them to a vb function or to JetDate, and gives one long, date or text back through the
 * same call. Dates pass between these steps as day serials, so vb::Date results are unwrapped with
 * Serial() before they are returned. The handlers keep no state of their own, and the current
 * moment comes from vb::CurrentClock(). Register has to run on a connection before its statements
 * can use these names.
 */
#include "platform/dao/JetDateFunctions.h"

#include <sqlite3.h>

#include <cmath>

#include "platform/dao/JetCall.h"
#include "platform/dao/JetDate.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"

namespace dao {

namespace {

vb::Date DateArgument(const JetCall& call, int i) { return vb::Date(call.Date(i)); }

// An optional whole-number argument (first day of the week, first week of the year).
int Optional(const JetCall& call, int i, int otherwise) {
    // Tests the count first, so an argument the SQL left out is never read.
    return call.Count() > i ? vb::CInt(call.Number(i)) : otherwise;
}

// The part is a template argument, so each instantiation is a plain function of a JetCall that
// JetCall::Run can take, like the handlers written out below.
template <int (vb::Date::*Part)() const>
void PartOf(JetCall& call) {
    call.ReturnLong((DateArgument(call, 0).*Part)());
}

void Weekday(JetCall& call) { call.ReturnLong(vb::Weekday(DateArgument(call, 0), Optional(call, 1, 1))); }

void DatePart(JetCall& call) {
    call.ReturnLong(vb::DatePart(call.Text(0), DateArgument(call, 1), Optional(call, 2, 1), Optional(call, 3, 1)));
}

void DateAdd(JetCall& call) {
    call.ReturnDate(vb::DateAdd(call.Text(0), call.Number(1), DateArgument(call, 2)).Serial());
}

void DateDiff(JetCall& call) {
    call.ReturnLong(vb::DateDiff(call.Text(0), DateArgument(call, 1), DateArgument(call, 2), Optional(call, 3, 1)));
}

void DateSerial(JetCall& call) {
    call.ReturnDate(vb::DateSerial(vb::CInt(call.Number(0)), vb::CInt(call.Number(1)), vb::CInt(call.Number(2))).Serial());
}

void TimeSerial(JetCall& call) {
    call.ReturnDate(vb::TimeSerial(vb::CInt(call.Number(0)), vb::CInt(call.Number(1)), vb::CInt(call.Number(2))).Serial());
}

// The conversion happens in reading the argument as a date; returning it writes the date form.
void CDate(JetCall& call) { call.ReturnDate(call.Date(0)); }

// DateValue and TimeValue: the day of a date (its time dropped), the time of day alone.
void DateValue(JetCall& call) { call.ReturnDate(static_cast<double>(DateArgument(call, 0).DayNumber())); }

// Counts from the seconds of the day rather than the serial's fraction, so the result is from 0 up
// to just under 1 for days before day 0 too: 6:00 is 21600 / 86400 = 0.25.
double TimeOfDay(const vb::Date& date) { return date.SecondOfDay() / 86400.0; }

void TimeValue(JetCall& call) { call.ReturnDate(TimeOfDay(DateArgument(call, 0))); }

void Time(JetCall& call) { call.ReturnDate(TimeOfDay(vb::Date(JetDate::FromTimePoint(vb::CurrentClock().Now())))); }

bool Abbreviated(const JetCall& call, int i) { return call.Count() > i && call.Number(i) != 0; }

// MonthName(month[, abbreviate]) and WeekdayName(weekday[, abbreviate[, firstDayOfWeek]]), as
// the date formats name them.
void MonthName(JetCall& call) {
    long month = call.Whole(0);
    // Checked here because DateSerial rolls a month over: 13 would otherwise be named January.
    if (month < 1 || month > 12) vb::Raise(vb::err::InvalidProcedureCall);
    call.ReturnText(vb::Format(vb::DateSerial(2000, static_cast<int>(month), 1), Abbreviated(call, 1) ? "mmm" : "mmmm"));
}

void WeekdayName(JetCall& call) {
    long weekday = call.Whole(0);
    long first = call.Count() > 2 ? call.Whole(2) : 1;
    if (weekday < 1 || weekday > 7 || first < 0 || first > 7) vb::Raise(vb::err::InvalidProcedureCall);
    // A first day of 0 is taken as Sunday, the same as leaving it out.
    if (first == 0) first = 1;
    constexpr double kSunday = 1;  // 31 December 1899
    // Weekday 1 with first day 2 gives 1 + (0 + 1) % 7 = 2, which is 1 January 1900, a Monday;
    // weekday 7 wraps to 1, Sunday.
    vb::Date day(kSunday + static_cast<double>((weekday - 1 + first - 1) % 7));
    call.ReturnText(vb::Format(day, Abbreviated(call, 1) ? "ddd" : "dddd"));
}

void Now(JetCall& call) { call.ReturnDate(JetDate::FromTimePoint(vb::CurrentClock().Now())); }

// The floor drops the time: 45000.75 becomes 45000.
void Today(JetCall& call) { call.ReturnDate(std::floor(JetDate::FromTimePoint(vb::CurrentClock().Now()))); }

}  // namespace

// SQLite tells functions apart by name and argument count, so each count a function accepts is
// registered separately.
void JetDateFunctions::Register(sqlite3* db) {
    JetCall::Add(db, "Year", 1, JetCall::Run<PartOf<&vb::Date::Year>>);
    JetCall::Add(db, "Month", 1, JetCall::Run<PartOf<&vb::Date::Month>>);
    JetCall::Add(db, "Day", 1, JetCall::Run<PartOf<&vb::Date::Day>>);
    JetCall::Add(db, "Hour", 1, JetCall::Run<PartOf<&vb::Date::Hour>>);
    JetCall::Add(db, "Minute", 1, JetCall::Run<PartOf<&vb::Date::Minute>>);
    JetCall::Add(db, "Second", 1, JetCall::Run<PartOf<&vb::Date::Second>>);
    JetCall::Add(db, "Weekday", 1, JetCall::Run<Weekday>);
    JetCall::Add(db, "Weekday", 2, JetCall::Run<Weekday>);
    for (int args = 2; args <= 4; ++args) JetCall::Add(db, "DatePart", args, JetCall::Run<DatePart>);
    JetCall::Add(db, "DateAdd", 3, JetCall::Run<DateAdd>);
    for (int args = 3; args <= 5; ++args) JetCall::Add(db, "DateDiff", args, JetCall::Run<DateDiff>);
    JetCall::Add(db, "DateSerial", 3, JetCall::Run<DateSerial>);
    JetCall::Add(db, "TimeSerial", 3, JetCall::Run<TimeSerial>);
    JetCall::Add(db, "CDate", 1, JetCall::Run<CDate>);
    JetCall::Add(db, "CVDate", 1, JetCall::Run<CDate>);
    // The three clock readers pass false, unlike the rest: their result changes between calls
    // although they take no arguments.
    JetCall::Add(db, "Now", 0, JetCall::Run<Now>, false);
    JetCall::Add(db, "Date", 0, JetCall::Run<Today>, false);
    JetCall::Add(db, "Time", 0, JetCall::Run<Time>, false);
    JetCall::Add(db, "DateValue", 1, JetCall::Run<DateValue>);
    JetCall::Add(db, "TimeValue", 1, JetCall::Run<TimeValue>);
    for (int args = 1; args <= 2; ++args) JetCall::Add(db, "MonthName", args, JetCall::Run<MonthName>);
    for (int args = 1; args <= 3; ++args) JetCall::Add(db, "WeekdayName", args, JetCall::Run<WeekdayName>);
}

}  // namespace dao
