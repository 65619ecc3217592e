/*
 * Compares the VB text that StatusCode generates for a status display in a record loop. Open
 * returns the set-up lines and adds the matching Dim lines to the declarations of the CodeSections
 * it is given, while Update returns the lines that count a record and show the progress. Each test
 * first puts a naming convention in force, because the variable names in the text depend on it.
 * Expected text is spelled out in full for intervals 0 to 5 in ADO and DAO, and declarations,
 * set-up and update are finally joined in that order and checked as VB.
 */
#include "codegen/StatusCode.h"

#include <gtest/gtest.h>

#include "naming/NamingTestConventions.h"
#include "support/CrLfLines.h"
#include "support/VbChecker.h"

namespace qv {
namespace {

using qvtest::CrLfLines;

// The example convention with prefixes for every type the status code uses.
std::unique_ptr<clsNaming> StatusConvention() {
    auto naming = test::ExampleConvention();
    // These two rules supply the prefixes of iPercent and dTimeCheck in the expected text. The l
    // of lCounter and the s of sStatus have to come from the example convention itself.
    test::AddRule(naming->Variables, "Integer", "i");
    test::AddRule(naming->Variables, "Double", "d");
    return naming;
}

CodeOptions Status(CodeDialect dialect, int interval) {
    CodeOptions options;
    options.dialect = dialect;
    options.status = true;
    options.statusInterval = interval;
    options.verb = "Looping";
    return options;
}

// Default options leave the status off, so Open must not touch the declarations either, or the
// generated code would hold Dim lines for variables it does not use.
TEST(StatusCode, OffWritesNothing) {
    test::ScopedNaming naming(StatusConvention());
    CodeSections sections;
    EXPECT_EQ(StatusCode::Open(CodeOptions{}, "rsOrders", sections), "");
    EXPECT_EQ(StatusCode::Update(CodeOptions{}), "");
    EXPECT_EQ(sections.declarations, "");
}

TEST(StatusCode, SetUpPerIntervalInBothDialects) {
    test::ScopedNaming naming(StatusConvention());
    struct Case {
        int interval;
        std::string extraLines;
        const char* extraDeclaration;
    };
    // Interval 3 derives its step from the record count: 200 records give 200 / 20 = 10. With 5
    // records 0.25 is stored in a Long as 0, and Mod 0 would fail at run time, hence the line that
    // raises the step to 1.
    for (const Case& c : std::vector<Case>{
             {0, "", nullptr},
             {1, "", nullptr},
             {2, "", "Dim iPercentPrev As Integer"},
             {3, CrLfLines({"\tlStatusStep = lRecordCount / 20", "\tIf lStatusStep = 0 Then lStatusStep = 1"}),
              "Dim lStatusStep As Long"},
             {4, CrLfLines({"\tdTimeCheck = Timer()"}), "Dim dTimeCheck As Double"},
             {5, CrLfLines({"\tdTimeCheck = Timer()"}), "Dim dTimeCheck As Double"},
         }) {
        for (CodeDialect dialect : {CodeDialect::ADO, CodeDialect::DAO}) {
            CodeSections sections;
            const std::string lines = StatusCode::Open(Status(dialect, c.interval), "rsOrders", sections);
            // DAO needs MoveLast first, because its RecordCount covers just the records visited so
            // far.
            EXPECT_EQ(lines, CrLfLines({"'Setup status"}) +
                                 (dialect == CodeDialect::DAO ? CrLfLines({"\trsOrders.MoveLast"}) : "") +
                                 CrLfLines({"\tlRecordCount = rsOrders.RecordCount"}) + c.extraLines +
                                 CrLfLines({"\tlCounter = 0", "\t'ctlStatus = \"\"", ""}))
                << c.interval;
            std::string declarations = CrLfLines({"'Status variables", "Dim lRecordCount As Long",
                                              "Dim iPercent As Integer", "Dim sStatus As String"});
            if (c.extraDeclaration) declarations += CrLfLines({c.extraDeclaration});
            EXPECT_EQ(sections.declarations, declarations + CrLfLines({"Dim lCounter As Long"})) << c.interval;
        }
    }
}

TEST(StatusCode, UpdatePerInterval) {
    test::ScopedNaming naming(StatusConvention());
    const std::string head = CrLfLines({"", "'Update the status", "'Increment counter & calculate percentage complete",
                                    "\tlCounter = lCounter + 1", "\tiPercent = Int((lCounter/lRecordCount)*100)"});
    auto status = [](const char* indent) {
        const std::string i = indent;
        return CrLfLines({(i + "sStatus = \"\"").c_str(),
                      (i + "sStatus = sStatus & \"Looping record\" & Str$(lCounter)").c_str(),
                      (i + "sStatus = sStatus & \" of\" & Str$(lRecordCount) & \",\" & Str$(iPercent) & \"% complete.\"").c_str(),
                      (i + "'ctlStatus = sStatus").c_str(), (i + "DoEvents").c_str()});
    };
    struct Case { int interval; std::string test; std::string closing; };
    // An empty test means the status lines run for every record, so they stand one tab deep
    // instead of two. Interval 2 stores the percentage after End If, ready for the next record's
    // comparison.
    for (const Case& c : std::vector<Case>{
             {0, "", ""},
             {1, CrLfLines({"\tIf lCounter Mod 10 = 0 Then"}), CrLfLines({"\tEnd If"})},
             {2, CrLfLines({"\tIf iPercent <> iPercentPrev Then"}), CrLfLines({"\tEnd If", "\tiPercentPrev = iPercent"})},
             {3, CrLfLines({"\tIf lCounter Mod lStatusStep = 0 Then"}), CrLfLines({"\tEnd If"})},
             {4, CrLfLines({"\tIf (Timer() - dTimeCheck) > 0.5 Then"}), CrLfLines({"\t\tdTimeCheck = Timer()", "\tEnd If"})},
             {5, CrLfLines({"\tIf (Timer() - dTimeCheck) > 1 Then"}), CrLfLines({"\t\tdTimeCheck = Timer()", "\tEnd If"})},
         }) {
        for (CodeDialect dialect : {CodeDialect::ADO, CodeDialect::DAO}) {
            const std::string lines = StatusCode::Update(Status(dialect, c.interval));
            EXPECT_EQ(lines, head + c.test + status(c.test.empty() ? "\t" : "\t\t") + c.closing + CrLfLines({""}))
                << c.interval;
            // Set-up and update together are code the IDE accepts.
            CodeSections sections;
            const std::string open = StatusCode::Open(Status(dialect, c.interval), "rsOrders", sections);
            // rsOrders is passed by name because the joined text uses it without declaring it.
            EXPECT_EQ(qvtest::CheckVb(sections.declarations + open + lines, {true, {"rsOrders"}}),
                      std::vector<std::string>{})
                << c.interval;
        }
    }
}

}  // namespace
}  // namespace qv
