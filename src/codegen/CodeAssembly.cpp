/*
 * Turns the body a generator returned into finished VB code, or into nullopt once the user has
 * cancelled. Generated runs the generator inside a cancel scope, and Assemble takes the body and
 * wraps it from the inside outwards, each step rewriting the same text. The caller's sections are
 * shared by these steps, so their order matters: the timing step adds declarations that a later
 * step writes out.
 */
#include "codegen/CodeAssembly.h"

#include "codegen/CodeLineFit.h"
#include "codegen/CodeLines.h"
#include "naming/ErrorHandlerCode.h"
#include "naming/basNaming.h"
#include "platform/vb/CancelScope.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

// S = Timer() before the code, T = Timer() - S after it, and their declarations.
std::string WithTiming(const std::string& text, CodeSections& sections) {
    const clsNaming& naming = basNaming::CurrentNaming();
    const std::string started = naming.NameVariable("Double", "TimeStarted");
    const std::string taken = naming.NameVariable("Double", "TimeTaken");
    // Declared here rather than written into the text, so this has to run before Assemble calls
    // DeclarationsFor.
    sections.Declare("'Timer variables");
    sections.Declare(naming.DeclareVariable("Double", "TimeStarted"));
    sections.Declare(naming.DeclareVariable("Double", "TimeTaken"));
    return CodeLines::Line({started, " = Timer()"}) + text +
           CodeLines::Line({taken, " = Timer() - ", started});
}

std::string WithProcedure(const std::string& text, const CodeOptions& options) {
    const std::string kind = options.isFunction ? "Function" : "Sub";
    const std::string result = options.isFunction ? CodeAssembly::FunctionResultLine(options) : "";
    std::string code = CodeLines::Line({options.header});
    if (options.errorHandler) {
        std::string onError, exitLabel, handler;
        basStringFunctions::ErrorHandlerCode(options.name, kind, onError, exitLabel, handler);
        // The result line stands below the exit label, so code that jumps to the label still runs
        // it.
        code += CodeLines::Line({onError}) + CodeLines::EmptyLine() + text + exitLabel + result +
                CodeLines::Line({handler});
    } else {
        code += CodeLines::EmptyLine() + text + result;
    }
    return code + "End " + kind;
}

}  // namespace

std::optional<std::string> CodeAssembly::Generated(const std::function<std::string()>& generate) {
    // Has to be open before generate() runs; a cancelled body is dropped even when the generator
    // returned text.
    vb::CancelScope generation;
    std::string body = generate();
    if (generation.Cancelled()) return std::nullopt;
    return body;
}

std::optional<std::string> CodeAssembly::Assemble(const std::string& body, CodeSections& sections,
                                                  const CodeOptions& options) {
    vb::ErrorTrap trap(DialectForm(options.dialect), "CodeCreate");
    std::string text = body;
    // Each step assigns text last, so one that throws leaves it as the step before made it.
    trap([&] { text = sections.before + sections.MergePlaceholders(text) + sections.after; });
    if (options.status && options.timing) trap([&] { text = WithTiming(text, sections); });
    trap([&] { text = sections.DeclarationsFor(text) + text; });
    if (options.procedure) trap([&] { text = WithProcedure(text, options); });
    if (trap.Cancelled()) return std::nullopt;
    // Trimming comes first, so the fitted text ends without a CR LF.
    return CodeLineFit::Fitted(CodeLines::TrimLineBreaks(std::move(text)));
}

std::string CodeAssembly::FunctionResultLine(const CodeOptions& options) {
    if (options.resultValue.empty()) return {};
    return CodeLines::Line(
        {options.resultIsObject ? "Set" : "", " ", options.name, " = ", options.resultValue});
}

std::string CodeAssembly::Header(const std::string& scope, const std::string& type,
                                 const std::string& name, const std::string& arguments,
                                 const std::string& returnType) {
    std::string header = scope + " " + type + " " + name + "(" + arguments + ")";
    if (type == "Function") header += " As " + returnType;
    return header;
}

// "a As Long, " and "b As String, " give "a As Long, b As String": the last comma goes, and the
// one between the lists stays. With empty arguments the parameters lose their own comma, giving "a
// As Long".
std::string CodeAssembly::Arguments(const std::string& parameters, const std::string& arguments) {
    std::string tidy = vb::Trim(arguments);
    if (tidy.ends_with(",")) tidy = vb::Trim(tidy.substr(0, tidy.size() - 1));
    std::string list = vb::Trim(parameters);
    if (tidy.empty() && list.ends_with(",")) list.pop_back();
    else if (!list.empty()) list += " ";
    return list + tidy;
}

std::string CodeAssembly::KeystrokeMessage(const std::string& text) {
    return std::to_string(text.size()) + " keystrokes saved !";
}

}  // namespace qv
