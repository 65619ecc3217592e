#include "platform/dao/JetTextFunctions.h"

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/dao/JetCall.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetTextOrder.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/TextFormat.h"

namespace dao {

namespace {

// Whether the compare argument at `i` asks for text compared as the engine's = and ORDER BY
// compare it (JetTextOrder): 1, 2 (the database's order) and -1 (the default's own number) do,
// 0 compares bytes; an absent one does as `absent` says.
bool ComparesText(const JetCall& call, int i, bool absent) {
    if (call.Count() <= i) return absent;
    switch (call.Whole(i)) {
    case -1:
    case 1:
    case 2: return true;
    case 0: return false;
    default: vb::Raise(vb::err::InvalidProcedureCall);
    }
}

// InStr and InStrRev compare text on copies folded as the engine folds letters, byte for byte,
// so that a place found in the copies is the same place in the texts.
void InStr(JetCall& call) {
    const int first = call.Count() == 2 ? 0 : 1;
    const long start = first == 0 ? 1 : call.Whole(0);
    const std::string text = call.Text(first), find = call.Text(first + 1);
    if (ComparesText(call, first + 2, true))
        return call.ReturnLong(vb::InStr(start, JetTextOrder::Folded(text), JetTextOrder::Folded(find)));
    call.ReturnLong(vb::InStr(start, text, find));
}

void InStrRev(JetCall& call) {
    const long start = call.Count() > 2 ? call.Whole(2) : -1;
    const std::string text = call.Text(0), find = call.Text(1);
    if (ComparesText(call, 3, true))
        return call.ReturnLong(vb::InStrRev(JetTextOrder::Folded(text), JetTextOrder::Folded(find), start));
    call.ReturnLong(vb::InStrRev(text, find, start));
}

// Replace(text, find, with[, start[, count[, compare]]]): VB's Replace, each `find` sought in the
// folded copy and the text between them kept as it stands.
void Replace(JetCall& call) {
    const std::string text = call.Text(0), find = call.Text(1), with = call.Text(2);
    const long start = call.Count() > 3 ? call.Whole(3) : 1;
    const long count = call.Count() > 4 ? call.Whole(4) : -1;
    if (!ComparesText(call, 5, true)) return call.ReturnText(vb::Replace(text, find, with, start, count));
    if (start < 1 || count < -1) vb::Raise(vb::err::InvalidProcedureCall);
    const std::string searched = JetTextOrder::Folded(text), sought = JetTextOrder::Folded(find);
    if (find.empty() || start > static_cast<long>(text.size())) return call.ReturnText(vb::Mid(text, start));
    std::string result;
    size_t from = static_cast<size_t>(start - 1);
    for (long done = 0; count == -1 || done < count; ++done) {
        const size_t at = searched.find(sought, from);
        if (at == std::string::npos) break;
        result.append(text, from, at - from).append(with);
        from = at + find.size();
    }
    call.ReturnText(result.append(text, from));
}

// StrComp(a, b[, compare]): -1, 0 or 1; bytes compared unless the compare argument asks for text,
// which is compared in the engine's order of letters. Unlike `=`, StrComp counts blanks at the
// end, as VB's does: of two texts the engine holds equal, the longer is the greater.
void StrComp(JetCall& call) {
    const std::string a = call.Text(0), b = call.Text(1);
    if (!ComparesText(call, 2, false)) return call.ReturnLong(vb::StrComp(a, b));
    int order = JetTextOrder::Compare(a, b);
    if (order == 0) order = a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    call.ReturnLong(order < 0 ? -1 : order > 0 ? 1 : 0);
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
    for (int args = 2; args <= 3; ++args) JetCall::Add(db, "StrComp", args, JetCall::Run<StrComp>);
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
