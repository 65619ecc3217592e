/*
 * Checks the text helpers against tables of inputs and exact results, with the edge cases next to
 * the plain ones: empty texts, empty search texts, missing delimiters and texts longer than a
 * 16-bit length. The helpers differ in whether case counts and in what a failed search gives back,
 * so a caller cannot swap one for another without looking at its table. Two of them also write
 * through an argument, and those tests fill it beforehand to show what was overwritten.
 */
#include "host/basStringFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/VbErrors.h"
#include "platform/vb/Error.h"

namespace sf = qv::basStringFunctions;

namespace {

// A text of `n` characters, long enough to pass any 16-bit limit.
std::string Long(std::size_t n, char c = 'x') { return std::string(n, c); }

}  // namespace

// The width is a minimum: 5 is padded to 0101 at width 4, but 8 keeps its four digits at width 2.
// Zero has no digits of its own, so its result is padding alone and is empty at width 0.
TEST(basStringFunctions, BinaryString) {
    struct Case { long value; int width; const char* expected; };
    for (const Case& c : std::vector<Case>{
             {5, 4, "0101"}, {8, 2, "1000"}, {0, 3, "000"}, {1, 0, "1"}, {0, 0, ""},
             {2, 1, "10"}, {255, 8, "11111111"}, {32767, 0, "111111111111111"}}) {
        EXPECT_EQ(sf::BinaryString(c.value, c.width), c.expected) << c.value << " " << c.width;
    }
}

// An opening bracket is not required: x)y gives the text from the start up to the closing bracket.
// A text without a closing bracket gives nothing, even if an opening one was found.
TEST(basStringFunctions, TextBetween) {
    struct Case { std::string text; std::string expected; };
    for (const Case& c : std::vector<Case>{
             {"Tab (12)", "12"},
             {"x)y", "x"},
             {"((a)", "(a"},         // the scan does not look at the second bracket again
             {"Tab (12", ""},        // no closing bracket
             {")x", ""},             // closing bracket first
             {"", ""},
             {"(", ""},              // the cut leaves nothing
             {"f(a) + g(b)", "b"},   // every opening bracket met cuts again
             {"(" + Long(40000) + ")", Long(40000)}}) {
        EXPECT_EQ(sf::TextBetween(c.text, "(", ")", 0), c.expected) << c.text.substr(0, 20);
    }
    // With 1 as the last argument the first pair decides. The same text gives b in the table
    // above, where the argument is 0 and the later opening bracket cuts again.
    EXPECT_EQ(sf::TextBetween("f(a) + g(b)", "(", ")", 1), "a");
}

// Blanks and underscores start a new word, and letters inside a word keep their case, so aBC
// becomes ABC and is not lowered to Abc. The accented letters are single bytes: E9 is raised to C9
// at the start of a word and stays E9 elsewhere.
TEST(basStringFunctions, Capitalise) {
    struct Case { const char* text; const char* expected; };
    for (const Case& c : std::vector<Case>{
             {"", ""}, {"ab", "Ab"}, {"a_b", "A_B"}, {"_x", "_x"}, {"_xy", "_Xy"},
             {"a b", "A B"}, {"first name_is", "First Name_Is"}, {"aBC", "ABC"},
             {"x y ", "X Y "}, {"\xE9t\xE9 d\xE9j\xE0", "\xC9t\xE9 D\xE9j\xE0"}}) {
        EXPECT_EQ(sf::Capitalise(c.text), c.expected) << c.text;
    }
}

