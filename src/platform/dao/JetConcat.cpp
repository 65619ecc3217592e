#include "platform/dao/JetConcat.h"

#include <sqlite3.h>

#include <optional>
#include <utility>

#include "platform/dao/JetCall.h"
#include "platform/dao/JetDate.h"
#include "platform/vb/Conversion.h"

namespace dao {

namespace {

using Type = JetToken::Type;
using Tokens = std::vector<JetToken>;
using Range = std::pair<size_t, size_t>;  // [first, last)

// The arithmetic operators, which bind tighter than & and so stay inside an operand.
bool IsArithmetic(const JetToken& t) {
    for (const char* op : {"+", "-", "*", "/", "\\", "^"})
        if (t.IsOperator(op)) return true;
    return t.IsWord("MOD");
}

bool IsNameLike(const JetToken& t) { return t.Is(Type::Name) || t.Is(Type::Word); }

// A word that calls a function when a parenthesis follows it (Left and Right are also joins).
bool IsFunctionName(const JetToken& t) {
    return (IsValueToken(t) && IsNameLike(t)) || t.IsWord("LEFT") || t.IsWord("RIGHT");
}

bool EndsTerm(const JetToken& t) { return IsValueToken(t) || t.IsOperator(")"); }

// Text put together from pieces, spaced as the pieces say; the first piece's space is kept
// aside so that the text can itself be a piece of a larger one.
struct SpacedText {
    std::string text;
    bool spaceBefore = false;

    void Add(const std::string& piece, bool space) {
        if (piece.empty()) return;
        if (text.empty()) spaceBefore = space;
        AppendPiece(text, piece, space);
    }
    void Add(const SpacedText& other) { Add(other.text, other.spaceBefore); }
};

class Joiner {
public:
    Joiner(const Tokens& tokens, const std::vector<SqlPiece>& pieces)
        : tokens_(tokens), pieces_(pieces) {}

    // The tokens [first, last), each chain of & at this level rewritten.
    SpacedText Write(size_t first, size_t last) const {
        SpacedText out;
        size_t cursor = first;
        for (size_t i = first; i < last; ++i) {
            if (tokens_[i].IsOperator("(")) {
                if (auto close = CloseOf(i, last)) i = *close;
                continue;
            }
            if (!tokens_[i].IsOperator("&")) continue;
            std::vector<Range> operands = Chain(i, first, last);
            if (operands.empty() || operands.front().first < cursor) continue;
            out.Add(WritePlain(cursor, operands.front().first));
            out.Add(WriteChain(operands));
            cursor = operands.back().second;
            i = cursor - 1;
        }
        out.Add(WritePlain(cursor, last));
        return out;
    }

private:
    // The tokens [first, last), which hold no & at this level; parenthesised parts are written
    // by Write, as they may hold chains of their own.
    SpacedText WritePlain(size_t first, size_t last) const {
        SpacedText out;
        for (size_t i = first; i < last; ++i) {
            out.Add(pieces_[i].text, pieces_[i].spaceBefore);
            auto close = tokens_[i].IsOperator("(") ? CloseOf(i, last) : std::nullopt;
            if (!close) continue;
            out.Add(Write(i + 1, *close));
            out.Add(pieces_[*close].text, pieces_[*close].spaceBefore);
            i = *close;
        }
        return out;
    }

    // The operands of the chain of & whose first & is at `amp`; empty when an operand is missing.
    std::vector<Range> Chain(size_t amp, size_t first, size_t last) const {
        size_t start = OperandStart(amp, first), end = OperandEnd(amp, last);
        if (start == amp || end == amp + 1) return {};
        std::vector<Range> operands{{start, amp}, {amp + 1, end}};
        while (end < last && tokens_[end].IsOperator("&")) {
            size_t next = OperandEnd(end, last);
            if (next == end + 1) break;
            operands.emplace_back(end + 1, next);
            end = next;
        }
        return operands;
    }

    SpacedText WriteChain(const std::vector<Range>& operands) const {
        SpacedText out;
        std::string joined;
        size_t inCall = 0;
        for (const Range& operand : operands) {
            if (inCall == JetConcat::kMostArguments) {
                joined = std::string(JetConcat::kJoin) + "(" + joined + ")";
                inCall = 1;
            }
            joined += (inCall++ ? ", " : "") + Write(operand.first, operand.second).text;
        }
        out.Add(std::string(JetConcat::kJoin) + "(" + joined + ")", pieces_[operands[0].first].spaceBefore);
        return out;
    }

