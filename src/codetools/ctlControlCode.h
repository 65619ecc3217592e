#pragma once
// The control code box of the Controls tab's "Code" page: for the control selected in the form
// designer, one flat button per control-code snippet of its class (the rows of tblControlCode
// with its ProgID, in table order), after "Setup..." and the host's extra caption. A press raises
// Click with the caption and does nothing else; the host answers with the code to show
// (ShowCode), which the drag-out code box shows over the buttons. A title holding a comma shows as
// one button a piece, as the button list splits at commas.
#include <string>

#include "codetools/CodeDragBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UserControl.h"
#include "platform/vb/LateBound.h"

namespace qv {

class ctlGridLight;

class ctlControlCode : public ui::UserControl, public vb::LateBound {
public:
    static constexpr const char* SetupCaption = "Setup...";

    ctlControlCode();

    // "Setup..." alone; the code box hidden.
    void ControlCodeClear();
    // The buttons for the class `sProgID`, `sAfterSetup` right after "Setup..." unless it is "";
    // the code box hidden. A database that cannot be read leaves the snippet buttons out.
    void ControlCodeShow(const std::string& sProgID, const std::string& sAfterSetup);
    void ShowCode(const std::string& sCode);

    const vb::MemberTable& Members() const override { return members_; }

    ctlGridLight& ctlGridLight1;
    ui::TextBox& txtCode;

    // Click(sText): the caption of the pressed button.
    ui::Event<const std::string&> OnButtonClick;

protected:
    void Resize() override;

private:
    vb::MemberTable DeclareMembers();

    CodeDragBox codeBox_;
    vb::MemberTable members_;
};

}  // namespace qv
