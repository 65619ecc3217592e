// Forms: life (Load, Show, QueryUnload), modal show answered by the scripted prompts, focus and
// the keyboard (Tab, Enter on the Default button, Esc on the Cancel button, KeyPress).
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Error.h"

namespace {

using uitest::UiTest;

// A small login form: user name, password, OK (Default) and Cancel (Cancel) buttons.
class LoginForm : public ui::Form {
public:
    LoginForm() : Form("frmLogin", "Password") {
        auto& userLabel = AddElement<ui::Label>("lblLabels", 0);
        userLabel.SetCaption("&User Name:");
        // Tab order follows the order of creation, so the user name box gets the focus first and
        // the password box comes next.
        userName = &Add<ui::TextBox>("txtUserName");
        auto& passwordLabel = AddElement<ui::Label>("lblLabels", 1);
        passwordLabel.SetCaption("&Password:");
        password = &Add<ui::TextBox>("txtPassword");
        password->SetPasswordChar("*");
        auto& ok = Add<ui::CommandButton>("cmdOK");
        ok.SetCaption("OK");
        ok.SetDefault(true);
        auto& cancel = Add<ui::CommandButton>("cmdCancel");
        cancel.SetCaption("Cancel");
        cancel.SetCancel(true);
        // Both buttons hide the form instead of unloading it: that ends a modal Show and still
        // leaves the result and the typed texts for the caller to read.
        ok.OnClick.Connect([this] {
            OK = true;
            Hide();
        });
        cancel.OnClick.Connect([this] {
            OK = false;
            Hide();
        });
        OnLoad.Connect([this] { ++loads; });
    }

    // The form owns these controls; the pointers are good for as long as it lives.
    ui::TextBox* userName;
    ui::TextBox* password;
    bool OK = false;
    int loads = 0;
};

TEST_F(UiTest, ModalShowReturnsWhenTheScriptedUserPressesEnter) {
    LoginForm login;
    // The script runs inside Show, at the point where a real user would be awaited, so checks on
    // the modal state have to be made in here.
    prompts.ExpectModal("frmLogin", [](ui::Form& form) {
        EXPECT_TRUE(form.ShownModally());
        EXPECT_EQ(ui::Screen::ActiveForm(), &form);
        // The tab character moves the focus as the key would, so "secret" lands in the password
        // box.
        form.TypeText("alice\tsecret");
        form.SendKey(ui::key::Return);
    });
    login.Show(ui::showmode::Modal);
    EXPECT_TRUE(login.OK);
    EXPECT_EQ(login.userName->Text(), "alice");
    EXPECT_EQ(login.password->Text(), "secret");
    EXPECT_FALSE(login.Visible());
    EXPECT_TRUE(login.Loaded());
    EXPECT_FALSE(login.ShownModally());
}

TEST_F(UiTest, ModalShowTakesOneScriptedStepAtATimeUntilTheFormIsHidden) {
    LoginForm login;
    // Starts out true, so that a false afterwards proves the Cancel handler ran.
    login.OK = true;
    // The first step leaves the form visible, so Show asks for another; Escape in the second hides
    // the form and lets Show return.
    prompts.ExpectModal("frmLogin", [](ui::Form& form) { form.TypeText("bob"); })
        .ExpectModal("frmLogin", [](ui::Form& form) { form.SendKey(ui::key::Escape); });
    login.Show(ui::showmode::Modal);
    EXPECT_FALSE(login.OK);
    EXPECT_EQ(login.userName->Text(), "bob");
    EXPECT_EQ(prompts.Asked().size(), 2u);
}

TEST_F(UiTest, ModalShowRunsPostedWorkBeforeAskingTheUser) {
    LoginForm login;
    login.OnLoad.Connect([&] {
        // Posted during Load and run before the first scripted step, which is why the script
        // already finds the text in the box.
        ui::EventLoop::Instance().Post([&] { login.userName->SetText("posted"); });
    });
    prompts.ExpectModal("frmLogin", [](ui::Form& form) {
        EXPECT_EQ(form.Get<ui::TextBox>("txtUserName").Text(), "posted");
        form.Get<ui::CommandButton>("cmdOK").Click();
    });
    login.Show(ui::showmode::Modal);
    EXPECT_TRUE(login.OK);
}

TEST_F(UiTest, AQuestionAskedFromAModalFormIsAnsweredInTurn) {
    LoginForm login;
    int answer = 0;
    login.Get<ui::CommandButton>("cmdOK").OnClick.Connect([&] {
        answer = ui::MsgBox("Remember the password?", ui::msgbox::YesNo, "Login");
    });
    // The message box comes up while the Return key of the modal step is still being handled, so
    // its answer is queued behind that step.
    prompts.ExpectModal("frmLogin", [](ui::Form& form) { form.SendKey(ui::key::Return); })
        .ExpectMsgBox("Remember", ui::msgbox::No);
    login.Show(ui::showmode::Modal, nullptr);
    EXPECT_EQ(answer, ui::msgbox::No);
    EXPECT_EQ(prompts.LastMsgBox().buttons, ui::msgbox::YesNo);
    EXPECT_EQ(prompts.LastMsgBox().title, "Login");
}

TEST_F(UiTest, AnUnexpectedModalFormFailsAndStopsTheShow) {
    std::vector<std::string> failures;
    // These prompts expect nothing and report to a list of the test's own, so the failure provoked
    // here does not fail the test itself.
    ui::ScriptedPrompts strict([&](const std::string& f) { failures.push_back(f); });
    ui::ScopedPrompts use(strict);
    LoginForm login;
    EXPECT_THROW(login.Show(ui::showmode::Modal), ui::UnexpectedQuestion);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("frmLogin"), std::string::npos);
    // The exception leaves through Show, which must still end the modal state on the way out.
    EXPECT_FALSE(login.ShownModally());
}

