/*
 * Finds the form in front and words it as one line of text. Line takes the form its caller passes,
 * null included, and appends what WizardPage returns; an empty result means the form is no code
 * wizard and adds nothing. The two wizard classes name their steps differently, so WizardPage
 * first copies their numbers into one WizardPages and then words both alike.
 */
#include "app/FrontDialog.h"

#include "adowizard/frmCodeWizardADO.h"
#include "daowizard/frmCodeWizardDAO.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace app {

namespace {

// A code wizard's pages: the page shown, how many steps there are, and the title of a step.
struct WizardPages {
    int current;
    int count;
    // The step numbers of the two pages that are named instead of numbered.
    int introduction;
    int finish;
};

// The caption of the step title the wizard shows (an element of its "lblTitle" array).
std::string ShownTitle(const ui::Form& form) {
    // The first visible title wins; with none visible the result is empty.
    for (ui::Control* control : form.Controls())
        if (auto* title = dynamic_cast<const ui::Label*>(control); title && title->Name() == "lblTitle" && title->Visible())
            return title->Caption();
    return {};
}

}  // namespace

ui::Form* FrontDialog::Find() {
    if (ui::Form* modal = ui::Screen::ModalForm()) return modal;
    return ui::Screen::ActiveForm();
}

std::string FrontDialog::Line(ui::Form* form) {
    if (!form) return "In front: no dialog";
    std::string line = "In front: " + form->Name() + " \"" + form->Caption() + "\"";
    const std::string page = WizardPage(*form);
    return page.empty() ? line : line + ", " + page;
}

std::string FrontDialog::WizardPage(ui::Form& form) {
    WizardPages pages{};
    if (auto* ado = dynamic_cast<qv::frmCodeWizardADO*>(&form))
        pages = {ado->CurrentStep(), qv::frmCodeWizardADO::PageCount, qv::frmCodeWizardADO::IntroductionStep,
                 qv::frmCodeWizardADO::FinishStep};
    else if (auto* dao = dynamic_cast<qv::frmCodeWizardDAO*>(&form))
        pages = {dao->CurrentStep(), qv::frmCodeWizardDAO::StepCount, qv::frmCodeWizardDAO::IntroductionPage,
                 qv::frmCodeWizardDAO::FinishPage};
    else
        return {};
    // The two named pages are tested before any number is written. Step 3 of 8 with the visible
    // title "Fields" gives "page 3 of 8: Fields", and without a title "page 3 of 8".
    if (pages.current == pages.introduction) return "introduction";
    if (pages.current == pages.finish) return "finish";
    const std::string title = ShownTitle(form);
    return "page " + std::to_string(pages.current) + " of " + std::to_string(pages.count) +
           (title.empty() ? "" : ": " + title);
}

}  // namespace app
