/*
 * Lays out three code boxes and a token strip on the tab page and binds each box to its own column
 * through dataControl, the rest of the dialog being the work of ControlSnippetSetup. Focus ties
 * the parts together: a box that gets it calls Highlight, and the pointer stored there is what
 * TokenTarget returns. Choosing another title clears that pointer. A snippet added or removed ends
 * in RefreshQuickCode on the add-in's Messages object.
 */
#include "codetools/frmQuickCode.h"

#include "codetools/SnippetStore.h"
#include "codetools/ctlCodeToken.h"
#include "codetools/frmSnippetTitleAdd.h"
#include "host/Connect.h"
#include "platform/ui/Color.h"
#include "platform/vb/NotNothing.h"

namespace qv {

namespace {

const SnippetSetupKind QuickCodeSetup{"frmQuickCode",          "Setup quick code", 6000, 4545,
                                      snippetkind::QuickCode, snippettitleadd::QuickCode,
                                      "dtaQuickCode",         2,
                                      "QuickCodeLoad",        "QuickCodeDelete"};

}  // namespace

frmQuickCode::frmQuickCode()
    : ControlSnippetSetup(QuickCodeSetup),
      txtCodeStart(Add<ui::TextBox>("txtCodeStart")),
      txtCodeControl(Add<ui::TextBox>("txtCodeControl")),
      txtCodeEnd(Add<ui::TextBox>("txtCodeEnd")) {
    // Counts from 1 because lbl(0) is used just below without being added here, so it has to exist
    // before this body runs.
    for (int index = 1; index <= 4; ++index) AddElement<ui::Label>("lbl", index);
    lbl(0).SetCaption("Title:");
    PlaceTitleRow(240, 105, 495, 840, 3135, 5775);
    PlaceTabs(3360);
    struct Row {
        int label;
        const char* caption;
        double labelLeft, labelWidth, top;
        ui::TextBox* box;
        const char* column;
    };
    // The label numbers do not follow the rows. Each label ends at 1095 (0 + 1095 or 240 + 855),
    // short of the boxes at 1200, and rows 480 apart leave 60 between boxes 420 high.
    for (const Row& row : {Row{2, "Start code:", 240, 855, 360, &txtCodeStart, "CodeStart"},
                           Row{1, "Control code:", 0, 1095, 840, &txtCodeControl, "CodeControl"},
                           Row{4, "End code:", 240, 855, 1320, &txtCodeEnd, "CodeEnd"}}) {
        lbl(row.label).SetContainer(&picTab0);
        lbl(row.label).SetCaption(row.caption);
        lbl(row.label).SetAlignment(1);
        lbl(row.label).Move(row.labelLeft, row.top, row.labelWidth, 255);
        row.box->SetContainer(&picTab0);
        MakeCodeBox(*row.box);
        // Starts in the colour of a box that is not highlighted, in step with highlighted_, which
        // starts as nullptr.
        row.box->SetBackColor(ui::color::ButtonFace);
        row.box->Move(1200, row.top, 4455, 420);
        dataControl.Bind(*row.box, row.column);
        // The handler outlives this loop, so it captures a copy of the pointer; a reference to row
        // would dangle.
        ui::TextBox* box = row.box;
        box->OnGotFocus.Connect([this, box] { Highlight(box); });
    }
    lbl(3).SetContainer(&picTab0);
    lbl(3).SetCaption("&Variable:");
    lbl(3).SetAlignment(1);
    lbl(3).Move(240, 1800, 855, 255);
    ctlCodeToken1.SetContainer(&picTab0);
    ctlCodeToken1.Move(1200, 1800, 4455, 1095);
    PlaceBottomRow(3960, 2265, 3360, 5775);
    txtCodeControl.SetWantsTab(true);
    txtCodeControl.OnKeyPress.Connect([this](int& keyAscii) { TypeTab(txtCodeControl, keyAscii); });

    // Each label comes directly before its control, because the access key of a label moves the
    // focus to the next control in tab order: Alt+V on lbl(3) reaches ctlCodeToken1.
    int tabIndex = 0;
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &lbl(0), &cmbDescription, &cmdAdd, &cmdRemove, &tabMain, &picTab0, &chkDeclare, &lbl(2), &txtCodeStart,
             &lbl(1), &txtCodeControl, &lbl(4), &txtCodeEnd, &lbl(3), &ctlCodeToken1, &grdControl, &dataControl,
             &cmdApply, &cmdCancel})
        control->SetTabIndex(tabIndex++);
}

// The highlighted box takes the window background, the others the button face.
void frmQuickCode::Highlight(ui::TextBox* box) {
    // With nullptr no box matches below, so all three turn to the button face and TokenTarget has
    // nothing to offer.
    highlighted_ = box;
    for (ui::TextBox* each : {&txtCodeStart, &txtCodeControl, &txtCodeEnd})
        each->SetBackColor(each == box ? ui::color::WindowBackground : ui::color::ButtonFace);
}

void frmQuickCode::SnippetAdded() { vb::NotNothing(vb::NotNothing(Connect).Messages).RefreshQuickCode(); }

void frmQuickCode::SnippetRemoved() { vb::NotNothing(vb::NotNothing(Connect).Messages).RefreshQuickCode(); }

}  // namespace qv
