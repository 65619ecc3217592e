/*
 * Checks the conversions between text, numbers and Booleans against tables of inputs and expected
 * results. Val is lenient: it reads as much of the front of a text as makes a number and gives 0
 * when nothing does. CDbl, CInt, CLng and CBool are strict and raise a type mismatch when the
 * whole text is not a value. Narrowing to an integer rounds halves to the even neighbour before
 * the range is tested, and anything outside the range raises an overflow. CStr and Str differ only
 * in how they write the sign column and the zero before the point.
 */
#include "platform/vb/Conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/VbErrors.h"

namespace {

using qvtest::ErrorNumberOf;

TEST(Conversion, ValReadsWhatVbReads) {
    struct Case {
        std::string text;
        double expected;
    };
    // Blanks, tabs and line feeds are skipped even between digits, so "1 e 2" reads as 1e2. An
    // exponent without digits is dropped, leaving 1 for "1e+". A bare & starts an octal number, so
    // "&18" stops before the 8 and gives 1.
    const std::vector<Case> cases = {
        {"12abc", 12},
        {" 1 2", 12},
        {"\t1\n2 3", 123},
        {"  -5", -5},
        {"- 5", -5},
        {"+7", 7},
        {"--5", 0},
        {"3.25", 3.25},
        {".5", 0.5},
        {"-.5", -0.5},
        {"1.2.3", 1.2},
        {".", 0},
        {"", 0},
        {"abc", 0},
        {"$5", 0},
        {"1,000", 1},
        {"1e3", 1000},
        {"1.5E-2", 0.015},
        {"2D2", 200},
        {"1 e 2", 100},
        {"1e", 1},
        {"1e+", 1},
        {"4ever", 4},
        {"&H1F", 31},
        {"&h1fz", 31},
        {" &H 1F", 31},
        {"&O17", 15},
        {"&17", 15},
        {"&18", 1},
        {"&H", 0},
        {"&", 0},
        {"&HFFFF", -1},        // 16-bit literal: an Integer
        {"&H7FFF", 32767},
        {"&H8000", -32768},
        {"&H10000", 65536},    // beyond 16 bits: a Long
        {"&HFFFFFFFF", -1},
        {"&H7FFFFFFF", 2147483647},
        {"-0", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(vb::Val(c.text), c.expected) << "Val(\"" << c.text << "\")";
    // The table cannot show this, because a floating-point compare treats -0 and 0 as equal.
    EXPECT_FALSE(std::signbit(vb::Val("-0")));
}

TEST(Conversion, ValOverflowRaises6) {
    EXPECT_EQ(ErrorNumberOf([] { vb::Val("1e400"); }), vb::err::Overflow);
    EXPECT_EQ(ErrorNumberOf([] { vb::Val("&H100000000"); }), vb::err::Overflow);
}

TEST(Conversion, CIntAndCLngRoundHalfToEven) {
    struct Case {
        double value;
        long expected;
    };
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The last entry rounds to
    // -32768, which still fits an Integer.
    const std::vector<Case> cases = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
        {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {32767.4, 32767}, {-32768.5, -32768},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::CInt(c.value), c.expected) << "CInt(" << c.value << ")";
        EXPECT_EQ(vb::CLng(c.value), c.expected) << "CLng(" << c.value << ")";
    }
    EXPECT_EQ(vb::CLng(2147483647.4), 2147483647);
    // The smallest Long is written as a subtraction because 2147483648 without its sign does not
    // fit a 32-bit int.
    EXPECT_EQ(vb::CLng(-2147483648.5), -2147483647 - 1);
    EXPECT_EQ(vb::CLng(100000.0), 100000);
}

TEST(Conversion, OutOfRangeRaisesOverflow) {
    // The range is tested after rounding: 2147483647.5 goes to the even 2147483648, one past the
    // largest Long. NaN counts as an overflow too.
    const std::vector<std::function<void()>> calls = {
        [] { vb::CInt(32767.5); },       // rounds to 32768
        [] { vb::CInt(-32768.6); },
        [] { vb::CInt(40000.0); },
        [] { vb::CLng(2147483647.5); },
        [] { vb::CLng(-2147483649.0); },
        [] { vb::CLng(1e300); },
        [] { vb::CInt(std::nan("")); },
        [] { vb::CInt("70000"); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(ErrorNumberOf(calls[i]), vb::err::Overflow) << "call " << i;
}

TEST(Conversion, TextToNumberNeedsAWholeNumber) {
    EXPECT_DOUBLE_EQ(vb::CDbl(" 12.5 "), 12.5);
    EXPECT_DOUBLE_EQ(vb::CDbl("-1e2"), -100);
    EXPECT_DOUBLE_EQ(vb::CDbl("&H10"), 16);
    // Numbers given as text round the same way, so the half in "2.5" goes to the even 2.
    EXPECT_EQ(vb::CInt("2.5"), 2);
    EXPECT_EQ(vb::CLng(" 42"), 42);
    // Thousands separators between the whole part's digits and a leading currency sign, as VB
    // reads them with US settings; Val stops at the comma.
    EXPECT_DOUBLE_EQ(vb::CDbl("1,234.5"), 1234.5);
    EXPECT_DOUBLE_EQ(vb::CDbl("$5"), 5);
    EXPECT_DOUBLE_EQ(vb::CDbl(" -$1,000,000.25 "), -1000000.25);
    // Parentheses around a currency amount make it negative. They must be paired, and a minus sign
    // inside them is refused.
    EXPECT_DOUBLE_EQ(vb::CDbl("($1,234.00)"), -1234);
    EXPECT_DOUBLE_EQ(vb::Val("1,234"), 1);
    // Several of these are texts that Val accepts: "12abc" is 12 and "1 2" is 12 there, while CDbl
    // refuses them.
    for (const char* text : {"12abc", "", "  ", "1 2", ".", "&H", "abc", "1e", "1,", ",1", "1,,2", "1.2,3", "$", "5$",
                             "$$5", "(-5)", "()", "(5"})
        EXPECT_EQ(ErrorNumberOf([&] { vb::CDbl(text); }), vb::err::TypeMismatch) << "CDbl(\"" << text << "\")";
    EXPECT_EQ(ErrorNumberOf([] { vb::CInt("x"); }), vb::err::TypeMismatch);
}

TEST(Conversion, CBoolReadsTrueFalseAndNumbers) {
    struct Case {
        std::string text;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"True", true}, {"false", false}, {" TRUE ", true}, {"0", false}, {"-1", true}, {"0.5", true},
    };
    for (const auto& c : cases) EXPECT_EQ(vb::CBool(c.text), c.expected) << "CBool(\"" << c.text << "\")";
    EXPECT_TRUE(vb::CBool(2.0));
    EXPECT_FALSE(vb::CBool(0.0));
    EXPECT_EQ(ErrorNumberOf([] { vb::CBool("Yes"); }), vb::err::TypeMismatch);
}

TEST(Conversion, CStrAndStrOfNumbers) {
    struct Case {
        double value;
        std::string cstr;
        std::string str;
    };
    // Str keeps a blank where a minus would stand and drops the zero before the point, so 0.5
    // becomes " .5". Both write at most 15 significant digits: 1e15 needs 16 and switches to the
    // exponent form. Negative zero loses its sign.
    const std::vector<Case> cases = {
        {0, "0", " 0"},
        {5, "5", " 5"},
        {-5, "-5", "-5"},
        {0.5, "0.5", " .5"},
        {-0.5, "-0.5", "-.5"},
        {12.25, "12.25", " 12.25"},
        {1.0 / 3, "0.333333333333333", " .333333333333333"},
        {0.0001, "0.0001", " .0001"},
        {0.00001, "1E-05", " 1E-05"},
        {123456789012345.0, "123456789012345", " 123456789012345"},
        {1e15, "1E+15", " 1E+15"},
        {-1e16, "-1E+16", "-1E+16"},
        {-0.0, "0", " 0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::CStr(c.value), c.cstr) << c.value;
        EXPECT_EQ(vb::Str(c.value), c.str) << c.value;
    }
    // A float needs its own shorter form: widened to double and written with 15 digits, it would
    // show as 0.100000001490116.
    EXPECT_EQ(vb::CStr(0.1f), "0.1");
    EXPECT_EQ(vb::Str(42), " 42");
    EXPECT_EQ(vb::Str(-42L), "-42");
    EXPECT_EQ(vb::CStr(-7), "-7");
    EXPECT_EQ(vb::CStr(true), "True");
    EXPECT_EQ(vb::CStr(false), "False");
}

}  // namespace
