/*
 * Checks VB source text for structural mistakes without compiling it, and lists the names it
 * declares. The text goes from physical lines to logical lines to tokens; Checker then walks the
 * statements in order with a stack of open blocks, a module scope and at most one procedure scope.
 * An earlier pass collects procedure and type names, so a call may stand before its definition.
 * Jumps are compared with labels when their scope closes, since a label may follow its jump. The
 * name lists come from the same walk with reporting turned off.
 */
#include "support/VbChecker.h"

#include <cctype>
#include <memory>
#include <regex>
#include <string_view>

#include "naming/VbIdentifier.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Strings.h"

namespace qvtest {

namespace {

using qv::VbIdentifier::IsLetter;
using qv::VbIdentifier::IsNameCharacter;

// A Bracket token keeps its brackets and is not a Name, so a bracketed name is not looked up among
// the declared ones.
enum class Kind { Name, Bracket, String, Number, Op };

// Tokens other than names leave `upper` empty, so comparing it with a keyword fails for them
// without a test of the kind.
struct Token {
    Kind kind;
    std::string text;   // as written (a string literal's value without its quotes)
    std::string upper;  // names: upper case, without a type character
};

// Problems are reported at `number`, so a mistake on a continued line is given the line where the
// statement starts.
struct LogicalLine {
    std::string text;
    int number = 0;  // first physical line, from 1
    int continuations = 0;
};

// Takes off at most one type character, so that "strName$" and "strname" both become "STRNAME" and
// compare as the same name.
std::string Upper(std::string_view name) {
    if (!name.empty() && std::string_view("$%&!#@").find(name.back()) != std::string_view::npos)
        name.remove_suffix(1);
    return vb::UCase(name);
}

// Splits at LF and drops one CR before it, so both line endings are read. Text that ends in a line
// break gives a last empty line: "a\r\n" becomes "a" and "". Empty text gives one empty line.
std::vector<std::string> PhysicalLines(const std::string& code) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= code.size()) {
        std::size_t end = code.find('\n', start);
        std::string line = code.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

std::vector<LogicalLine> LogicalLines(const std::vector<std::string>& physical) {
    std::vector<LogicalLine> lines;
    LogicalLine current;
    bool open = false;
    for (std::size_t i = 0; i < physical.size(); ++i) {
        const std::string& line = physical[i];
        if (!open) current = {{}, static_cast<int>(i + 1), 0};
        if (line.ends_with(" _")) {
            // The underscore goes but the blank before it stays, so words on both sides of the
            // break do not run together: "x = 1 + _" followed by "2" becomes "x = 1 + 2" with one
            // continuation.
            current.text += line.substr(0, line.size() - 1);
            ++current.continuations;
            open = true;
        } else {
            current.text += line;
            lines.push_back(std::move(current));
            current = {};
            open = false;
        }
    }
    // The text ended on a continued line; what was gathered still counts as a line, or it would go
    // unchecked.
    if (open) lines.push_back(std::move(current));
    return lines;
}

// The tokens of a logical line, without its comment.
std::vector<Token> Tokens(const std::string& s) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '\'') {
            // An apostrophe inside a string literal does not get here, because the branch below
            // takes a literal whole.
            break;
        } else if (c == '"') {
            std::string value;
            // A doubled quote stands for one quote in the value, so "a""b" in the source gives
            // a"b. A literal that is not closed runs to the end of the line.
            for (++i; i < s.size(); ++i) {
                if (s[i] != '"') {
                    value += s[i];
                } else if (i + 1 < s.size() && s[i + 1] == '"') {
                    value += '"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            tokens.push_back({Kind::String, value, {}});
        } else if (IsLetter(c)) {
            std::size_t start = i;
            while (i < s.size() && IsNameCharacter(s[i])) ++i;
            // Decides whether the character after a name is its type character or an operator. In
            // "s$ = x" the "$" belongs to the name; in "a&b" the "&" stays an operator because a
            // name character follows; in "rs![Key]" the "!" stays an operator that reaches into
            // the object.
            if (i < s.size() && std::string_view("$%&!#@").find(s[i]) != std::string_view::npos &&
                (i + 1 >= s.size() || !IsNameCharacter(s[i + 1])) &&
                !(s[i] == '!' && i + 1 < s.size() && (s[i + 1] == '[' || IsLetter(s[i + 1]))))
                ++i;
            std::string name = s.substr(start, i - start);
            // Rem starts a comment just where a statement may start: at the beginning of the line
            // or after ":".
            if (Upper(name) == "REM" && (tokens.empty() || tokens.back().text == ":")) break;
            tokens.push_back({Kind::Name, name, Upper(name)});
        } else if (c == '&' && i + 1 < s.size() && std::string_view("HhOo").find(s[i + 1]) != std::string_view::npos) {
            // A hexadecimal or octal literal, with its type character.
            std::size_t start = i;
            // The prefix "&H" or "&O" is passed over first, then the digits. Without this branch
            // "&HFF" would be read as the operator "&" and an undeclared name HFF.
            for (i += 2; i < s.size() && std::isalnum(static_cast<unsigned char>(s[i])); ++i) {}
            if (i < s.size() && (s[i] == '&' || s[i] == '%')) ++i;
            tokens.push_back({Kind::Number, s.substr(start, i - start), {}});
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            std::size_t start = i;
            while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
            tokens.push_back({Kind::Number, s.substr(start, i - start), {}});
        } else if (c == '[') {
            std::size_t end = s.find(']', i);
            // An unclosed bracket takes the rest of the line, which also makes sure that the loop
            // moves on.
            end = end == std::string::npos ? s.size() : end + 1;
            tokens.push_back({Kind::Bracket, s.substr(i, end - i), {}});
            i = end;
        } else {
            std::string op(1, c);
            if (i + 1 < s.size()) {
                const std::string two = s.substr(i, 2);
                // These pairs must stay whole. Above all, ":=" split in two would leave a ":" that
                // Statement takes for the end of a statement.
                if (two == "<>" || two == "<=" || two == ">=" || two == ":=") op = two;
            }
            tokens.push_back({Kind::Op, op, {}});
            i += op.size();
        }
    }
    return tokens;
}

// An index past the end gives false, so callers look ahead without checking the length first.
// IsWord does the same.
bool IsOp(const std::vector<Token>& t, std::size_t i, std::string_view op) {
    return i < t.size() && t[i].kind == Kind::Op && t[i].text == op;
}
// `word` has to be given in upper case, since it is compared with the token's upper-case form.
bool IsWord(const std::vector<Token>& t, std::size_t i, std::string_view word) {
    return i < t.size() && t[i].kind == Kind::Name && t[i].upper == word;
}

// Words of the language a statement may hold besides names: keywords, and the words of Open,
// Print and the other file statements.
bool IsLanguageWord(const std::string& upper) {
    static const std::set<std::string> words = {
        "THEN", "ELSE", "ELSEIF", "ENDIF", "WEND", "LOOP", "NEXT", "UNTIL", "STEP", "TO", "EACH",
        "IN", "RESUME", "GOTO", "PRESERVE", "OUTPUT", "APPEND", "INPUT", "BINARY", "RANDOM",
        "ACCESS", "READ", "WRITE", "SHARED", "LINE", "EXPLICIT", "COMPARE", "BASE", "TEXT",
        "PROPERTY", "CASE", "EXIT", "LEN", "WITHEVENTS", "OPTIONAL", "BYVAL", "BYREF",
        "PARAMARRAY"};
    return qv::VbIdentifier::IsReservedWord(upper) || words.count(upper) > 0;
}

// Names the VB runtime, ADO, ADOX and DAO give: functions, objects and the vb, ad and db
// constants.
bool IsLibraryName(const std::string& name, const std::string& upper) {
    static const std::set<std::string> names = {
        "FORMAT", "STR", "TRIM", "LTRIM", "RTRIM", "REPLACE", "IIF", "ISNULL", "ISEMPTY",
        "ISNUMERIC", "ISDATE", "ISOBJECT", "ISMISSING", "INT", "FIX", "ABS", "VAL", "CSTR", "CLNG",
        "CINT", "CDBL", "CDATE", "CBOOL", "CCUR", "CSNG", "CBYTE", "CVAR", "LEFT", "RIGHT", "MID",
        "INSTR", "INSTRREV", "UCASE", "LCASE", "CHR", "CHRW", "ASC", "SPACE", "SPLIT", "JOIN",
        "UBOUND", "LBOUND", "ARRAY", "TIMER", "NOW", "TIME", "YEAR", "MONTH", "DAY", "HOUR",
        "MINUTE", "SECOND", "DATEADD", "DATEDIFF", "DATESERIAL", "DATEVALUE", "MSGBOX",
        "INPUTBOX", "DOEVENTS", "ERR", "FREEFILE", "DIR", "KILL", "FILECOPY", "MKDIR", "APP",
        "CLIPBOARD", "SCREEN", "DEBUG", "ENVIRON", "CURDIR", "SHELL", "TYPENAME", "VARTYPE",
        "CREATEOBJECT", "GETOBJECT", "COLLECTION", "ERL", "BEEP", "RGB", "HEX", "OCT", "SGN",
        "STRCOMP", "STRCONV", "LOF", "EOF", "UNLOAD", "LOAD", "FORMS", "ADODB", "ADOX", "DAO",
        "DBENGINE", "WORKSPACES", "PRINT", "CLOSE", "OPEN", "SEEK", "STRING", "DATE", "ERROR",
        "GETSETTING", "SAVESETTING", "SAVEPICTURE", "LOADPICTURE", "CONTROLS", "CONTROL", "FORM",
        "PICTURE", "LABEL", "PICTUREBOX", "COMMANDBUTTON", "TEXTBOX"};
    auto constant = [&](std::string_view prefix) {
        // A constant is known by its prefix and the capital after it, so the name is tested as
        // written: "vbCrLf" and "adOpenStatic" pass, "vbase" and "VBCRLF" do not.
        return name.size() > prefix.size() && name.starts_with(prefix) &&
               std::isupper(static_cast<unsigned char>(name[prefix.size()]));
    };
    return names.count(upper) > 0 || constant("vb") || constant("ad") || constant("db");
}

// Jump targets are held with their lines until CloseScope, where the scope's labels are complete.
struct Scope {
    std::string name;  // the procedure; "" for the module or a fragment
    std::set<std::string> declared;
    std::set<std::string> labels;
    std::vector<std::pair<std::string, int>> targets;  // labels jumped to, with their line
};

// Serves one text: Run adds to the lists, scopes and block stack and does not reset them, so
// another text needs a new object.
class Checker {
public:
    Checker(const VbCheckOptions& options, bool collectOnly)
        : options_(options), collectOnly_(collectOnly) {}

