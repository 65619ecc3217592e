// The text rendering of a form.
#include "UiTestFixture.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"

namespace {

using uitest::UiTest;

TEST_F(UiTest, RenderShowsTheShownControlsInTabOrderWithTheirValues) {
    ui::Form form("frmSmall", "Small form");
    // Added first but rendered last: the tab index set further down moves it behind the rest.
    auto& ok = form.Add<ui::CommandButton>("cmdOK");
    ok.SetCaption("OK");
    ok.SetDefault(true);
    auto& label = form.Add<ui::Label>("lblName");
    label.SetCaption("&Name:");
    auto& name = form.Add<ui::TextBox>("txtName");
    name.SetText("Orders");
    auto& password = form.Add<ui::TextBox>("txtPassword");
    password.SetPasswordChar("*");
    // Rendered as one password character per letter, so "abc" shows as "***" and the text itself
    // stays out of the output.
    password.SetText("abc");
    auto& frame = form.Add<ui::Frame>("fraKind");
    frame.SetCaption("Kind");
    for (int i = 0; i < 2; ++i) {
        auto& option = form.AddElement<ui::OptionButton>("optKind", i);
        option.SetCaption(i == 0 ? "Table" : "View");
        // Being in the frame puts the options below it, two columns further in, and makes them one
        // group.
        option.SetContainer(&frame);
    }
    form.Get<ui::OptionButton>("optKind", 1).SetValue(true);
    auto& check = form.Add<ui::CheckBox>("chkSystem");
    check.SetCaption("&Show system objects");
    check.SetValue(ui::checkvalue::Checked);
    check.SetEnabled(false);
    auto& list = form.Add<ui::ListBox>("lstFields");
    for (const char* field : {"ID", "Name"}) list.AddItem(field);
    list.SetListIndex(1);
    auto& combo = form.Add<ui::ComboBox>("cmbScope");
    combo.SetStyle(ui::combostyle::DropDownList);
    for (const char* scope : {"Private", "Public"}) combo.AddItem(scope);
    combo.SetListIndex(0);
    auto& code = form.Add<ui::TextBox>("txtCode");
    code.SetMultiLine(true);
    code.SetLocked(true);
    // The line break splits the text into two rendered lines, each behind its own "| ".
    code.SetText("Dim a\r\nDim b");
    // This label and the timer after it must leave no line in the output: one is hidden, the other
    // has nothing to show.
    form.Add<ui::Label>("lblHidden").SetVisible(false);
    form.Add<ui::Timer>("tmrTick");
    // Far above the number of controls, which simply means last in tab order.
    ok.SetTabIndex(99);
    // Showing the form sets the focus, which Render marks with ">". The label comes first in tab
    // order but cannot take the focus, so txtName gets it.
    form.Show();

    // The whole text is compared, so spacing counts as well: in lists "*" marks the selected
    // entry, and the other entries keep the same indent.
    EXPECT_EQ(form.Render(),
              "Form frmSmall \"Small form\"\n"
              "   Label lblName \"&Name:\"\n"
              ">  TextBox txtName \"Orders\"\n"
              "   TextBox txtPassword \"***\"\n"
              "   Frame fraKind \"Kind\"\n"
              "     OptionButton optKind(0) ( ) \"Table\"\n"
              "     OptionButton optKind(1) (*) \"View\"\n"
              "   CheckBox chkSystem [x] \"&Show system objects\" [disabled]\n"
              "   ListBox lstFields\n"
              "       ID\n"
              "     * Name\n"
              "   ComboBox cmbScope \"Private\"\n"
              "     * Private\n"
              "       Public\n"
              "   TextBox txtCode [locked]\n"
              "     | Dim a\n"
              "     | Dim b\n"
              "   CommandButton cmdOK \"OK\" [default]\n");
}

}  // namespace
