#include "app/CommandCompleter.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/CommandLine.h"
#include "app/ComponentReference.h"
#include "app/ControlActions.h"
#include "app/IdeCommands.h"
#include "app/Session.h"
#include "host/Messages.h"
#include "platform/ui/Control.h"
#include "platform/ui/ControlHost.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Tab.h"
#include "platform/ui/TabStrip.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/CommandBar.h"
#include "platform/vbide/CommandBarControl.h"
#include "platform/vbide/CommandBarControls.h"
#include "platform/vbide/CommandBars.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBControls.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"

namespace app {

namespace {

using Kind = CommandCompleter::Kind;

// What each command's arguments are, by position; the last kind of a list stands for every
// further argument too (menu paths, control lists). Commands not listed take nothing that
// completes.
const std::map<std::string, std::vector<Kind>>& ArgumentKinds() {
    static const std::map<std::string, std::vector<Kind>> kinds = {
        {"open", {Kind::ProjectPath}},  {"code", {Kind::Component}},
        {"select", {Kind::Component}},  {"pane", {Kind::Component, Kind::None}},
        {"menu", {Kind::MenuPath}},     {"context", {Kind::Bar, Kind::None}},
        {"tab", {Kind::Tab, Kind::None}}, {"dialog", {Kind::Dialog, Kind::None}},
        {"set", {Kind::Control, Kind::None}}, {"click", {Kind::Control, Kind::None}},
        {"choose", {Kind::Control, Kind::None}}, {"check", {Kind::Control, Kind::None}},
        {"dblclick", {Kind::Control, Kind::None}}, {"rightclick", {Kind::Control, Kind::None}},
        {"press", {Kind::Control, Kind::None}}, {"mouse", {Kind::Control, Kind::None}},
        {"property", {Kind::Control, Kind::None}}, {"call", {Kind::Control, Kind::None}},
        {"show", {Kind::Control, Kind::None}},
        {"grid", {Kind::Control, Kind::GridAction, Kind::None}},
        {"drag", {Kind::Control, Kind::None}},  {"drop", {Kind::Component, Kind::None}},
        {"controls", {Kind::DesignerControl}},
        {"key", {Kind::KeyOrControl, Kind::DialogKey, Kind::None}},
        {"help", {Kind::None}},
    };
    return kinds;
}

// The line up to the cursor in words; the last word is the one under the cursor (empty after a
// blank), and `last` where it starts. An unclosed quote belongs to the last word.
struct TypedWords {
    std::vector<std::string> words;
    size_t last = 0;
};

TypedWords SplitTyped(std::string_view text) {
    TypedWords typed;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (!inWord) {
            if (c == ' ' || c == '\t') continue;
            inWord = true;
            typed.last = i;
            word.clear();
        }
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                word += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ' ' || c == '\t') {
            typed.words.push_back(word);
            inWord = false;
        } else {
            word += c;
        }
    }
    if (inWord) {
        typed.words.push_back(word);
    } else {
        typed.words.emplace_back();
        typed.last = text.size();
    }
    return typed;
}

// A caption matches what is typed when it starts with it, in any letter case, with or without
// its access-key "&".
bool StartsWith(const std::string& value, const std::string& typed) {
    auto starts = [&](const std::string& text) {
        return text.size() >= typed.size() &&
               vb::StrComp(text.substr(0, typed.size()), typed, vb::CompareMethod::Text) == 0;
    };
    return starts(value) || starts(vb::Replace(value, "&", ""));
}

const vbide::CommandBarControl* Entry(const vbide::CommandBarControls& controls, const std::string& caption) {
    for (const auto& control : controls)
        if (control->Visible() && CommandLine::SameCaption(control->Caption(), caption)) return control.get();
    return nullptr;
}

std::vector<std::string> VisibleCaptions(const vbide::CommandBarControls& controls) {
    std::vector<std::string> captions;
    for (const auto& control : controls)
        if (control->Visible()) captions.push_back(control->Caption());
    return captions;
}

// The controls of `host`, named as the control commands find them: "name" or "name(index)".
std::string Reference(const ui::Control& control) {
    return control.IsArrayElement() ? control.Name() + "(" + std::to_string(control.Index()) + ")" : control.Name();
}

