// Ctrl-C while a command runs: the session presses the Stop button the running operation shows
// in its start button's place, at the operation's next yield point; without one, the command
// ends and the session goes on.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <filesystem>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandSource.h"
#include "app/Session.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Form.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

// A dialog whose start button runs a loop of up to 100 rounds that yields through DoEvents every
// round and checks its stop flag; Ctrl-C comes in the round `interruptAt`. With `withStop` the
// Stop button takes the start button's place while the loop runs.
class frmLoop : public ui::Form {
public:
    frmLoop(bool withStop, int interruptAt) : ui::Form("frmLoop", "Loop"), withStop_(withStop), interruptAt_(interruptAt) {
        cmdStart.SetCaption("&Start");
        cmdStop.SetCaption("Stop");
        cmdStop.SetVisible(false);
        cmdStart.OnClick.Connect([this] { Run(); });
        cmdStop.OnClick.Connect([this] {
            ++stops;
            stop_ = true;
        });
    }

    int rounds = 0;
    int stops = 0;
    std::function<void()> atFirstRound;  // run in the first round, before its yield
    ui::CommandButton& cmdStart = Add<ui::CommandButton>("cmdStart");
    ui::CommandButton& cmdStop = Add<ui::CommandButton>("cmdStop");

private:
    void Run() {
        stop_ = false;
        rounds = 0;
        if (withStop_) {
            cmdStart.SetVisible(false);
            cmdStop.SetVisible(true);
        }
        while (rounds < 100 && !stop_) {
            if (++rounds == interruptAt_) std::raise(SIGINT);
            if (rounds == 1 && atFirstRound) atFirstRound();
            ui::DoEvents();
        }
        cmdStop.SetVisible(false);
        cmdStart.SetVisible(true);
    }

    bool withStop_;
    int interruptAt_;
    bool stop_ = false;
};

class InterruptTest : public ::testing::Test {
protected:
    InterruptTest() { std::filesystem::create_directories(home); }

    qvtest::TempFolder temp;
    std::string home = temp.File("addin");
    qvtest::ScopedEnv addinHome{"QUORVANTA_HOME", home.c_str()};
    std::ostringstream out;
};

TEST_F(InterruptTest, CtrlCPressesTheStopButtonOnceAndTheOperationEndsWithWhatItHas) {
    std::istringstream input("dialog frmLoop\nclick cmdStart\nset nothing x\n");
    app::CommandSource source(input, "test", false);
    app::Session session(source, out);
    session.Start("");
    session.CatchInterrupts();
    frmLoop form(true, 3);
    form.Show();
    EXPECT_TRUE(session.Step());
    EXPECT_TRUE(session.Step()) << out.str();
    EXPECT_EQ(form.rounds, 3) << "ended at the check after the yield that pressed Stop";
    EXPECT_EQ(form.stops, 1);
    EXPECT_TRUE(form.cmdStart.Visible());
    EXPECT_FALSE(session.Step()) << "the session reads on: this line fails as a script line";
    EXPECT_NE(out.str().find("There is no control \"nothing\""), std::string::npos) << out.str();
}

TEST_F(InterruptTest, WithoutAStopButtonCtrlCEndsTheCommandNotTheSession) {
    std::istringstream input("dialog frmLoop\nclick cmdStart\ndialogs\nquit\n");
    app::CommandSource source(input, "terminal", true);
    app::Session session(source, out);
    session.Start("");
    session.CatchInterrupts();
    frmLoop form(false, 5);
    form.Show();
    EXPECT_EQ(session.Run(), 0);
    EXPECT_EQ(form.rounds, 5);
    EXPECT_NE(out.str().find("Interrupted."), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("frmLoop"), std::string::npos) << "the next command ran";
    EXPECT_TRUE(session.Quitting());
}

// A dialog whose loading yields (reading a schema, say) is interrupted there: what the command
// loaded and did not show is unloaded, so the next try makes one copy, not a second beside it.
TEST_F(InterruptTest, AnInterruptedLoadUnloadsWhatItLoaded) {
    std::istringstream input("dialog frmOpener\nclick cmdOpen\ndialogs\nclick cmdOpen\ndialogs\nquit\n");
    app::CommandSource source(input, "terminal", true);
    app::Session session(source, out);
    session.Start("");
    session.CatchInterrupts();
    ui::Form opener("frmOpener", "Opener");
    auto& open = opener.Add<ui::CommandButton>("cmdOpen");
    std::vector<std::unique_ptr<ui::Form>> opened;
    int tries = 0;
    open.OnClick.Connect([&] {
        auto form = std::make_unique<ui::Form>("frmSlow", "Slow");
        const bool interrupt = ++tries == 1;
        form->OnLoad.Connect([interrupt] {
            if (interrupt) std::raise(SIGINT);
            ui::DoEvents();
        });
        ui::Form& slow = *form;
        opened.push_back(std::move(form));
        slow.Load();
        slow.Show();
    });
    opener.Show();
    EXPECT_EQ(session.Run(), 0);
    const std::string text = out.str();
    const size_t interrupted = text.find("Interrupted.");
    ASSERT_NE(interrupted, std::string::npos) << text;
    // The first `dialogs` lists no half-loaded frmSlow; the second lists the one copy shown.
    const size_t shown = text.find("In front: frmSlow", interrupted);
    ASSERT_NE(shown, std::string::npos) << text;
    EXPECT_EQ(text.substr(interrupted, shown - interrupted).find("frmSlow"), std::string::npos) << text;
    EXPECT_NE(text.find("  frmSlow\t\"Slow\"\n", shown), std::string::npos) << text;
    EXPECT_FALSE(opened.front()->Loaded());
    EXPECT_TRUE(opened.back()->Visible());
}

// A quit typed while a running operation waits on one of its dialogs: the dialog is cancelled,
// the operation is stopped at its next yield (its Stop button pressed, or the command ended
// without a word), and only then does the add-in go; the run ends well.
TEST_F(InterruptTest, AQuitAtADialogOfARunningOperationStopsItBeforeTheAddinGoes) {
    for (bool withStop : {true, false}) {
        SCOPED_TRACE(withStop ? "with a Stop button" : "without one");
        std::ostringstream output;
        std::istringstream input("dialog frmLoop\nclick cmdStart\nquit!\nhelp quit\n");
        app::CommandSource source(input, "test", false);
        app::Session session(source, output);
        session.Start("");
        frmLoop form(withStop, 0);
        ui::Form question("frmQuestion", "Question");
        question.Add<ui::CommandButton>("cmdOK");
        bool connectedAfterQuestion = false;
        form.atFirstRound = [&] {
            question.Show(ui::showmode::Modal);
            connectedAfterQuestion = session.Addin().Messages != nullptr;
        };
        form.Show();
        EXPECT_EQ(session.Run(), 0) << output.str();
        EXPECT_TRUE(connectedAfterQuestion) << "the add-in stayed while the operation ran";
        EXPECT_EQ(session.Addin().Messages, nullptr) << "and went afterwards";
        EXPECT_FALSE(question.Visible());
        EXPECT_EQ(form.rounds, 1) << "stopped at the first yield after the quit";
        EXPECT_EQ(form.stops, withStop ? 1 : 0);
        EXPECT_EQ(output.str().find("Interrupted."), std::string::npos) << output.str();
        EXPECT_EQ(output.str().find("Usage:"), std::string::npos) << "nothing is read after the quit";
    }
}

}  // namespace