    // The problems come in the order of the checks, not sorted by line: overlong lines first, then
    // what the walk finds, then blocks left open, then jumps at module level that have no label.
    void Run(const std::string& code) {
        const std::vector<std::string> physical = PhysicalLines(code);
        for (std::size_t i = 0; i < physical.size(); ++i)
            if (physical[i].size() > 1023)
                Problem(static_cast<int>(i + 1), "line longer than 1023 characters");
        const std::vector<LogicalLine> lines = LogicalLines(physical);
        // Procedures and Types are known before any use: a call may come first.
        for (const LogicalLine& line : lines) CollectProcedureName(Tokens(line.text));
        for (const LogicalLine& line : lines) {
            // Exactly 24 continuations pass; the 25th is reported.
            if (line.continuations > 24) Problem(line.number, "more than 24 line continuations");
            // A line with a placeholder is not parsed as statements, so the leftover text is not
            // also reported as undeclared names. A block such a line opens is therefore not put on
            // the stack either.
            if (HasPlaceholder(line)) Problem(line.number, "placeholder left in the code");
            else Statement(Tokens(line.text), line.number);
        }
        // Read from the back, so the innermost open block is reported first, at the line that
        // opened it.
        for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it)
            Problem(it->second, "\"" + it->first + "\" is never closed");
        CloseScope(module_);
    }

