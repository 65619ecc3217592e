/*
 * Finds the constant that holds a wizard form's step count in the declarations of a code module
 * and rewrites its value in place. StepStatement gathers one continued statement at a time, joins
 * its physical lines and has ValuePlace look for the constant among the tokens that ConstTokens
 * cuts from the text. The place comes back as offsets into the joined text; Update has WithValue
 * replace that span and split the text again, then writes back what differs. Without such a
 * constant Update declares one, unless a member already uses one of its names.
 */
#include "wizardbuilder/WizardStepConstant.h"

#include <utility>

#include "naming/VbIdentifier.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodeStatement.h"
#include "platform/vbide/Member.h"
#include "platform/vbide/Members.h"

namespace qv {

namespace {

// A later update keeps this comment: the token scan stops at the apostrophe, so the value's span
// ends before the tab.
constexpr const char* AddedComment = "\t'Number of steps in the wizard";

// Type characters and letter case do not count, so "miSTEPS%" and "MISTEPS" are one name here, as
// they are in VB.
bool SameName(std::string_view a, std::string_view b) {
    return vb::StrComp(VbIdentifier::WithoutTypeCharacter(std::string(a)), VbIdentifier::WithoutTypeCharacter(std::string(b)),
                       vb::CompareMethod::Text) == 0;
}

// The tokens of one statement's text (its physical lines joined by "\n"), as far as a value's
// place needs them: continuations are blanks, and a comment ends the text.
class ConstTokens {
public:
    enum class Kind { Word, Literal, Punct };
    // Offsets into the scanned text, end exclusive. They hold for the joined statement text, which
    // is what WithValue edits.
    struct Token {
        Kind kind;
        size_t begin, end;
    };

    explicit ConstTokens(std::string_view text) : text_(text) {
        while (at_ < text_.size() && Next()) {
        }
    }
    const std::vector<Token>& Tokens() const { return tokens_; }

private:
    bool Next() {
        const char c = text_[at_];
        // Line breaks count as blanks, so a statement continued over several lines reads as one
        // run of tokens.
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return Skip(1);
        if (c == '_' && ContinuationAt(at_)) return Skip(1);
        if (c == '\'') return false;
        if (c == '"') return Add(Kind::Literal, StringEnd());
        if (VbIdentifier::IsLetter(c)) {
            const size_t end = WordEnd();
            // "Rem" opens a comment only where a statement can start, which is before any token or
            // right after a colon.
            if (StatementStarts() && vb::StrComp(text_.substr(at_, end - at_), "Rem", vb::CompareMethod::Text) == 0)
                return false;
            return Add(Kind::Word, end);
        }
        if (c == '&' && at_ + 1 < text_.size() && std::string_view("HhOo").find(text_[at_ + 1]) != std::string_view::npos)
            return Add(Kind::Literal, NumberEnd(at_ + 2));
        // A date or time is taken whole up to its closing "#". Otherwise the colons in #10:30:00
        // AM# would look like the ends of statements.
        if (c == '#' && at_ + 1 < text_.size() && text_[at_ + 1] >= '0' && text_[at_ + 1] <= '9') {
            const size_t close = text_.find('#', at_ + 1);
            return Add(Kind::Literal, close == std::string_view::npos ? text_.size() : close + 1);
        }
        // A dot starts a number only before a digit, as in ".5"; elsewhere it is punctuation.
        if ((c >= '0' && c <= '9') || (c == '.' && at_ + 1 < text_.size() && text_[at_ + 1] >= '0' && text_[at_ + 1] <= '9'))
            return Add(Kind::Literal, NumberEnd(at_));
        return Add(Kind::Punct, at_ + 1);
    }

