/*
 * Keeps the client-side record of a PostgreSQL transaction purely from the command text that
 * passes through it. KindOf sorts a text by its leading words; Wrap uses that before sending to
 * choose which savepoint statements to append, and Succeeded uses it afterwards to bring the stack
 * of the program's savepoints up to date. Succeeded must therefore get the same text that was
 * wrapped, and only once the server has accepted it.
 */
#include "platform/ado/PostgresTransaction.h"

#include <cctype>

namespace ado {

namespace {

// The leading line break ends a "--" comment that may close the program's text, which would
// otherwise swallow the savepoint statement.
constexpr const char* kSetAgain = "\n; SAVEPOINT qv_statement";
constexpr const char* kReleaseAndSetAgain = "\n; RELEASE SAVEPOINT qv_statement; SAVEPOINT qv_statement";

// The first `count` words of `text` as the server reads them: blanks and comments skipped, a
// word unquoted folded to lower case, a name in double quotes as it is written.
std::vector<std::string> LeadingWords(const std::string& text, std::size_t count) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size() && words.size() < count) {
        const char c = text[at];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++at;
        } else if (text.compare(at, 2, "--") == 0) {
            at = text.find('\n', at);
        } else if (text.compare(at, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", at + 2);
            // A block comment left open makes `at` npos, which ends the loop.
            at = end == std::string::npos ? end : end + 2;
        } else if (c == '"') {
            std::string name;
            for (++at; at < text.size(); ++at) {
                // A doubled quote stands for one quote inside the name: "a""b" is read as a"b.
                if (text[at] == '"' && (at + 1 >= text.size() || text[at + 1] != '"')) break;
                if (text[at] == '"') ++at;
                name += text[at];
            }
            ++at;
            words.push_back(name);
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80) {
            std::string word;
            for (; at < text.size(); ++at) {
                const unsigned char w = static_cast<unsigned char>(text[at]);
                if (!std::isalnum(w) && w != '_' && w != '$' && w < 0x80) break;
                word += static_cast<char>(std::tolower(w));
            }
            words.push_back(word);
        } else {
            break;  // punctuation: no more words of a savepoint statement
        }
    }
    return words;
}

}  // namespace

void PostgresTransaction::Begin() {
    open_ = true;
    savepointSet_ = false;
    ended_.reset();
    savepoints_.clear();
}

void PostgresTransaction::End() {
    Begin();
    open_ = false;
}

PostgresTransaction::Kind PostgresTransaction::KindOf(const std::string& text, std::string& name) const {
    // Five words cover the longest form, ROLLBACK WORK TO SAVEPOINT name.
    const std::vector<std::string> words = LeadingWords(text, 5);
    if (words.empty()) return Kind::None;
    const std::string& first = words[0];
    if (first == "commit" || first == "end" || (first == "prepare" && words.size() > 1 && words[1] == "transaction"))
        return Kind::EndsTransaction;
    if (!dialect_.IsOneStatement(text)) return Kind::None;
    auto nameAfter = [&](std::size_t at, const char* optional) {
        // The optional word is skipped only if another follows, so RELEASE SAVEPOINT a names a,
        // while RELEASE savepoint names a savepoint called savepoint.
        if (at < words.size() && words[at] == optional && at + 1 < words.size()) ++at;
        if (at < words.size()) name = words[at];
        return !name.empty();
    };
    if (first == "savepoint") return nameAfter(1, "") ? Kind::Set : Kind::None;
    if (first == "release") return nameAfter(1, "savepoint") ? Kind::Release : Kind::None;
    if (first == "rollback" || first == "abort") {
        std::size_t at = 1;
        if (at < words.size() && (words[at] == "work" || words[at] == "transaction")) ++at;
        if (at < words.size() && words[at] == "to") return nameAfter(at + 1, "savepoint") ? Kind::RollbackTo : Kind::None;
        return Kind::EndsTransaction;
    }
    return Kind::None;
}

PostgresTransaction::Sent PostgresTransaction::Wrap(const std::string& text) const {
    std::string name;
    const Kind kind = KindOf(text, name);
    // Nothing is appended here, since SAVEPOINT fails outside a transaction block.
    if (kind == Kind::EndsTransaction) return {text, 0};
    // After the program's own SAVEPOINT a, releasing the older qv_statement would destroy a too;
    // after a RELEASE or ROLLBACK TO, qv_statement may already be gone with the savepoint it was
    // nested in. So it is only set, not released first.
    if (!savepointSet_ || kind != Kind::None) return {text + kSetAgain, 1};
    // Releasing before setting again keeps qv_statement savepoints from piling up, one per
    // statement; the two statements give two results.
    return {text + kReleaseAndSetAgain, 2};
}

void PostgresTransaction::Succeeded(const std::string& text) {
    std::string name;
    switch (KindOf(text, name)) {
    case Kind::EndsTransaction: {
        std::string word = LeadingWords(text, 1).front();
        for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EndedBy("the program's own " + word + " ended it");
        return;
    }
    case Kind::Set: savepoints_.push_back(name); break;
    case Kind::Release:
        // With a, b, c set, RELEASE b finds index 1 and leaves only a; ROLLBACK TO b below leaves
        // a and b, as the server keeps the savepoint rolled back to.
        if (const auto at = Find(name)) savepoints_.resize(*at);
        break;
    case Kind::RollbackTo:
        if (const auto at = Find(name)) savepoints_.resize(*at + 1);
        break;
    case Kind::None: break;
    }
    savepointSet_ = true;
}

void PostgresTransaction::EndedBy(const std::string& reason) {
    // The first reason stands until Begin or End clears it.
    if (!ended_) ended_ = reason;
}

std::optional<std::size_t> PostgresTransaction::Find(const std::string& name) const {
    // Searched from the innermost outwards, because a name set twice refers to its latest
    // savepoint.
    for (std::size_t i = savepoints_.size(); i-- > 0;)
        if (savepoints_[i] == name) return i;
    return std::nullopt;
}

std::optional<std::size_t> PostgresTransaction::RolledBackTo(const std::string& text) const {
    std::string name;
    if (KindOf(text, name) != Kind::RollbackTo) return std::nullopt;
    return Find(name);
}

std::optional<std::size_t> PostgresTransaction::ReleasedTo(const std::string& text) const {
    std::string name;
    // To be asked before Succeeded, which takes the released name off the stack.
    if (KindOf(text, name) != Kind::Release) return std::nullopt;
    return Find(name);
}

}  // namespace ado
