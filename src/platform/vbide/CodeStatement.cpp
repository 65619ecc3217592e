/*
 * Splits one logical line of VB code into word, string, number and punctuation tokens and answers
 * questions about the line from those alone. The constructor does all the scanning; the queries
 * look at tokens by position through WordAt and IsWord, which accept an index past the end.
 * Declaration queries first pass the leading modifiers with SkipModifiers, then test the keyword
 * after them. Tokens are views into the text given to the constructor, so that text must outlive
 * the statement; names handed out in results are copies.
 */
#include "platform/vbide/CodeStatement.h"

#include "platform/vbide/AnsiText.h"

namespace vbide {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The scanner drops one of these after a name only when no identifier character follows, so `a&b`
// keeps its `&` as a token of its own.
bool IsTypeSuffix(char c) {
    return c == '%' || c == '&' || c == '!' || c == '#' || c == '@' || c == '$';
}

std::string_view TrimRightBlanks(std::string_view line) {
    size_t end = line.find_last_not_of(" \t");
    return end == std::string_view::npos ? std::string_view{} : line.substr(0, end + 1);
}

}  // namespace

std::string_view WithoutContinuation(std::string_view line) {
    if (!ContinuesOnNextLine(line)) return line;
    std::string_view trimmed = TrimRightBlanks(line);
    // The last non-blank character is known to be the underscore here, so exactly one character
    // goes and the blank before it stays.
    return trimmed.substr(0, trimmed.size() - 1);
}

CodeStatement::CodeStatement(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '\'') {
            // An apostrophe outside a string starts a comment, so the rest of the text yields no
            // tokens.
            break;
        } else if (c == '"') {
            // The token keeps its quotes. A doubled quote is stepped over as a pair, so `"a""b"`
            // is one token of six characters; a string left open runs to the end of the text.
            size_t start = i++;
            while (i < text.size()) {
                if (text[i] == '"' && (i + 1 >= text.size() || text[i + 1] != '"')) break;
                i += text[i] == '"' ? 2 : 1;
            }
            i = i < text.size() ? i + 1 : i;
            tokens_.push_back({text.substr(start, i - start), TokenKind::String});
        } else if (c == '[') {
            // A bracketed name becomes a word without its brackets; with no closing bracket it
            // takes the rest of the text.
            size_t close = text.find(']', i);
            size_t end = close == std::string_view::npos ? text.size() : close;
            tokens_.push_back({text.substr(i + 1, end - i - 1), TokenKind::Word});
            i = end == text.size() ? end : end + 1;
        } else if (IsIdentifierStart(c)) {
            size_t start = i;
            while (i < text.size() && IsIdentifierChar(text[i])) ++i;
            std::string_view word = text.substr(start, i - start);
            // Rem opens a comment only while there is no token yet. A leading line number leaves
            // none, so `10 Rem note` counts as blank too.
            if (tokens_.empty() && EqualsNoCase(word, "Rem")) break;
            tokens_.push_back({word, TokenKind::Word});
            // A type suffix belongs to the name; it is dropped from the token.
            if (i < text.size() && IsTypeSuffix(text[i]) &&
                (i + 1 >= text.size() || !IsIdentifierChar(text[i + 1])))
                ++i;
        } else if (IsDigit(c)) {
            // Dots stay in the run, so `1.5` is one token rather than three.
            size_t start = i;
            while (i < text.size() && (IsIdentifierChar(text[i]) || text[i] == '.')) ++i;
            // A line number at the start of a statement is a label, not part of it.
            if (!tokens_.empty()) tokens_.push_back({text.substr(start, i - start), TokenKind::Number});
        } else {
            // Each remaining character stands alone, so `<=` gives two tokens and later tests need
            // compare with one character only.
            tokens_.push_back({text.substr(i, 1), TokenKind::Punct});
            ++i;
        }
    }
}

bool CodeStatement::IsWord(size_t index) const {
    return index < tokens_.size() && tokens_[index].kind == TokenKind::Word;
}

bool CodeStatement::WordAt(size_t index, std::string_view word) const {
    return IsWord(index) && EqualsNoCase(tokens_[index].text, word);
}

// Modifiers may come in any order, and the last scope word wins. The three outputs are written
// only when a modifier calls for it, so callers must set their defaults first. `Private Static
// Function F` from index 0 returns 2, with scope Private and both flags true.
size_t CodeStatement::SkipModifiers(size_t index, Scope& scope, bool& isStatic, bool& any) const {
    for (;; ++index) {
        if (WordAt(index, "Public") || WordAt(index, "Global")) {
            scope = Scope::Public;
        } else if (WordAt(index, "Private") || WordAt(index, "Dim")) {
            scope = Scope::Private;
        } else if (WordAt(index, "Friend")) {
            scope = Scope::Friend;
        } else if (WordAt(index, "Static")) {
            isStatic = true;
        } else {
            return index;
        }
        any = true;
    }
}