// A PROJECT.NAME reference whose NAME starts with what is typed (a name without a project),
// where NAME alone names no one component: several projects of the group hold one, and only the
// qualified references reach them.
bool NamesSharedComponent(const std::string& value, const std::string& typed, const std::vector<std::string>& values) {
    const size_t dot = value.find('.');
    if (dot == std::string::npos || typed.find('.') != std::string::npos) return false;
    const std::string name = value.substr(dot + 1);
    if (!StartsWith(name, typed)) return false;
    return std::none_of(values.begin(), values.end(),
                        [&](const std::string& other) { return vb::StrComp(other, name, vb::CompareMethod::Text) == 0; });
}

}  // namespace

std::string CommandCompleter::Quoted(const std::string& word) {
    if (!word.empty() && word.find_first_of(" \t\"") == std::string::npos) return word;
    return "\"" + vb::Replace(word, "\"", "\"\"") + "\"";
}

Completion CommandCompleter::Complete(std::string_view line, size_t cursor) const {
    Completion completion;
    TypedWords typed = SplitTyped(line.substr(0, std::min(cursor, line.size())));
    completion.start = typed.last;
    const std::string current = typed.words.back();
    std::vector<std::string> before(typed.words.begin(), typed.words.end() - 1);
    Kind kind = Kind::Command;
    if (session_.FileQuestion() && (before.empty() || (before.size() == 1 && vb::LCase(before.front()) == "answer"))) {
        // A file dialog waits: its answer is a file name, typed bare or after `answer`.
        kind = Kind::FilePath;
        if (before.empty())
            for (const char* command : {"answer", "cancel"})
                if (StartsWith(command, current)) completion.candidates.push_back(command);
        before.clear();
    } else if (!before.empty()) {
        auto command = ArgumentKinds().find(vb::LCase(before.front()));
        if (command == ArgumentKinds().end()) return completion;
        const std::vector<Kind>& kinds = command->second;
        kind = kinds[std::min(before.size() - 1, kinds.size() - 1)];
        before.erase(before.begin());
    }
    std::vector<std::string> values;
    try {
        values = Values(kind, before, current);
    } catch (...) {
        return completion;  // nothing to offer where gathering fails
    }
    const bool paths = kind == Kind::ProjectPath || kind == Kind::FilePath;
    for (const std::string& value : values)
        if (StartsWith(value, current) || (kind == Kind::Component && NamesSharedComponent(value, current, values)))
            completion.candidates.push_back(paths ? QuotedPath(value) : Quoted(value));
    return completion;
}

// A folder's quote stays open, so that the next Tab goes on inside it: "Stock Control/ first,
// then "Stock Control/Data.mdb" closed.
std::string CommandCompleter::QuotedPath(const std::string& path) {
    std::string written = Quoted(path);
    if (path.ends_with('/') && written.ends_with('"')) written.pop_back();
    return written;
}

std::vector<std::string> CommandCompleter::Values(Kind kind, const std::vector<std::string>& before,
                                                  const std::string& typed) const {
    switch (kind) {
        case Kind::Command: return CommandNames();
        case Kind::Component: return ComponentNames();
        case Kind::MenuPath: return MenuCaptions(before);
        case Kind::Tab: return TabCaptions();
        case Kind::Dialog: return DialogNames();
        case Kind::Control: return ControlNames(typed);
        case Kind::Bar: return BarNames();
        case Kind::ProjectPath: return Paths(typed, {".vbp", ".vbg"});
        case Kind::GridAction: return {"row", "set", "tick", "header", "new", "delete", "select", "unselect"};
        case Kind::DesignerControl: return DesignerControlNames();
        case Kind::KeyOrControl: {
            std::vector<std::string> values = IdeCommands::KeyNames();
            try {
                for (const std::string& name : ControlNames(typed)) values.push_back(name);
            } catch (...) {
                // no dialog: the code pane's keys only
            }
            return values;
        }
        case Kind::DialogKey: return ControlActions::KeyNames();
        case Kind::FilePath: return Paths(typed, {});
        case Kind::None: return {};
    }
    return {};
}

std::vector<std::string> CommandCompleter::CommandNames() const { return session_.CommandNames(); }

