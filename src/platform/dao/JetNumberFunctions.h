#pragma once
// Jet's numeric functions and the operators SQLite lacks, as SQLite functions (JetFunctions
// registers them):
// - Int and Fix drop the fraction, Int downwards (Int(-2.5) is -3), Fix towards 0 (Fix(-2.5) is
//   -2); of a date they give the date at midnight; Sgn gives -1, 0 or 1.
// - CLng and CInt round half to even (CLng(2.5) is 2) and raise 6 beyond their range; CDbl and
//   CCur convert; Val reads the number a text starts with. Text that is no number raises 13.
// - CByte rounds half to even and raises 6 outside 0-255; CSng takes the nearest Single; CBool
//   gives True (-1) for a number not 0 and reads "True" and "False".
// - Abs; Round(number[, places]) rounds half to even as VB's Round; Sqr (5 below 0); Exp (6
//   past a Double) and Log, the natural logarithm (5 at 0 and below); Sin, Cos, Tan and Atn.
// - a Mod b and a \ b round both operands half to even to whole numbers first (7.5 Mod 2 is 0);
//   \ then divides and drops the fraction (-7 \ 2 is -3), Mod gives the remainder with the sign
//   of a. A divisor of 0 raises 11, for / too (0 / 0 raises 6). a ^ b is the power, a Double.
// - a + b joins two texts, as VBA's + does ('1' + '2' is '12'), and adds where an operand is a
//   number ('1' + 2 is 3) or a date (a date and a number give a date); Null if either is Null.
//   kPlus decides by the values; kAdd, for operands whose types say one is a number or a date,
//   always adds (a date field + '1' is the next day; a text that is no number raises 13).
// - a - b with a date (kSubtract): a date less a number is a date, a date less a date the days
//   between them.
// - kNumber is a text operand of arithmetic read as VBA reads it, with CDbl ('1,250.00' is
//   1250, '$7.50' 7.5, '(4)' -4; '' and 'abc' raise 13), a Double, and a stored date the
//   days it counts (-1.75 for 29 Dec 1899 18:00); a number stays as it is.
// - kTruth is the value of a comparison or a logical operator read as a number: True is -1, as
//   a Yes/No field holds it ((L > 3) * 5 is -5, -Sum(L > 3) counts), where SQLite's is 1.
// - a Xor b, a Eqv b and a Imp b (kXor, kEqv, kImp) of two truths (a number not 0 is True) give
//   -1 or 0, Null as VBA gives it: Null where it decides (Xor and Eqv of a Null, True Imp Null,
//   Null Imp False); False Imp anything and anything Imp True are True.
// The translation of Jet SQL writes the operators as calls of kMod, kIntegerDivide, kDivide, kPower and,
// where the operands' types do not make both numbers, kPlus or kAdd, and a - b with a date as
// kSubtract; a text operand of - * /, and a text or date operand of * /, of a sign and of Sum,
// Avg, StDev and Var, is read through
// kNumber (JetComparisons).
struct sqlite3;

namespace dao {

class JetNumberFunctions {
public:
    static constexpr const char* kMod = "JetMod";
    static constexpr const char* kIntegerDivide = "JetIntDiv";
    static constexpr const char* kDivide = "JetDivide";
    static constexpr const char* kPower = "JetPower";
    static constexpr const char* kPlus = "JetPlus";
    static constexpr const char* kAdd = "JetAdd";
    static constexpr const char* kSubtract = "JetSubtract";
    static constexpr const char* kNumber = "JetNumber";
    static constexpr const char* kTruth = "JetTruth";
    static constexpr const char* kXor = "JetXor";
    static constexpr const char* kEqv = "JetEqv";
    static constexpr const char* kImp = "JetImp";

    static void Register(sqlite3* db);
};

}  // namespace dao
