/*
 * Builds the setup dialog for control code, where a snippet belongs to one control class, and
 * fills in that class for a new snippet. The constructor adds the class and code fields to what
 * ControlSnippetSetup provides, puts them on the picture of the first tab and binds them to the
 * snippet's row. SnippetAdded then takes the ProgID from the form designer, so adding a snippet
 * relies on a control being selected there.
 */
#include "codetools/frmControlCode.h"

#include "codetools/SnippetStore.h"
#include "codetools/ctlCodeToken.h"
#include "codetools/frmSnippetTitleAdd.h"
#include "platform/vb/NotNothing.h"
#include "platform/vbide/SelectedVBControls.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"

namespace qv {

namespace {

const SnippetSetupKind ControlCodeSetup{"frmControlCode",          "Setup control code", 6000, 4425,
                                        snippetkind::ControlCode, snippettitleadd::ControlCode,
                                        "dtaCodeControl",         1,
                                        "ControlCodeLoad",        "ControlCodeDelete"};

}  // namespace

frmControlCode::frmControlCode()
    : ControlSnippetSetup(ControlCodeSetup),
      txtProgID(Add<ui::TextBox>("txtProgID")),
      txtCode(Add<ui::TextBox>("txtCode")) {
    for (int index = 1; index <= 3; ++index) AddElement<ui::Label>("lbl", index);
    lbl(0).SetCaption("Title:");
    PlaceTitleRow(240, 105, 495, 840, 3135, 5775);
    PlaceTabs(3240);
    struct Row {
        int label;
        const char* caption;
        double labelLeft, top;
        ui::Control* field;
    };
    for (const Row& row : {Row{2, "Control type:", 0, 360, &txtProgID}, Row{1, "Code:", 0, 720, &txtCode},
                           Row{3, "&Insert:", 240, 1680, &ctlCodeToken1}}) {
        // The container is set before the label is moved, because the positions are meant within
        // picTab0 and not within the dialog.
        lbl(row.label).SetContainer(&picTab0);
        lbl(row.label).SetCaption(row.caption);
        lbl(row.label).SetAlignment(1);
        // The width follows from the left edge so that all three labels end at 1095: 0 + 1095 and
        // 240 + 855. The fields start at 1200, which leaves a gap of 105.
        lbl(row.label).Move(row.labelLeft, row.top, row.labelLeft == 0 ? 1095 : 855, 255);
        row.field->SetContainer(&picTab0);
    }
    txtProgID.Move(1200, 360, 2655, 285);
    MakeCodeBox(txtCode);
    txtCode.Move(1200, 720, 4455, 900);
    ctlCodeToken1.Move(1200, 1680, 4455, 1095);
    dataControl.Bind(txtProgID, "ProgID");
    dataControl.Bind(txtCode, "Code");
    PlaceBottomRow(3840, 2625, 3360, 5775);

    int tabIndex = 0;
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &lbl(0), &cmbDescription, &cmdAdd, &cmdRemove, &tabMain, &picTab0, &chkDeclare, &lbl(2), &txtProgID,
             &lbl(1), &txtCode, &lbl(3), &ctlCodeToken1, &grdControl, &dataControl, &cmdApply, &cmdCancel})
        control->SetTabIndex(tabIndex++);
}

// The new snippet is for the class of the first control selected in the designer of the IDE's
// selected component.
void frmControlCode::SnippetAdded() {
    vbide::VBComponent& component = vb::NotNothing(vb::NotNothing(VBInstance).SelectedVBComponent());
    // The cast gives null for a designer that isn't a form's, and the next line checks for that
    // before it asks for the selection.
    auto form = std::dynamic_pointer_cast<vbide::VBForm>(component.Designer());
    vbide::VBControl& control = vb::NotNothing(vb::NotNothing(form).SelectedVBControls().Item(0));
    txtProgID.SetText(control.ProgId());
}

}  // namespace qv
