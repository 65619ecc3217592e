// The code the string-to-code wizard writes: each kind compared byte for byte with an expected
// file, held to what the VB6 IDE accepts, and run by a small evaluator so a table of texts shows
// that the code builds each line followed by the append value, within the IDE's line limits.
#include <gtest/gtest.h>

#include <string_view>

#include "codetools/StringWizardFixture.h"
#include "host/ctlErrorShow.h"
#include "platform/ui/Label.h"
#include "support/TempFolder.h"
#include "support/VbChecker.h"
#include "support/VbEvaluator.h"

namespace stringwizardtest {
namespace {

using Strings = std::vector<std::string>;

// The names list-view code takes from the form and the list-view library.
const qvtest::VbCheckOptions ListViewNames{true, {"lvw", "lvwColumnLeft", "lvwColumnRight", "lvwColumnCenter"}};

std::string Expected(const std::string& name) {
    return qvtest::TempFolder::ReadFile(std::string(QV_FIXTURES) + "/stringwizard/" + name);
}

// Splits at CR LF pairs only, so a lone CR or LF stays inside its piece. A break at the very end
// adds no empty piece: "a\r\n" gives one piece, "a\r\n\r\n" gives "a" and "", and an empty text
// gives none. The views point into the caller's text, which must outlive them.
std::vector<std::string_view> PhysicalLines(std::string_view code) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < code.size()) {
        std::size_t end = code.find("\r\n", start);
        if (end == std::string_view::npos) end = code.size();
        lines.push_back(code.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// What the generated code of kinds 0 to 2 produces when it runs: the variable's text, what the
// Response object is sent, or what the file holds (Print # ends its line unless the statement
// ends in ";").
std::string RunCode(const std::string& code, int kind) {
    // One evaluator serves all the lines, so that a variable set by one statement is still there
    // for the next.
    qvtest::VbEvaluator evaluator;
    std::string out;
    for (std::string_view line : PhysicalLines(code)) {
        if (kind == 0) {
            if (line.starts_with("Dim ") || line.empty()) continue;
            evaluator.Run(line);
            continue;
        }
        const std::string_view write = "\t.Write ";
        // The first comma ends the file number; commas within the written text come later in the
        // line and stay in the expression.
        const std::size_t print = line.find(',');
        if (kind == 1 && line.starts_with(write)) {
            out += evaluator.Evaluate(line.substr(write.size())).text;
        } else if (kind == 2 && line.starts_with("\tPrint #")) {
            std::string_view expression = line.substr(print + 1);
            // A text that itself ends in a semicolon is not mistaken for this, since its line ends
            // with the closing quote.
            const bool goesOn = expression.ends_with(";");
            if (goesOn) expression.remove_suffix(1);
            out += evaluator.Evaluate(expression).text;
            if (!goesOn) out += "\r\n";
        }
    }
    return kind == 0 ? evaluator.Text("sCode") : out;
}

TEST_F(StringWizardTest, EachKindIsWrittenAsTheExpectedFile) {
    const std::string text = "Say \"hi\"\tthere\r\nline two\r\n";
    struct Case {
        int kind;
        const char* append;
        const char* file;
    };
    // A null append makes Code switch the append option off, while "" leaves it on with an empty
    // value, which is a case of its own.
    const Case cases[] = {
        {0, "vbCrLf", "String-Append.txt"},
        {0, nullptr, "String-NoAppend.txt"},
        {1, "vbCrLf", "Response-Append.txt"},
        {1, "", "Response-EmptyAppend.txt"},
        {2, "vbTab", "File-Tab.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string code = Code(text, c.kind, c.append);
        EXPECT_EQ(code, Expected(c.file));
        EXPECT_EQ(qvtest::CheckVb(code, {true, {"Response"}}), Strings{});
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(StringWizardTest, TheListViewCodeIsWrittenFromThePreviewAsEdited) {
    // The second row ends in a tab, which makes its Note empty, and its quotes have to be doubled
    // in the code.
    Open("Id\tName\tNote\r\n12\tBolt \"M6\"\t\r\n13\tNut\tsmall\r\n");
    Next();
    Kind(3);
    Next();
    wizard->txtIndex.SetText("2");
    wizard->cmbAlignment.SetListIndex(2);
    wizard->txtWidth.SetText("100");
    wizard->chkItemKey.SetValue(1);
    wizard->cmbKeyColumn.SetListIndex(0);
    wizard->txtKeySuffix.SetText("K");
    Next();
    ASSERT_EQ(wizard->CurrentStep(), 4);
    const std::string code = wizard->txtCode.Text();
    EXPECT_EQ(code, Expected("ListView-Keyed.txt"));
    EXPECT_EQ(qvtest::CheckVb(code, ListViewNames), Strings{});
    EXPECT_TRUE(reports.empty());
}

TEST_F(StringWizardTest, TheCodeOfEveryKindEvaluatesToTheTextWithinTheLineLimits) {
    std::string allBytes;
    // The counter is an int, since an 8-bit type could not reach 256 and the loop would not end.
    // In this text LF comes before CR with two bytes between them, so it counts as a single line.
    for (int c = 0; c < 256; ++c) allBytes += static_cast<char>(c);
    // Seven bytes are added at a time, so the text ends at 715 rounds, or 5,005 bytes, with
    // quotes, tabs and control characters falling at many places where the code may have to be
    // split.
    std::string longLine;
    while (longLine.size() < 5000) longLine += "ab\"c\td" + std::string(1, '\x01');
    std::string manyLines;
    for (int i = 0; i < 3000; ++i) manyLines += "line " + std::to_string(i) + "\r\n";
    const std::pair<const char*, std::string> texts[] = {
        {"all byte values", allBytes},
        {"quotes", "\"\"x\"\r\n\""},
        {"lone CR and LF", "a\rb\nc\r\r\n\n"},
        {"tabs", "\t\ta\t"},
        {"empty last line", "one\r\ntwo\r\n"},
        {"no final break", "one\r\ntwo"},
        {"a 5,000-character line", longLine},
        {"3,000 lines", manyLines},
    };
    for (const auto& [name, text] : texts) {
        for (int kind = 0; kind <= 2; ++kind) {
            // The cast gives both list elements the type const char*; with a bare nullptr the
            // list's type could not be deduced.
            for (const char* append : {"vbCrLf", static_cast<const char*>(nullptr)}) {
                SCOPED_TRACE(std::string(name) + ", kind " + std::to_string(kind) + (append ? ", append" : ""));
                const std::string code = Code(text, kind, append);
                // The lines of the text: every piece between line breaks, an empty last one included.
                std::string expected;
                // The added break makes PhysicalLines keep an empty last line: "one\r\ntwo\r\n"
                // gives "one", "two" and "". The string has a name because the views in the loop
                // point into it.
                const std::string lines = text + "\r\n";
                // Kind 2 gets a break from Print # besides the append value, so "two" with append
                // is expected as "two\r\n\r\n".
                for (std::string_view line : PhysicalLines(lines))
                    expected += std::string(line) + (append ? "\r\n" : "") + (kind == 2 ? "\r\n" : "");
                EXPECT_EQ(RunCode(code, kind), expected);
                EXPECT_EQ(qvtest::CheckVb(code, {true, {"Response"}}), Strings{});
            }
        }
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(StringWizardTest, AListViewTextTooLongForOneStatementGoesOnOverContinuationsOrIsRefused) {
    Open("x\r\n" + std::string(20000, 'w') + "\r\n");
    Next();
    Kind(3);
    wizard->chkFirstRowFields.SetValue(0);
    Next();
    Next();
    std::string code = wizard->txtCode.Text();
    EXPECT_EQ(qvtest::CheckVb(code, ListViewNames), Strings{});
    // This is the joint where the text's expression is carried on to a further physical line.
    EXPECT_NE(code.find(" & _\r\n\t\t"), std::string::npos);
    // Gathers the text between the quotes of each continuation line. The long text is all w, so
    // the next quote is sure to be the closing one. Whatever stands on the statement's first line
    // is not counted, hence a bound below 20,000.
    std::string rebuilt;
    for (std::string_view line : PhysicalLines(code))
        if (line.starts_with("\t\t\"")) rebuilt += std::string(line.substr(3, line.find('"', 3) - 3));
    EXPECT_GT(rebuilt.size(), 15000u);

    const std::string before = "[Code should appear here]\r\n";
    // Open makes a new wizard, so the code box starts from its placeholder again and not from the
    // code made above.
    Open("x\r\n" + std::string(30000, 'w') + "\r\n");
    Next();
    Kind(3);
    Next();
    Next();
    // The refusal still lands on the code page: the placeholder stays, the message appears in the
    // page's own error control, and nothing goes to the error reports.
    EXPECT_EQ(wizard->CurrentStep(), 4);
    EXPECT_EQ(wizard->txtCode.Text(), before);
    EXPECT_EQ(wizard->ctlErrorShow1.lblError.Caption(), "The text is too long to be written as code");
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace stringwizardtest
