#include "platform/dao/JetFunctions.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/dao/Criteria.h"
#include "platform/dao/JetDate.h"
#include "platform/vb/Clock.h"
#include "platform/vb/CodePage.h"

namespace dao {

namespace {

int JetTextCollation(void*, int lengthA, const void* a, int lengthB, const void* b) {
    std::string x = vb::Utf8ToAnsi(std::string(static_cast<const char*>(a), static_cast<size_t>(lengthA)));
    std::string y = vb::Utf8ToAnsi(std::string(static_cast<const char*>(b), static_cast<size_t>(lengthB)));
    return *CompareJet(Value(x), Value(y));
}

std::string Ansi(sqlite3_value* v) {
    const unsigned char* text = sqlite3_value_text(v);
    return text ? vb::Utf8ToAnsi(reinterpret_cast<const char*>(text)) : std::string();
}

void ResultAnsi(sqlite3_context* context, const std::string& ansi) {
    std::string utf8 = vb::AnsiToUtf8(ansi);
    sqlite3_result_text(context, utf8.c_str(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

bool AnyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

// Text functions: Null in, Null out.
template <std::string (*F)(const std::string&, int, sqlite3_value**)>
void TextFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    ResultAnsi(context, F(Ansi(argv[0]), argc, argv));
}

std::string Upper(const std::string& s, int, sqlite3_value**) {
    std::string out = s;
    for (char& c : out) {
        auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) c = static_cast<char>(u - 32);
    }
    return out;
}

std::string Lower(const std::string& s, int, sqlite3_value**) {
    std::string out = s;
    for (char& c : out) {
        auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) c = static_cast<char>(u + 32);
    }
    return out;
}

size_t Count(sqlite3_value* v) {
    long long n = sqlite3_value_int64(v);
    return n < 0 ? 0 : static_cast<size_t>(n);
}

std::string Left(const std::string& s, int, sqlite3_value** argv) { return s.substr(0, Count(argv[1])); }

std::string Right(const std::string& s, int, sqlite3_value** argv) {
    size_t n = std::min(Count(argv[1]), s.size());
    return s.substr(s.size() - n);
}

std::string Mid(const std::string& s, int argc, sqlite3_value** argv) {
    size_t start = Count(argv[1]);
    if (start < 1 || start > s.size()) return "";
    return argc > 2 ? s.substr(start - 1, Count(argv[2])) : s.substr(start - 1);
}

std::string Trim(const std::string& s, int, sqlite3_value**) {
    size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string Str(const std::string& s, int, sqlite3_value**) { return s; }

void Len(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    sqlite3_result_int64(context, static_cast<sqlite3_int64>(Ansi(argv[0]).size()));
}

void Nz(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL) return sqlite3_result_value(context, argv[0]);
    if (argc > 1) return sqlite3_result_value(context, argv[1]);
    sqlite3_result_int(context, 0);
}

// The date a value holds: stored text or a day count.
bool DateOf(sqlite3_value* v, double& date) {
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        auto parsed = JetDate::FromStorage(Ansi(v));
        if (!parsed) parsed = JetDate::FromLiteral(Ansi(v));
        if (!parsed) return false;
        date = *parsed;
        return true;
    }
    if (sqlite3_value_type(v) == SQLITE_NULL) return false;
    date = sqlite3_value_double(v);
    return true;
}

template <int Part>
void DatePartOf(sqlite3_context* context, int, sqlite3_value** argv) {
    double date;
    if (!DateOf(argv[0], date)) return sqlite3_result_null(context);
    std::string text = JetDate::ToStorage(date);  // yyyy-mm-dd
    int year = std::atoi(text.c_str()), month = std::atoi(text.c_str() + 5), day = std::atoi(text.c_str() + 8);
    sqlite3_result_int(context, Part == 0 ? year : Part == 1 ? month : day);
}

// DatePart(interval, date): "yyyy", "q", "m", "d", "y" (day of year), "w" (weekday, Sunday 1),
// "h", "n", "s".
void DatePartFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    double date;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || !DateOf(argv[1], date))
        return sqlite3_result_null(context);
    std::string interval = Lower(Ansi(argv[0]), 0, nullptr);
    std::string text = JetDate::ToStorage(date);  // yyyy-mm-dd hh:nn:ss
    auto at = [&](size_t offset) { return std::atoi(text.c_str() + offset); };
    long days = static_cast<long>(std::floor(date));
    int result;
    if (interval == "yyyy") result = at(0);
    else if (interval == "q") result = (at(5) - 1) / 3 + 1;
    else if (interval == "m") result = at(5);
    else if (interval == "d") result = at(8);
    else if (interval == "y") result = static_cast<int>(days - static_cast<long>(JetDate::FromParts(at(0), 1, 1))) + 1;
    else if (interval == "w") result = static_cast<int>(((days % 7) + 7 + 6) % 7) + 1;
    else if (interval == "h") result = at(11);
    else if (interval == "n") result = at(14);
    else if (interval == "s") result = at(17);
    else return sqlite3_result_error(context, "Invalid procedure call or argument", -1);
    sqlite3_result_int(context, result);
}

