#pragma once
// The IDE's command bars: the menu bar with its menus ("&File" ... "&Add-Ins", "&Window",
// "&Help"), its toolbars and its context menus ("Toolbox", "Project Window Form Folder",
// "Project Window Project", "Code Window", "Forms" for a form designer, "Controls" for its
// intrinsic controls, and numbered popups for the controls of other libraries).
//
// The IDE shows every popup in one window of class "MsoCommandBarPopup", owned as the main
// window is and hidden between displays. Showing a bar gives that window the bar's name as its
// text, brings it to the front and reports it to the window-message hook once, before its
// entries are read, so entries added by a hook subscriber appear in that display.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/vbide/CommandBar.h"

namespace vbide {

class VBE;
class Window;

class CommandBars {
public:
    explicit CommandBars(VBE* vbe);
    ~CommandBars();
    CommandBars(const CommandBars&) = delete;
    CommandBars& operator=(const CommandBars&) = delete;

    long Count() const { return static_cast<long>(bars_.size()); }
    // By 1-based position or by name in any letter case; error 5 when there is none.
    CommandBar& Item(long index) const;
    CommandBar& Item(std::string_view name) const;
    CommandBar* Find(std::string_view name) const;
    CommandBar& ActiveMenuBar() const { return *bars_.front(); }
    std::vector<CommandBar*> Items() const;

    // Displays a bar as a popup (a context menu, or the bar of a popup control); returns its
    // visible controls as the display shows them. Hide closes the display.
    std::vector<std::shared_ptr<CommandBarControl>> ShowPopup(CommandBar& bar);
    void HidePopup();
    CommandBar* DisplayedPopup() const { return displayed_; }
    Window& PopupWindow() { return *popupWindow_; }

private:
    CommandBar& AddBar(std::string name, CommandBar::Kind kind, std::vector<const char*> captions);

    VBE* vbe_;
    std::vector<std::unique_ptr<CommandBar>> bars_;
    std::unique_ptr<Window> popupWindow_;
    CommandBar* displayed_ = nullptr;
};

}  // namespace vbide
