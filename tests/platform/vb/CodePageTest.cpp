#include "platform/vb/CodePage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "naming/VbIdentifier.h"
#include "platform/ui/SortOrder.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/TextSearch.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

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

namespace {

TEST(CodePage, TheLocaleNamesThePageAsWineReadsIt) {
    struct Case {
        const char* locale;
        int page;
    };
    const Case cases[] = {
        {"el_GR.UTF-8", 1253}, {"ru_RU.UTF-8", 1251}, {"uk_UA", 1251}, {"bg_BG.utf8", 1251},
        {"pl_PL.UTF-8", 1250}, {"cs_CZ", 1250},       {"hu_HU", 1250}, {"tr_TR.UTF-8", 1254},
        {"he_IL", 1255},       {"ar_EG.UTF-8", 1256}, {"lt_LT", 1257}, {"lv_LV", 1257},
        {"et_EE.UTF-8", 1257}, {"vi_VN", 1258},       {"th_TH.UTF-8", 874}, {"de_DE@euro", 1252},
        {"en_US.UTF-8", 1252}, {"C.UTF-8", 1252},     {"POSIX", 1252}, {"", 1252},
        // Every language Windows gives a page of its own, by the script it is written in.
        {"sk_SK", 1250}, {"sl_SI", 1250}, {"hr_HR.UTF-8", 1250}, {"bs_BA", 1250}, {"ro_RO", 1250},
        {"sq_AL.UTF-8", 1250}, {"tk_TM", 1250}, {"sr_RS.UTF-8@latin", 1250}, {"sr_RS.UTF-8", 1251},
        {"sr_ME", 1251}, {"be_BY", 1251}, {"mk_MK", 1251}, {"kk_KZ.UTF-8", 1251}, {"ky_KG", 1251},
        {"mn_MN", 1251}, {"tg_TJ", 1251}, {"tt_RU", 1251}, {"ba_RU", 1251}, {"sah_RU", 1251},
        {"cv_RU", 1251}, {"os_RU", 1251}, {"az_AZ.UTF-8", 1254}, {"az_AZ@cyrillic", 1251},
        {"uz_UZ.UTF-8", 1254}, {"uz_UZ.UTF-8@cyrillic", 1251}, {"yi_US", 1255}, {"iw_IL", 1255},
        {"fa_IR.UTF-8", 1256}, {"fa_IR", 1256}, {"ur_PK.UTF-8", 1256}, {"ur_IN", 1256},
        {"ps_AF", 1256}, {"ug_CN", 1256}, {"sd_PK", 1256}, {"ckb_IQ", 1256}, {"ja_JP.UTF-8", 932},
        {"zh_CN.UTF-8", 936}, {"zh_SG", 936}, {"zh_TW.UTF-8", 950}, {"zh_HK", 950}, {"ko_KR.UTF-8", 949},
        {"fr_FR.UTF-8", 1252}, {"ca_ES@valencia", 1252}, {"ga_IE", 1252}, {"cy_GB", 1252},
    };
    for (const Case& c : cases) EXPECT_EQ(vb::CodePage::FromLocale(c.locale), c.page) << c.locale;
}

TEST(CodePage, TheSettingOverridesTheLocaleAndLcAllComesFirst) {
    struct Case {
        const char* setting;
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        int page;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "el_GR.UTF-8", 1253},
        {nullptr, nullptr, "ru_RU.UTF-8", "el_GR.UTF-8", 1251},
        {nullptr, "pl_PL.UTF-8", "ru_RU.UTF-8", "el_GR.UTF-8", 1250},
        {"1253", "en_US.UTF-8", nullptr, nullptr, 1253},
        {"1251", nullptr, nullptr, "el_GR", 1251},
        {"9999", nullptr, nullptr, "el_GR", 1253},  // an unknown page leaves the locale's
        {nullptr, nullptr, nullptr, nullptr, 1252},
        {nullptr, nullptr, nullptr, "fa_IR.UTF-8", 1256},
        {nullptr, "ur_PK.UTF-8", nullptr, nullptr, 1256},
        // A double-byte page has no chart: the text stays in 1252.
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", 1252},
        {nullptr, nullptr, "zh_CN.UTF-8", nullptr, 1252},
    };
    for (const Case& c : cases) {
        qvtest::ScopedEnv setting("QUORVANTA_CODEPAGE", c.setting);
        qvtest::ScopedEnv lcAll("LC_ALL", c.lcAll);
        qvtest::ScopedEnv lcCtype("LC_CTYPE", c.lcCtype);
        qvtest::ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(vb::CodePage::FromEnvironment(), c.page) << (c.setting ? c.setting : "-") << " " << (c.lang ? c.lang : "-");
    }
}

