#include "app/Session.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "app/AddinParts.h"
#include "app/CommandExamples.h"
#include "app/CommandLine.h"
#include "app/ComponentReference.h"
#include "app/ControlActions.h"
#include "app/FrontDialog.h"
#include "app/GridActions.h"
#include "app/IdeCommands.h"
#include "app/IdeRegistration.h"
#include "app/InterruptWatch.h"
#include "app/MemberCommands.h"
#include "app/ProgressLine.h"
#include "app/SessionPrompts.h"
#include "app/UserControlTestForm.h"
#include "app/WriteHook.h"
#include "host/Messages.h"
#include "host/ctlErrorShow.h"
#include "platform/registry/Registry.h"
#include "platform/typelib/RegistryTypeLibCatalog.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Form.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Label.h"
#include "platform/ui/OleDrag.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/YieldHook.h"
#include "platform/vb/Clock.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Interrupted.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/HostActions.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBProject.h"

namespace app {

namespace {

// The IDE's connect modes: 1 when the add-in is loaded by the IDE's own start-up.
constexpr int ConnectModeStartup = 1;
constexpr int RemoveModeHostShutdown = 0;
// As many words as a line can hold: the commands that take a text take the rest of the line.
constexpr size_t MaxWords = 100000;

const char* TypeName(vbide::ComponentType type) {
    switch (type) {
        case vbide::ComponentType::StdModule: return "Module";
        case vbide::ComponentType::ClassModule: return "Class";
        case vbide::ComponentType::VBForm: return "Form";
        case vbide::ComponentType::VBMDIForm: return "MDIForm";
        case vbide::ComponentType::PropPage: return "PropertyPage";
        case vbide::ComponentType::UserControl: return "UserControl";
        case vbide::ComponentType::DocObject: return "UserDocument";
        case vbide::ComponentType::ActiveXDesigner: return "Designer";
        case vbide::ComponentType::RelatedDocument: return "RelatedDocument";
        case vbide::ComponentType::ResFile: return "ResFile";
        default: return "Component";
    }
}

// A visible, enabled button captioned "Stop" among the controls of `host`, at any depth.
ui::Control* StopButtonIn(const ui::ControlHost& host) {
    for (ui::Control* control : host.Controls()) {
        auto* button = dynamic_cast<ui::CommandButton*>(control);
        if (button && CommandLine::SameCaption(button->Caption(), "Stop") && button->Shown() && button->Usable())
            return button;
        if (auto* inner = dynamic_cast<const ui::ControlHost*>(control))
            if (ui::Control* found = StopButtonIn(*inner)) return found;
    }
    return nullptr;
}

}  // namespace

Session::Session(CommandSource& source, std::ostream& out, std::ostream* err)
    : source_(source),
      out_(out),
      err_(err ? *err : out),
      vbe_(std::make_unique<vbide::VBE>()),
      connect_(std::make_unique<qv::Connect>()),
      prompts_(std::make_unique<SessionPrompts>(*this)) {
    ui::SetPrompts(prompts_.get());
    // The IDE knows the type libraries registered in the hive.
    vbe_->SetTypeLibCatalog(std::make_shared<typelib::RegistryTypeLibCatalog>(registry::Current()));
    // A file another program changed since it was opened: a person is asked before a save
    // replaces it; a script fails instead.
    vbe_->SetAsksBeforeOverwriting(source_.Interactive());
    ui::SetYieldHook([this] { OnYield(); });
    AddinParts::Register();
    AddCommands();
}

Session::~Session() {
    Disconnect();
    if (outBuffer_) out_.rdbuf(outBuffer_);
    if (errBuffer_) err_.rdbuf(errBuffer_);
    if (scriptClock_) vb::SetClock(nullptr);
    ui::SetYieldHook(nullptr);
    ui::SetPrompts(nullptr);
}

void Session::CatchInterrupts() {
    if (!interrupts_) interrupts_ = std::make_unique<InterruptWatch>();
}

// The line is drawn on the stream's own buffer; the session's output and error streams erase it
// before they write, so that no text lands on the progress line.
void Session::MirrorProgress(std::ostream& progress, size_t width) {
    if (progress_) return;
    progressOut_ = std::make_unique<std::ostream>(progress.rdbuf());
    progress_ = std::make_unique<ProgressLine>(*progressOut_, width);
    auto clear = [this] { progress_->Clear(); };
    outHook_ = std::make_unique<WriteHook>(*out_.rdbuf(), clear);
    outBuffer_ = out_.rdbuf(outHook_.get());
    if (&err_ != &out_) {
        errHook_ = std::make_unique<WriteHook>(*err_.rdbuf(), clear);
        errBuffer_ = err_.rdbuf(errHook_.get());
    }
}

void Session::UseScriptClock() {
    if (scriptClock_) return;
    scriptClock_ = std::make_unique<vb::ManualClock>(vb::CurrentClock().Now());
    vb::SetClock(scriptClock_.get());
}

void Session::Start(const std::string& path) {
    IdeRegistration::DesignerClassesRegister();
    if (path.empty())
        startProject_ = vbe_->VBProjects().Add(vbide::ProjectType::StandardExe);
    else
        Open(path);
    addIn_.SetConnect(true);
    connect_->AddinInstance_OnConnection(vbe_.get(), ConnectModeStartup, &addIn_);
    connect_->AddinInstance_OnStartupComplete();
    connected_ = true;
    ui::DoEvents();
    if (auto project = startProject_.lock()) startProjectText_ = project->File().Serialize();
    PrintNotices();
}

// The notices the add-in writes to its tool window's log while commands run (a reference added,
// libraries not found, ...) are printed as they come, as psql prints a server's notices: the
// log's tab is not shown, so they would be read nowhere else.
void Session::PrintNotices() {
    auto* window = dynamic_cast<qv::Messages*>(connect_->Messages);
    if (!window) return;
    window->OnNotice.Connect([this](const std::string& line) { out_ << "Message: " << vb::AnsiToUtf8(line) << "\n"; });
}

void Session::Disconnect() {
    if (!connected_) return;
    connected_ = false;
    connect_->AddinInstance_OnDisconnection(RemoveModeHostShutdown);
    addIn_.SetConnect(false);
}

int Session::Run() {
    if (source_.Interactive()) out_ << "Type help for the commands, help COMMAND for one of them.\n";
    do {
        while (!quit_ && !failed_ && Step()) {
        }
    } while (!quit_ && !failed_ && !MayLeaveAtInputEnd());
    Disconnect();
    return failed_ ? 1 : 0;
}

bool Session::Step() {
    if (quit_) return false;
    ReportFrontDialog();
    auto line = source_.Next("quorvanta> ", "(Ctrl-C again, or quit, leaves)");
    if (!line) return false;
    std::vector<ui::Form*> before = ui::Screen::Forms();
    try {
        RunInterruptible(*line);
    } catch (const vb::Interrupted&) {
        UnloadHalfLoaded(before);
        if (quit_) {
            // stopped to leave: nothing failed
        } else if (source_.Interactive())
            out_ << "Interrupted.\n";
        else
            Fail("Interrupted.");
    } catch (...) {
        vb::Error error = vb::CurrentError();
        if (source_.Interactive())
            ReportError("Error: " + error.Description());
        else
            Fail(error.Description());
    }
    ui::DoEvents();
    ReportFrontDialog();
    return !quit_ && !failed_;
}

// A dialog that comes in front (a wizard opened from a menu) becomes the current dialog, as the
// line says: the control commands address it until another is chosen or comes in front.
void Session::ReportFrontDialog() {
    if (failed_ || quit_) return;
    ui::Form* form = FrontDialog::Find();
    std::string line = FrontDialog::Line(form);
    if (line == front_) return;
    front_ = line;
    out_ << vb::AnsiToUtf8(line) << "\n";
    if (form && form != frontForm_) current_ = form;
    frontForm_ = form;
}

// A form that a command loaded and did not show when Ctrl-C ended it is unloaded, so that the
// next try starts afresh instead of finding a second copy beside a half-made one.
void Session::UnloadHalfLoaded(const std::vector<ui::Form*>& before) {
    std::vector<ui::Form*> now = ui::Screen::Forms();
    for (ui::Form* form : now) {
        if (std::find(before.begin(), before.end(), form) != before.end() || form->Visible()) continue;
        vb::ErrorTrap trap("Session", "UnloadHalfLoaded");
        trap.Ignore([&] { form->Unload(); });
    }
}

// Runs one command with Ctrl-C watched and the progress mirrored. A Ctrl-C pressed before the
// command or after its end is forgotten; the progress line goes with the outermost command.
void Session::RunInterruptible(const std::string& line) {
    struct Running {
        explicit Running(Session& session) : session(session) {
            if (session.running_++ == 0) InterruptWatch::Forget();
        }
        ~Running() {
            if (--session.running_ > 0) return;
            InterruptWatch::Forget();
            if (session.progress_) session.progress_->Clear();
        }
        Session& session;
    } running(*this);
    RunCommand(line);
}

// Every yield of a running command: the progress line follows the tool window, and a Ctrl-C (or a
// quit waiting for the command) presses the Stop button in sight, or ends the command when there
// is none.
void Session::OnYield() {
    if (running_ == 0) return;
    if (progress_) {
        out_.flush();  // what the command printed goes before the line is drawn, not onto it
        progress_->Show(ToolWindowProgress(), vb::CurrentClock().Now());
    }
    // A quit given while this command waited on one of its dialogs stops it as Ctrl-C does, once
    // that dialog has been cancelled and closed.
    const bool interrupted = interrupts_ && InterruptWatch::Take();
    const bool leaving = quit_ && !ui::Screen::ModalForm();
    if (!interrupted && !leaving) return;
    if (ui::Control* stop = StopButton()) {
        ControlActions::Click(*stop);
        return;
    }
    throw vb::Interrupted{};
}

// The dialog waiting modally, else the current dialog, else the dialog in front now (a question
// that became the current dialog may have closed since), else the tool window.
ui::Control* Session::StopButton() {
    std::vector<ui::Form*> places;
    if (ui::Form* modal = ui::Screen::ModalForm()) places.push_back(modal);
    for (ui::Form* form : ui::Screen::Forms())
        if (form == current_) places.push_back(form);
    if (ui::Form* front = FrontDialog::Find()) places.push_back(front);
    if (auto* window = dynamic_cast<qv::Messages*>(connect_->Messages); window && window->HostForm())
        places.push_back(window->HostForm());
    for (ui::Form* form : places)
        if (ui::Control* stop = StopButtonIn(*form)) return stop;
    return nullptr;
}

ProgressState Session::ToolWindowProgress() {
    ProgressState state;
    auto* window = dynamic_cast<qv::Messages*>(connect_->Messages);
    if (!window) return state;
    if (window->barStatus.Visible()) {
        state.bar = true;
        state.value = static_cast<long>(window->barStatus.Value());
        state.maximum = static_cast<long>(window->barStatus.Max());
    }
    if (window->ErrorMode() && window->ctlErrorShow1.lblError.Visible())
        state.status = window->ctlErrorShow1.lblError.Caption();
    return state;
}

void Session::Fail(const std::string& message) {
    if (failed_) return;
    failed_ = true;
    ReportError(source_.Where() + ": " + message);
}

// At the question whether to save, the end of the input (Ctrl-D, Ctrl-C twice) leaves without
// saving: said as such, not as a fault of the line it happened at.
void Session::InputEndedAtQuestion() {
    if (!leaving_) return Fail("the input ended while a question was waiting for its answer");
    if (failed_) return;
    failed_ = true;
    ReportError("The input ended before the question was answered: the changes were not saved.");
}

// Errors go to the error stream, after what the output has so far.
void Session::ReportError(const std::string& message) {
    out_.flush();
    err_ << vb::AnsiToUtf8(message) << "\n" << std::flush;
}

// The line comes as typed (UTF-8). A file's name stays as the file system has it; the rest is VB
// text, in the ANSI code page.
void Session::RunCommand(const std::string& typed) {
    line_ = vb::Utf8ToAnsi(typed);
    Words words = CommandLine::Split(typed);
    if (words.empty()) return;
    auto command = commands_.find(vb::LCase(vb::Utf8ToAnsi(words[0])));
    if (command == commands_.end())
        vb::Raise(vb::err::InvalidProcedureCall, "Unknown command \"" + vb::Utf8ToAnsi(words[0]) + "\" (try help).");
    for (size_t i = 0; i < words.size(); ++i)
        if (i != command->second.fileWord) words[i] = vb::Utf8ToAnsi(words[i]);
    command->second.run(words);
}

void Session::Add(const std::string& name, std::string usage, std::string help,
                  std::function<void(const Words&)> run, size_t fileWord) {
    commands_[name] = Command{std::move(usage), std::move(help), std::move(run), fileWord};
}

std::string Session::RestOfLine(size_t skip) const {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    size_t at = 0;
    for (size_t word = 0; word < skip; ++word) {
        while (at < line_.size() && blank(line_[at])) ++at;
        while (at < line_.size() && !blank(line_[at])) ++at;
    }
    while (at < line_.size() && blank(line_[at])) ++at;
    return line_.substr(at);
}

std::string Session::TextFrom(const Words& words, size_t at) const {
    if (words.size() <= at) return "";
    return words.size() == at + 1 ? words[at] : RestOfLine(at);
}

Session::Words Session::WithTextFrom(const Words& words, size_t at) const {
    if (words.size() <= at + 1) return words;
    Words joined(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(at));
    joined.push_back(RestOfLine(at));
    return joined;
}

void Session::Need(const Words& words, size_t least, size_t most) const {
    size_t given = words.size() - 1;
    if (given < least || given > most)
        vb::Raise(vb::err::InvalidProcedureCall,
                  "Usage: " + commands_.at(vb::LCase(words[0])).usage);
}

void Session::AddCommands() {
    Add("help", "help [COMMAND]", "list the commands, or give one command's usage and an example",
        [this](const Words& w) { Need(w, 0, 1); w.size() > 1 ? Help(w[1]) : Help(); });
    Add("open", "open PATH", "open a project (.vbp) or a group (.vbg)",
        [this](const Words& w) { Need(w, 1, 1); Open(w[1]); }, 1);
    Add("save", "save", "save the changed files of every project",
        [this](const Words& w) { Need(w, 0, 0); Save(); });
    Add("quit", "quit", "disconnect the add-in and leave (at a terminal, asks whether to save changed files)",
        [this](const Words& w) { Need(w, 0, 0); Quit(true); });
    Add("quit!", "quit!", "leave without asking; unsaved changes are not written",
        [this](const Words& w) { Need(w, 0, 0); Quit(false); });
    Add("components", "components", "list the components: name, type, file",
        [this](const Words& w) { Need(w, 0, 0); ListComponents(); });
    Add("code", "code [PROJECT.]NAME", "print a component's code (PROJECT.NAME: the copy of that project of a group)",
        [this](const Words& w) { Need(w, 1, 1); ShowCode(w[1]); });
    Add("select", "select [PROJECT.]NAME", "select a component in the project window (PROJECT.NAME: of that project)",
        [this](const Words& w) { Need(w, 1, 1); SelectComponent(w[1]); });
    Add("pane", "pane [PROJECT.]NAME LINE COL", "open a component's code pane with the caret at a place (PROJECT.NAME: of that project)",
        [this](const Words& w) { Need(w, 3, 3); OpenPane(w[1], w[2], w[3]); });
    Add("dialogs", "dialogs", "list the open dialogs",
        [this](const Words& w) { Need(w, 0, 0); ListDialogs(); });
    Add("dialog", "dialog NAME", "show a dialog as text and make it the current one (the tool window itself, not its tab page)",
        [this](const Words& w) { Need(w, 1, 1); ShowDialog(w[1]); });
    Add("set", "set CONTROL TEXT", "set the text of a control of the current dialog (the rest of the line, or one quoted word)",
        [this](const Words& w) { Need(w, 2, MaxWords); ControlActions::SetText(ControlActions::Find(Controls(), w[1]), TextFrom(w, 2)); });
    Add("click", "click CONTROL[:PART]", "click a control of the current dialog (a toolbar's button or menu entry by key, a list view's column header, a spinner's up or down)",
        [this](const Words& w) { Need(w, 1, 1); ControlActions::Click(Controls(), w[1]); });
    Add("choose", "choose CONTROL ITEM", "choose a list item by its text or its position",
        [this](const Words& w) { Need(w, 2, MaxWords); ControlActions::Choose(ControlActions::Find(Controls(), w[1]), TextFrom(w, 2)); });
    Add("check", "check CONTROL 0|1", "set a check box",
        [this](const Words& w) { Need(w, 2, 2); ControlActions::Check(ControlActions::Find(Controls(), w[1]), w[2]); });
    Add("window", "window", "show the add-in's tool window as text",
        [this](const Words& w) { Need(w, 0, 0); ShowToolWindow(); });
    Add("show", "show CONTROL", "show one control of the current dialog as text with its items, shown or hidden",
        [this](const Words& w) { Need(w, 1, 1); ShowControl(ControlActions::Find(Controls(), w[1])); });
    Add("tab", "tab CAPTION", "select a tab of the tool window (\"&Procedures\" or Procedures); its page takes the control commands",
        [this](const Words& w) { Need(w, 1, 1); SelectTab(w[1]); });
    Add("drag", "drag CONTROL [ITEM]", "start a drag from a list item with the right mouse button, or of the selected text of a control that drags by itself",
        [this](const Words& w) { Need(w, 1, MaxWords); Drag(w[1], TextFrom(w, 2)); });
    Add("drop", "drop [PROJECT.]NAME LINE COL", "drop what is being dragged on a component's code pane (PROJECT.NAME: of that project)",
        [this](const Words& w) { Need(w, 3, 3); Drop(w[1], w[2], w[3]); });
    Add("menu", "menu [CAPTION...]", "list the menus, or click the entry at a caption path",
        [this](const Words& w) { IdeCommands(*vbe_, out_).Menu(Words(w.begin() + 1, w.end())); });
    Add("context", "context [BARNAME]", "open a context menu (the designer's when no bar is named)",
        [this](const Words& w) { Need(w, 0, 1); IdeCommands(*vbe_, out_).Context(w.size() > 1 ? w[1] : ""); });
    Add("type", "type TEXT", "type text into the focused code pane (the rest of the line, or one quoted word)",
        [this](const Words& w) { Need(w, 1, MaxWords); IdeCommands(*vbe_, out_).Type(TextFrom(w, 1)); });
    Add("key", "key [CONTROL] NAME", "press a key in the focused code pane (Enter, Tab, =, ...), or in a control of the current dialog (Enter, Escape, Tab, F1)",
        [this](const Words& w) {
            Need(w, 1, 2);
            if (w.size() > 2) return ControlActions::Key(ControlActions::Find(Controls(), w[1]), w[2]);
            IdeCommands(*vbe_, out_).Key(w[1]);
        });
    Add("controls", "controls NAME...", "select controls in the selected form's designer",
        [this](const Words& w) { Need(w, 1, 1000); IdeCommands(*vbe_, out_).SelectControls(Words(w.begin() + 1, w.end())); });
    Add("selection", "selection", "print the active code pane's selection and the selected controls of the shown designers and the selected component's",
        [this](const Words& w) { Need(w, 0, 0); IdeCommands(*vbe_, out_).ShowSelection(); });
    Add("wait", "wait MS", "let the given milliseconds pass, running timers and posted events",
        [this](const Words& w) { Need(w, 1, 1); Wait(w[1]); });
    Add("dblclick", "dblclick CONTROL [ITEM]", "double-click a control (on a list item)",
        [this](const Words& w) { Need(w, 1, MaxWords); ControlActions::DblClick(ControlActions::Find(Controls(), w[1]), TextFrom(w, 2)); });
    Add("rightclick", "rightclick CONTROL [ITEM]", "right-click a control (on a list item)",
        [this](const Words& w) { Need(w, 1, MaxWords); ControlActions::RightClick(ControlActions::Find(Controls(), w[1]), TextFrom(w, 2)); });
    Add("press", "press CONTROL CAPTION", "press a button of a flat button list or menu bar",
        [this](const Words& w) { Need(w, 2, MaxWords); ControlActions::Press(ControlActions::Find(Controls(), w[1]), TextFrom(w, 2)); });
    Add("mouse", "mouse CONTROL down|move|up BUTTON X Y", "a mouse action at a point of a control",
        [this](const Words& w) { Need(w, 5, 5); ControlActions::Mouse(ControlActions::Find(Controls(), w[1]), w[2], w[3], w[4], w[5]); });
    Add("grid", "grid GRID [row N|set COLUMN TEXT|tick ROW COLUMN|header COLUMN|new|delete|select ROWS|unselect ROWS]",
        "show a grid, or pick a row, edit a cell, tick a box, click a header, add or delete a row, select rows",
        [this](const Words& w) {
            // A cell's text is the rest of the line, as `set` takes it.
            const Words words = w.size() > 2 && vb::LCase(w[2]) == "set" ? WithTextFrom(w, 4) : w;
            Need(words, 1, 4);
            GridActions::Run(ControlActions::Find(Controls(), w[1]), Words(words.begin() + 2, words.end()), out_);
        });
    Add("usercontrol", "usercontrol TYPE...", "try user controls on a test form (it becomes the current dialog)",
        [this](const Words& w) { Need(w, 1, 100); HostUserControls(Words(w.begin() + 1, w.end())); });
    Add("property", "property TARGET NAME [VALUE]", "read or write a member a host reaches by name",
        [this](const Words& w) { Need(w, 2, 3); MemberCommands(DialogIfAny(), out_).Property(w[1], w[2], w.size() > 3 ? &w[3] : nullptr); });
    Add("call", "call TARGET METHOD [ARGS...]", "run a method a host reaches by name and print its result",
        [this](const Words& w) { Need(w, 2, 100); MemberCommands(DialogIfAny(), out_).Call(w[1], w[2], Words(w.begin() + 3, w.end())); });
    Add("clipboard", "clipboard [LINE...]", "set the clipboard's text (its lines joined by CR LF), or print it",
        [this](const Words& w) { Need(w, 0, 1000); ClipboardText(w); });
    // A question the add-in asks takes its answer where it is asked (SessionPrompts); here only a
    // modal dialog can be waiting, answered by its buttons.
    auto waiting = [] {
        ui::Form* modal = ui::Screen::ModalForm();
        if (!modal) vb::Raise(vb::err::InvalidProcedureCall, "No question is waiting for an answer.");
        return modal;
    };
    Add("answer", "answer TEXT", "answer the question the add-in is asking (or click the waiting dialog's button)",
        [this, waiting](const Words& w) { Need(w, 1, MaxWords); SessionPrompts::AnswerDialog(*waiting(), TextFrom(w, 1)); });
    Add("cancel", "cancel", "cancel the question the add-in is asking (or the waiting dialog)",
        [this, waiting](const Words& w) { Need(w, 0, 0); SessionPrompts::CancelDialog(*waiting()); });
}

std::vector<std::string> Session::CommandNames() const {
    std::vector<std::string> names;
    for (const auto& [name, command] : commands_) names.push_back(name);
    return names;
}

void Session::Help() {
    for (const auto& [name, command] : commands_)
        out_ << "  " << command.usage << std::string(command.usage.size() < 28 ? 28 - command.usage.size() : 1, ' ')
             << command.help << "\n";
}

void Session::Help(const std::string& name) {
    auto command = commands_.find(vb::LCase(name));
    if (command == commands_.end())
        vb::Raise(vb::err::InvalidProcedureCall, "Unknown command \"" + name + "\" (try help).");
    out_ << "Usage: " << command->second.usage << "\n  " << command->second.help << "\n";
    const std::string example = CommandExample(command->first);
    if (!example.empty()) out_ << "Example: " << example << "\n";
}

void Session::Open(const std::string& path) {
    const long before = vbe_->VBProjects().Count();
    auto project = vbe_->VBProjects().AddFromFile(std::filesystem::absolute(path).string());
    // As in the IDE, the folder of the project opened last becomes the current folder: relative
    // names in connection strings and designers are read from there.
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::path(project->FileName()).parent_path(), ignored);
    // A group says each project it opened, in the group's order.
    const long opened = vbe_->VBProjects().Count();
    std::string projects;
    for (long i = before + 1; i <= opened; ++i) {
        const auto item = vbe_->VBProjects().Item(i);
        projects += (projects.empty() ? "" : ", ") + vb::AnsiToUtf8(item->Name()) + " (" +
                    std::to_string(item->VBComponents().Count()) + " components)";
    }
    out_ << "Opened " << projects << "\n";
    // A group's projects each find the saves that ended in their folders; a folder two of them
    // share is told of once.
    std::set<std::string> told;
    for (long i = before + 1; i <= opened; ++i)
        for (const std::string& note : vbe_->VBProjects().Item(i)->LoadNotes())
            if (told.insert(note).second) out_ << "  note: " << vb::AnsiToUtf8(note) << "\n";
    for (long i = before + 1; i <= opened; ++i) {
        const auto item = vbe_->VBProjects().Item(i);
        const std::string prefix = opened - before > 1 ? vb::AnsiToUtf8(item->Name()) + "." : "";
        for (const auto& component : item->VBComponents())
            if (!component->IsLoaded())
                out_ << "  not loaded: " << prefix << vb::AnsiToUtf8(component->Name()) << ": "
                     << vb::AnsiToUtf8(component->LoadError()) << "\n";
    }
}

