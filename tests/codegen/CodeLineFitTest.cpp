/*
 * Checks that CodeLineFit brings VB statements within the limits of the IDE, 1023 characters a
 * line and 24 continuations a statement, without changing what they mean. The helpers build
 * statements of a predictable length, and ExpectWithinLimits measures the result line by line.
 * Sameness is proved in two ways: by comparing words once continuations are joined, or by running
 * the code before and after and comparing the SQL text. Code that already fits, or that cannot be
 * made to fit, has to come back unchanged.
 */
#include "codegen/CodeLineFit.h"

#include <gtest/gtest.h>

#include "platform/vb/Strings.h"
#include "support/VbChecker.h"
#include "support/VbEvaluator.h"

namespace qv {
namespace {

using Strings = std::vector<std::string>;

// The statement's physical lines, without their CR LFs.
Strings LinesOf(const std::string& code) {
    // Splitting "x" plus CR LF gives "x" and an empty string, so one empty last element is
    // dropped; blank lines further up are kept.
    Strings lines = vb::Split(code, "\r\n");
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// Every line of `code` within 1023 characters and no statement continued more than 24 times.
void ExpectWithinLimits(const std::string& code) {
    // Counts consecutive lines ending in " _" and starts over at a line without it, so 24
    // continuations allow a statement of 25 lines.
    int continuations = 0;
    for (const std::string& line : LinesOf(code)) {
        EXPECT_LE(line.size(), 1023u) << line.substr(0, 80);
        continuations = line.ends_with(" _") ? continuations + 1 : 0;
        EXPECT_LE(continuations, 24);
    }
}

// `count` parameters with names of 60 characters.
std::string Parameters(int count) {
    // Numbering from 1000 keeps the items equally long: 71 characters, or 73 with the separator,
    // so 200 of them make about 14,600 characters.
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? ", " : "") + std::string("ByVal vField") + std::to_string(1000 + i) + std::string(44, 'x') +
                " As Variant";
    return list;
}

// `count` field names as literals of 62 characters, between commas.
std::string Names(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? ", \"Field " : "\"Field ") + std::to_string(1000 + i) + std::string(50, 'n') + "\"";
    return list;
}

// `count` terms appended to sSQL, each a literal of 40 characters and a variable.
std::string SqlTerms(int count) {
    // A term takes 53 characters in the code. 30 terms pass 1023 characters but fit on
    // continuations; 700 make about 37,100, more than the 25,575 that 25 full lines hold.
    std::string terms = "sSQL = sSQL";
    for (int i = 0; i < count; ++i) terms += " & \"[Field " + std::to_string(1000 + i) + std::string(26, 'y') + "], \" & sPart";
    return terms;
}

// A line of exactly 1023 characters is still within the limit. Existing continuations are not
// joined, and a missing last line end is not added.
TEST(CodeLineFit, StatementsWithinTheLimitsComeBackByteForByte) {
    for (const std::string& code : Strings{
             "",
             "Dim x As Long\r\n",
             "\tx = 1\r\n\r\n'comment\r\nEnd Sub",
             "x = a & _\r\n\tb\r\n",
             std::string(1023, 'x') + "\r\n",
             "Public Sub S(" + std::string(1000, 'p') + " _\r\n\t, q)\r\nEnd Sub\r\n",
         })
        EXPECT_EQ(CodeLineFit::Fitted(code), code);
}

TEST(CodeLineFit, ALongStatementGoesOnOverContinuationsThatSayTheSame) {
    struct Case {
        const char* what;
        std::string code;
    };
    for (const Case& c : std::vector<Case>{
             {"a header of 200 parameters, several a line",
              "Public Function WideFind(" + Parameters(200) + ") As Boolean\r\nEnd Function\r\n"},
             {"a call with two arrays",
              "\trs.AddNew Array(" + Names(100) + "), Array(" + vb::Replace(Parameters(100), "ByVal ", "") + ")\r\n"},
             {"a condition of many terms", "If " + vb::Replace(vb::Replace(vb::Replace(Parameters(40), "ByVal ", ""), " As Variant", " = 1"), ", ", " And ") + " Then\r\nEnd If\r\n"},
             {"a statement continued over more lines than the IDE takes",
              vb::Replace("x = Array(" + vb::Replace(Parameters(30), "ByVal ", "") + ")", ", ", ", _\r\n\t") + "\r\n"},
         }) {
        SCOPED_TRACE(c.what);
        const std::string fitted = CodeLineFit::Fitted(c.code);
        ExpectWithinLimits(fitted);
        // Fits tells whether the code can be brought within the limits, not whether it already is:
        // these statements are too long or continued too often as they stand.
        EXPECT_TRUE(CodeLineFit::Fits(c.code));
        EXPECT_EQ(fitted.substr(0, 40), c.code.substr(0, 40));
        // The continuations joined back, the statement's words are the same.
        const auto words = [](const std::string& code) {
            // Continuations are replaced before plain line ends, otherwise their underscores would
            // be left over as words. Blanks and tabs may differ, the words and their order may
            // not.
            Strings words;
            for (const std::string& word : vb::Split(vb::Replace(vb::Replace(vb::Replace(code, " _\r\n", " "), "\r\n", " "), "\t", " "), " "))
                if (!word.empty()) words.push_back(word);
            return words;
        };
        EXPECT_EQ(words(fitted), words(c.code));
    }
}

// Splitting SQL into several assignments changes its words, so both versions are run and the
// resulting sSQL compared.
TEST(CodeLineFit, LongSqlStillBuildsTheSameText) {
    qvtest::VbEvaluator before, after;
    for (qvtest::VbEvaluator* program : {&before, &after}) {
        program->Bind("sSQL", qvtest::VbValue::Text("SELECT "));
        program->Bind("sPart", qvtest::VbValue::Text("it's"));
    }
    struct Case {
        const char* what;
        std::string code;
        // The least number of assignments to sSQL expected in the fitted code.
        std::size_t statements;
    };
    const std::string literal(3000, 'q');
    for (const Case& c : std::vector<Case>{
             {"a long field list, on continuations", "\t" + SqlTerms(30) + "\r\n", 1},
             {"too long for 24 continuations: several statements", "\t" + SqlTerms(700) + "\r\n", 2},
             {"a literal longer than a line, cut into literals", "sSQL = sSQL & \"" + literal + "\"\r\n", 1},
             {"a literal of doubled quotes", "sSQL = \"" + vb::Replace(literal, "q", "\"\"") + "\"\r\n", 1},
             {"the first term not the variable itself", "sSQL = \"x\" & " + SqlTerms(700).substr(14) + "\r\n", 2},
         }) {
        SCOPED_TRACE(c.what);
        const std::string fitted = CodeLineFit::Fitted(c.code);
        ExpectWithinLimits(fitted);
        // The fragments use sSQL and sPart without declaring them, so the check runs without
        // Option Explicit.
        EXPECT_EQ(qvtest::CheckVb(fitted, {.optionExplicit = false, .surroundings = {}}), Strings{}) << fitted.substr(0, 2000);
        std::size_t statements = 0;
        for (const std::string& line : LinesOf(fitted)) statements += line.find("sSQL = ") != std::string::npos;
        EXPECT_GE(statements, c.statements);
        // The previous case has changed sSQL, and these statements may append to it, so both
        // programs start again from the same text.
        before.Bind("sSQL", qvtest::VbValue::Text("SELECT "));
        after.Bind("sSQL", qvtest::VbValue::Text("SELECT "));
        before.Run(c.code);
        after.Run(fitted);
        EXPECT_EQ(after.Text("sSQL"), before.Text("sSQL"));
    }
}

// In VB, + binds tighter than &. Cut into "77" & "77" without parentheses, the literal would have
// 1 added to its first piece alone.
TEST(CodeLineFit, ACutLiteralBesideArithmeticIsEnclosed) {
    const std::string code = "x = 1 + \"" + std::string(1500, '7') + "\"\r\n";
    const std::string fitted = CodeLineFit::Fitted(code);
    ExpectWithinLimits(fitted);
    EXPECT_NE(fitted.find("\t(\"7777"), std::string::npos);
    EXPECT_TRUE(fitted.ends_with("\")\r\n"));
}

TEST(CodeLineFit, NoBreakInsideADateLiteralOrTheStatementsFirstWords) {
    // The blanks inside the date literal look like places to break, but a continuation there would
    // split the literal.
    std::string code = "If dDate = #1/2/2001 10:00:00 AM#";
    while (code.size() < 1100) code += " Or dDate = #1/2/2001 10:00:00 AM#";
    const std::string fitted = CodeLineFit::Fitted(code + " Then\r\n");
    ExpectWithinLimits(fitted);
    for (const std::string& line : LinesOf(fitted)) {
        // The first line to end inside a date literal would hold an odd number of # signs.
        EXPECT_EQ(std::count(line.begin(), line.end(), '#') % 2, 0) << line;
        EXPECT_NE(line, "If _");
    }
}

// VB continues a comment too when its line ends in " _", so a cut must not fall right after one of
// the underscores in this text. The comment behind x = 1 moves to lines of its own, with the
// indent of the statement.
TEST(CodeLineFit, ALongCommentGoesOnAsCommentLines) {
    std::string words;
    while (words.size() < 2500) words += "every word of a long description _ ";
    const std::string fitted = CodeLineFit::Fitted("\tx = 1 '" + words + "\r\n\t'" + words + "\r\n");
    ExpectWithinLimits(fitted);
    const Strings lines = LinesOf(fitted);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "\tx = 1");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].starts_with("\t'")) << lines[i];
        EXPECT_FALSE(lines[i].ends_with(" _")) << lines[i];
    }
    EXPECT_EQ(qvtest::CheckVb(fitted, {.optionExplicit = false, .surroundings = {}}), Strings{});
}

// Unlike SQL that is appended to a variable, a call cannot be spread over several statements.
// Fitted hands it back as it was, and Fits is how a caller learns of it.
TEST(CodeLineFit, AStatementNothingFitsIsLeftAndToldOf) {
    // A call of 400 arguments of 65 characters: some 27,000 characters, more than 25 full lines.
    std::string code = "Call Wide(" + vb::Replace(Parameters(400), "ByVal ", "") + ")\r\n";
    EXPECT_FALSE(CodeLineFit::Fits(code));
    EXPECT_EQ(CodeLineFit::Fitted(code), code);
    EXPECT_TRUE(CodeLineFit::Fits("x = 1\r\n"));
}

}  // namespace
}  // namespace qv
