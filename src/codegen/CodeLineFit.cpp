#include "codegen/CodeLineFit.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>
#include <vector>

namespace qv {

namespace {

constexpr std::size_t Limit = CodeLineFit::MaximumLine;
constexpr std::size_t MostLines = CodeLineFit::MaximumContinuations + 1;
constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view Continued = " _";

enum class Kind { Blank, Literal, Comment, Word };

struct Token {
    Kind kind;
    std::string text;
};

using Tokens = std::vector<Token>;
using Lines = std::vector<std::string>;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 128;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Where the string literal that opens at `start` closes (one past its closing quote); a doubled
// quote stands inside it.
std::size_t LiteralEnd(std::string_view s, std::size_t start) {
    for (std::size_t i = start + 1; i < s.size(); ++i) {
        if (s[i] != '"') continue;
        if (i + 1 < s.size() && s[i + 1] == '"') ++i;
        else return i + 1;
    }
    return s.size();
}

// Where the date literal that may open at `start` ("#" after an operator, a parenthesis or a
// comma) closes, one past its "#"; npos when no date literal opens there.
std::size_t DateEnd(std::string_view s, std::size_t start, std::size_t wordStart) {
    if (start > wordStart && std::string_view("(,=<>+-*/&").find(s[start - 1]) == std::string_view::npos)
        return std::string_view::npos;
    if (start + 1 >= s.size() || !std::isalnum(static_cast<unsigned char>(s[start + 1])))
        return std::string_view::npos;
    for (std::size_t i = start + 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '#') return i + 1;
        if (!std::isalnum(static_cast<unsigned char>(c)) && std::string_view("/-:. ,").find(c) == std::string_view::npos)
            return std::string_view::npos;
    }
    return std::string_view::npos;
}

// A word: up to a blank, a quote or a comment, a date literal taken whole.
std::size_t WordEnd(std::string_view s, std::size_t start) {
    std::size_t i = start;
    while (i < s.size() && !IsBlank(s[i]) && s[i] != '"' && s[i] != '\'') {
        if (s[i] == '#')
            if (const std::size_t end = DateEnd(s, i, start); end != std::string_view::npos) {
                i = end;
                continue;
            }
        ++i;
    }
    return i;
}

// "Rem" where a statement starts: the rest of the line is a comment.
bool RemStarts(std::string_view s, std::size_t i, const Tokens& tokens) {
    if (s.size() < i + 3 || !SameName(s.substr(i, 3), "Rem")) return false;
    if (i + 3 < s.size() && !IsBlank(s[i + 3])) return false;
    for (auto t = tokens.rbegin(); t != tokens.rend(); ++t)
        if (t->kind != Kind::Blank) return t->text.ends_with(':');
    return true;
}

Tokens Tokenize(std::string_view s) {
    Tokens tokens;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t end;
        Kind kind;
        if (IsBlank(s[i])) {
            end = i;
            while (end < s.size() && IsBlank(s[end])) ++end;
            kind = Kind::Blank;
        } else if (s[i] == '"') {
            end = LiteralEnd(s, i);
            kind = Kind::Literal;
        } else if (s[i] == '\'' || RemStarts(s, i, tokens)) {
            end = s.size();
            kind = Kind::Comment;
        } else {
            end = WordEnd(s, i);
            kind = Kind::Word;
        }
        tokens.push_back({kind, std::string(s.substr(i, end - i))});
        i = end;
    }
    return tokens;
}

bool IsOperator(const Token& token) {
    if (token.kind != Kind::Word) return false;
    for (const char* op : {"&", "+", "-", "*", "/", "\\", "^", "=", "<>", "<", ">", "<=", ">=", "And", "Or", "Xor",
                           "Not", "Mod", "Like", "Is", "Eqv", "Imp"})
        if (SameName(token.text, op)) return true;
    return false;
}

bool IsArithmetic(const Token& token) {
    if (token.kind != Kind::Word) return false;
    for (const char* op : {"+", "-", "*", "/", "\\", "^", "Mod"})
        if (SameName(token.text, op)) return true;
    return false;
}

// The token before `i` and after it that are not blanks; nullptr at either end.
const Token* NeighbourBefore(const Tokens& tokens, std::size_t i) {
    while (i > 0)
        if (tokens[--i].kind != Kind::Blank) return &tokens[i];
    return nullptr;
}
const Token* NeighbourAfter(const Tokens& tokens, std::size_t i) {
    while (++i < tokens.size())
        if (tokens[i].kind != Kind::Blank) return &tokens[i];
    return nullptr;
}

