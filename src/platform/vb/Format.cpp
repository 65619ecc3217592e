#include "platform/vb/Format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/vb/Conversion.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vb/TextFormat.h"

namespace vb {

namespace {

[[noreturn]] void Unsupported(std::string_view pattern) {
    Raise(err::InvalidProcedureCall, "Format pattern not supported: \"" + std::string(pattern) + "\"");
}

// Reads "\x" or "quoted text" at `at` into `out` and moves past it; false for anything else.
bool ReadEscapedLiteral(std::string_view pattern, std::size_t& at, std::string& out) {
    if (pattern[at] == '\\' && at + 1 < pattern.size()) {
        out += pattern[at + 1];
        at += 2;
        return true;
    }
    if (pattern[at] == '"') {
        std::size_t close = pattern.find('"', at + 1);
        if (close == std::string_view::npos) close = pattern.size();
        out.append(pattern.substr(at + 1, close - at - 1));
        at = close + 1;
        return true;
    }
    return false;
}

bool IsNamed(std::string_view pattern, std::string_view name) {
    return StrComp(pattern, name, CompareMethod::Text) == 0;
}

// ---- numbers ----

// A non-negative number rounded half away from zero to `decimals` places, as the digits before
// the point (no leading zeros; "" for a number below 1) and exactly `decimals` digits after it.
// The number is first taken to 15 significant digits, as VB does, so 2.345 shows as 2.35.
struct FixedDigits {
    std::string whole;
    std::string fraction;
};

void IncrementDigits(std::string& digits, int& pointPosition) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
    ++pointPosition;
}

FixedDigits ToFixed(double magnitude, int decimals) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);  // d.dddddddddddddde+XX
    std::string digits = std::string(1, buffer[0]) + std::string(buffer + 2, 14);
    int pointPosition = std::atoi(std::strchr(buffer, 'e') + 1) + 1;  // digits before the point
    int keep = pointPosition + decimals;
    if (keep < 0) return {"", std::string(static_cast<std::size_t>(decimals), '0')};
    if (keep < static_cast<int>(digits.size())) {
        bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (roundUp) IncrementDigits(digits, pointPosition);
    }
    digits.resize(static_cast<std::size_t>(pointPosition + decimals), '0');
    if (pointPosition <= 0) return {"", std::string(static_cast<std::size_t>(-pointPosition), '0') + digits};
    std::string whole = digits.substr(0, static_cast<std::size_t>(pointPosition));
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    return {whole, digits.substr(static_cast<std::size_t>(pointPosition))};
}

// A digit pattern such as "0.00" or "#0.0#": placeholders for the digits before and after the
// first point, with literal text around them.
class NumberPattern {
public:
    explicit NumberPattern(std::string_view pattern) {
        for (std::size_t at = 0; at < pattern.size();) {
            std::string literal;
            if (ReadEscapedLiteral(pattern, at, literal)) {
                items_.push_back({Literal, literal});
                continue;
            }
            char c = pattern[at++];
            bool exponent = (c == 'E' || c == 'e') && at < pattern.size() &&
                            (pattern[at] == '+' || pattern[at] == '-');
            if (c == ';' || exponent) Unsupported(pattern);
            if (c == ',' && !pointSeen_) {
                grouped_ = true;  // thousands shown apart, wherever the comma stands before the point
            } else if (c == '%') {
                percent_ = true;
                items_.push_back({Literal, "%"});
            } else if (c == '0' || c == '#')
                AddPlaceholder(c == '0');
            else if (c == '.' && !pointSeen_)
                AddPoint();
            else if (c != '.' && c != ',')  // only the first point counts
                items_.push_back({Literal, std::string(1, c)});
        }
    }

    std::string Render(double value) const {
        if (percent_) value *= 100;
        FixedDigits digits = ToFixed(std::fabs(value), static_cast<int>(fractionSlots_.size()));
        std::size_t fractionShown = FractionShown(digits.fraction);
        std::string result = value < 0 ? "-" : "";
        long wholeSlot = 0;
        std::size_t fractionSlot = 0;
        for (const auto& item : items_) {
            switch (item.kind) {
                case Literal: result += item.text; break;
                case Point: result += (wholeSlots_ == 0 ? digits.whole : "") + "."; break;
                case WholeZero:
                case WholeHash:
                    if (!grouped_) result += WholeSlot(digits.whole, wholeSlot, item.kind);
                    else if (wholeSlot == 0) result += GroupedWhole(digits.whole);
                    ++wholeSlot;
                    break;
                case FractionZero:
                case FractionHash:
                    if (fractionSlot < fractionShown) result += digits.fraction[fractionSlot];
                    ++fractionSlot;
                    break;
            }
        }
        return result;
    }

private:
    enum Kind { WholeZero, WholeHash, FractionZero, FractionHash, Point, Literal };
    struct Item {
        Kind kind;
        std::string text;  // for Literal
    };

