#pragma once
// Jet's numeric functions and the operators SQLite lacks, as SQLite functions (JetFunctions
// registers them):
// - Int and Fix drop the fraction, Int downwards (Int(-2.5) is -3), Fix towards 0 (Fix(-2.5) is
//   -2); of a date they give the date at midnight; Sgn gives -1, 0 or 1.
// - CLng and CInt round half to even (CLng(2.5) is 2) and raise 6 beyond their range; CDbl and
//   CCur convert; Val reads the number a text starts with. Text that is no number raises 13.
// - CByte rounds half to even and raises 6 outside 0-255; CSng takes the nearest Single; CBool
//   gives True (-1) for a number not 0 and reads "True" and "False".
// - Abs; Round(number[, places]) rounds half to even as VB's Round; Sqr (5 below 0).
// - a Mod b and a \ b round both operands half to even to whole numbers first (7.5 Mod 2 is 0);
//   \ then divides and drops the fraction (-7 \ 2 is -3), Mod gives the remainder with the sign
//   of a. A divisor of 0 raises 11. a ^ b is the power, a Double.
// The translation of Jet SQL writes the operators as calls of kMod, kIntegerDivide and kPower.
struct sqlite3;

namespace dao {

class JetNumberFunctions {
public:
    static constexpr const char* kMod = "JetMod";
    static constexpr const char* kIntegerDivide = "JetIntDiv";
    static constexpr const char* kPower = "JetPower";

    static void Register(sqlite3* db);
};

}  // namespace dao
