/*
 * Does to the IDE what a user at the keyboard and mouse would do. Text, key codes and SendKeys
 * strings become Key values that all go through Apply, which edits the module of the focused code
 * pane with a short-lived Editor and then tells the keyboard hook. Work the hook or a click posts
 * to the event loop is run by RunPosted before TypeText, PressKey and Click return, while SendKeys
 * leaves it pending. The other methods bring components and panes to the front, select controls on
 * a designer and open menus.
 */
#include "platform/vbide/HostActions.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/EventLoop.h"
#include "platform/ui/Keys.h"
#include "platform/vb/Error.h"
#include "platform/vbide/AnsiText.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/CommandBarControl.h"
#include "platform/vbide/CommandBars.h"
#include "platform/vbide/KeyboardHook.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"

namespace vbide {

namespace {

// The control a command names ("cmdOK", "picTab(1)") on the designer of `formName`. Error 9
// naming what is missing: a control the form does not have, or, for a control array named
// without an index or with one it lacks, the elements it has; error 5 for a name that is not
// NAME or NAME(INDEX).
std::shared_ptr<VBControl> NamedControl(VBForm& form, const std::string& formName, const std::string& reference) {
    const std::size_t open = reference.find('(');
    const std::string name = reference.substr(0, open);
    long index = -1;
    if (open != std::string::npos) {
        // For "picTab(1)" the bracket is at 6 and 9 - 6 - 2 = 1 character is taken. When "(" is
        // the last character the count wraps to a huge one, but substr stops at the end and the
        // empty result is refused below.
        const std::string digits = reference.substr(open + 1, reference.size() - open - 2);
        // Five digits at most, so that stol cannot go out of range.
        if (!reference.ends_with(')') || digits.empty() || digits.size() > 5 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            vb::Raise(vb::err::InvalidProcedureCall, "\"" + reference + "\" names no control: write NAME or NAME(INDEX).");
        index = std::stol(digits);
    }
    // Indexes of 0 and up belong to a control array. A control with a negative index stands alone
    // and sets `single`.
    std::vector<long> elements;
    bool single = false;
    for (const auto& control : form.VBControls().Items()) {
        if (!EqualsNoCase(control->Name(), name)) continue;
        if (control->Index() >= 0) elements.push_back(control->Index());
        else single = true;
    }
    const bool found = std::find(elements.begin(), elements.end(), index) != elements.end();
    // A control that stands alone may also be named with index 0, so "cmdOK(0)" finds cmdOK. An
    // array named without an index keeps -1, which is never among the elements, and goes on to the
    // errors.
    if (found || (single && index <= 0)) return form.VBControls().Item(name, index);
    if (!single && elements.empty())
        vb::Raise(vb::err::SubscriptOutOfRange, "There is no control \"" + name + "\" on " + formName + ".");
    if (elements.empty()) vb::Raise(vb::err::SubscriptOutOfRange, name + " is no control array: name it without an index.");
    std::sort(elements.begin(), elements.end());
    std::string list;
    for (long element : elements) list += (list.empty() ? "" : ", ") + name + "(" + std::to_string(element) + ")";
    if (index < 0) vb::Raise(vb::err::SubscriptOutOfRange, name + " is a control array: name one of " + list + ".");
    vb::Raise(vb::err::SubscriptOutOfRange,
              name + " has no element " + std::to_string(index) + "; its elements are " + list + ".");
}

constexpr long kEqualsKey = 187;
constexpr long kTabWidth = 4;

// Both count from 1. Column n is just ahead of the n-th character, so a line of 5 characters has
// columns 1 to 6.
struct Caret {
    long line, column;
};

// A character's virtual-key code and shift state on a US keyboard.
struct KeyMap {
    char character;
    long code;
    long shift;
};
// Keys of the digit row use the digit's own character as their code, so '!' is the '1' key with
// Shift. A character not listed here, such as '|', is left to KeyOf's fallback.
const KeyMap kPunctuation[] = {
    {' ', ui::key::Space, 0}, {'=', kEqualsKey, 0}, {'+', kEqualsKey, 1}, {',', 188, 0}, {'<', 188, 1},
    {'-', 189, 0}, {'_', 189, 1}, {'.', 190, 0}, {'>', 190, 1}, {'/', 191, 0}, {'?', 191, 1},
    {';', 186, 0}, {':', 186, 1}, {'\'', 222, 0}, {'"', 222, 1}, {'[', 219, 0}, {']', 221, 0},
    {'\\', 220, 0}, {'!', '1', 1}, {'&', '7', 1}, {'*', '8', 1}, {'(', '9', 1}, {')', '0', 1},
    {'$', '4', 1}, {'%', '5', 1}, {'#', '3', 1}, {'@', '2', 1}};

// The editing the code window does, on a module and its caret.
class Editor {
public:
    // Starts from the pane's selection, whose start is taken to be no later than its end. An empty
    // module gets one empty line, as the methods below need a line to read and replace.
    Editor(CodeModule& module, CodePane& pane) : module_(module), pane_(pane) {
        long sl, sc, el, ec;
        pane.GetSelection(sl, sc, el, ec);
        start_ = {sl, sc};
        end_ = {el, ec};
        if (module_.CountOfLines() == 0) module_.InsertLines(1, "");
    }
    // The pane learns of the new caret only here, so an Editor has to be gone before anyone asks
    // the pane where the caret is.
    ~Editor() { pane_.SetSelection(start_.line, start_.column, start_.line, start_.column); }

    void Type(char c) {
        DeleteSelection();
        std::string line = Line();
        line.insert(static_cast<std::size_t>(start_.column - 1), 1, c);
        module_.ReplaceLine(start_.line, line);
        Place({start_.line, start_.column + 1});
    }
    // Inserts text at the caret (a dropped text may hold line breaks); the caret ends after it.
    void Insert(std::string_view text) {
        DeleteSelection();
        const std::string line = Line();
        const std::size_t at = static_cast<std::size_t>(start_.column - 1);
        std::vector<std::string> pieces = SplitTextLines(text);
        // A text that ends with a line break leaves the rest of the line on the line below it.
        if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) pieces.emplace_back();
        // Taken before the rest of the old line is added to the last piece. With the caret at
        // column 3 of "abcd", "XY" leaves it at 2 + 3 = 5. Two pieces "X" and "Y" give the lines
        // "abX" and "Ycd", with the caret at 1 + 1 = 2 on the second.
        const long lastColumn = static_cast<long>(pieces.back().size()) + (pieces.size() == 1 ? start_.column : 1);
        pieces.front().insert(0, line.substr(0, at));
        pieces.back() += line.substr(at);
        // Counted ahead of the call below, which moves `pieces` away.
        const long lastLine = start_.line + static_cast<long>(pieces.size()) - 1;
        module_.ReplaceLines(start_.line, 1, std::move(pieces));
        Place({lastLine, lastColumn});
    }
    // Splits the line and carries its indent over. "    x = 1" split at column 6 leaves "    x"
    // above and "    = 1" below, with the caret at column 5: blanks right of the caret are dropped
    // so that they do not add to the indent. A line of blanks alone counts wholly as indent.
    void Enter() {
        DeleteSelection();
        const std::string line = Line();
        const std::string indent = line.substr(0, line.find_first_not_of(' ') == std::string::npos
                                                      ? line.size()
                                                      : line.find_first_not_of(' '));
        std::string right = line.substr(static_cast<std::size_t>(start_.column - 1));
        right.erase(0, right.find_first_not_of(' ') == std::string::npos ? right.size() : right.find_first_not_of(' '));
        module_.ReplaceLines(start_.line, 1, {line.substr(0, static_cast<std::size_t>(start_.column - 1)), indent + right});
        Place({start_.line + 1, static_cast<long>(indent.size()) + 1});
    }
    void Tab() {
        DeleteSelection();
        // Fills up to the next tab stop: 4 blanks from column 1, 2 from column 3, 4 again from
        // column 5. The count is fixed before the loop because Type moves the column. A selection
        // is replaced, not indented.
        const long blanks = kTabWidth - (start_.column - 1) % kTabWidth;
        for (long i = 0; i < blanks; ++i) Type(' ');
    }
    void Backspace() {
        if (HasSelection()) return DeleteSelection();
        if (start_.column > 1) {
            std::string line = Line();
            line.erase(static_cast<std::size_t>(start_.column - 2), 1);
            module_.ReplaceLine(start_.line, line);
            Place({start_.line, start_.column - 1});
        } else if (start_.line > 1) {
            // Measured before the join, since afterwards the upper line is longer and no longer
            // shows where the two met.
            const long column = static_cast<long>(module_.Lines(start_.line - 1, 1).size()) + 1;
            Join(start_.line - 1);
            Place({start_.line - 1, column});
        }
    }
    void Delete() {
        if (HasSelection()) return DeleteSelection();
        std::string line = Line();
        if (start_.column <= static_cast<long>(line.size())) {
            line.erase(static_cast<std::size_t>(start_.column - 1), 1);
            // The caret stays where it is, here and after the join below. At the end of the last
            // line there is nothing to delete.
            module_.ReplaceLine(start_.line, line);
        } else if (start_.line < module_.CountOfLines()) {
            Join(start_.line);
        }
    }
    // Moves from the start of the selection and drops it. Left and Right stop at the ends of the
    // line instead of going on to the next one.
    void Move(long keyCode) {
        const long length = static_cast<long>(Line().size());
        switch (keyCode) {
            case ui::key::Left: start_.column = std::max(1L, start_.column - 1); break;
            case ui::key::Right: start_.column = std::min(length + 1, start_.column + 1); break;
            case ui::key::Home: start_.column = 1; break;
            case ui::key::End: start_.column = length + 1; break;
            case ui::key::Up: start_.line = std::max(1L, start_.line - 1); break;
            case ui::key::Down: start_.line = std::min(module_.CountOfLines(), start_.line + 1); break;
            default: break;
        }
        // Up or Down onto a shorter line pulls the caret back: from column 20 onto 5 characters it
        // lands at 6. The old column is not remembered for a later move.
        start_.column = std::min(start_.column, static_cast<long>(Line().size()) + 1);
        end_ = start_;
    }

private:
    std::string Line() const { return module_.Lines(start_.line, 1); }
    void Place(Caret caret) { start_ = end_ = caret; }
    bool HasSelection() const { return start_.line != end_.line || start_.column != end_.column; }
    // Needs a line below `line`; both callers check that there is one.
    void Join(long line) {
        module_.ReplaceLines(line, 2, {module_.Lines(line, 1) + module_.Lines(line + 1, 1)});
    }
    void DeleteSelection() {
        if (!HasSelection()) return;
        const std::string first = module_.Lines(start_.line, 1);
        const std::string last = module_.Lines(end_.line, 1);
        // Keeps what is ahead of the start and behind the end: column 3 of "abcd" to column 2 of
        // "efgh" leaves "abfgh". The min stops substr from throwing when the end column lies
        // beyond the last line.
        const std::string joined = first.substr(0, static_cast<std::size_t>(start_.column - 1)) +
                                   last.substr(std::min(last.size(), static_cast<std::size_t>(end_.column - 1)));
        module_.ReplaceLines(start_.line, end_.line - start_.line + 1, {joined});
        end_ = start_;
    }

    CodeModule& module_;
    CodePane& pane_;
    Caret start_{1, 1}, end_{1, 1};
};

// Runs what the keys posted, including keys posted while they ran.
void RunPosted() {
    // The limit on rounds lets this return even when each round posts more work, as a handler that
    // keeps posting itself would.
    for (int round = 0; round < 100 && ui::EventLoop::Instance().HasPending(); ++round) ui::DoEvents();
}

}  // namespace

std::shared_ptr<VBComponent> HostActions::ActiveProjectComponent(const std::string& name) const {
    auto project = vbe_.ActiveVBProject();
    if (!project) vb::Raise(vb::err::ObjectVariableNotSet, "No project is open");
    return project->VBComponents().Item(name);
}

void HostActions::SelectComponent(const std::string& name) { SelectComponent(ActiveProjectComponent(name)); }

void HostActions::SelectComponent(const std::shared_ptr<VBComponent>& component) { vbe_.ActivateComponent(component); }

std::shared_ptr<CodePane> HostActions::OpenCodePane(const std::string& component, long line, long column) {
    return OpenCodePane(*ActiveProjectComponent(component), line, column);
}

std::shared_ptr<CodePane> HostActions::OpenCodePane(VBComponent& component, long line, long column) {
    auto module = component.CodeModule();
    if (!module) vb::Raise(vb::err::InvalidProcedureCall, "'" + component.Name() + "' has no code");
    // A pane of another project's component brings its project to the front with it.
    if (VBProject* project = component.Collection()) vbe_.SetActiveVBProject(project->shared_from_this());
    auto pane = module->CodePane();
    pane->Show();
    pane->SetSelection(line, column, line, column);
    return pane;
}

// The active pane may lack the focus, for instance while another window has it, and then keys must
// not change its text.
std::shared_ptr<CodePane> HostActions::FocusedPane() const {
    auto pane = vbe_.ActiveCodePane();
    if (!pane || vbe_.FocusWindow() != &pane->Window()) return nullptr;
    return pane;
}

// 'a' and 'A' both give code 65 and differ in the shift state. Return and Tab carry no character,
// since Apply acts on their codes. An unlisted character gets code 0: it is typed, but the hook is
// not told.
HostActions::Key HostActions::KeyOf(char c) {
    if (c >= 'a' && c <= 'z') return {c - 'a' + 'A', 0, c};
    if (c >= 'A' && c <= 'Z') return {c, 1, c};
    if (c >= '0' && c <= '9') return {c, 0, c};
    if (c == '\r' || c == '\n') return {ui::key::Return, 0, 0};
    if (c == '\t') return {ui::key::Tab, 0, 0};
    for (const KeyMap& map : kPunctuation)
        if (map.character == c) return {map.code, map.shift, c};
    return {0, 0, c};
}

// Keys with neither an editing code nor a character change no text but still reach the hook, as do
// keys pressed while no code pane has the focus.
void HostActions::Apply(const Key& key) {
    if (auto pane = FocusedPane()) {
        if (auto module = pane->CodeModule()) {
            Editor editor(*module, *pane);
            switch (key.code) {
                case ui::key::Return: editor.Enter(); break;
                case ui::key::Tab: editor.Tab(); break;
                case ui::key::Back: editor.Backspace(); break;
                case ui::key::Delete: editor.Delete(); break;
                case ui::key::Left:
                case ui::key::Right:
                case ui::key::Up:
                case ui::key::Down:
                case ui::key::Home:
                case ui::key::End: editor.Move(key.code); break;
                default:
                    if (key.character) editor.Type(key.character);
            }
        }
    }
    // Comes after the block above, where the Editor has ended and put the caret into the pane, so
    // a handler sees the text and caret as the key left them.
    if (key.code != 0) vbe_.KeyboardHook().KeyApplied(key.code, key.shift);
}

void HostActions::DropText(const std::string& component, long line, long column, std::string_view text) {
    DropText(*ActiveProjectComponent(component), line, column, text);
}

void HostActions::DropText(VBComponent& component, long line, long column, std::string_view text) {
    auto pane = OpenCodePane(component, line, column);
    // The Editor starts from the caret OpenCodePane has just set and writes back the one after the
    // text when the statement ends.
    if (auto module = pane->CodeModule()) Editor(*module, *pane).Insert(text);
}

void HostActions::TypeText(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR LF pair counts as one Enter, given by the LF. A CR or LF by itself is an Enter too.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        Apply(KeyOf(text[i]));
        // Runs after each character, so that whatever a handler posted for it is done before the
        // next one is typed.
        RunPosted();
    }
}

