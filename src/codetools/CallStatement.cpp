#include "codetools/CallStatement.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "naming/basNaming.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

struct Declaration {
    std::string kind;      // Sub, Function or Property
    std::string accessor;  // Get, Let or Set for a property
    std::string name;      // as written, a type suffix included
    std::vector<std::string> arguments;
    std::string resultType;
};

bool SameWord(std::string_view a, std::string_view b) { return vb::StrComp(a, b, vb::CompareMethod::Text) == 0; }

// Takes the first word off `text` (trimmed) when it is one of `words`; returns whether it did.
bool TakeLeadingWord(std::string& text, std::initializer_list<std::string_view> words) {
    size_t end = text.find(' ');
    std::string_view first = std::string_view(text).substr(0, end);
    for (std::string_view word : words) {
        if (!SameWord(first, word)) continue;
        text = end == std::string::npos ? std::string() : vb::Trim(std::string_view(text).substr(end));
        return true;
    }
    return false;
}

std::string TakeWord(std::string& text) {
    size_t end = text.find(' ');
    std::string word = text.substr(0, end);
    text = end == std::string::npos ? std::string() : vb::Trim(std::string_view(text).substr(end));
    return word;
}

// The declaration's own statement: the line up to a comment or to the ":" that starts the next
// statement of a procedure written on one line (`Function Clone() As Object: End Function`),
// outside string literals.
std::string DeclarationStatement(const std::string& line) {
    bool inLiteral = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') inLiteral = !inLiteral;
        else if ((line[i] == '\'' || line[i] == ':') && !inLiteral) return line.substr(0, i);
    }
    return line;
}