void Session::Save() {
    SaveProjects();
    out_ << "Saved\n";
}

// Each project of the session is saved on its own (each project's save is one save, whole or not
// at all): one refused, or saved but for a file another program changed meanwhile, stops none of
// the others. The message names every project not saved, what each project saved in part kept,
// and the projects saved whole, never "Saved" of what was not. A new project has no file to save
// into (the session was started without one): its changes, or a save that has no file at all to
// write, are reported. The new project the session started with, left as it was made, has nothing
// to save when another project (one opened since) was saved.
void Session::SaveProjects() {
    std::vector<std::string> saved, unsaved, failed;
    std::pair<long, std::string> onlyFailure;
    for (const auto& project : vbe_->VBProjects()) {
        if (!project->FileName().empty()) {
            try {
                project->Save();
                saved.push_back(project->Name());
            } catch (const vb::Error& error) {
                failed.push_back(FailedSaveText(project->Name(), error.Description()));
                onlyFailure = {error.Number(), error.Description()};
            }
        } else if (project->IsDirty() && !UntouchedStartProject(*project)) {
            unsaved.push_back(project->Name());
        }
    }
    if (unsaved.empty() && saved.empty() && failed.empty())
        for (const auto& project : vbe_->VBProjects()) unsaved.push_back(project->Name());
    if (unsaved.empty() && failed.empty()) return;
    // The session's only project to save: its own error says all.
    if (failed.size() == 1 && saved.empty() && unsaved.empty()) vb::Raise(onlyFailure.first, onlyFailure.second);
    const auto list = [](const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
        return text;
    };
    std::vector<std::string> sentences = failed;
    if (!saved.empty()) sentences.push_back("Saved " + list(saved) + ".");
    if (!unsaved.empty())
        sentences.push_back("The project " + list(unsaved) +
                            " has no project file, so it was not saved: open a project (.vbp) to save into its files.");
    std::string message;
    for (const std::string& sentence : sentences) message += (message.empty() ? "" : " ") + sentence;
    vb::Raise(vb::err::PathFileAccessError, message);
}

