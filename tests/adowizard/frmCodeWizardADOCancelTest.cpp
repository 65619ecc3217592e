// A report answered while the ADO code wizard generates its code: Cancel keeps the code the page
// showed before, through the real dialog with a stand-in chooser whose find choice names a field
// the chosen table does not have.
#include <gtest/gtest.h>

#include "adowizard/WizardFixture.h"
#include "platform/ui/TextBox.h"

namespace qv {
namespace {

class frmCodeWizardADOCancelTest : public qvtest::WizardFixture {};

// The find is reported once; Cancel shows nothing half-built (the find's opening lines without
// its locate line, in the wrapper); Continue shows the find without the line it could not write.
TEST_F(frmCodeWizardADOCancelTest, ACancelledGenerationKeepsTheCodeShown) {
    ToFunctionPage(SqliteString());
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "Continue" : "Cancel");
        chooser.findMethod = "Find:Qty";
        if (wizard.CurrentStep() == 8) {
            wizard.cmdNavBack.Click();
            wizard.cmdNavNext.Click();
        } else {
            NextPath(9);
        }
        ASSERT_EQ(wizard.CurrentStep(), 8) << ReportsText();
        const std::string shown = wizard.txtCode.Text();
        ASSERT_NE(shown.find(".Find \""), std::string::npos) << shown;
        ASSERT_TRUE(reports.empty()) << ReportsText();

        wizard.cmdNavBack.Click();
        chooser.findMethod = "Find:Nobody";
        reportAnswer = answer;
        wizard.cmdNavNext.Click();
        ASSERT_EQ(wizard.CurrentStep(), 8);
        ASSERT_EQ(reports.size(), 1u) << ReportsText();
        EXPECT_EQ(reports[0].procedure, "CodeCreateFind");
        const std::string code = wizard.txtCode.Text();
        if (answer) {
            EXPECT_EQ(code.find(".Find \""), std::string::npos) << code;
            EXPECT_NE(code.find(".Open"), std::string::npos) << code;
        } else {
            EXPECT_EQ(code, shown);
        }
        reports.clear();
        reportAnswer = true;
    }
}

}  // namespace
}  // namespace qv
