// The template we ship: the IDE stand-in reads it and writes it back unchanged, and it holds what
// the Wizard tab and the layout operations rely on, where the layout puts it.
#include <gtest/gtest.h>

#include "wizardbuilder/WizardFixture.h"

namespace wizardtest {

// Guards the shipped template against changes that would break the tab. One test loads it, reads
// it through designer and code module and saves a copy that must equal the original; the other
// compares the place and container of each standard control, and a few code lines, with fixed
// values. Both read the template directly, without creating a wizard from it, so a layout change
// has to be made in the template and in the table here.
TEST_F(WizardTest, TheTemplateIsWrittenBackByteForByte) {
    auto component = project->VBComponents().AddFile(TemplatePath());
    // Stops here with the loader's own message, as nothing below makes sense on a form that did
    // not load.
    ASSERT_TRUE(component->IsLoaded()) << component->LoadError();
    // Read through the designer and the code module as the tab does, then written elsewhere.
    FormOf(*component)->VBControls().Count();
    // The result is not needed; the call makes the code module get read before the form is saved.
    component->CodeModule()->Members();
    component->SaveAs(root.File("copy.frm"));
    EXPECT_EQ(root.Read("copy.frm"), qvtest::TempFolder::ReadFile(TemplatePath()));
    // Visual Basic keeps a form's binary data in an .frx file beside it; the copy must come out
    // without one.
    EXPECT_FALSE(fs::exists(root.File("copy.frx")));
    // The custom property that marks the template is still readable after the save.
    EXPECT_EQ(component->ReadProperty("WizardManager"), "Sample");
}

TEST_F(WizardTest, TheTemplateHoldsTheStandardControlsWhereTheLayoutPutsThem) {
    auto component = project->VBComponents().AddFile(TemplatePath());
    auto form = FormOf(*component);
    // ScaleMode 3 is Visual Basic's pixel scale, so the sizes below are in pixels.
    EXPECT_EQ(vbide::PropertyLong(form->Properties().Item("ScaleMode").Value()), 3);
    EXPECT_EQ(vbide::PropertyDouble(form->Properties().Item("ScaleWidth").Value()), 497);
    EXPECT_EQ(vbide::PropertyDouble(form->Properties().Item("ScaleHeight").Value()), 360);

    // Where one control belongs. An index of -1 means it is not part of a control array.
    struct Placed {
        const char* name;
        long index;
        const char* container;  // "" for the form
        double left, top, width, height;  // X1, Y1, X2, Y2 for a line
    };
    // The numbers fit together: header 60 and step page 253 make the 313 of the full pages, the
    // two footer lines fill rows 313 and 314, and the footer's 315 + 45 gives the form's height of
    // 360. The introduction is the page in view, so the other pages and the header start at 10000.
    const Placed controls[] = {
        {"picIntroduction", -1, "", 0, 0, 497, 313},
        {"picFinish", -1, "", 10000, 0, 497, 313},
        {"picHeader", -1, "", 10000, 0, 497, 60},
        {"picWizard", 1, "", 10000, 60, 497, 253},
        {"picFooter", -1, "", 0, 315, 497, 45},
        {"lblTitle", 1, "picHeader", 22, 10, 353, 13},
        {"lblSubTitle", 1, "picHeader", 41, 25, 392, 29},
        {"picTitleLogo", -1, "picHeader", 443, 5, 49, 49},
        {"lneHeader", 0, "picHeader", 0, 58, 497, 58},
        {"lneHeader", 1, "picHeader", 0, 59, 497, 59},
        {"cmdNavBack", -1, "picFooter", 252, 12, 75, 23},
        {"cmdNavNext", -1, "picFooter", 327, 12, 75, 23},
        {"cmdCancel", -1, "picFooter", 412, 12, 75, 23},
        {"lneFooter", 0, "", 0, 313, 497, 313},
        {"lneFooter", 1, "", 0, 314, 497, 314},
        {"picWatermark", 0, "picIntroduction", 0, 0, 164, 313},
        {"picLogoContainer", 0, "picWatermark", 86, 17, 61, 61},
        {"imgLogo", 0, "picLogoContainer", 4, 4, 53, 53},
        {"lblIntroductionTitle", -1, "picIntroduction", 174, 14, 209, 41},
        {"lblIntroductionDescription", -1, "picIntroduction", 174, 66, 281, 233},
        {"picWatermark", 1, "picFinish", 0, 0, 164, 313},
        {"picLogoContainer", 1, "picWatermark", 86, 17, 61, 61},
        {"imgLogo", 1, "picLogoContainer", 4, 4, 53, 53},
        {"lblFinishTitle", -1, "picFinish", 174, 14, 209, 41},
        {"lblFinishDescription", -1, "picFinish", 174, 66, 281, 233},
    };
    for (const Placed& p : controls) {
        SCOPED_TRACE(std::string(p.name) + "(" + std::to_string(p.index) + ")");
        auto control = form->VBControls().Item(p.name, p.index);
        auto container = control->Container();
        // The form itself has no entry in the table's container column, so it is compared as an
        // empty name.
        EXPECT_EQ(container->IsForm() ? "" : container->Name(), std::string(p.container));
        // A Line control has end points rather than a size, so its last two numbers are X2 and Y2.
        const bool line = control->ClassName() == "Line";
        const char* names[] = {line ? "X1" : "Left", line ? "Y1" : "Top", line ? "X2" : "Width",
                               line ? "Y2" : "Height"};
        const double expected[] = {p.left, p.top, p.width, p.height};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(vbide::PropertyDouble(control->Properties().Item(names[i]).Value()), expected[i]) << names[i];
        // Children are placed in the scale of the picture box that holds them, so each box must
        // use pixels too or the numbers above would mean something else.
        if (control->ClassName() == "PictureBox") {
            EXPECT_EQ(vbide::PropertyLong(control->Properties().Item("ScaleMode").Value()), 3);
        }
    }
    const std::string code = Code(*component);
    // The constant matches the single step page in the table; creating a wizard replaces its value
    // with the real count.
    EXPECT_NE(code.find("Private Const WIZARD_STEPS = 1\t'Number of steps in the wizard\r\n"), std::string::npos);
    EXPECT_NE(code.find("Private miCurrentStep As Integer\r\n"), std::string::npos);
    EXPECT_NE(code.find("Private Sub WizardShowStep(iStep%)\r\n"), std::string::npos);
}

}  // namespace wizardtest
