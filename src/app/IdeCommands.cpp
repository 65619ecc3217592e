/*
 * Acts on the IDE through HostActions as a person would, and prints menus and selections to the
 * session's output. Menu and Context both print through List, which goes down into popups by
 * calling itself. A menu path is followed level by level with Entry, each popup being opened
 * before its entries are searched. Text from the IDE is ANSI and is converted to UTF-8 just before
 * it is printed.
 */
#include "app/IdeCommands.h"

#include "app/CommandLine.h"
#include "app/ComponentReference.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/CommandBar.h"
#include "platform/vbide/CommandBarControl.h"
#include "platform/vbide/CommandBarControls.h"
#include "platform/vbide/CommandBars.h"
#include "platform/vbide/HostActions.h"
#include "platform/vbide/SelectedVBControls.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"

namespace app {

namespace {

// Takes the first visible entry with that caption. It raises when there is none, so callers need
// no null test.
std::shared_ptr<vbide::CommandBarControl> Entry(const vbide::CommandBarControls& controls,
                                                const std::string& caption) {
    for (const auto& control : controls)
        if (control->Visible() && CommandLine::SameCaption(control->Caption(), caption)) return control;
    vb::Raise(vb::err::InvalidProcedureCall, "There is no menu entry \"" + caption + "\".");
}

struct NamedKey {
    const char* name;
    const char* keys;  // as SendKeys spells them
};
// Key and KeyNames both read this table, so a key added here is accepted and listed without
// further changes.
constexpr NamedKey kKeys[] = {{"Enter", "{ENTER}"},   {"Tab", "{TAB}"},   {"Backspace", "{BS}"},
                              {"Delete", "{DEL}"},    {"Left", "{LEFT}"}, {"Right", "{RIGHT}"},
                              {"Up", "{UP}"},         {"Down", "{DOWN}"}, {"Home", "{HOME}"},
                              {"End", "{END}"},       {"=", "="}};

}  // namespace

void IdeCommands::List(const vbide::CommandBarControl& control, int depth) {
    // Leaving here also hides everything below a hidden popup.
    if (!control.Visible()) return;
    // State is asked of buttons only; the type test must stay first.
    const bool pressed = control.Type() == vbide::ControlType::Button && control.State() == vbide::button_state::Down;
    out_ << std::string(2 * depth, ' ') << vb::AnsiToUtf8(control.Caption())
         << (control.Enabled() ? "" : "  (disabled)") << (pressed ? "  (pressed)" : "") << "\n";
    if (control.Type() != vbide::ControlType::Popup) return;
    auto& popup = const_cast<vbide::CommandBarControl&>(control);
    for (const auto& entry : popup.Controls()) List(*entry, depth + 1);
}

void IdeCommands::Menu(const std::vector<std::string>& path) {
    vbide::CommandBar& menuBar = vbe_.CommandBars().ActiveMenuBar();
    if (path.empty()) {
        for (const auto& control : menuBar.Controls()) List(*control, 0);
        return;
    }
    vbide::HostActions host(vbe_);
    const vbide::CommandBarControls* level = &menuBar.Controls();
    // The first word is taken as a command bar only if a caption follows it; alone, it is looked
    // up as an entry of the menu bar. A bar of that name goes before a menu with the same caption.
    if (vbide::CommandBar* bar = vbe_.CommandBars().Find(path.front()); bar && path.size() > 1) {
        host.OpenContextMenu(bar->Name());
        level = &bar->Controls();
    }
    // With another bar opened, path[0] was its name and the search starts at path[1]; on the menu
    // bar path[0] is already a caption.
    size_t first = level == &menuBar.Controls() ? 0 : 1;
    for (size_t i = first; i < path.size(); ++i) {
        auto entry = Entry(*level, path[i]);
        // The last word must be an entry to click, each earlier one a popup to open. A path of two
        // captions on the menu bar opens the first at i = 0, then clicks the second at i = 1 and
        // returns.
        if (i + 1 == path.size()) {
            if (entry->Type() == vbide::ControlType::Popup)
                vb::Raise(vb::err::InvalidProcedureCall, "\"" + path[i] + "\" opens a menu; name an entry of it.");
            if (!entry->Enabled()) vb::Raise(vb::err::InvalidProcedureCall, "\"" + path[i] + "\" is disabled.");
            host.Click(*entry);
            return;
        }
        if (entry->Type() != vbide::ControlType::Popup)
            vb::Raise(vb::err::InvalidProcedureCall, "\"" + path[i] + "\" is not a menu.");
        host.OpenPopup(*entry);
        level = &entry->Controls();
    }
}

void IdeCommands::Context(const std::string& barName) {
    vbide::HostActions host(vbe_);
    // An empty name stands for the context menu of the designer.
    auto entries = barName.empty() ? host.OpenDesignerContextMenu() : host.OpenContextMenu(barName);
    for (const auto& entry : entries) List(*entry, 1);
}

void IdeCommands::Type(const std::string& text) { vbide::HostActions(vbe_).TypeText(text); }

void IdeCommands::Key(const std::string& name) {
    for (const auto& key : kKeys) {
        if (vb::StrComp(key.name, name, vb::CompareMethod::Text) != 0) continue;
        vbide::HostActions(vbe_).SendKeys(key.keys, true);
        return;
    }
    vb::Raise(vb::err::InvalidProcedureCall, "Unknown key \"" + name + "\".");
}

std::vector<std::string> IdeCommands::KeyNames() {
    std::vector<std::string> names;
    for (const auto& key : kKeys) names.push_back(key.name);
    return names;
}

void IdeCommands::SelectControls(const std::vector<std::string>& names) {
    vbide::HostActions(vbe_).SelectControls(names);
}

void IdeCommands::ShowSelection() {
    if (auto pane = vbe_.ActiveCodePane()) {
        long startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
        pane->GetSelection(startLine, startColumn, endLine, endColumn);
        // Only the first selected line is fetched, which is why the text is quoted below just for
        // a selection within one line.
        const std::string selected = pane->CodeModule()->Lines(startLine, 1);
        const vbide::VBComponent* component = pane->CodeModule()->Parent();
        // A module without a parent component is named by its own name.
        const std::string name = component ? ComponentReference::Of(vbe_, *component) : pane->CodeModule()->Name();
        out_ << "Code pane " << vb::AnsiToUtf8(name) << ": line " << startLine << ", column "
             << startColumn << " to line " << endLine << ", column " << endColumn;
        // The end column lies behind the last selected character: columns 5 to 8 quote the three
        // characters 5, 6 and 7. Equal columns are a bare cursor and quote nothing.
        if (startLine == endLine && endColumn > startColumn)
            out_ << " \"" << vb::AnsiToUtf8(vb::Mid(selected, startColumn, endColumn - startColumn)) << "\"";
        out_ << "\n";
    } else {
        out_ << "No code pane is active.\n";
    }
    for (const auto& project : vbe_.VBProjects())
        for (const auto& component : project->VBComponents()) {
            // The selected component counts as shown even when its designer window is not visible.
            const bool shown = component->DesignerWindow().Visible() || component == vbe_.SelectedVBComponent();
            // Tested before Designer is called, so that it is asked of loaded components only.
            if (!component->IsLoaded() || !shown) continue;
            auto form = std::dynamic_pointer_cast<vbide::VBForm>(component->Designer());
            if (!form) continue;
            out_ << "Designer " << vb::AnsiToUtf8(ComponentReference::Of(vbe_, *component)) << ":";
            for (const auto& control : form->SelectedVBControls()) {
                out_ << " " << vb::AnsiToUtf8(control->Name());
                // Index 0 is a real array element and is printed, as in "Text1(0)"; a negative
                // index is left out.
                if (control->Index() >= 0) out_ << "(" << control->Index() << ")";
            }
            out_ << "\n";
        }
}

}  // namespace app
