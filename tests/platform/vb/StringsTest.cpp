/*
 * Pins down VB's string functions as tables of calls and expected results. Most tests fill a
 * vector of cases, run them in one loop and print the arguments or the index on a mismatch, so one
 * wrong row does not hide the others. Positions count from 1, and 0 means not found. Texts are
 * strings of single bytes, with Windows-1252 letters above 0x7F written as hex escapes. The last
 * test gathers calls with arguments out of range and compares the error number they raise.
 */
#include "platform/vb/Strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/VbErrors.h"

namespace {

using qvtest::ErrorNumberOf;

using vb::CompareMethod;
constexpr auto Binary = CompareMethod::Binary;
constexpr auto Text = CompareMethod::Text;

// Shared by the InStr and InStrRev tables, which read start differently: the first position to
// search from in InStr, the last position a match may reach in InStrRev, where -1 stands for the
// end of the text. Rows are filled by position, so the order of the fields matters.
struct InStrCase {
    long start;
    std::string text;
    std::string find;
    CompareMethod compare;
    long expected;
};

TEST(Strings, InStrFollowsVbRules) {
    // A result counts from the beginning of the text, not from start: searching "abcabc" for "c"
    // from 4 gives 6, not 3.
    const std::vector<InStrCase> cases = {
        {1, "abcabc", "c", Binary, 3},
        {4, "abcabc", "c", Binary, 6},
        {7, "abcabc", "c", Binary, 0},
        {1, "abcabc", "C", Binary, 0},
        {1, "abcabc", "C", Text, 3},
        {1, "\xC9t\xC9", "\xE9", Text, 1},  // É matches é in text compare
        {1, "abc", "abcd", Binary, 0},
        {1, "", "a", Binary, 0},
        {1, "", "", Binary, 0},  // an empty text finds nothing, not even ""
        {2, "abc", "", Binary, 2},
        {4, "abc", "", Binary, 4},  // one past the end still finds ""
        {5, "abc", "", Binary, 0},
        {9, "abc", "a", Binary, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::InStr(c.start, c.text, c.find, c.compare), c.expected)
            << "InStr(" << c.start << ", \"" << c.text << "\", \"" << c.find << "\")";
    // Without start and compare the search begins at 1, so the first "l" is reported and not the
    // one at 4.
    EXPECT_EQ(vb::InStr("hello", "l"), 3);
}

TEST(Strings, InStrRevFindsTheLastMatchEndingAtStart) {
    // A start past the end is not pulled back: 4 on the three characters of "abc" gives 0 although
    // "a" is there. An empty find gives start itself, or the length of the text for -1.
    const std::vector<InStrCase> cases = {
        {-1, "abcabc", "c", Binary, 6},
        {5, "abcabc", "c", Binary, 3},
        {5, "abcabc", "bc", Binary, 2},  // the match at 5-6 ends past start
        {6, "abcabc", "bc", Binary, 5},
        {-1, "abcABC", "bc", Text, 5},
        {-1, "abcABC", "bc", Binary, 2},
        {-1, "abc", "x", Binary, 0},
        {-1, "", "", Binary, 0},
        {2, "abc", "", Binary, 2},
        {-1, "abc", "", Binary, 3},
        {4, "abc", "a", Binary, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::InStrRev(c.text, c.find, c.start, c.compare), c.expected)
            << "InStrRev(\"" << c.text << "\", \"" << c.find << "\", " << c.start << ")";
}

TEST(Strings, ExtractionAndPadding) {
    // The calls run while the table is being built, so an error raised by one of them ends the
    // test before the loop compares anything.
    struct Case {
        std::string actual;
        std::string expected;
    };
    // Lengths beyond the text are cut to what is there: Mid from 5 for 10 in "abcdef" gives the
    // two characters "ef", and a start one past the end gives "" and no error. String repeats only
    // the first character of its text.
    const std::vector<Case> cases = {
        {vb::Mid("abcdef", 3), "cdef"},
        {vb::Mid("abcdef", 3, 2), "cd"},
        {vb::Mid("abcdef", 5, 10), "ef"},
        {vb::Mid("abcdef", 7), ""},
        {vb::Mid("abcdef", 2, 0), ""},
        {vb::Left("abc", 2), "ab"},
        {vb::Left("abc", 9), "abc"},
        {vb::Right("abc", 2), "bc"},
        {vb::Right("abc", 9), "abc"},
        {vb::Trim("  a b  "), "a b"},
        {vb::LTrim("  a "), "a "},
        {vb::RTrim(" a  "), " a"},
        {vb::Trim("\ta\t"), "\ta\t"},  // only blanks are trimmed
        {vb::Trim("   "), ""},
        {vb::Space(3), "   "},
        {vb::Space(0), ""},
        {vb::String(3, '*'), "***"},
        {vb::String(2, "xyz"), "xx"},
        {vb::Chr(65), "A"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
    // Asc looks at the first byte alone and gives it as 0 to 255; read as a signed char, 0xE9
    // would come out as -23.
    EXPECT_EQ(vb::Asc("\xE9t\xE9"), 0xE9);
}

TEST(Strings, ReplaceStartsTheResultAtStart) {
    // A count of -1 replaces every match and 0 replaces none.
    struct Case {
        std::string text, find, with;
        long start, count;
        CompareMethod compare;
        std::string expected;
    };
    // The cut at start comes whatever is replaced: "abcabc" from 3 is "cabc", which becomes
    // "cxbc", and from 2 with a count of 0 it is still "bcabc". A start one past the end leaves
    // "".
    const std::vector<Case> cases = {
        {"a&b&c", "&", "&amp;", 1, -1, Binary, "a&amp;b&amp;c"},  // inserted text is not rescanned
        {"aaaa", "aa", "b", 1, -1, Binary, "bb"},
        {"aaa", "aa", "b", 1, -1, Binary, "ba"},                   // no overlap
        {"abcabc", "b", "x", 1, 1, Binary, "axcabc"},
        {"abcabc", "a", "x", 3, -1, Binary, "cxbc"},               // VB drops what lies before start
        {"abcabc", "b", "x", 2, 0, Binary, "bcabc"},
        {"abcabc", "B", "x", 1, -1, Binary, "abcabc"},
        {"abcABC", "B", "x", 1, -1, Text, "axcAxC"},
        {"abc", "", "x", 1, -1, Binary, "abc"},
        {"abc", "b", "", 1, -1, Binary, "ac"},
        {"abc", "a", "x", 4, -1, Binary, ""},
        {"", "a", "x", 1, -1, Binary, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::Replace(c.text, c.find, c.with, c.start, c.count, c.compare), c.expected)
            << "Replace(\"" << c.text << "\", \"" << c.find << "\", \"" << c.with << "\", " << c.start
            << ", " << c.count << ")";
}

TEST(Strings, SplitAndJoin) {
    using Parts = std::vector<std::string>;
    // A limit of -1 sets no bound; a positive one is the largest number of parts, the last of
    // which keeps the rest unsplit.
    struct Case {
        std::string text, delimiter;
        long limit;
        CompareMethod compare;
        Parts expected;
    };
    // With limit 2, "a,b,c" gives "a" and "b,c". A delimiter at the end leaves an empty last part,
    // while an empty delimiter splits nothing and gives the whole text as one part.
    const std::vector<Case> cases = {
        {"a,b,,c", ",", -1, Binary, {"a", "b", "", "c"}},
        {"a,b,", ",", -1, Binary, {"a", "b", ""}},
        {",", ",", -1, Binary, {"", ""}},
        {"a b", " ", -1, Binary, {"a", "b"}},
        {"a\r\nb", "\r\n", -1, Binary, {"a", "b"}},
        {"a,b,c", ",", 2, Binary, {"a", "b,c"}},
        {"a,b,c", ",", 1, Binary, {"a,b,c"}},
        {"a,b,c", ",", 0, Binary, {}},
        {"", ",", -1, Binary, {}},  // an empty text has no parts, not one empty part
        {"abc", "", -1, Binary, {"abc"}},
        {"aXbxc", "x", -1, Binary, {"aXb", "c"}},
        {"aXbxc", "x", -1, Text, {"a", "b", "c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::Split(c.text, c.delimiter, c.limit, c.compare), c.expected)
            << "Split(\"" << c.text << "\", \"" << c.delimiter << "\", " << c.limit << ")";
    // Empty parts still get their delimiters; left out, the delimiter is one blank.
    EXPECT_EQ(vb::Join({"a", "", "b"}, ", "), "a, , b");
    EXPECT_EQ(vb::Join({"a", "b"}), "a b");
    EXPECT_EQ(vb::Join({}), "");
}

TEST(Strings, CaseMappingCoversWindows1252Letters) {
    // The pairs lie at different distances, so no single offset maps them all: 0xE9 to 0xC9 is
    // 0x20, 0x9A to 0x8A is 0x10, and 0xFF to 0x9F is 0x60.
    EXPECT_EQ(vb::UCase("abc xyz \xE9\xE0\xFE\x9A\x9C\x9E\xFF"), "ABC XYZ \xC9\xC0\xDE\x8A\x8C\x8E\x9F");
    EXPECT_EQ(vb::LCase("ABC XYZ \xC9\xC0\xDE\x8A\x8C\x8E\x9F"), "abc xyz \xE9\xE0\xFE\x9A\x9C\x9E\xFF");
    // Signs and the letters without a single-byte partner stay: x, ÷, ß, µ, digits, punctuation.
    EXPECT_EQ(vb::UCase("\xD7\xF7\xDF\xB5" "1!"), "\xD7\xF7\xDF\xB5" "1!");
    // 0xD7 and 0xF7 are 0x20 apart just like the letters around them, so a plain shift over the
    // range would turn one sign into the other. The literal is broken before "1!" because a hex
    // escape takes in every hex digit that follows, and the 1 is one.
    EXPECT_EQ(vb::LCase("\xD7\xF7\xDF\xB5" "1!"), "\xD7\xF7\xDF\xB5" "1!");
}

TEST(Strings, StrCompOrdersBytesOrIgnoresCase) {
    // The result is exactly -1, 0 or 1. A text that is the beginning of another sorts first, and
    // capitals sort before small letters because their bytes are lower.
    EXPECT_EQ(vb::StrComp("abc", "abd"), -1);
    EXPECT_EQ(vb::StrComp("b", "a"), 1);
    EXPECT_EQ(vb::StrComp("ab", "abc"), -1);
    EXPECT_EQ(vb::StrComp("ABC", "abc"), -1);
    EXPECT_EQ(vb::StrComp("ABC", "abc", Text), 0);
    EXPECT_EQ(vb::StrComp("\xE9", "\xC9", Text), 0);
    EXPECT_EQ(vb::StrComp("\xE9", "z"), 1);  // bytes compare unsigned
}

TEST(Strings, InvalidArgumentsRaiseError5) {
    // Each call is wrapped so that it raises inside ErrorNumberOf and the remaining ones still
    // run. Where -1 has a meaning, as in InStrRev's start, Replace's count and Split's limit, -2
    // is the value that must be refused.
    const std::vector<std::function<void()>> calls = {
        [] { vb::InStr(0, "abc", "a"); },
        [] { vb::InStrRev("abc", "a", 0); },
        [] { vb::InStrRev("abc", "a", -2); },
        [] { vb::Mid("abc", 0); },
        [] { vb::Mid("abc", 1, -1); },
        [] { vb::Left("abc", -1); },
        [] { vb::Right("abc", -1); },
        [] { vb::Replace("abc", "a", "b", 0); },
        [] { vb::Replace("abc", "a", "b", 1, -2); },
        [] { vb::Space(-1); },
        [] { vb::String(2, ""); },
        [] { vb::Asc(""); },
        [] { vb::Chr(256); },
        [] { vb::Chr(-1); },
        [] { vb::Split("a", ",", -2); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(ErrorNumberOf(calls[i]), vb::err::InvalidProcedureCall) << "call " << i;
}

}  // namespace