    std::vector<std::string> problems;
    std::vector<std::string> declaredInOrder;

private:
    void Problem(int line, const std::string& text) {
        // With `collectOnly_` the walk runs the same way and still fills `declaredInOrder`; just
        // the messages are dropped.
        if (!collectOnly_) problems.push_back("line " + std::to_string(line) + ": " + text);
    }

    Scope& Current() { return procedure_ ? *procedure_ : module_; }

    static bool HasPlaceholder(const LogicalLine& line) {
        static const std::regex placeholder(R"(\$[A-Za-z_]+\$)");
        std::string code;
        bool literal = false;
        // Works on the raw text, keeping what lies outside literals and before a comment. A
        // doubled quote flips `literal` twice and so leaves it as it was. "x = $Value$" is found,
        // while the same mark within quotes is not.
        for (char c : line.text) {
            if (c == '"') literal = !literal;
            else if (!literal && c == '\'') break;
            else if (!literal) code += c;
        }
        return std::regex_search(code, placeholder);
    }

    // Names found here go into `procedures_` and not into a scope's declared names, so a Property
    // Get and Property Let of one name do not count as declared twice. After "Property" two words
    // are skipped, the second being Get, Let or Set.
    void CollectProcedureName(const std::vector<Token>& t) {
        std::size_t i = SkipScopeWords(t, 0);
        if (IsWord(t, i, "DECLARE")) ++i;
        if (IsWord(t, i, "SUB") || IsWord(t, i, "FUNCTION") || IsWord(t, i, "TYPE") || IsWord(t, i, "ENUM")) ++i;
        else if (IsWord(t, i, "PROPERTY")) i += 2;
        else return;
        if (i < t.size() && t[i].kind == Kind::Name) procedures_.insert(t[i].upper);
    }