// What a project's failed save did, from its error: saved in part (a file another program changed
// meanwhile kept as that program left it, the rest replaced; or the rest finished when the project
// is opened again), else not saved at all.
std::string Session::FailedSaveText(const std::string& project, const std::string& description) {
    static constexpr std::string_view kSavedInPart[] = {"The save's other files were saved.", "; the save was finished there",
                                                        "; the save is finished when the project is opened again"};
    // A sentence of its own: the next one (another project's) starts after its full stop.
    const std::string sentence = description.ends_with('.') ? description : description + ".";
    for (std::string_view words : kSavedInPart)
        if (description.find(words) != std::string::npos) return "The project " + project + " was saved in part: " + sentence;
    return "The project " + project + " was not saved: " + sentence;
}

bool Session::UntouchedStartProject(vbide::VBProject& project) {
    return startProject_.lock().get() == &project && project.VBComponents().Count() == 0 &&
           project.File().Serialize() == startProjectText_;
}

// Given while another command runs (a dialog of it waiting), the quit lets that command end
// first: its dialogs are cancelled, its operation stopped at its next yield, and the add-in, whose
// tool window the command is using, is disconnected only once it has returned (Run's end).
void Session::Quit(bool ask) {
    if (ask && !MayLeave()) return;
    quit_ = true;
    if (running_ <= 1) Disconnect();
}

