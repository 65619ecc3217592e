/*
 * Checks how generated VB code is put together from a body and its surrounding sections:
 * placeholder filling, trimming, the procedure wrapper, the function result line, declarations and
 * headers. A test fills a CodeSections and a CodeOptions and hands them with a body to
 * CodeAssembly::Assemble, whose optional result is empty when the user cancels. Layouts are
 * compared with literal text or fixture files, and CheckVb lists what it finds wrong, so an empty
 * list is the pass. Names such as oOrders come from the convention in force, so a ScopedNaming has
 * to stand before names are generated.
 */
#include "codegen/CodeAssembly.h"

#include <gtest/gtest.h>

#include "codegen/CodeLines.h"
#include "codegen/ProcedureResult.h"
#include "codegen/SqlRebuild.h"
#include "naming/NamingTestConventions.h"
#include "support/Fixture.h"
#include "platform/vb/ErrorTrap.h"
#include "support/VbChecker.h"
#include "support/VbEvaluator.h"

namespace qv {
namespace {

// A body with every placeholder, and sections for each of them.
const char* const kBody = "$CONSTANTS$\r\nlCount = 1\r\n\r\n$OBJECTSCLOSE$\r\n$OBJECTSNOTHING$\r\n";

// The constants, objectsClose and objectsNothing sections stay empty here, so the layouts built
// from this show just the text around the body and the declarations.
CodeSections Sections() {
    CodeSections sections;
    sections.before = "'before\r\n";
    sections.after = "'after\r\n";
    sections.declarations = "Dim lCount As Long\r\n";
    return sections;
}

// Leaves the error handler, status, timing and result value at their defaults for the test to
// switch on. The header is the complete first line and the name is passed apart from it, so the
// two have to agree.
CodeOptions Procedure(const std::string& header, const std::string& name, bool isFunction) {
    CodeOptions options;
    options.procedure = true;
    options.header = header;
    options.name = name;
    options.isFunction = isFunction;
    return options;
}

// The constants placeholder is matched together with its line end: in the third case the final
// $CONSTANTS$ has none and stays as it is. The two object placeholders are replaced alone, so
// "rs.Close" plus its own line end, followed by the line end of the body, gives the blank line
// expected in the second case. Line ends at both edges are trimmed last, which is why empty object
// sections leave no trace.
TEST(CodeAssembly, PlaceholdersAndTrimming) {
    test::ScopedNaming naming(test::ExampleConvention());
    struct Case {
        const char* what;
        std::string constants, close, nothing;
        const char* body;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{
             // An empty constants section takes its line with it; the others leave their line end.
             {"empty sections", "", "", "", kBody, "lCount = 1"},
             {"filled sections", "Const A = 1\r\n", "rs.Close\r\n", "Set rs = Nothing\r\n", kBody,
              "Const A = 1\r\nlCount = 1\r\n\r\nrs.Close\r\n\r\nSet rs = Nothing"},
             {"every occurrence, case-sensitive", "C\r\n", "", "",
              "$CONSTANTS$\r\n$CONSTANTS$\r\n$constants$\r\n$CONSTANTS$", "C\r\nC\r\n$constants$\r\n$CONSTANTS$"},
             {"leading and trailing line ends of any number", "", "", "",
              "\r\n\r\n\r\nx = 1\r\n\r\n\r\n", "x = 1"},
             {"nothing at all", "", "", "", "", ""},
         }) {
        CodeSections sections;
        sections.constants = c.constants;
        sections.objectsClose = c.close;
        sections.objectsNothing = c.nothing;
        const std::string text = CodeAssembly::Assemble(c.body, sections, CodeOptions{}).value();
        EXPECT_EQ(text, c.expected) << c.what;
    }
    EXPECT_EQ(CodeAssembly::KeystrokeMessage(""), "0 keystrokes saved !");
    // Line ends and tabs count as characters: a, CR, LF, tab and b make 5.
    EXPECT_EQ(CodeAssembly::KeystrokeMessage("a\r\n\tb"), "5 keystrokes saved !");
}

// The fixture pins the exact layout, while CheckVb guards against a fixture that was itself
// recorded from code that does not hold together.
TEST(CodeAssembly, WrapperLayouts) {
    test::ScopedNaming naming(test::ExampleConvention());
    struct Case {
        const char* fixture;
        CodeOptions options;
    };
    CodeOptions subWithHandler = Procedure("Public Sub CountOrders()", "CountOrders", false);
    subWithHandler.errorHandler = true;
    subWithHandler.status = subWithHandler.timing = true;
    CodeOptions function = Procedure("Private Function CountOrders() As Long", "CountOrders", true);
    function.resultValue = "lCount";
    CodeOptions objectFunction = Procedure("Public Function GetOrders() As Collection", "GetOrders", true);
    objectFunction.errorHandler = true;
    objectFunction.resultValue = "lCount";
    objectFunction.resultIsObject = true;
    // Timing without the status code and a result value for a Sub change nothing.
    CodeOptions plainSub = Procedure("Public Sub CountOrders()", "CountOrders", false);
    plainSub.timing = true;
    plainSub.resultValue = "lCount";
    for (const Case& c : std::vector<Case>{{"Sub-Handler-Timing.txt", subWithHandler},
                                           {"Function-Result.txt", function},
                                           {"Function-Handler-Object.txt", objectFunction},
                                           {"Sub-Plain.txt", plainSub}}) {
        CodeSections sections = Sections();
        const std::string text = CodeAssembly::Assemble("lCount = 1\r\n", sections, c.options).value();
        EXPECT_EQ(text, qvtest::ReadFixture(std::string("codegen/") + c.fixture)) << c.fixture;
        EXPECT_EQ(qvtest::CheckVb(text), std::vector<std::string>{}) << c.fixture;
    }
}

// ProcedureResult::For turns a choice into a result value and an object flag, and
// FunctionResultLine makes the assignment from them. An object needs Set; for other values the
// line keeps the blank that would follow Set, hence the leading space in " FindOrders = oOrders".
// An empty result value gives no line at all.
TEST(CodeAssembly, ResultLines) {
    test::ScopedNaming naming(test::ExampleConvention());
    clsRecordset orders;
    // These two rules supply the prefixes in the expected names: tblOrders becomes colOrders or
    // oOrders, and the module prefix "m" goes ahead of that as mcolOrders.
    test::AddRule(naming->Variables, "Collection", "col");
    test::AddRule(naming->Variables, "Object", "o");
    orders.sName("tblOrders");
    struct Case {
        const char* what;
        ProcedureResultChoice choice;
        const char* line;
    };
    // The choice holds a pointer to orders, which therefore has to outlive the cases.
    auto choice = [&](long code, const char* source, const char* type = "Single",
                      const char* scope = "Local", const char* prefix = "") {
        return ProcedureResultChoice{code, source, type, scope, prefix, &orders};
    };
    for (const Case& c : std::vector<Case>{
             {"find into a class object", choice(9, "Class"), "Set FindOrders = oOrders\r\n"},
             {"find into a UDT: no Set", choice(9, "UDT"), " FindOrders = oOrders\r\n"},
             {"first record into a class", choice(21, "Class"), "Set FindOrders = oOrders\r\n"},
             {"last record into a UDT", choice(22, "UDT"), " FindOrders = oOrders\r\n"},
             {"a collection of UDTs is an object", choice(14, "UDT", "Collection", "Local", "m"),
              "Set FindOrders = mcolOrders\r\n"},
             {"a collection of classes", choice(14, "Class", "Collection"),
              "Set FindOrders = colOrders\r\n"},
             {"a module collection is not returned", choice(14, "Class", "Collection", "Module"), ""},
             {"record count", choice(23, ""), " FindOrders = lRecordCount\r\n"},
             {"find into variables: no value", choice(9, "Variables"), ""},
             {"any other code: no value", choice(1, "Class"), ""},
         }) {
        CodeOptions options = Procedure("", "FindOrders", true);
        ProcedureResult::For(c.choice, options.resultValue, options.resultIsObject);
        EXPECT_EQ(CodeAssembly::FunctionResultLine(options), c.line) << c.what;
    }
}

// Names are compared without regard to case or type character, so "LINDEX&" repeats lIndex and is
// dropped. The declaration of sSQL gives way to the Dim in the body, since VB refuses a second one
// in the same scope. Comment lines declare nothing and are kept, even the one that reads like a
// Dim.
TEST(CodeAssembly, DeclarationsOncePerNameAndNoneTheBodyMakes) {
    test::ScopedNaming naming(test::ExampleConvention());
    CodeSections sections;
    sections.Declare("'Status variables");
    sections.Declare("Dim lIndex As Long");
    sections.Declare("Dim sSQL As String");
    sections.Declare("Dim lIndex As Long");
    sections.Declare("Dim LINDEX& As Long");
    sections.Declare("'Dim lIndex As Long");
    const std::string text =
        CodeAssembly::Assemble("Dim sSQL as String\r\nsSQL = \"\"\r\nlIndex = lIndex + 1\r\n", sections,
                               CodeOptions{})
            .value();
    EXPECT_EQ(text,
              "'Status variables\r\nDim lIndex As Long\r\n'Dim lIndex As Long\r\nDim sSQL as String\r\n"
              "sSQL = \"\"\r\nlIndex = lIndex + 1");
    EXPECT_EQ(qvtest::CheckVb(text), std::vector<std::string>{});
}

// A return type passed for a Sub is ignored. Arguments puts the parameters first and strips the
// trailing comma and outer blanks, so callers may build either list by appending "item, " each
// time.
TEST(CodeAssembly, HeaderAndArguments) {
    EXPECT_EQ(CodeAssembly::Header("Public", "Function", "FindCustomer", "lID As Long", "Boolean"),
              "Public Function FindCustomer(lID As Long) As Boolean");
    EXPECT_EQ(CodeAssembly::Header("Private", "Sub", "LoadAll", "", "Boolean"), "Private Sub LoadAll()");
    struct Case { const char* parameters; const char* arguments; const char* expected; };
    for (Case c : std::vector<Case>{
             {"", "", ""},
             {"dtFrom As Date, dtTo As Date, ", "", "dtFrom As Date, dtTo As Date"},
             {"dtFrom As Date, ", "sName As String, lID As Long, ", "dtFrom As Date, sName As String, lID As Long"},
             {"", "oOrders As tOrders,", "oOrders As tOrders"},
             {"", "  sName As String , ", "sName As String"},
         }) {
        EXPECT_EQ(CodeAssembly::Arguments(c.parameters, c.arguments), c.expected) << c.parameters << "|" << c.arguments;
    }
}

// Names with quotes, blanks and "$", and empty field and parameter lists, still give code the IDE
// accepts.
TEST(CodeAssembly, AwkwardNamesAndEmptyListsStillCompile) {
    test::ScopedNaming naming(test::ExampleConvention());
    clsRecordset table;
    table.sName("Order \"Details\" $");
    // SimpleName drops the quotes, blanks and "$", which could not stand in a procedure name; the
    // SQL below uses the full sName instead.
    CodeOptions options = Procedure("", "Find" + table.SimpleName(), true);
    options.header = CodeAssembly::Header("Public", "Function", options.name,
                                          CodeAssembly::Arguments("", ""), "Long");
    options.errorHandler = true;
    options.resultValue = "0";
    CodeSections sections;
    const std::string body = "$CONSTANTS$\r\n" +
                             SqlRebuild::Lines(CodeDialect::ADO, "SELECT * FROM [" + table.sName() + "]", true,
                                               sections) +
                             "$OBJECTSCLOSE$\r\n$OBJECTSNOTHING$\r\n";
    const std::string text = CodeAssembly::Assemble(body, sections, options).value();
    EXPECT_EQ(options.header, "Public Function FindOrderDetails() As Long");
    EXPECT_EQ(qvtest::CheckVb(text), std::vector<std::string>{}) << text;
    qvtest::VbEvaluator program;
    // Runs just the SQL building, from the first assignment up to the exit label. That label is
    // there because errorHandler is on, and the evaluated text shows that the doubled quotes come
    // back as single ones.
    program.Run(text.substr(text.find("sSQL = \"\""), text.find("FindOrderDetailsExit:") - text.find("sSQL = \"\"")));
    EXPECT_EQ(program.Text("sSQL"), "SELECT * FROM [Order \"Details\" $]");
}

TEST(CodeAssembly, CancelKeepsTheShownText) {
    // No "[All others]" rule: naming the timing variables fails.
    test::ScopedNaming naming(std::make_unique<clsNaming>());
    // Returning false cancels the assembly, which then yields no value instead of throwing, so the
    // caller can leave its displayed text alone.
    vb::ScopedErrorReporter cancel([](const vb::ErrorReport& report) {
        EXPECT_EQ(report.object, "frmCodeWizardDAO");
        EXPECT_EQ(report.procedure, "CodeCreate");
        return false;
    });
    CodeSections sections;
    CodeOptions options;
    options.dialect = CodeDialect::DAO;
    // Status has to be on as well: timing alone adds no code, so no timing variable would be named
    // and nothing would fail.
    options.status = options.timing = true;
    EXPECT_FALSE(CodeAssembly::Assemble("x = 1\r\n", sections, options).has_value());
}

}  // namespace
}  // namespace qv
