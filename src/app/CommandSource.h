#pragma once
// Where the session's commands come from: a script (a file or standard input, one command a
// line; blank lines and lines starting with "#" are skipped) or the person at the terminal, whose
// lines come through a line reader (the line editor) once one is given. Lines are handed on as
// read (UTF-8): the names of files in them are the file system's, and the session converts to
// the ANSI code page only the words that become VB text. With an echo stream, every line read
// (comments and blank lines too) is written there first, as it stands, so a script's output
// reads with its text.
#include <istream>
#include <memory>
#include <optional>
#include <string>

namespace app {

class LineReader;

class CommandSource {
public:
    CommandSource(std::istream& in, std::string name, bool interactive);
    static std::unique_ptr<CommandSource> FromFile(const std::string& path);

    // The next command, or none at the end of the input. `prompt` is shown at the terminal, and
    // `interruptHint` after a Ctrl-C at its empty line.
    std::optional<std::string> Next(const std::string& prompt, const std::string& interruptHint);
    bool Interactive() const { return interactive_; }
    // Reads the lines through `reader` (not owned) from now on; nullptr goes back to the stream.
    void SetReader(LineReader* reader) { reader_ = reader; }
    // Echoes every line read on `echo` (not owned); nullptr echoes nothing.
    void SetEcho(std::ostream* echo) { echo_ = echo; }
    // "tour.qvs:12", naming the line last read; VB text (in the code page), as error texts are.
    std::string Where() const;

private:
    std::unique_ptr<std::istream> owned_;
    std::istream& in_;
    LineReader* reader_ = nullptr;
    std::ostream* echo_ = nullptr;
    std::string name_;
    bool interactive_;
    long line_ = 0;
};

}  // namespace app
