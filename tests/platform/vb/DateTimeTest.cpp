/*
 * Checks dates stored as a count of days with the time of day as a fraction, and the clock
 * functions that produce them. The first tests build serials from parts and take serials apart
 * again, without any clock. The others install a manual clock and a fixed time zone through the
 * fixture, then move the clock and compare Now and Timer with the local time that results. Both
 * the clock and the zone are process-wide, so the fixture puts back what it found.
 */
#include "platform/vb/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/Clock.h"

namespace {

using vb::Date;
using vb::DateSerial;
using vb::TimeSerial;

TEST(DateTime, DateSerialCountsDaysFromDayZeroAndRollsOver) {
    struct Case {
        Date actual;
        double serial;
    };
    // Parts outside their range carry over: month 0 of 2026 is December 2025, day 0 of March is
    // the last day of February, and 30 February 2024 is 1 March because that February has 29 days.
    // 18 hours are 18/24 = 0.75 of a day.
    const std::vector<Case> cases = {
        {DateSerial(1899, 12, 30), 0},
        {DateSerial(1900, 1, 1), 2},
        {DateSerial(2026, 1, 5), 46027},
        {DateSerial(1899, 12, 29), -1},
        {DateSerial(2026, 13, 1), DateSerial(2027, 1, 1).Serial()},
        {DateSerial(2026, 0, 1), DateSerial(2025, 12, 1).Serial()},
        {DateSerial(2026, -1, 1), DateSerial(2025, 11, 1).Serial()},
        {DateSerial(2026, 3, 0), DateSerial(2026, 2, 28).Serial()},
        {DateSerial(2024, 2, 30), DateSerial(2024, 3, 1).Serial()},
        {TimeSerial(18, 0, 0), 0.75},
        {TimeSerial(0, 90, 0), TimeSerial(1, 30, 0).Serial()},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_DOUBLE_EQ(cases[i].actual.Serial(), cases[i].serial) << "case " << i;
}

TEST(DateTime, PartsOfASerial) {
    struct Case {
        double serial;
        int year, month, day, hour, minute, second, weekday, dayOfYear;
    };
    // Weekdays count from Sunday as 1, so day zero, a Saturday, gives 7.
    const std::vector<Case> cases = {
        {46027.75, 2026, 1, 5, 18, 0, 0, 2, 5},
        {0, 1899, 12, 30, 0, 0, 0, 7, 364},
        {-1.25, 1899, 12, 29, 6, 0, 0, 6, 363},  // the fraction is the time whatever the sign
        {0.99999999, 1899, 12, 31, 0, 0, 0, 1, 365},  // rounds to the next midnight
        {DateSerial(2024, 12, 31).Serial(), 2024, 12, 31, 0, 0, 0, 3, 366},
        {DateSerial(2000, 2, 29).Serial() + TimeSerial(23, 59, 58).Serial(), 2000, 2, 29, 23, 59, 58, 3, 60},
    };
    for (const auto& c : cases) {
        Date date(c.serial);
        EXPECT_EQ(date.Year(), c.year) << c.serial;
        EXPECT_EQ(date.Month(), c.month) << c.serial;
        EXPECT_EQ(date.Day(), c.day) << c.serial;
        EXPECT_EQ(date.Hour(), c.hour) << c.serial;
        EXPECT_EQ(date.Minute(), c.minute) << c.serial;
        EXPECT_EQ(date.Second(), c.second) << c.serial;
        EXPECT_EQ(date.Weekday(), c.weekday) << c.serial;
        EXPECT_EQ(date.DayOfYear(), c.dayOfYear) << c.serial;
    }
}

// Runs with a manual clock in a fixed time zone five hours behind UTC, so local time differs
// from the clock's UTC time.
class DateTimeClock : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string because the setenv below may invalidate the pointer
        // from getenv.
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
        // In this notation a positive number means hours west of UTC, and no summer time is named,
        // so the offset stays at five hours. The C library picks up the change at tzset.
        setenv("TZ", "EST5", 1);
        tzset();
        previous_ = vb::SetClock(&clock_);
    }
    void TearDown() override {
        // The manual clock is a member of the fixture, so it must be taken out of use before the
        // fixture is destroyed.
        vb::SetClock(previous_);
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    vb::ManualClock clock_;  // 2026-01-05 09:00:00 UTC, 04:00:00 local

private:
    vb::Clock* previous_ = nullptr;
    std::optional<std::string> savedTz_;
};

TEST_F(DateTimeClock, NowAndTimerReadLocalTimeFromTheClock) {
    EXPECT_EQ(vb::Now(), DateSerial(2026, 1, 5) + TimeSerial(4, 0, 0));
    EXPECT_DOUBLE_EQ(vb::Timer(), 4 * 3600.0);

    clock_.Advance(std::chrono::milliseconds(1500));
    EXPECT_DOUBLE_EQ(vb::Timer(), 4 * 3600.0 + 1.5);
    // Timer keeps the half second, while Now drops it.
    EXPECT_EQ(vb::Now(), DateSerial(2026, 1, 5) + TimeSerial(4, 0, 1));  // whole seconds only
}

TEST_F(DateTimeClock, TimerRestartsAtLocalMidnight) {
    using namespace std::chrono;
    // The start is 04:00:00 local; adding 19:59:59.25 gives 23:59:59.25, or 86399.25 seconds after
    // midnight. One more second passes midnight and leaves 0.25.
    clock_.Set(vb::ManualClock::DefaultStart() + hours(19) + seconds(59 * 60 + 59) + milliseconds(250));
    EXPECT_DOUBLE_EQ(vb::Timer(), 86399.25);
    EXPECT_EQ(vb::Now(), DateSerial(2026, 1, 5) + TimeSerial(23, 59, 59));
    clock_.Advance(milliseconds(1000));
    EXPECT_DOUBLE_EQ(vb::Timer(), 0.25);
    EXPECT_EQ(vb::Now(), DateSerial(2026, 1, 6));
}

}  // namespace