// Without a scope word the declaration keeps its Public default, as in VB. In `Friend Property Let
// Total(v)` the modifiers end at index 1, and the name is read at index 3.
std::optional<ProcedureDeclaration> CodeStatement::Procedure() const {
    ProcedureDeclaration declaration;
    bool any = false;
    size_t i = SkipModifiers(0, declaration.scope, declaration.isStatic, any);
    if (WordAt(i, "Sub") || WordAt(i, "Function")) {
        ++i;
    } else if (WordAt(i, "Property")) {
        // A Property with none of these after it declares nothing, which also turns away a Type
        // member such as `Property As Long`.
        if (WordAt(i + 1, "Get")) declaration.kind = ProcKind::Get;
        else if (WordAt(i + 1, "Let")) declaration.kind = ProcKind::Let;
        else if (WordAt(i + 1, "Set")) declaration.kind = ProcKind::Set;
        else return std::nullopt;
        i += 2;
    } else {
        // `End Sub`, `Exit Sub` and `Declare Sub` leave here, as their first word is none of the
        // three keywords.
        return std::nullopt;
    }
    // "As" names no procedure: `Sub As Long` is a member named Sub of a Type.
    if (!IsWord(i) || WordAt(i, "As")) return std::nullopt;
    declaration.name = std::string(tokens_[i].text);
    return declaration;
}

bool CodeStatement::EndsProcedure() const {
    // The last of the statements on the line: after its last colon (a label's one included).
    size_t last = 0;
    // A colon inside a string is part of the string token and does not count.
    for (size_t i = 0; i < tokens_.size(); ++i)
        if (tokens_[i].kind == TokenKind::Punct && tokens_[i].text == ":") last = i + 1;
    // Exactly two tokens must follow the last colon. `x = 1: End Sub` has six tokens and its colon
    // at index 3, so last is 4 and the test holds.
    return last + 2 == tokens_.size() && WordAt(last, "End") &&
           (WordAt(last + 1, "Sub") || WordAt(last + 1, "Function") || WordAt(last + 1, "Property"));
}

bool CodeStatement::IsDirective() const {
    // The word after the hash sign keeps out a line that starts with a date literal such as
    // `#1/2/2000#`. Which directive it is goes unchecked.
    return !tokens_.empty() && tokens_[0].kind == TokenKind::Punct && tokens_[0].text == "#" && IsWord(1);
}

bool CodeStatement::Declares(std::string_view name) const {
    // Declarations leaves procedures out, so they are asked for first.
    if (auto procedure = Procedure()) return EqualsNoCase(procedure->name, name);
    for (const DeclaredName& declared : Declarations())
        if (EqualsNoCase(declared.name, name)) return true;
    return false;
}

bool CodeStatement::OpensTypeOrEnum() const {
    Scope scope = Scope::Private;
    bool isStatic = false, any = false;
    size_t i = SkipModifiers(0, scope, isStatic, any);
    // The keyword needs a word after it, so `Type = 3` opens nothing.
    return (WordAt(i, "Type") || WordAt(i, "Enum")) && IsWord(i + 1);
}

bool CodeStatement::ClosesTypeOrEnum() const {
    return WordAt(0, "End") && (WordAt(1, "Type") || WordAt(1, "Enum"));
}

// Takes the first word after each comma outside parentheses. In `a(1 To 3, 2) As Long, b` the
// inner comma is at depth 1 and is ignored, `To`, `As` and `Long` come while no name is expected,
// and the result is a and b.
void CodeStatement::AddNameList(size_t from, MemberType type, Scope scope,
                                std::vector<DeclaredName>& names) const {
    int depth = 0;
    bool expectName = true;
    for (size_t i = from; i < tokens_.size(); ++i) {
        std::string_view text = tokens_[i].text;
        if (tokens_[i].kind == TokenKind::Punct) {
            if (text == "(") ++depth;
            else if (text == ")") --depth;
            else if (text == "," && depth == 0) expectName = true;
            else if (text == ":" && depth == 0) return;  // a second statement on the line
            continue;
        }
        // WithEvents is passed over with expectName still set, so the word after it becomes the
        // name.
        if (!expectName || tokens_[i].kind != TokenKind::Word || WordAt(i, "WithEvents")) continue;
        names.push_back({std::string(text), type, scope});
        expectName = false;
    }
}

// `any` tells a written modifier from the Private default. Constants keep that default, while an
// Event or Declare without a modifier is Public.
std::vector<DeclaredName> CodeStatement::Declarations() const {
    std::vector<DeclaredName> names;
    Scope scope = Scope::Private;
    bool isStatic = false, any = false;
    size_t i = SkipModifiers(0, scope, isStatic, any);
    if (WordAt(i, "Const")) {
        AddNameList(i + 1, MemberType::Const, scope, names);
    } else if (WordAt(i, "Event") && IsWord(i + 1)) {
        names.push_back({std::string(tokens_[i + 1].text), MemberType::Event, any ? scope : Scope::Public});
    } else if (WordAt(i, "Declare")) {
        // The optional PtrSafe moves the keyword by one: in `Declare PtrSafe Function F` k is 2
        // and the name stands at 3.
        size_t k = WordAt(i + 1, "PtrSafe") ? i + 2 : i + 1;
        if ((WordAt(k, "Sub") || WordAt(k, "Function")) && IsWord(k + 1))
            names.push_back({std::string(tokens_[k + 1].text), MemberType::Method, any ? scope : Scope::Public});
    } else if (any && !WordAt(i, "Sub") && !WordAt(i, "Function") && !WordAt(i, "Property") &&
               !WordAt(i, "Type") && !WordAt(i, "Enum")) {
        // Only a modifier makes this a variable list; `x = 1` has none and yields no names.
        AddNameList(i, MemberType::Variable, scope, names);
    }
    return names;
}

}  // namespace vbide