// As the IDE asks when it closes: the changed files listed, Yes saves them, No leaves them as
// they are on disk, Cancel stays. Scripts are never asked: they write nothing without `save`.
// A save that fails raises, naming the files left unsaved.
bool Session::MayLeave() {
    if (!source_.Interactive() || failed_ || !connected_) return true;
    const std::string files = ChangedFiles();
    if (files.empty()) return true;
    struct Leaving {
        explicit Leaving(bool& flag) : flag(flag) { flag = true; }
        ~Leaving() { flag = false; }
        bool& flag;
    } leaving(leaving_);  // through the save too: its questions ending with the input say so
    const int answer = ui::MsgBox("Save changes to the following files?" + files,
                                  ui::msgbox::YesNoCancel | ui::msgbox::Exclamation, "Quorvanta");
    if (answer == ui::msgbox::Cancel) return false;
    if (answer == ui::msgbox::Yes) SaveBeforeLeaving();
    return true;
}

// The input ended (Ctrl-D, Ctrl-C twice): there is no prompt to go back to once the changes are
// to be saved, so a failed save is reported and the session ends with status 1.
bool Session::MayLeaveAtInputEnd() {
    try {
        return MayLeave();
    } catch (...) {
        ReportError("Error: " + vb::CurrentError().Description());
        failed_ = true;
        return true;
    }
}

