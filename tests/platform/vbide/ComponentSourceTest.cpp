/*
 * Checks that ComponentSource takes a VB module, class or form file apart into description,
 * attributes and code lines, and writes it back byte for byte. One table of sample files feeds two
 * parameterised tests: the first covers Parse, the second holds ParseLeavingCode followed by
 * SplitCode against it. The plain tests after them cover the parts of a small form, the messages
 * for refused input, and modules whose name only the project knows. A failed parse gives an empty
 * result and puts its reason in the error string.
 */
#include "platform/vbide/ComponentSource.h"

#include <gtest/gtest.h>

#include <string>

using vbide::ComponentSource;

namespace {

struct RoundTrip {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    std::string title;
    std::string bytes;
    // Counts the lines in `code` only: the attributes ahead of the code and the hidden Attribute
    // lines within it are left out.
    size_t codeLines;
};

class ComponentSourceRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(ComponentSourceRoundTrip, WritesBackTheBytesItRead) {
    std::string error;
    auto source = ComponentSource::Parse(GetParam().bytes, error);
    ASSERT_TRUE(source) << error;
    EXPECT_EQ(source->Serialize(), GetParam().bytes);
    EXPECT_EQ(source->code.size(), GetParam().codeLines);
}

// A project's files are parsed leaving the code unsplit; splitting it later gives what parsing
// it at once gives, and the file is written back unchanged either way.
TEST_P(ComponentSourceRoundTrip, CodeLeftUnsplitSplitsLaterAsAtOnce) {
    std::string error;
    auto now = ComponentSource::Parse(GetParam().bytes, error);
    auto later = ComponentSource::ParseLeavingCode(GetParam().bytes, error);
    ASSERT_TRUE(now && later) << error;
    EXPECT_TRUE(later->codeUnsplit);
    // Serialized while the code is still unsplit, so this covers writing back a file whose code
    // nobody touched.
    EXPECT_EQ(later->Serialize(), GetParam().bytes);
    EXPECT_EQ(later->header, now->header);
    EXPECT_EQ(later->attributes.size(), now->attributes.size());
    EXPECT_EQ(later->eol, now->eol);
    EXPECT_EQ(later->codeStart, now->codeStart);
    // The view points into the bytes `later` holds, so `later` must stay alive while it is in use.
    const auto code = ComponentSource::SplitCode(std::string_view(*later->bytes).substr(later->codeStart));
    // Stops the test on a mismatch, because the loop indexes both lists by the same number.
    ASSERT_EQ(code.size(), now->code.size());
    for (size_t i = 0; i < code.size(); ++i) {
        EXPECT_EQ(code[i].text, now->code[i].text) << i;
        EXPECT_EQ(code[i].eol, now->code[i].eol) << i;
        EXPECT_EQ(code[i].Hidden(), now->code[i].Hidden()) << i;
        EXPECT_TRUE(code[i].AsRead()) << i;
    }
}

// Must stay above the table, which copies it: within a file, such constants are initialized in the
// order they are written.
const std::string kLong(20000, 'x');

// Many lines, so that the file runs well past the part read ahead of the code.
std::string ManyLines(int count, const std::string& ending) {
    std::string text;
    // The running number makes neighbouring lines differ, so a lost or swapped line shows up in
    // the comparison.
    for (int i = 0; i < count; ++i) text += "    x = x + " + std::to_string(i) + ending;
    return text;
}

// The last number is the count of visible code lines. A final line break starts no further line,
// but an empty line counts: "Option Explicit\n\n" gives 2. In LongCodeMostlyLf, "Sub A()\r\r\n" is
// two lines, the second empty, so 2 + 3000 + 10 + 1 for "End Sub" makes 3013. In
// LongCodeCrLfWithStrayEndings, "\n\r\r\n" is three empty lines, so 1 + 2000 + 3 + 5 + 1 makes
// 2010.
const RoundTrip kRoundTrips[] = {
    {"ModuleCrLf", "Attribute VB_Name = \"basA\"\r\nOption Explicit\r\n", 1},
    {"ModuleLf", "Attribute VB_Name = \"basA\"\nOption Explicit\n\n", 2},
    {"NoFinalLineBreak", "Attribute VB_Name = \"basA\"\r\nSub A()\r\nEnd Sub", 2},
    {"LoneCarriageReturns", "Attribute VB_Name = \"basA\"\rSub A()\rEnd Sub\r", 2},
    {"MixedEndings", "Attribute VB_Name = \"basA\"\r\nA\nB\r\nC\r", 3},
    {"LongLineAndHighBytes", "Attribute VB_Name = \"basA\"\r\n' " + kLong + "\xC0\xFF\x81\x98\r\n", 1},
    {"FormWithHiddenProcedureAttributes",
     "VERSION 5.00\r\nBegin VB.Form F \r\n   Caption = \"End\"\r\n   BeginProperty Font \r\n      Name = \"x\"\r\n"
     "   EndProperty\r\n   Begin VB.Label L \r\n   End\r\nEnd\r\nAttribute VB_Name = \"F\"\r\n"
     "Public Property Get P()\r\nAttribute P.VB_UserMemId = 0\r\nEnd Property\r\n",
     2},
    {"DescriptionWithoutBeginBlock", "VERSION 1.0 CLASS\r\nAttribute VB_Name = \"C\"\r\nOption Explicit\r\n", 1},
    {"ClassHeader", "VERSION 1.0 CLASS\nBEGIN\n  MultiUse = -1  'True\nEND\nAttribute VB_Name = \"C\"\nAttribute VB_Exposed = False\n", 0},
    // Attributes in CR LF, the long code after them mostly in LF: the file's usual ending is LF.
    {"LongCodeMostlyLf",
     "Attribute VB_Name = \"basA\"\r\nAttribute VB_Exposed = False\r\nSub A()\r\r\n" + ManyLines(3000, "\n") +
         ManyLines(10, "\r") + "End Sub\r",
     3013},
    {"LongCodeCrLfWithStrayEndings",
     "Attribute VB_Name = \"basA\"\r\nPublic P\r\nAttribute P.VB_VarUserMemId = 0\r\n" + ManyLines(2000, "\r\n") +
         "\n\r\r\n" + ManyLines(5, "\r") + "End",
     2010},
    // A description longer than what is read ahead of the code.
    {"LongDescription",
     "VERSION 5.00\r\nBegin VB.Form F \r\n" + ManyLines(2000, "\r\n") + "End\r\nAttribute VB_Name = \"F\"\r\n" +
         ManyLines(3, "\r\n"),
     3},
    {"ManyAttributes", "Attribute VB_Name = \"basA\"\r\n" + ManyLines(1, "\r\n") +
                           [] {
                               std::string hidden;
                               // These follow the first code line, so they are hidden with it and
                               // add nothing to the count: 1 + 1000 gives 1001.
                               for (int i = 0; i < 1000; ++i) hidden += "Attribute x.VB_VarHelpID = -1\r\n";
                               return hidden;
                           }() + ManyLines(1000, "\r\n"),
     1001},
};

INSTANTIATE_TEST_SUITE_P(ComponentSource, ComponentSourceRoundTrip, testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return info.param.title; });

