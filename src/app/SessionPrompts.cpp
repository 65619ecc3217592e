/*
 * Turns the dialogs the add-in opens into printed text and typed replies. Questions go through
 * Ask, which reads one line from the session's source; where the reply has to be parsed or
 * checked, Answer wraps Ask and repeats it. ModalForm instead prints the form and lets the session
 * run a command, and AnswerDialog and CancelDialog then click the form's buttons. Failure is
 * recorded in the session, and from then on Ask returns none at once, so nested questions end
 * without reading more input.
 */
#include "app/SessionPrompts.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "app/CommandCompleter.h"
#include "app/CommandLine.h"
#include "app/ControlActions.h"
#include "app/Session.h"
#include "host/frmError.h"
#include "platform/ado/ProviderRegistry.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"

namespace app {

namespace {

struct ButtonName {
    int result;
    const char* name;
};
constexpr ButtonName kButtons[] = {{ui::msgbox::OK, "OK"},         {ui::msgbox::Cancel, "Cancel"},
                                   {ui::msgbox::Abort, "Abort"},   {ui::msgbox::Retry, "Retry"},
                                   {ui::msgbox::Ignore, "Ignore"}, {ui::msgbox::Yes, "Yes"},
                                   {ui::msgbox::No, "No"}};

std::string NameOf(int result) {
    for (const auto& button : kButtons)
        if (button.result == result) return button.name;
    // A result outside the table is named by its number, so it can still be printed and answered.
    return std::to_string(result);
}

std::string Joined(const std::vector<std::string>& words, const std::string& separator) {
    std::string text;
    // The separator goes in only once the text holds something: Yes, No with "/" gives Yes/No, and
    // an empty list gives an empty text.
    for (const auto& word : words) text += (text.empty() ? "" : separator) + word;
    return text;
}

// The answer a question gets when nobody gives one: cancel where the buttons allow it.
int CancelButton(const std::vector<int>& offered) {
    // The wanted result drives the outer loop, so Cancel wins over No wherever the two stand:
    // Yes/No/Cancel gives Cancel, Yes/No gives No.
    for (int wanted : {ui::msgbox::Cancel, ui::msgbox::No})
        for (int result : offered)
            if (result == wanted) return result;
    // With neither on offer the first button counts, so a lone OK gives OK. The list must hold at
    // least one result.
    return offered.front();
}

}  // namespace

std::optional<std::string> SessionPrompts::Ask(const std::string& question, BareLine bare) {
    std::optional<std::string> line;
    std::vector<std::string> words;
    while (!line) {
        // Checked before each printing, so a session that has failed or is leaving shows no
        // further question.
        if (session_.Failed() || session_.Quitting()) return std::nullopt;
        session_.Out() << vb::AnsiToUtf8(question) << "\n";
        // `quit` would be taken as the answer here: the way out of a question is `cancel`.
        auto typed = session_.Source().Next("answer> ", "(cancel cancels the question; Ctrl-C again leaves)");
        if (!typed) {
            session_.InputEndedAtQuestion();
            return std::nullopt;
        }
        line = vb::Utf8ToAnsi(*typed);
        // A badly formed answer (an unclosed quote) is refused: at the terminal the question stays.
        try {
            // The words are needed even for a bare line taken as typed: they show whether it is
            // `cancel` or starts with `answer`.
            words = SplitAnswer(*line, bare);
        } catch (const vb::Error& error) {
            // An empty line is what keeps the loop going, so the refused text must not stay in it.
            line.reset();
            if (!session_.Source().Interactive()) {
                session_.Fail(error.Description());
                return std::nullopt;
            }
            session_.Out() << vb::AnsiToUtf8(error.Description()) << " Please answer again, or cancel.\n";
        }
    }
    // Only `cancel` standing alone cancels. `answer cancel` hands on the text "cancel", and at the
    // terminal `cancel it` is an ordinary answer.
    if (!words.empty() && words[0] == "cancel" && words.size() == 1) return std::nullopt;
    if (!words.empty() && words[0] == "answer") {
        // What follows `answer` is rejoined with single blanks. `answer` alone gives an empty
        // text, which callers can tell from none.
        words.erase(words.begin());
        return Joined(words, " ");
    }
    if (session_.Source().Interactive()) return bare == BareLine::AsWords ? Joined(words, " ") : *line;
    // A script has to mark its answers: a bare line here means its commands and the add-in's
    // questions are out of step, so the run fails.
    session_.Fail("the add-in asks a question: expected \"answer ...\" or \"cancel\", not \"" + *line + "\"");
    return std::nullopt;
}

// A name's quote that Tab left open after a folder closes at the end of the line.
std::vector<std::string> SessionPrompts::SplitAnswer(const std::string& line, BareLine bare) {
    try {
        return CommandLine::Split(line);
    } catch (const vb::Error&) {
        // Text taken as typed gets no repair; the error goes on to Ask, which refuses the line.
        if (bare != BareLine::AsWords) throw;
    }
    // Here `answer "My Files/` is read as `answer "My Files/"`. If the line still cannot be split,
    // this second error reaches Ask.
    return CommandLine::Split(line + "\"");
}

// The template can be defined here because it is private and its uses are all in this file; a use
// elsewhere would not find the definition.
template <class T, class Parse>
std::optional<T> SessionPrompts::Answer(const std::string& question, const std::string& expected,
                                        Parse parse, BareLine bare) {
    while (auto text = Ask(question, bare)) {
        // This tests whether there is a value, not what it is: false from ErrorDialog and entry 0
        // from PopupMenu are accepted answers.
        if (auto parsed = parse(*text)) return parsed;
        if (!session_.Source().Interactive()) {
            session_.Fail("the answer \"" + *text + "\" is not " + expected);
            return std::nullopt;
        }
        session_.Out() << "Please answer " << expected << ", or cancel.\n";
    }
    return std::nullopt;
}

// The button names serve as both prompt and accepted answers: title "Quit", prompt "Save?" and the
// buttons Yes and No print as "[Quit] Save?  (Yes/No)".
int SessionPrompts::MsgBox(const ui::MsgBoxQuestion& question) {
    std::vector<int> offered = ui::msgbox::Offered(question.buttons);
    std::vector<std::string> names;
    for (int result : offered) names.push_back(NameOf(result));
    std::string text = "[" + (question.title.empty() ? std::string("Message") : question.title) +
                       "] " + question.prompt + "  (" + Joined(names, "/") + ")";
    auto chosen = Answer<int>(text, "one of " + Joined(names, ", "), [&](const std::string& answer) {
        std::optional<int> result;
        for (int offer : offered)
            if (vb::StrComp(NameOf(offer), answer, vb::CompareMethod::Text) == 0) result = offer;
        return result;
    });
    // The caller needs a button in any case, so a cancelled question is turned into one.
    return chosen ? *chosen : CancelButton(offered);
}

std::optional<std::string> SessionPrompts::InputBox(const ui::InputBoxQuestion& question) {
    std::string text = "[" + question.title + "] " + question.prompt;
    // The default is only shown. An empty answer comes back empty and is not replaced by it.
    if (!question.defaultText.empty()) text += " (default: " + question.defaultText + ")";
    return Ask(text);
}

bool SessionPrompts::ErrorDialog(const vb::ErrorReport& report) {
    std::string text = "Error " + std::to_string(report.number) + " in " + report.object + "." +
                       report.procedure + " line " + std::to_string(report.line) + ": " +
                       report.description + "  (Continue/Cancel)";
    auto chosen = Answer<bool>(text, "Continue or Cancel", [](const std::string& answer) {
        std::optional<bool> result;
        if (vb::StrComp(answer, "Continue", vb::CompareMethod::Text) == 0) result = true;
        if (vb::StrComp(answer, "Cancel", vb::CompareMethod::Text) == 0) result = false;
        return result;
    });
    // `answer Cancel` arrives as a value of false and plain `cancel` as none; both mean do not
    // continue.
    return chosen.value_or(false);
}

std::optional<ui::FileDialogAnswer> SessionPrompts::FileDialog(const ui::FileDialogQuestion& question) {
    std::string text = std::string(question.save ? "[Save] " : "[Open] ") + question.title +
                       " (" + question.filter + "): file name?";
    session_.SetFileQuestion(&question);  // its answer completes to file names
    auto name = Answer<std::string>(
        text, "the name of an existing file",
        [&](const std::string& answer) { return FullFileName(answer, question.flags); }, BareLine::AsWords);
    // The session holds a pointer to the caller's question, so it is cleared before this call
    // returns and the question can go away.
    session_.SetFileQuestion(nullptr);
    if (!name) return std::nullopt;
    // The filter index goes back as it came, since a typed name chooses no filter.
    return ui::FileDialogAnswer{*name, question.filterIndex};
}

// With the first saved project at /work/app/A.vbp, "data/x.mdb" becomes /work/app/data/x.mdb and
// "../x.mdb" becomes /work/x.mdb. An absolute name is only normalized.
std::optional<std::string> SessionPrompts::FullFileName(const std::string& name, long flags) const {
    std::filesystem::path path(name);
    if (path.is_relative())
        for (const auto& project : session_.IDE().VBProjects())
            if (!project->FileName().empty()) {
                path = std::filesystem::path(project->FileName()).parent_path() / path;
                break;
            }
    std::error_code error;
    // A folder is refused as well as a missing file. The error code keeps a path that cannot be
    // examined from throwing; it counts as missing.
    if ((flags & ui::fileflags::FileMustExist) && !std::filesystem::is_regular_file(path, error)) return std::nullopt;
    // Normalizing works on the text alone, so it also serves a file that does not exist yet.
    return path.lexically_normal().string();
}

std::optional<std::string> SessionPrompts::BrowseFolder(const ui::FolderQuestion& question) {
    // The folder comes back as answered, neither checked for existence nor joined to the project's
    // folder.
    return Ask("[Folder] " + question.title + ": folder?", BareLine::AsWords);
}

std::optional<std::string> SessionPrompts::DataLink(const ui::DataLinkQuestion& question) {
    std::string text = question.edit ? "[Data link] edit: " + question.connectionString
                                     : std::string("[Data link] new connection string?");
    text += " (providers: " + Joined(ado::ProviderRegistry::Names(), ", ") + ")";
    // The answer is returned whole and unparsed, also when editing: it is a complete string, not a
    // change to the one shown.
    return Ask(text);
}

std::optional<ui::LoginAnswer> SessionPrompts::Login(const ui::LoginQuestion& question) {
    // Its answers hold a password: the history file does not get them.
    struct SecretWhileAsked {
        // Tied to the scope so that the mark is set before the first line is read, lasts through
        // repeated questions and is cleared on every way out.
        explicit SecretWhileAsked(Session& asking) : session(asking) { session.SetSecretAnswer(true); }
        ~SecretWhileAsked() { session.SetSecretAnswer(false); }
        Session& session;
    } secret(session_);
    return Answer<ui::LoginAnswer>(
        "[Login] " + question.title + " (user: " + question.userName + "): USER PASSWORD?",
        "a user name and a password", [](const std::string& answer) {
            std::optional<ui::LoginAnswer> login;
            std::vector<std::string> words;
            try {
                words = CommandLine::Split(answer);
            } catch (const vb::Error&) {
                return login;  // an unclosed quote in what `answer` handed on: asked again
            }
            // Two words are user and password, one is a user with an empty password; any other
            // count is refused and handled by Answer.
            if (words.size() == 2) login = ui::LoginAnswer{words[0], words[1]};
            if (words.size() == 1) login = ui::LoginAnswer{words[0], ""};
            return login;
        });
}

std::optional<size_t> SessionPrompts::PopupMenu(const ui::PopupMenuQuestion& question) {
    return Answer<size_t>(
        "[Menu] " + question.menu + ": " + Joined(question.captions, " | "),
        "one of the menu's entries", [&](const std::string& answer) {
            std::optional<size_t> chosen;
            // The result is the entry's index from 0. A caption must be answered as printed,
            // letter case aside.
            for (size_t i = 0; i < question.captions.size(); ++i)
                if (vb::StrComp(question.captions[i], answer, vb::CompareMethod::Text) == 0) chosen = i;
            return chosen;
        });
}

// One call runs at most one session step, so it is called again while the form stays visible;
// shown_ keeps those later calls from printing it again.
void SessionPrompts::ModalForm(ui::Form& form) {
    if (std::find(shown_.begin(), shown_.end(), &form) == shown_.end() && !session_.Failed()) {
        shown_.push_back(&form);
        session_.Out() << vb::AnsiToUtf8(form.Render());
        if (dynamic_cast<const qv::frmError*>(&form)) {
            std::vector<std::string> answers;
            for (const std::string& caption : ButtonAnswers(form))
                answers.push_back("answer " + CommandCompleter::Quoted(caption));
            session_.Out() << vb::AnsiToUtf8("Answer the report with " + Joined(answers, ", ") + " or cancel.") << "\n";
        }
    }
    if (session_.Failed() || !session_.Step()) {
        // An earlier failure keeps its own message, and leaving the session is no failure; only
        // input that simply ran out is reported here.
        if (!session_.Failed() && !session_.Quitting())
            session_.Fail("the input ended while dialog " + form.Name() + " was waiting");
        form.CloseBox();
        // The close box may leave the form visible; hiding it then makes sure the wait ends.
        if (form.Visible()) form.Hide();
    }
    // Hidden, it is done with: shown again (or a new dialog at the same place), it is printed again.
    if (!form.Visible()) std::erase(shown_, &form);
}

std::vector<std::string> SessionPrompts::ButtonAnswers(const ui::Form& form) {
    std::vector<std::string> answers;
    for (ui::Control* control : form.Controls())
        if (auto* button = dynamic_cast<ui::CommandButton*>(control); button && button->Shown() && button->Usable())
            answers.push_back(vb::Replace(button->Caption(), "&", ""));
    return answers;
}

void SessionPrompts::AnswerDialog(ui::Form& form, const std::string& caption) {
    for (ui::Control* control : form.Controls())
        if (auto* button = dynamic_cast<ui::CommandButton*>(control);
            button && button->Shown() && button->Usable() && CommandLine::SameCaption(button->Caption(), caption)) {
            // Only the first matching button is clicked.
            ControlActions::Click(*button);
            return;
        }
    // The message lists the buttons that would have worked, chosen by the same test of shown and
    // usable as above.
    vb::Raise(vb::err::InvalidProcedureCall, "Dialog " + form.Name() + " has no button \"" + caption +
                                                 "\" (its answers: " + Joined(ButtonAnswers(form), ", ") + ").");
}

void SessionPrompts::CancelDialog(ui::Form& form) {
    for (ui::Control* control : form.Controls())
        if (auto* button = dynamic_cast<ui::CommandButton*>(control);
            button && button->Cancel() && button->Shown() && button->Usable()) {
            ControlActions::Click(*button);
            return;
        }
    // Reached when no Cancel button is both shown and usable.
    form.CloseBox();
}

}  // namespace app
