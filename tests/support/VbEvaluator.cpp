/*
 * Runs the assignment lines of Visual Basic code and keeps the resulting values by name for the
 * caller to read back. Values enter through Bind; Run joins continued lines, evaluates the right
 * side of each assignment and binds the result, which later lines can then use. Each expression
 * gets its own Parser, a recursive descent that computes values while it reads and looks names up
 * in the evaluator. Unreadable text and unbound names throw std::invalid_argument, a conversion
 * that hangs on regional settings throws LocaleDependent, and a Null that a function refuses
 * raises a VB error.
 */
#include "support/VbEvaluator.h"

#include <cctype>
#include <vector>

#include "platform/vb/Conversion.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

namespace qvtest {

namespace {

// Bind and Value both go through this form, so sName$, SNAME and sname reach the same variable.
// One type character at most is removed.
std::string Key(std::string_view name) {
    if (!name.empty() && std::string_view("$%&!#@").find(name.back()) != std::string_view::npos)
        name.remove_suffix(1);
    return vb::UCase(name);
}

// Letters of the code page's upper half (accented letters in Windows-1252) are letters of a name,
// as VB takes them.
bool IsUpperHalfLetter(char c) {
    const auto b = static_cast<unsigned char>(c);
    // In Windows-1252, 0xD7 and 0xF7 are the multiplication and division signs, which sit among
    // the accented letters.
    return b >= 0xC0 && b != 0xD7 && b != 0xF7;
}
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || IsUpperHalfLetter(c); }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || IsUpperHalfLetter(c); }

// The end of the name that starts at `pos`, with a type character attached to it.
std::size_t NameEnd(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsNameChar(text[pos])) ++pos;
    // A type character counts only when no name character follows it. In "a&b" the "&" is left for
    // Concatenation to join with, while in "a& b" it becomes part of the name.
    if (pos < text.size() && std::string_view("$%&!#@").find(text[pos]) != std::string_view::npos &&
        (pos + 1 == text.size() || !IsNameChar(text[pos + 1])))
        ++pos;
    return pos;
}

// The text form of a value that "&" and the string functions take; a number, date or Boolean
// only where regional conversions are allowed.
std::string AsText(const VbValue& value, const char* what, bool regional = false) {
    switch (value.kind) {
        case VbValue::Kind::Text: return value.text;
        case VbValue::Kind::Empty:
        case VbValue::Kind::Null: return {};
        case VbValue::Kind::Number: if (regional) return vb::CStr(value.number); break;
        case VbValue::Kind::Boolean: if (regional) return vb::CStr(value.boolean); break;
        case VbValue::Kind::Date: if (regional) return vb::CStr(value.date); break;
    }
    // Reached by a number, date or Boolean when regional is false. Throwing keeps a result that
    // would differ between machines from passing as a fixed text.
    throw LocaleDependent(std::string(what) + " converts a number, date or Boolean by the regional settings");
}

// Functions call this before AsText, which would otherwise turn the Null into an empty text
// without a word.
void NullIsInvalid(const VbValue& value) {
    if (value.kind == VbValue::Kind::Null) vb::Raise(vb::err::InvalidUseOfNull);
}

// Keeps a view of the text and a reference to the evaluator, so both must outlive it. pos_ only
// moves forward, and each reading method leaves it just behind what it has read.
class Parser {
public:
    Parser(std::string_view text, const VbEvaluator& variables) : text_(text), vars_(variables) {}

    VbValue Whole() {
        VbValue value = Concatenation();
        Blanks();
        // Concatenation stops at the first thing that is no operator, so without this check a
        // trailing comment or a stray ")" would be dropped unnoticed.
        if (pos_ != text_.size()) Fail("unexpected text");
        return value;
    }

private:
    // Both operators have the same rank and are applied from left to right. A lone operand keeps
    // its kind, so a number, date or Null can pass through unchanged.
    VbValue Concatenation() {
        VbValue value = Operand();
        while (true) {
            if (Accept('&')) {
                VbValue right = Operand();
                const bool regional = vars_.RegionalConversionsAllowed();
                // Null and Empty join as empty text, which is why "" & value serves to turn a Null
                // into text.
                value = VbValue::Text(AsText(value, "&", regional) + AsText(right, "&", regional));
            } else if (Accept('+')) {
                // "+" joins two texts; with a number it would add, which these lines never mean.
                VbValue right = Operand();
                if (value.kind != VbValue::Kind::Text || right.kind != VbValue::Kind::Text)
                    Fail("\"+\" of a value that is not text");
                value = VbValue::Text(value.text + right.text);
            } else {
                return value;
            }
        }
    }

