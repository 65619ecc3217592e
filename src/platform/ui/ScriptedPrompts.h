#pragma once
// Prompts that answer from a script, for tests. Each expected question is given, in the order it
// will be asked, with its answer; an optional text must appear in the question (a message's
// prompt, a dialog's title, a form's name). A question that is not the next expected one is a
// failure: the failure handler is called with a description (a test passes one that fails the
// test), it is recorded, and UnexpectedQuestion is thrown so the code under test stops there.
// Expectations left unasked when the script is destroyed (or `Verify` is called) are failures
// too.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/Prompts.h"

namespace ui {

class UnexpectedQuestion : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ScriptedPrompts : public Prompts {
public:
    using FailureHandler = std::function<void(const std::string&)>;
    using FormStep = std::function<void(Form&)>;

    explicit ScriptedPrompts(FailureHandler onFailure = {});
    ~ScriptedPrompts() override;

    // Expectations; `containing` ("" for any) must appear in the question's text.
    ScriptedPrompts& ExpectMsgBox(std::string containing, int answer);
    ScriptedPrompts& ExpectInputBox(std::string containing, std::optional<std::string> answer);
    ScriptedPrompts& ExpectErrorDialog(long number, bool continueAnswer);
    ScriptedPrompts& ExpectFileDialog(std::string titleContaining,
                                      std::optional<FileDialogAnswer> answer);
    ScriptedPrompts& ExpectFolder(std::string titleContaining, std::optional<std::string> answer);
    ScriptedPrompts& ExpectDataLink(std::optional<std::string> answer);
    ScriptedPrompts& ExpectLogin(std::optional<LoginAnswer> answer);
    // The answer names the entry by its caption; none dismisses the menu.
    ScriptedPrompts& ExpectPopupMenu(std::string menu, std::optional<std::string> caption);
    // One step on modal form `formName`: `step` acts on it as the user would.
    ScriptedPrompts& ExpectModal(std::string formName, FormStep step);

    // Every question asked, described in one line each ("MsgBox: Delete?"), in order.
    const std::vector<std::string>& Asked() const { return asked_; }
    // The last message box, file dialog and popup menu asked, in full.
    const MsgBoxQuestion& LastMsgBox() const { return lastMsgBox_; }
    const FileDialogQuestion& LastFileDialog() const { return lastFileDialog_; }
    const PopupMenuQuestion& LastPopupMenu() const { return lastPopupMenu_; }
    const std::vector<std::string>& Failures() const { return failures_; }
    // Reports every expectation not yet asked as a failure; returns true when all were asked
    // and nothing failed.
    bool Verify();

    int MsgBox(const MsgBoxQuestion& question) override;
    std::optional<std::string> InputBox(const InputBoxQuestion& question) override;
    bool ErrorDialog(const vb::ErrorReport& report) override;
    std::optional<FileDialogAnswer> FileDialog(const FileDialogQuestion& question) override;
    std::optional<std::string> BrowseFolder(const FolderQuestion& question) override;
    std::optional<std::string> DataLink(const DataLinkQuestion& question) override;
    std::optional<LoginAnswer> Login(const LoginQuestion& question) override;
    std::optional<size_t> PopupMenu(const PopupMenuQuestion& question) override;
    void ModalForm(Form& form) override;

private:
    using Answer =
        std::variant<int, std::optional<std::string>, bool, std::optional<FileDialogAnswer>,
                     std::optional<LoginAnswer>, FormStep>;
    struct Expectation {
        std::string kind;
        std::string containing;
        Answer answer;
    };

    ScriptedPrompts& Expect(std::string kind, std::string containing, Answer answer);
    // The answer of the next expectation when it is of `kind` and `text` contains its text;
    // a failure otherwise.
    Answer Next(const std::string& kind, const std::string& text);
    [[noreturn]] void Fail(const std::string& message);
    void Record(const std::string& message);

    FailureHandler onFailure_;
    std::deque<Expectation> expected_;
    std::vector<std::string> asked_;
    std::vector<std::string> failures_;
    MsgBoxQuestion lastMsgBox_;
    FileDialogQuestion lastFileDialog_;
    PopupMenuQuestion lastPopupMenu_;
};

}  // namespace ui