std::vector<std::string> CommandCompleter::ComponentNames() const { return ComponentReference::All(session_.IDE()); }

// The entries at the level the path leads to: the menu bar's menus first, then the entries of
// each popup named on the way. A command bar named first (a context menu) leads to its entries.
// Nothing is opened or clicked on the way.
std::vector<std::string> CommandCompleter::MenuCaptions(const std::vector<std::string>& path) const {
    vbide::CommandBars& bars = session_.IDE().CommandBars();
    const vbide::CommandBarControls* level = &bars.ActiveMenuBar().Controls();
    size_t first = 0;
    if (!path.empty() && !Entry(*level, path.front())) {
        vbide::CommandBar* bar = bars.Find(path.front());
        if (!bar) return {};
        level = &bar->Controls();
        first = 1;
    }
    for (size_t i = first; i < path.size(); ++i) {
        const vbide::CommandBarControl* entry = Entry(*level, path[i]);
        if (!entry || entry->Type() != vbide::ControlType::Popup) return {};
        level = &const_cast<vbide::CommandBarControl*>(entry)->Controls();
    }
    return VisibleCaptions(*level);
}

std::vector<std::string> CommandCompleter::TabCaptions() const {
    auto* window = dynamic_cast<qv::Messages*>(session_.Addin().Messages);
    if (!window) return {};
    std::vector<std::string> captions;
    for (int i = 1; i <= window->tabMain.Tabs().Count(); ++i) captions.push_back(window->tabMain.Tabs().Item(i).Caption());
    return captions;
}

std::vector<std::string> CommandCompleter::DialogNames() const {
    std::vector<std::string> names;
    for (ui::Form* form : ui::Screen::Forms()) names.push_back(form->Name());
    return names;
}

// The controls the control commands act on (the current dialog, or the tab page chosen); once the word holds a ".", the controls inside the user control
// named before it ("ctlHost.txtName").
std::vector<std::string> CommandCompleter::ControlNames(const std::string& typed) const {
    const ui::ControlHost* host = &session_.Controls();
    std::string prefix;
    size_t dot = typed.rfind('.');
    if (dot != std::string::npos) {
        for (const std::string& step : vb::Split(typed.substr(0, dot), ".")) {
            const ui::Control* inner = nullptr;
            for (ui::Control* control : host->Controls())
                if (vb::StrComp(Reference(*control), step, vb::CompareMethod::Text) == 0) inner = control;
            host = dynamic_cast<const ui::ControlHost*>(inner);
            if (!host) return {};
        }
        prefix = typed.substr(0, dot + 1);
    }
    std::vector<std::string> names;
    for (ui::Control* control : host->Controls()) names.push_back(prefix + Reference(*control));
    return names;
}

std::vector<std::string> CommandCompleter::BarNames() const {
    std::vector<std::string> names;
    for (vbide::CommandBar* bar : session_.IDE().CommandBars().Items()) names.push_back(bar->Name());
    return names;
}

std::vector<std::string> CommandCompleter::DesignerControlNames() const {
    auto component = session_.IDE().SelectedVBComponent();
    auto form = component ? std::dynamic_pointer_cast<vbide::VBForm>(component->Designer()) : nullptr;
    std::vector<std::string> names;
    if (!form) return names;
    for (const auto& control : form->VBControls().Items())
        names.push_back(control->Index() >= 0 ? control->Name() + "(" + std::to_string(control->Index()) + ")"
                                              : control->Name());
    return names;
}

std::vector<std::string> CommandCompleter::Paths(const std::string& typed, const std::vector<std::string>& extensions) {
    namespace fs = std::filesystem;
    size_t slash = typed.rfind('/');
    std::string folder = slash == std::string::npos ? "" : typed.substr(0, slash + 1);
    std::vector<std::string> paths;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.empty() ? "." : vb::AnsiToUtf8(folder), error)) {
        std::string name = vb::Utf8ToAnsi(entry.path().filename().string());
        std::string extension = vb::LCase(entry.path().extension().string());
        if (entry.is_directory(error))
            paths.push_back(folder + name + "/");
        else if (extensions.empty() || std::find(extensions.begin(), extensions.end(), extension) != extensions.end())
            paths.push_back(folder + name);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace app
