/*
 * Parses a condition into a tree of nodes, then either writes the tree as SQL or evaluates it in
 * memory. The constructor feeds the lexer's tokens to Parser and keeps the resulting tree in
 * root_. ConvertLiterals rewrites that tree in place, so it has to run before ToSql or Matches for
 * its conversions to count. ToSql walks the tree with SqlWriter; Matches walks it with Evaluator,
 * which relies on CompareJet and the LIKE matcher. Text is handled as code page bytes or as UTF-8,
 * depending on the values.
 */
#include "platform/dao/Criteria.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ranges>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/dao/JetConcat.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetLexer.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/JetTextConversion.h"
#include "platform/dao/JetTextOrder.h"
#include "platform/vb/CodePage.h"

namespace dao {

// One node of the parsed tree; its type decides what the children mean. Or, And, Compare and Like
// have two, Not and IsNull one. Between holds the value, the low bound and the high bound; In
// holds the value first and then the list items. Column and Literal are leaves.
struct Criteria::Node {
    enum class Type { Or, And, Not, Compare, IsNull, Like, Between, In, Column, Literal };
    Type type;
    std::string op;      // comparison operator
    std::string column;  // Column
    Value literal;       // Literal
    // Set for IS NOT NULL, NOT LIKE, NOT BETWEEN and NOT IN. A NOT in front of a whole condition
    // becomes a Not node instead.
    bool negated = false;
    // A function a Column is read through: JetAsNumber for a date compared with a number (its
    // day count), JetDateText for a date matched by LIKE (the text CStr writes).
    const char* readThrough = nullptr;
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

using Node = Criteria::Node;
using Type = JetToken::Type;

// Recursive descent with one method per precedence level: OR binds loosest, then AND, then NOT,
// then the comparisons. The token list must not be empty and must close with an End token, since
// Peek indexes it without a check.
class Parser {
public:
    explicit Parser(std::vector<JetToken> tokens) : tokens_(std::move(tokens)) {}

    std::unique_ptr<Node> Parse() {
        auto node = ParseOr();
        // Tokens left over after a complete condition, as in "a = 1 b", are a syntax error.
        Expect(Peek().Is(Type::End));
        return node;
    }

private:
    const JetToken& Peek() const { return tokens_[pos_]; }
    // The position stops at the last token, so reading on at the end yields End again instead of
    // running past the vector.
    const JetToken& Next() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
    static void Expect(bool condition) {
        if (!condition) RaiseJet(err::SyntaxInCriteria);
    }

    static std::unique_ptr<Node> Make(Node::Type type) {
        auto node = std::make_unique<Node>();
        node->type = type;
        return node;
    }

    std::unique_ptr<Node> Binary(Node::Type type, std::unique_ptr<Node> left,
                                 std::unique_ptr<Node> right) {
        auto node = Make(type);
        node->children.push_back(std::move(left));
        node->children.push_back(std::move(right));
        return node;
    }

    std::unique_ptr<Node> ParseOr() {
        auto left = ParseAnd();
        // Looping rather than recursing makes the tree lean left: "a=1 OR b=2 OR c=3" becomes
        // ((a=1 OR b=2) OR c=3).
        while (Peek().IsWord("OR")) {
            Next();
            left = Binary(Node::Type::Or, std::move(left), ParseAnd());
        }
        return left;
    }

    std::unique_ptr<Node> ParseAnd() {
        auto left = ParseNot();
        while (Peek().IsWord("AND")) {
            Next();
            left = Binary(Node::Type::And, std::move(left), ParseNot());
        }
        return left;
    }

    std::unique_ptr<Node> ParseNot() {
        if (Peek().IsWord("NOT")) {
            Next();
            auto node = Make(Node::Type::Not);
            // Recursing here lets NOT repeat, and since the operand is a whole comparison, "NOT a
            // = 1" means NOT (a = 1).
            node->children.push_back(ParseNot());
            return node;
        }
        return ParseComparison();
    }