// A save that fails part way (a read-only file, a full disk, an overwrite declined) or that a
// file-control sink vetoes leaves files changed: they are named, so that nobody leaves believing
// them saved. Each file is written whole or not at all, so what is on disk is the old text.
void Session::SaveBeforeLeaving() {
    std::string reason;
    try {
        SaveProjects();
    } catch (...) {
        reason = vb::CurrentError().Description() + "\n";
    }
    const std::string unsaved = ChangedFiles();
    if (reason.empty() && unsaved.empty()) {
        out_ << "Saved\n";
        return;
    }
    vb::Raise(vb::err::PathFileAccessError, reason + "The changes to these files were not saved:" + unsaved);
}

std::string Session::ChangedFiles() const {
    std::string files;
    for (const auto& project : vbe_->VBProjects()) {
        for (const auto& component : project->VBComponents())
            if (component->IsDirty())
                files += "\n  " + (component->FileCount() > 0 && !component->FileNames(1).empty()
                                       ? vb::Utf8ToAnsi(component->FileNames(1)) : component->Name());
        if (project->IsDirty() && !project->FileName().empty()) files += "\n  " + vb::Utf8ToAnsi(project->FileName());
    }
    return files;
}

void Session::ListComponents() {
    for (const auto& project : vbe_->VBProjects()) {
        out_ << vb::AnsiToUtf8(project->Name()) << "\n";
        for (const auto& component : project->VBComponents()) {
            std::string file = component->FileCount() > 0 ? component->FileNames(1) : "";
            out_ << "  " << vb::AnsiToUtf8(component->Name()) << "\t" << TypeName(component->Type())
                 << "\t" << file << "\n";  // the file system's name, as it is
        }
    }
}