// A word is returned with the blank that ends it, so "Dim " has four characters and a caller
// comparing it with a keyword must trim. Asking for word 0 gives the same as word 1, and a number
// past the end gives an empty text. In "a  b c" the second blank uses up a count, which makes b
// word 3 and c word 4.
TEST(basStringFunctions, FirstAndNthWord) {
    struct Case { const char* text; int n; const char* expected; };
    for (const Case& c : std::vector<Case>{
             {"   ", 1, ""}, {"word", 1, "word"}, {"  Dim x  ", 1, "Dim "}, {"", 1, ""},
             {"Dim x As Long", 0, "Dim "}, {"Dim x As Long", 1, "Dim "},
             {"Dim x As Long", 3, "As "}, {"Dim x As Long", 4, "Long"},
             {"Dim x As Long", 5, ""},
             {"a  b", 2, "b"},     // what is left is trimmed
             {"a  b c", 3, "b "},  // two blanks in a row shift the count by one word
             {"a  b c", 4, "c"}}) {
        // Rows asking for word 1 also go through FirstWord, which has to agree with WordN.
        if (c.n == 1) {
            EXPECT_EQ(sf::FirstWord(c.text), c.expected) << c.text;
        }
        EXPECT_EQ(sf::WordN(c.text, c.n), c.expected) << c.text << " " << c.n;
    }
}

// An empty result is ambiguous: TextBefore gives it both when the search text is missing and when
// it stands at the very start, and TextAfter both when it is missing and when it ends the text.
TEST(basStringFunctions, TextBeforeAfterAndWithin) {
    struct Case { const char* text; const char* search; const char* before; const char* after; };
    for (const Case& c : std::vector<Case>{
             {"a=b=c", "=", "a", "b=c"}, {"=b", "=", "", "b"}, {"abc", "=", "", ""},
             {"ab=", "=", "ab", ""}, {"", "=", "", ""},
             {"key::value", "::", "key", ":value"}}) {  // after the first character of the match
        EXPECT_EQ(sf::TextBefore(c.text, c.search), c.before) << c.text;
        EXPECT_EQ(sf::TextLeftOf(c.text, c.search), c.before) << c.text;
        EXPECT_EQ(sf::TextAfter(c.text, c.search), c.after) << c.text;
    }
    // Here a missing delimiter has the opposite effect: the whole text comes back. An opening
    // quote without a partner gives everything behind it.
    struct Within { const char* text; const char* expected; };
    for (const Within& c : std::vector<Within>{
             {"x \"cd\" y", "cd"}, {"no quote here", "no quote here"}, {"x \"cd", "cd"},
             {"\"\"", ""}, {"", ""}}) {
        EXPECT_EQ(sf::TextWithin(c.text, "\""), c.expected) << c.text;
    }
}

// Matches ignore case and do not overlap: after aa is found in aaa, the search goes on behind it
// and just one a is left. The count has to go beyond 65535, as the last row shows.
TEST(basStringFunctions, StringCount) {
    struct Case { std::string text; const char* search; long expected; };
    for (const Case& c : std::vector<Case>{
             {"a\tb\t", "\t", 2}, {"aAa", "a", 3}, {"aaa", "aa", 1}, {"", "a", 0},
             {"abc", "x", 0}, {"abc", "", 0},  // an empty search text counts nothing
             {"\xE9\xC9", "\xE9", 2},           // upper and lower case of an accented letter
             {Long(70000, 'a'), "a", 70000}}) {
        EXPECT_EQ(sf::StringCount(c.text, c.search), c.expected) << c.text.substr(0, 20);
    }
}

// The result is the last word and the second argument receives what stands before it, including
// the blank. A single word counts as head, not as last word: "word" returns an empty text and
// leaves "word" in the argument.
TEST(basStringFunctions, LastWord) {
    struct Case { const char* text; const char* word; const char* head; };
    for (const Case& c : std::vector<Case>{
             {"Dim x As Long", "Long", "Dim x As "}, {"word", "", "word"},
             {"  Dim x  ", "x", "Dim "}, {"", "", ""}}) {
        // The preset would survive if the function returned early on an empty text without writing
        // the argument.
        std::string head = "unchanged?";
        EXPECT_EQ(sf::LastWord(c.text, head), c.word) << c.text;
        EXPECT_EQ(head, c.head) << c.text;
    }
}

