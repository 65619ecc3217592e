// The quorvanta program: plays the VB6 IDE with the add-in connected, driven by commands typed
// at a prompt or read from a script.
//
//   quorvanta [--script FILE | --script -] [--echo] [--] [PROJECT.vbp | GROUP.vbg]
//   quorvanta --help | --version
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandCompleter.h"
#include "app/CommandSource.h"
#include "app/LineEditor.h"
#include "app/ProgramOptions.h"
#include "app/SecretLine.h"
#include "app/Session.h"
#include "platform/shell/SpawnLauncher.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"

namespace {

std::unique_ptr<app::CommandSource> SourceFor(const std::string& script) {
    if (script.empty()) return std::make_unique<app::CommandSource>(std::cin, "terminal", isatty(0) != 0);
    if (script == "-") return std::make_unique<app::CommandSource>(std::cin, "stdin", false);
    return app::CommandSource::FromFile(script);
}

void PrintHelp() {
    std::cout << app::ProgramOptions::Usage() << "\nCommands (at the prompt or one a line in a script):\n";
    std::istringstream none;
    app::CommandSource source(none, "help", false);
    app::Session session(source, std::cout);
    session.Help();
}

// Tab completion over the session, for the line editor: its lines are UTF-8, the session's ANSI.
app::LineEditor::Candidates Complete(app::Session& session, const std::string& line, size_t cursor) {
    std::string typed = vb::Utf8ToAnsi(line.substr(0, cursor));
    app::Completion completion = app::CommandCompleter(session).Complete(typed, typed.size());
    app::LineEditor::Candidates candidates;
    candidates.start = vb::AnsiToUtf8(typed.substr(0, completion.start)).size();
    for (const std::string& word : completion.candidates) candidates.words.push_back(vb::AnsiToUtf8(word));
    return candidates;
}

// The folders the environment names for the program (the add-in's folder, the registry's folder,
// a Wine prefix, the home folder), taken from the folder the program was started in, once, before
// anything reads them: the program moves into the folder of each project it opens (relative names
// in the project are read from there), and a relative folder read after that would name a folder
// among the project's files. A relative XDG folder stays as it is: its readers ignore it.
void TakeEnvironmentFoldersFrom(const std::filesystem::path& startFolder) {
    for (const char* name : {"QUORVANTA_HOME", "QUORVANTA_REGISTRY_DIR", "QUORVANTA_WINEPREFIX", "WINEPREFIX", "HOME"}) {
        const char* value = std::getenv(name);
        if (!value || !*value || value[0] == '/') continue;
        ::setenv(name, (startFolder / value).lexically_normal().c_str(), 1);
    }
}

size_t ErrorColumns() {
    struct winsize size {};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a write fails (EFBIG) and is reported as any failed write, instead of
    // the signal ending the program with its unsaved changes.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        std::error_code noFolder;  // a start folder that is gone leaves relative folders as they are
        if (const std::filesystem::path started = std::filesystem::current_path(noFolder); !noFolder)
            TakeEnvironmentFoldersFrom(started);
        app::ProgramOptions options = app::ProgramOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            PrintHelp();
            return 0;
        }
        if (options.version) {
            std::cout << "Quorvanta " << QV_VERSION << "\nQuorvanta - Visual Basic Add-in\n";
            return 0;
        }
        auto source = SourceFor(options.script);
        if (options.echo) source->SetEcho(&std::cout);
        // A person at a terminal gets the line editor, Ctrl-C handling, the progress line and the
        // terminal for the editor the add-in starts; scripts and pipes get none of them, so their
        // output stays the same from run to run. For the same reason their time passes only
        // where they wait.
        const bool person = options.script.empty() && isatty(0) && isatty(1);
        shell::SpawnLauncher terminalLauncher(true);
        std::optional<shell::ScopedLauncher> atTerminal;
        if (person) atTerminal.emplace(terminalLauncher);
        app::Session session(*source, std::cout, &std::cerr);
        if (!source->Interactive()) session.UseScriptClock();
        std::unique_ptr<app::LineEditor> editor;
        if (person) {
            editor = std::make_unique<app::LineEditor>(
                [&session](const std::string& line, size_t cursor) { return Complete(session, line, cursor); },
                app::LineEditor::DefaultHistoryFile(), std::cerr,
                [&session](const std::string& line) { return app::SecretLine(session).Holds(vb::Utf8ToAnsi(line)); });
            source->SetReader(editor.get());
            session.CatchInterrupts();
            if (isatty(2)) session.MirrorProgress(std::cerr, ErrorColumns());
        }
        session.Start(options.project);  // a file-system name, as given
        return session.Run();
    } catch (const vb::Error& error) {
        std::cerr << "quorvanta: " << vb::AnsiToUtf8(error.Description()) << "\n";
        return 2;
    }
}
