// The "Connection options" page: the cursor and lock options each function code allows and the
// one it selects, the command types by provider and object kind, the boxes the user cleared, and
// the status code that needs a record count.
#include <gtest/gtest.h>

#include "adowizard/ConnectionOptionRules.h"
#include "adowizard/WizardFixture.h"
#include "host/ctlOption.h"

namespace qv {
namespace {

using Options = std::vector<int>;

// Brings the wizard to page 5 and reads the option buttons there. A test calls ToFunctionPage once
// and then EnterWith for each function code. The same wizard goes on from case to case, so what an
// earlier entry left behind is part of the test.
class ConnectionOptionsTest : public qvtest::WizardFixture {
protected:
    // Enters page 5 from page 3 with function code `code`.
    void EnterWith(int code, const std::string& variableType = "") {
        while (wizard.CurrentStep() > 3) wizard.cmdNavBack.Click();
        // The chooser's answers have to be set before Next is clicked, because the wizard asks for
        // them on its way to page 5.
        chooser.sub = code;
        chooser.variableType = variableType;
        wizard.SetParametersStep(false);
        wizard.cmdNavNext.Click();
        // Page 4 may or may not be on the way, so the second click is made just when the wizard
        // stops there.
        if (wizard.CurrentStep() == 4) wizard.cmdNavNext.Click();
        // A failed ASSERT leaves this helper but not the test that called it, so the checks that
        // follow still run; the code in the message tells which entry failed.
        ASSERT_EQ(wizard.CurrentStep(), 5) << code;
    }
    // Takes the accessor as a member pointer, so one helper serves the cursor, lock and command
    // type buttons. Both bounds are included: with 0 to 3 and buttons 1 and 3 enabled, the result
    // is {1, 3}.
    Options Enabled(ui::OptionButton& (frmCodeWizardADO::*option)(int) const, int first, int last) {
        Options on;
        for (int i = first; i <= last; ++i)
            if ((wizard.*option)(i).Enabled()) on.push_back(i);
        return on;
    }
    // OptionSelected also hands back a caption, which is dropped here. The number is -1 when the
    // group's box is cleared.
    int Selected(ctlOption& group) {
        std::string caption;
        return group.OptionSelected(caption);
    }
};

TEST_F(ConnectionOptionsTest, CursorAndLockOptionsByFunctionCode) {
    // An empty list means that the group offers nothing; the selection beside it is then not
    // compared.
    struct Case {
        int code;
        const char* variableType;
        Options cursors;
        int cursor;
        Options locks;
        int lock;
    };
    const Options all{0, 1, 2, 3};
    // Code 14 stands here twice because the variable type matters too: "Single" allows all four
    // cursors and selects 0, while "Array" allows 1 and 3 and selects 1.
    const Case cases[] = {
        {1, "", all, 0, {1, 2, 3}, 1},
        {3, "", all, 0, {1, 2, 3}, 1},
        {2, "", {}, 0, {}, 0},
        {9, "", {1, 2, 3}, 1, {1, 2, 3}, 1},
        {12, "", {1, 2, 3}, 1, {1, 2, 3}, 1},
        {13, "", all, 0, all, 0},
        {14, "Single", all, 0, all, 0},
        {14, "Array", {1, 3}, 1, all, 0},
        {21, "", all, 0, all, 0},
        {18, "", all, 0, {1, 2, 3}, 1},
        {19, "", all, 0, {1, 2, 3}, 1},
        {20, "", {1, 2, 3}, 1, {1, 2, 3}, 1},
        {22, "", {1, 2, 3}, 1, all, 0},
        {23, "", {1, 3}, 1, all, 0},
        {24, "", {}, 1, {}, 0},
    };
    // The function page is reached once for the whole table. Code 2 switches both groups off and
    // code 9 comes right after it, so the options also have to come back on.
    ToFunctionPage(SqliteString());
    for (const Case& c : cases) {
        EnterWith(c.code, c.variableType);
        EXPECT_EQ(Enabled(&frmCodeWizardADO::optCursorType, 0, 3), c.cursors) << c.code << c.variableType;
        EXPECT_EQ(Enabled(&frmCodeWizardADO::optLockType, 0, 3), c.locks) << c.code << c.variableType;
        if (!c.cursors.empty()) {
            EXPECT_EQ(Selected(wizard.ctlOptionCursorType), c.cursor) << c.code;
        }
        if (!c.locks.empty()) {
            EXPECT_EQ(Selected(wizard.ctlOptionLockType), c.lock) << c.code;
        }
        EXPECT_EQ(wizard.ctlOptionCursorType.Enabled(), !c.cursors.empty()) << c.code;
    }
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

TEST_F(ConnectionOptionsTest, AClearedBoxKeepsItsOptionsOffAndTheSelection) {
    ToFunctionPage(SqliteString());
    EnterWith(9);
    ASSERT_EQ(Selected(wizard.ctlOptionCursorType), 1);
    wizard.ctlOptionCursorType.chk.Click();
    ASSERT_EQ(wizard.ctlOptionCursorType.Value(), 0);
    // With the box ticked, code 13 would enable all four cursors and select 0. With it cleared,
    // the buttons stay off, button 1 keeps its mark from code 9, and the group as a whole reports
    // no selection.
    EnterWith(13);
    EXPECT_EQ(Enabled(&frmCodeWizardADO::optCursorType, 0, 3), Options{});
    EXPECT_TRUE(wizard.optCursorType(1).Value());
    EXPECT_EQ(Selected(wizard.ctlOptionCursorType), -1);
}

TEST_F(ConnectionOptionsTest, CommandTypeByProviderAndKind) {
    struct Case {
        const char* provider;
        int kind;
        bool refreshed;
        Options on;
        int selected;
    };
    // Provider names are matched by letter case: "SQLOLEDB" with kind 2 leaves 3 alone, while
    // "sqloledb" gets the same answer as an unknown provider, all four with 4 selected. For Jet
    // 3.51 and kind 2, refreshed parameters cut {1, 4} down to {1}.
    const Case cases[] = {
        {"Microsoft.Jet.OLEDB.3.51", 0, false, {1, 2, 4}, 2},
        {"Microsoft.Jet.OLEDB.3.51", 1, false, {1, 2, 4}, 2},
        {"Microsoft.Jet.OLEDB.3.51", 2, false, {1, 4}, 1},
        {"Microsoft.Jet.OLEDB.3.51", 2, true, {1}, 1},
        {"Microsoft.Jet.OLEDB.3.51", 3, false, {1, 2, 3, 4}, 2},
        {"Microsoft.Jet.OLEDB.4.0", 0, false, {1, 2, 4}, 1},
        {"Microsoft.Jet.OLEDB.4.0", 1, false, {1, 2, 3, 4}, 3},
        {"Microsoft.Jet.OLEDB.4.0", 2, true, {1, 3, 4}, 3},
        {"Microsoft.Jet.OLEDB.4.0", 3, false, {1, 2, 3, 4}, 4},
        {"SQLOLEDB", 0, false, {1, 2, 4}, 1},
        {"SQLOLEDB.1", 1, false, {1, 2, 4}, 1},
        {"SQLOLEDB", 2, false, {3}, 3},
        {"MSDASQL", 2, false, {3}, 3},
        {"MSDASQL.1", 0, false, {1, 2, 4}, 1},
        {"MSDASQL.1", 3, false, {1, 2, 3, 4}, 4},
        {"sqloledb", 2, false, {1, 2, 3, 4}, 4},
        {"Quorvanta.SQLite", 0, false, {1, 2, 3, 4}, 4},
    };
    for (const Case& c : cases) {
        const auto types = ConnectionOptionRules::CommandTypesFor(c.provider, c.kind, c.refreshed);
        EXPECT_EQ(types.on, c.on) << c.provider << " kind " << c.kind;
        EXPECT_EQ(types.selected, c.selected) << c.provider << " kind " << c.kind;
    }
    // The two Jet names are refused just in this spelling; the one in small letters is offered the
    // refresh like other providers.
    for (const auto& [provider, offered] :
         {std::pair{"Microsoft.Jet.OLEDB.4.0", false}, std::pair{"Microsoft.Jet.OLEDB.3.51", false},
          std::pair{"microsoft.jet.oledb.4.0", true}, std::pair{"SQLOLEDB", true}, std::pair{"MSDASQL", true}})
        EXPECT_EQ(ConnectionOptionRules::ParametersRefreshOffered(provider), offered) << provider;
}

TEST_F(ConnectionOptionsTest, CommandTypesOnARealJetFile) {
    ToFunctionPage(JetString());
    EnterWith(13);
    EXPECT_EQ(Enabled(&frmCodeWizardADO::optRecordset, 1, 4), (Options{1, 2, 4}));
    EXPECT_TRUE(wizard.optRecordset(1).Value());
    while (wizard.CurrentStep() > 2) wizard.cmdNavBack.Click();
    // The object is chosen on page 2, hence the walk back. "Order Lines" gave the Jet 4.0 answer
    // for kind 0 in the table above, and "Big Lines" has to give the one for kind 1.
    ChooseObject("Big Lines");
    wizard.cmdNavNext.Click();
    EnterWith(13);
    EXPECT_EQ(Enabled(&frmCodeWizardADO::optRecordset, 1, 4), (Options{1, 2, 3, 4}));
    EXPECT_TRUE(wizard.optRecordset(3).Value());
}

TEST_F(ConnectionOptionsTest, FindByQueryAndProcedureCodesDisableTheCommandTypes) {
    ToFunctionPage(SqliteString());
    EnterWith(13);
    EXPECT_TRUE(wizard.ctlOptionRecordsetOption.Enabled());
    EXPECT_TRUE(wizard.optRecordset(4).Value());
    // Moves the choice away from the 4 that the page selected, so that the check after code 25 can
    // tell an untouched option from one set again.
    wizard.optRecordset(2).SetValue(true);
    EnterWith(25);
    EXPECT_FALSE(wizard.ctlOptionRecordsetOption.Enabled());
    EXPECT_TRUE(wizard.optRecordset(2).Value()) << "no option changed";
    chooser.findMethod = "Query:By Name";
    // Code 9 is entered twice, so it is the start of findMethod that decides: "Query:" disables
    // the group, yet sets the choice back to 4, and "Find:" enables it.
    EnterWith(9);
    EXPECT_FALSE(wizard.ctlOptionRecordsetOption.Enabled());
    EXPECT_TRUE(wizard.optRecordset(4).Value());
    chooser.findMethod = "Find:Name";
    EnterWith(9);
    EXPECT_TRUE(wizard.ctlOptionRecordsetOption.Enabled());
}

TEST_F(ConnectionOptionsTest, StatusCodeNeedsACursorThatCounts) {
    ToFunctionPage(SqliteString());
    struct Case {
        int cursor;  // -1: the box cleared
        bool allowed;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, true}, Case{-1, false}}) {
        // Code 13 allows all four cursors, so each of them can be picked in turn.
        EnterWith(13);
        if (c.cursor < 0) {
            wizard.ctlOptionCursorType.chk.Click();
        } else {
            wizard.optCursorType(c.cursor).SetValue(true);
        }
        wizard.cmdNavNext.Click();
        ASSERT_EQ(wizard.CurrentStep(), 7);
        // Switched on in the round for cursor 1, the status option must not count in the next
        // round, for cursor 2: StatusWanted has to be false there although nothing here switched
        // it off.
        if (c.allowed) wizard.ctlOptionStatus.SetValue(1);
        EXPECT_EQ(wizard.ctlOptionStatus.Enabled(), c.allowed) << c.cursor;
        EXPECT_EQ(wizard.StatusWanted(), c.allowed) << c.cursor;
        // A cleared box stays cleared when the page is entered again, so it is ticked here to keep
        // this round from affecting a later one.
        if (c.cursor < 0) wizard.ctlOptionCursorType.SetValue(1);
    }
}

}  // namespace
}  // namespace qv