std::shared_ptr<vbide::VBComponent> Session::Component(const std::string& name) {
    return ComponentReference::Find(*vbe_, name);
}

void Session::ShowCode(const std::string& name) {
    auto module = Component(name)->CodeModule();
    if (!module) vb::Raise(vb::err::InvalidProcedureCall, name + " has no code.");
    if (module->CountOfLines() > 0)
        out_ << vb::AnsiToUtf8(vb::Replace(module->Lines(1, module->CountOfLines()), "\r\n", "\n")) << "\n";
}

void Session::SelectComponent(const std::string& name) {
    vbide::HostActions(*vbe_).SelectComponent(Component(name));
}

void Session::OpenPane(const std::string& name, const std::string& line, const std::string& column) {
    auto component = Component(name);
    if (!component->CodeModule()) vb::Raise(vb::err::InvalidProcedureCall, name + " has no code.");
    vbide::HostActions(*vbe_).OpenCodePane(*component, CommandLine::WholeNumber(line, "LINE"),
                                           CommandLine::WholeNumber(column, "COL"));
}

ui::Form* Session::DialogIfAny() {
    if (ui::Form* modal = ui::Screen::ModalForm()) return modal;
    for (ui::Form* form : ui::Screen::Forms())
        if (form == current_) return form;
    return nullptr;
}

