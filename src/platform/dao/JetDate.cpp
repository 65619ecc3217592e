#include "platform/dao/JetDate.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>

namespace dao {

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& year, int& month, int& day) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (month <= 2));
}

const long long kEpochOffset = DaysFromCivil(1899, 12, 30);

struct Parts {
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};

Parts Split(double date) {
    Parts p;
    double whole = std::trunc(date);
    long long seconds = std::llround(std::fabs(date - whole) * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += date < 0 ? -1 : 1;
    }
    CivilFromDays(static_cast<long long>(whole) + kEpochOffset, p.year, p.month, p.day);
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    return p;
}

bool Valid(int y, int mo, int d, int h, int mi, int s) {
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 100 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > days[mo - 1]) return false;
    if (mo == 2 && d == 29 && !((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return false;
    return h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 60;
}

// At most seven of the values read from a text, in place: a date writes six at most (month,
// day, year, hours, minutes, seconds), so a text is read without taking memory, as a search
// reads one for every row it compares.
template <class T>
class FewValues {
public:
    bool push_back(T value) {
        if (size_ == kCapacity) return false;
        values_[size_++] = value;
        return true;
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T operator[](size_t i) const { return values_[i]; }

private:
    static constexpr size_t kCapacity = 7;
    std::array<T, kCapacity> values_{};
    size_t size_ = 0;
};

// Splits "1/31/2001 10:30 PM" into number groups and the words between them.
struct Scan {
    FewValues<int> numbers;
    FewValues<char> separators;  // the separator after each number
    int month = 0;                 // a month named in words ("Feb", "February"): 1 .. 12
    bool pm = false, am = false;
    bool ok = true;
};

// The month a word names, in full or by its first three letters (upper case); 0 for none.
int MonthNamed(const std::string& word) {
    static const char* const kMonths[] = {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY",
                                          "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    for (int m = 0; m < 12; ++m) {
        const std::string_view name = kMonths[m];
        if (word == name || (word.size() == 3 && name.starts_with(word))) return m + 1;
    }
    return 0;
}

// A year of two digits as VB reads one: 0-29 as 2000-2029, 30-99 as 1930-1999.
int FullYear(int year) {
    if (year < 30) return year + 2000;
    if (year < 100) return year + 1900;
    return year;
}

// A date's text is ASCII: its digits and letters are read as such, whatever the locale.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether `letters` are the capitals `upper`, in either case.
bool SameLetters(std::string_view letters, std::string_view upper) {
    if (letters.size() != upper.size()) return false;
    for (size_t k = 0; k < letters.size(); ++k)
        if ((letters[k] & ~0x20) != upper[k]) return false;
    return true;
}

Scan ScanText(std::string_view text) {
    Scan scan;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (IsDigit(c)) {
            // No part of a date has more than four digits: a longer run (a bar code, a phone
            // number) is no date, and its digits are not added up past the fourth, where they
            // would leave an int's range.
            int n = 0;
            size_t digits = 0;
            for (; i < text.size() && IsDigit(text[i]); ++i) {
                if (++digits > 4) scan.ok = false;
                else n = n * 10 + (text[i] - '0');
            }
            // More numbers than a date has: no date.
            if (!scan.numbers.push_back(n) || !scan.separators.push_back(i < text.size() ? text[i] : '\0')) scan.ok = false;
        } else if (IsLetter(c)) {
            const size_t start = i;
            while (i < text.size() && IsLetter(text[i])) ++i;
            const std::string_view letters = text.substr(start, i - start);
            if (SameLetters(letters, "PM")) {
                scan.pm = true;
            } else if (SameLetters(letters, "AM")) {
                scan.am = true;
            } else {
                std::string word;
                for (char letter : letters) word += static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
                const int month = MonthNamed(word);
                if (month && !scan.month) scan.month = month;
                else if (word != "T") scan.ok = false;
            }
        } else if (c == '/' || c == '-' || c == ':' || c == ' ' || c == '.' || c == ',') {
            ++i;
        } else {
            scan.ok = false;
            ++i;
        }
    }
    return scan;
}

}  // namespace

double JetDate::FromParts(int year, int month, int day, int hour, int minute, int second) {
    double days = static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month),
                                                    static_cast<unsigned>(day)) - kEpochOffset);
    double time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    return days >= 0 ? days + time : days - time;
}

double JetDate::FromTimePoint(std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local {};
    localtime_r(&t, &local);
    return FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec);
}

std::string JetDate::ToStorage(double date) {
    Parts p = Split(date);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                  p.minute, p.second);
    return buf;
}

