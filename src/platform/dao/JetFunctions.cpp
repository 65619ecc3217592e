#include "platform/dao/JetFunctions.h"

#include <sqlite3.h>

#include <cmath>
#include <string>

#include "platform/dao/Constants.h"
#include "platform/dao/Criteria.h"
#include "platform/dao/FieldType.h"
#include "platform/dao/JetAggregates.h"
#include "platform/dao/JetCall.h"
#include "platform/dao/JetConcat.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetDateFunctions.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetExtremeSearch.h"
#include "platform/dao/JetLexer.h"
#include "platform/dao/JetNumberFunctions.h"
#include "platform/dao/JetStoredValues.h"
#include "platform/dao/JetTextConversion.h"
#include "platform/dao/JetTextFunctions.h"
#include "platform/dao/JetTextOrder.h"
#include "platform/dao/JetTextRange.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Strings.h"

namespace dao {

namespace {

// The engine's Bloom filters (of automatic indexes and of joins) hash a text by its bytes as they
// stand, where JETTEXT makes texts of other lengths equal: a join would drop the rows whose keys
// differ only in case or in blanks at the end, depending on the plan. The filters are turned off;
// the automatic indexes, which compare in the join's collation, stay. (The bits are the engine's
// own for the two filter optimizations; the call sets the connection's whole mask of them.)
void KeepPlansToTheCollation(sqlite3* db) {
    constexpr int kBloomFilter = 0x00080000, kBloomPulldown = 0x00100000;
    sqlite3_test_control(SQLITE_TESTCTRL_OPTIMIZATIONS, db, kBloomFilter | kBloomPulldown);
}

// like(pattern, value, escape): SQLite's LIKE ... ESCAPE, whose escape operand names the
// wildcards of the pattern (JetSql::LikeEscape); Jet's patterns have no escape character.
void Like(JetCall& call) {
    const LikeWildcards wildcards = call.Text(2) == "%" ? LikeWildcards::Percent : LikeWildcards::Star;
    call.ReturnLong(LikeJetUtf8(call.Utf8(1), call.Utf8(0), wildcards) ? 1 : 0);
}

// A value compared with a number: text read as a number (3464 when it reads as none).
void AsNumber(JetCall& call) {
    if (!call.IsText(0)) return call.ReturnArgument(0);
    const std::string text = call.Text(0);
    if (auto date = JetDate::FromStorage(text)) return call.ReturnDouble(*date);
    const Value number = JetTextConversion::ToNumber(text);
    if (number.GetKind() == Value::Kind::Long) return call.ReturnLong(number.AsLong());
    call.ReturnDouble(number.AsDouble());
}

// A value compared with a date: text read as a date, in the stored form (3464 when it reads as
// none); a number as the day it counts.
void AsDate(JetCall& call) {
    // A text in the whole stored form compares as it is; a shorter one ("2022-02-07") is made
    // whole, so that it meets the stored text of the same day.
    if (call.IsStoredDate(0) && JetDate::ToStorage(call.Date(0)) == call.Text(0)) return call.ReturnArgument(0);
    if (!call.IsText(0)) return call.ReturnDate(call.Number(0));
    call.ReturnDate(JetTextConversion::ToDate(call.Text(0)));
}

// The value written, as a Value, read as the DAO type `from` it is written from (0 when unknown):
// text of a Text or Memo type as text whatever it looks like ('2004-07-14' is no date), a stored
// date as a date, other text as text, else a number.
Value WrittenArgument(const JetCall& call, int from) {
    if (call.IsText(0) && FieldType::IsText(from)) return Value(call.Text(0));
    return call.IsStoredDate(0) ? Value::Date(call.Date(0)) : call.IsText(0) ? Value(call.Text(0)) : Value(call.Number(0));
}

// A value written to a Text or Memo field: text as it is (characters beyond the code page
// kept), a Binary field's bytes as the text they hold, anything else as its text, a date as
// CStr writes it ('7/14/2004', '10:30:00 AM'); refused when longer than the field's size. A
// date reaches SQLite as its stored text, so only `from` tells it from a text: a value of a
// date type that is text of no stored date is a text.
void AsTextField(JetCall& call, long size, int from) {
    if (call.IsBytes(0)) {  // a Binary field's bytes: their text
        if (size > 0 && call.Utf8Length(0) > static_cast<size_t>(size))
            FieldType::RequireFits(Value(call.Text(0)), dbText, size);
        return call.ReturnBytesAsText(0);
    }
    if (from == dbDate && call.IsText(0) && !call.IsStoredDate(0)) from = 0;
    if (call.IsText(0) && (from == 0 || FieldType::IsText(from))) {
        // Most texts are checked by their stored length alone, without a conversion a row.
        if (size > 0 && call.Utf8Length(0) > static_cast<size_t>(size))
            FieldType::RequireFits(Value(call.Text(0)), dbText, size);
        return call.ReturnArgument(0);
    }
    call.ReturnText(FieldType::AsText(WrittenArgument(call, from), from, size).AsString());
}

// A value written to a Binary field: as it is, refused when of more bytes than the field's size
// (0: no limit). A text goes as its bytes, as a recordset writes it: the field's column would
// otherwise read a text that looks like a number as that number ('007' as 7, ' 1.50 ' as 1.5).
void AsBinaryField(JetCall& call, long size) {
    if (size > 0 && !call.IsNull(0) && call.Utf8Length(0) > static_cast<size_t>(size)) RaiseJet(err::FieldTooSmall);
    if (call.IsText(0)) return call.ReturnBytesOf(0);
    call.ReturnArgument(0);
}

// A value written to a field (JetStoredValues): converted to the field's type, the second
// argument, and handed back in the form the field stores; a text field's size (the third, 0 for
// none) refuses a longer text, and the DAO type the value is read as (the fourth: of the field
// INSERT ... SELECT and ALTER COLUMN read it from, or of the expression written) says what its
// text is. A number for a Double, Decimal or
// BigInt field goes as it is, every digit kept.
void AsField(JetCall& call) {
    const int type = static_cast<int>(call.Whole(1));
    if (FieldType::IsText(type))
        return AsTextField(call, call.Count() > 2 ? call.Whole(2) : 0, call.Count() > 3 ? static_cast<int>(call.Whole(3)) : 0);
    if (type == dbBinary || type == dbLongBinary) return AsBinaryField(call, call.Count() > 2 ? call.Whole(2) : 0);
    if (!call.IsText(0) && JetTextConversion::KeepsDigits(type)) return call.ReturnArgument(0);
    const Value stored = JetTextConversion::ToField(WrittenArgument(call, call.Count() > 3 ? static_cast<int>(call.Whole(3)) : 0), type);
    switch (stored.GetKind()) {
    case Value::Kind::Date: return call.ReturnDate(stored.AsDate());
    case Value::Kind::Boolean: case Value::Kind::Byte: case Value::Kind::Integer: case Value::Kind::Long:
        return call.ReturnLong(stored.AsLong());
    default: return call.ReturnDouble(stored.AsDouble());
    }
}

long Count(const JetCall& call, int i) { return call.Whole(i); }

void UCase(JetCall& call) { call.ReturnText(vb::UCase(call.Text(0))); }
void LCase(JetCall& call) { call.ReturnText(vb::LCase(call.Text(0))); }
void Trim(JetCall& call) { call.ReturnText(vb::Trim(call.Text(0))); }
void Left(JetCall& call) { call.ReturnText(vb::Left(call.Text(0), Count(call, 1))); }
void Right(JetCall& call) { call.ReturnText(vb::Right(call.Text(0), Count(call, 1))); }

void Mid(JetCall& call) {
    std::string text = call.Text(0);
    long start = Count(call, 1);
    call.ReturnText(call.Count() > 2 ? vb::Mid(text, start, Count(call, 2)) : vb::Mid(text, start));
}

void Len(JetCall& call) { call.ReturnLong(static_cast<long long>(call.Text(0).size())); }

void Space(JetCall& call) { call.ReturnText(vb::Space(Count(call, 0))); }

// String(n, character): the character given by its code or as the first of a text.
void String(JetCall& call) {
    long count = Count(call, 0);
    if (call.IsText(1)) return call.ReturnText(vb::String(count, call.Text(1)));
    long code = Count(call, 1);
    call.ReturnText(vb::String(count, vb::Chr(code).front()));
}

// CStr: numbers in VB's form, a date as VB's general date, text as it is.
void CStr(JetCall& call) {
    if (call.IsStoredDate(0)) return call.ReturnText(JetDate::GeneralDate(call.Date(0)));
    if (call.IsText(0)) return call.ReturnText(call.Text(0));
    double d = call.Number(0);
    if (std::trunc(d) == d && std::fabs(d) < 1e15) return call.ReturnText(std::to_string(static_cast<long long>(d)));
    call.ReturnText(vb::CStr(d));
}

void Nz(JetCall& call) {
    if (!call.IsNull(0)) return call.ReturnArgument(0);
    if (call.Count() > 1) return call.ReturnArgument(1);
    call.ReturnLong(0);
}

void IsNull(JetCall& call) { call.ReturnLong(call.IsNull(0) ? -1 : 0); }

// A condition of Switch: Null counts as False.
bool IsTrue(const JetCall& call, int i) {
    if (call.IsNull(i)) return false;
    if (call.IsText(i)) return vb::CBool(call.Text(i));
    return call.Number(i) != 0;
}

// Switch(condition1, value1, condition2, value2, ...): the value of the first true condition,
// Null when none is.
void Switch(JetCall& call) {
    if (call.Count() == 0 || call.Count() % 2 != 0) vb::Raise(vb::err::InvalidProcedureCall);
    for (int i = 0; i < call.Count(); i += 2)
        if (IsTrue(call, i)) return call.ReturnArgument(i + 1);
    call.ReturnNull();
}

// Choose(index, value1, value2, ...): the index-th value (the index rounded to a whole number),
// Null when there is none.
void Choose(JetCall& call) {
    if (call.IsNull(0)) return call.ReturnNull();
    long index = Count(call, 0);
    if (index < 1 || index >= call.Count()) return call.ReturnNull();
    call.ReturnArgument(static_cast<int>(index));
}

// The engine's built-in functions whose names no Jet function has (Jet's Abs, Round, Trim,
// Replace, InStr, Hex, Exp, Log, Sin, Cos, Tan, Max, Min, ... are registered above or run as the
// engine has them).
constexpr std::string_view kEngineOnlyFunctions[] = {
    "acos", "acosh", "asin", "asinh", "atan", "atan2", "atanh", "ceil", "ceiling", "changes", "char",
    "coalesce", "concat", "concat_ws", "cosh", "cume_dist", "datetime", "degrees", "dense_rank",
    "first_value", "floor", "glob", "group_concat", "ifnull", "json", "json_array", "json_extract",
    "json_object", "julianday", "lag", "last_insert_rowid", "last_value", "lead", "length", "likelihood",
    "likely", "ln", "load_extension", "log10", "log2", "lower", "nth_value", "ntile", "nullif",
    "octet_length", "percent_rank", "pi", "pow", "power", "printf", "quote", "radians", "random",
    "randomblob", "rank", "row_number", "sign", "sinh", "soundex", "sqlite_compileoption_get",
    "sqlite_compileoption_used", "sqlite_offset", "sqlite_source_id", "sqlite_version", "sqrt",
    "strftime", "string_agg", "substr", "substring", "tanh", "timediff", "total", "total_changes",
    "trunc", "typeof", "unhex", "unicode", "unixepoch", "unlikely", "upper", "zeroblob",
};

}  // namespace

bool JetFunctions::IsEngineOnly(std::string_view name) {
    for (std::string_view engine : kEngineOnlyFunctions)
        if (EqualsNoCase(name, engine)) return true;
    return false;
}

void JetFunctions::Register(sqlite3* db) {
    KeepPlansToTheCollation(db);
    JetTextRange::Register(db);
    JetExtremeSearch::Register(db);
    JetCall::Add(db, "UCase", 1, JetCall::Run<UCase>);
    JetCall::Add(db, "LCase", 1, JetCall::Run<LCase>);
    JetCall::Add(db, "JetLeft", 2, JetCall::Run<Left>);
    JetCall::Add(db, "JetRight", 2, JetCall::Run<Right>);
    JetCall::Add(db, "Mid", 2, JetCall::Run<Mid>);
    JetCall::Add(db, "Mid", 3, JetCall::Run<Mid>);
    JetCall::Add(db, "Trim", 1, JetCall::Run<Trim>);
    JetCall::Add(db, "Len", 1, JetCall::Run<Len>);
    JetCall::Add(db, "Space", 1, JetCall::Run<Space>);
    JetCall::Add(db, "String", 2, JetCall::Run<String>);
    JetCall::Add(db, "CStr", 1, JetCall::Run<CStr>);
    JetCall::Add(db, "Nz", 1, JetCall::Run<Nz, false>);
    JetCall::Add(db, "Nz", 2, JetCall::Run<Nz, false>);
    JetCall::Add(db, "JetIsNull", 1, JetCall::Run<IsNull, false>);
    JetCall::Add(db, "Switch", -1, JetCall::Run<Switch, false>);
    JetCall::Add(db, "Choose", -1, JetCall::Run<Choose, false>);
    JetCall::Add(db, "like", 3, JetCall::Run<Like>);
    JetCall::Add(db, JetTextConversion::kAsNumber, 1, JetCall::Run<AsNumber>);
    JetCall::Add(db, JetTextConversion::kAsDate, 1, JetCall::Run<AsDate>);
    for (int arguments = 2; arguments <= 4; ++arguments)
        JetCall::Add(db, JetStoredValues::kAsField, arguments, JetCall::Run<AsField>);
    JetConcat::Register(db);
    JetNumberFunctions::Register(db);
    JetTextFunctions::Register(db);
    JetDateFunctions::Register(db);
    JetAggregates::Register(db);
}

}  // namespace dao
