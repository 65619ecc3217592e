/*
 * Hands each question to the installed Prompts object, or to a built-in one that raises error 5
 * for every question. The installed pointer is looked up again at each call of CurrentPrompts, so
 * a replacement answers from the next question on. The pointer is not owned: whoever installs an
 * object puts the previous one back before that object dies, as ScopedPrompts does.
 */
#include "platform/ui/Prompts.h"

#include "platform/ui/Errors.h"
#include "platform/ui/Form.h"

namespace ui {

namespace msgbox {

std::vector<int> Offered(long buttons) {
    // The low three bits hold the button set, below the icon and default-button flags: YesNo +
    // Question + DefaultButton2 is 292, and 292 & 7 is 4, so Yes and No are offered.
    switch (buttons & 7) {
        case OKCancel: return {OK, Cancel};
        case AbortRetryIgnore: return {Abort, Retry, Ignore};
        case YesNoCancel: return {Yes, No, Cancel};
        case YesNo: return {Yes, No};
        case RetryCancel: return {Retry, Cancel};
        default: return {OK};
    }
}

}  // namespace msgbox

namespace {

// Answers nothing: a program without a user to ask fails the question plainly.
class NoPrompts : public Prompts {
public:
    int MsgBox(const MsgBoxQuestion& q) override { Refuse("message box \"" + q.prompt + "\""); }
    std::optional<std::string> InputBox(const InputBoxQuestion& q) override {
        Refuse("input box \"" + q.prompt + "\"");
    }
    bool ErrorDialog(const vb::ErrorReport& r) override {
        Refuse("error dialog for error " + std::to_string(r.number));
    }
    std::optional<FileDialogAnswer> FileDialog(const FileDialogQuestion& q) override {
        Refuse("file dialog \"" + q.title + "\"");
    }
    std::optional<std::string> BrowseFolder(const FolderQuestion& q) override {
        Refuse("folder picker \"" + q.title + "\"");
    }
    std::optional<std::string> DataLink(const DataLinkQuestion&) override {
        Refuse("data-link dialog");
    }
    std::optional<LoginAnswer> Login(const LoginQuestion& q) override {
        Refuse("login dialog \"" + q.title + "\"");
    }
    std::optional<size_t> PopupMenu(const PopupMenuQuestion& q) override {
        Refuse("popup menu \"" + q.menu + "\"");
    }
    void ModalForm(Form& form) override { Refuse("modal form " + form.Name()); }

private:
    // [[noreturn]] lets the overrides above end without returning an answer.
    [[noreturn]] static void Refuse(const std::string& question) {
        Raise(err::InvalidProcedureCall, "No one to answer the " + question);
    }
};

// Returned by reference so that SetPrompts can assign through it.
Prompts*& Installed() {
    static Prompts* installed = nullptr;
    return installed;
}

}  // namespace

Prompts& CurrentPrompts() {
    static NoPrompts none;
    return Installed() ? *Installed() : none;
}

Prompts* SetPrompts(Prompts* prompts) {
    Prompts* previous = Installed();
    Installed() = prompts;
    return previous;
}

vb::ErrorReporter ErrorDialogReporter() {
    // Looks the prompts up when a report arrives, not when the reporter is made, so it follows
    // later SetPrompts calls.
    return [](const vb::ErrorReport& report) { return CurrentPrompts().ErrorDialog(report); };
}

}  // namespace ui
