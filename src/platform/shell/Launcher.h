#pragma once
// Starts programs for the add-in: the editor, the file manager, the mail program. A program gets
// its arguments as a list, each reaching it as one argument exactly as given; nothing passes
// through a shell, so blanks, quotes, ";" or "$(...)" in a file name mean nothing special.
// A desktop program (the file manager, the mail program) runs on its own; the add-in does not
// wait for it. The user's editor runs at the terminal, in the foreground, and the add-in waits
// until it ends, as git runs it. Tests install a RecordingLauncher in place of the real one.
#include <string>
#include <vector>

namespace shell {

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts `program` (a path, or a name looked up on PATH) with `arguments`, both ANSI, and
    // returns at once. Raises vb::Error 53 naming the program when it cannot be started.
    virtual void Start(const std::string& program, const std::vector<std::string>& arguments) = 0;
    // Whether a program can be given the terminal: a person works at it. A run from a script or a
    // pipe has none, and a program that needs one cannot be shown there.
    virtual bool HasTerminal() const = 0;
    // Runs `program` with `arguments` in the foreground, on the terminal's input and output, and
    // returns when it has ended. Only where HasTerminal. Raises vb::Error 53 naming the program
    // when it cannot be started.
    virtual void RunAtTerminal(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

// The launcher in use: the one that starts real programs unless one was installed.
Launcher& CurrentLauncher();
// Installs `launcher` (not owned; nullptr restores the real one) and returns the one it replaces.
Launcher* SetLauncher(Launcher* launcher);

// Installs a launcher for the lifetime of the object.
class ScopedLauncher {
public:
    explicit ScopedLauncher(Launcher& launcher) : previous_(SetLauncher(&launcher)) {}
    ~ScopedLauncher() { SetLauncher(previous_); }
    ScopedLauncher(const ScopedLauncher&) = delete;
    ScopedLauncher& operator=(const ScopedLauncher&) = delete;

private:
    Launcher* previous_;
};

}  // namespace shell