// Splits at the commas outside parentheses and literals.
std::vector<std::string> SplitParameters(std::string_view text) {
    std::vector<std::string> parts;
    int depth = 0;
    bool inLiteral = false;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') inLiteral = !inLiteral;
        if (inLiteral) continue;
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (c == ',' && depth == 0) {
            parts.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

// A parameter's name: without its passing words, type, default value and array parentheses.
std::string ArgumentName(const std::string& parameter) {
    std::string text = vb::Trim(parameter);
    while (TakeLeadingWord(text, {"Optional", "ByVal", "ByRef", "ParamArray"})) {
    }
    size_t end = text.find_first_of(" (=");
    return text.substr(0, end);
}

// The index of the ")" that closes the "(" at `open`; npos when none does.
size_t ClosingParenthesis(std::string_view text, size_t open) {
    int depth = 0;
    bool inLiteral = false;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '"') inLiteral = !inLiteral;
        if (inLiteral) continue;
        if (text[i] == '(') ++depth;
        else if (text[i] == ')' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

std::string SuffixType(const std::string& name) {
    if (name.empty()) return {};
    switch (name.back()) {
        case '%': return "Integer";
        case '&': return "Long";
        case '!': return "Single";
        case '#': return "Double";
        case '@': return "Currency";
        case '$': return "String";
        default: return {};
    }
}

std::string WithoutSuffix(const std::string& name) {
    return SuffixType(name).empty() ? name : name.substr(0, name.size() - 1);
}

// "As Type" after the parameter list; "()" of an array result dropped.
std::string ResultType(std::string_view tail, const std::string& name) {
    std::string text = vb::Trim(tail);
    if (TakeLeadingWord(text, {"As"})) {
        std::string type = TakeWord(text);
        if (type.ends_with("()")) type.resize(type.size() - 2);
        if (!type.empty()) return type;
    }
    std::string suffix = SuffixType(name);
    return suffix.empty() ? "Variant" : suffix;
}

bool Parse(const std::string& line, Declaration& out) {
    std::string text = vb::Trim(DeclarationStatement(line));
    while (TakeLeadingWord(text, {"Public", "Private", "Friend", "Static"})) {
    }
    out.kind = TakeWord(text);
    if (SameWord(out.kind, "Property")) out.accessor = TakeWord(text);
    else if (!SameWord(out.kind, "Sub") && !SameWord(out.kind, "Function")) return false;
    size_t open = text.find('(');
    out.name = vb::Trim(std::string_view(text).substr(0, open));
    if (out.name.empty()) return false;
    size_t close = open == std::string::npos ? std::string::npos : ClosingParenthesis(text, open);
    if (close != std::string::npos) {
        std::string parameters = vb::Trim(std::string_view(text).substr(open + 1, close - open - 1));
        if (!parameters.empty())
            for (const std::string& part : SplitParameters(parameters)) out.arguments.push_back(ArgumentName(part));
    }
    out.resultType = ResultType(close == std::string::npos ? std::string_view() : std::string_view(text).substr(close + 1),
                                out.name);
    return true;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + items[i];
    return text;
}

std::string ResultVariable(const Declaration& d) {
    return basNaming::CurrentNaming().NameVariable(d.resultType, WithoutSuffix(d.name));
}

// A Property Let or Set: the member, with the leading parameters as its index, takes the last.
std::string Assignment(const Declaration& d) {
    std::vector<std::string> index = d.arguments;
    std::string value = index.empty() ? std::string() : index.back();
    if (!index.empty()) index.pop_back();
    std::string target = index.empty() ? d.name : d.name + "(" + Joined(index) + ")";
    return (SameWord(d.accessor, "Set") ? "Set " : "") + target + " = " + value;
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// Named as COM names its interfaces: "I", a capital, a small letter (IUnknown, IEnumVARIANT,
// IShellLink), or "_" and a capital for the hidden interface of a class (_Recordset).
bool NamedAsInterface(std::string_view name) {
    if (name.size() >= 3 && name[0] == 'I' && IsUpper(name[1]) && IsLower(name[2])) return true;
    return name.size() >= 2 && name[0] == '_' && IsUpper(name[1]);
}

// A library's alias of a value type (stdole's OLE_COLOR, OLE_HANDLE ...) or an Enum ("...Enum").
bool NamesAValueOfALibrary(std::string_view name) {
    const std::string upper = vb::UCase(name);
    return upper.starts_with("OLE_") || upper.ends_with("ENUM");
}

}  // namespace

bool CallStatement::IsObjectType(const std::string& typeName, const TypeTest& isProjectClass) {
    static constexpr std::string_view kLibraryClasses[] = {
        "Object", "Collection", "StdPicture", "StdFont", "IPictureDisp", "IFontDisp", "Picture", "Form",
        "MDIForm", "Control", "Controls", "Forms", "Printer", "Printers", "Screen", "Clipboard", "App",
        "UserControl", "DataObject", "ErrObject", "Menu", "IUnknown", "IDispatch",
    };
    for (std::string_view name : kLibraryClasses)
        if (SameWord(typeName, name)) return true;
    const size_t dot = typeName.rfind('.');
    if (dot != std::string::npos) {
        const std::string library = typeName.substr(0, dot), member = typeName.substr(dot + 1);
        if (SameWord(library, "VB") || SameWord(library, "VBA")) return IsObjectType(member);
        return !member.empty() && !NamesAValueOfALibrary(member);
    }
    if (NamedAsInterface(typeName)) return true;
    return isProjectClass && isProjectClass(typeName);
}

std::string CallStatement::Create(const std::string& declaration, const TypeTest& isProjectClass) {
    Declaration d;
    if (!Parse(declaration, d)) return {};
    const std::string call = d.name + "(" + Joined(d.arguments) + ")";
    if (SameWord(d.kind, "Sub")) return "Call " + call;
    if (SameWord(d.kind, "Property") && (SameWord(d.accessor, "Let") || SameWord(d.accessor, "Set")))
        return Assignment(d);
    return (IsObjectType(d.resultType, isProjectClass) ? "Set " : "") + ResultVariable(d) + " = " + call;
}

}  // namespace qv