// The text of a literal (between its quotes) in pieces of at most `width` characters, never
// between the two quotes of a doubled one.
std::vector<std::string> LiteralPieces(const std::string& literal, std::size_t width) {
    const std::string_view text = std::string_view(literal).substr(1, literal.size() - 2);
    std::vector<std::string> pieces;
    std::string piece;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t size = text[i] == '"' ? 2 : 1;
        if (piece.size() + size > width && !piece.empty()) pieces.push_back(std::exchange(piece, {}));
        piece += text.substr(i, size);
        i += size - 1;
    }
    pieces.push_back(piece);
    return pieces;
}

// Whether a statement's lines are within both limits.
bool WithinLimits(const Lines& lines) {
    return lines.size() <= MostLines &&
           std::all_of(lines.begin(), lines.end(), [](const std::string& line) { return line.size() <= Limit; });
}

// The tokens with each literal longer than `width` cut into literals joined by " & ".
Tokens WithLiteralsCut(const Tokens& tokens, std::size_t width) {
    Tokens cut;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        const bool closed = token.text.size() >= 2 && token.text.back() == '"';
        if (token.kind != Kind::Literal || token.text.size() <= width || !closed) {
            cut.push_back(token);
            continue;
        }
        const Token* before = NeighbourBefore(tokens, i);
        const Token* after = NeighbourAfter(tokens, i);
        const bool enclose = (before && IsArithmetic(*before)) || (after && IsArithmetic(*after));
        if (enclose) cut.push_back({Kind::Word, "("});
        const std::vector<std::string> pieces = LiteralPieces(token.text, width - 2);
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            if (p > 0) {
                cut.push_back({Kind::Blank, " "});
                cut.push_back({Kind::Word, "&"});
                cut.push_back({Kind::Blank, " "});
            }
            cut.push_back({Kind::Literal, "\"" + pieces[p] + "\""});
        }
        if (enclose) cut.push_back({Kind::Word, ")"});
    }
    return cut;
}

// How good a place for a break the blank `i` is: 0 none (inside the statement's first two
// words, which name what it is), 2 after a comma or an operator, 1 any other.
// `words`: how many words stand before it.
int BreakRank(const Tokens& tokens, std::size_t i, int words) {
    const Token* before = NeighbourBefore(tokens, i);
    const Token* after = NeighbourAfter(tokens, i);
    if (words < 2 || !before || !after) return 0;
    if (before->text.ends_with(',') || IsOperator(*before)) return 2;
    return 1;
}

// The code tokens over lines of at most Limit characters: the first at `indent`, the others one
// tab further in, each but the last ending in " _".
Lines Pack(const std::string& indent, const Tokens& tokens) {
    const std::string next = indent + "\t";
    std::vector<int> ranks(tokens.size(), 0);
    for (std::size_t i = 0, words = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Kind::Blank) ranks[i] = BreakRank(tokens, i, static_cast<int>(words));
        else ++words;
    }
    Lines lines;
    std::string line = indent;
    std::size_t start = 0;  // the first token on the line
    const auto lastWord = [&] {
        std::size_t last = tokens.size();
        while (last > 0 && tokens[last - 1].kind == Kind::Blank) --last;
        return last;
    }();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::size_t reserve = i + 1 < lastWord ? Continued.size() : 0;
        if (tokens[i].kind != Kind::Blank && line.size() + tokens[i].text.size() + reserve > Limit) {
            // The best blank on the line: the last one after a comma or an operator when it
            // leaves the line at least half full, else the last one allowed.
            std::size_t ranked = 0, any = 0, width = (start == 0 ? indent : next).size(), rankedWidth = 0;
            for (std::size_t b = start; b < i; ++b) {
                if (ranks[b] > 0 && b > start) {
                    any = b;
                    if (ranks[b] == 2) ranked = b, rankedWidth = width;
                }
                width += tokens[b].text.size();
            }
            const std::size_t at = ranked && rankedWidth * 2 >= Limit ? ranked : any;
            if (at > start) {
                std::string kept = start == 0 ? indent : next;
                for (std::size_t t = start; t < at; ++t) kept += tokens[t].text;
                lines.push_back(kept + std::string(Continued));
                line = next;
                for (std::size_t t = at + 1; t < i; ++t) line += tokens[t].text;
                start = at + 1;
            }
        }
        line += tokens[i].text;
    }
    while (!line.empty() && IsBlank(line.back()) && line.size() > next.size()) line.pop_back();
    lines.push_back(line);
    return lines;
}

