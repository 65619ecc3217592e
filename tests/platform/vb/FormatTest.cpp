#include "platform/vb/Format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vb/TextFormat.h"
#include "support/VbErrors.h"

namespace {

using qvtest::ErrorNumberOf;
using vb::DateSerial;
using vb::TimeSerial;

TEST(Format, NumbersWithDigitPatterns) {
    struct Case {
        double value;
        std::string pattern;
        std::string expected;
    };
    const std::vector<Case> cases = {
        // seconds as the timing lines show them
        {1.234, "0.00", "1.23"},
        {12.5, "0.00", "12.50"},
        {0, "0.00", "0.00"},
        {0.999, "0.00", "1.00"},
        {9.995, "0.00", "10.00"},
        {1234.5678, "0.00", "1234.57"},
        {2.345, "0.00", "2.35"},   // 15 significant digits first: not 2.34499...
        {0.125, "0.00", "0.13"},   // half away from zero, unlike CInt
        {-1.5, "0.00", "-1.50"},
        {-0.001, "0.00", "-0.00"},  // VB keeps the sign of a negative that rounds to zero
        {0.004, "0.00", "0.00"},
        // counters
        {5, "0000", "0005"},
        {9999, "0000", "9999"},
        {10000, "0000", "10000"},  // more digits than placeholders show in full
        {0, "0000", "0000"},
        {-5, "0000", "-0005"},
        {2.5, "0000", "0003"},
        {-2.5, "0000", "-0003"},
        {5.5, "00.00", "05.50"},
        {123.456, "00.00", "123.46"},
        {0, "00.00", "00.00"},
        {-3.14159, "00.00", "-03.14"},
        // optional digits and literals
        {1.5, "#.##", "1.5"},
        {1.05, "#.##", "1.05"},
        {1, "#.##", "1."},
        {0, "#.##", "."},
        {0, "#0", "0"},
        {0.5, ".00", ".50"},
        {12.5, ".0", "12.5"},
        {1.5, "0.0\" s\"", "1.5 s"},
        {7, "\\#0", "#7"},
        {-7, "(0)", "-(7)"},
        {1e20, "0", "100000000000000000000"},
        // no pattern: as CStr
        {1.5, "", "1.5"},
        {-0.5, "", "-0.5"},
        {0, "", "0"},
        {0.5, "General Number", "0.5"},
        {1e20, "general number", "1E+20"},
        {0.00001, "", "1E-05"},
        // thousands, percent, sections and the named formats
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {999, "#,##0", "999"},
        {-1234, "#,##0", "-1,234"},
        {0.256, "0.0%", "25.6%"},
        {-5, "0;(0)", "(5)"},
        {0, "0.0;(0.0);\"nil\"", "nil"},
        {1234.5, "Currency", "$1,234.50"},
        {-1234.5, "currency", "($1,234.50)"},
        {1234.5, "Standard", "1,234.50"},
        {3.14159, "Fixed", "3.14"},
        {0.125, "Percent", "12.50%"},
        {-1, "Yes/No", "Yes"},
        {0, "True/False", "False"},
        {2, "On/Off", "On"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::Format(c.value, c.pattern), c.expected)
            << "Format(" << c.value << ", \"" << c.pattern << "\")";
    EXPECT_EQ(vb::Format(42), "42");
    EXPECT_EQ(vb::Format(-42L, "0000"), "-0042");
    EXPECT_EQ(vb::Format(0.1f), "0.1");
}

TEST(Format, Dates) {
    const vb::Date morning = DateSerial(2026, 1, 5) + TimeSerial(9, 5, 3);
    const vb::Date evening = DateSerial(2026, 12, 31) + TimeSerial(21, 30, 0);
    struct Case {
        vb::Date value;
        std::string pattern;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {morning, "dd-mmm-yyyy", "05-Jan-2026"},
        {evening, "dd-mmm-yyyy", "31-Dec-2026"},
        {morning, "d/m/yy", "5/1/26"},
        {morning, "dddd, mmmm d, yyyy", "Monday, January 5, 2026"},
        {morning, "ddd", "Mon"},
        {morning, "yyyy-mm-dd hh:mm:ss", "2026-01-05 09:05:03"},  // mm after an hour: minutes
        {morning, "mm:ss", "05:03"},                              // mm before seconds: minutes
        {morning, "h:nn AM/PM", "9:05 AM"},
        {evening, "h:nn AM/PM", "9:30 PM"},
        {evening, "hh:nn", "21:30"},
        {evening, "h am/pm", "9 pm"},
        {morning, "h A/P", "9 A"},
        {TimeSerial(0, 0, 0), "h AM/PM", "12 AM"},
        {TimeSerial(12, 0, 0), "h AM/PM", "12 PM"},
        {morning, "y", "5"},
        {evening, "y", "365"},
        {morning, "\\d\\a\\y d", "day 5"},
        {morning, "\"on\" d", "on 5"},
        // no pattern: the general date
        {morning, "", "1/5/2026 9:05:03 AM"},
        {DateSerial(2026, 1, 5), "", "1/5/2026"},
        {morning, "Long Date", "Monday, January 5, 2026"},
        {morning, "Medium Date", "05-Jan-26"},
        {evening, "short date", "12/31/2026"},
        {evening, "Long Time", "9:30:00 PM"},
        {morning, "Medium Time", "09:05 AM"},
        {evening, "Short Time", "21:30"},
        {evening, "yyyy \\Qq", "2026 Q4"},
        {morning, "w ww", "2 2"},
        {morning, "ddddd ttttt", "1/5/2026 9:05:03 AM"},
        {morning, "c", "1/5/2026 9:05:03 AM"},
        {TimeSerial(18, 0, 0), "General Date", "6:00:00 PM"},
        {vb::Date(0), "", "12:00:00 AM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::Format(c.value, c.pattern), c.expected) << "pattern \"" << c.pattern << "\"";
    EXPECT_EQ(vb::CStr(morning), "1/5/2026 9:05:03 AM");
}

// Each half-day marker turns the hours to a 12-hour clock: AM/PM and A/P give their own half as
// written, AMPM the system's texts (AM, PM) whatever its letter case.
TEST(Format, HalfDayMarkers) {
    const vb::Date afternoon = DateSerial(2000, 1, 1) + TimeSerial(15, 50, 0);
    const vb::Date midnight = DateSerial(2000, 1, 1);
    const vb::Date morning = DateSerial(2000, 1, 1) + TimeSerial(9, 5, 0);
    const vb::Date noon = DateSerial(2000, 1, 1) + TimeSerial(12, 0, 0);
    struct Case {
        const char* pattern;
        const char* afternoon;
        const char* midnight;
        const char* morning;
        const char* noon;
    } cases[] = {
        {"hh:nn AM/PM", "03:50 PM", "12:00 AM", "09:05 AM", "12:00 PM"},
        {"hh:nn am/pm", "03:50 pm", "12:00 am", "09:05 am", "12:00 pm"},
        {"hh:nn Am/pM", "03:50 pM", "12:00 Am", "09:05 Am", "12:00 pM"},
        {"hh:nn A/P", "03:50 P", "12:00 A", "09:05 A", "12:00 P"},
        {"hh:nn a/p", "03:50 p", "12:00 a", "09:05 a", "12:00 p"},
        {"hh:nn AMPM", "03:50 PM", "12:00 AM", "09:05 AM", "12:00 PM"},
        {"hh:nn ampm", "03:50 PM", "12:00 AM", "09:05 AM", "12:00 PM"},
        {"hh:mm:ss AMPM", "03:50:00 PM", "12:00:00 AM", "09:05:00 AM", "12:00:00 PM"},
        {"h:nnAMPM", "3:50PM", "12:00AM", "9:05AM", "12:00PM"},
        {"hh:nn", "15:50", "00:00", "09:05", "12:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(vb::Format(afternoon, c.pattern), c.afternoon);
        EXPECT_EQ(vb::Format(midnight, c.pattern), c.midnight);
        EXPECT_EQ(vb::Format(morning, c.pattern), c.morning);
        EXPECT_EQ(vb::Format(noon, c.pattern), c.noon);
    }
}

// A value is read by the pattern it is given: a number by a date's pattern as the date of the
// days it counts (the time between two dates shown as hours and minutes), a date by a number's
// pattern as its days; a pattern of both kinds, or of text, keeps the value's own kind.
TEST(Format, AValueShownByTheOtherKindsPattern) {
    struct NumberCase {
        double value;
        const char* pattern;
        const char* expected;
    } numbers[] = {
        {0.75, "hh:nn", "18:00"},
        {0.4375, "h:nn AM/PM", "10:30 AM"},
        {-1.75, "yyyy-mm-dd hh:nn", "1899-12-29 18:00"},
        {38182.4375, "Short Date", "7/14/2004"},
        {38182.4375, "General Date", "7/14/2004 10:30:00 AM"},
        {-1.75, "Long Time", "6:00:00 PM"},
        {2.5, "d \\d\\a\\y\\s", "1 days"},  // 1 Jan 1900 12:00: the day of the month
        {1.5, "0.0", "1.5"},
        {1.5, "0.0 \\h", "1.5 h"},
        {1.5, "#,##0.00 \"hours\"", "1.50 hours"},
    };
    for (const auto& c : numbers)
        EXPECT_EQ(vb::Format(c.value, c.pattern), c.expected) << c.value << " by \"" << c.pattern << "\"";
    struct DateCase {
        vb::Date value;
        const char* pattern;
        const char* expected;
    } dates[] = {
        {vb::Date(-1.75), "0.00", "-1.75"},
        {vb::Date(38182.4375), "#,##0.0000", "38,182.4375"},
        {vb::Date(38182.4375), "Fixed", "38182.44"},
        {vb::Date(38182), "General Number", "38182"},
        {vb::Date(0.75), "0%", "75%"},
        {vb::Date(38182.4375), "yyyy-mm-dd", "2004-07-14"},
    };
    for (const auto& c : dates)
        EXPECT_EQ(vb::Format(c.value, c.pattern), c.expected) << c.value.Serial() << " by \"" << c.pattern << "\"";
}

// The text format characters: placeholders filled from the right (from the left after "!"),
// letter case forced, literals copied; numbers and dates shown as CStr shows them first.
TEST(Format, TextPatterns) {
    struct Case {
        std::string text;
        std::string pattern;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"12345", "@@@-@@", "123-45"}, {"ab", "@@@@", "  ab"}, {"ab", "&&&&", "ab"},
        {"ab", "!@@@@", "ab  "}, {"abc", ">", "ABC"}, {"ABC", "<", "abc"}, {"abC", ">@@@@", " ABC"},
        {"1234567", "@@@-@@", "12345-67"}, {"1234567", "!@@-@@", "12-34567"}, {"5551234", "(@@@) @@@-@@@@", "(   ) 555-1234"},
        {"", "@@", "  "}, {"", "@;\\e\\m\\p\\t\\y", "empty"}, {"x", "@;\\e\\m\\p\\t\\y", "x"},
        {"ab", "\\@@\"!\"", "@ab!"}, {"abc", "0.00", "abc"}, {"abc", "", "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::Format(c.text, c.pattern), c.expected) << "\"" << c.text << "\" with \"" << c.pattern << "\"";
    EXPECT_EQ(vb::Format(12345, "@@@-@@"), "123-45");
    EXPECT_EQ(vb::Format(2.5, "@@@@"), " 2.5");
    EXPECT_EQ(vb::Format(DateSerial(2026, 1, 5), ">@"), "1/5/2026");
}

TEST(Format, UnsupportedPatternsRaise5) {
    const vb::Date day = DateSerial(2026, 1, 5);
    for (const char* pattern : {"0.00E+00", "0.0e-0", "Scientific"})
        EXPECT_EQ(ErrorNumberOf([&] { vb::Format(1.0, pattern); }), vb::err::InvalidProcedureCall) << pattern;
    for (const char* pattern : {"cc", "www", "qq", "ddddddd", "yyy", "mmmmm"})
        EXPECT_EQ(ErrorNumberOf([&] { vb::Format(day, pattern); }), vb::err::InvalidProcedureCall) << pattern;
}

}  // namespace