void Session::HostUserControls(const Words& types) {
    if (testForm_) testForm_->Unload();
    auto form = std::make_unique<UserControlTestForm>(out_);
    form->Host(types, *connect_, *vbe_);
    testForm_ = std::move(form);
    current_ = testForm_.get();
    out_ << vb::AnsiToUtf8(testForm_->Render());
}

void Session::ClipboardText(const Words& words) {
    if (words.size() > 1) {
        std::string text = words[1];
        for (std::size_t i = 2; i < words.size(); ++i) text += "\r\n" + words[i];
        ui::Clipboard::SetText(text);
    } else
        out_ << vb::AnsiToUtf8(ui::Clipboard::GetText()) << "\n";
}

ui::Form& Session::CurrentDialog() {
    if (ui::Form* form = DialogIfAny()) return *form;
    current_ = nullptr;
    vb::Raise(vb::err::InvalidProcedureCall, "No dialog is current (see dialogs, dialog NAME).");
}

void Session::ListDialogs() {
    for (ui::Form* form : ui::Screen::Forms())
        out_ << "  " << vb::AnsiToUtf8(form->Name()) << "\t\"" << vb::AnsiToUtf8(form->Caption()) << "\""
             << (form->Visible() ? "" : "\t(hidden)") << (form->ShownModally() ? "\t(modal)" : "") << "\n";
}

