/*
 * Checks the evaluator against one fixed set of bound variables. The first test runs a block of
 * assignments that keep extending one variable and reads the finished text back. The second goes
 * through expressions that must be refused and tells three refusals apart: a regional conversion,
 * a Null given to a function, and input the evaluator does not take. Each test gets its own
 * evaluator from the same helper, so assignments do not carry over.
 */
#include "support/VbEvaluator.h"

#include <gtest/gtest.h>

#include "platform/vb/Error.h"
#include "support/VbErrors.h"

namespace qvtest {
namespace {

// Regional conversions stay off here, which the refusal test depends on. lCount& is bound with its
// type character and also read as lCount.
VbEvaluator Bound() {
    VbEvaluator e;
    e.Bind("lCount&", VbValue::Number(-7));
    e.Bind("dblRate", VbValue::Number(1.5));
    e.Bind("dtShipped", VbValue::Date(vb::DateSerial(2026, 1, 5)));
    e.Bind("bPaid", VbValue::Boolean(true));
    e.Bind("sName", VbValue::Text("O'Brien"));
    e.Bind("vNotes", VbValue::Null());
    return e;
}

TEST(VbEvaluator, BuildsTextAsTheGeneratedProgramWould) {
    VbEvaluator e = Bound();
    e.Run("sSQL = \"\"\r\n"
          "sSQL = sSQL & \"SELECT * \" _\r\n"
          "    & \"WHERE [A] = \" & Trim$(Str$(lCount&)) & \" AND [B] = '\" & Replace(sName, \"'\", \"''\") & \"'\"\r\n"
          "' a comment line\r\n"
          "\r\n"
          "sSQL = sSQL & \" AND [C] = \" & Format$(dtShipped, \"\\#mm\\/dd\\/yyyy hh\\:nn\\:ss\\#\")\r\n"
          "sSQL = sSQL & \" AND [D] = \" & IIf(bPaid, \"True\", \"False\") & \" AND [E] = '\" & "
          "Replace(\"\" & vNotes, \"'\", \"''\") & \"'\" & vbCrLf\r\n");
    EXPECT_EQ(e.Text("SSQL$"),
              "SELECT * WHERE [A] = -7 AND [B] = 'O''Brien' AND [C] = #01/05/2026 00:00:00# "
              "AND [D] = True AND [E] = ''\r\n");
    // Str$ keeps a place for the sign, so 1.5 gives " 1.5" with a leading blank, while -7 above
    // needs no trimming.
    EXPECT_EQ(e.Evaluate("Str$(dblRate) & \"\"\"\" & vbTab").text, " 1.5\"\t");
}

TEST(VbEvaluator, RefusesWhatDependsOnTheRegionalSettingsOrFailsOnNull) {
    VbEvaluator e = Bound();
    for (const char* expression : {"\"x\" & dblRate", "\"x\" & dtShipped", "\"x\" & bPaid",
                                   "Format(dblRate)", "Format$(dtShipped)", "CStr(lCount)",
                                   "Str$(sName)", "Trim$(dblRate)"}) {
        EXPECT_THROW(e.Evaluate(expression), LocaleDependent) << expression;
    }
    for (const char* expression : {"Replace(vNotes, \"'\", \"''\")", "Trim$(Str$(vNotes))",
                                   "Format$(vNotes, \"0\")"}) {
        EXPECT_EQ(ErrorNumberOf([&] { e.Evaluate(expression); }), vb::err::InvalidUseOfNull)
            << expression;
    }
    // "&" takes Null as an empty text; only the functions raise error 94.
    EXPECT_EQ(e.Evaluate("\"x\" & vNotes").text, "x");
    EXPECT_THROW(e.Run("If x = 1 Then"), std::invalid_argument);
    EXPECT_THROW(e.Evaluate("sUnbound"), std::invalid_argument);
}

}  // namespace
}  // namespace qvtest
