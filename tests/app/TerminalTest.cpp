// The program at a real terminal (a pseudo-terminal of tmux): a command typed with a typo,
// corrected with the arrow keys, a component name completed with Tab, the screen read back, and
// the history kept for the next run.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/TempFolder.h"

namespace {

class TerminalTest : public ::testing::Test {
protected:
    TerminalTest() {
        std::filesystem::copy(std::string(QV_SOURCE_DIR) + "/samples/Sample", temp.File("Sample"),
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(temp.File("addin"));
    }
    ~TerminalTest() override { Tmux("kill-server"); }

    static bool HaveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

    // Runs a tmux command on the test's own server; returns its output.
    std::string Tmux(const std::string& arguments) {
        std::string command = "cd / && tmux -L '" + socket_ + "' -f /dev/null " + arguments + " 2>/dev/null";
        std::string output;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return output;
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        ::pclose(pipe);
        return output;
    }
    std::string Screen() { return Tmux("capture-pane -p -t qv"); }
    // Waits up to 30 seconds for `text` on the screen.
    bool WaitFor(const std::string& text) {
        for (int i = 0; i < 300; ++i) {
            if (Screen().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    void Keys(const std::string& keys) { Tmux("send-keys -t qv " + keys); }
    // How many prompts the pane has shown, its scrolled-off lines included.
    int Prompts() {
        const std::string all = Tmux("capture-pane -p -S - -t qv");
        int count = 0;
        for (size_t at = all.find("quorvanta>"); at != std::string::npos; at = all.find("quorvanta>", at + 1))
            ++count;
        return count;
    }
    // Types `line`, presses Enter and waits up to 30 seconds for the next prompt: keys sent while a
    // command runs reach a terminal in its normal mode, where Ctrl-C interrupts the command and the
    // terminal drops what was typed ahead.
    bool Command(const std::string& line) {
        const int before = Prompts();
        Keys("-l '" + line + "'");
        Keys("Enter");
        for (int i = 0; i < 300; ++i) {
            if (Prompts() > before) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    void StartProgram() {
        std::string program = "env HOME='" + temp.File("home") + "' XDG_STATE_HOME='" + temp.File("state") +
                              "' QUORVANTA_HOME='" + temp.File("addin") + "' '" + std::string(QV_PROGRAM) +
                              "' '" + temp.File("Sample/Sample.vbp") + "'; echo exited $?; sleep 60";  // the pane stays to be read
        Tmux("new-session -d -s qv -x 120 -y 40 \"" + program + "\"");
    }

    qvtest::TempFolder temp;
    std::string socket_ = "qvtest-" + std::to_string(::getpid());
};

TEST_F(TerminalTest, ATypoIsMendedWithTheArrowKeysAndANameCompletedWithTab) {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps.sh installs it)";
    StartProgram();
    ASSERT_TRUE(WaitFor("quorvanta>")) << Screen();  // the screen is read without trailing blanks
    Keys("-l 'cpde modS'");
    for (int i = 0; i < 7; ++i) Keys("Left");
    Keys("BSpace");
    Keys("-l o");
    Keys("End");
    Keys("Tab");
    ASSERT_TRUE(WaitFor("quorvanta> code modSample")) << Screen();
    Keys("Enter");
    ASSERT_TRUE(WaitFor("Public Function CustomerCount")) << Screen();
    Keys("-l quit");
    Keys("Enter");
    EXPECT_TRUE(WaitFor("exited 0")) << Screen();
    const std::string history = temp.File("state") + "/quorvanta/history";
    for (int i = 0; i < 100 && !std::filesystem::exists(history); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(std::filesystem::exists(history));
    EXPECT_NE(temp.Read("state/quorvanta/history").find("modSample"), std::string::npos);
    struct stat folder {};
    ASSERT_EQ(::stat((temp.File("state") + "/quorvanta").c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

TEST_F(TerminalTest, CtrlCClearsATypedLineAndTwiceAtAnEmptyPromptLeaves) {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps.sh installs it)";
    StartProgram();
    ASSERT_TRUE(WaitFor("quorvanta>")) << Screen();
    Keys("-l 'code modS'");
    Keys("C-c");
    ASSERT_TRUE(Command("components")) << Screen();
    ASSERT_TRUE(WaitFor("clsCustomer")) << Screen();
    EXPECT_NE(Screen().find("quorvanta> components\n"), std::string::npos) << Screen();  // a fresh line
    Keys("C-c");
    ASSERT_TRUE(WaitFor("(Ctrl-C again, or quit, leaves)")) << Screen();
    Keys("C-c");
    EXPECT_TRUE(WaitFor("exited 0")) << Screen();
}

// Leaving with a changed module asks, as the IDE does, whether to save it: Yes saves, No leaves
// the file as it was, Cancel stays at the prompt (where quit! leaves without asking); Ctrl-C
// twice asks the same.
TEST_F(TerminalTest, LeavingWithChangesAsksWhetherToSaveThem) {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps.sh installs it)";
    struct Case {
        const char* leave;  // the keys that leave
        const char* answer;
        bool saved;
    };
    const std::string original = temp.Read("Sample/modSample.bas");
    const std::string firstSocket = socket_;
    int run = 0;
    for (const Case& c : {Case{"quit", "Yes", true}, Case{"quit", "No", false}, Case{"quit", "Cancel", false},
                          Case{"C-c", "No", false}}) {
        // A tmux server of its own for each run: a server told to end may still hold its socket
        // when the next run starts, and would take the new session down with it.
        socket_ = firstSocket + "-" + std::to_string(++run);
        temp.Write("Sample/modSample.bas", original);
        StartProgram();
        ASSERT_TRUE(WaitFor("quorvanta>")) << Screen();
        EXPECT_TRUE(WaitFor("Type help for the commands")) << Screen();
        ASSERT_TRUE(Command("pane modSample 3 1")) << Screen();
        ASSERT_TRUE(Command("type Dim lNote As Long")) << Screen();
        if (std::string(c.leave) == "C-c") {
            Keys("C-c");
            ASSERT_TRUE(WaitFor("(Ctrl-C again, or quit, leaves)")) << Screen();
            Keys("C-c");
        } else {
            Keys(std::string("-l ") + c.leave);
            Keys("Enter");
        }
        ASSERT_TRUE(WaitFor("Save changes to the following files?")) << Screen();
        EXPECT_TRUE(WaitFor("modSample.bas")) << Screen();
        ASSERT_TRUE(WaitFor("(Yes/No/Cancel)")) << Screen();
        Keys(std::string("-l ") + c.answer);
        Keys("Enter");
        if (std::string(c.answer) == "Cancel") {
            ASSERT_TRUE(Command("components")) << Screen();
            ASSERT_TRUE(WaitFor("clsCustomer")) << "still at the prompt: " << Screen();
            Keys("-l 'quit!'");
            Keys("Enter");
        }
        ASSERT_TRUE(WaitFor("exited 0")) << c.leave << " " << c.answer << ": " << Screen();
        const std::string saved = temp.Read("Sample/modSample.bas");
        EXPECT_EQ(saved.find("Dim lNote As Long") != std::string::npos, c.saved) << c.leave << " " << c.answer;
        if (!c.saved) {
            EXPECT_EQ(saved, original) << c.leave << " " << c.answer;
        }
        Tmux("kill-server");
    }
}

// At the terminal too: with a form file of the project missing, the Find tab's control search
// reports the error, and `quit!` typed at that report lets the search end before the add-in goes.
TEST_F(TerminalTest, QuitAtAnErrorReportOfAControlSearchLeavesCleanly) {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps.sh installs it)";
    std::string vbp = temp.Read("Sample/Sample.vbp");
    vbp.insert(vbp.find("Form=frmOrders.frm"), "Form=frmGone.frm\r\n");
    temp.Write("Sample/Sample.vbp", vbp);
    StartProgram();
    ASSERT_TRUE(WaitFor("quorvanta>")) << Screen();
    ASSERT_TRUE(Command("tab Find")) << Screen();
    ASSERT_TRUE(Command("choose tabMain Control")) << Screen();
    ASSERT_TRUE(Command("choose cmbIntrinsic VB.TextBox")) << Screen();
    ASSERT_TRUE(Command("click cmdFindControl(0)")) << Screen();
    ASSERT_TRUE(WaitFor("Answer the report with")) << Screen();
    Keys("-l 'quit!'");
    Keys("Enter");
    ASSERT_TRUE(WaitFor("exited 0")) << Screen();
    EXPECT_EQ(temp.Read("Sample/Sample.vbp"), vbp);
}

}  // namespace