    // "Static" is passed over just before Sub or Function. In "Static n As Long" it has to stay,
    // since there it starts a variable declaration.
    static std::size_t SkipScopeWords(const std::vector<Token>& t, std::size_t i) {
        while (IsWord(t, i, "PUBLIC") || IsWord(t, i, "PRIVATE") || IsWord(t, i, "FRIEND") ||
               (IsWord(t, i, "STATIC") && (IsWord(t, i + 1, "SUB") || IsWord(t, i + 1, "FUNCTION"))))
            ++i;
        return i;
    }

    void Statement(std::vector<Token> t, int line) {
        // A label at the start of the line, then statements separated by ":".
        if (t.size() >= 2 && t[0].kind == Kind::Name && IsOp(t, 1, ":") && !IsLanguageWord(t[0].upper)) {
            // The label is recorded and cut off, so "Done: x = 1" goes on as "x = 1". Language
            // words are kept out, or "Else:" would become a label.
            Current().labels.insert(t[0].upper);
            t.erase(t.begin(), t.begin() + 2);
        }
        std::vector<Token> statement;
        for (Token& token : t) {
            if (token.kind == Kind::Op && token.text == ":") {
                OneStatement(statement, line);
                statement.clear();
            } else {
                statement.push_back(std::move(token));
            }
        }
        OneStatement(statement, line);
    }

    // "Sub", "Function" or "Property" for the keyword in upper case.
    static std::string BlockName(const std::string& upper) {
        return upper == "SUB" ? "Sub" : upper == "FUNCTION" ? "Function" : "Property";
    }

    void Push(const std::string& block, int line) { blocks_.push_back({block, line}); }
    // On a mismatch the stack is left as it is, so a stray closing word does not remove an outer
    // block. With If and then For open, "End If" is reported and both stay open.
    void Pop(const std::string& block, int line, const std::string& closing) {
        if (blocks_.empty() || blocks_.back().first != block) {
            Problem(line, "\"" + closing + "\" without \"" + block + "\"");
            return;
        }
        blocks_.pop_back();
    }
    bool InType() const { return !blocks_.empty() && (blocks_.back().first == "Type" || blocks_.back().first == "Enum"); }

