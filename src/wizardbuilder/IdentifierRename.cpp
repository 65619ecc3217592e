/*
 * Renames identifiers in VB source with a small scanner that copies the text through and changes
 * only names standing in code. Apply makes one pass with the table as given. Distinct uses the
 * same scanner to collect the names the code holds, then adjusts the table so that no new name
 * meets another. A caller whose new names may clash runs Distinct first and passes its result to
 * Apply.
 */
#include "wizardbuilder/IdentifierRename.h"

#include <cctype>
#include <set>

#include "naming/VbIdentifier.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

bool IsTypeCharacter(char c) { return c == '%' || c == '&' || c == '$' || c == '!' || c == '#' || c == '@'; }
bool DroppedBeforeAs(char c) { return c == '%' || c == '&' || c == '$'; }

// Letters of the code page count as letters, as VB's names may hold them.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0xC0; }
bool IsNameCharacter(char c) { return IsLetter(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// " As" followed by the end of the text or by a character that no name holds.
bool AsFollows(std::string_view text, size_t at) {
    if (text.substr(at, 3) != " As") return false;
    return at + 3 >= text.size() || !IsNameCharacter(text[at + 3]);
}

// Makes a single pass over the code: at_ and out_ are not reset, so an object serves one call of
// Names or Run. It holds a view of the code and a reference to the table, and both must outlive
// it.
class Renamer {
public:
    Renamer(std::string_view code, const IdentifierRename::Table& renames) : code_(code), renames_(renames) {}

    // Every name that stands in code (not in a string or a comment), as written.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        // While this pointer is set, Name() records each name it meets; the text that Run builds
        // is not used here.
        names_ = &names;
        Run();
        names_ = nullptr;
        return names;
    }

    std::string Run() {
        out_.reserve(code_.size());
        while (at_ < code_.size()) Step();
        return out_;
    }

private:
    // Handles one piece of text and always moves at_ forward, which is what ends the loop in Run.
    // The order of the tests matters: an open comment is checked before quotes and letters, so a
    // quote inside a comment starts no string and its words are not renamed.
    void Step() {
        const char c = code_[at_];
        if (c == '\r' || c == '\n') return LineBreak();
        if (inComment_) return Copy(1);
        if (c == '"') return StringLiteral();
        if (c == '\'') return Comment();
        if (IsLetter(c)) return Name();
        // A colon opens a new statement and blanks leave the flag alone, so the Rem in "x = 1: Rem
        // note" is still seen as a comment.
        if (c == ':') statementStart_ = true;
        else if (c != ' ' && c != '\t') statementStart_ = false;
        // Taken as one literal, so the "HFF" of "&HFF" is not mistaken for a name.
        if (c == '&' && at_ + 1 < code_.size() && (code_[at_ + 1] == 'H' || code_[at_ + 1] == 'h' ||
                                                    code_[at_ + 1] == 'O' || code_[at_ + 1] == 'o'))
            return Literal(2);
        if (std::isdigit(static_cast<unsigned char>(c))) return Literal(1);
        Copy(1);
    }

    void Copy(size_t count) {
        out_.append(code_.substr(at_, count));
        at_ += count;
    }

    // A comment runs to the end of its line, and on when that line ends in " _".
    void LineBreak() {
        // Looks back at the text already copied. A continued line of code does not start a new
        // statement either, so a Rem there opens no comment.
        const bool continued = out_.size() >= 2 && out_.compare(out_.size() - 2, 2, " _") == 0;
        if (!continued) inComment_ = false;
        statementStart_ = !continued;
        // CR LF has to be taken as one break: a separate LF would no longer find " _" before it
        // and would end a continued comment.
        const bool crLf = code_[at_] == '\r' && at_ + 1 < code_.size() && code_[at_ + 1] == '\n';
        Copy(crLf ? 2 : 1);
    }

    void StringLiteral() {
        size_t end = at_ + 1;
        while (end < code_.size() && code_[end] != '\r' && code_[end] != '\n') {
            if (code_[end] == '"') {
                // A doubled quote is part of the string, so "a""b" is one literal. A string left
                // open ends at the line break.
                if (end + 1 < code_.size() && code_[end + 1] == '"') {
                    end += 2;
                    continue;
                }
                ++end;
                break;
            }
            ++end;
        }
        Copy(end - at_);
    }

    void Comment() {
        inComment_ = true;
        Copy(1);
    }

    // A number or a hexadecimal or octal literal, with its type character.
    void Literal(size_t prefix) {
        size_t end = at_ + prefix;
        while (end < code_.size() && (IsNameCharacter(code_[end]) || code_[end] == '.')) ++end;
        if (end < code_.size() && IsTypeCharacter(code_[end])) ++end;
        Copy(end - at_);
    }

    void Name() {
        const bool startsStatement = statementStart_;
        statementStart_ = false;
        size_t end = at_;
        while (end < code_.size() && IsNameCharacter(code_[end])) ++end;
        std::string_view name = code_.substr(at_, end - at_);
        if (names_) names_->emplace_back(name);
        // Rem opens a comment only as the first word of a statement. The name was read whole, so
        // "Remark" does not match.
        if (startsStatement && EqualsNoCase(name, "Rem") && (end >= code_.size() || !IsNameCharacter(code_[end]))) {
            inComment_ = true;
            return Copy(end - at_);
        }
        std::string result(name);
        bool renamed = false;
        // The first matching entry wins and its result is not looked up again, so a table can swap
        // two names.
        for (const auto& [from, to] : renames_)
            if (name == from) {
                result = to;
                renamed = true;
                break;
            }
        at_ = end;
        if (TypeCharacterAt(at_)) {
            // With iStep becoming "nStep%", the "%" after the old name is skipped and the result
            // is "nStep%"; with a plain "nStep" it is carried over.
            if (!(renamed && !result.empty() && IsTypeCharacter(result.back()))) result += code_[at_];
            ++at_;
        }
        // Applies to names that were not renamed as well.
        if (result.size() > 1 && DroppedBeforeAs(result.back()) && AsFollows(code_, at_))
            result.pop_back();
        out_ += result;
    }

    // A type character after a name; "!" followed by a name is the bang operator (rs!Field).
    bool TypeCharacterAt(size_t at) const {
        if (at >= code_.size() || !IsTypeCharacter(code_[at])) return false;
        return code_[at] != '!' || at + 1 >= code_.size() || !IsLetter(code_[at + 1]);
    }

    std::string_view code_;
    const IdentifierRename::Table& renames_;
    std::string out_;
    std::vector<std::string>* names_ = nullptr;
    size_t at_ = 0;
    bool inComment_ = false;
    bool statementStart_ = true;
};

// A name's key for the comparisons VB makes between names: any letter case, no type character.
std::string NameKey(const std::string& name) { return vb::UCase(VbIdentifier::WithoutTypeCharacter(name)); }

// `name` with `number` put in before its type character.
std::string Numbered(const std::string& name, int number) {
    const std::string plain = VbIdentifier::WithoutTypeCharacter(name);
    // "i%" with 2 gives "i2%": the plain name, the number, then what followed the plain name.
    return plain + std::to_string(number) + name.substr(plain.size());
}

}  // namespace

// Gathers the names the code keeps, then settles the entries in table order, adding each result to
// the taken names so that later entries avoid it. Two entries that both ask for "i" end as "i" and
// "i2".
IdentifierRename::Table IdentifierRename::Distinct(std::string_view code, Table renames) {
    std::set<std::string> renamed;
    for (const auto& [from, to] : renames) renamed.insert(from);
    std::set<std::string> taken;
    for (const std::string& name : Renamer(code, renames).Names())
        if (!renamed.count(name)) taken.insert(NameKey(name));
    for (auto& [from, to] : renames) {
        std::string name = VbIdentifier::Valid(to);
        // Each try starts again from the valid base name, so "i2" is followed by "i3" and not by
        // "i23".
        for (int number = 2; taken.count(NameKey(name)); ++number) name = Numbered(VbIdentifier::Valid(to), number);
        taken.insert(NameKey(name));
        to = name;
    }
    return renames;
}

std::string IdentifierRename::Apply(std::string_view code, const Table& renames) {
    return Renamer(code, renames).Run();
}

}  // namespace qv
