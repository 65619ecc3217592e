/*
 * Checks how Type[name] tokens in code text are turned into names, how the SQL variable is named,
 * how DAO type codes map to ADO ones and which names count as system names. The naming functions
 * read one shared current convention instead of taking it as an argument, so a test installs its
 * convention through test::ScopedNaming before the first call. Expansion rewrites the string it is
 * given and also returns it, so its tests look at the string after the call.
 */
#include "naming/basNaming.h"

#include <gtest/gtest.h>

#include "naming/NamingTestConventions.h"
#include "platform/vb/Error.h"

namespace qv {
namespace {

TEST(basNaming, TokenExpansion) {
    test::ScopedNaming naming(test::ExampleConvention());
    struct Case { const char* text; const char* expected; };
    // The type word is matched in its exact case, and also at the tail of a longer word: MyLong[3]
    // keeps My and expands Long[3] to l3. Double[x] gets v, the prefix of the fallback rule. An
    // unclosed token stays as text without stopping the ones after it.
    for (Case c : std::vector<Case>{
             {"Dim String[Msg] As String", "Dim sMsg As String"},
             {"Long[Count] = Long[Count] + 1", "lCount = lCount + 1"},
             {"String[first name]", "sFirstName"},
             {"Long[n] & String[s]", "lN & sS"},
             {"String[]", "s"},
             {"MyLong[3]", "Myl3"},
             {"string[x] UDT[x]", "string[x] UDT[x]"},
             {"Double[x]", "vX"},
             {"String[abc", "String[abc"},
             {"String[abc Long[x]", "String[abc lX"},
             // Inner tokens first; a token never spans a line break.
             {"String[Long[x]]", "sLX"},
             {"Long[String[first name]] = 1", "lSFirstName = 1"},
             {"String[a\r\nb] Long[c]", "String[a\r\nb] lC"},
             {"String[a\nb]", "String[a\nb]"},
             {"Long[a[b]]", "Long[a[b]]"},
             {"Long[a] String[b", "lA String[b"},
             {"String[", "String["},
             {"", ""},
         }) {
        std::string text = c.text;
        // Must run before the next check, which reads the same string after it was changed in
        // place.
        EXPECT_EQ(basNaming::NamingTokensExpand(text), c.expected) << c.text;
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(basNaming, TokenExpansionNeverRescansWhatItInserted) {
    auto convention = test::ExampleConvention();
    // A fixed name that looks like a token: expanding it again would never end.
    convention->Exclusions.Add("String", "String[x]");
    test::ScopedNaming naming(std::move(convention));
    std::string text = "a = String[y] & String[z]";
    EXPECT_EQ(basNaming::NamingTokensExpand(text), "a = String[x] & String[x]");
}

TEST(basNaming, TokenExpansionKeepsWhatWasExpandedWhenTheEngineFails) {
    // There is a rule for Long but no fallback, so String[b] raises the error. Work runs from left
    // to right: Long[a] is already la, without a capital because a new clsNaming has
    // CapitaliseNames off, and Long[c] is not reached.
    auto convention = std::make_unique<clsNaming>();
    test::AddRule(convention->Variables, "Long", "l");
    test::ScopedNaming naming(std::move(convention));
    std::string text = "Long[a] String[b] Long[c]";
    EXPECT_THROW(basNaming::NamingTokensExpand(text), vb::Error);
    EXPECT_EQ(text, "la String[b] Long[c]");
}

TEST(basNaming, SQLVariable) {
    test::ScopedNaming naming(test::ExampleConvention());
    EXPECT_EQ(basNaming::SQLVariable(true), "Dim sSQL As String");
    EXPECT_EQ(basNaming::SQLVariable(false), "sSQL");
}

TEST(basNaming, NoConventionLoadedIsObjectNotSet) {
    // Leaves no convention loaded. The old one is kept here and handed back at the end for
    // whatever runs next.
    auto previous = basNaming::NamingRelease();
    try {
        basNaming::SQLVariable(false);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::err::ObjectVariableNotSet);
    }
    basNaming::NamingUse(std::move(previous));
}

TEST(basNaming, DAOTypeToADOType) {
    struct Case { long dao; long ado; };
    // The last five rows are codes without a mapping, which come back unchanged. Two codes may
    // share a result: 7 and 21 both give 5.
    for (Case c : std::vector<Case>{{1, 11},   {2, 17},   {3, 2},    {4, 3},   {5, 6},   {6, 4},
                                    {7, 5},    {8, 7},    {9, 128},  {10, 202}, {11, 205},
                                    {12, 203}, {15, 72},  {16, 20},  {17, 204}, {18, 129},
                                    {19, 131}, {20, 14},  {21, 5},   {22, 134}, {23, 135},
                                    {0, 0},    {13, 13},  {14, 14},  {24, 24},  {-3, -3}})
        EXPECT_EQ(basNaming::DAOTypeToADOType(c.dao), c.ado) << c.dao;
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(basNaming, NamingSystemExists) {
    auto convention = std::make_unique<clsNaming>();
    convention->SystemNames.Add("Switchboard Items", "Switchboard Items");
    test::ScopedNaming naming(std::move(convention));
    struct Case { const char* name; bool expected; };
    // The ~sq_ name is not in SystemNames and still counts; case matters for both kinds.
    for (Case c : std::vector<Case>{{"Switchboard Items", true}, {"switchboard items", false},
                                    {"~sq_cForm1", true}, {"~SQ_cForm1", false},
                                    {"Orders", false}, {"", false}})
        EXPECT_EQ(basNaming::NamingSystemExists(c.name), c.expected) << c.name;
}

}  // namespace
}  // namespace qv