std::optional<double> JetDate::FromStorage(std::string_view text) {
    // A fraction of a second after the seconds, as some engines write a moment, is dropped.
    if (size_t dot = text.rfind('.'); dot != std::string_view::npos && dot >= 3 && text[dot - 3] == ':'
        && dot + 1 < text.size() && text.find_first_not_of("0123456789", dot + 1) == std::string_view::npos)
        text = text.substr(0, dot);
    Scan scan = ScanText(text);
    const auto& n = scan.numbers;
    if (!scan.ok || scan.month || n.size() < 3 || n.size() > 6 || scan.separators[0] != '-') return std::nullopt;
    int h = n.size() > 3 ? n[3] : 0, mi = n.size() > 4 ? n[4] : 0, s = n.size() > 5 ? n[5] : 0;
    if (!Valid(n[0], n[1], n[2], h, mi, s)) return std::nullopt;
    return FromParts(n[0], n[1], n[2], h, mi, s);
}

std::optional<double> JetDate::FromStored(double stored) {
    // The whole days of 1 Jan 100 and of 1 Jan 10000: a value outside them is no date (and a
    // NaN fails both comparisons).
    static const double kFirstDay = static_cast<double>(DaysFromCivil(100, 1, 1) - kEpochOffset);
    static const double kPastLastDay = static_cast<double>(DaysFromCivil(10000, 1, 1) - kEpochOffset);
    if (!(stored > kFirstDay - 1 && stored < kPastLastDay)) return std::nullopt;
    Parts p = Split(stored);
    if (p.year < 100 || p.year > 9999) return std::nullopt;
    return FromParts(p.year, p.month, p.day, p.hour, p.minute, p.second);
}

std::optional<double> JetDate::FromLiteral(std::string_view text) {
    Scan scan = ScanText(text);
    const auto& n = scan.numbers;
    if (!scan.ok || n.empty()) return std::nullopt;
    if (!scan.month && n.size() >= 3 && scan.separators[0] == '-' && n[0] > 31) return FromStorage(text);
    int y = 1899, mo = 12, d = 30;
    size_t timeStart = 0;
    if (scan.month) {
        // "February 7, 2022", "7-Feb-2022", "7 February 2022": the day and the year, in
        // either order (a year is the one above 31).
        if (n.size() < 2) return std::nullopt;
        mo = scan.month;
        const bool yearFirst = n[0] > 31;
        d = yearFirst ? n[1] : n[0];
        y = FullYear(yearFirst ? n[0] : n[1]);
        timeStart = 2;
    } else if (scan.separators[0] == '/' || scan.separators[0] == '-') {
        if (n.size() < 2) return std::nullopt;
        mo = n[0];
        d = n[1];
        bool hasYear = n.size() >= 3 && (scan.separators[1] == '/' || scan.separators[1] == '-');
        if (!hasYear) return std::nullopt;
        y = FullYear(n[2]);
        // Month first, as the US settings read a date; a first number that can be no month is
        // the day ("31/12/2020" is 31 December), as CDate reads it.
        if (mo > 12 && d <= 12) std::swap(mo, d);
        timeStart = 3;
    }
    int h = 0, mi = 0, s = 0;
    size_t timeCount = n.size() - timeStart;
    if (timeCount > 3) return std::nullopt;
    if (timeCount >= 1) h = n[timeStart];
    if (timeCount >= 2) mi = n[timeStart + 1];
    if (timeCount == 3) s = n[timeStart + 2];
    if (timeCount == 1 && !scan.pm && !scan.am) return std::nullopt;
    if (scan.pm || scan.am) {
        if (h < 1 || h > 12) return std::nullopt;
        if (scan.pm && h != 12) h += 12;
        if (scan.am && h == 12) h = 0;
    }
    if (!Valid(y, mo, d, h, mi, s)) return std::nullopt;
    return FromParts(y, mo, d, h, mi, s);
}

std::string JetDate::GeneralDate(double date) {
    Parts p = Split(date);
    char buf[64] = "";
    std::string out;
    if (std::trunc(date) != 0) {
        std::snprintf(buf, sizeof buf, "%d/%d/%d", p.month, p.day, p.year);
        out = buf;
    }
    bool hasTime = p.hour || p.minute || p.second;
    if (hasTime || out.empty()) {
        int h12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
        std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", h12, p.minute, p.second,
                      p.hour < 12 ? "AM" : "PM");
        if (!out.empty()) out += ' ';
        out += buf;
    }
    return out;
}

}  // namespace dao
