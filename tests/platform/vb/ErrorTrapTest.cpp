/*
 * Checks error traps that run a procedure statement by statement and decide after each failure
 * whether to go on. A failing statement goes first to a handler registered for its number, if
 * there is one, and otherwise to the installed reporter, whose answer of true continues and false
 * cancels. The tests install a scripted reporter for their own duration and then look at what it
 * was shown and which statements ran. The final test adds a cancel scope, which carries a Cancel
 * from one routine's trap to the traps that follow.
 */
#include "platform/vb/ErrorTrap.h"

#include "platform/vb/CancelScope.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A reporter that answers from a script and records what it was shown.
struct ScriptedReporter {
    std::vector<bool> answers;
    std::vector<vb::ErrorReport> seen;
    // The returned function holds a pointer to this object, so the object must outlive the
    // installed reporter. The tests declare the script before the scoped reporter, which is
    // therefore destroyed first.
    vb::ErrorReporter Reporter() {
        return [this](const vb::ErrorReport& r) {
            seen.push_back(r);
            // The n-th report takes the n-th answer; at() throws if there are more reports than
            // answers.
            bool answer = answers.at(seen.size() - 1);
            return answer;
        };
    }
};

// Runs five trapped statements, of which the second and fourth raise. The result is kept outside
// the lambdas, so a cancel still returns the last value set: if the first report is answered with
// false, statements 3 to 5 are skipped and 1 comes back. A 99 in the list would mean that a
// statement ran on past its own Raise.
int Procedure(std::vector<int>& ran) {
    int result = 0;
    vb::ErrorTrap trap("basTest", "Procedure");
    trap([&] { ran.push_back(1); result = 1; });
    trap([&] { vb::Raise(53); ran.push_back(99); });
    trap([&] { ran.push_back(3); result = 3; });
    trap([&] { vb::Raise(5, "second"); });
    trap([&] { ran.push_back(5); result = 5; });
    return result;
}

}  // namespace

TEST(ErrorTrap, ContinueResumesWithTheNextStatementAndReportsTheFailure) {
    ScriptedReporter script{{true, true}, {}};
    vb::ScopedErrorReporter scoped(script.Reporter());
    std::vector<int> ran;
    EXPECT_EQ(Procedure(ran), 5);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 5}));
    ASSERT_EQ(script.seen.size(), 2u);
    EXPECT_EQ(script.seen[0].object, "basTest");
    EXPECT_EQ(script.seen[0].procedure, "Procedure");
    EXPECT_EQ(script.seen[0].number, 53);
    EXPECT_EQ(script.seen[0].description, "File not found");
    EXPECT_GT(script.seen[0].line, 0);
    EXPECT_EQ(script.seen[1].description, "second");
    // The reports carry source lines, so the later of the two failing statements must have the
    // larger number.
    EXPECT_GT(script.seen[1].line, script.seen[0].line);
}

TEST(ErrorTrap, CancelLeavesWithThePartialResult) {
    ScriptedReporter script{{false}, {}};
    vb::ScopedErrorReporter scoped(script.Reporter());
    std::vector<int> ran;
    EXPECT_EQ(Procedure(ran), 1);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_EQ(script.seen.size(), 1u);
}

TEST(ErrorTrap, IgnoredStatementsFailSilently) {
    ScriptedReporter script{{}, {}};
    vb::ScopedErrorReporter scoped(script.Reporter());
    vb::ErrorTrap trap("basTest", "Ignoring");
    int after = 0;
    // Ignore returns false for a failure and keeps its number in LastError, but does not cancel
    // the trap, so the next statement still runs. The script has no answers because the reporter
    // must not be called.
    EXPECT_FALSE(trap.Ignore([] { vb::Raise(91); }));
    EXPECT_EQ(trap.LastError(), 91);
    trap([&] { after = 1; });
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(script.seen.empty());
}