    std::unique_ptr<Node> ParseComparison() {
        if (Peek().IsOperator("(")) {
            // A parenthesised condition, or a parenthesised operand followed by an operator.
            size_t save = pos_;
            Next();
            auto inner = ParseOr();
            Expect(Next().IsOperator(")"));
            if (!IsComparisonAhead()) return inner;
            pos_ = save;
        }
        auto left = ParseOperand();
        bool negated = false;
        if (Peek().IsWord("NOT")) {
            Next();
            negated = true;
            // After an operand, NOT may introduce just these three; "a NOT = 1" raises the syntax
            // error.
            Expect(Peek().IsWord("LIKE") || Peek().IsWord("BETWEEN") || Peek().IsWord("IN"));
        }
        const JetToken& t = Peek();
        if (t.IsWord("IS")) {
            Next();
            auto node = Make(Node::Type::IsNull);
            if (Peek().IsWord("NOT")) {
                Next();
                node->negated = true;
            }
            Expect(Next().IsWord("NULL"));
            node->children.push_back(std::move(left));
            return node;
        }
        if (t.IsWord("LIKE")) {
            Next();
            auto node = Binary(Node::Type::Like, std::move(left), ParseOperand());
            node->negated = negated;
            return node;
        }
        if (t.IsWord("BETWEEN")) {
            Next();
            auto node = Binary(Node::Type::Between, std::move(left), ParseOperand());
            // This AND belongs to BETWEEN and is consumed here, before the loop in ParseAnd can
            // see it. "a BETWEEN 1 AND 5 AND b = 2" therefore becomes And(Between(a, 1, 5), b =
            // 2).
            Expect(Next().IsWord("AND"));
            node->children.push_back(ParseOperand());
            node->negated = negated;
            return node;
        }
        if (t.IsWord("IN")) {
            Next();
            auto node = Make(Node::Type::In);
            node->negated = negated;
            node->children.push_back(std::move(left));
            Expect(Next().IsOperator("("));
            // The comma expression steps over each "," and goes round again. The body runs at
            // least once, so "IN ()" fails in ParseOperand, which takes no ")".
            do node->children.push_back(ParseOperand());
            while (Peek().IsOperator(",") && (Next(), true));
            Expect(Next().IsOperator(")"));
            return node;
        }
        Expect(IsComparisonOperator(t));
        auto node = Make(Node::Type::Compare);
        // Next has moved on by the time the right-hand branch runs, so the operator just read is
        // at pos_ - 1. Storing "!=" as "<>" leaves six spellings for SqlWriter and Evaluator to
        // deal with.
        node->op = Next().text == "!=" ? "<>" : tokens_[pos_ - 1].text;
        node->children.push_back(std::move(left));
        node->children.push_back(ParseOperand());
        return node;
    }

    static bool IsComparisonOperator(const JetToken& t) {
        return t.IsOperator("=") || t.IsOperator("<>") || t.IsOperator("<") || t.IsOperator(">")
               || t.IsOperator("<=") || t.IsOperator(">=") || t.IsOperator("!=");
    }

    bool IsComparisonAhead() const {
        const JetToken& t = Peek();
        return IsComparisonOperator(t) || t.IsWord("IS") || t.IsWord("LIKE")
               || t.IsWord("BETWEEN") || t.IsWord("IN") || t.IsWord("NOT");
    }

    static bool IsKeyword(const JetToken& t) {
        for (const char* k : {"AND", "OR", "NOT", "IS", "LIKE", "BETWEEN", "IN"})
            if (t.IsWord(k)) return true;
        return false;
    }

    std::unique_ptr<Node> Literal(Value value) {
        auto node = Make(Node::Type::Literal);
        node->literal = std::move(value);
        return node;
    }