    // Where the operand left of the & at `amp` begins: terms joined by arithmetic operators,
    // each a value, a qualified name, a function call or a parenthesised expression, with signs.
    size_t OperandStart(size_t amp, size_t first) const {
        size_t i = amp, start = amp;
        bool needTerm = true;
        while (i > first) {
            const JetToken& t = tokens_[i - 1];
            if (needTerm) {
                if (t.IsOperator(")")) {
                    auto open = OpenOf(i - 1, first);
                    if (!open) break;
                    i = *open;
                    if (i > first && IsFunctionName(tokens_[i - 1])) --i;
                } else if (IsValueToken(t)) {
                    --i;
                    while (i >= first + 2 && IsQualifier(tokens_[i - 1]) && IsNameLike(tokens_[i - 2]))
                        i -= 2;
                } else {
                    break;
                }
                start = i;
                needTerm = false;
            } else if (IsSign(t) && !(i - 1 > first && EndsTerm(tokens_[i - 2]))) {
                start = --i;  // a sign before the term
            } else if (IsArithmetic(t)) {
                --i;
                needTerm = true;
            } else {
                break;
            }
        }
        return start;
    }

    // Where the operand right of the & at `amp` ends (one past its last token).
    size_t OperandEnd(size_t amp, size_t last) const {
        size_t i = amp + 1, end = amp + 1;
        bool needTerm = true;
        while (i < last) {
            const JetToken& t = tokens_[i];
            if (needTerm) {
                if (IsSign(t)) {
                    ++i;
                    continue;
                }
                size_t open = IsFunctionName(t) && i + 1 < last && tokens_[i + 1].IsOperator("(")
                                  ? i + 1
                                  : i;
                if (tokens_[open].IsOperator("(")) {
                    auto close = CloseOf(open, last);
                    if (!close) break;
                    i = *close + 1;
                } else if (IsValueToken(t)) {
                    ++i;
                    while (i + 1 < last && IsQualifier(tokens_[i]) && IsNameLike(tokens_[i + 1]))
                        i += 2;
                } else {
                    break;
                }
                end = i;
                needTerm = false;
            } else if (IsArithmetic(t)) {
                ++i;
                needTerm = true;
            } else {
                break;
            }
        }
        return end;
    }

    std::optional<size_t> CloseOf(size_t open, size_t last) const {
        int depth = 0;
        for (size_t i = open; i < last; ++i) {
            if (tokens_[i].IsOperator("(")) ++depth;
            if (tokens_[i].IsOperator(")") && --depth == 0) return i;
        }
        return std::nullopt;
    }

    std::optional<size_t> OpenOf(size_t close, size_t first) const {
        int depth = 0;
        for (size_t i = close + 1; i-- > first;) {
            if (tokens_[i].IsOperator(")")) ++depth;
            if (tokens_[i].IsOperator("(") && --depth == 0) return i;
        }
        return std::nullopt;
    }

    const Tokens& tokens_;
    const std::vector<SqlPiece>& pieces_;
};

// JetJoin(a, b, ...): the texts of the arguments that are not Null, joined; Null when all are. A
// Double is written as CStr writes it ('1' & -1.0 is "1-1").
void JoinTexts(sqlite3_context* context, int argc, sqlite3_value** argv) {
    std::string joined;
    bool any = false;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) continue;
        any = true;
        if (sqlite3_value_type(argv[i]) == SQLITE_FLOAT) {
            joined += vb::CStr(sqlite3_value_double(argv[i]));
            continue;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
        if (text) joined.append(text, static_cast<size_t>(sqlite3_value_bytes(argv[i])));
    }
    if (!any) return sqlite3_result_null(context);
    sqlite3_result_text(context, joined.data(), static_cast<int>(joined.size()), SQLITE_TRANSIENT);
}

// JetDateText(d): a stored date as CStr writes it; any other value as it is.
void DateText(JetCall& call) {
    if (!call.IsStoredDate(0)) return call.ReturnArgument(0);
    call.ReturnText(JetDate::GeneralDate(call.Date(0)));
}

}  // namespace

void JetConcat::Register(sqlite3* db) {
    JetCall::Add(db, kJoin, -1, JoinTexts);
    JetCall::Add(db, kDateText, 1, JetCall::Run<DateText>);
}

std::string JetConcat::Join(const std::vector<JetToken>& tokens,
                            const std::vector<SqlPiece>& pieces) {
    return Joiner(tokens, pieces).Write(0, tokens.size()).text;
}

std::string JetConcat::Join(const std::vector<JetToken>& tokens, const std::vector<SqlPiece>& pieces,
                            size_t first, size_t last) {
    return Joiner(tokens, pieces).Write(first, last).text;
}

}  // namespace dao