void Now(sqlite3_context* context, int, sqlite3_value**) {
    ResultAnsi(context, JetDate::ToStorage(JetDate::FromTimePoint(vb::CurrentClock().Now())));
}

void Today(sqlite3_context* context, int, sqlite3_value**) {
    double now = JetDate::FromTimePoint(vb::CurrentClock().Now());
    ResultAnsi(context, JetDate::ToStorage(std::floor(now)));
}

template <int Kind>  // 0 CLng, 1 CDbl, 2 CCur, 3 Val
void Number(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(context);
    double d = sqlite3_value_type(argv[0]) == SQLITE_TEXT ? std::strtod(Ansi(argv[0]).c_str(), nullptr)
                                                          : sqlite3_value_double(argv[0]);
    if (Kind == 0) return sqlite3_result_int64(context, static_cast<sqlite3_int64>(std::nearbyint(d)));
    if (Kind == 2) return sqlite3_result_double(context, std::nearbyint(d * 10000.0) / 10000.0);
    sqlite3_result_double(context, d);
}

void Add(sqlite3* db, const char* name, int args, void (*f)(sqlite3_context*, int, sqlite3_value**),
         bool deterministic = true) {
    int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, name, args, flags, nullptr, f, nullptr, nullptr, nullptr);
}

}  // namespace

void JetFunctions::Register(sqlite3* db) {
    sqlite3_create_collation_v2(db, "JETTEXT", SQLITE_UTF8, nullptr, JetTextCollation, nullptr);
    Add(db, "UCase", 1, TextFunction<Upper>);
    Add(db, "LCase", 1, TextFunction<Lower>);
    Add(db, "JetLeft", 2, TextFunction<Left>);
    Add(db, "JetRight", 2, TextFunction<Right>);
    Add(db, "Mid", 2, TextFunction<Mid>);
    Add(db, "Mid", 3, TextFunction<Mid>);
    Add(db, "Trim", 1, TextFunction<Trim>);
    Add(db, "CStr", 1, TextFunction<Str>);
    Add(db, "Len", 1, Len);
    Add(db, "Nz", 1, Nz);
    Add(db, "Nz", 2, Nz);
    Add(db, "Year", 1, DatePartOf<0>);
    Add(db, "Month", 1, DatePartOf<1>);
    Add(db, "Day", 1, DatePartOf<2>);
    Add(db, "DatePart", 2, DatePartFunction);
    Add(db, "DatePart", 3, DatePartFunction);
    Add(db, "DatePart", 4, DatePartFunction);
    Add(db, "Now", 0, Now, false);
    Add(db, "Date", 0, Today, false);
    Add(db, "CLng", 1, Number<0>);
    Add(db, "CInt", 1, Number<0>);
    Add(db, "CDbl", 1, Number<1>);
    Add(db, "CCur", 1, Number<2>);
    Add(db, "Val", 1, Number<3>);
}

}  // namespace dao