// The result is the index of the last part, not the number of parts: "a,b," returns 2 for three
// parts, the last one empty. An empty text still makes one empty part, at index 0.
TEST(basStringFunctions, StringSplit) {
    struct Case { const char* text; const char* delimiter; int last; std::vector<std::string> parts; };
    for (const Case& c : std::vector<Case>{
             {"a,b,", ",", 2, {"a", "b", ""}}, {"", ",", 0, {""}}, {"abc", ",", 0, {"abc"}},
             {",", ",", 1, {"", ""}}, {"a; b; c", "; ", 2, {"a", "b", "c"}},
             {"abc", "", 0, {"abc"}}}) {
        // The caller provides the slots, and the function fills them without adding more. The
        // preset text would show up in a slot that was skipped.
        std::vector<std::string> parts(c.parts.size(), "old");
        EXPECT_EQ(sf::StringSplit(c.text, c.delimiter, parts), c.last) << c.text;
        EXPECT_EQ(parts, c.parts) << c.text;
    }
}

// The parts are stored as they are found, so the failure comes midway: "a,b,c" fills indexes 0 and
// 1 and raises at index 2. After the error the array holds the first two parts, not its old
// content.
TEST(basStringFunctions, StringSplitIntoTooSmallAnArrayRaises9AndKeepsWhatItWrote) {
    std::vector<std::string> parts(2, "old");
    EXPECT_EQ(qvtest::ErrorNumberOf([&] { sf::StringSplit("a,b,c", ",", parts); }), vb::err::SubscriptOutOfRange);
    EXPECT_EQ(parts, (std::vector<std::string>{"a", "b"}));
}

// Case counts here, unlike in StringCount, so Abc is left alone when a is searched. The text is
// worked from the left: the first two letters of aaa become b and the third stays, giving ba.
TEST(basStringFunctions, StringReplace) {
    struct Case { std::string text; const char* search; const char* replacement; std::string expected; };
    for (const Case& c : std::vector<Case>{
             {"aaa", "aa", "b", "ba"}, {"Abc", "a", "x", "Abc"}, {"abc", "b", "", "ac"},
             {"a.b.c", ".", "::", "a::b::c"}, {"", "a", "b", ""},
             {"abc", "", "x", "abc"},  // an empty search text changes nothing
             {Long(40000, 'a'), "a", "bb", Long(80000, 'b')}}) {
        EXPECT_EQ(sf::StringReplace(c.text, c.search, c.replacement), c.expected)
            << c.text.substr(0, 20);
    }
}

// When nothing is found, the result drops one character less than the search text has: "abc"
// searched for "=" drops none, and "abcdef" searched for "wxyz" drops three and leaves "def". A
// caller cannot take an unchanged text as the one sign of a miss.
TEST(basStringFunctions, TextAfterLast) {
    struct Case { std::string text; const char* search; std::string expected; };
    for (const Case& c : std::vector<Case>{
             {"a=b=c", "=", "c"}, {"abc", "=", "abc"}, {"abcdef", "wxyz", "def"},
             {"ab", "xyz", ""},                 // one character longer than the text
             {"Sales.Orders", ".", "Orders"}, {"abXcdxEf", "x", "Ef"},  // case is ignored
             {"end=", "=", ""}, {Long(40000) + ".y", ".", "y"}}) {
        EXPECT_EQ(sf::TextAfterLast(c.text, c.search), c.expected) << c.text.substr(0, 20);
    }
    // By the same count three characters would have to go from a text of two, and that length of
    // -1 raises the error.
    EXPECT_EQ(qvtest::ErrorNumberOf([] { sf::TextAfterLast("ab", "wxyz"); }), vb::err::InvalidProcedureCall);
}

// Just blanks count as leading space. A tab ends the run, so "  \tx" gives two blanks.
TEST(basStringFunctions, LeadingSpaces) {
    struct Case { const char* text; const char* expected; };
    for (const Case& c : std::vector<Case>{
             {"   x", "   "}, {"\tx", ""}, {"  \tx", "  "}, {"x", ""}, {"", ""}, {"  ", "  "}}) {
        EXPECT_EQ(sf::LeadingSpaces(c.text), c.expected) << c.text;
    }
}