    std::unique_ptr<Node> ParseOperand() {
        const JetToken& t = Next();
        if (t.IsOperator("(")) {
            auto inner = ParseOperand();
            Expect(Next().IsOperator(")"));
            return inner;
        }
        // A sign is folded into the literal when a number follows directly. Before anything else
        // it falls through to the default case and raises, so "-[a]" is no operand.
        if (t.IsOperator("-") && Peek().Is(Type::Number)) return Number(Next().text, true);
        if (t.IsOperator("+") && Peek().Is(Type::Number)) return Number(Next().text, false);
        switch (t.type) {
        case Type::Number: return Number(t.text, false);
        case Type::Text: return Literal(Value(t.text));
        case Type::Date: {
            auto date = JetDate::FromLiteral(t.text);
            Expect(date.has_value());
            return Literal(Value::Date(*date));
        }
        case Type::Name: return Column(t.text);
        case Type::Word:
            if (t.IsWord("TRUE") || t.IsWord("YES")) return Literal(Value(true));
            if (t.IsWord("FALSE") || t.IsWord("NO")) return Literal(Value(false));
            if (t.IsWord("NULL")) return Literal(Value::Null());
            // A bare keyword cannot be a column name. A Name token is taken above without this
            // check, so a column that shares its name with a keyword can be written that way.
            Expect(!IsKeyword(t));
            return Column(t.text);
        default:
            Expect(false);
        }
        return nullptr;
    }

    std::unique_ptr<Node> Column(std::string name) {
        // [Table].[Column] and Table.Column refer to the column.
        while (Peek().IsOperator(".")) {
            Next();
            const JetToken& part = Next();
            // A Word after a dot is not checked against the keywords, so "T.In" is read as column
            // In.
            Expect(part.Is(Type::Name) || part.Is(Type::Word));
            name = part.text;
        }
        auto node = Make(Node::Type::Column);
        node->column = std::move(name);
        return node;
    }

    std::unique_ptr<Node> Number(const std::string& text, bool negative) {
        bool integral = text.find_first_of(".eE") == std::string::npos;
        // Up to 17 digits fit a long long, whose limit has 19 digits, so the value stays exact.
        // Longer numbers, and those with a point or exponent, become doubles: "12" is the integer
        // 12, "1.5" and "1e3" are doubles.
        if (integral && text.size() < 18) {
            long long n = std::atoll(text.c_str());
            return Literal(Value(negative ? -n : n));
        }
        double d = std::strtod(text.c_str(), nullptr);
        return Literal(Value(negative ? -d : d));
    }

    std::vector<JetToken> tokens_;
    size_t pos_ = 0;
};

// Visits a node before its children and the children from left to right. Repeats are kept: "a = 1
// OR a = 2" gives a twice.
void CollectColumns(const Node& node, std::vector<std::string>& out) {
    if (node.type == Node::Type::Column) out.push_back(node.column);
    for (const auto& child : node.children) CollectColumns(*child, out);
}

// The SQL form of a literal, bound as a parameter in the stored representation.
Value StorageForm(const Value& v) {
    if (v.GetKind() == Value::Kind::Date) return Value(JetDate::ToStorage(v.AsDate()));
    return v;
}

// Turns a tree into SQL text from the leaves up, adding literals to params_ as it meets them. It
// holds references to the caller's quote function and parameter list, so both must outlive it.
class SqlWriter {
public:
    SqlWriter(const std::function<std::string(const std::string&)>& quote, std::vector<Value>& params)
        : quote_(quote), params_(params) {}

    // Children are written strictly left to right, so parameters line up with their "?".
    std::string Write(const Node& n) {
        std::vector<std::string> c;
        // LIKE has to leave before the loop below: WriteLike writes the children itself, and
        // writing them twice would add their parameters twice.
        if (n.type == Node::Type::Like) return WriteLike(n);
        for (const auto& child : n.children) c.push_back(Write(*child));
        switch (n.type) {
        case Node::Type::Or: return "(" + c[0] + " OR " + c[1] + ")";
        case Node::Type::And: return "(" + c[0] + " AND " + c[1] + ")";
        case Node::Type::Not: return "(NOT " + c[0] + ")";
        // For example, Name = 'x' comes out as (Name = ? COLLATE JETTEXT), with the column in the
        // form quote_ gives it.
        case Node::Type::Compare: return "(" + c[0] + " " + n.op + " " + c[1] + " COLLATE JETTEXT)";
        case Node::Type::IsNull: return "(" + c[0] + (n.negated ? " IS NOT NULL)" : " IS NULL)");
        case Node::Type::Between:
            return "(" + c[0] + " COLLATE JETTEXT" + (n.negated ? " NOT BETWEEN " : " BETWEEN ") + c[1]
                   + " AND " + c[2] + ")";
        case Node::Type::In: {
            std::string out = "(" + c[0] + " COLLATE JETTEXT" + (n.negated ? " NOT IN (" : " IN (");
            // c[0] is the tested value, so the list starts at 1 and the separator is due from the
            // second item on.
            for (size_t i = 1; i < c.size(); ++i) out += (i > 1 ? ", " : "") + c[i];
            return out + "))";
        }
        case Node::Type::Column:
            return n.readThrough ? std::string(n.readThrough) + "(" + quote_(n.column) + ")" : quote_(n.column);
        case Node::Type::Literal:
            // Null is written as a keyword and adds no parameter, so there can be fewer parameters
            // than literals.
            if (n.literal.IsNull()) return "NULL";
            params_.push_back(StorageForm(n.literal));
            return "?";
        default: return "";
        }
    }

