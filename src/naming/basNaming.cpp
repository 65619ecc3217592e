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

// The token of a VariableList type that starts at `pos`, if any: its type and the position of
// the "]" that closes it.
struct Token {
    const std::string* type = nullptr;
    std::size_t close = std::string::npos;
};

Token TokenAt(const clsNaming& naming, const std::string& text, std::size_t pos) {
    for (const std::string& type : naming.VariableList) {
        if (text.compare(pos, type.size(), type) != 0) continue;
        std::size_t open = pos + type.size();
        if (open >= text.size() || text[open] != '[') continue;
        std::size_t close = text.find(']', open + 1);
        if (close != std::string::npos) return {&type, close};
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
    std::string result;
    std::size_t pos = 0;
    // On a failure of the engine the text keeps what was expanded so far.
    auto keepExpanded = [&] { text = result + text.substr(pos); };
    try {
        while (pos < text.size()) {
            Token token = TokenAt(naming, text, pos);
            if (!token.type) {
                result += text[pos++];
                continue;
            }
            std::size_t base = pos + token.type->size() + 1;
            result += naming.NameVariable(*token.type, text.substr(base, token.close - base));
            pos = token.close + 1;
        }
    } catch (...) {
        keepExpanded();
        throw;
    }
    text = std::move(result);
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
