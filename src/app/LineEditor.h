#pragma once
// The prompt's line editor, on libedit in its emacs key map: the arrow keys, Home and End,
// Ctrl-R to search the history, Tab to complete (through the completer it is given), and a
// history kept between runs in a file (at most `HistorySize` lines). An unreadable history file
// is left alone and the run goes without it, after one warning. Ctrl-C clears a typed line; at an
// empty prompt it warns, and a second one in a row ends the input, as `quit` does.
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

    // `historyFile` empty: no history is loaded or kept. Warnings go to `warnings`.
    LineEditor(Completer completer, std::string historyFile, std::ostream& warnings);
    ~LineEditor() override;
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    std::optional<std::string> ReadLine(const std::string& prompt) override;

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
    void SaveHistory();
    void ListCandidates(const std::vector<std::string>& words);

    Completer completer_;
    std::string historyFile_;
    bool keepHistory_ = false;
    editline* el_ = nullptr;
    history* history_ = nullptr;
    std::string prompt_;
    int emptyInterrupts_ = 0;
};

}  // namespace app
