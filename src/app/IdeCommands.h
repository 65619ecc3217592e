#pragma once
// The session's commands that act on the IDE as a person does with mouse and keyboard: menus
// and context menus, typing and keys in the focused code pane, selecting designer controls, and
// what is selected where.
#include <ostream>
#include <string>
#include <vector>

namespace vbide {
class CommandBarControl;
class VBE;
}  // namespace vbide

namespace app {

class IdeCommands {
public:
    IdeCommands(vbide::VBE& vbe, std::ostream& out) : vbe_(vbe), out_(out) {}

    // No path: lists the menu bar's menus with their entries. A path of captions ("Quorvant&a"
    // "ADO code..."; the "&" may be left out) opens each popup on the way and clicks the last.
    void Menu(const std::vector<std::string>& path);
    // Shows a command bar as a context menu and lists its entries; `menu`-like clicks follow
    // with `menu BARNAME CAPTION`.
    void Context(const std::string& barName);
    void Type(const std::string& text);
    // A key by name: Enter, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End, or "=".
    void Key(const std::string& name);
    // The names Key takes.
    static std::vector<std::string> KeyNames();
    void SelectControls(const std::vector<std::string>& names);
    // Prints the active code pane with its selection, and the controls selected on each form
    // designer whose window is shown.
    void ShowSelection();

private:
    void List(const vbide::CommandBarControl& control, int depth);

    vbide::VBE& vbe_;
    std::ostream& out_;
};

}  // namespace app
