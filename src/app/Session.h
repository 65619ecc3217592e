#pragma once
// One run of the IDE stand-in: the IDE object with its projects, the add-in connected to it, the
// dialog the person is working with, and the commands that drive them. Commands come from a
// CommandSource; questions the add-in asks are answered from the same source (SessionPrompts).
//
// At a terminal the session also watches for Ctrl-C while a command runs: at the operation's
// next yield point (DoEvents) it presses the visible, enabled Stop button of the current dialog
// or of the tool window, as `click` would, so the operation ends at its next check with what it
// has; with no such button the command ends (the session goes on). And it mirrors the tool
// window's progress bar and status strip on a line of standard error while a command runs.
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandSource.h"
#include "host/Connect.h"
#include "platform/vb/Clock.h"
#include "platform/vbide/AddIn.h"
#include "platform/vbide/VBE.h"

namespace ui {
struct FileDialogQuestion;
class Control;
class ControlHost;
class Form;
}
namespace vbide {
class VBComponent;
}
namespace qv {
class Messages;
}

namespace app {

class InterruptWatch;
class ProgressLine;
struct ProgressState;
class SessionPrompts;
class UserControlTestForm;
class WriteHook;

class Session {
public:
    using Words = std::vector<std::string>;

    // Errors go to `err` (standard error in the program), or to `out` when none is given.
    Session(CommandSource& source, std::ostream& out, std::ostream* err = nullptr);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Opens the project or group (or a new empty project when `path` is empty) and connects the
    // add-in as the IDE does at its own start-up.
    void Start(const std::string& path);
    // Runs commands until `quit` or the end of the input. Returns the exit status: 0, or 1 when a
    // script command failed. At a terminal, leaving with changed files asks whether to save them
    // first, as the IDE does; Cancel goes on reading commands.
    int Run();
    // Reads and runs one command; false at the end of the input or after `quit`.
    bool Step();
    // Ends the run after a failed script command: questions still pending are cancelled.
    bool Failed() const { return failed_; }
    bool Quitting() const { return quit_; }
    void Fail(const std::string& message);
    // The input ended while a question the add-in (or the session) asked waited for its answer.
    void InputEndedAtQuestion();

    CommandSource& Source() { return source_; }
    std::ostream& Out() { return out_; }
    vbide::VBE& IDE() { return *vbe_; }
    qv::Connect& Addin() { return *connect_; }

    // The dialog the control commands act on: the modal one waiting, else the one last chosen or
    // last come in front.
    ui::Form& CurrentDialog();
    void SetCurrentDialog(ui::Form* form) { current_ = form; }
    // Where the control commands act: the modal dialog waiting, the tool window's page chosen
    // with `tab`, else the current dialog.
    ui::ControlHost& Controls();

    std::shared_ptr<vbide::VBComponent> Component(const std::string& name);

    // The command names, in order, and the list `help` prints; `help COMMAND` gives the
    // command's usage, what it does and an example.
    std::vector<std::string> CommandNames() const;
    void Help();
    void Help(const std::string& name);
    // The file dialog whose answer is being read (its answer completes to file names); nullptr
    // when no file dialog waits.
    const ui::FileDialogQuestion* FileQuestion() const { return fileQuestion_; }
    void SetFileQuestion(const ui::FileDialogQuestion* question) { fileQuestion_ = question; }
    // Whether the question waiting takes a secret (a login's password): its answers stay out of
    // the history file.
    bool SecretAnswer() const { return secretAnswer_; }
    void SetSecretAnswer(bool secret) { secretAnswer_ = secret; }
    // Prints the dialog in front (and a wizard's page) when it differs from the one printed last;
    // a new dialog in front becomes the current one.
    void ReportFrontDialog();
    // Catches Ctrl-C while commands run (the terminal).
    void CatchInterrupts();
    // Mirrors the tool window's progress on `progress`, `width` columns wide, while a command runs.
    void MirrorProgress(std::ostream& progress, size_t width);
    // Runs the session on a clock of its own, started at the real time, that only `wait` moves on:
    // a script's timers then fire at the same commands however fast the machine runs them.
    void UseScriptClock();

private:
    struct Command {
        std::string usage;
        std::string help;
        std::function<void(const Words&)> run;
        // The word that names a file (1 for the first argument), kept as the file system names
        // it; 0 when none does. Every other word is VB text, in the ANSI code page.
        size_t fileWord = 0;
    };