void HostActions::PressKey(long keyCode, long shift) {
    char character = 0;
    // The code 187 is the only one given a character here. A letter's code, for example, reaches
    // the hook without typing anything.
    if (keyCode == kEqualsKey) character = (shift & 1) ? '+' : '=';
    Apply({keyCode, shift, character});
    RunPosted();
}

// "+" puts Shift on the next key alone, "~" is Enter and braces hold a key's name or one literal
// character. Everything else stands for itself, "%" and "^" included.
std::vector<HostActions::Key> HostActions::ParseKeys(std::string_view keys) {
    static const std::pair<const char*, long> kNamed[] = {
        {"TAB", ui::key::Tab},   {"ENTER", ui::key::Return}, {"BS", ui::key::Back},   {"BACKSPACE", ui::key::Back},
        {"DEL", ui::key::Delete}, {"DELETE", ui::key::Delete}, {"LEFT", ui::key::Left}, {"RIGHT", ui::key::Right},
        {"UP", ui::key::Up},     {"DOWN", ui::key::Down},     {"HOME", ui::key::Home}, {"END", ui::key::End}};
    std::vector<Key> parsed;
    long shift = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Key key{};
        if (keys[i] == '+') {
            shift = 1;
            continue;
        }
        if (keys[i] == '~') {
            key = {ui::key::Return, 0, 0};
        } else if (keys[i] == '{') {
            // The search skips the character after the brace, so that "{}}" gives a literal "}".
            // "{+}" likewise types a plus sign.
            const std::size_t close = keys.find('}', i + 2);
            if (close == std::string_view::npos) vb::Raise(vb::err::InvalidProcedureCall, "SendKeys: no closing brace");
            std::string name(keys.substr(i + 1, close - i - 1));
            // Key names ignore letter case: "{tab}" is "{TAB}".
            if (name.size() > 1)
                for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            i = close;
            if (name.size() == 1) {
                key = KeyOf(name[0]);
            } else {
                key.code = 0;
                for (const auto& [known, code] : kNamed)
                    if (name == known) key = {code, 0, 0};
                if (key.code == 0) vb::Raise(vb::err::InvalidProcedureCall, "SendKeys: unknown key {" + name + "}");
            }
        } else {
            key = KeyOf(keys[i]);
        }
        key.shift |= shift;
        // "+a" keeps the code 65 and turns the character into 'A' (97 - 32 = 65).
        if (shift && key.character >= 'a' && key.character <= 'z') key.character = static_cast<char>(key.character - 32);
        shift = 0;
        parsed.push_back(key);
    }
    return parsed;
}

