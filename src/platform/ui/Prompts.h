#pragma once
// Every question the program asks its user goes through one interface: message boxes, input
// boxes, the error dialog's Continue/Cancel, the open and save file dialogs, the folder picker,
// the data-link dialog (a new connection string, or an existing one edited), the login dialog,
// the choice from a popup menu, and a form shown modally (whose user acts on it until it is
// hidden or unloaded). The terminal front end asks the person; tests install a ScriptedPrompts.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/ErrorTrap.h"

namespace ui {

class Form;

// MsgBox buttons, icons and results, as VB numbers.
namespace msgbox {
inline constexpr long OKOnly = 0;
inline constexpr long OKCancel = 1;
inline constexpr long AbortRetryIgnore = 2;
inline constexpr long YesNoCancel = 3;
inline constexpr long YesNo = 4;
inline constexpr long RetryCancel = 5;
inline constexpr long Critical = 16;
inline constexpr long Question = 32;
inline constexpr long Exclamation = 48;
inline constexpr long Information = 64;
inline constexpr long DefaultButton2 = 256;
inline constexpr long DefaultButton3 = 512;
inline constexpr int OK = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
// The results the buttons of `buttons` offer, in the order they show.
std::vector<int> Offered(long buttons);
}  // namespace msgbox

struct MsgBoxQuestion {
    std::string prompt;
    long buttons = msgbox::OKOnly;
    std::string title;
};

struct InputBoxQuestion {
    std::string prompt;
    std::string title;
    std::string defaultText;
};

// The common dialog's file flags that change what is asked.
namespace fileflags {
inline constexpr long ReadOnly = 0x1;
inline constexpr long OverwritePrompt = 0x2;
inline constexpr long HideReadOnly = 0x4;
inline constexpr long PathMustExist = 0x800;
inline constexpr long FileMustExist = 0x1000;
}  // namespace fileflags

struct FileDialogQuestion {
    bool save = false;
    std::string title;
    std::string filter;  // "All Files|*.*|Project Files|*.vbp;*.mak"
    int filterIndex = 1;
    long flags = 0;
    std::string fileName;
    std::string initDir;
    std::string defaultExt;
};

struct FileDialogAnswer {
    std::string fileName;
    int filterIndex = 1;
};

struct FolderQuestion {
    std::string title;
};

struct DataLinkQuestion {
    // Empty for a new connection (PromptNew); the string to edit otherwise (PromptEdit).
    std::string connectionString;
    bool edit = false;
};

struct LoginQuestion {
    std::string title;
    std::string userName;
};

struct LoginAnswer {
    std::string userName;
    std::string password;
};

struct PopupMenuQuestion {
    std::string menu;                   // the menu's caption
    std::vector<std::string> captions;  // the entries the user can choose, in order
};

class Prompts {
public:
    virtual ~Prompts() = default;

    // The button pressed (msgbox::OK ...).
    virtual int MsgBox(const MsgBoxQuestion& question) = 0;
    // The text entered; none when cancelled.
    virtual std::optional<std::string> InputBox(const InputBoxQuestion& question) = 0;
    // True for Continue, false for Cancel.
    virtual bool ErrorDialog(const vb::ErrorReport& report) = 0;
    // The chosen file; none when cancelled.
    virtual std::optional<FileDialogAnswer> FileDialog(const FileDialogQuestion& question) = 0;
    // The chosen folder; none when cancelled.
    virtual std::optional<std::string> BrowseFolder(const FolderQuestion& question) = 0;
    // The new or edited connection string; none when cancelled.
    virtual std::optional<std::string> DataLink(const DataLinkQuestion& question) = 0;
    // The user name and password; none when cancelled.
    virtual std::optional<LoginAnswer> Login(const LoginQuestion& question) = 0;
    // The position of the chosen entry in question.captions; none when the menu was dismissed.
    virtual std::optional<size_t> PopupMenu(const PopupMenuQuestion& question) = 0;
    // `form` is shown modally and waits: act on it as its user would (type, click). Called
    // again while the form stays shown and nothing else is pending.
    virtual void ModalForm(Form& form) = 0;
};

// The prompts in use. With none installed, every question raises error 5 ("no one to ask").
Prompts& CurrentPrompts();
// Installs `prompts` (not owned; nullptr for none) and returns the one it replaces.
Prompts* SetPrompts(Prompts* prompts);

class ScopedPrompts {
public:
    explicit ScopedPrompts(Prompts& prompts) : previous_(SetPrompts(&prompts)) {}
    ~ScopedPrompts() { SetPrompts(previous_); }
    ScopedPrompts(const ScopedPrompts&) = delete;
    ScopedPrompts& operator=(const ScopedPrompts&) = delete;

private:
    Prompts* previous_;
};

// An error reporter (vb::AddErrorReporter) that shows every report in the error dialog.
vb::ErrorReporter ErrorDialogReporter();

}  // namespace ui
