#pragma once
// What a code wizard does with the body its generator returned, the same for ADO and DAO:
//   1. the placeholders of the body are replaced by the sections;
//   2. the body goes between the "before" and "after" sections;
//   3. with the status code and "Calculate time taken", the timing lines go around it and the
//      "'Timer variables" declarations are added;
//   4. the declarations come first (each name once; none the body declares itself);
//   5. with a procedure, the header, the On Error line (with a handler), an empty line, the code,
//      the exit label (with a handler), a Function's result line, the handler block and the
//      "End Sub" or "End Function" line;
//   6. the CR LFs the text begins and ends with are trimmed;
//   7. every statement is held to the lines the IDE loads (CodeLineFit).
#include <functional>
#include <optional>
#include <string>

#include "codegen/CodeOptions.h"
#include "codegen/CodeSections.h"

namespace qv {

class CodeAssembly {
public:
    // Runs the generator of the chosen function: its body, or nullopt when the user answered
    // Cancel to a report made while it ran (the wizard then keeps the text it showed). A
    // generator's blocks and look-ups trap their own errors, so without this the generator would
    // build on around the cancelled part; the user is asked once, later reports are cancelled too.
    static std::optional<std::string> Generated(const std::function<std::string()>& generate);
    // The finished text; nullopt when an error was reported and the user cancelled (the wizard
    // then keeps the text it showed). Errors are reported as the wizard form's "CodeCreate".
    // The timing declarations are added to the sections.
    static std::optional<std::string> Assemble(const std::string& body, CodeSections& sections,
                                const CodeOptions& options);
    // " N = value" or "Set N = value", CR LF; "" when there is no value, which would not compile.
    static std::string FunctionResultLine(const CodeOptions& options);
    // "Scope Type Name(Arguments)", and " As ReturnType" for a Function.
    static std::string Header(const std::string& scope, const std::string& type,
                              const std::string& name, const std::string& arguments,
                              const std::string& returnType);
    // The argument list: the parameter declarations first, then the other arguments. `parameters`
    // and `arguments` hold items each followed by ", " (or ","); the list has no separator at
    // its end and no blanks around it.
    static std::string Arguments(const std::string& parameters, const std::string& arguments);
    // "n keystrokes saved !": n counts every character of the text, a line break as two.
    static std::string KeystrokeMessage(const std::string& text);
};

}  // namespace qv
