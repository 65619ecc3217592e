#include "platform/dao/JetNumberFunctions.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/dao/JetCall.h"
#include "platform/vb/Conversion.h"

namespace dao {

namespace {

// Int and Fix: a whole number stays as it is; a date stays a date.
template <double (*Cut)(double)>
void WholePart(JetCall& call) {
    if (call.IsStoredDate(0)) return call.ReturnDate(Cut(call.Date(0)));
    if (!call.IsText(0) && std::trunc(call.Number(0)) == call.Number(0)) return call.ReturnArgument(0);
    call.ReturnDouble(Cut(call.Number(0)));
}

double Floor(double d) { return std::floor(d); }
double Truncate(double d) { return std::trunc(d); }

void Sgn(JetCall& call) {
    double d = call.Number(0);
    call.ReturnLong(d > 0 ? 1 : d < 0 ? -1 : 0);
}

void CLng(JetCall& call) { call.ReturnLong(vb::CLng(call.Number(0))); }
void CInt(JetCall& call) { call.ReturnLong(vb::CInt(call.Number(0))); }
void CDbl(JetCall& call) { call.ReturnDouble(call.Number(0)); }

void CCur(JetCall& call) {
    double d = call.Number(0);
    if (!(std::fabs(d) < 922337203685477.0)) vb::Raise(vb::err::Overflow);
    call.ReturnDouble(std::nearbyint(d * 10000.0) / 10000.0);
}

void CSng(JetCall& call) {
    double d = call.Number(0);
    auto single = static_cast<float>(d);
    if (std::isinf(single)) vb::Raise(vb::err::Overflow);
    call.ReturnDouble(single);
}

void CByte(JetCall& call) {
    double rounded = std::nearbyint(call.Number(0));
    if (rounded < 0 || rounded > 255) vb::Raise(vb::err::Overflow);
    call.ReturnLong(static_cast<long long>(rounded));
}

// CBool: a number is True unless 0; a text "True", "False" or a number (13 otherwise).
void CBool(JetCall& call) {
    bool value = call.IsText(0) && !call.IsStoredDate(0) ? vb::CBool(call.Text(0)) : call.Number(0) != 0;
    call.ReturnLong(value ? -1 : 0);
}

// A whole number stays one, as Abs and Round of an Integer or a Long give one.
bool IsWholeNumber(const JetCall& call) { return !call.IsText(0) && std::trunc(call.Number(0)) == call.Number(0); }

void Abs(JetCall& call) {
    if (IsWholeNumber(call)) return call.ReturnLong(std::llabs(static_cast<long long>(call.Number(0))));
    call.ReturnDouble(std::fabs(call.Number(0)));
}

// Round(number[, places]): half to even, as VB rounds (Round(2.5) is 2, Round(0.125, 2) 0.12),
// the number first taken to 15 significant digits as VB shows it (Round(2.675, 2) is 2.68).
void Round(JetCall& call) {
    long places = call.Count() > 1 ? call.Whole(1) : 0;
    if (places < 0) vb::Raise(vb::err::InvalidProcedureCall);
    if (IsWholeNumber(call)) return call.ReturnArgument(0);
    double scale = std::pow(10.0, static_cast<double>(places));
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.15g", call.Number(0) * scale);
    call.ReturnDouble(std::nearbyint(std::strtod(digits, nullptr)) / scale);
}

void Sqr(JetCall& call) {
    double d = call.Number(0);
    if (d < 0) vb::Raise(vb::err::InvalidProcedureCall);
    call.ReturnDouble(std::sqrt(d));
}

// Exp and Log, natural as VB's (the engine's own log is of base 10): Log of 0 or less raises 5,
// an Exp past a Double's range 6.
void Exp(JetCall& call) {
    const double result = std::exp(call.Number(0));
    if (std::isinf(result)) vb::Raise(vb::err::Overflow);
    call.ReturnDouble(result);
}

void Log(JetCall& call) {
    const double d = call.Number(0);
    if (!(d > 0)) vb::Raise(vb::err::InvalidProcedureCall);
    call.ReturnDouble(std::log(d));
}

// Sin, Cos, Tan and Atn of a number (an angle in radians), a Double.
template <double (*F)(double)>
void Trigonometric(JetCall& call) { call.ReturnDouble(F(call.Number(0))); }

double Sine(double d) { return std::sin(d); }
double Cosine(double d) { return std::cos(d); }
double Tangent(double d) { return std::tan(d); }
double ArcTangent(double d) { return std::atan(d); }

void Val(JetCall& call) { call.ReturnDouble(call.IsText(0) ? vb::Val(call.Text(0)) : call.Number(0)); }

// The operands of Mod and \: whole numbers, rounded half to even, and a divisor that is not 0.
std::pair<long long, long long> WholeOperands(JetCall& call) {
    long long a = vb::CLng(call.Number(0));
    long long b = vb::CLng(call.Number(1));
    if (b == 0) vb::Raise(vb::err::DivisionByZero);
    return {a, b};
}

void Mod(JetCall& call) {
    auto [a, b] = WholeOperands(call);
    call.ReturnLong(a % b);
}

void IntegerDivide(JetCall& call) {
    auto [a, b] = WholeOperands(call);
    long long quotient = a / b;
    if (quotient > 2147483647LL) vb::Raise(vb::err::Overflow);  // the lowest Long \ -1
    call.ReturnLong(quotient);
}

// a / b as VB divides: Null when either is Null, 11 for a divisor of 0 (6 for 0 / 0), where the
// engine gives Null.
void Divide(JetCall& call) {
    const double dividend = call.Number(0), divisor = call.Number(1);
    if (divisor == 0) vb::Raise(dividend == 0 ? vb::err::Overflow : vb::err::DivisionByZero);
    const double quotient = dividend / divisor;
    if (std::isinf(quotient)) vb::Raise(vb::err::Overflow);
    call.ReturnDouble(quotient);
}

void Power(JetCall& call) {
    double base = call.Number(0), exponent = call.Number(1);
    if (base < 0 && std::trunc(exponent) != exponent) vb::Raise(vb::err::InvalidProcedureCall);
    if (base == 0 && exponent < 0) vb::Raise(vb::err::DivisionByZero);
    double result = std::pow(base, exponent);
    if (std::isinf(result)) vb::Raise(vb::err::Overflow);
    call.ReturnDouble(result);
}

// a + b as numbers, a date when an operand is one; whole numbers stay whole while they fit.
void AddValues(JetCall& call) {
    const double sum = call.Number(0) + call.Number(1);
    if (call.IsStoredDate(0) || call.IsStoredDate(1)) return call.ReturnDate(sum);
    const bool whole = !call.IsText(0) && !call.IsText(1) && std::trunc(sum) == sum;
    if (whole && std::fabs(sum) < 9007199254740992.0) return call.ReturnLong(static_cast<long long>(sum));
    call.ReturnDouble(sum);
}

// a - b where an operand is a date: a date, or a Double between two dates.
void SubtractDates(JetCall& call) {
    const double difference = call.Number(0) - call.Number(1);
    if (call.IsStoredDate(0) != call.IsStoredDate(1)) return call.ReturnDate(difference);
    call.ReturnDouble(difference);
}

// A text operand of arithmetic as the number VBA reads it (a stored date as its days); any other
// value as it is.
void ArithmeticOperand(JetCall& call) {
    if (!call.IsText(0)) return call.ReturnArgument(0);
    call.ReturnDouble(call.Number(0));
}

// A truth as Jet holds it: True -1, False 0.
void Truth(JetCall& call) { call.ReturnLong(call.Number(0) != 0 ? -1 : 0); }

// The truth of argument `i`: nullopt for Null.
std::optional<bool> TruthOf(JetCall& call, int i) {
    if (call.IsNull(i)) return std::nullopt;
    return call.Number(i) != 0;
}

void Xor(JetCall& call) {
    const auto a = TruthOf(call, 0), b = TruthOf(call, 1);
    if (!a || !b) return call.ReturnNull();
    call.ReturnLong(*a != *b ? -1 : 0);
}

void Eqv(JetCall& call) {
    const auto a = TruthOf(call, 0), b = TruthOf(call, 1);
    if (!a || !b) return call.ReturnNull();
    call.ReturnLong(*a == *b ? -1 : 0);
}

void Imp(JetCall& call) {
    const auto a = TruthOf(call, 0), b = TruthOf(call, 1);
    if ((a && !*a) || (b && *b)) return call.ReturnLong(-1);
    if (!a || !b) return call.ReturnNull();
    call.ReturnLong(0);
}

// a + b by the values: two texts are joined, anything else added.
void JoinOrAdd(JetCall& call) {
    if (call.IsText(0) && call.IsText(1)) return call.ReturnText(call.Text(0) + call.Text(1));
    AddValues(call);
}

}  // namespace

void JetNumberFunctions::Register(sqlite3* db) {
    JetCall::Add(db, "Int", 1, JetCall::Run<WholePart<Floor>>);
    JetCall::Add(db, "Fix", 1, JetCall::Run<WholePart<Truncate>>);
    JetCall::Add(db, "Sgn", 1, JetCall::Run<Sgn>);
    JetCall::Add(db, "CLng", 1, JetCall::Run<CLng>);
    JetCall::Add(db, "CInt", 1, JetCall::Run<CInt>);
    JetCall::Add(db, "CDbl", 1, JetCall::Run<CDbl>);
    JetCall::Add(db, "CCur", 1, JetCall::Run<CCur>);
    JetCall::Add(db, "Val", 1, JetCall::Run<Val>);
    JetCall::Add(db, "CSng", 1, JetCall::Run<CSng>);
    JetCall::Add(db, "CByte", 1, JetCall::Run<CByte>);
    JetCall::Add(db, "CBool", 1, JetCall::Run<CBool>);
    JetCall::Add(db, "Abs", 1, JetCall::Run<Abs>);
    JetCall::Add(db, "Round", 1, JetCall::Run<Round>);
    JetCall::Add(db, "Round", 2, JetCall::Run<Round>);
    JetCall::Add(db, "Sqr", 1, JetCall::Run<Sqr>);
    JetCall::Add(db, "Exp", 1, JetCall::Run<Exp>);
    JetCall::Add(db, "Log", 1, JetCall::Run<Log>);
    JetCall::Add(db, "Sin", 1, JetCall::Run<Trigonometric<Sine>>);
    JetCall::Add(db, "Cos", 1, JetCall::Run<Trigonometric<Cosine>>);
    JetCall::Add(db, "Tan", 1, JetCall::Run<Trigonometric<Tangent>>);
    JetCall::Add(db, "Atn", 1, JetCall::Run<Trigonometric<ArcTangent>>);
    JetCall::Add(db, kMod, 2, JetCall::Run<Mod>);
    JetCall::Add(db, kIntegerDivide, 2, JetCall::Run<IntegerDivide>);
    JetCall::Add(db, kDivide, 2, JetCall::Run<Divide>);
    JetCall::Add(db, kPower, 2, JetCall::Run<Power>);
    JetCall::Add(db, kPlus, 2, JetCall::Run<JoinOrAdd>);
    JetCall::Add(db, kAdd, 2, JetCall::Run<AddValues>);
    JetCall::Add(db, kSubtract, 2, JetCall::Run<SubtractDates>);
    JetCall::Add(db, kNumber, 1, JetCall::Run<ArithmeticOperand>);
    JetCall::Add(db, kTruth, 1, JetCall::Run<Truth>);
    JetCall::Add(db, kXor, 2, JetCall::Run<Xor, false>);
    JetCall::Add(db, kEqv, 2, JetCall::Run<Eqv, false>);
    JetCall::Add(db, kImp, 2, JetCall::Run<Imp, false>);
}

}  // namespace dao
