// The naming pass over a wizard form's code: whole identifiers only, in code only, with the type
// characters a convention's names bring.
#include <gtest/gtest.h>

#include "wizardbuilder/IdentifierRename.h"

namespace {

using qv::IdentifierRename;

struct RenameCase {
    const char* what;
    const char* code;
    const char* expected;
};

// Two of the new names bring a type character and two bring none, so the cases can show both
// outcomes: iStep% gives up its own character for that of nStep%, while iIndex& hands its "&" on
// to lngIndex.
const IdentifierRename::Table Renames = {
    {"iStep", "nStep%"}, {"iIndex", "lngIndex"}, {"sShowIntro", "strShowIntro$"}, {"ctlTemp", "oTemp"}};

class IdentifierRenameTest : public ::testing::TestWithParam<RenameCase> {};

TEST_P(IdentifierRenameTest, RenamesWholeIdentifiersInCodeOnly) {
    EXPECT_EQ(IdentifierRename::Apply(GetParam().code, Renames), GetParam().expected);
}

// Each row is run through the same table, so a row without a listed name, such as "Dim x$ As
// String", shows what the pass does to code on its own. The characters & and ! are the delicate
// ones: each can be a type character, an operator or part of a literal, and what stands around it
// decides.
const RenameCase Cases[] = {
    {"a declaration loses the new name's type character before As", "Dim iStep As Integer",
     "Dim nStep As Integer"},
    {"a use keeps it", "iStep = iStep + 1", "nStep% = nStep% + 1"},
    {"a parameter's own type character gives way to the new one", "Sub Show(iStep%)", "Sub Show(nStep%)"},
    {"a name without a type character keeps its own", "iIndex& = 1", "lngIndex& = 1"},
    {"and drops it before As", "Dim iIndex& As Long", "Dim lngIndex As Long"},
    {"a longer name is not touched", "iStepCount = iIndexes + xiStep", "iStepCount = iIndexes + xiStep"},
    {"letter case must match", "ISTEP = istep", "ISTEP = istep"},
    {"strings keep the name", "MsgBox \"iStep\" & iStep", "MsgBox \"iStep\" & nStep%"},
    {"doubled quotes stay inside the string", "s = \"a \"\"iStep\"\" b\" & iStep",
     "s = \"a \"\"iStep\"\" b\" & nStep%"},
    {"comments keep the name", "iStep = 1 ' iStep counts", "nStep% = 1 ' iStep counts"},
    {"a Rem comment too", "Rem iStep\r\n  iStep = 2", "Rem iStep\r\n  nStep% = 2"},
    {"a comment runs on after a continuation", "' iStep _\r\niStep\r\niStep",
     "' iStep _\r\niStep\r\nnStep%"},
    {"a concatenation with Asc is no declaration", "s = x & Asc(c) & sShowIntro$ & Ascii",
     "s = x & Asc(c) & strShowIntro$ & Ascii"},
    {"any identifier before a type character and As loses it", "Dim x$ As String, y% As Integer",
     "Dim x As String, y As Integer"},
    {"As must be a whole word", "Dim x% Ascending", "Dim x% Ascending"},
    {"hexadecimal literals are no names", "c = &H8000& And iIndex", "c = &H8000& And lngIndex"},
    {"a member after a dot is renamed as a whole identifier", "Set ctlTemp = Me.ctlTemp",
     "Set oTemp = Me.oTemp"},
    {"the bang operator is no type character", "x = rs!iStep + ctlTemp!Name", "x = rs!nStep% + oTemp!Name"},
    {"line breaks and blanks stay", "\tiStep  =  1\r\n\r\niIndex = 2\r\n", "\tnStep%  =  1\r\n\r\nlngIndex = 2\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, IdentifierRenameTest, ::testing::ValuesIn(Cases));

}  // namespace

namespace {

// Names a table gives that would meet: each other's, or a name the code keeps.
struct DistinctCase {
    const char* what;
    IdentifierRename::Table renames;
    std::vector<std::string> expected;
};

class IdentifierDistinctTest : public ::testing::TestWithParam<DistinctCase> {};

// The code uses the names Show, iStep, iIndex, ctlTemp and Controls, and has i2 only in its
// comment. The results are compared in the order of the table, so an earlier entry keeps its name
// and a later one has to give way.
TEST_P(IdentifierDistinctTest, GivesEveryNewNameItsOwn) {
    const char* code = "Private Sub Show(iStep%)\r\n    Dim iIndex As Integer, ctlTemp As Control\r\n"
                       "    For Each ctlTemp In Controls: iIndex = iStep: Next ' i2 in a comment\r\nEnd Sub\r\n";
    std::vector<std::string> names;
    for (const auto& [from, to] : IdentifierRename::Distinct(code, GetParam().renames)) names.push_back(to);
    EXPECT_EQ(names, GetParam().expected);
}

// In the numbered case "i%" is given first. "i" is the same name without its type character and
// becomes "i2". "I%" then meets "i" in another letter case, finds 2 taken as well and becomes
// "I3%". In the exchange of iStep and iIndex both old names disappear from the code, so neither
// blocks the other.
const DistinctCase DistinctCases[] = {
    {"distinct names stay", {{"iStep", "nStep%"}, {"iIndex", "nIndex"}}, {"nStep%", "nIndex"}},
    {"a fixed name is numbered from 2, before its type character",
     {{"iStep", "i%"}, {"iIndex", "i"}, {"ctlTemp", "I%"}}, {"i%", "i2", "I3%"}},
    {"a name the code keeps is not given, in any letter case", {{"ctlTemp", "controls"}}, {"controls2"}},
    {"a renamed name may be given again", {{"iStep", "iIndex"}, {"iIndex", "iStep"}}, {"iIndex", "iStep"}},
    {"a name only in a comment is free", {{"iStep", "i2"}}, {"i2"}},
    {"a name VB reserves is made valid first", {{"iStep", "Dim"}, {"iIndex", "Dim_"}}, {"Dim_", "Dim_2"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, IdentifierDistinctTest, ::testing::ValuesIn(DistinctCases));

}  // namespace