    void OneStatement(const std::vector<Token>& t, int line) {
        if (t.empty()) return;
        if (t.back().kind == Kind::Op && t.back().text == "=")
            Problem(line, "statement ends in \"=\"");
        // Both checks run before the return for Type members below, so a fixed-length string
        // inside a Type is checked too.
        CheckFixedStrings(t, line);
        CheckQuotedOperands(t, line);
        const std::string first = t[0].kind == Kind::Name ? t[0].upper : "";
        // Lines inside a Type or Enum name members, not variables or statements, so they are
        // passed over until the closing line.
        if (InType() && !(first == "END" && (IsWord(t, 1, "TYPE") || IsWord(t, 1, "ENUM")))) return;
        // `s` is the index past Public, Private and the like and is used to recognise headers;
        // `first` remains the very first word, which the declaration test further down needs.
        std::size_t s = SkipScopeWords(t, 0);
        // A Declare names a procedure of a library; its parameters are its own.
        if (IsWord(t, s, "DECLARE")) return;
        if (IsWord(t, s, "SUB") || IsWord(t, s, "FUNCTION") || IsWord(t, s, "PROPERTY")) {
            ProcedureHeader(t, s, line);
            return;
        }
        if ((IsWord(t, s, "TYPE") || IsWord(t, s, "ENUM")) && s + 1 < t.size()) {
            // The name goes to the module's scope whatever the current scope is, so that later
            // procedures see it as well.
            Declare(module_, t[s + 1].upper, t[s + 1].text, line);
            Push(IsWord(t, s, "TYPE") ? "Type" : "Enum", line);
            return;
        }
        if (first == "END" && t.size() >= 2) {
            const std::string what = t[1].upper;
            if (what == "SUB" || what == "FUNCTION" || what == "PROPERTY") {
                const std::string kind = BlockName(what);
                // The procedure has to be the innermost open block. If an If inside it is still
                // open, "End Sub" is reported and the procedure stays open, so the next header is
                // reported too: one missing "End If" can give several problems.
                if (blocks_.empty() || blocks_.back().first != kind) {
                    Problem(line, "\"End " + kind + "\" without \"" + kind + "\"");
                    return;
                }
                blocks_.pop_back();
                // The jumps are settled before the reset, which destroys the procedure's labels
                // and targets.
                if (procedure_) CloseScope(*procedure_);
                procedure_.reset();
            } else if (what == "IF") {
                Pop("If", line, "End If");
            } else if (what == "WITH") {
                Pop("With", line, "End With");
            } else if (what == "SELECT") {
                Pop("Select Case", line, "End Select");
            } else if (what == "TYPE") {
                Pop("Type", line, "End Type");
            } else if (what == "ENUM") {
                Pop("Enum", line, "End Enum");
            }
            return;
        }
        if (first == "ENDIF") return Pop("If", line, "EndIf");
        if (first == "IF") {
            // Then as the last word makes it a block that needs "End If"; "If a Then b = 1" is
            // complete on its line. A comment after Then does not matter, because the tokens no
            // longer hold it.
            if (t.back().kind == Kind::Name && t.back().upper == "THEN") Push("If", line);
            return Uses(t, 1, line);
        }
        if (first == "ELSEIF" || first == "ELSE") {
            if (blocks_.empty() || blocks_.back().first != "If") Problem(line, "\"" + t[0].text + "\" outside an If block");
            return Uses(t, 1, line);
        }
        if (first == "WITH") { Push("With", line); return Uses(t, 1, line); }
        if (first == "WHILE") { Push("While", line); return Uses(t, 1, line); }
        if (first == "WEND") return Pop("While", line, "Wend");
        if (first == "DO") {
            // The block's name remembers whether Do had a condition, so that Loop can report a
            // second one. "Do While x" closed by "Loop Until y" is a problem; "Do" closed by "Loop
            // Until y" is not.
            Push(t.size() > 1 ? "Do (condition)" : "Do", line);
            return Uses(t, 1, line);
        }
        if (first == "LOOP") {
            const bool condition = t.size() > 1;
            if (!blocks_.empty() && blocks_.back().first == "Do (condition)") {
                if (condition) Problem(line, "Do ... Loop with a condition at both ends");
                blocks_.pop_back();
            } else if (!blocks_.empty() && blocks_.back().first == "Do") {
                blocks_.pop_back();
            } else {
                Problem(line, "\"Loop\" without \"Do\"");
            }
            return Uses(t, 1, line);
        }
        if (first == "FOR") { Push("For", line); return Uses(t, 1, line); }
        if (first == "NEXT") return Pop("For", line, "Next");
        if (first == "SELECT") { Push("Select Case", line); return Uses(t, 2, line); }
        if (first == "CASE") {
            if (blocks_.empty() || blocks_.back().first != "Select Case") Problem(line, "\"Case\" outside Select Case");
            return Uses(t, 1, line);
        }
        if (first == "GOTO" || first == "GOSUB") return Target(t, 1, line);
        if (first == "RESUME") return Target(t, 1, line);
        if (first == "ON" && IsWord(t, 1, "ERROR")) {
            if (IsWord(t, 2, "GOTO")) return Target(t, 3, line);
            return;
        }
        if (first == "EXIT" || first == "OPTION") return;
        // Private and Public get here for variables and constants; procedures, Types, Enums and
        // Declares with those words have returned above.
        if (first == "DIM" || first == "STATIC" || first == "PRIVATE" || first == "PUBLIC" ||
            first == "GLOBAL" || first == "CONST" || first == "REDIM")
            return Declaration(t, line);
        Uses(t, 0, line);
    }

