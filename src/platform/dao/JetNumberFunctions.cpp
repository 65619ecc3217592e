#include "platform/dao/JetNumberFunctions.h"

#include <sqlite3.h>

#include <cmath>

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

void Power(JetCall& call) {
    double base = call.Number(0), exponent = call.Number(1);
    if (base < 0 && std::trunc(exponent) != exponent) vb::Raise(vb::err::InvalidProcedureCall);
    if (base == 0 && exponent < 0) vb::Raise(vb::err::DivisionByZero);
    double result = std::pow(base, exponent);
    if (std::isinf(result)) vb::Raise(vb::err::Overflow);
    call.ReturnDouble(result);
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
    JetCall::Add(db, kMod, 2, JetCall::Run<Mod>);
    JetCall::Add(db, kIntegerDivide, 2, JetCall::Run<IntegerDivide>);
    JetCall::Add(db, kPower, 2, JetCall::Run<Power>);
}

}  // namespace dao
