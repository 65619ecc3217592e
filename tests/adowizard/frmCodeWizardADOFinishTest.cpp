// The finish panel of the ADO code wizard on the sample project: the destinations offered for the
// chosen function, the names refused before anything is added, and the code placed where chosen.
#include <gtest/gtest.h>

#include "adowizard/WizardFixture.h"
#include "datasource/ctlCodeFunction.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Tab.h"
#include "platform/ui/TabStrip.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBProject.h"

namespace qv {
namespace {

class frmCodeWizardADOFinishTest : public qvtest::WizardFixture {
protected:
    frmCodeWizardADOFinishTest() : WizardFixture(false) {}

    // The finish panel for the function of tab `tab`, option `index`, on "Order Lines".
    void ToFinish(const char* tab, const char* array, int index) {
        ToFunctionPage(SqliteString(), "Order Lines");
        wizard.ctlCodeFunction1.tabFunction.Tabs().Item(tab).SetSelected(true);
        wizard.ctlCodeFunction1.Option(array, index).Click();
        for (int i = 0; i < 10 && wizard.CurrentStep() != frmCodeWizardADO::FinishStep; ++i) wizard.cmdNavNext.Click();
        ASSERT_EQ(wizard.CurrentStep(), frmCodeWizardADO::FinishStep) << StatusText() << ReportsText();
    }
    vbide::VBComponents& Components() { return vbe.ActiveVBProject()->VBComponents(); }

};

TEST_F(frmCodeWizardADOFinishTest, ANewModuleForATypeAndTheCodeInIt) {
    ToFinish("UDT", "optUDT", 0);
    EXPECT_EQ(wizard.optCodeComplete(3).Caption(), "Create new module:");
    EXPECT_TRUE(wizard.optCodeComplete(3).Enabled());
    EXPECT_TRUE(wizard.optCodeComplete(2).Enabled());
    EXPECT_EQ(wizard.txtComponent.Text(), "basOrderLines");
    const long before = Components().Count();
    wizard.optCodeComplete(3).Click();
    wizard.cmdNavNext.Click();
    ASSERT_EQ(Components().Count(), before + 1);
    auto module = Components().Item("basOrderLines")->CodeModule();
    EXPECT_NE(module->Lines(1, module->CountOfLines()).find("Private Type tOrderLines"), std::string::npos);
    EXPECT_FALSE(wizard.Visible());
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

TEST_F(frmCodeWizardADOFinishTest, NamesRefusedBeforeAnythingIsAdded) {
    ToFinish("Class", "optProperties", 0);
    EXPECT_EQ(wizard.optCodeComplete(3).Caption(), "Create new class:");
    EXPECT_EQ(wizard.txtComponent.Text(), "clsOrderLines");
    const long before = Components().Count();
    wizard.optCodeComplete(3).Click();
    struct Case {
        const char* name;
        const char* message;
        bool finishEnabled;
    };
    for (const Case& c : {Case{"modSample", "Already exists", false}, Case{"", "Please enter a name", true},
                          Case{"9 Lives", "Please enter a valid name", true}}) {
        SCOPED_TRACE(c.name);
        wizard.txtComponent.SetText(c.name);
        EXPECT_EQ(wizard.cmdNavNext.Enabled(), c.finishEnabled);
        if (c.finishEnabled) wizard.cmdNavNext.Click();
        EXPECT_EQ(StatusText(), c.message);
        EXPECT_EQ(Components().Count(), before) << "nothing added";
        EXPECT_EQ(wizard.CurrentStep(), frmCodeWizardADO::FinishStep);
    }
    wizard.txtComponent.SetText("clsLines");
    wizard.cmdNavNext.Click();
    EXPECT_EQ(Components().Count(), before + 1);
    EXPECT_EQ(Components().Item("clsLines")->Type(), vbide::ComponentType::ClassModule);
}

TEST_F(frmCodeWizardADOFinishTest, CopyToClipboardByDefault) {
    ui::Clipboard::SetText("old");
    ToFinish("UDT", "optUDT", 1);
    EXPECT_TRUE(wizard.optCodeComplete(0).Value());
    EXPECT_FALSE(wizard.optCodeComplete(1).Enabled()) << "no code pane is open";
    wizard.cmdNavNext.Click();
    EXPECT_EQ(ui::Clipboard::GetText(), wizard.txtCode.Text());
}

}  // namespace
}  // namespace qv
