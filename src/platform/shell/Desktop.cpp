/*
 * Turns a request to open a file, folder or mail link into a program name and an argument list for
 * the current launcher. Files and folders pass through ArgumentsOf, which guards names that begin
 * with "-"; a mail link is checked for its scheme and handed over unchanged. Only an editor named
 * in the environment runs at the terminal; everything else goes to Start.
 */
#include "platform/shell/Desktop.h"

#include <cstdlib>
#include <sstream>

#include "platform/shell/Launcher.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace shell {

namespace {

constexpr const char* Opener = "xdg-open";

// Quotes have no meaning here: a quoted program path with a blank in it still splits in two.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// A path that cannot be mistaken for an option.
std::string AsOperand(const std::string& path) { return !path.empty() && path.front() == '-' ? "./" + path : path; }

// The program's own arguments after its name, and the operand after them.
std::vector<std::string> ArgumentsOf(const std::vector<std::string>& command, const std::string& operand) {
    // `command` must hold at least the program name. With "code --wait" and the file "a b.txt",
    // the arguments are "--wait" and "a b.txt".
    std::vector<std::string> arguments(command.begin() + 1, command.end());
    if (!operand.empty()) arguments.push_back(AsOperand(operand));
    return arguments;
}

void Launch(const std::vector<std::string>& command, const std::string& operand) {
    CurrentLauncher().Start(command.front(), ArgumentsOf(command, operand));
}

// $VISUAL, else $EDITOR, in words; none when neither is set.
std::vector<std::string> UserEditor() {
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        const char* value = std::getenv(variable);
        // A variable that is unset, empty or only blanks gives no words, so the next one is tried.
        std::vector<std::string> words = Words(value ? vb::Utf8ToAnsi(value) : std::string());
        if (!words.empty()) return words;
    }
    return {};
}

}  // namespace

void OpenInEditor(const std::string& file) {
    const std::vector<std::string> editor = UserEditor();
    if (editor.empty()) return Launch({Opener}, file);
    Launcher& launcher = CurrentLauncher();
    if (!launcher.HasTerminal())
        vb::Raise(vb::err::FileNotFound, "Cannot start " + editor.front() +
                                             ": the editor ($VISUAL or $EDITOR) runs at a terminal, and this run has none");
    launcher.RunAtTerminal(editor.front(), ArgumentsOf(editor, file));
}

void OpenFolder(const std::string& folder) { Launch({Opener}, folder); }

void OpenMailLink(const std::string& link) {
    // substr takes what there is of a link shorter than seven characters, so such a link fails the
    // comparison instead of throwing.
    if (vb::UCase(link.substr(0, 7)) != "MAILTO:")
        vb::Raise(vb::err::InvalidProcedureCall, "Not a mail link: " + link);
    CurrentLauncher().Start(Opener, {link});
}

}  // namespace shell
