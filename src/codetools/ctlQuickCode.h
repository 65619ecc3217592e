#pragma once
// The "&Quick code" tab: one button per quick-code snippet ("Setup..." first, then the titles in
// table order). Pressing a title writes the snippet for the controls selected in the form
// designer of the IDE's selected component and shows the text in a code box laid over the tab,
// to be dragged into a code pane; nothing goes into a module directly.
//
// The text is, each piece ending in CR LF: the declarations block ("'Declare variables", the
// gathered declarations, an empty line) when the snippet asks for declarations and one was
// gathered; the start code; the per-control code once for each selected control in the order the
// selection yields them ("$VARIABLE$", "$CONTROL$", "$PROPERTY$", "$PROGID$" of that control);
// the end code. Empty pieces are left out. Then the variable tokens of the whole text are
// expanded by the naming convention in force.
//
// A declaration is gathered for a control whose class has a row of default properties, when the
// per-control code uses "$VARIABLE$". Each distinct declaration goes in once, in the order first
// met, compared without regard to case as VB compares names: two members of one control array
// share their variable and would otherwise be declared twice, which does not compile.
//
// Messages in the tool window's status strip end a run with the code box hidden: "Not found !"
// (the title's row is gone; the setup dialog opens), "No component selected.", "Not relevent for
// this component." (a designer other than a form's, or a module while the snippet has
// per-control code) and "No controls selected.".
#include <string>

#include "codetools/CodeDragBox.h"
#include "host/QuickCodeTab.h"

namespace ui {
class TextBox;
}

namespace qv {

class ctlGridLight;
class IMessages;

class ctlQuickCode : public QuickCodeTab {
public:
    // The object name its error reports give.
    static constexpr const char* ObjectName = "ctlQuickCode";

    ctlQuickCode();

    void Setup() override { ControlQuickCodeLoad(); }
    void ControlQuickCodeLoad();
    void ShowCode(const std::string& sCode);

    ctlGridLight& ctlGridLight1;
    ui::TextBox& txtCode;

protected:
    void Resize() override;

private:
    void ctlGridLight1_ButtonClick(const std::string& sText);
    void QuickCodeInsert(const std::string& sTitle);
    IMessages& MessagesWindow() const;

    CodeDragBox codeBox_;
};

}  // namespace qv