    void AddPlaceholder(bool zero) {
        if (pointSeen_) {
            items_.push_back({zero ? FractionZero : FractionHash, {}});
            fractionSlots_.push_back(items_.back().kind);
        } else {
            items_.push_back({zero ? WholeZero : WholeHash, {}});
            wholeKinds_.push_back(items_.back().kind);
            ++wholeSlots_;
        }
    }

    void AddPoint() {
        items_.push_back({Point, {}});
        pointSeen_ = true;
    }

    // What whole-part placeholder `slot` (from the left) shows: its digit, else "0" for a "0";
    // the first one also shows the digits that no placeholder has room for.
    std::string WholeSlot(const std::string& whole, long slot, Kind kind) const {
        const auto length = static_cast<long>(whole.size());
        std::string shown =
            slot == 0 ? whole.substr(0, static_cast<std::size_t>(std::max(0L, length - wholeSlots_))) : "";
        long index = length - (wholeSlots_ - slot);
        if (index >= 0)
            shown += whole[static_cast<std::size_t>(index)];
        else if (kind == WholeZero)
            shown += '0';
        return shown;
    }

    // The digits of every whole-part placeholder, with a comma between each three from the right.
    std::string GroupedWhole(const std::string& whole) const {
        std::string shown;
        for (long slot = 0; slot < wholeSlots_; ++slot)
            shown += WholeSlot(whole, slot, wholeKinds_[static_cast<std::size_t>(slot)]);
        for (auto at = static_cast<long>(shown.size()) - 3; at > 0; at -= 3)
            shown.insert(static_cast<std::size_t>(at), 1, ',');
        return shown;
    }

    // Fraction digits shown: trailing zeros under "#" are left out.
    std::size_t FractionShown(const std::string& fraction) const {
        std::size_t shown = fractionSlots_.size();
        while (shown > 0 && fractionSlots_[shown - 1] == FractionHash && fraction[shown - 1] == '0') --shown;
        return shown;
    }

    std::vector<Item> items_;
    long wholeSlots_ = 0;
    std::vector<Kind> wholeKinds_;
    std::vector<Kind> fractionSlots_;
    bool pointSeen_ = false;
    bool grouped_ = false;
    bool percent_ = false;
};

// The sections of a number pattern: for positive numbers; negative ones (shown without their
// sign); zero. A ";" inside quotes or after "\\" separates nothing.
std::vector<std::string> Sections(std::string_view pattern) {
    std::vector<std::string> sections(1);
    for (std::size_t at = 0; at < pattern.size();) {
        std::size_t before = at;
        std::string literal;
        if (ReadEscapedLiteral(pattern, at, literal)) {
            sections.back().append(pattern.substr(before, at - before));
        } else if (pattern[at] == ';') {
            sections.emplace_back();
            ++at;
        } else {
            sections.back() += pattern[at++];
        }
    }
    return sections;
}

std::string FormatNumberPattern(double value, std::string_view pattern) {
    std::vector<std::string> sections = Sections(pattern);
    if (sections.size() > 2 && value == 0 && !sections[2].empty()) return NumberPattern(sections[2]).Render(0);
    if (sections.size() > 1 && value < 0 && !sections[1].empty()) return NumberPattern(sections[1]).Render(-value);
    return NumberPattern(sections[0]).Render(value);
}

// ---- text ----

// The characters of a text pattern, outside quotes and after no "\\".
bool IsTextFormatCharacter(char c) { return c == '@' || c == '&' || c == '<' || c == '>' || c == '!'; }

}  // namespace

bool IsTextPattern(std::string_view pattern) {
    for (std::size_t at = 0; at < pattern.size();) {
        std::string literal;
        if (ReadEscapedLiteral(pattern, at, literal)) continue;
        if (IsTextFormatCharacter(pattern[at++])) return true;
    }
    return false;
}

namespace {

// One part of a text pattern: a placeholder (@ shows a character or a blank, & a character or
// nothing) or text copied as it is.
struct TextPart {
    char placeholder = 0;  // '@', '&' or 0 for copied text
    std::string literal;
};

// A section of a text pattern read: its parts, the case it forces and the direction it fills in.
struct TextPattern {
    std::vector<TextPart> parts;
    int forcedCase = 0;          // -1 lower (<), 1 upper (>), 0 as it is
    bool leftToRight = false;    // !
    std::size_t placeholders = 0;

