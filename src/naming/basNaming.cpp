#include "naming/basNaming.h"

#include <map>
#include <utility>

#include "platform/vb/Error.h"

namespace qv::basNaming {

namespace {

std::unique_ptr<clsNaming>& Slot() {
    static std::unique_ptr<clsNaming> current;
    return current;
}

// An innermost token: a type of VariableList, "[", a base name holding no bracket and no line
// break, "]". `open` is the position of its "[".
struct Token {
    std::size_t start = std::string::npos;
    const std::string* type = nullptr;
    std::size_t open = 0;
    std::size_t close = 0;
};

std::size_t LineStart(const std::string& text, std::size_t pos) {
    const std::size_t lineBreak = text.find_last_of("\r\n", pos == 0 ? 0 : pos - 1);
    return pos == 0 || lineBreak == std::string::npos ? 0 : lineBreak + 1;
}

const std::string* TypeEndingAt(const clsNaming& naming, const std::string& text, std::size_t end) {
    for (const std::string& type : naming.VariableList)
        if (type.size() <= end && text.compare(end - type.size(), type.size(), type) == 0)
            return &type;
    return nullptr;
}

// The first innermost token at or after `from`, where a line's text starts being searched.
Token NextToken(const clsNaming& naming, const std::string& text, std::size_t from) {
    std::size_t open = std::string::npos;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '[') {
            open = i;
        } else if (c == '\r' || c == '\n') {
            open = std::string::npos;
        } else if (c == ']' && open != std::string::npos) {
            if (const std::string* type = TypeEndingAt(naming, text, open))
                return {open - type->size(), type, open, i};
            open = std::string::npos;
        }
    }
    return {};
}

}  // namespace

clsNaming& CurrentNaming() {
    if (!Slot()) vb::Raise(vb::err::ObjectVariableNotSet);
    return *Slot();
}

bool HasCurrentNaming() { return Slot() != nullptr; }

void NamingUse(std::unique_ptr<clsNaming> naming) { Slot() = std::move(naming); }

std::unique_ptr<clsNaming> NamingRelease() { return std::exchange(Slot(), nullptr); }

bool NamingSystemExists(const std::string& name) {
    if (name.starts_with("~sq_")) return true;
    return HasCurrentNaming() && CurrentNaming().SystemNames.Exists(name);
}

std::string& NamingTokensExpand(std::string& text) {
    const clsNaming& naming = CurrentNaming();
    // A built name holds no bracket, so each expansion takes a "[" and a "]" away and the loop
    // ends; searching again from the start of the line finds the outer token whose inner one was
    // just expanded (String[Long[x]] expands Long[x] first). A fixed name of the convention may
    // hold brackets: the search goes on behind it, so it is not expanded again and again.
    std::size_t from = 0;
    for (Token token = NextToken(naming, text, from); token.type;
         token = NextToken(naming, text, from)) {
        const std::string base = text.substr(token.open + 1, token.close - token.open - 1);
        const std::string name = naming.NameVariable(*token.type, base);
        text.replace(token.start, token.close + 1 - token.start, name);
        from = name.find_first_of("[]") == std::string::npos ? LineStart(text, token.start)
                                                             : token.start + name.size();
    }
    return text;
}

std::string SQLVariable(bool bDeclare) {
    return bDeclare ? CurrentNaming().DeclareVariable("String", "SQL")
                    : CurrentNaming().NameVariable("String", "SQL");
}

long DAOTypeToADOType(long daoType) {
    static const std::map<long, long> kMap = {
        {1, 11},   {2, 17},   {3, 2},    {4, 3},    {5, 6},    {6, 4},    {7, 5},
        {8, 7},    {9, 128},  {10, 202}, {11, 205}, {12, 203}, {15, 72},  {16, 20},
        {17, 204}, {18, 129}, {19, 131}, {20, 14},  {21, 5},   {22, 134}, {23, 135},
    };
    auto it = kMap.find(daoType);
    return it == kMap.end() ? daoType : it->second;
}

}  // namespace qv::basNaming
