/*
 * Builds a fixed notice with a Close button that unloads the form, under whatever form name the
 * caller asks for.
 */
#include "host/frmPlaceholder.h"

#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"

namespace qv {

frmPlaceholder::frmPlaceholder(const std::string& formName) : ToolDialog(formName, formName) {
    SetBorderStyle(3);
    SetClientSize(4800, 1500);
    auto& info = Add<ui::Label>("lblInfo");
    info.SetCaption("This tool is not available in this build.");
    info.Move(240, 240, 4320, 495);
    auto& close = Add<ui::CommandButton>("cmdClose");
    close.SetCaption("&Close");
    close.Move(3345, 960, 1215, 375);
    close.SetCancel(true);
    close.OnClick.Connect([this] { Unload(); });
}

void frmPlaceholder::ShowMe() {
    // Counted before Show, so the call is recorded even if showing the form fails.
    ++showCount_;
    Show(ui::showmode::Modeless);
}

}  // namespace qv
