#pragma once
// Starts programs for the add-in: the editor, the file manager, the mail program. A program gets
// its arguments as a list, each reaching it as one argument exactly as given; nothing passes
// through a shell, so blanks, quotes, ";" or "$(...)" in a file name mean nothing special.
// The program runs on its own; the add-in does not wait for it. Tests install a
// RecordingLauncher in place of the real one.
#include <string>
#include <vector>

namespace shell {

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts `program` (a path, or a name looked up on PATH) with `arguments`, both ANSI, and
    // returns at once. Raises vb::Error 53 naming the program when it cannot be started.
    virtual void Start(const std::string& program, const std::vector<std::string>& arguments) = 0;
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