    // The engine's LIKE with DAO's wildcards (JetSql::LikeWildcards).
    std::string WriteLike(const Node& n) {
        // Value and pattern are written in separate statements because C++ does not fix the order
        // of calls inside one concatenation, and the parameters must be added in the order of
        // their "?" marks.
        std::string value = Write(*n.children[0]);
        std::string pattern = Write(*n.children[1]);
        return "(" + value + (n.negated ? " NOT LIKE " : " LIKE ") + pattern + " "
               + JetSql::LikeEscape(LikeWildcards::Star) + ")";
    }

private:
    const std::function<std::string(const std::string&)>& quote_;
    std::vector<Value>& params_;
};

class Evaluator {
public:
    explicit Evaluator(const std::function<const Value&(const std::string&)>& column)
        : column_(column) {}

    // Three-valued: nullopt is Null (unknown).
    std::optional<bool> Test(const Node& n) {
        switch (n.type) {
        case Node::Type::Or: {
            // Both sides are evaluated even when the first decides, so a type mismatch on the
            // right is raised regardless of the left. True OR Null is True; False OR Null is Null.
            auto a = Test(*n.children[0]), b = Test(*n.children[1]);
            if ((a && *a) || (b && *b)) return true;
            if (!a || !b) return std::nullopt;
            return false;
        }
        case Node::Type::And: {
            auto a = Test(*n.children[0]), b = Test(*n.children[1]);
            // One False settles the result even beside a Null: False AND Null is False, while True
            // AND Null is Null.
            if ((a && !*a) || (b && !*b)) return false;
            if (!a || !b) return std::nullopt;
            return true;
        }
        case Node::Type::Not: {
            auto a = Test(*n.children[0]);
            if (!a) return std::nullopt;
            return !*a;
        }
        case Node::Type::Compare: {
            auto c = CompareJet(Operand(*n.children[0]), Operand(*n.children[1]));
            if (!c) return std::nullopt;
            const std::string& op = n.op;
            if (op == "=") return *c == 0;
            if (op == "<>") return *c != 0;
            if (op == "<") return *c < 0;
            if (op == ">") return *c > 0;
            if (op == "<=") return *c <= 0;
            // The parser lets through no other operator, so what remains here is ">=".
            return *c >= 0;
        }
        // Gives a definite answer, never Null. Comparing with negated flips it for IS NOT NULL.
        case Node::Type::IsNull: return Operand(*n.children[0]).IsNull() != n.negated;
        case Node::Type::Like: {
            const Value& v = Operand(*n.children[0]);
            // v is still a reference while this operand is fetched, so the column function must
            // return references that survive a second call. A function that refills one shared
            // Value would make v and p the same.
            const Value& p = Operand(*n.children[1]);
            if (v.IsNull() || p.IsNull()) return std::nullopt;
            // When neither value has a UTF-8 form the code page strings are matched directly; if
            // either has one, both are taken as UTF-8.
            if (v.Utf8Form().empty() && p.Utf8Form().empty())
                return LikeJet(v.AsString(), p.AsString(), LikeWildcards::Star) != n.negated;
            return LikeJetUtf8(v.Utf8(), p.Utf8(), LikeWildcards::Star) != n.negated;
        }
        case Node::Type::Between: {
            const Value& v = Operand(*n.children[0]);
            auto lo = CompareJet(v, Operand(*n.children[1]));
            auto hi = CompareJet(v, Operand(*n.children[2]));
            if (!lo || !hi) return std::nullopt;
            // Both ends are included, and the bounds are not swapped when given in reverse: 3
            // BETWEEN 5 AND 1 is False because 3 >= 5 fails. A Null among the three values has
            // already given Null.
            return (*lo >= 0 && *hi <= 0) != n.negated;
        }
        case Node::Type::In: {
            const Value& v = Operand(*n.children[0]);
            if (v.IsNull()) return std::nullopt;
            for (size_t i = 1; i < n.children.size(); ++i) {
                auto c = CompareJet(v, Operand(*n.children[i]));
                // A Null item yields no comparison result and is passed over.
                if (c && *c == 0) return !n.negated;
            }
            return n.negated;
        }
        default: {
            const Value& v = Operand(n);
            if (v.IsNull()) return std::nullopt;
            return v.AsBoolean();
        }
        }
    }

private:
    const Value& Operand(const Node& n) {
        if (n.type == Node::Type::Column) return column_(n.column);
        if (n.type == Node::Type::Literal) return n.literal;
        // Just a column or a literal can supply a value; a condition node in an operand's place
        // raises.
        RaiseJet(err::SyntaxInCriteria);
    }