    void RunCommand(const std::string& line);
    void ReportError(const std::string& message);
    // The command line's text after its first `skip` words, as typed.
    std::string RestOfLine(size_t skip) const;
    // A text argument from word `at` on: one word as it stands (its quotes taken off), several
    // the rest of the line as typed, so that `set txtFind New ADODB.Recordset` needs no quotes;
    // "" when the line ends before.
    std::string TextFrom(const Words& words, size_t at) const;
    // `words` with the words from `at` on made one, as TextFrom reads them.
    Words WithTextFrom(const Words& words, size_t at) const;
    // At a terminal with changed files: asks whether to save them; false when the person cancels.
    bool MayLeave();
    bool MayLeaveAtInputEnd();
    // Saves every project; raises when changes stay unsaved, naming their files.
    void SaveBeforeLeaving();
    // The changed files (a component without one by its name), each on a line of its own.
    std::string ChangedFiles() const;
    // Unloads the hidden forms a command loaded before it was interrupted.
    void UnloadHalfLoaded(const std::vector<ui::Form*>& before);
    void AddCommands();
    void Add(const std::string& name, std::string usage, std::string help,
             std::function<void(const Words&)> run, size_t fileWord = 0);
    void Need(const Words& words, size_t least, size_t most) const;
    void RunInterruptible(const std::string& line);
    void OnYield();
    ui::Control* StopButton();
    ProgressState ToolWindowProgress();
    void Open(const std::string& path);
    void Save();
    void SaveProjects();
    static std::string FailedSaveText(const std::string& project, const std::string& description);
    // Whether `project` is the new project the session made when it started without one, as it
    // was made: nothing of it is the user's to save.
    bool UntouchedStartProject(vbide::VBProject& project);
    void Quit(bool ask);
    void ListComponents();
    void ShowCode(const std::string& name);
    void SelectComponent(const std::string& name);
    void OpenPane(const std::string& name, const std::string& line, const std::string& column);
    void ListDialogs();
    void ShowDialog(const std::string& name);
    qv::Messages& ToolWindow();
    void ShowToolWindow();
    // One control of the current dialog with its items, whether it is shown or not.
    void ShowControl(const ui::Control& control);
    void SelectTab(const std::string& caption);
    void Drag(const std::string& control, const std::string& item);
    void Drop(const std::string& name, const std::string& line, const std::string& column);
    void Wait(const std::string& milliseconds);
    void Disconnect();
    void PrintNotices();
    void HostUserControls(const Words& types);
    // The current dialog; nullptr when there is none.
    ui::Form* DialogIfAny();
    void ClipboardText(const Words& words);

    CommandSource& source_;
    std::ostream& out_;
    std::ostream& err_;
    std::string line_;  // the command line being run
    std::string front_;  // the line last printed for the dialog in front
    ui::Form* frontForm_ = nullptr;  // the dialog that line names (only compared, never used)
    const ui::FileDialogQuestion* fileQuestion_ = nullptr;
    bool secretAnswer_ = false;
    vbide::AddIn addIn_{"Quorvanta.Connect", "Quorvanta - Visual Basic Add-in"};
    std::unique_ptr<vbide::VBE> vbe_;
    // The new project made when the session started without one, and its project file then.
    std::weak_ptr<vbide::VBProject> startProject_;
    std::string startProjectText_;
    std::unique_ptr<qv::Connect> connect_;
    std::unique_ptr<SessionPrompts> prompts_;
    std::map<std::string, Command> commands_;
    std::unique_ptr<InterruptWatch> interrupts_;
    std::unique_ptr<ProgressLine> progress_;
    // While the progress is mirrored, the output and error streams clear its line before they write.
    std::unique_ptr<std::ostream> progressOut_;
    std::unique_ptr<WriteHook> outHook_, errHook_;
    std::streambuf* outBuffer_ = nullptr;
    std::streambuf* errBuffer_ = nullptr;
    std::unique_ptr<vb::ManualClock> scriptClock_;
    int running_ = 0;  // commands running (a modal dialog runs commands inside a command)
    ui::Form* current_ = nullptr;
    ui::ControlHost* page_ = nullptr;
    bool connected_ = false;
    bool quit_ = false;
    bool leaving_ = false;  // asking whether to save the changed files before leaving
    bool failed_ = false;
    // Last: it goes before the add-in object it was given.
    std::unique_ptr<UserControlTestForm> testForm_;
};

}  // namespace app