    explicit TextPattern(std::string_view pattern) {
        for (std::size_t at = 0; at < pattern.size();) {
            std::string literal;
            if (ReadEscapedLiteral(pattern, at, literal)) {
                AddLiteral(literal);
                continue;
            }
            const char c = pattern[at++];
            if (c == '<' || c == '>') forcedCase = c == '<' ? -1 : 1;
            else if (c == '!') leftToRight = true;
            else if (c == '@' || c == '&') AddPlaceholder(c);
            else AddLiteral(std::string(1, c));
        }
    }

    // The placeholders take the text's characters from the right (from the left after "!"), a
    // placeholder left over showing a blank (@) or nothing (&); characters beyond them show
    // before the first placeholder (after the last one after "!"), so that none is lost.
    std::string Render(std::string_view text) const {
        const std::string shown = forcedCase < 0 ? LCase(text) : forcedCase > 0 ? UCase(text) : std::string(text);
        if (placeholders == 0) return Literals() + shown;
        const std::size_t extra = shown.size() > placeholders ? shown.size() - placeholders : 0;
        const std::size_t blanks = placeholders - (shown.size() - extra);
        std::string out;
        std::size_t slot = 0, next = 0;  // the placeholder being filled, the next character to show
        for (const TextPart& part : parts) {
            if (!part.placeholder) {
                out += part.literal;
                continue;
            }
            if (slot == 0 && !leftToRight) {
                out.append(shown, 0, extra);
                next = extra;
            }
            const bool empty = leftToRight ? slot >= shown.size() : slot < blanks;
            if (!empty) out += shown[next++];
            else if (part.placeholder == '@') out += ' ';
            if (++slot == placeholders && leftToRight) out.append(shown, next);
        }
        return out;
    }

private:
    void AddLiteral(const std::string& literal) {
        if (parts.empty() || parts.back().placeholder) parts.emplace_back();
        parts.back().literal += literal;
    }
    void AddPlaceholder(char c) {
        parts.push_back({c, {}});
        ++placeholders;
    }
    std::string Literals() const {
        std::string out;
        for (const TextPart& part : parts) out += part.literal;
        return out;
    }
};

// A text pattern's first section formats a text; its second, when given, an empty text.
std::string FormatTextPattern(std::string_view text, std::string_view pattern) {
    std::vector<std::string> sections = Sections(pattern);
    if (text.empty() && sections.size() > 1) return TextPattern(sections[1]).Render(text);
    return TextPattern(sections[0]).Render(text);
}

// The named number formats, in the United States' settings, and the pattern each stands for.
struct NamedPattern {
    const char* name;
    const char* pattern;
};
constexpr NamedPattern kNamedNumbers[] = {
    {"Currency", "$#,##0.00;($#,##0.00)"}, {"Fixed", "0.00"}, {"Standard", "#,##0.00"}, {"Percent", "0.00%"},
    {"Scientific", "0.00E+00"}};
// Named formats that show whether a number is 0: the text for not 0, then for 0.
struct NamedTruth {
    const char* name;
    const char* notZero;
    const char* zero;
};
constexpr NamedTruth kNamedTruths[] = {{"Yes/No", "Yes", "No"}, {"True/False", "True", "False"}, {"On/Off", "On", "Off"}};

std::string FormatNumber(double value, std::string_view pattern) {
    if (pattern.empty() || IsNamed(pattern, "General Number")) return CStr(value);
    if (IsTextPattern(pattern)) return FormatTextPattern(CStr(value), pattern);
    for (const auto& named : kNamedNumbers)
        if (IsNamed(pattern, named.name)) return FormatNumberPattern(value, named.pattern);
    for (const auto& named : kNamedTruths)
        if (IsNamed(pattern, named.name)) return value != 0 ? named.notZero : named.zero;
    return FormatNumberPattern(value, pattern);
}

// ---- dates ----

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The named date formats, in the United States' settings.
constexpr NamedPattern kNamedDates[] = {
    {"Long Date", "dddd, mmmm d, yyyy"}, {"Medium Date", "dd-mmm-yy"}, {"Short Date", "m/d/yyyy"},
    {"Long Time", "h:nn:ss AM/PM"},      {"Medium Time", "hh:nn AM/PM"}, {"Short Time", "hh:nn"}};

std::string FormatDatePattern(const Date& value, std::string_view pattern);
std::string GeneralDate(const Date& value);

std::string Padded(int value, int width) {
    std::string text = std::to_string(value);
    return text.size() < static_cast<std::size_t>(width) ? std::string(width - text.size(), '0') + text : text;
}

struct DateToken {
    char letter = 0;  // lower case; 0 for literal text, 'a' for a 12-hour marker
    int count = 0;
    std::string text;  // the literal, or the marker as written ("AM/PM", "a/p", ...)
};

bool ReadHalfDayMarker(std::string_view pattern, std::size_t& at, DateToken& token) {
    for (std::string_view marker : {"AM/PM", "AMPM", "A/P"}) {
        std::string_view here = pattern.substr(at, marker.size());
        if (StrComp(here, marker, CompareMethod::Text) == 0) {
            token = {'a', 1, std::string(here)};
            at += marker.size();
            return true;
        }
    }
    return false;
}

std::vector<DateToken> ParseDatePattern(std::string_view pattern) {
    std::vector<DateToken> tokens;
    for (std::size_t at = 0; at < pattern.size();) {
        DateToken token;
        if (ReadEscapedLiteral(pattern, at, token.text) || ReadHalfDayMarker(pattern, at, token)) {
            tokens.push_back(token);
            continue;
        }
        char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[at])));
        if (std::string_view("dmyhnswqct").find(letter) == std::string_view::npos) {
            tokens.push_back({0, 0, std::string(1, pattern[at++])});
            continue;
        }
        token.letter = letter;
        while (at < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[at])) == letter) {
            ++token.count;
            ++at;
        }
        tokens.push_back(token);
    }
    return tokens;
}

