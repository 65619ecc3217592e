/*
 * Plays back a queue of expected questions to the code that asks them. Each Expect method appends
 * a kind, a text to look for and an answer; each prompt method builds its question's text and
 * passes it to Next, which matches the front entry, removes it and returns its answer. The kind
 * string also ties the two sides together by type: the variant alternative stored under a kind
 * must be the one its prompt method takes out with std::get, which throws otherwise.
 */
#include "platform/ui/ScriptedPrompts.h"

#include "platform/ui/Form.h"

namespace ui {

ScriptedPrompts::ScriptedPrompts(FailureHandler onFailure) : onFailure_(std::move(onFailure)) {}

// Verify empties the queue, so an earlier call to it leaves nothing to be reported a second time
// here.
ScriptedPrompts::~ScriptedPrompts() { Verify(); }

ScriptedPrompts& ScriptedPrompts::Expect(std::string kind, std::string containing, Answer answer) {
    expected_.push_back({std::move(kind), std::move(containing), std::move(answer)});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::ExpectMsgBox(std::string containing, int answer) {
    return Expect("MsgBox", std::move(containing), answer);
}

ScriptedPrompts& ScriptedPrompts::ExpectInputBox(std::string containing,
                                                 std::optional<std::string> answer) {
    return Expect("InputBox", std::move(containing), std::move(answer));
}

// The text must stay a part of what ErrorDialog builds: number 53 gives "error 53", found in
// "error 53 in Form1.Load: ...".
ScriptedPrompts& ScriptedPrompts::ExpectErrorDialog(long number, bool continueAnswer) {
    return Expect("ErrorDialog", "error " + std::to_string(number), continueAnswer);
}

ScriptedPrompts& ScriptedPrompts::ExpectFileDialog(std::string titleContaining,
                                                   std::optional<FileDialogAnswer> answer) {
    return Expect("FileDialog", std::move(titleContaining), std::move(answer));
}

ScriptedPrompts& ScriptedPrompts::ExpectFolder(std::string titleContaining,
                                               std::optional<std::string> answer) {
    return Expect("BrowseFolder", std::move(titleContaining), std::move(answer));
}

ScriptedPrompts& ScriptedPrompts::ExpectDataLink(std::optional<std::string> answer) {
    return Expect("DataLink", "", std::move(answer));
}

ScriptedPrompts& ScriptedPrompts::ExpectLogin(std::optional<LoginAnswer> answer) {
    return Expect("Login", "", std::move(answer));
}

ScriptedPrompts& ScriptedPrompts::ExpectPopupMenu(std::string menu,
                                                  std::optional<std::string> caption) {
    return Expect("PopupMenu", std::move(menu), std::move(caption));
}

ScriptedPrompts& ScriptedPrompts::ExpectModal(std::string formName, FormStep step) {
    return Expect("ModalForm", std::move(formName), std::move(step));
}

// The message is stored before the handler runs, so it stays in the failures even if the handler
// throws. In that case Fail passes on the handler's exception instead of its own.
void ScriptedPrompts::Record(const std::string& message) {
    failures_.push_back(message);
    if (onFailure_) onFailure_(message);
}

void ScriptedPrompts::Fail(const std::string& message) {
    Record(message);
    throw UnexpectedQuestion(message);
}

ScriptedPrompts::Answer ScriptedPrompts::Next(const std::string& kind, const std::string& text) {
    std::string question = kind + ": " + text;
    // Logged before any check, so a question that fails is listed among those asked too.
    asked_.push_back(question);
    if (expected_.empty()) Fail("Unexpected question " + question + " (none expected)");
    Expectation& next = expected_.front();
    // On a mismatch the entry stays at the front, so Verify later reports it as not asked as well.
    if (next.kind != kind || text.find(next.containing) == std::string::npos)
        Fail("Unexpected question " + question + " (expected " + next.kind + ": " +
             next.containing + ")");
    // The answer is moved out first because `next` refers to the front entry, which pop_front
    // destroys.
    Answer answer = std::move(next.answer);
    expected_.pop_front();
    return answer;
}

// Clears the queue as it reports, but recorded failures stay, so once something has failed each
// later call returns false as well.
bool ScriptedPrompts::Verify() {
    while (!expected_.empty()) {
        Record("Expected question not asked: " + expected_.front().kind + ": " +
               expected_.front().containing);
        expected_.pop_front();
    }
    return failures_.empty();
}

int ScriptedPrompts::MsgBox(const MsgBoxQuestion& question) {
    // Kept before Next, which may throw, so the question can be inspected even when it was not
    // expected.
    lastMsgBox_ = question;
    return std::get<int>(Next("MsgBox", question.prompt));
}

std::optional<std::string> ScriptedPrompts::InputBox(const InputBoxQuestion& question) {
    return std::get<std::optional<std::string>>(Next("InputBox", question.prompt));
}

bool ScriptedPrompts::ErrorDialog(const vb::ErrorReport& report) {
    return std::get<bool>(Next("ErrorDialog", "error " + std::to_string(report.number) + " in " +
                                                  report.object + "." + report.procedure +
                                                  ": " + report.description));
}

std::optional<FileDialogAnswer> ScriptedPrompts::FileDialog(const FileDialogQuestion& question) {
    lastFileDialog_ = question;
    return std::get<std::optional<FileDialogAnswer>>(Next("FileDialog", question.title));
}

std::optional<std::string> ScriptedPrompts::BrowseFolder(const FolderQuestion& question) {
    return std::get<std::optional<std::string>>(Next("BrowseFolder", question.title));
}

std::optional<std::string> ScriptedPrompts::DataLink(const DataLinkQuestion& question) {
    return std::get<std::optional<std::string>>(Next("DataLink", question.connectionString));
}

std::optional<LoginAnswer> ScriptedPrompts::Login(const LoginQuestion& question) {
    return std::get<std::optional<LoginAnswer>>(Next("Login", question.userName));
}

std::optional<size_t> ScriptedPrompts::PopupMenu(const PopupMenuQuestion& question) {
    lastPopupMenu_ = question;
    auto caption = std::get<std::optional<std::string>>(Next("PopupMenu", question.menu));
    if (!caption) return std::nullopt;
    // Turns the caption into a zero-based position: "Close" among "Open", "Close" returns 1. With
    // equal captions the first one wins.
    for (size_t i = 0; i < question.captions.size(); ++i)
        if (question.captions[i] == *caption) return i;
    // Fail does not return, so no value is needed after it. The expectation is already used up
    // here and is not reported again as unasked.
    Fail("Popup menu " + question.menu + " has no entry " + *caption);
}

void ScriptedPrompts::ModalForm(Form& form) {
    // The entry has left the queue before the step runs, so questions the step itself causes are
    // matched against the entries after it.
    std::get<FormStep>(Next("ModalForm", form.Name()))(form);
}

}  // namespace ui