    VbValue Operand() {
        Blanks();
        if (Accept('(')) {
            VbValue value = Concatenation();
            Expect(')');
            return value;
        }
        if (pos_ < text_.size() && text_[pos_] == '"') return StringLiteral();
        // A "-" is read only as the sign of a literal. There is no subtraction: in "1-2" the 1 is
        // read and the rest is refused as unexpected text.
        if (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) ||
                                    text_[pos_] == '-' || text_[pos_] == '.'))
            return NumberLiteral();
        if (pos_ < text_.size() && IsNameStart(text_[pos_])) return NameOrCall();
        Fail("an operand expected");
    }

    VbValue StringLiteral() {
        std::string value;
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size()) Fail("unterminated string literal");
            if (text_[pos_] == '"') {
                // A doubled quote stands for one quote inside the literal, so "a""b" gives a"b.
                // Looking ahead one character tells it from the closing quote.
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                    value += '"';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return VbValue::Text(value);
            }
            value += text_[pos_++];
        }
    }

    VbValue NumberLiteral() {
        // Takes the first character unseen, since Operand has already found it to be a digit, "-"
        // or ".".
        std::size_t start = pos_++;
        while (pos_ < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.'))
            ++pos_;
        return VbValue::Number(vb::Val(text_.substr(start, pos_ - start)));
    }

    VbValue NameOrCall() {
        std::size_t start = pos_;
        pos_ = NameEnd(text_, pos_);
        const std::string name(text_.substr(start, pos_ - start));
        Blanks();
        // A name before "(" is always a function call, so array elements cannot be read. The name
        // keeps its type character here, which is why Call tests for both "TRIM$" and "TRIM".
        if (Accept('(')) return Call(vb::UCase(name), Arguments());
        // The constants are tried before the variables, so a variable bound under a name such as
        // True is never reached from an expression.
        const std::string key = Key(name);
        if (key == "VBCRLF") return VbValue::Text("\r\n");
        if (key == "VBTAB") return VbValue::Text("\t");
        if (key == "VBCR") return VbValue::Text("\r");
        if (key == "VBLF") return VbValue::Text("\n");
        if (key == "VBNULLCHAR") return VbValue::Text(std::string(1, '\0'));
        if (key == "TRUE") return VbValue::Boolean(true);
        if (key == "FALSE") return VbValue::Boolean(false);
        if (key == "NULL") return VbValue::Null();
        return vars_.Value(name);
    }

    // Starts behind the "(" that NameOrCall has accepted and reads past the matching ")".
    std::vector<VbValue> Arguments() {
        std::vector<VbValue> arguments;
        Blanks();
        if (Accept(')')) return arguments;
        do arguments.push_back(Concatenation());
        while (Accept(','));
        Expect(')');
        return arguments;
    }

    // The arguments are already evaluated, so an error in one of them is raised before the
    // function name is even looked at.
    VbValue Call(const std::string& function, const std::vector<VbValue>& a) {
        auto count = [&](std::size_t n) {
            if (a.size() != n) Fail(function + " with " + std::to_string(a.size()) + " arguments");
        };
        if (function == "FORMAT$" || function == "FORMAT") {
            // Comes before count(2) so that a missing pattern is told apart as a regional matter;
            // three or more arguments fail as a wrong count.
            if (a.size() < 2) throw LocaleDependent("Format without a pattern");
            count(2);
            NullIsInvalid(a[0]);
            const std::string pattern = AsText(a[1], "Format");
            if (a[0].kind == VbValue::Kind::Date) return VbValue::Text(vb::Format(a[0].date, pattern));
            if (a[0].kind == VbValue::Kind::Number)
                return VbValue::Text(vb::Format(a[0].number, pattern));
            throw LocaleDependent("Format of a text or Boolean");
        }
        if (function == "STR$" || function == "STR") {
            count(1);
            NullIsInvalid(a[0]);
            // VB's Str$ writes a decimal point under any regional settings, so a number is
            // accepted here that "&" would refuse.
            if (a[0].kind != VbValue::Kind::Number) throw LocaleDependent("Str$ of a non-number");
            return VbValue::Text(vb::Str(a[0].number));
        }
        if (function == "TRIM$" || function == "TRIM") {
            count(1);
            NullIsInvalid(a[0]);
            // AsText gets no regional flag, so a bare number is refused even where regional
            // conversions are allowed; Trim$(Str$(n)) works because Str$ yields text.
            return VbValue::Text(vb::Trim(AsText(a[0], "Trim$")));
        }
        if (function == "REPLACE" || function == "REPLACE$") {
            count(3);
            NullIsInvalid(a[0]);
            return VbValue::Text(vb::Replace(AsText(a[0], "Replace"), AsText(a[1], "Replace"),
                                             AsText(a[2], "Replace")));
        }
        if (function == "IIF") {
            count(3);
            const VbValue& condition = a[0];
            // A condition that is neither Boolean nor number, such as a Null, selects the third
            // argument.
            bool truth = condition.kind == VbValue::Kind::Boolean ? condition.boolean
                         : condition.kind == VbValue::Kind::Number ? condition.number != 0
                                                                   : false;
            // Both branches have been evaluated by now, as in VB, so IIf(IsNull(v), "", CStr(v))
            // still raises the Null error when v is Null.
            return truth ? a[1] : a[2];
        }
        if (function == "CSTR") {
            count(1);
            NullIsInvalid(a[0]);
            // Refuses every kind of value, text included, unless regional conversions are allowed.
            if (!vars_.RegionalConversionsAllowed()) throw LocaleDependent("CStr");
            return VbValue::Text(AsText(a[0], "CStr", true));
        }
        if (function == "CHR$" || function == "CHR") {
            count(1);
            NullIsInvalid(a[0]);
            if (a[0].kind != VbValue::Kind::Number || a[0].number < 0 || a[0].number > 255)
                Fail("Chr$ of no character code");
            return VbValue::Text(std::string(1, static_cast<char>(static_cast<int>(a[0].number))));
        }
        if (function == "ISNULL") {
            count(1);
            return VbValue::Boolean(a[0].kind == VbValue::Kind::Null);
        }
        Fail("unknown function " + function);
    }

    void Blanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }
    // Skips blanks even when it returns false, so a caller may find pos_ moved after a failed try.
    bool Accept(char c) {
        Blanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void Expect(char c) {
        if (!Accept(c)) Fail(std::string("'") + c + "' expected");
    }
    // Being noreturn lets Operand and Call end in Fail without returning a value. The position
    // given counts from 1 within the expression, not within the whole line.
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::invalid_argument(what + " at " + std::to_string(pos_ + 1) + " in: " +
                                    std::string(text_));
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    const VbEvaluator& vars_;
};