void HostActions::SendKeys(std::string_view keys, bool wait) {
    // The whole string is parsed first, so a mistake in it raises to the caller before any key is
    // applied, even when the keys are to be sent later.
    auto parsed = ParseKeys(keys);
    if (wait) {
        for (const Key& key : parsed) Apply(key);
        return;
    }
    // The posted call holds the VBE and a copy of the keys, not this object, which may be a
    // temporary, as in the free SendKeys below. The VBE has to live until the call has run.
    VBE* vbe = &vbe_;
    ui::EventLoop::Instance().Post([vbe, parsed] {
        HostActions host(*vbe);
        for (const Key& key : parsed) host.Apply(key);
    });
}

void HostActions::SelectControls(const std::vector<std::string>& names) {
    auto component = vbe_.SelectedVBComponent();
    auto form = component ? std::dynamic_pointer_cast<VBForm>(component->Designer()) : nullptr;
    if (!form) vb::Raise(vb::err::InvalidProcedureCall, "The selected component has no form designer");
    std::vector<std::shared_ptr<VBControl>> wanted;
    // All names are resolved before the selection is cleared, so a wrong one raises and leaves the
    // selection as it was. An empty list just clears it.
    for (const std::string& name : names) wanted.push_back(NamedControl(*form, component->Name(), name));
    form->SelectedVBControls().Clear();
    for (const auto& control : wanted) control->SetInSelection(true);
}

