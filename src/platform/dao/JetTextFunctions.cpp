#include "platform/dao/JetTextFunctions.h"

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/dao/JetCall.h"
#include "platform/dao/JetDate.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/TextFormat.h"

namespace dao {

namespace {

// The compare argument at `i`: absent (or -1, the default's own number) as Jet compares text,
// letter case aside; 0 compares bytes, 1 and 2 (the database's order) compare text.
vb::CompareMethod CompareArgument(const JetCall& call, int i) {
    if (call.Count() <= i) return vb::CompareMethod::Text;
    switch (call.Whole(i)) {
    case -1:
    case 1:
    case 2: return vb::CompareMethod::Text;
    case 0: return vb::CompareMethod::Binary;
    default: vb::Raise(vb::err::InvalidProcedureCall);
    }
}

void InStr(JetCall& call) {
    if (call.Count() == 2) return call.ReturnLong(vb::InStr(1, call.Text(0), call.Text(1), CompareArgument(call, 2)));
    call.ReturnLong(vb::InStr(call.Whole(0), call.Text(1), call.Text(2), CompareArgument(call, 3)));
}

void InStrRev(JetCall& call) {
    long start = call.Count() > 2 ? call.Whole(2) : -1;
    call.ReturnLong(vb::InStrRev(call.Text(0), call.Text(1), start, CompareArgument(call, 3)));
}

void Replace(JetCall& call) {
    long start = call.Count() > 3 ? call.Whole(3) : 1;
    long count = call.Count() > 4 ? call.Whole(4) : -1;
    call.ReturnText(vb::Replace(call.Text(0), call.Text(1), call.Text(2), start, count, CompareArgument(call, 5)));
}

void LTrim(JetCall& call) { call.ReturnText(vb::LTrim(call.Text(0))); }
void RTrim(JetCall& call) { call.ReturnText(vb::RTrim(call.Text(0))); }
void Asc(JetCall& call) { call.ReturnLong(vb::Asc(call.Text(0))); }
void Chr(JetCall& call) { call.ReturnText(vb::Chr(call.Whole(0))); }

void Str(JetCall& call) {
    if (call.IsStoredDate(0)) return call.ReturnText(JetDate::GeneralDate(call.Date(0)));
    call.ReturnText(vb::Str(call.Number(0)));
}

// The digits of a whole number in a radix of 8 or 16, a negative number in its 32 bits.
template <unsigned radix>
void Digits(JetCall& call) {
    auto value = static_cast<std::uint32_t>(call.Whole(0));
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789ABCDEF"[value % radix]);
        value /= radix;
    } while (value != 0);
    call.ReturnText(digits);
}

// A text that reads as a number, as CDbl reads one.
std::optional<double> NumberIn(const std::string& text) {
    try {
        return vb::CDbl(text);
    } catch (const vb::Error&) {
        return std::nullopt;
    }
}

std::optional<double> DateIn(const std::string& text) {
    if (auto date = JetDate::FromStorage(text)) return date;
    return JetDate::FromLiteral(text);
}

void Format(JetCall& call) {
    if (call.IsNull(0)) return call.ReturnNull();
    const std::string pattern = call.Count() > 1 && !call.IsNull(1) ? call.Text(1) : std::string();
    if (!call.IsText(0)) return call.ReturnText(vb::Format(call.Number(0), pattern));
    const std::string text = call.Text(0);
    if (auto date = JetDate::FromStorage(text)) return call.ReturnText(vb::Format(vb::Date(*date), pattern));
    if (vb::IsTextPattern(pattern)) return call.ReturnText(vb::Format(text, pattern));  // '007' stays '007'
    if (auto number = NumberIn(text)) return call.ReturnText(vb::Format(*number, pattern));
    if (auto date = JetDate::FromLiteral(text)) return call.ReturnText(vb::Format(vb::Date(*date), pattern));
    call.ReturnText(text);
}

void IsNumeric(JetCall& call) {
    bool numeric = !call.IsNull(0) && (!call.IsText(0) || (!call.IsStoredDate(0) && NumberIn(call.Text(0))));
    call.ReturnLong(numeric ? -1 : 0);
}

void IsDate(JetCall& call) { call.ReturnLong(call.IsText(0) && DateIn(call.Text(0)) ? -1 : 0); }

}  // namespace

void JetTextFunctions::Register(sqlite3* db) {
    for (int args = 2; args <= 4; ++args) JetCall::Add(db, "InStr", args, JetCall::Run<InStr>);
    for (int args = 2; args <= 4; ++args) JetCall::Add(db, "InStrRev", args, JetCall::Run<InStrRev>);
    for (int args = 3; args <= 6; ++args) JetCall::Add(db, "Replace", args, JetCall::Run<Replace>);
    JetCall::Add(db, "LTrim", 1, JetCall::Run<LTrim>);
    JetCall::Add(db, "RTrim", 1, JetCall::Run<RTrim>);
    JetCall::Add(db, "Asc", 1, JetCall::Run<Asc>);
    JetCall::Add(db, "Chr", 1, JetCall::Run<Chr>);
    JetCall::Add(db, "Str", 1, JetCall::Run<Str>);
    JetCall::Add(db, "Hex", 1, JetCall::Run<Digits<16>>);
    JetCall::Add(db, "Oct", 1, JetCall::Run<Digits<8>>);
    JetCall::Add(db, "Format", 1, JetCall::Run<Format, false>);
    JetCall::Add(db, "Format", 2, JetCall::Run<Format, false>);
    JetCall::Add(db, "IsNumeric", 1, JetCall::Run<IsNumeric, false>);
    JetCall::Add(db, "IsDate", 1, JetCall::Run<IsDate, false>);
}

}  // namespace dao
