#pragma once
// What a person does in the IDE, as calls: select a component, open its code pane with the caret
// at a place, type text and press keys in the focused pane (the keyboard hook hears each key
// after the pane applied it), select controls in a designer, open a context menu or a popup,
// click a command-bar control, save. The program's front ends and the tests drive the IDE
// through these.
//
// Keys: Enter splits the line at the caret and indents the new line as the one it came from;
// Tab inserts blanks to the next multiple of four columns; Backspace, Delete and the arrow,
// Home and End keys move or delete as in the code window; any other character is inserted,
// replacing a selection.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vbide {

class CodePane;
class CommandBarControl;
class VBComponent;
class VBE;

class HostActions {
public:
    explicit HostActions(VBE& vbe) : vbe_(vbe) {}

    // Selects (and activates) a component of the active project; error 9 when it has none of that
    // name. Given the component itself, one of any project (its project becomes the active one).
    void SelectComponent(const std::string& name);
    void SelectComponent(const std::shared_ptr<VBComponent>& component);
    // Shows the component's code pane with the focus and the caret at line and column; the
    // component's project becomes the active one.
    std::shared_ptr<CodePane> OpenCodePane(const std::string& component, long line = 1, long column = 1);
    std::shared_ptr<CodePane> OpenCodePane(VBComponent& component, long line = 1, long column = 1);
    void TypeText(std::string_view text);
    // Text dropped on a component's code pane at line and column: the pane comes to the front
    // and the IDE inserts the text there, the caret after it.
    void DropText(const std::string& component, long line, long column, std::string_view text);
    void DropText(VBComponent& component, long line, long column, std::string_view text);
    void PressKey(long keyCode, long shift = 0);
    // VB's SendKeys: "{TAB}", "{ENTER}" or "~", "{BS}", "{DEL}", "{LEFT}", "{RIGHT}", "{UP}",
    // "{DOWN}", "{HOME}", "{END}", "+" (Shift with the next key), "{+}" and plain characters.
    // The keys reach the focused pane when the event loop runs next; with `wait` at once.
    void SendKeys(std::string_view keys, bool wait = false);

    // Selects exactly these controls of the selected component's designer ("cmdOK",
    // "picTab(1)"); error 9 naming a control the form lacks, or the elements of a control array
    // named without an index or with one it lacks; 5 when the component has no form designer.
    void SelectControls(const std::vector<std::string>& names);
    // Shows a command bar as a context menu and returns the entries it shows.
    std::vector<std::shared_ptr<CommandBarControl>> OpenContextMenu(const std::string& barName);
    // The designer's context menu: "Forms" with no control selected, "Controls" for an intrinsic
    // control, a numbered popup for a control of another library.
    std::vector<std::shared_ptr<CommandBarControl>> OpenDesignerContextMenu();
    // Opens a popup control: raises its click (the IDE's notice that it opens) and shows its bar.
    std::vector<std::shared_ptr<CommandBarControl>> OpenPopup(CommandBarControl& popup);
    // Clicks a button (closing any popup on display); returns the sinks' cancelDefault.
    bool Click(CommandBarControl& control);
    void CloseMenu();
    // Saves the active project.
    void Save();

private:
    struct Key {
        long code;
        long shift;
        char character;  // 0 for a key that types nothing
    };
    static std::vector<Key> ParseKeys(std::string_view keys);
    static Key KeyOf(char c);
    void Apply(const Key& key);
    std::shared_ptr<CodePane> FocusedPane() const;
    // The active project's component of that name; error 9 when it has none.
    std::shared_ptr<VBComponent> ActiveProjectComponent(const std::string& name) const;

    VBE& vbe_;
};

// SendKeys as the add-in calls it, into the focused window of that IDE.
void SendKeys(VBE& vbe, std::string_view keys, bool wait = false);

}  // namespace vbide
