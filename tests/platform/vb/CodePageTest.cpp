#include "platform/vb/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::string utf8 = vb::AnsiToUtf8(all);
    EXPECT_EQ(vb::Utf8ToAnsi(utf8), all);
}

TEST(CodePage, KnownCharactersMapToTheirUnicodeForms) {
    EXPECT_EQ(vb::AnsiToUtf8("\x80"), "\xE2\x82\xAC");        // euro sign
    EXPECT_EQ(vb::AnsiToUtf8("\xE9t\xE9"), "\xC3\xA9t\xC3\xA9");  // été
    EXPECT_EQ(vb::Utf8ToAnsi("\xE2\x80\x9C" "a" "\xE2\x80\x9D"), "\x93" "a" "\x94");
}

TEST(CodePage, CharactersOutsideThePageAndBrokenSequencesBecomeQuestionMarks) {
    EXPECT_EQ(vb::Utf8ToAnsi("\xE4\xB8\xAD"), "?");  // a CJK character
    EXPECT_EQ(vb::Utf8ToAnsi("a\xC3"), "a?");        // truncated sequence
    EXPECT_EQ(vb::Utf8ToAnsi("\xFF" "b"), "?b");
}
