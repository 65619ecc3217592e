/*
 * Judges a typed line by its text first and by the controls it addresses second. `Holds` asks the
 * session and `NamesPassword` before it splits the line into words; only then does
 * `SetsPasswordBox` look at the command and, where needed, have `IsPasswordBox` find the control.
 * Lookups that raise count as "no secret", so the test itself does not stop a line from running.
 */
#include "app/SecretLine.h"

#include "app/CommandLine.h"
#include "app/ControlActions.h"
#include "app/Session.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Strings.h"

namespace app {

namespace {

constexpr std::string_view PasswordWords[] = {"password", "pwd"};

bool IsCommandWord(const std::string& word, const char* command) { return vb::LCase(word) == command; }

// A member name that says it holds a password ("DBPassword", "Pwd").
bool PasswordMember(const std::string& name) {
    const std::string lower = vb::LCase(name);
    for (std::string_view word : PasswordWords)
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace

bool SecretLine::NamesPassword(std::string_view text) {
    const std::string lower = vb::LCase(text);
    for (std::string_view word : PasswordWords)
        for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
            // In "pwd = x" the word ends at 3 and the next non-blank, at 4, is the "=". A match
            // without one does not end the search, since a later one may have it.
            size_t after = lower.find_first_not_of(" \t", at + word.size());
            if (after != std::string::npos && lower[after] == '=') return true;
        }
    return false;
}

bool SecretLine::Holds(const std::string& line) const {
    // These tests need no split, so a line with an unclosed quote is still caught by its text.
    if (session_.SecretAnswer() || NamesPassword(line)) return true;
    std::vector<std::string> words;
    try {
        words = CommandLine::Split(line);
    } catch (...) {
        return false;  // an unclosed quote: the line runs as no command
    }
    return SetsPasswordBox(words);
}

bool SecretLine::SetsPasswordBox(const std::vector<std::string>& words) const {
    if (words.size() >= 3 && IsCommandWord(words[0], "set")) return IsPasswordBox(words[1]);
    // Four words mean a value is given; with three the command only reads the property.
    if (words.size() >= 4 && IsCommandWord(words[0], "property"))
        return PasswordMember(words[2]) || (IsCommandWord(words[2], "text") && IsPasswordBox(words[1]));
    return false;
}

bool SecretLine::IsPasswordBox(const std::string& reference) const {
    try {
        // `Find` raises for a missing control, while the cast gives nullptr for one that is not a
        // text box; both end as false.
        auto* box = dynamic_cast<const ui::TextBox*>(&ControlActions::Find(session_.Controls(), reference));
        return box && !box->PasswordChar().empty();
    } catch (...) {
        return false;  // no dialog, no such control: the command will say so
    }
}

}  // namespace app