TEST_F(UiTest, ShowingAShownFormModallyRaises400) {
    LoginForm login;
    login.Show();
    try {
        login.Show(ui::showmode::Modal);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.Number(), 400);
    }
}

TEST_F(UiTest, QueryUnloadCanCancelTheCloseBox) {
    LoginForm login;
    std::vector<int> modes;
    bool allow = false;
    // The handler answers through the reference: a nonzero cancel keeps the form loaded and
    // visible, and CloseBox returns false. The mode tells the close box from an Unload called by
    // code.
    login.OnQueryUnload.Connect([&](int& cancel, int mode) {
        modes.push_back(mode);
        if (!allow) cancel = 1;
    });
    login.Show();
    EXPECT_FALSE(login.CloseBox());
    EXPECT_TRUE(login.Loaded());
    EXPECT_TRUE(login.Visible());
    allow = true;
    EXPECT_TRUE(login.Unload());
    EXPECT_FALSE(login.Loaded());
    EXPECT_EQ(modes, (std::vector<int>{ui::unloadmode::FormControlMenu, ui::unloadmode::FormCode}));
}

TEST_F(UiTest, DestroyingAShownFormRaisesNothingAndLeavesTheOtherActive) {
    ui::Form first("frmFirst");
    std::vector<std::string> events;
    first.OnActivate.Connect([&] { events.push_back("first activated"); });
    first.Show();
    {
        LoginForm login;
        login.OnDeactivate.Connect([&] { events.push_back("login deactivated"); });
        login.Show();
        EXPECT_EQ(ui::Screen::ActiveForm(), &login);
    }
    // Activation passes back to the first form silently: neither a Deactivate from the destroyed
    // form nor a second Activate is recorded.
    EXPECT_EQ(ui::Screen::ActiveForm(), &first);
    EXPECT_EQ(ui::Screen::Forms(), std::vector<ui::Form*>{&first});
    EXPECT_EQ(events, std::vector<std::string>{"first activated"});
}

TEST_F(UiTest, LoadRunsOncePerLoadAndKeepsTheValuesOfAHiddenForm) {
    LoginForm login;
    login.Show();
    login.userName->SetText("kept");
    login.Hide();
    login.Show();
    EXPECT_EQ(login.loads, 1);
    EXPECT_EQ(login.userName->Text(), "kept");
    // Hide kept the form loaded, so showing it again ran no Load; after Unload the next Show has
    // to load it a second time.
    login.Unload();
    login.Show();
    EXPECT_EQ(login.loads, 2);
}

