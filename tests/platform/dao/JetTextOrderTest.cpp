// The engine's text order on pairs that the table of ASCII weights decides alone and on pairs it
// hands to the sort keys (hyphens, apostrophes, letters beyond ASCII), in ANSI and in UTF-8.
#include "platform/dao/JetTextOrder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/vb/CodePage.h"

namespace {

int Sign(int x) { return (x > 0) - (x < 0); }

TEST(JetTextOrder, OrdersAsTheEngineDoes) {
    vb::ScopedMachineCodePage page(1252);
    struct Case {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"ann smith", "ANN SMITH  ", 0},
        {"name_42", "NAME_42 ", 0},
        {"abc", "abd", -1},
        {"ab", "abc", -1},
        {"a b", "ab", -1},          // a blank before a letter
        {"a1", "aa", -1},           // digits before letters
        {"a!", "a1", -1},           // signs before digits
        {"coop", "co-op", -1},      // a hyphen tells apart only when nothing else does
        {"co-op", "cop", -1},       // and is passed over at first
        {"Bottom-Dollar", "B's", -1},
        {"co", "co-op", -1},
        {"B\xF3lido", "Bottom", -1},  // an accented letter with its base letter
        {"Cote", "Cot\xE9", -1},
        {"\xC1" "baco", "zebra", -1},
        {"\xE1" "baco  ", "\xC1" "BACO", 0},
        {"stra\xDF" "e", "strasse", 1},
        {"n\xE9" "e", "NEE", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        EXPECT_EQ(Sign(dao::JetTextOrder::Compare(c.a, c.b)), c.order);
        EXPECT_EQ(Sign(dao::JetTextOrder::Compare(c.b, c.a)), -c.order);
        EXPECT_EQ(Sign(dao::JetTextOrder::CompareUtf8(vb::AnsiToUtf8(c.a), vb::AnsiToUtf8(c.b))), c.order);
    }
}

// Every pair of a mixed set orders alike in ANSI and UTF-8, and the order is transitive.
TEST(JetTextOrder, AnsiAndUtf8AgreeOnEveryPair) {
    vb::ScopedMachineCodePage page(1252);
    const std::vector<std::string> texts{"", " ", "a", "A ", "ab", "a-b", "ab-", "a'b", "B's", "Bottom", "B\xF3lido",
                                         "coop", "co-op", "1", "9", "\xB2", "-", "!", "a b", "\xDF", "ss", "\xC6", "ae",
                                         "zebra", "\xC1" "baco", "x\xE9", "xe", "xf"};
    for (const auto& a : texts)
        for (const auto& b : texts) {
            const int ansi = Sign(dao::JetTextOrder::Compare(a, b));
            EXPECT_EQ(Sign(dao::JetTextOrder::CompareUtf8(vb::AnsiToUtf8(a), vb::AnsiToUtf8(b))), ansi) << a << " | " << b;
            for (const auto& c : texts) {
                if (ansi < 0 && Sign(dao::JetTextOrder::Compare(b, c)) < 0) {
                    EXPECT_LT(dao::JetTextOrder::Compare(a, c), 0) << a << " < " << b << " < " << c;
                }
            }
        }
}

// Text in UTF-8 orders as its text in the page does, in every page, where the page holds it whole:
// ASCII, Latin-1, beyond Latin-1, bytes that are no UTF-8, in letter case and trailing-blank
// variants. Where it holds characters the page lacks, those decide, and the order stays one
// order: sorted by it, every text comes before every later one.
TEST(JetTextOrder, Utf8OrdersAsItsTextInThePage) {
    const std::vector<std::string> cities{"K\u00F6ln", "\u00C5rhus", "Gda\u0144sk", "\u0141\u00F3d\u017A", "S\u00E3o Paulo",
                                          "Z\u00FCrich", "Plze\u0148", "Krak\u00F3w", "Besan\u00E7on", "\u0391\u03B8\u03AE\u03BD\u03B1",
                                          "\u041C\u043E\u0441\u043A\u0432\u0430", "\u0639\u0644\u06CC", "\u0639\u0644\u064A",
                                          "\u0E01\u0E23\u0E38\u0E07", "Gdansk", "Koln", "co-op", "coop", "stra\u00DFe", "strasse",
                                          "\u00C6on", "x\u00B2", "x2", "x?", "abc", "ab-c", "",
                                          // no UTF-8: cut short, a byte that does not go on, a long form of '!'
                                          "G\xC3", "G\xC3(", "G\xC0\xA1", "G!"};
    std::vector<std::string> texts;
    for (const std::string& city : cities) {
        texts.push_back(city);
        texts.push_back(city + "  ");
        std::string upper = city, lower = city;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        texts.push_back(upper);
        texts.push_back(lower);
    }
    for (int number : {874, 1250, 1251, 1252, 1253, 1254, 1256, 1257}) {
        vb::ScopedMachineCodePage page(number);
        for (const auto& a : texts)
            for (const auto& b : texts) {
                bool lostA = false, lostB = false;
                const int ansi =
                    Sign(dao::JetTextOrder::Compare(vb::Utf8ToAnsi(a, lostA), vb::Utf8ToAnsi(b, lostB)));
                const int utf8 = Sign(dao::JetTextOrder::CompareUtf8(a, b));
                EXPECT_EQ(utf8, -Sign(dao::JetTextOrder::CompareUtf8(b, a))) << number << ": " << a << " | " << b;
                if (!lostA && !lostB) {
                    EXPECT_EQ(utf8, ansi) << number << ": " << a << " | " << b;
                }
            }
        std::vector<std::string> sorted;
        for (const auto& text : texts) {
            auto at = sorted.begin();
            while (at != sorted.end() && dao::JetTextOrder::CompareUtf8(*at, text) <= 0) ++at;
            sorted.insert(at, text);
        }
        for (size_t i = 0; i < sorted.size(); ++i)
            for (size_t j = i + 1; j < sorted.size(); ++j)
                EXPECT_LE(dao::JetTextOrder::CompareUtf8(sorted[i], sorted[j]), 0)
                    << number << ": " << sorted[i] << " | " << sorted[j];
    }
}

// Characters no code page holds tell texts apart, letter case aside, and sort by themselves: a
// Latin letter with an accent with its base letter, after it.
TEST(JetTextOrder, CharactersBeyondThePageTellTextsApart) {
    vb::ScopedMachineCodePage page(1256);
    const std::string yeh = "\u0639\u0644\u06CC", question = "\u0639\u0644?", hamza = "\u0639\u0644\u0626";
    EXPECT_NE(dao::JetTextOrder::CompareUtf8(yeh, question), 0);
    EXPECT_NE(dao::JetTextOrder::CompareUtf8(yeh, hamza), 0);
    EXPECT_EQ(dao::JetTextOrder::CompareUtf8(yeh, yeh + "  "), 0);
    vb::ScopedMachineCodePage latin(1252);
    EXPECT_EQ(dao::JetTextOrder::CompareUtf8("Gda\u0144sk", "GDA\u0143SK "), 0);
    EXPECT_NE(dao::JetTextOrder::CompareUtf8("Gda\u0144sk", "Gda\u015Bsk"), 0);
    EXPECT_EQ(dao::JetTextOrder::CompareUtf8("\u0416\u03A9", "\u0436\u03C9"), 0);
    EXPECT_GT(dao::JetTextOrder::CompareUtf8("Gda\u0144sk", "Gdansk"), 0);
    EXPECT_LT(dao::JetTextOrder::CompareUtf8("Gda\u0144sk", "Gdao"), 0);
}

}  // namespace