    void Target(const std::vector<Token>& t, std::size_t i, int line) {
        // Leaves out the forms that name no label: "Resume" alone, "Resume Next" and "On Error
        // GoTo 0", whose 0 is a number token.
        if (i >= t.size() || t[i].kind != Kind::Name || t[i].upper == "NEXT") return;
        Current().targets.push_back({t[i].upper, line});
    }

    void CloseScope(Scope& scope) {
        for (const auto& [label, line] : scope.targets)
            if (!scope.labels.count(label)) Problem(line, "no label " + label);
    }

    void Declare(Scope& scope, const std::string& upper, const std::string& text, int line) {
        std::string plain = text;
        // `upper` has lost the type character, so a longer `text` still has one: "strName$" has 8
        // characters against 7 in "STRNAME".
        if (plain.size() > upper.size()) plain.pop_back();  // its type character
        // Added before the test for duplicates, so a name declared in two procedures, or twice in
        // one, is listed both times.
        declaredInOrder.push_back(plain);
        if (!scope.declared.insert(upper).second) Problem(line, upper + " declared twice");
    }

    // Looks at the current scope, the module and the procedures, but not at another procedure's
    // locals. A function's own name counts, so assigning its return value passes.
    bool IsDeclared(const std::string& upper) {
        return Current().declared.count(upper) || module_.declared.count(upper) ||
               procedures_.count(upper);
    }

    void ProcedureHeader(const std::vector<Token>& t, std::size_t s, int line) {
        // Steps over "Sub" or "Function", or over "Property" and its Get, Let or Set, to the
        // procedure's name.
        std::size_t i = s + (IsWord(t, s, "PROPERTY") ? 2 : 1);
        if (procedure_) Problem(line, "procedure inside a procedure");
        Push(BlockName(t[s].upper), line);
        procedure_ = std::make_unique<Scope>();
        if (i < t.size()) procedure_->name = t[i].upper;
        // Parameters: the first name of each item between the parentheses.
        bool expectName = true;
        int depth = 0;
        for (++i; i < t.size(); ++i) {
            // Depth 1 is the parameter list itself. The parentheses of an array parameter, as in
            // "a() As String", go to depth 2, and a comma there would not start a new parameter.
            if (IsOp(t, i, "(")) { if (++depth == 1) { expectName = true; continue; } }
            if (IsOp(t, i, ")")) { --depth; continue; }
            if (depth == 1 && IsOp(t, i, ",")) { expectName = true; continue; }
            if (t[i].kind != Kind::Name) continue;
            if (IsWord(t, i, "OPTIONAL") || IsWord(t, i, "BYVAL") || IsWord(t, i, "BYREF") || IsWord(t, i, "PARAMARRAY")) continue;
            if (IsWord(t, i, "AS")) { i = SkipType(t, i); continue; }
            // Just the first name of a parameter is declared, so a name used as a default value
            // after "=" is not taken for another parameter.
            if (depth == 1 && expectName) {
                Declare(*procedure_, t[i].upper, t[i].text, line);
                expectName = false;
            }
        }
    }