// A comment below the statement's lines in as many comment lines as it takes, each cut at its
// last blank where one is in the second half.
Lines CommentLines(const std::string& indent, const std::string& comment) {
    const bool rem = !comment.starts_with('\'');
    const std::size_t marker = rem ? 3 : 1;
    std::string_view rest = std::string_view(comment).substr(marker);
    Lines lines;
    std::string lead = comment.substr(0, marker);
    const std::size_t room = Limit - indent.size() - 1 - marker;
    while (true) {
        std::size_t cut = rest.size() <= room ? rest.size() : room;
        if (cut < rest.size()) {
            const std::size_t blank = rest.substr(0, cut).find_last_of(" \t");
            if (blank != std::string_view::npos && blank * 2 >= room) cut = blank;
            // A comment line ending in " _" would go on into the next line.
            while (cut > 1 && rest[cut - 1] == '_' && IsBlank(rest[cut - 2])) --cut;
        }
        lines.push_back(indent + lead + std::string(rest.substr(0, cut)));
        rest.remove_prefix(cut);
        if (rest.empty()) break;
        lead = "'";
    }
    return lines;
}

// `X = ...` where X is a plain variable: its name, and the right side's operands between the
// "&"s outside parentheses (blanks trimmed); nullopt for any other statement, or when an operand
// names X (only the first may be X itself).
struct Concatenation {
    std::string target;
    std::vector<Tokens> operands;
};

std::optional<Concatenation> ConcatenationOf(const Tokens& tokens) {
    if (tokens.size() < 5 || tokens[0].kind != Kind::Word || tokens[2].text != "=" || tokens[1].kind != Kind::Blank)
        return std::nullopt;
    Concatenation c{tokens[0].text, {{}}};
    std::string_view name = c.target;
    if (!name.empty() && std::string_view("$%&!#@").find(name.back()) != std::string_view::npos) name.remove_suffix(1);
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front())) ||
        !std::all_of(name.begin(), name.end(), IsNameCharacter))
        return std::nullopt;
    int depth = 0;
    for (std::size_t i = 3; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind == Kind::Word) {
            if (t.text == "&" && depth == 0) {
                c.operands.emplace_back();
                continue;
            }
            for (std::size_t p = 0; p < t.text.size(); ++p) {
                const char ch = t.text[p];
                if (ch == '(') ++depth;
                if (ch == ')') --depth;
                if (ch == ':' && depth == 0) return std::nullopt;
            }
        }
        if (t.kind == Kind::Blank && (c.operands.back().empty() || NeighbourAfter(tokens, i) == nullptr)) continue;
        c.operands.back().push_back(t);
    }
    for (Tokens& operand : c.operands) {
        while (!operand.empty() && operand.back().kind == Kind::Blank) operand.pop_back();
        if (operand.empty()) return std::nullopt;
    }
    for (std::size_t o = 0; o < c.operands.size(); ++o)
        for (const Token& t : c.operands[o]) {
            if (t.kind != Kind::Word) continue;
            if (o == 0 && c.operands[o].size() == 1 && SameName(t.text, c.target)) continue;
            for (std::size_t p = 0; p < t.text.size();) {
                std::size_t e = p;
                while (e < t.text.size() && IsNameCharacter(t.text[e])) ++e;
                if (e > p && SameName(t.text.substr(p, e - p), name)) return std::nullopt;
                p = e > p ? e : p + 1;
            }
        }
    return c;
}

Tokens ConcatenationTokens(const std::string& target, bool chained, const std::vector<Tokens>& operands, std::size_t from,
              std::size_t to) {
    Tokens tokens = Tokenize(target + " = ");
    if (chained) {
        tokens.push_back({Kind::Word, target});
        tokens.push_back({Kind::Blank, " "});
        tokens.push_back({Kind::Word, "&"});
        tokens.push_back({Kind::Blank, " "});
    }
    for (std::size_t o = from; o < to; ++o) {
        if (o > from) {
            tokens.push_back({Kind::Blank, " "});
            tokens.push_back({Kind::Word, "&"});
            tokens.push_back({Kind::Blank, " "});
        }
        tokens.insert(tokens.end(), operands[o].begin(), operands[o].end());
    }
    return tokens;
}

// The concatenation as statements `X = X & ...`, each as many operands as fit.
std::optional<Lines> SplitConcatenation(const std::string& indent, const Concatenation& c) {
    const bool startsWithTarget = c.operands[0].size() == 1 && SameName(c.operands[0][0].text, c.target);
    std::size_t from = startsWithTarget ? 1 : 0;
    bool chained = startsWithTarget;
    Lines lines;
    while (from < c.operands.size()) {
        const auto packed = [&](std::size_t to) {
            return Pack(indent, ConcatenationTokens(c.target, chained, c.operands, from, to));
        };
        if (!WithinLimits(packed(from + 1))) return std::nullopt;
        // The most operands that fit: more never fit in fewer lines, so a binary search finds them.
        std::size_t fits = from + 1, fails = c.operands.size() + 1;
        while (fails - fits > 1) {
            const std::size_t middle = fits + (fails - fits) / 2;
            if (WithinLimits(packed(middle))) fits = middle;
            else fails = middle;
        }
        const Lines statement = packed(fits);
        lines.insert(lines.end(), statement.begin(), statement.end());
        from = fits;
        chained = true;
    }
    return lines;
}

