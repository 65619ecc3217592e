/*
 * Gives the C++ functions behind Jet expressions a VB view of an SQLite function call: arguments
 * are read as VB values and one Return method sets the result. Text is UTF-8 on SQLite's side and
 * ANSI on VB's, and dates travel as text in JetDate's storage form. A VB error crosses SQLite as a
 * message that Fail writes and Raised turns back into the error.
 */
#include "platform/dao/JetCall.h"

#include <sqlite3.h>

#include <cstdlib>

#include "platform/dao/JetDate.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Conversion.h"

namespace dao {

namespace {

// How a function's VB error travels through SQLite's message: the prefix, the number, a colon.
constexpr const char* kErrorPrefix = "Jet expression error ";

// Jet's dates run from 1 January 100 to the last second of 31 December 9999.
constexpr double kFirstDate = -657434.0;
// The fraction is 86399.136 seconds of the day, so 23:59:59 is still within range and the next
// midnight is not.
constexpr double kLastDate = 2958465.99999;

}  // namespace

bool JetCall::IsNull(int i) const { return sqlite3_value_type(argv_[i]) == SQLITE_NULL; }

bool JetCall::AnyNull() const {
    for (int i = 0; i < argc_; ++i)
        if (IsNull(i)) return true;
    return false;
}

bool JetCall::IsText(int i) const { return sqlite3_value_type(argv_[i]) == SQLITE_TEXT; }

bool JetCall::IsBytes(int i) const { return sqlite3_value_type(argv_[i]) == SQLITE_BLOB; }

size_t JetCall::Utf8Length(int i) const { return static_cast<size_t>(sqlite3_value_bytes(argv_[i])); }

std::string JetCall::Text(int i) const {
    const unsigned char* text = sqlite3_value_text(argv_[i]);
    return text ? vb::Utf8ToAnsi(reinterpret_cast<const char*>(text)) : std::string();
}

// The view points into SQLite's own memory, so it must not outlive the call. The length is asked
// after the text, when the value is surely in UTF-8.
std::string_view JetCall::Utf8(int i) const {
    const unsigned char* text = sqlite3_value_text(argv_[i]);
    if (!text) return {};
    return {reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_value_bytes(argv_[i]))};
}

bool JetCall::IsStoredDate(int i) const { return IsText(i) && JetDate::FromStorage(Text(i)).has_value(); }

// Null and bytes raise a type mismatch, so callers test for Null first where it is allowed.
double JetCall::Number(int i) const {
    switch (sqlite3_value_type(argv_[i])) {
    case SQLITE_INTEGER: return static_cast<double>(sqlite3_value_int64(argv_[i]));
    case SQLITE_FLOAT: return sqlite3_value_double(argv_[i]);
    case SQLITE_TEXT: {
        std::string text = Text(i);
        // A stored date counts as its serial number, and is tried before the text is read as a
        // number.
        if (auto date = JetDate::FromStorage(text)) return *date;
        return vb::CDbl(text);
    }
    default: vb::Raise(vb::err::TypeMismatch);
    }
}

long JetCall::Whole(int i) const { return vb::CLng(Number(i)); }

// Unlike Number, text that is no stored date is tried as a date literal, never as a number by
// CDbl.
double JetCall::Date(int i) const {
    if (!IsText(i)) return Number(i);
    std::string text = Text(i);
    if (auto date = JetDate::FromStorage(text)) return *date;
    if (auto date = JetDate::FromLiteral(text)) return *date;
    vb::Raise(vb::err::TypeMismatch);
}

void JetCall::ReturnNull() { sqlite3_result_null(context_); }

void JetCall::ReturnText(const std::string& ansi) {
    std::string utf8 = vb::AnsiToUtf8(ansi);
    sqlite3_result_text(context_, utf8.c_str(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void JetCall::ReturnLong(long long value) { sqlite3_result_int64(context_, value); }

// Adding 0.0 turns a negative zero into plain zero and changes no other value.
void JetCall::ReturnDouble(double value) { sqlite3_result_double(context_, value + 0.0); }

void JetCall::ReturnDate(double date) {
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(date >= kFirstDate && date <= kLastDate)) vb::Raise(vb::err::InvalidProcedureCall);
    ReturnText(JetDate::ToStorage(date));
}

void JetCall::ReturnArgument(int i) { sqlite3_result_value(context_, argv_[i]); }

void JetCall::ReturnBytesAsText(int i) {
    const void* bytes = sqlite3_value_blob(argv_[i]);
    const int size = sqlite3_value_bytes(argv_[i]);
    // The bytes pass as they are, with no code page conversion. SQLite gives a null pointer for an
    // empty blob, and a null pointer here would return Null instead of empty text.
    sqlite3_result_text(context_, size ? static_cast<const char*>(bytes) : "", size, SQLITE_TRANSIENT);
}

void JetCall::ReturnBytesOf(int i) {
    const void* bytes = sqlite3_value_blob(argv_[i]);
    const int size = sqlite3_value_bytes(argv_[i]);
    // An empty blob has to be made this way, since a null pointer would make the result Null.
    if (size == 0) return (void)sqlite3_result_zeroblob(context_, 0);
    sqlite3_result_blob(context_, bytes, size, SQLITE_TRANSIENT);
}

std::string JetCall::Message(const vb::Error& error) {
    return kErrorPrefix + std::to_string(error.Number()) + ": " + error.Description();
}

void JetCall::Fail(const vb::Error& error) {
    sqlite3_result_error(context_, vb::AnsiToUtf8(Message(error)).c_str(), -1);
}

// SQLite may compute a deterministic function once for constant arguments, so one whose answer can
// change between calls must pass false.
void JetCall::Add(sqlite3* db, const char* name, int args, Function function, bool deterministic) {
    int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, name, args, flags, nullptr, function, nullptr, nullptr, nullptr);
}

// The inverse of Message: "Jet expression error 13: Type mismatch" gives error 13 with "Type
// mismatch". A message without the prefix, or with no colon right after the number, is SQLite's
// own and gives nullopt.
std::optional<vb::Error> JetCall::Raised(const std::string& message) {
    const std::string prefix = kErrorPrefix;
    if (message.rfind(prefix, 0) != 0) return std::nullopt;
    char* end = nullptr;
    long number = std::strtol(message.c_str() + prefix.size(), &end, 10);
    if (!end || *end != ':') return std::nullopt;
    std::string description = end + 1;
    if (!description.empty() && description.front() == ' ') description.erase(0, 1);
    return vb::Error(number, description);
}

}  // namespace dao
