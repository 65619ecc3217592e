/*
 * Combines a grid of caption buttons with a code box. ControlCodeShow gathers the captions into
 * one comma-separated string, a press leaves through OnButtonClick, and ShowCode opens the code
 * box, which is hidden again when the buttons are next set. Late-bound callers reach the same
 * methods and event through the member table.
 */
#include "codetools/ctlControlCode.h"

#include <algorithm>

#include "codetools/SnippetStore.h"
#include "host/basMain.h"
#include "host/ctlGridLight.h"

namespace qv {

ctlControlCode::ctlControlCode()
    : ui::UserControl("ctlControlCode"),
      ctlGridLight1(Add<ctlGridLight>("ctlGridLight1")),
      txtCode(Add<ui::TextBox>("txtCode")),
      codeBox_(txtCode),
      members_(DeclareMembers()) {
    ctlGridLight1.SetBorderStyle(ui::borderstyle::FixedSingle);
    ctlGridLight1.Move(0, 0);
    ctlGridLight1.SetButtonList(SetupCaption);
    ctlGridLight1.OnButtonClick.Connect([this](std::string& text) { OnButtonClick(text); });
}

vb::MemberTable ctlControlCode::DeclareMembers() {
    vb::MemberTable table;
    table.Method("ControlCodeClear", 0, 0, [this](std::vector<vb::Value>&) {
             ControlCodeClear();
             return vb::Value();
         })
        .Method("ControlCodeShow", 2, 2, [this](std::vector<vb::Value>& args) {
            ControlCodeShow(args[0].Text(), args[1].Text());
            return vb::Value();
        })
        .Method("ShowCode", 1, 1, [this](std::vector<vb::Value>& args) {
            ShowCode(args[0].Text());
            return vb::Value();
        })
        .Event("Click", [this](vb::MemberTable::Sink sink) {
            OnButtonClick.Connect([sink](const std::string& text) { sink({vb::Value(text)}); });
        });
    return table;
}

void ctlControlCode::ControlCodeClear() {
    ctlGridLight1.SetButtonList(SetupCaption);
    codeBox_.Hide();
}

void ctlControlCode::ControlCodeShow(const std::string& sProgID, const std::string& sAfterSetup) {
    std::string captions = SetupCaption;
    if (!sAfterSetup.empty()) captions += "," + sAfterSetup;
    try {
        // TitlesOf has to return before the first title is added, so a failed read leaves just
        // "Setup..." and the extra caption, if there is one.
        for (const std::string& title : SnippetStore(snippetkind::ControlCode, basMain::DatabasePath).TitlesOf(sProgID))
            captions += "," + title;
    } catch (...) {  // the buttons gathered so far are shown, as the page reports nothing here
    }
    ctlGridLight1.SetButtonList(captions);
    codeBox_.Hide();
}

void ctlControlCode::ShowCode(const std::string& sCode) { codeBox_.Show(sCode, ScaleWidth(), ScaleHeight()); }

void ctlControlCode::Resize() {
    // The grid keeps its place and takes the rest of the control; max keeps the height from going
    // below zero when the control is lower than the grid's top.
    ctlGridLight1.Move(ctlGridLight1.Left(), ctlGridLight1.Top(), ScaleWidth(),
                       std::max(0.0, ScaleHeight() - ctlGridLight1.Top()));
}

}  // namespace qv
