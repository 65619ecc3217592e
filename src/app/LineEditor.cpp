/*
 * Reads lines from the terminal through libedit, with completion, history and Ctrl-C bound to
 * keys. The constructor sets up the editor and loads the history; ReadLine stores the prompt and
 * the hint and runs el_gets, which calls back into PromptText, CompleteKey and InterruptKey, and
 * these find their object through Of. There are two histories: history_ serves recall in this run
 * and takes secret lines too, while kept_ leaves them out and is the one written to the file.
 */
#include "app/LineEditor.h"

#include <fcntl.h>
#include <histedit.h>
#include <locale.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace app {

namespace {

// The user's locale for the characters libedit reads and writes (UTF-8 input), only while it
// runs: the rest of the program keeps the "C" character classes it reads ANSI text with.
class EditorLocale {
public:
    EditorLocale() {
        // Made once and reused by later objects. The empty name takes the locale from the
        // environment; C.UTF-8 is the fallback when that one cannot be made.
        static locale_t user = [] {
            locale_t made = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
            if (!made) made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
            return made;
        }();
        if (user) previous_ = uselocale(user);
    }
    ~EditorLocale() {
        // Zero means the constructor changed nothing, so there is nothing to put back.
        if (previous_) uselocale(previous_);
    }

private:
    locale_t previous_ = static_cast<locale_t>(0);
};

// Makes the missing folders of `folder` with mode 0700 (only their owner may look inside).
bool MakePrivateFolders(const std::filesystem::path& folder) {
    std::filesystem::path made;
    for (const auto& part : folder) {
        made /= part;
        // Tries each leading part of the path in turn. A folder that is already there gives EEXIST
        // and keeps its mode.
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

size_t CharactersIn(const std::string& utf8) {
    // Counts the bytes that do not continue a UTF-8 character (those have the form 10xxxxxx). "é"
    // is C3 A9: C3 counts, A9 does not, so the result is 1.
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(),
                                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool SameLetter(char a, char b) {
    // The casts are needed because tolower is undefined for negative values, which bytes above 7F
    // can be as plain char.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

size_t TerminalWidth() {
    struct winsize size {};
    // Fails when the output is no terminal; some terminals report a width of 0. Both get 80.
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

History* NewHistory() {
    History* made = history_init();
    HistEvent event;
    history(made, &event, H_SETSIZE, LineEditor::HistorySize);
    // A line equal to the one entered just before it is not stored again.
    history(made, &event, H_SETUNIQUE, 1);
    return made;
}

}  // namespace

LineEditor::LineEditor(Completer completer, std::string historyFile, std::ostream& warnings, SecretTest secret)
    : completer_(std::move(completer)), secret_(std::move(secret)), historyFile_(std::move(historyFile)) {
    EditorLocale locale;
    history_ = NewHistory();
    kept_ = NewHistory();
    el_ = el_init("quorvanta", stdin, stdout, stderr);
    // The editor holds this address for Of, so the object must stay where it is while the editor
    // lives.
    el_set(el_, EL_CLIENTDATA, this);
    el_set(el_, EL_EDITOR, "emacs");
    el_set(el_, EL_SIGNAL, 1);
    el_set(el_, EL_HIST, history, history_);
    el_set(el_, EL_PROMPT, &LineEditor::PromptText);
    // Ctrl-C reaches the editor as a key while a line is edited (between lines it stays a signal).
    el_set(el_, EL_SETTY, "-d", "-isig", nullptr);
    // The wide calls keep the names as given; the narrow ones copy them and never free the copies.
    el_wset(el_, EL_ADDFN, L"qv-complete", L"Complete the word under the cursor", &LineEditor::CompleteKey);
    // A key can be bound to a name only after EL_ADDFN has made that name known.
    el_set(el_, EL_BIND, "^I", "qv-complete", nullptr);
    el_wset(el_, EL_ADDFN, L"qv-interrupt", L"Clear the line, or leave at an empty one", &LineEditor::InterruptKey);
    el_set(el_, EL_BIND, "^C", "qv-interrupt", nullptr);
    el_set(el_, EL_BIND, "^R", "em-inc-search-prev", nullptr);
    LoadHistory(warnings);
}

LineEditor::~LineEditor() {
    // The editor refers to history_ since EL_HIST, so it ends first.
    if (el_) el_end(el_);
    if (history_) history_end(history_);
    if (kept_) history_end(kept_);
}

std::string LineEditor::DefaultHistoryFile() {
    std::filesystem::path folder;
    // Relative paths are passed over, so the file never depends on the current folder. With only
    // HOME set to /home/u the result is /home/u/.local/state/quorvanta/history.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
        folder = std::filesystem::path(state) / "quorvanta";
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        folder = std::filesystem::path(home) / ".local" / "state" / "quorvanta";
    else
        return "";
    if (!MakePrivateFolders(folder)) return "";
    return (folder / "history").string();
}

void LineEditor::LoadHistory(std::ostream& warnings) {
    if (historyFile_.empty()) return;
    std::error_code error;
    if (!std::filesystem::exists(historyFile_, error)) {
        // A missing file is the normal first run, and SaveHistory creates it later. If even its
        // existence could not be determined, nothing is kept.
        keepHistory_ = !error;
        return;
    }
    HistEvent event;
    if (history(history_, &event, H_LOAD, historyFile_.c_str()) < 0) {
        warnings << "quorvanta: the history file " << historyFile_
                 << " cannot be read; this run keeps no history.\n";
        // Leaves without setting keepHistory_, which SaveHistory tests before it writes.
        return;
    }
    keepHistory_ = true;
    // Oldest first, so that the kept history has the file's order.
    for (int more = history(history_, &event, H_LAST); more >= 0; more = history(history_, &event, H_PREV)) {
        HistEvent entered;
        // A line in the file that now counts as secret is not copied, so the next save removes it
        // from the file.
        if (!Secret(event.str)) history(kept_, &entered, H_ENTER, event.str);
    }
}

void LineEditor::Remember(const std::string& line) {
    HistEvent event;
    // Entered before the test, so a secret line can still be recalled during this run. Other lines
    // are saved one by one and do not wait for a regular end of the program.
    history(history_, &event, H_ENTER, line.c_str());
    if (Secret(line)) return;
    history(kept_, &event, H_ENTER, line.c_str());
    SaveHistory();
}

void LineEditor::SaveHistory() {
    if (!keepHistory_) return;
    // Made readable by its owner only before anything is written to it.
    int file = ::open(historyFile_.c_str(), O_WRONLY | O_CREAT, 0600);
    if (file < 0) return;
    ::close(file);
    HistEvent event;
    history(kept_, &event, H_SAVE, historyFile_.c_str());
}

std::optional<std::string> LineEditor::ReadLine(const std::string& prompt, const std::string& interruptHint) {
    EditorLocale locale;
    prompt_ = prompt;
    interruptHint_ = interruptHint;
    // Text still waiting in cout must come out before the prompt, which libedit writes through
    // stdout.
    std::cout << std::flush;
    int count = 0;
    const char* line = el_gets(el_, &count);
    if (!line || count <= 0) {
        // Ctrl-D leaves the cursor behind the prompt, so the line is ended here; the second Ctrl-C
        // has already printed its own line end.
        if (emptyInterrupts_ == 0) std::fputs("\n", stdout);
        return std::nullopt;
    }
    emptyInterrupts_ = 0;
    std::string text(line, static_cast<size_t>(count));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // Blank lines are returned to the caller but not remembered.
    if (text.find_first_not_of(" \t") != std::string::npos) Remember(text);
    return text;
}

LineEditor& LineEditor::Of(editline* el) {
    void* self = nullptr;
    el_get(el, EL_CLIENTDATA, &self);
    return *static_cast<LineEditor*>(self);
}

char* LineEditor::PromptText(editline* el) { return Of(el).prompt_.data(); }

std::optional<std::string> LineEditor::Replacement(const std::string& word, const std::vector<std::string>& candidates) {
    if (candidates.empty()) return std::nullopt;
    // A single candidate is complete and gets a space, "grid" becoming "grid ". One ending in "/"
    // gets none, so that the path can be typed on.
    if (candidates.size() == 1) {
        const std::string& only = candidates.front();
        return only.ends_with('/') ? only : only + " ";
    }
    // Shrinks to the beginning all candidates share, in the letter case of the first. For the word
    // "co", "control" and "Controlcode" give "control"; for "gr", "grid" and "Group" give "gr",
    // which is no longer than the word, so there is no replacement and the candidates are listed.
    std::string shared = candidates.front();
    for (const std::string& candidate : candidates) {
        size_t same = 0;
        while (same < shared.size() && same < candidate.size() && SameLetter(shared[same], candidate[same])) ++same;
        shared.resize(same);
    }
    if (shared.size() <= word.size()) return std::nullopt;
    return shared;
}

unsigned char LineEditor::CompleteKey(editline* el, int) {
    LineEditor& self = Of(el);
    const LineInfo* info = el_line(el);
    std::string line(info->buffer, static_cast<size_t>(info->lastchar - info->buffer));
    size_t cursor = static_cast<size_t>(info->cursor - info->buffer);
    Candidates candidates = self.completer_(line, cursor);
    // Both positions are byte offsets into the line; a start behind the cursor would make the
    // length below wrap around.
    if (candidates.words.empty() || candidates.start > cursor) return CC_ERROR;
    std::string word = line.substr(candidates.start, cursor - candidates.start);
    std::optional<std::string> replacement = Replacement(word, candidates.words);
    if (!replacement) {
        self.ListCandidates(candidates.words);
        // Draws the prompt and the line again below the printed list.
        return CC_REDISPLAY;
    }
    // The editor counts characters, not bytes, and deletes backwards from the cursor.
    el_deletestr(el, static_cast<int>(CharactersIn(word)));
    el_insertstr(el, replacement->c_str());
    return CC_REFRESH;
}

void LineEditor::ListCandidates(const std::vector<std::string>& words) {
    size_t widest = 0;
    for (const std::string& word : words) widest = std::max(widest, CharactersIn(word));
    const size_t column = widest + 2;
    // With a widest word of 8 the column is 10, and 80 columns hold 8 words. At least 1 is needed
    // for words wider than the terminal, since the remainder below divides by it.
    const size_t perLine = std::max<size_t>(1, TerminalWidth() / column);
    std::string text = "\n";
    for (size_t i = 0; i < words.size(); ++i) {
        text += words[i];
        bool lineEnds = (i + 1) % perLine == 0 || i + 1 == words.size();
        text += lineEnds ? std::string("\n") : std::string(column - CharactersIn(words[i]), ' ');
    }
    std::fputs(text.c_str(), stdout);
}

unsigned char LineEditor::InterruptKey(editline* el, int) {
    LineEditor& self = Of(el);
    const LineInfo* info = el_line(el);
    const std::string typed(info->buffer, static_cast<size_t>(info->lastchar - info->buffer));
    const std::string afterCursor(info->cursor, static_cast<size_t>(info->lastchar - info->cursor));
    if (!typed.empty()) {
        self.emptyInterrupts_ = 0;
        // Deleting works backwards from the cursor, so the cursor first goes to the end. With
        // "abcd" and the cursor behind "b" it moves 2 and then deletes 4.
        el_cursor(el, static_cast<int>(CharactersIn(afterCursor)));
        el_deletestr(el, static_cast<int>(CharactersIn(typed)));
        std::fputs("^C\n", stdout);
        return CC_REDISPLAY;
    }
    // The second press in a row at an empty line ends the input: el_gets gives null and ReadLine
    // returns nullopt. Clearing typed text or entering a line starts the count again.
    if (++self.emptyInterrupts_ >= 2) {
        std::fputs("^C\n", stdout);
        return CC_EOF;
    }
    std::fputs(("^C\n" + self.interruptHint_ + "\n").c_str(), stdout);
    return CC_REDISPLAY;
}

}  // namespace app
