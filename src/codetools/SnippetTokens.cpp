/*
 * Turns the placeholder tokens of a snippet into text in two passes. ReplaceTokens runs through
 * the fixed token list of one kind, and ExpandVariables hands text to the naming module. Expand
 * chains the two, so a value put in by the first pass can itself carry a variable token that the
 * second expands.
 */
#include "codetools/SnippetTokens.h"

#include <vector>

#include "naming/basNaming.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

const std::vector<const char*>& TokensOf(SnippetTokens::Kind kind) {
    static const std::vector<const char*> codeInsert = {"$PROC$", "$PROCTYPE$", "$MODULE$", "$USER$", "$COMPANY$", "$DATE$"};
    static const std::vector<const char*> quickCode = {"$VARIABLE$", "$CONTROL$", "$PROPERTY$", "$PROGID$"};
    static const std::vector<const char*> controlCode = {"$VARIABLE$", "$CONTROL$", "$PROPERTY$"};
    switch (kind) {
        case SnippetTokens::Kind::CodeInsert: return codeInsert;
        case SnippetTokens::Kind::QuickCode: return quickCode;
        case SnippetTokens::Kind::ControlCode: return controlCode;
    }
    return codeInsert;
}

}  // namespace

std::string SnippetTokens::ReplaceTokens(Kind kind, std::string text, const Values& values) {
    for (const char* token : TokensOf(kind)) {
        auto value = values.find(token);
        // Later tokens see earlier values: a code insert whose $PROC$ value is "$DATE$" ends up
        // with the date value there, as $DATE$ comes last in its list.
        text = vb::Replace(text, token, value == values.end() ? std::string() : value->second);
    }
    return text;
}

std::string SnippetTokens::ExpandVariables(std::string text) {
    try {
        basNaming::NamingTokensExpand(text);
    } catch (...) {  // no convention in force: the tokens stay as written
    }
    return text;
}

std::string SnippetTokens::Expand(Kind kind, std::string text, const Values& values) {
    return ExpandVariables(ReplaceTokens(kind, std::move(text), values));
}

std::string SnippetTokens::Today() { return vb::Format(vb::Now(), "dd-mmm-yyyy"); }

}  // namespace qv