void Session::ShowDialog(const std::string& name) {
    for (ui::Form* form : ui::Screen::Forms()) {
        if (vb::StrComp(form->Name(), name, vb::CompareMethod::Text) != 0) continue;
        current_ = form;
        page_ = nullptr;  // the dialog named takes the control commands, not a tab page of it
        out_ << vb::AnsiToUtf8(form->Render());
        return;
    }
    vb::Raise(vb::err::InvalidProcedureCall, "There is no open dialog \"" + name + "\".");
}

qv::Messages& Session::ToolWindow() {
    auto* window = dynamic_cast<qv::Messages*>(connect_->Messages);
    if (!window) vb::Raise(vb::err::InvalidProcedureCall, "The add-in's tool window is not open.");
    return *window;
}

void Session::SelectTab(const std::string& caption) {
    qv::Messages& window = ToolWindow();
    ControlActions::ChooseTab(window.tabMain, caption);
    page_ = dynamic_cast<ui::ControlHost*>(&window.SelectedPageControl());
    current_ = window.HostForm();
}

ui::ControlHost& Session::Controls() {
    if (ui::Form* modal = ui::Screen::ModalForm()) return *modal;
    ui::Form& dialog = CurrentDialog();
    if (page_ && &dialog == ToolWindow().HostForm()) return *page_;
    return dialog;
}

void Session::Drag(const std::string& control, const std::string& item) {
    ui::Control& source = ControlActions::Find(Controls(), control);
    ControlActions::Drag(source, item);
    ui::OleDrag* drag = ui::OleDrag::Pending();
    if (!drag) vb::Raise(vb::err::InvalidProcedureCall, "No drag started from " + control + ".");
    out_ << "Dragging \"" << vb::AnsiToUtf8(drag->Data().GetData()) << "\"\n";
}

void Session::Drop(const std::string& name, const std::string& line, const std::string& column) {
    ui::OleDrag* drag = ui::OleDrag::Pending();
    if (!drag) vb::Raise(vb::err::InvalidProcedureCall, "Nothing is being dragged (see drag).");
    auto component = Component(name);
    if (!component->CodeModule()) vb::Raise(vb::err::InvalidProcedureCall, name + " has no code.");
    const long atLine = CommandLine::WholeNumber(line, "LINE"), atColumn = CommandLine::WholeNumber(column, "COL");
    drag->DropOutside([&](const ui::DataObject& data, long) {
        vbide::HostActions(*vbe_).DropText(*component, atLine, atColumn, data.GetData());
        return ui::dropeffect::Copy;
    });
}

// Only displays: the IDE's window shows and hides the document (start-up, the "Window" entry).
// The control commands keep acting where they acted (the tab page chosen, the dialog chosen).
void Session::ShowToolWindow() {
    ui::Form* surface = ToolWindow().HostForm();
    if (!surface) vb::Raise(vb::err::InvalidProcedureCall, "The add-in's tool window has no place on screen.");
    if (!connect_->ToolWindow || !connect_->ToolWindow->Visible())
        vb::Raise(vb::err::InvalidProcedureCall,
                  "The add-in's tool window is hidden (menu \"Quorvant&a\" Window shows it).");
    out_ << vb::AnsiToUtf8(surface->Render());
}

void Session::ShowControl(const ui::Control& control) {
    const std::string value = control.Describe();
    out_ << vb::AnsiToUtf8(control.TypeName() + " " + control.DisplayName() + (value.empty() ? "" : " " + value))
         << (control.Visible() ? "" : " [hidden]") << "\n";
    for (const std::string& item : control.DescribeItems()) out_ << vb::AnsiToUtf8("  " + item) << "\n";
}

void Session::Wait(const std::string& milliseconds) {
    const std::chrono::milliseconds span(CommandLine::WholeNumber(milliseconds, "MS"));
    if (scriptClock_) return ui::EventLoop::Instance().Advance(span);
    auto until = std::chrono::steady_clock::now() + span;
    do {
        ui::DoEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < until);
    ui::DoEvents();
}

}  // namespace app