    // The index of the last token of the type name that follows "As" (or "New") at `i`.
    static std::size_t SkipType(const std::vector<Token>& t, std::size_t i) {
        // Stops on the type's last token because the callers' loops step past it themselves. For
        // "As New ADODB.Recordset" with "As" at 0 it returns 4, the index of "Recordset".
        ++i;
        if (IsWord(t, i, "NEW")) ++i;
        while (i + 2 < t.size() && IsOp(t, i + 1, ".") && t[i + 2].kind == Kind::Name) i += 2;
        return i;
    }

    void Declaration(const std::vector<Token>& t, int line) {
        std::size_t i = 1;
        const bool redim = t[0].upper == "REDIM";
        if (IsWord(t, i, "CONST")) ++i;
        if (redim && IsWord(t, i, "PRESERVE")) ++i;
        bool expectName = true;
        int depth = 0;
        for (; i < t.size(); ++i) {
            if (IsOp(t, i, "(")) ++depth;
            else if (IsOp(t, i, ")")) --depth;
            // A comma starts a new name just outside parentheses: "Dim a(1, 2), b" declares a and
            // b, and the comma between the bounds is ignored.
            if (depth == 0 && IsOp(t, i, ",")) { expectName = true; continue; }
            if (t[i].kind != Kind::Name) continue;
            if (IsWord(t, i, "WITHEVENTS")) continue;
            if (IsWord(t, i, "AS")) { i = SkipType(t, i); continue; }
            if (expectName) {
                expectName = false;
                // ReDim of a known array gives it a new size; without this test it would be
                // reported as declared twice. For an unknown name ReDim counts as the declaration.
                if (redim && IsDeclared(t[i].upper)) continue;
                Declare(Current(), t[i].upper, t[i].text, line);
                continue;
            }
            // Names after the declared one, such as array bounds or a constant's value, are uses
            // and have to be declared themselves.
            Use(t, i, line);
        }
    }

    void Uses(const std::vector<Token>& t, std::size_t from, int line) {
        for (std::size_t i = from; i < t.size(); ++i) {
            if (t[i].kind != Kind::Name) continue;
            if (IsWord(t, i, "AS") || IsWord(t, i, "NEW")) { i = SkipType(t, i); continue; }
            Use(t, i, line);
        }
    }

    void Use(const std::vector<Token>& t, std::size_t i, int line) {
        // A name after "." or "!" belongs to the object before it, or to the With object, and has
        // no declaration in this text.
        if (i > 0 && (IsOp(t, i - 1, ".") || IsOp(t, i - 1, "!"))) return;
        // In "Title:=x" the name before ":=" is the called procedure's parameter; x is still
        // looked up by its own call.
        if (IsOp(t, i + 1, ":=")) return;
        const Token& name = t[i];
        if (!options_.optionExplicit || IsLanguageWord(name.upper) || IsDeclared(name.upper) ||
            IsLibraryName(name.text, name.upper))
            return;
        // Names the caller says exist around the code are compared without regard to case or type
        // character.
        for (const std::string& s : options_.surroundings)
            if (Upper(s) == name.upper) return;
        Problem(line, name.text + " is not declared");
    }