// The logical lines of `code`: physical lines joined where one ends in " _".
std::vector<std::string> LogicalLines(std::string_view code) {
    std::vector<std::string> lines;
    std::string current;
    std::size_t start = 0;
    // "<=" lets empty code, or code ending in a line break, yield a last empty line, which Run
    // skips.
    while (start <= code.size()) {
        std::size_t end = code.find('\n', start);
        std::string_view line = code.substr(start, end == std::string_view::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.ends_with(" _")) {
            // Drops the underscore but keeps the blank before it, so "a & _" followed by "b"
            // becomes "a & b".
            current += line.substr(0, line.size() - 1);
        } else {
            current += line;
            lines.push_back(std::move(current));
            // A moved-from string has no specified content, so it is emptied before the next line
            // is added.
            current.clear();
        }
        // Must come before the step below, as npos + 1 wraps to 0 and would start the code over
        // again.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

void VbEvaluator::Bind(std::string_view name, VbValue value) { variables_[Key(name)] = std::move(value); }

// Returns a reference to the stored value, so a later Bind of the same name changes what the
// caller sees.
const VbValue& VbEvaluator::Value(std::string_view name) const {
    auto it = variables_.find(Key(name));
    if (it == variables_.end()) throw std::invalid_argument("unbound variable " + std::string(name));
    return it->second;
}

// Converts nothing: a variable holding a number, Null or Empty throws just as a date does.
const std::string& VbEvaluator::Text(std::string_view name) const {
    const VbValue& value = Value(name);
    if (value.kind != VbValue::Kind::Text)
        throw std::invalid_argument(std::string(name) + " holds no text");
    return value.text;
}

VbValue VbEvaluator::Evaluate(std::string_view expression) const {
    return Parser(expression, *this).Whole();
}

// Accepts blank lines, whole-line comments and "name = expression"; a Dim, Set or If line throws.
// The lines before a failing one have already taken effect.
void VbEvaluator::Run(std::string_view code) {
    for (const std::string& line : LogicalLines(code)) {
        std::string_view text = line;
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
        if (text.empty() || text.front() == '\'') continue;
        const std::size_t name = NameEnd(text, 0);
        std::size_t equals = text.find_first_not_of(' ', name);
        if (name == 0 || !IsNameStart(text.front()) || equals == std::string_view::npos ||
            text[equals] != '=')
            throw std::invalid_argument("not an assignment: " + std::string(text));
        // The right side is evaluated before Bind stores anything, so sSQL = sSQL & " AND" still
        // reads the old text.
        Bind(text.substr(0, name), Evaluate(text.substr(equals + 1)));
    }
}

}  // namespace qvtest
