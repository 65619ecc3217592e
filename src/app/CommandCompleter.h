#pragma once
// Tab completion at the program's prompt, as a function of the line and the cursor: the word
// under the cursor (from its start, an opening quote included, to the cursor) and what may stand
// there. The first word completes to command names; the words after it to what the command
// takes: component names (in a group, a name several projects share completes to the
// PROJECT.NAME of each), menu captions at each level of a menu path (or the entries of a
// context menu named first), tool-window tab captions, dialog names, control names of the
// current dialog (with dotted paths into the controls of a user control), command-bar names,
// project files and folders, grid actions, the form designer's controls, key names, and any file
// or folder while a file dialog waits for its answer. A candidate is written as it would be typed: one with blanks
// or quotes in double quotes (a quote doubled), a folder's quote left open. Nothing the completer reads changes anything,
// and whatever fails while it gathers (no project, no dialog) offers nothing.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class Session;

struct Completion {
    // Where the word being completed starts in the line; the candidates replace it up to the
    // cursor.
    size_t start = 0;
    std::vector<std::string> candidates;
};

class CommandCompleter {
public:
    explicit CommandCompleter(Session& session) : session_(session) {}

    Completion Complete(std::string_view line, size_t cursor) const;

    // What an argument of a command is, for completion.
    enum class Kind {
        None, Command, Component, MenuPath, Tab, Dialog, Control, Bar, ProjectPath,
        GridAction,      // what `grid GRID` does next
        DesignerControl, // a control of the selected component's form designer
        KeyOrControl,    // a code pane's key, or a control that takes a dialog's key
        DialogKey,
        FilePath,        // any file or folder (the answer to a file dialog)
    };

    // `word` as it is typed at the prompt: quoted when it holds a blank or a quote, or is empty.
    static std::string Quoted(const std::string& word);
    // A file or folder name as Quoted writes it, but a folder's closing quote left off: the name
    // goes on inside the folder.
    static std::string QuotedPath(const std::string& path);

private:
    std::vector<std::string> Values(Kind kind, const std::vector<std::string>& before,
                                    const std::string& typed) const;
    std::vector<std::string> CommandNames() const;
    std::vector<std::string> ComponentNames() const;
    std::vector<std::string> MenuCaptions(const std::vector<std::string>& path) const;
    std::vector<std::string> TabCaptions() const;
    std::vector<std::string> DialogNames() const;
    std::vector<std::string> ControlNames(const std::string& typed) const;
    std::vector<std::string> BarNames() const;
    std::vector<std::string> DesignerControlNames() const;
    // Folders (written with a trailing "/") and the files beside what is typed; with
    // `extensions`, only the files of those extensions (lower case, with the dot).
    static std::vector<std::string> Paths(const std::string& typed, const std::vector<std::string>& extensions);

    Session& session_;
};

}  // namespace app
