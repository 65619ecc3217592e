#pragma once
// The program's stand-in for the host of the control code box until the Controls tab hosts it:
// `controlcode` shows, on the box placed on the user-control test form, the buttons for the one
// control selected in the designer of the IDE's selected component ("tab_Click" after
// "Setup..." for a TabStrip), or "Setup..." alone when not exactly one control is selected; and
// it answers the box's clicks as the Controls tab does: "Setup..." opens "Setup control code", a
// snippet title shows that snippet written for the selected control, "tab_Click" does nothing
// here (the tab manager is not built yet).
#include <memory>
#include <string>

namespace qv {
class Connect;
class ctlControlCode;
}  // namespace qv

namespace ui {
class ControlHost;
}

namespace vbide {
class VBE;
class VBControl;
}  // namespace vbide

namespace app {

class ControlCodeHost {
public:
    ControlCodeHost(qv::Connect& connect, vbide::VBE& vbe) : connect_(connect), vbe_(vbe) {}

    // Runs on the first ctlControlCode of `form`; error 5 when it has none.
    void Show(ui::ControlHost& form);

private:
    void Answer(qv::ctlControlCode& box, const std::string& caption);
    // The one selected control, or nullptr.
    std::shared_ptr<vbide::VBControl> SelectedControl() const;

    qv::Connect& connect_;
    vbide::VBE& vbe_;
    const qv::ctlControlCode* answering_ = nullptr;
};

}  // namespace app