// "m" and "mm" mean minutes right after an hour or right before seconds (literals between).
void MarkMinutes(std::vector<DateToken>& tokens) {
    char previous = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].letter == 0) continue;
        char next = 0;
        for (std::size_t j = i + 1; j < tokens.size() && next == 0; ++j) next = tokens[j].letter;
        if (tokens[i].letter == 'm' && tokens[i].count <= 2 && (previous == 'h' || next == 's'))
            tokens[i].letter = 'n';
        previous = tokens[i].letter;
    }
}

// The system's texts for the two halves of the day (the United States' settings), which "AMPM"
// gives whatever its letter case.
constexpr const char* kMorning = "AM";
constexpr const char* kAfternoon = "PM";

std::string HalfDay(const DateToken& marker, int hour) {
    // "AM/PM" -> "AM" or "PM", "a/p" -> "a" or "p": the half of the marker that applies.
    std::size_t slash = marker.text.find('/');
    if (slash == std::string::npos) return hour < 12 ? kMorning : kAfternoon;
    return hour < 12 ? marker.text.substr(0, slash) : marker.text.substr(slash + 1);
}

std::string RenderDateToken(const DateToken& token, const Date& value, bool twelveHour,
                            std::string_view pattern) {
    int hour = value.Hour();
    if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
    switch (token.letter) {
        case 0: return token.text;
        case 'a': return HalfDay(token, value.Hour());
        case 'c':
            if (token.count == 1) return GeneralDate(value);
            break;
        case 'q':
            if (token.count == 1) return std::to_string(DatePart("q", value));
            break;
        case 'w':
            if (token.count <= 2) return std::to_string(DatePart(token.count == 1 ? "w" : "ww", value));
            break;
        case 't':
            if (token.count == 5) return FormatDatePattern(value, "h:nn:ss AM/PM");
            break;
        case 'd':
            if (token.count == 5) return FormatDatePattern(value, "m/d/yyyy");
            if (token.count == 6) return FormatDatePattern(value, "dddd, mmmm d, yyyy");
            if (token.count <= 2) return Padded(value.Day(), token.count);
            if (token.count == 3) return std::string(kDayNames[value.Weekday() - 1], 3);
            if (token.count == 4) return kDayNames[value.Weekday() - 1];
            break;
        case 'm':
            if (token.count <= 2) return Padded(value.Month(), token.count);
            if (token.count == 3) return std::string(kMonthNames[value.Month() - 1], 3);
            if (token.count == 4) return kMonthNames[value.Month() - 1];
            break;
        case 'y':
            if (token.count == 1) return std::to_string(value.DayOfYear());
            if (token.count == 2) return Padded(value.Year() % 100, 2);
            if (token.count == 4) return Padded(value.Year(), 4);
            break;
        case 'h':
            if (token.count <= 2) return Padded(hour, token.count);
            break;
        case 'n':
            if (token.count <= 2) return Padded(value.Minute(), token.count);
            break;
        case 's':
            if (token.count <= 2) return Padded(value.Second(), token.count);
            break;
    }
    Unsupported(pattern);
}