    const std::function<const Value&(const std::string&)>& column_;
};

// A character as LIKE compares it: letter case (and, for a character of UTF-8 text, width) aside.
char LikeFolded(char c) { return JetTextOrder::Fold(c); }
char32_t LikeFolded(char32_t c) { return JetTextOrder::FoldCharacter(c); }

// isdigit is undefined for negative values, which bytes above 127 become where char is signed,
// hence the cast.
bool LikeDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
// The character is tested unfolded, so a full-width digit does not match "#".
bool LikeDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Whether the set of a pattern ("abc", "!a-z") holds the character `c`, letter case aside.
template <class Text>
bool InSet(Text set, typename Text::value_type c) {
    // The set is passed by value, so removing the "!" leaves the pattern untouched. An empty set
    // matches no character, and a lone "!" matches every one.
    bool invert = !set.empty() && set[0] == '!';
    if (invert) set.erase(0, 1);
    // Folded characters are compared as unsigned codes; with a signed char, bytes above 127 would
    // sort below the ASCII letters and break ranges.
    const auto code = [](typename Text::value_type x) {
        return static_cast<std::make_unsigned_t<typename Text::value_type>>(LikeFolded(x));
    };
    bool found = false;
    for (size_t k = 0; k < set.size(); ++k) {
        auto lo = code(set[k]), hi = lo;
        // A "-" makes a range only with a character on both sides; first or last in the set it
        // stands for itself. In "a-cx", a to c is one range, k skips to the "c", and "x" is taken
        // next on its own.
        if (k + 2 < set.size() && set[k + 1] == '-') {
            hi = code(set[k + 2]);
            k += 2;
        }
        if (code(c) >= lo && code(c) <= hi) found = true;
    }
    return found != invert;
}

// Matches a text against a pattern, each a string of ANSI bytes or of the characters of UTF-8
// text (where one of them holds a character the page lacks).
template <class Text>
class LikeMatcher {
public:
    // Keeps references to text and pattern, so both must outlive the matcher. The wildcard style
    // is settled here once, including whether "#" is special.
    LikeMatcher(const Text& text, const Text& pattern, LikeWildcards wildcards)
        : s_(text), p_(pattern), anyRun_(wildcards == LikeWildcards::Star ? '*' : '%'),
          anyOne_(wildcards == LikeWildcards::Star ? '?' : '_'), digits_(wildcards == LikeWildcards::Star) {}