TEST(ErrorTrap, HandlersFilterKnownNumbersBeforeTheReporter) {
    ScriptedReporter script{{true}, {}};
    vb::ScopedErrorReporter scoped(script.Reporter());
    vb::ErrorTrap trap("basTest", "Filtering");
    std::vector<long> handled;
    // Handle returns the trap, so calls can be chained. ResumeNext settles 457 without a report,
    // while Report passes 9 on to the reporter.
    trap.Handle(457, [&](const vb::Error& e) { handled.push_back(e.Number()); return vb::ErrorTrap::Handled::ResumeNext; })
        .Handle(9, [&](const vb::Error&) { return vb::ErrorTrap::Handled::Report; });
    trap([] { vb::Raise(457); });
    trap([] { vb::Raise(9); });
    EXPECT_EQ(handled, (std::vector<long>{457}));
    ASSERT_EQ(script.seen.size(), 1u);
    EXPECT_EQ(script.seen[0].number, 9);
    // A handler may be added after statements have run and applies to the later ones. Exit cancels
    // the trap from within the handler.
    trap.Handle(13, [](const vb::Error&) { return vb::ErrorTrap::Handled::Exit; });
    trap([] { vb::Raise(13); });
    EXPECT_TRUE(trap.Cancelled());
}

TEST(ErrorTrap, AnUntrappedCalleePassesItsErrorToTheCaller) {
    ScriptedReporter script{{true}, {}};
    vb::ScopedErrorReporter scoped(script.Reporter());
    // This has no trap of its own, so its error unwinds into the caller's statement and the report
    // names the caller.
    auto untrapped = [] { vb::Raise(76); };
    vb::ErrorTrap trap("basCaller", "Caller");
    bool after = false;
    trap([&] { untrapped(); });
    trap([&] { after = true; });
    ASSERT_EQ(script.seen.size(), 1u);
    EXPECT_EQ(script.seen[0].procedure, "Caller");
    EXPECT_EQ(script.seen[0].description, "Path not found");
    EXPECT_TRUE(after);
}

TEST(ErrorTrap, ForeignExceptionsBecomeInternalErrors) {
    ScriptedReporter script{{true}, {}};
    vb::ScopedErrorReporter scoped(script.Reporter());
    vb::ErrorTrap trap("basTest", "Foreign");
    // An exception that is not a VB error is caught as well and reported as number 51.
    trap([] { throw std::runtime_error("boom"); });
    ASSERT_EQ(script.seen.size(), 1u);
    EXPECT_EQ(script.seen[0].number, 51);
}

// Three routines that trap their own errors, run one after the other in a cancel scope as a code
// generator runs its blocks; each fails once. From the first Cancel on nobody is asked again inside
// the scope, and after the scope the reporter is asked as before.
TEST(CancelScope, TheFirstCancelEndsTheWorkAndIsAskedOnce) {
    struct Case {
        std::vector<bool> answers;  // the last one for the report after the scope
        std::size_t shownInside;
        bool cancelled;
    };
    for (const Case& c : {Case{{true, true, true, true}, 3, false}, Case{{false, true}, 1, true},
                          Case{{true, false, true}, 2, true}}) {
        ScriptedReporter script{c.answers, {}};
        vb::ScopedErrorReporter scoped(script.Reporter());
        // Each call builds a new trap, so only the scope can remember a Cancel between routines.
        const auto routine = [] {
            vb::ErrorTrap trap("basTest", "Block");
            trap([] { vb::Raise(5); });
        };
        {
            vb::CancelScope scope;
            // With the answers true, false, true, the first routine continues, the second cancels
            // and the third fails without a report, so two are shown. The last answer is left for
            // the routine after the scope.
            for (int i = 0; i < 3; ++i) routine();
            EXPECT_EQ(script.seen.size(), c.shownInside);
            EXPECT_EQ(scope.Cancelled(), c.cancelled);
        }
        routine();
        EXPECT_EQ(script.seen.size(), c.shownInside + 1);
    }
}
