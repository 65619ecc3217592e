/*
 * Builds the IDE's fixed set of command bars and shows a bar as a popup in one shared window. The
 * constructor fills everything through AddBar: the menu bar from kMenus, then the toolbar and the
 * context menus. Bars are then looked up by position or by name. ShowPopup and HidePopup share
 * displayed_, the bar now on show, and ShowPopup reads it again after its report to the message
 * hook.
 */
#include "platform/vbide/CommandBars.h"

#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/MessageHook.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/Window.h"

namespace vbide {

namespace {

// One top-level menu: the caption of its popup and the captions of the buttons inside, in order.
struct Menu {
    const char* caption;
    std::vector<const char*> items;
};

// The order here is the display order. An ampersand marks the access key, as usual in Windows
// menus, and is stored as part of the caption.
const std::vector<Menu> kMenus = {
    {"&File", {"&New Project", "&Open Project...", "A&dd Project...", "Sa&ve Project", "Save Project &As...", "E&xit"}},
    {"&Edit", {"&Undo", "Cu&t", "&Copy", "&Paste", "&Delete", "Select &All", "&Find..."}},
    {"&View", {"&Code", "O&bject", "Pr&oject Explorer", "Properties &Window", "Toolbo&x"}},
    {"&Project", {"Add &Form", "Add &Module", "Add &Class Module", "&References...", "Co&mponents..."}},
    {"F&ormat", {"&Align", "Make &Same Size", "&Order", "&Lock Controls"}},
    {"&Debug", {"Step &Into", "Step &Over", "&Toggle Breakpoint"}},
    {"&Run", {"&Start", "&Break", "&End"}},
    {"Q&uery", {"&Run"}},
    {"D&iagram", {"&New Text Annotation"}},
    {"&Tools", {"&Add Procedure...", "Procedure Attri&butes...", "&Options..."}},
    {"&Add-Ins", {"&Visual Data Manager...", "&Add-In Manager..."}},
    {"&Window", {"&Split", "Tile &Horizontally", "Tile &Vertically", "&Cascade", "&Arrange Icons"}},
    {"&Help", {"&Contents", "&Index", "&About Microsoft Visual Basic..."}},
};

}  // namespace

CommandBars::CommandBars(VBE* vbe) : vbe_(vbe) {
    // Must stay the first bar added, because ActiveMenuBar returns the front of bars_.
    CommandBar& menuBar = AddBar("Menu Bar", CommandBar::Kind::MenuBar, {});
    menuBar.SetVisible(true);
    for (const Menu& menu : kMenus) {
        auto popup = menuBar.Controls().Add(ControlType::Popup);
        popup->SetCaption(menu.caption);
        // Add with its defaults appends a button. Controls() raises no error here because the
        // control was made as a popup.
        for (const char* item : menu.items) popup->Controls().Add()->SetCaption(item);
    }
    // This toolbar and the menu bar start visible; the context menus below keep the hidden
    // default.
    AddBar("Standard", CommandBar::Kind::Normal, {"Add Standard EXE Project", "Open Project", "Save Project", "Start"})
        .SetVisible(true);
    AddBar("Toolbox", CommandBar::Kind::Popup, {"&Components...", "&Add Tab...", "&Dockable", "&Hide"});
    AddBar("Project Window Form Folder", CommandBar::Kind::Popup,
           {"View &Code", "View &Object", "Propert&ies", "A&dd", "&Save", "Save &As...", "Remo&ve", "&Print...",
            "Doc&kable", "&Hide"});
    AddBar("Project Window Project", CommandBar::Kind::Popup,
           {"Propert&ies...", "A&dd", "&Save Project", "Save Project &As...", "&Print...", "Doc&kable", "&Hide"});
    AddBar("Code Window", CommandBar::Kind::Popup,
           {"Cu&t", "&Copy", "&Paste", "List Properties/&Methods", "&Quick Info", "Toggle", "Definitio&n",
            "&Hide"});
    AddBar("Forms", CommandBar::Kind::Popup,
           {"View &Code", "&Menu Editor...", "&Lock Controls", "&Paste", "P&roperties"});
    AddBar("Controls", CommandBar::Kind::Popup,
           {"View &Code", "Cu&t", "&Copy", "&Paste", "&Delete", "Bring to &Front", "Send to &Back",
            "P&roperties"});
    // These two names are text, not positions: Item("1") finds this bar, while Item(1) returns the
    // menu bar.
    AddBar("1", CommandBar::Kind::Popup, {"View &Code", "Cu&t", "&Copy", "&Delete", "P&roperties"});
    AddBar("2", CommandBar::Kind::Popup, {"View &Code", "Cu&t", "&Copy", "&Delete", "P&roperties"});
    popupWindow_ = std::make_unique<Window>(vbe_, WindowType::Other, "", "MsoCommandBarPopup");
    // Without a VBE there is no main window to take as owner, so none is set.
    if (vbe_) popupWindow_->SetOwner(vbe_->ApplicationWindow().HWnd());
}

// The header only declares Window; its full type is known here, as unique_ptr needs to delete
// popupWindow_.
CommandBars::~CommandBars() = default;

CommandBar& CommandBars::AddBar(std::string name, CommandBar::Kind kind, std::vector<const char*> captions) {
    // Each bar is a heap object of its own, so the returned reference stays valid when bars_
    // grows.
    bars_.push_back(std::make_unique<CommandBar>(std::move(name), kind));
    CommandBar& bar = *bars_.back();
    for (const char* caption : captions) bar.Controls().Add()->SetCaption(caption);
    return bar;
}

CommandBar& CommandBars::Item(long index) const {
    if (index < 1 || index > Count()) vb::Raise(vb::err::InvalidProcedureCall);
    return *bars_[static_cast<std::size_t>(index - 1)];
}

// The lookup for callers that can do without a match: it gives nullptr, where Item by name raises
// an error.
CommandBar* CommandBars::Find(std::string_view name) const {
    for (const auto& bar : bars_)
        if (vb::StrComp(bar->Name(), name, vb::CompareMethod::Text) == 0) return bar.get();
    return nullptr;
}

CommandBar& CommandBars::Item(std::string_view name) const {
    CommandBar* bar = Find(name);
    if (!bar) vb::Raise(vb::err::InvalidProcedureCall);
    return *bar;
}

// The pointers are borrowed from bars_ and are good only as long as this object lives.
std::vector<CommandBar*> CommandBars::Items() const {
    std::vector<CommandBar*> items;
    for (const auto& bar : bars_) items.push_back(bar.get());
    return items;
}

std::vector<std::shared_ptr<CommandBarControl>> CommandBars::ShowPopup(CommandBar& bar) {
    // Set before the report, so that a hook subscriber can ask which bar is on show and the check
    // after it can notice a change.
    displayed_ = &bar;
    popupWindow_->SetCaption(bar.Name());
    popupWindow_->SetVisible(true);
    popupWindow_->BringToTop();
    if (vbe_) vbe_->MessageHook().Report(popupWindow_->HWnd(), window_message::InitMenuPopup);
    std::vector<std::shared_ptr<CommandBarControl>> shown;
    if (displayed_ != &bar) return shown;  // a subscriber closed or replaced the display
    // Hidden controls are left out, but disabled ones stay in the list.
    for (const auto& control : bar.Controls())
        if (control->Visible()) shown.push_back(control);
    return shown;
}

void CommandBars::HidePopup() {
    // When a hook subscriber calls this during ShowPopup, the cleared pointer makes that call
    // return an empty list.
    displayed_ = nullptr;
    popupWindow_->SetVisible(false);
}

}  // namespace vbide
