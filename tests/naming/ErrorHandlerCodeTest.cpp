/*
 * Checks the three pieces of error handling code made for a procedure: the On Error line, the exit
 * label and the handler block, which is compared with a fixture file for two naming conventions.
 */
#include "naming/ErrorHandlerCode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "naming/NamingTestConventions.h"

namespace qv {
namespace {

std::string ReadFixture(const std::string& name) {
    // Binary mode keeps the CR LF pairs, which text mode would change on Windows.
    std::ifstream in(std::string(QV_FIXTURES) + "/naming/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct HandlerCase {
    const char* what;
    // A function and not an object, since ScopedNaming takes over the convention it is given.
    std::unique_ptr<clsNaming> (*convention)();
    const char* name;
    const char* type;
    const char* expectedBlock;
};

TEST(ErrorHandlerCode, ThreePiecesByteForByteUnderTwoConventions) {
    for (const HandlerCase& c : {HandlerCase{"s prefix", test::ExampleConvention, "Main", "Sub",
                                             "ErrorHandler-Main-Sub.txt"},
                                 HandlerCase{"str prefix, $ suffix", test::SecondConvention,
                                             "GetOrders", "Function",
                                             "ErrorHandler-GetOrders-Function.txt"}}) {
        test::ScopedNaming naming(c.convention());
        // The old contents must be replaced, not added to.
        std::string onError = "old", exitLabel = "old", block = "old";
        basStringFunctions::ErrorHandlerCode(c.name, c.type, onError, exitLabel, block);
        EXPECT_EQ(onError, std::string("On Error Goto ") + c.name + "Error") << c.what;
        EXPECT_EQ(exitLabel, std::string(c.name) + "Exit:\r\n") << c.what;
        std::string expected = ReadFixture(c.expectedBlock);
        // A missing fixture reads as empty text, so it is reported here by name.
        ASSERT_FALSE(expected.empty()) << c.expectedBlock;
        EXPECT_EQ(block, expected) << c.what;
    }
}

}  // namespace
}  // namespace qv
