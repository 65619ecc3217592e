#pragma once
// The prompt's line editor, on libedit in its emacs key map: the arrow keys, Home and End,
// Ctrl-R to search the history, Tab to complete (through the completer it is given), and a
// history kept between runs in a file (at most `HistorySize` lines). A line that holds a secret
// (a password) is recalled within the run but never written to the file, and such lines a file
// of an earlier run holds leave it at the next write. An unreadable history file
// is left alone and the run goes without it, after one warning. Ctrl-C clears a typed line; at an
// empty prompt it prints the prompt's hint, and a second one in a row ends the input.
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/LineReader.h"

struct editline;
struct history;

namespace app {

class LineEditor : public LineReader {
public:
    static constexpr int HistorySize = 1000;

    // The candidates that may replace the line's text from `start` up to the cursor (UTF-8; the
    // cursor and `start` count bytes).
    struct Candidates {
        size_t start = 0;
        std::vector<std::string> words;
    };
    using Completer = std::function<Candidates(const std::string& line, size_t cursor)>;
    // Whether a line holds a secret; asked as the line is entered, before it runs.
    using SecretTest = std::function<bool(const std::string& line)>;

    // `historyFile` empty: no history is loaded or kept. Warnings go to `warnings`.
    LineEditor(Completer completer, std::string historyFile, std::ostream& warnings, SecretTest secret = {});
    ~LineEditor() override;
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    std::optional<std::string> ReadLine(const std::string& prompt, const std::string& interruptHint) override;

    // $XDG_STATE_HOME/quorvanta/history, else ~/.local/state/quorvanta/history; the folders are
    // made (mode 0700) when missing. "" when neither variable gives a folder.
    static std::string DefaultHistoryFile();

    // What Tab does with `candidates` for the typed `word`: the text to put in its place (the one
    // candidate and a blank, or the longer prefix all candidates share), or none when the
    // candidates are to be listed instead.
    static std::optional<std::string> Replacement(const std::string& word, const std::vector<std::string>& candidates);

private:
    static unsigned char CompleteKey(editline* el, int key);
    static unsigned char InterruptKey(editline* el, int key);
    static char* PromptText(editline* el);
    static LineEditor& Of(editline* el);
    void LoadHistory(std::ostream& warnings);
    // Enters `line` in the history recalled, and, unless it holds a secret, in the one kept.
    void Remember(const std::string& line);
    void SaveHistory();
    bool Secret(const std::string& line) const { return secret_ && secret_(line); }
    void ListCandidates(const std::vector<std::string>& words);

    Completer completer_;
    SecretTest secret_;
    std::string historyFile_;
    bool keepHistory_ = false;
    editline* el_ = nullptr;
    history* history_ = nullptr;  // what the arrow keys and Ctrl-R recall
    history* kept_ = nullptr;     // what the history file gets: the same without the secrets
    std::string prompt_;
    std::string interruptHint_;
    int emptyInterrupts_ = 0;
};

}  // namespace app
