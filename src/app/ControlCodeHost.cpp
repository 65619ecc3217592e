/*
 * Fills a control code box with the buttons for the one control selected in the designer, and
 * answers the clicks on them. Show finds the box, connects Answer to its click event and then
 * shows or clears the buttons. Answer asks SelectedControl again at each click, so a snippet is
 * written for the control selected at that moment, not for the one Show saw.
 */
#include "app/ControlCodeHost.h"

#include <memory>

#include "codetools/ControlDetails.h"
#include "codetools/SnippetStore.h"
#include "codetools/ctlControlCode.h"
#include "host/Connect.h"
#include "host/basMain.h"
#include "platform/ui/ControlHost.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/SelectedVBControls.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"

namespace app {

namespace {

constexpr const char* TabCaption = "tab_Click";

}  // namespace

std::shared_ptr<vbide::VBControl> ControlCodeHost::SelectedControl() const {
    auto component = vbe_.SelectedVBComponent();
    if (!component) return nullptr;
    // The cast gives null for a missing designer as well as for one that is no VBForm, so one test
    // covers both.
    auto form = std::dynamic_pointer_cast<vbide::VBForm>(component->Designer());
    if (!form || form->SelectedVBControls().Count() != 1) return nullptr;
    return form->SelectedVBControls().Item(0);
}

void ControlCodeHost::Show(ui::ControlHost& form) {
    qv::ctlControlCode* box = nullptr;
    for (ui::Control* control : form.Controls())
        if (!box) box = dynamic_cast<qv::ctlControlCode*>(control);
    if (!box)
        vb::Raise(vb::err::InvalidProcedureCall, "There is no ctlControlCode here (try: usercontrol ctlControlCode).");
    // Showing the box answered last once more connects nothing; a second handler would run Answer
    // twice for one click.
    if (answering_ != box) {
        box->OnButtonClick.Connect([this, box](const std::string& caption) { Answer(*box, caption); });
        answering_ = box;
    }
    std::shared_ptr<vbide::VBControl> control = SelectedControl();
    if (!control) return box->ControlCodeClear();
    box->ControlCodeShow(control->ProgId(), control->ClassName() == "TabStrip" ? TabCaption : "");
}

void ControlCodeHost::Answer(qv::ctlControlCode& box, const std::string& caption) {
    vb::ErrorTrap trap("ctlProperties", "ctlControlCodeNew1_Click");
    if (caption == TabCaption) return;
    if (caption == qv::ctlControlCode::SetupCaption) {
        trap([&] { connect_.ControlCodeSetup(); });
        return;
    }
    trap([&] {
        std::shared_ptr<vbide::VBControl> control = SelectedControl();
        // The selection may have changed since the buttons were shown, so none or several selected
        // controls must be handled here too.
        if (!control) vb::Raise(vb::err::ObjectVariableNotSet);
        auto snippet = qv::SnippetStore(qv::snippetkind::ControlCode, qv::basMain::DatabasePath).Read(caption);
        // A title without a stored snippet gives empty code, which is still expanded and shown.
        std::string code = snippet ? snippet->Text("Code") : std::string();
        qv::ControlDetails details =
            qv::ControlDetails::Of(qv::basMain::DatabasePath, control->ProgId(), control->Name(), control->Index());
        box.ShowCode(details.ControlCodeExpand(code));
    });
}

}  // namespace app
