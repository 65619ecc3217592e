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

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// A path that cannot be mistaken for an option.
std::string AsOperand(const std::string& path) { return !path.empty() && path.front() == '-' ? "./" + path : path; }

void Launch(std::vector<std::string> command, const std::string& operand) {
    const std::string program = command.front();
    command.erase(command.begin());
    if (!operand.empty()) command.push_back(AsOperand(operand));
    CurrentLauncher().Start(program, command);
}

}  // namespace

std::vector<std::string> EditorCommand() {
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        const char* value = std::getenv(variable);
        std::vector<std::string> words = Words(value ? vb::Utf8ToAnsi(value) : std::string());
        if (!words.empty()) return words;
    }
    return {Opener};
}

void OpenInEditor(const std::string& file) { Launch(EditorCommand(), file); }

void OpenFolder(const std::string& folder) { Launch({Opener}, folder); }

void OpenMailLink(const std::string& link) {
    if (vb::UCase(link.substr(0, 7)) != "MAILTO:")
        vb::Raise(vb::err::InvalidProcedureCall, "Not a mail link: " + link);
    CurrentLauncher().Start(Opener, {link});
}

}  // namespace shell