    void CheckFixedStrings(const std::vector<Token>& t, int line) {
        for (std::size_t i = 0; i + 2 < t.size(); ++i) {
            if (!IsWord(t, i, "STRING") || !IsOp(t, i + 1, "*") || t[i + 2].kind != Kind::Number) continue;
            const double n = vb::Val(t[i + 2].text);
            // Both ends are allowed: 1 and 65400 pass, 0 and 65401 are reported. A length given by
            // a constant's name is not a number token and was passed over above.
            if (n < 1 || n > 65400) Problem(line, "String * " + t[i + 2].text + " is out of range");
        }
    }

    // '...' & operand & '...': the operand is Replace(x, "'", "''") or the value can break out.
    void CheckQuotedOperands(const std::vector<Token>& t, int line) {
        for (std::size_t i = 0; i + 1 < t.size(); ++i) {
            if (t[i].kind != Kind::String || !t[i].text.ends_with("'") || !IsOp(t, i + 1, "&")) continue;
            std::size_t j = i + 2;
            int depth = 0;
            std::string operand;
            for (; j < t.size(); ++j) {
                if (IsOp(t, j, "(")) ++depth;
                if (IsOp(t, j, ")")) --depth;
                // Just an "&" outside parentheses ends the operand, so one inside the arguments of
                // Replace stays part of it.
                if (depth == 0 && IsOp(t, j, "&")) break;
                // Rebuilt with a blank after each token, so the source's own spacing does not
                // matter and the pattern can count on it: Replace(x, "'", "''") becomes Replace (
                // x , "'" , "''" ) with a blank at the end.
                operand += t[j].kind == Kind::String ? "\"" + t[j].text + "\"" : t[j].text;
                operand += ' ';
            }
            // Without a literal starting with an apostrophe after the operand, the value does not
            // stand between quotes and is left alone.
            if (j + 1 >= t.size() || t[j + 1].kind != Kind::String || !t[j + 1].text.starts_with("'"))
                continue;
            // Doubled for SQL, or escaped with a backslash for a script's string.
            static const std::regex escaped(R"re(^Replace \( .* , "'" , "(''|\\')" \) $)re", std::regex::icase);
            if (!std::regex_match(operand, escaped))
                Problem(line, "value between quotes without its quotes doubled: " + operand);
        }
    }

    // Held by reference, so the options must outlive the checker.
    const VbCheckOptions& options_;
    bool collectOnly_;
    Scope module_;
    // Null outside a procedure; Current() then gives the module's scope.
    std::unique_ptr<Scope> procedure_;
    std::set<std::string> procedures_;
    // Open blocks with the line that opened them, innermost at the back.
    std::vector<std::pair<std::string, int>> blocks_;
};

}  // namespace

std::vector<std::string> CheckVb(const std::string& code, const VbCheckOptions& options) {
    Checker checker(options, false);
    checker.Run(code);
    return checker.problems;
}

std::vector<std::string> DeclaredNames(const std::string& code) {
    VbCheckOptions options;
    // Names used without a declaration are of no interest here, so their lookup is turned off.
    options.optionExplicit = false;
    Checker checker(options, true);
    checker.Run(code);
    return checker.declaredInOrder;
}

// Returns the names declared in `first` that `second` declares as well, apart from the fixed ones,
// in the order and spelling of `first`.
std::vector<std::string> NamesNotFollowingTheConvention(const std::string& first,
                                                        const std::string& second,
                                                        const std::set<std::string>& fixedNames) {
    std::set<std::string> secondNames;
    for (const std::string& name : DeclaredNames(second)) secondNames.insert(Upper(name));
    std::vector<std::string> same;
    for (const std::string& name : DeclaredNames(first)) {
        bool fixed = false;
        // An entry ending in "_" also stands for the names that begin with it, here with case
        // counting: "old_" covers "old_Value" but not "Old_Value". Whole names are compared
        // without regard to case.
        for (const std::string& f : fixedNames)
            fixed = fixed || Upper(f) == Upper(name) || (f.ends_with("_") && name.starts_with(f));
        if (!fixed && secondNames.count(Upper(name))) same.push_back(name);
    }
    return same;
}

}  // namespace qvtest