// The charts against the system's own converter, byte by byte, where iconv is there.
TEST(CodePage, TheChartsAgreeWithIconv) {
    if (std::system("iconv --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no iconv";
    // 1258 is left out: iconv joins its combining accents to the letter before them.
    for (int number : {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257}) {
        const vb::CodePage* page = vb::CodePage::Find(number);
        ASSERT_NE(page, nullptr) << number;
        vb::ScopedMachineCodePage machine(number);
        std::string defined;
        std::string expected;
        for (int b = 0x80; b < 0x100; ++b) {
            char32_t character = page->CharacterOf(static_cast<char>(b));
            if (character >= 0xF700 && character < 0xF800) continue;   // undefined above 0x9F
            if (character == static_cast<char32_t>(b) && b < 0xA0) continue;  // undefined C1 byte
            defined += static_cast<char>(b);
        }
        expected = vb::AnsiToUtf8(defined);
        qvtest::TempFolder folder;
        folder.Write("in.txt", defined);
        std::string command = "iconv -f CP" + std::to_string(number) + " -t UTF-8 '" + folder.File("in.txt") + "'";
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string converted;
        char buffer[1024];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) converted.append(buffer, n);
        EXPECT_EQ(::pclose(pipe), 0) << number;
        EXPECT_EQ(converted, expected) << number;
    }
}

// Letter case, letter tests, comparisons, patterns and sorting in three pages. The same bytes
// are Latin letters in 1252, Greek in 1253 and Cyrillic in 1251.
TEST(CodePage, LettersFoldCompareAndSortAsTheMachinesPageSays) {
    struct Case {
        int page;
        std::string_view text;
        std::string_view upper;
        std::string_view lower;
        std::string_view same;      // equal to `text` in text compare
        std::string_view different; // another letter there, not equal
        char letter;                // a letter in this page
        char notLetter;             // a sign in this page
    };
    const Case cases[] = {
        // "Çé" / "ÇÉ" / "çé"; ü and Ü pair up; ÷ is a sign.
        {1252, "\xC7\xE9", "\xC7\xC9", "\xE7\xE9", "\xE7\xC9", "\xE7\xEA", '\xDC', '\xF7'},
        // "χρόνος" / "ΧΡΌΝΟΣ" / "χρόνοσ"; the final sigma folds to the capital; ό is not ά.
        {1253, "\xF7\xF1\xFC\xED\xEF\xF2", "\xD7\xD1\xBC\xCD\xCF\xD3", "\xF7\xF1\xFC\xED\xEF\xF3",
         "\xD7\xF1\xBC\xED\xEF\xF3", "\xF7\xF1\xDC\xED\xEF\xF2", '\xF7', '\xA3'},
        // "время" / "ВРЕМЯ" / "время"; ё (0xB8) is a letter here, a cedilla in 1252.
        {1251, "\xE2\xF0\xE5\xEC\xFF", "\xC2\xD0\xC5\xCC\xDF", "\xE2\xF0\xE5\xEC\xFF", "\xC2\xF0\xE5\xCC\xDF",
         "\xE2\xF0\xB8\xEC\xFF", '\xB8', '\xB9'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        vb::ScopedMachineCodePage machine(c.page);
        EXPECT_EQ(vb::UCase(c.text), c.upper);
        EXPECT_EQ(vb::LCase(c.upper), c.lower);
        EXPECT_EQ(vb::StrComp(c.text, c.same, vb::CompareMethod::Text), 0);
        EXPECT_NE(vb::StrComp(c.text, c.different, vb::CompareMethod::Text), 0);
        EXPECT_NE(vb::StrComp(c.text, c.same, vb::CompareMethod::Binary), 0);
        EXPECT_EQ(vb::InStr(1, std::string("x = ") + std::string(c.same), c.text, vb::CompareMethod::Text), 5);
        EXPECT_EQ(vb::InStr(1, std::string("x = ") + std::string(c.different), c.text, vb::CompareMethod::Text), 0);
        // Like: the pattern's letters and ranges fold as the text compare does.
        std::string pattern = std::string(c.text.substr(0, 1)) + "*";
        vbide::TextSearch like(pattern, false, false, true);
        EXPECT_TRUE(like.FindIn(c.same, 0, c.same.size()).has_value());
        EXPECT_TRUE(qv::VbIdentifier::IsLetter(c.letter));
        EXPECT_FALSE(qv::VbIdentifier::IsLetter(c.notLetter));
        EXPECT_EQ(qv::VbIdentifier::Valid(std::string(1, c.letter) + "1"), std::string(1, c.letter) + "1");
        EXPECT_EQ(qv::VbIdentifier::Valid(std::string(1, c.notLetter) + "1"), "N" + std::string(1, c.notLetter) + "1");
        // Sorted lists: the two cases of a word sort together, before a later letter.
        EXPECT_EQ(ui::CompareListText(std::string(c.text), std::string(c.same)), 0);
        EXPECT_TRUE(ui::SortsBefore(std::string(c.upper), std::string(c.text) + "a"));
        // The terminal shows the page's characters; the bytes come back unchanged.
        EXPECT_EQ(vb::Utf8ToAnsi(vb::AnsiToUtf8(c.text)), c.text);
    }
}

TEST(CodePage, TheTerminalShowsGreekAndCyrillicText) {
    {
        vb::ScopedMachineCodePage greek(1253);
        EXPECT_EQ(vb::AnsiToUtf8("\xD7\xF1\xFC\xED\xEF\xF2"), "Χρόνος");
        EXPECT_EQ(vb::Utf8ToAnsi("Χρόνος"), "\xD7\xF1\xFC\xED\xEF\xF2");
        EXPECT_EQ(vb::Utf8ToAnsi("Время"), "?????");
    }
    vb::ScopedMachineCodePage cyrillic(1251);
    EXPECT_EQ(vb::AnsiToUtf8("\xC2\xF0\xE5\xEC\xFF"), "Время");
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(vb::Utf8ToAnsi(vb::AnsiToUtf8(all)), all);
    vb::ScopedMachineCodePage thai(874);  // a page with many undefined bytes
    EXPECT_EQ(vb::Utf8ToAnsi(vb::AnsiToUtf8(all)), all);
}

}  // namespace