    bool Skip(size_t count) {
        at_ += count;
        return true;
    }
    bool Add(Kind kind, size_t end) {
        tokens_.push_back({kind, at_, end});
        at_ = end;
        return true;
    }
    bool StatementStarts() const {
        return tokens_.empty() || (tokens_.back().kind == Kind::Punct && text_[tokens_.back().begin] == ':');
    }
    // "_" after a blank, with nothing but blanks up to the line's end.
    bool ContinuationAt(size_t at) const {
        if (at == 0 || (text_[at - 1] != ' ' && text_[at - 1] != '\t')) return false;
        size_t next = at + 1;
        while (next < text_.size() && (text_[next] == ' ' || text_[next] == '\t')) ++next;
        return next == text_.size() || text_[next] == '\n' || text_[next] == '\r';
    }
    // A doubled quote stands for a quote inside the string: in "a""b" the scan passes the pair and
    // ends behind the last quote. A string left open ends at the line break. Commas, colons and
    // apostrophes inside a string therefore never reach the other token rules.
    size_t StringEnd() const {
        size_t end = at_ + 1;
        while (end < text_.size() && text_[end] != '\n') {
            if (text_[end++] != '"') continue;
            if (end < text_.size() && text_[end] == '"') {
                ++end;
                continue;
            }
            break;
        }
        return end;
    }
    // A name with its type character; "!" followed by a name is the bang operator.
    size_t WordEnd() const {
        size_t end = at_;
        while (end < text_.size() && VbIdentifier::IsNameCharacter(text_[end])) ++end;
        if (end < text_.size() && VbIdentifier::IsTypeCharacter(text_[end]) &&
            !(text_[end] == '!' && end + 1 < text_.size() && VbIdentifier::IsLetter(text_[end + 1])))
            ++end;
        return end;
    }
    // Digits, letters (hexadecimal digits, an exponent's "E"), dots, an exponent's sign and a
    // type character.
    size_t NumberEnd(size_t from) const {
        size_t end = from;
        while (end < text_.size()) {
            const char c = text_[end];
            const bool sign = (c == '+' || c == '-') && end > from &&
                              std::string_view("EeDd").find(text_[end - 1]) != std::string_view::npos &&
                              text_[from] != '&';
            if (!VbIdentifier::IsNameCharacter(c) && c != '.' && !sign) break;
            ++end;
        }
        // The type character belongs to the number: for "3&" the span covers both characters, so
        // no "&" is left behind the new count.
        if (end < text_.size() && VbIdentifier::IsTypeCharacter(text_[end])) ++end;
        return end;
    }

    std::string_view text_;
    size_t at_ = 0;
    std::vector<Token> tokens_;
};

// Where the value of constant `name` lies in the statement text: [begin, end).
class ValuePlace {
public:
    // The text is read only during construction. ConstantStatement passes a temporary string, so
    // Found() and Name() must keep to the stored offsets and the copied name and not touch text_.
    ValuePlace(std::string_view text, std::string_view name) : text_(text), tokens_(ConstTokens(text).Tokens()) {
        for (size_t i = 0; i < tokens_.size() && !found_;) i = Statement(i, name);
    }
    std::optional<std::pair<size_t, size_t>> Found() const { return found_; }
    // The constant's name as the statement writes it, without a type character.
    const std::string& Name() const { return name_; }

private:
    // An index past the last token gives false here and in IsPunct, so Statement can look ahead
    // without checking the range first.
    bool IsWord(size_t i, std::string_view word) const {
        return i < tokens_.size() && tokens_[i].kind == ConstTokens::Kind::Word &&
               vb::StrComp(Text(i), word, vb::CompareMethod::Text) == 0;
    }
    bool IsPunct(size_t i, char c) const {
        return i < tokens_.size() && tokens_[i].kind == ConstTokens::Kind::Punct && text_[tokens_[i].begin] == c;
    }
    std::string_view Text(size_t i) const { return text_.substr(tokens_[i].begin, tokens_[i].end - tokens_[i].begin); }

    // Reads the statement from token `i`; the index after it (past its colon).
    size_t Statement(size_t i, std::string_view name) {
        while (IsWord(i, "Private") || IsWord(i, "Public") || IsWord(i, "Global")) ++i;
        // Another statement on the line is passed over up to its colon: in "Dim A: Const
        // WIZARD_STEPS = 3" reading resumes at "Const".
        if (!IsWord(i, "Const")) return Skip(i);
        ++i;
        while (i < tokens_.size() && !IsPunct(i, ':')) {
            const bool wanted = tokens_[i].kind == ConstTokens::Kind::Word && SameName(Text(i), name);
            if (wanted) name_ = VbIdentifier::WithoutTypeCharacter(std::string(Text(i)));
            while (i < tokens_.size() && !IsPunct(i, '=') && !IsPunct(i, ',') && !IsPunct(i, ':')) ++i;
            if (!IsPunct(i, '=')) return Skip(i);  // no value: not a statement this reads
            const size_t first = ++i;
            // A comma or colon ends the value only outside parentheses. In "Const A = (1),
            // WIZARD_STEPS = 2 + 1" the first value ends at the comma, and the loop goes round
            // again for the second constant, whose span is "2 + 1".
            int depth = 0;
            for (; i < tokens_.size(); ++i) {
                if (IsPunct(i, '(')) ++depth;
                if (IsPunct(i, ')')) --depth;
                if (depth == 0 && (IsPunct(i, ',') || IsPunct(i, ':'))) break;
            }
            // An "=" with nothing behind it gives no place. The span stops at the last value
            // token, so blanks and a comment after it stay outside.
            if (wanted && i > first) {
                found_ = std::pair{tokens_[first].begin, tokens_[i - 1].end};
                return tokens_.size();
            }
            if (IsPunct(i, ',')) ++i;
        }
        // Steps over the colon. At the end of the tokens the result lies past the last index,
        // which ends the constructor's loop.
        return i + 1;
    }
    // The index after the statement's colon.
    size_t Skip(size_t i) const {
        while (i < tokens_.size() && !IsPunct(i, ':')) ++i;
        return i + 1;
    }

