#pragma once
// What a person does to a control of a dialog, as the session's commands name it: set a text,
// click, double-click or right-click (on a list item), choose a list item (by its text or its
// position), set a check box, press a button of a flat button list, move and press the mouse.
#include <string>
#include <vector>

namespace ui {
class Control;
class ControlHost;
class TabStrip;
}  // namespace ui

namespace app {

class ControlActions {
public:
    // The control named "name" or "name(index)"; a dotted path ("ctlOption1.chk") goes into a
    // user control's own controls. Error 5 naming it when there is none.
    static ui::Control& Find(ui::ControlHost& host, const std::string& reference);

    static void SetText(ui::Control& control, const std::string& text);
    static void Click(ui::Control& control);
    // Clicks the control a reference names; "toolbar:KEY" presses the toolbar's button of that
    // key, or chooses the entry of that key from one of its buttons' menus.
    static void Click(ui::ControlHost& host, const std::string& reference);
    static void Choose(ui::Control& control, const std::string& item);
    static void ChooseTab(ui::TabStrip& strip, const std::string& item);
    static void Check(ui::Control& control, const std::string& value);
    // The user presses a key (Enter, Escape, Tab or F1) with the focus in `control`.
    static void Key(ui::Control& control, const std::string& name);
    // The names Key takes.
    static std::vector<std::string> KeyNames();
    // `item` (a list or list-view item) is chosen first when given.
    static void DblClick(ui::Control& control, const std::string& item);
    // A right-button press and release, on `item` when given.
    static void RightClick(ui::Control& control, const std::string& item);
    // The pointer moved onto `item` of a list box, then a right-button press and release there
    // (where the list may start a drag); without `item`, a control that drags by itself (its
    // OLEDragMode automatic, as a code box) starts a drag of its selected text.
    static void Drag(ui::Control& control, const std::string& item);
    // A press and release on the button of a flat button list showing `caption`.
    static void Press(ui::Control& control, const std::string& caption);
    // `action` is down, move or up; `button` 0 (none) to 4 and the position in the control's own
    // scale.
    static void Mouse(ui::Control& control, const std::string& action, const std::string& button,
                      const std::string& x, const std::string& y);
};

}  // namespace app