std::vector<std::shared_ptr<CommandBarControl>> HostActions::OpenContextMenu(const std::string& barName) {
    return vbe_.CommandBars().ShowPopup(vbe_.CommandBars().Item(barName));
}

std::vector<std::shared_ptr<CommandBarControl>> HostActions::OpenDesignerContextMenu() {
    auto component = vbe_.SelectedVBComponent();
    auto form = component ? std::dynamic_pointer_cast<VBForm>(component->Designer()) : nullptr;
    if (!form || form->SelectedVBControls().Count() == 0) return OpenContextMenu("Forms");
    // The first selected control decides for the whole selection: "VB.TextBox" opens "Controls", a
    // ProgId without the "VB." prefix opens the bar "1".
    const std::string progId = form->SelectedVBControls().Item(0L)->ProgId();
    return OpenContextMenu(progId.rfind("VB.", 0) == 0 ? "Controls" : "1");
}

std::vector<std::shared_ptr<CommandBarControl>> HostActions::OpenPopup(CommandBarControl& popup) {
    // Executed before it is shown, so that whatever the click changes on the popup's bar is in
    // place by then.
    popup.Execute();
    return vbe_.CommandBars().ShowPopup(popup.CommandBar());
}

bool HostActions::Click(CommandBarControl& control) {
    vbe_.CommandBars().HidePopup();
    // The result is kept from the click itself, before the posted work runs. The menu is already
    // closed at this point, as it is when a user picks an item.
    const bool cancelDefault = control.Execute();
    RunPosted();
    return cancelDefault;
}

void HostActions::CloseMenu() { vbe_.CommandBars().HidePopup(); }

void HostActions::Save() {
    auto project = vbe_.ActiveVBProject();
    if (!project) vb::Raise(vb::err::ObjectVariableNotSet, "No project is open");
    project->Save();
}

void SendKeys(VBE& vbe, std::string_view keys, bool wait) { HostActions(vbe).SendKeys(keys, wait); }

}  // namespace vbide