// One statement (continuations joined) within the limits; nullopt when nothing fits it.
std::optional<Lines> FitStatement(const std::string& indent, std::string_view body) {
    Tokens tokens = Tokenize(body);
    std::string comment;
    if (!tokens.empty() && tokens.back().kind == Kind::Comment) {
        comment = tokens.back().text;
        tokens.pop_back();
    }
    while (!tokens.empty() && tokens.back().kind == Kind::Blank) tokens.pop_back();
    const std::string next = indent + "\t";
    tokens = WithLiteralsCut(tokens, Limit - next.size() - 8);
    std::optional<Lines> lines;
    if (tokens.empty()) {
        lines = Lines{};
    } else {
        lines = Pack(indent, tokens);
        if (!WithinLimits(*lines)) {
            const std::optional<Concatenation> concatenation = ConcatenationOf(tokens);
            lines = concatenation ? SplitConcatenation(indent, *concatenation) : std::nullopt;
        }
    }
    if (!lines || comment.empty()) return lines;
    if (!lines->empty() && lines->back().size() + 1 + comment.size() <= Limit) {
        lines->back() += " " + comment;
        return lines;
    }
    const Lines below = CommentLines(indent, comment);
    lines->insert(lines->end(), below.begin(), below.end());
    return lines;
}

// The physical lines of `code`, each without its CR LF; whether the last one had one.
Lines PhysicalLines(std::string_view code, bool& endsWithBreak) {
    Lines lines;
    std::size_t start = 0;
    while (start < code.size()) {
        std::size_t end = code.find(LineEnd, start);
        if (end == std::string_view::npos) end = code.size();
        lines.emplace_back(code.substr(start, end - start));
        start = end + LineEnd.size();
    }
    endsWithBreak = code.ends_with(LineEnd);
    return lines;
}

bool GoesOn(const std::string& line) { return line.ends_with(Continued); }

// The statement's lines joined into one: each " _" and the next line's indent dropped.
std::string Joined(const Lines& lines, std::size_t first, std::size_t last) {
    std::string joined = lines[first];
    for (std::size_t i = first + 1; i <= last; ++i) {
        joined.pop_back();
        const std::string& line = lines[i];
        std::size_t text = 0;
        while (text < line.size() && IsBlank(line[text])) ++text;
        joined += line.substr(text);
    }
    return joined;
}

// Calls `each` with the first and last physical line of every statement, and whether it breaks a
// limit.
template <typename Each>
void EachStatement(const Lines& lines, Each each) {
    for (std::size_t first = 0; first < lines.size();) {
        std::size_t last = first;
        while (last + 1 < lines.size() && GoesOn(lines[last])) ++last;
        bool over = last - first > static_cast<std::size_t>(CodeLineFit::MaximumContinuations);
        for (std::size_t i = first; i <= last; ++i) over = over || lines[i].size() > Limit;
        each(first, last, over);
        first = last + 1;
    }
}

std::optional<Lines> FitLines(const Lines& lines, std::size_t first, std::size_t last) {
    const std::string joined = Joined(lines, first, last);
    std::size_t text = 0;
    while (text < joined.size() && IsBlank(joined[text])) ++text;
    return FitStatement(joined.substr(0, text), std::string_view(joined).substr(text));
}

}  // namespace

std::string CodeLineFit::Fitted(const std::string& code) {
    bool endsWithBreak = false;
    const Lines lines = PhysicalLines(code, endsWithBreak);
    bool anyOver = false;
    EachStatement(lines, [&](std::size_t, std::size_t, bool over) { anyOver = anyOver || over; });
    if (!anyOver) return code;
    Lines fitted;
    EachStatement(lines, [&](std::size_t first, std::size_t last, bool over) {
        std::optional<Lines> statement = over ? FitLines(lines, first, last) : std::nullopt;
        if (statement) fitted.insert(fitted.end(), statement->begin(), statement->end());
        else fitted.insert(fitted.end(), lines.begin() + static_cast<std::ptrdiff_t>(first),
                           lines.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    });
    std::string text;
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        text += fitted[i];
        if (i + 1 < fitted.size() || endsWithBreak) text += LineEnd;
    }
    return text;
}

bool CodeLineFit::Fits(const std::string& code) {
    bool endsWithBreak = false;
    const Lines lines = PhysicalLines(code, endsWithBreak);
    bool fits = true;
    EachStatement(lines, [&](std::size_t first, std::size_t last, bool over) {
        if (over && fits) fits = FitLines(lines, first, last).has_value();
    });
    return fits;
}

}  // namespace qv