TEST_F(UiTest, ShowFocusesTheFirstTabStopAndTabMovesInTabOrder) {
    LoginForm login;
    std::vector<std::string> trace;
    for (const char* name : {"txtUserName", "txtPassword", "cmdOK"}) {
        auto& control = login.Get(name);
        control.OnGotFocus.Connect([&trace, name] { trace.push_back(std::string("got ") + name); });
        control.OnLostFocus.Connect(
            [&trace, name] { trace.push_back(std::string("lost ") + name); });
    }
    login.password->SetTabIndex(0);  // the password box comes first now
    // Show itself gives the focus to the lowest tab stop, which is why "got txtPassword" comes
    // before any key.
    login.Show();
    login.SendKey(ui::key::Tab);
    login.SendKey(ui::key::Tab, ui::shift::Shift);
    EXPECT_EQ(trace, (std::vector<std::string>{"got txtPassword", "lost txtPassword",
                                               "got txtUserName", "lost txtUserName",
                                               "got txtPassword"}));
    EXPECT_EQ(login.ActiveControl(), login.password);
}

TEST_F(UiTest, SetFocusOnAHiddenFormOrALabelRaises) {
    LoginForm login;
    try {
        login.userName->SetFocus();
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.Number(), 5);
    }
    // Shown now, so that the error below comes from the label, which cannot take the focus, and
    // not from the form being hidden.
    login.Show();
    try {
        login.Get("lblLabels", 0).SetFocus();
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.Number(), 438);
    }
}

TEST_F(UiTest, EnterInAMultiLineBoxPressesTheDefaultButton) {
    LoginForm login;
    login.userName->SetMultiLine(true);
    login.Show();
    // The line feed is typed as Enter. It presses OK, which hides the form, and the "b" no longer
    // reaches the box.
    login.TypeText("a\nb");
    EXPECT_EQ(login.userName->Text(), "a");
    EXPECT_TRUE(login.OK);
}

TEST_F(UiTest, KeyPressCanSwallowOrChangeACharacter) {
    LoginForm login;
    login.userName->OnKeyPress.Connect([](int& keyAscii) {
        // Setting the code to 0 drops the character. The space is swallowed and the letters move
        // up by 32, from 97 to 65 for "a", so "a b" arrives as "AB".
        if (keyAscii == ' ') keyAscii = 0;
        if (keyAscii >= 'a' && keyAscii <= 'z') keyAscii -= 32;
    });
    login.Show();
    login.TypeText("a b");
    EXPECT_EQ(login.userName->Text(), "AB");
}

TEST_F(UiTest, KeyPreviewSeesKeysBeforeTheControl) {
    LoginForm login;
    login.SetKeyPreview(true);
    std::vector<std::string> trace;
    login.OnKeyDown.Connect([&](int& code, int) { trace.push_back("form " + std::to_string(code)); });
    login.userName->OnKeyDown.Connect(
        [&](int& code, int) { trace.push_back("box " + std::to_string(code)); });
    login.Show();
    login.SendKey(ui::key::F1);
    EXPECT_EQ(trace, (std::vector<std::string>{"form 112", "box 112"}));
}

TEST_F(UiTest, TypingRespectsLockedAndMaxLength) {
    LoginForm login;
    login.userName->SetMaxLength(3);
    login.Show();
    login.TypeText("abcdef");
    EXPECT_EQ(login.userName->Text(), "abc");
    login.userName->SetLocked(true);
    login.SendKey(ui::key::Back);
    EXPECT_EQ(login.userName->Text(), "abc");
    // Both limits hold for the keyboard alone: the box is locked and has a maximum of 3, yet code
    // sets a longer text.
    login.userName->SetText("code may exceed it");
    EXPECT_EQ(login.userName->Text(), "code may exceed it");
}

TEST_F(UiTest, AClientSizeMakesTheFormLargerByItsFrame) {
    ui::Form form("frmError");
    form.SetBorderStyle(3);
    form.SetClientSize(4800, 3825);
    EXPECT_EQ(form.ClientWidth(), 4800);
    EXPECT_EQ(form.ScaleHeight(), 3825);
    form.SetScaleMode(3);
    // Scale mode 3 counts in pixels: 4800 twips at 15 twips per pixel give 320.
    EXPECT_EQ(form.ScaleWidth(), 320);
    // Changing the border keeps the client size. Without a frame the outer width equals the
    // client's 4800.
    form.SetBorderStyle(0);
    EXPECT_EQ(form.Width(), 4800);
}

}  // namespace
