#include "platform/vbide/ComponentSource.h"

#include <gtest/gtest.h>

#include <string>

using vbide::ComponentSource;

namespace {

struct RoundTrip {
    std::string title;
    std::string bytes;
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

const std::string kLong(20000, 'x');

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
    EXPECT_EQ(source->header, "VERSION 5.00\r\nBegin VB.Form F \r\nEnd\r\n");
    EXPECT_EQ(source->Name(), "F");
    EXPECT_EQ(source->attributes.size(), 2u);
    ASSERT_EQ(source->code.size(), 3u);
    EXPECT_EQ(source->code[0].text, "Dim x");
    EXPECT_EQ(source->code[0].hidden, "Attribute x.VB_VarHelpID = -1\r\n");
}

TEST(ComponentSource, RefusesWhatIsNotVBSourceOrIsCutShort) {
    const std::pair<std::string, std::string> cases[] = {
        {std::string("\x89PNG\r\n\x1a\n\0\0", 10), "binary"},
        {"Shopping list\r\n- milk\r\n", "no Attribute VB_Name"},
        {"VERSION 5.00\r\nBegin VB.Form F \r\n   Begin VB.Label L \r\n   End\r\n", "does not close"},
        {"VERSION 5.00\r\nBegin VB.Form F \r\nEnd\r\nOption Explicit\r\n", "no Attribute VB_Name"},
        {"VERSION 5.00\r\nBegin VB.Form F \r\nEnd\r\nEnd\r\nAttribute VB_Name = \"F\"\r\n", "no Attribute VB_Name"},
        {"", "no Attribute VB_Name"},
    };
    for (const auto& [bytes, message] : cases) {
        std::string error;
        EXPECT_FALSE(ComponentSource::Parse(bytes, error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

}  // namespace
