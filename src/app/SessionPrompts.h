#pragma once
// The questions the add-in asks during a session, answered from the session's command source:
// the question is printed, and the next command answers it (`answer TEXT`, or `cancel`). At the
// terminal a bare line is taken as the answer (a file or folder name read as `answer` reads it). A modal dialog makes the session run commands
// until the dialog is hidden. A file dialog's answer comes back as a full path, taken in the
// project's folder when relative, and a dialog for an existing file takes no missing one. After a
// failed script command, and once the session is leaving, every question is cancelled, so the
// add-in unwinds to the top and the run can end.
//
// A modal dialog is printed each time it is shown; an error report also lists the answers it
// takes. `answer CAPTION` clicks the modal dialog's button of that caption and `cancel` presses its
// Cancel button (or its close box), as they answer a message box.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Prompts.h"

namespace app {

class Session;

class SessionPrompts : public ui::Prompts {
public:
    explicit SessionPrompts(Session& session) : session_(session) {}

    int MsgBox(const ui::MsgBoxQuestion& question) override;
    std::optional<std::string> InputBox(const ui::InputBoxQuestion& question) override;
    bool ErrorDialog(const vb::ErrorReport& report) override;
    std::optional<ui::FileDialogAnswer> FileDialog(const ui::FileDialogQuestion& question) override;
    std::optional<std::string> BrowseFolder(const ui::FolderQuestion& question) override;
    std::optional<std::string> DataLink(const ui::DataLinkQuestion& question) override;
    std::optional<ui::LoginAnswer> Login(const ui::LoginQuestion& question) override;
    std::optional<size_t> PopupMenu(const ui::PopupMenuQuestion& question) override;
    void ModalForm(ui::Form& form) override;

    // Answers the modal dialog waiting: clicks its button captioned `caption`, or (Cancel)
    // presses its Cancel button or close box.
    static void AnswerDialog(ui::Form& form, const std::string& caption);
    static void CancelDialog(ui::Form& form);

private:
    // How a bare line at the terminal is read: as it stands, or (a file or folder name) as
    // `answer` reads its words, quotes taken off and the blank Tab leaves after a name ignored.
    enum class BareLine { AsTyped, AsWords };

    // Prints the question and reads its answer; none for `cancel`, for the end of the input and
    // once the session has failed.
    std::optional<std::string> Ask(const std::string& question, BareLine bare = BareLine::AsTyped);
    static std::vector<std::string> SplitAnswer(const std::string& line, BareLine bare);
    // Asks until `parse` takes the answer: at the terminal a refused answer is asked again, in a
    // script it fails the session. None when cancelled.
    template <class T, class Parse>
    std::optional<T> Answer(const std::string& question, const std::string& expected, Parse parse,
                            BareLine bare = BareLine::AsTyped);

    // An answered file name as the dialog gives it: a relative name is taken in the IDE's current
    // folder (the first saved project's); none when the dialog wants an existing file and there
    // is none of that name.
    std::optional<std::string> FullFileName(const std::string& name, long flags) const;

    // The answers a dialog's buttons give, as `answer` takes them.
    static std::vector<std::string> ButtonAnswers(const ui::Form& form);

    Session& session_;
    std::vector<ui::Form*> shown_;  // the modal dialogs printed and still waiting, inner last
};

}  // namespace app