    std::string_view text_;
    std::vector<ConstTokens::Token> tokens_;
    std::optional<std::pair<size_t, size_t>> found_;
    std::string name_;
};

// Undoes Joined for a list of at least one line. An empty text gives one empty line, and a
// trailing line break gives an empty last line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
}

// The statement of the module's declarations that gives the constant its value.
struct Statement {
    std::string name;  // as written, without a type character
    long first = 0;    // its first and last physical lines
    std::vector<std::string> lines;
};

std::optional<Statement> ConstantStatement(const vbide::CodeModule& module, std::string_view name) {
    const long declarations = module.CountOfDeclarationLines();
    for (long first = 1; first <= declarations;) {
        Statement statement{{}, first, {module.Lines(first, 1)}};
        // The bound is the whole module and not the declarations, so a statement is read to its
        // end; it also stops a continuation mark on the module's last line from reading beyond it.
        for (long line = first; line < module.CountOfLines() && vbide::ContinuesOnNextLine(statement.lines.back());)
            statement.lines.push_back(module.Lines(++line, 1));
        const ValuePlace place(Joined(statement.lines), name);
        if (place.Found()) {
            statement.name = place.Name();
            return statement;
        }
        first += static_cast<long>(statement.lines.size());
    }
    return std::nullopt;
}

std::optional<Statement> StepStatement(const vbide::CodeModule& module) {
    // Each name gets its own pass over the declarations, so WIZARD_STEPS wins even when miSTEPS is
    // declared above it.
    for (const char* name : {WizardStepConstant::Name, WizardStepConstant::OldName})
        if (auto statement = ConstantStatement(module, name)) return statement;
    return std::nullopt;
}

// A member of one of the step constant's names that is no constant with a value.
std::optional<std::string> OtherStepMember(const vbide::CodeModule& module) {
    // The member's kind is not checked. The answer is right only after StepStatement has found
    // nothing, which is when Update calls this.
    for (const vbide::Member& member : *module.Members())
        for (const char* name : {WizardStepConstant::Name, WizardStepConstant::OldName})
            if (SameName(member.Name(), name)) return member.Name();
    return std::nullopt;
}

}  // namespace

std::string WizardStepConstant::Of(const vbide::CodeModule& module) {
    const auto statement = StepStatement(module);
    return statement ? statement->name : std::string();
}

std::optional<std::vector<std::string>> WizardStepConstant::WithValue(const std::vector<std::string>& lines,
                                                                      std::string_view name, const std::string& value) {
    std::string text = Joined(lines);
    const auto place = ValuePlace(text, name).Found();
    if (!place) return std::nullopt;
    // With "5" for the value, the lines "Const WIZARD_STEPS = 1 + _" and "2" lose everything from
    // "1" to "2" and become the single line "Const WIZARD_STEPS = 5".
    text.replace(place->first, place->second - place->first, value);
    return SplitLines(text);
}

void WizardStepConstant::Update(vbide::CodeModule& module, int count) {
    const auto statement = StepStatement(module);
    if (!statement) {
        // A name in use for something else must not be declared a second time.
        if (const auto other = OtherStepMember(module))
            vb::Raise(vb::err::InvalidProcedureCall,
                      "The step count cannot be written: " + *other + " is declared, but not as a constant with a value.");
        module.InsertLines(module.CountOfDeclarationLines() + 1,
                           std::string("Private Const ") + Name + " = " + std::to_string(count) + AddedComment);
        return;
    }
    const std::vector<std::string>& lines = statement->lines;
    const auto changed = WithValue(lines, statement->name, std::to_string(count));
    // A count that is already there leaves the module untouched.
    if (!changed || *changed == lines) return;
    const long first = statement->first;
    // When lines were joined, the numbering no longer matches line by line, so the statement's old
    // range is replaced as a whole. With equal counts only the lines that differ are written.
    if (changed->size() != lines.size()) return module.ReplaceLines(first, static_cast<long>(lines.size()), *changed);
    for (size_t i = 0; i < lines.size(); ++i)
        if ((*changed)[i] != lines[i]) module.ReplaceLine(first + static_cast<long>(i), (*changed)[i]);
}

}  // namespace qv
