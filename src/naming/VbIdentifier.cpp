/*
 * Tests characters and words against Visual Basic's naming rules and repairs a name that breaks
 * them. The repair sets a trailing type character aside, fixes and shortens the rest, and puts the
 * character back.
 */
#include "naming/VbIdentifier.h"

#include <algorithm>
#include <array>

#include "platform/vb/CodePage.h"
#include "platform/vb/Strings.h"

namespace qv::VbIdentifier {

namespace {

constexpr std::size_t kMaxLength = 255;

// Reserved words of the language, upper case and sorted for a binary search: statements, types,
// operators and literals, none of which can name a variable, a constant or a procedure.
constexpr std::array<std::string_view, 111> kReserved = {
    "ADDRESSOF", "AND", "ANY", "AS", "BOOLEAN", "BYREF", "BYTE", "BYVAL", "CALL", "CASE", "CLOSE",
    "CONST", "CURRENCY", "DATE", "DECIMAL", "DECLARE", "DEFBOOL", "DEFBYTE", "DEFCUR", "DEFDATE",
    "DEFDBL", "DEFINT", "DEFLNG", "DEFOBJ", "DEFSNG", "DEFSTR", "DEFVAR", "DIM", "DO", "DOUBLE",
    "EACH", "ELSE", "ELSEIF", "EMPTY", "END", "ENDIF", "ENUM", "EQV", "ERASE", "ERROR", "EVENT",
    "EXIT", "FALSE", "FOR", "FRIEND", "FUNCTION", "GET", "GLOBAL", "GOSUB", "GOTO", "IF", "IMP",
    "IMPLEMENTS", "IN", "INPUT", "INTEGER", "IS", "LET", "LIKE", "LOCK", "LONG", "LOOP", "LSET",
    "ME", "MOD", "NEW", "NEXT", "NOT", "NOTHING", "NULL", "OBJECT", "ON", "OPEN", "OPTION",
    "OPTIONAL", "OR", "PARAMARRAY", "PRESERVE", "PRINT", "PRIVATE", "PUBLIC", "PUT", "RAISEEVENT",
    "REDIM", "REM", "RESUME", "RETURN", "RSET", "SEEK", "SELECT", "SET", "SINGLE", "STATIC",
    "STEP", "STOP", "STRING", "SUB", "THEN", "TO", "TRUE", "TYPE", "TYPEOF", "UNLOCK", "UNTIL",
    "VARIANT", "WEND", "WHILE", "WITH", "WITHEVENTS", "WRITE", "XOR",
};
// The binary search relies on this order, so a word added in the wrong place stops the build. So
// does raising the count without adding a word, as the empty entry left at the end sorts before
// "XOR".
static_assert(std::is_sorted(kReserved.begin(), kReserved.end()));

}  // namespace

bool IsLetter(char c) { return vb::CodePage::Machine().IsLetter(c); }

bool IsNameCharacter(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

bool IsTypeCharacter(char c) {
    return c == '$' || c == '%' || c == '&' || c == '!' || c == '#' || c == '@';
}

bool IsReservedWord(std::string_view word) {
    const std::string upper = vb::UCase(word);
    return std::binary_search(kReserved.begin(), kReserved.end(), upper);
}

std::string WithoutTypeCharacter(const std::string& name) {
    if (!name.empty() && IsTypeCharacter(name.back())) return name.substr(0, name.size() - 1);
    return name;
}

// "Date$" becomes "Date_$", "2nd" becomes "N2nd", and "$" alone becomes "Unnamed$".
std::string Valid(std::string name) {
    std::string typeCharacter;
    if (!name.empty() && IsTypeCharacter(name.back())) {
        typeCharacter = name.substr(name.size() - 1);
        name.pop_back();
    }
    // One repair is enough: "N" in front of a non-letter cannot form a reserved word, as those
    // consist of letters only.
    if (name.empty()) name = "Unnamed";
    else if (!IsLetter(name.front())) name.insert(0, "N");
    else if (IsReservedWord(name)) name += "_";
    // Cut before the type character returns, so that character is kept and comes on top of the
    // 255.
    if (name.size() > kMaxLength) name.resize(kMaxLength);
    return name + typeCharacter;
}

}  // namespace qv::VbIdentifier