std::string FormatDatePattern(const Date& value, std::string_view pattern) {
    std::vector<DateToken> tokens = ParseDatePattern(pattern);
    MarkMinutes(tokens);
    bool twelveHour = false;
    for (const auto& token : tokens) twelveHour = twelveHour || token.letter == 'a';
    std::string result;
    for (const auto& token : tokens) result += RenderDateToken(token, value, twelveHour, pattern);
    return result;
}

std::string GeneralDate(const Date& value) {
    constexpr std::string_view date = "m/d/yyyy";
    constexpr std::string_view time = "h:nn:ss AM/PM";
    bool wholeDay = value.Hour() == 0 && value.Minute() == 0 && value.Second() == 0;
    if (static_cast<long>(value.Serial()) == 0) return FormatDatePattern(value, time);
    if (wholeDay) return FormatDatePattern(value, date);
    return FormatDatePattern(value, std::string(date) + " " + std::string(time));
}

// What a pattern's own characters (not its quoted or escaped text) ask to show: digits (0 #),
// parts of a date (d m y h n s w q c t, and AM/PM), or both.
struct PatternParts {
    bool digits = false, dateParts = false;
};

PatternParts PartsOf(std::string_view pattern) {
    PatternParts parts;
    for (std::size_t at = 0; at < pattern.size();) {
        std::string literal;
        if (ReadEscapedLiteral(pattern, at, literal)) continue;
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[at++])));
        parts.digits = parts.digits || c == '0' || c == '#';
        parts.dateParts = parts.dateParts || std::string_view("dmyhnswqct").find(c) != std::string_view::npos;
    }
    return parts;
}

bool IsNamedDate(std::string_view pattern) {
    if (IsNamed(pattern, "General Date")) return true;
    for (const auto& named : kNamedDates)
        if (IsNamed(pattern, named.name)) return true;
    return false;
}

bool IsNamedNumber(std::string_view pattern) {
    if (IsNamed(pattern, "General Number")) return true;
    for (const auto& named : kNamedNumbers)
        if (IsNamed(pattern, named.name)) return true;
    for (const auto& named : kNamedTruths)
        if (IsNamed(pattern, named.name)) return true;
    return false;
}

// A number shown by a date's pattern is the date of the days it counts (Format(0.75, "hh:nn")
// is "18:00", the time elapsed between two dates); a date shown by a number's pattern is the
// number of its days (Format(#12/29/1899 6:00 PM#, "0.00") is "-1.75"), as VB's Format reads a
// value by the pattern it is given.
bool ShowsADate(std::string_view pattern) {
    if (IsNamedDate(pattern)) return true;
    const PatternParts parts = PartsOf(pattern);
    return parts.dateParts && !parts.digits && !IsTextPattern(pattern);
}

bool ShowsANumber(std::string_view pattern) {
    if (IsNamedNumber(pattern)) return true;
    const PatternParts parts = PartsOf(pattern);
    return parts.digits && !parts.dateParts;
}

// The days of the first and of the last day a Date holds, 1 Jan 100 and 31 Dec 9999.
constexpr double kFirstDateDay = -657434, kLastDateDay = 2958465;

bool IsDateDays(double value) { return value >= kFirstDateDay && value < kLastDateDay + 1; }

}  // namespace

std::string Format(double value, std::string_view pattern) {
    if (IsDateDays(value) && ShowsADate(pattern)) return Format(Date(value), pattern);
    return FormatNumber(value, pattern);
}

std::string Format(float value, std::string_view pattern) {
    if (pattern.empty() || IsNamed(pattern, "General Number")) return CStr(value);
    if (IsTextPattern(pattern)) return FormatTextPattern(CStr(value), pattern);
    return FormatNumber(value, pattern);
}

std::string Format(const Date& value, std::string_view pattern) {
    if (pattern.empty() || IsNamed(pattern, "General Date")) return GeneralDate(value);
    if (ShowsANumber(pattern)) return FormatNumber(value.Serial(), pattern);
    if (IsTextPattern(pattern)) return FormatTextPattern(GeneralDate(value), pattern);
    for (const auto& named : kNamedDates)
        if (IsNamed(pattern, named.name)) return FormatDatePattern(value, named.pattern);
    return FormatDatePattern(value, pattern);
}

std::string Format(std::string_view text, std::string_view pattern) {
    return IsTextPattern(pattern) ? FormatTextPattern(text, pattern) : std::string(text);
}

}  // namespace vb