TEST(ComponentSource, SplitsDescriptionAttributesAndCode) {
    std::string error;
    auto source = ComponentSource::Parse(
        "VERSION 5.00\r\nBegin VB.Form F \r\nEnd\r\nAttribute VB_Name = \"F\"\r\nAttribute VB_Ext_KEY = \"K\" ,\"V\"\r\n"
        "Dim x\r\nAttribute x.VB_VarHelpID = -1\r\nSub A()\r\nEnd Sub\r\n",
        error);
    ASSERT_TRUE(source) << error;
    // The description keeps its line breaks and ends just before the first Attribute line.
    EXPECT_EQ(source->header, "VERSION 5.00\r\nBegin VB.Form F \r\nEnd\r\n");
    EXPECT_EQ(source->Name(), "F");
    EXPECT_EQ(source->attributes.size(), 2u);
    // Four lines follow the attributes, but the one for x hangs on "Dim x" as hidden text, which
    // leaves three.
    ASSERT_EQ(source->code.size(), 3u);
    EXPECT_EQ(source->code[0].text, "Dim x");
    EXPECT_EQ(source->code[0].Hidden(), "Attribute x.VB_VarHelpID = -1\r\n");
}

TEST(ComponentSource, RefusesWhatIsNotVBSourceOrIsCutShort) {
    // Each input is paired with a part of the message it must give. The first needs its length of
    // 10 spelled out, since the text holds zero bytes that would otherwise end it early. "does not
    // close" comes from two Begin lines with a single End, while an End too many leaves a line
    // where the attributes should start. The 20000-character cases put the deciding line far into
    // the file.
    const std::pair<std::string, std::string> cases[] = {
        {std::string("\x89PNG\r\n\x1a\n\0\0", 10), "binary"},
        {"Shopping list\r\n- milk\r\n", "no Attribute VB_Name"},
        {"VERSION 5.00\r\nBegin VB.Form F \r\n   Begin VB.Label L \r\n   End\r\n", "does not close"},
        {"VERSION 5.00\r\nBegin VB.Form F \r\nEnd\r\nOption Explicit\r\n", "no Attribute VB_Name"},
        {"VERSION 5.00\r\nBegin VB.Form F \r\nEnd\r\nEnd\r\nAttribute VB_Name = \"F\"\r\n", "no Attribute VB_Name"},
        {"", "no Attribute VB_Name"},
        {"VERSION 5.00\r\nBegin VB.Form F \r\n" + std::string(20000, ' ') + "\r\n   Begin VB.Label L \r\n   End\r\n" +
             "Attribute VB_Name = \"F\"\r\n",
         "does not close"},
        {std::string(20000, '\'') + "\r\nAttribute VB_Name = \"F\"\r\n", "no Attribute VB_Name"},
    };
    for (const auto& [bytes, message] : cases) {
        // Both ways of parsing must refuse the same input with the same message. The list also
        // needs them to have the same signature.
        for (auto parse : {&ComponentSource::Parse, &ComponentSource::ParseLeavingCode}) {
            std::string error;
            // The last argument says whether the project names the module. It has to be given
            // here, because a call through a pointer gets no default arguments.
            EXPECT_FALSE(parse(bytes, error, false));
            EXPECT_NE(error.find(message), std::string::npos) << error;
        }
    }
}

// A module the project names (its file may lack the VB_Name line): read without a name, its text
// all code and written back as read; a described file without the line is still cut short.
TEST(ComponentSource, AModuleWithoutANameLineIsReadWhenItsProjectNamesIt) {
    for (auto parse : {&ComponentSource::Parse, &ComponentSource::ParseLeavingCode}) {
        // Has an attribute but no VB_Name, and ends without a line break, which writing back must
        // not add.
        const std::string module = "Attribute VB_Description = \"x\"\r\nOption Explicit\r\nConst A = 1";
        std::string error;
        auto source = parse(module, error, true);
        ASSERT_TRUE(source) << error;
        EXPECT_EQ(source->Name(), "");
        // The description attribute is still taken as an attribute although no name line goes with
        // it.
        EXPECT_EQ(source->attributes.size(), 1u);
        EXPECT_EQ(source->Serialize(), module);
        // Even with the flag set, a file that opens with a form description needs its name line.
        EXPECT_FALSE(parse("VERSION 5.00\r\nBegin VB.Form F \r\nEnd\r\nOption Explicit\r\n", error, true));
        EXPECT_NE(error.find("cut short: it has no Attribute VB_Name line"), std::string::npos) << error;
    }
}

}  // namespace
