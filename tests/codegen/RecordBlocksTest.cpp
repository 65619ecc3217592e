/*
 * Checks the loop text put around code that walks a recordset. The opening and closing lines come
 * from two separate calls given the same type number and end-of-file expression, so each type is
 * tested as a pair, then joined around a MoveNext and passed to the VB checker.
 */
#include "codegen/RecordBlocks.h"

#include <gtest/gtest.h>

#include "support/VbChecker.h"

namespace qv {
namespace {

TEST(RecordBlocks, LoopForms) {
    struct Case { int type; const char* start; const char* end; };
    // Only types 1 to 5 give a loop; 0, 6 and -1 give empty text at both ends.
    for (Case c : std::vector<Case>{{0, "", ""},
                                    {1, "While rs.EOF = False", "Wend"},
                                    {2, "Do While rs.EOF = False", "Loop"},
                                    {3, "Do Until rs.EOF = True", "Loop"},
                                    {4, "Do ", "Loop While rs.EOF = False"},
                                    {5, "Do ", "Loop Until rs.EOF = True"},
                                    {6, "", ""},
                                    {-1, "", ""}}) {
        const std::string start = RecordBlocks::LoopStart(c.type, "rs.EOF");
        const std::string end = RecordBlocks::LoopEnd(c.type, "rs.EOF");
        // The comparison is exact, so the blank after "Do" in types 4 and 5 counts.
        EXPECT_EQ(start, c.start) << c.type;
        EXPECT_EQ(end, c.end) << c.type;
        // Each form is a balanced loop with its test at one end only.
        if (c.type >= 1 && c.type <= 5) {
            EXPECT_EQ(qvtest::CheckVb(start + "\r\n\trs.MoveNext\r\n" + end, {true, {"rs"}}),
                      std::vector<std::string>{})
                << c.type;
        }
    }
    EXPECT_EQ(RecordBlocks::UpdateLine("rsOrders"), "rsOrders.Update\r\n");
}

}  // namespace
}  // namespace qv