    // Tells whether the text from si on matches the pattern from pi on, to the very end of both.
    // Plain elements advance both positions together; a run wildcard recurses over the possible
    // lengths. For "abc" against "a*c", "a" matches, the run first tries empty ("bc" against "c"
    // fails), then takes "b" and succeeds.
    bool At(size_t si, size_t pi) const {
        while (pi < p_.size()) {
            const auto c = p_[pi];
            if (c == anyRun_) {
                // k goes up to and including the length, so a run may be empty and a trailing "*"
                // matches at the end of the text.
                for (size_t k = si; k <= s_.size(); ++k)
                    if (At(k, pi + 1)) return true;
                return false;
            }
            // Every remaining element kind needs a character, so a used-up text cannot match.
            if (si >= s_.size()) return false;
            const auto sc = s_[si];
            if (c == anyOne_) {
            } else if (digits_ && c == '#') {
                if (!LikeDigit(sc)) return false;
            } else if (c == '[') {
                // The first "]" closes the set. A "[" that is not closed makes the match fail
                // rather than raise.
                size_t close = p_.find(']', pi + 1);
                if (close == Text::npos) return false;
                if (!InSet(p_.substr(pi + 1, close - pi - 1), sc)) return false;
                // Leaves pi on the "]", so that the common step below moves past the whole set.
                pi = close;
            } else if (LikeFolded(c) != LikeFolded(sc)) {
                return false;
            }
            ++si;
            ++pi;
        }
        return si == s_.size();
    }

private:
    const Text& s_;
    const Text& p_;
    typename Text::value_type anyRun_, anyOne_;
    bool digits_;
};

// The characters of UTF-8 text into `characters` (whose room is used again from call to call).
const std::u32string& Characters(std::string_view utf8, std::u32string& characters) {
    characters.clear();
    // The loop has no step of its own: NextCodePoint moves `at` past the character it returns.
    for (size_t at = 0; at < utf8.size();) characters += vb::NextCodePoint(utf8, at);
    return characters;
}

}  // namespace

std::optional<int> CompareJet(const Value& a, const Value& b) {
    if (a.IsNull() || b.IsNull()) return std::nullopt;
    if (a.IsText() && b.IsText()) {
        // A text read from a file that stores Unicode compares by all its characters (a
        // full-width form is its ASCII character), not by the code page's '?' for them.
        if (!a.Utf8Form().empty() || !b.Utf8Form().empty()) return JetTextOrder::CompareUtf8(a.Utf8(), b.Utf8());
        return JetTextOrder::Compare(a.AsString(), b.AsString());
    }
    double x, y;
    try {
        // One date is enough to have both sides read as dates, so text beside a date is parsed as
        // a date and a number is taken as a day count. Otherwise both sides are read as doubles.
        bool dates = a.GetKind() == Value::Kind::Date || b.GetKind() == Value::Kind::Date;
        x = dates ? a.AsDate() : a.AsDouble();
        y = dates ? b.AsDate() : b.AsDouble();
    } catch (const std::exception&) {
        // Whatever way the conversion failed, callers see a single criteria error.
        RaiseJet(err::TypeMismatchInCriteria);
    }
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool LikeJet(const std::string& text, const std::string& pattern, LikeWildcards wildcards) {
    return LikeMatcher<std::string>(text, pattern, wildcards).At(0, 0);
}

bool LikeJetUtf8(std::string_view text, std::string_view pattern, LikeWildcards wildcards) {
    bool lostText = false, lostPattern = false;
    const std::string ansiText = vb::Utf8ToAnsi(text, lostText);
    const std::string ansiPattern = vb::Utf8ToAnsi(pattern, lostPattern);
    // The byte matcher is used when the code page holds both texts without loss; one lost
    // character on either side switches both to whole characters.
    if (!lostText && !lostPattern) return LikeJet(ansiText, ansiPattern, wildcards);
    // Two separate buffers are needed because the matcher refers to text and pattern at the same
    // time. Being per thread, they can be reused without locking.
    thread_local std::u32string textCharacters, patternCharacters;
    return LikeMatcher<std::u32string>(Characters(text, textCharacters), Characters(pattern, patternCharacters), wildcards)
        .At(0, 0);
}

Criteria::Criteria(const std::string& text) {
    auto tokens = JetLexer::Tokenize(text);
    // Text that does not tokenize and text with no tokens before End both count as syntax errors,
    // so the parser starts with something to read.
    if (!tokens || (*tokens)[0].Is(Type::End)) RaiseJet(err::SyntaxInCriteria);
    root_ = Parser(std::move(*tokens)).Parse();
}

// The destructor and moves are defined here, where Node is complete; unique_ptr cannot delete an
// incomplete type, and the header just declares it.
Criteria::~Criteria() = default;
Criteria::Criteria(Criteria&&) noexcept = default;
Criteria& Criteria::operator=(Criteria&&) noexcept = default;

namespace {

// A date column compared with a number compares as its day count (D = -1.25 is 29 Dec 1899
// 6:00, D < 0 the days before 30 Dec 1899), and so do the dates it is compared with beside it.
void CompareDateColumnAsDays(Node& comparison) {
    auto literals = std::views::drop(comparison.children, 1);
    const bool withNumber = std::ranges::any_of(literals, [](const auto& operand) {
        return operand->type == Node::Type::Literal && operand->literal.IsNumeric();
    });
    if (!withNumber) return;
    comparison.children[0]->readThrough = JetTextConversion::kAsNumber;
    // Dates in the same comparison become plain day counts too, or they would be bound in their
    // storage form beside a column read as a number. In "d IN (44562, #1/1/2022#)" both items end
    // up as 44562.
    for (const auto& operand : literals)
        if (operand->type == Node::Type::Literal && operand->literal.GetKind() == Value::Kind::Date)
            operand->literal = Value(operand->literal.AsDate());
}

// A literal compared with a column ("-1.25 = d", "'1/1/2022' < d") as the column compared with
// it ("d = -1.25", "d > '1/1/2022'"), so that the literal is read as the column reads it.
void PutColumnFirst(Node& comparison) {
    if (comparison.children[0]->type != Node::Type::Literal || comparison.children[1]->type != Node::Type::Column) return;
    std::swap(comparison.children[0], comparison.children[1]);
    // "=" and "<>" read the same both ways and are left alone. The break matters: without it "<"
    // would become ">" and the next pair would turn it straight back.
    for (auto [op, mirrored] : {std::pair{"<", ">"}, {">", "<"}, {"<=", ">="}, {">=", "<="}}) {
        if (comparison.op == op) {
            comparison.op = mirrored;
            break;
        }
    }
}

}  // namespace

void Criteria::ConvertLiterals(const std::function<int(const std::string&)>& columnType) {
    // Held in a std::function so that the lambda can call itself by name for the children.
    std::function<void(Node&)> convert = [&](Node& n) {
        bool compares = n.type == Node::Type::Compare || n.type == Node::Type::Between
                        || n.type == Node::Type::In;
        // Must come before the test below, which looks for the column in children[0].
        if (n.type == Node::Type::Compare) PutColumnFirst(n);
        if (compares && n.children[0]->type == Node::Type::Column) {
            const int type = columnType(n.children[0]->column);
            for (size_t i = 1; i < n.children.size(); ++i) {
                Node& operand = *n.children[i];
                if (operand.type == Node::Type::Literal && operand.literal.IsText())
                    operand.literal = JetTextConversion::AsType(operand.literal.AsString(), type);
            }
            // Runs after the text literals are converted, so it sees the kinds they have ended up
            // with.
            if (JetTextConversion::IsDateType(type)) CompareDateColumnAsDays(n);
        }
        if (n.type == Node::Type::Like && n.children[0]->type == Node::Type::Column
            && JetTextConversion::IsDateType(columnType(n.children[0]->column)))
            n.children[0]->readThrough = JetConcat::kDateText;
        for (const auto& child : n.children) convert(*child);
    };
    convert(*root_);
}

std::vector<std::string> Criteria::Columns() const {
    std::vector<std::string> out;
    CollectColumns(*root_, out);
    return out;
}

std::string Criteria::ToSql(const std::function<std::string(const std::string&)>& quoteColumn,
                            std::vector<Value>& parameters) const {
    return SqlWriter(quoteColumn, parameters).Write(*root_);
}

bool Criteria::Matches(const std::function<const Value&(const std::string&)>& column) const {
    auto result = Evaluator(column).Test(*root_);
    // A Null result, as from "a = 1" where a is Null, counts as no match.
    return result && *result;
}

}  // namespace dao
