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
#include <vector>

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
    // How often `text` stands in the pane, its scrolled-off lines included.
    int Count(const std::string& text) {
        const std::string all = Tmux("capture-pane -p -S - -t qv");
        int count = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++count;
        return count;
    }
    // Waits up to 30 seconds for `text` to stand in the pane more often than `before` times.
    bool WaitForMore(const std::string& text, int before) {
        for (int i = 0; i < 300; ++i) {
            if (Count(text) > before) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // Types `line`, presses Enter and waits up to 30 seconds for the next `prompt`: keys sent while
    // a command runs reach a terminal in its normal mode, where Ctrl-C interrupts the command and
    // the terminal drops what was typed ahead.
    bool Command(const std::string& line, const std::string& prompt = "quorvanta>") {
        const int before = Count(prompt);
        if (!line.empty()) Keys("-l '" + line + "'");
        Keys("Enter");
        return WaitForMore(prompt, before);
    }

    // `environment`: more NAME='VALUE' words for env.
    void StartProgram(const std::string& environment = "") {
        std::string program = "env " + environment + " HOME='" + temp.File("home") + "' XDG_STATE_HOME='" + temp.File("state") +
                              "' QUORVANTA_HOME='" + temp.File("addin") + "' '" + std::string(QV_PROGRAM) +
                              "' '" + temp.File("Sample/Sample.vbp") + "'; echo exited \\$?; sleep 60";  // the pane stays to be read; its shell reads the status
        Tmux("new-session -d -s qv -x 120 -y 40 \"" + program + "\"");
    }

    qvtest::TempFolder temp;
    // A tmux server of its own for each test: the last test's server, told to end, may still hold
    // its socket when this one starts, and would take this test's session down with it.
    static int NextServer() {
        static int servers = 0;
        return ++servers;
    }
    std::string socket_ = "qvtest-" + std::to_string(::getpid()) + "-" + std::to_string(NextServer());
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

// A module an editor changed while the program had it open: at the terminal, saving asks before
// it overwrites the editor's change. No keeps the file as the editor wrote it; Yes saves over it.
TEST_F(TerminalTest, SavingOverAnotherProgramsChangeAsksFirst) {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps.sh installs it)";
    StartProgram();
    ASSERT_TRUE(WaitFor("quorvanta>")) << Screen();
    ASSERT_TRUE(Command("pane modSample 3 1")) << Screen();
    ASSERT_TRUE(Command("type Dim lTerminal As Long")) << Screen();
    const std::string edited = temp.Read("Sample/modSample.bas") + "Rem written by an editor\r\n";
    temp.Write("Sample/modSample.bas", edited);
    const std::string question = "modSample.bas was changed by another program since it was opened. Overwrite it?";
    for (const char* answer : {"No", "Yes"}) {
        Keys("-l save");
        Keys("Enter");
        ASSERT_TRUE(WaitFor(question)) << Screen();
        ASSERT_TRUE(Command(answer)) << Screen();
        const std::string saved = temp.Read("Sample/modSample.bas");
        if (std::string(answer) == "No") {
            EXPECT_EQ(saved, edited);
            EXPECT_TRUE(WaitFor("Error: " + temp.File("Sample/modSample.bas") + " was changed by another program"))
                << Screen();
        } else {
            EXPECT_NE(saved.find("Dim lTerminal As Long"), std::string::npos) << saved;
            EXPECT_TRUE(WaitFor("Saved")) << Screen();
        }
    }
    Keys("-l quit");
    Keys("Enter");
    EXPECT_TRUE(WaitFor("exited 0")) << Screen();
}

// "&Notepad" with EDITOR set to a terminal program: it runs in the foreground with the terminal,
// the keys typed go to it and not to the prompt, and the prompt comes back when it ends.
TEST_F(TerminalTest, TheUsersEditorHasTheTerminalWhileThePromptWaits) {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps.sh installs it)";
    temp.Write("editor", "#!/bin/sh\necho \"editing $1\"\nread line\nprintf '%s' \"$line\" > '" +
                             temp.File("typed") + "'\n");
    std::filesystem::permissions(temp.File("editor"), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    StartProgram("VISUAL= EDITOR='" + temp.File("editor") + "'");
    ASSERT_TRUE(WaitFor("quorvanta>")) << Screen();
    Keys("-l 'menu \"Project Window Project\" &Notepad'");
    Keys("Enter");
    ASSERT_TRUE(WaitFor("editing " + temp.File("Sample/Sample.vbp"))) << Screen();
    ASSERT_TRUE(Command("written in the editor")) << Screen();
    EXPECT_EQ(temp.Read("typed"), "written in the editor");
    EXPECT_EQ(Screen().find("Unknown command"), std::string::npos) << Screen();
    Keys("-l quit");
    Keys("Enter");
    EXPECT_TRUE(WaitFor("exited 0")) << Screen();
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

// The input ending at the question whether to save (Ctrl-D at the prompt, and again at the
// question) leaves without saving, and says so plainly.
TEST_F(TerminalTest, TheInputEndingAtTheSaveQuestionSaysTheChangesWereNotSaved) {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps.sh installs it)";
    const std::string original = temp.Read("Sample/modSample.bas");
    StartProgram();
    ASSERT_TRUE(WaitFor("quorvanta>")) << Screen();
    ASSERT_TRUE(Command("pane modSample 3 1")) << Screen();
    ASSERT_TRUE(Command("type Dim lNote As Long")) << Screen();
    Keys("C-d");
    ASSERT_TRUE(WaitFor("(Yes/No/Cancel)")) << Screen();
    Keys("C-d");
    EXPECT_TRUE(WaitFor("The input ended before the question was answered: the changes were not saved.\nexited 1"))
        << Screen();
    EXPECT_EQ(Screen().find("terminal:"), std::string::npos) << Screen();
    EXPECT_EQ(temp.Read("Sample/modSample.bas"), original);
}

// A save that fails on the way out (a read-only file, an overwrite declined) is reported with the
// files whose changes were not saved, and each file stays as it was with no temporary file left
// beside it. `quit` then stays at the prompt; the input ended (Ctrl-D, Ctrl-C twice), the program
// leaves with status 1.
TEST_F(TerminalTest, AFailedSaveOnLeavingNamesTheFilesNotSaved) {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps.sh installs it)";
    struct Case {
        std::vector<std::string> leave;    // the keys that leave
        bool readOnly;                     // else an editor changes the file
        std::vector<std::string> answers;  // to the save question and the overwrite question
        std::string error;
    };
    const std::string module = temp.File("Sample/modSample.bas");
    const std::string readOnly = "Error: Path/File access error: " + module + " (it is read-only)\n";
    const std::string changed = "Error: " + module + " was changed by another program since it was opened.\n";
    const std::string original = temp.Read("Sample/modSample.bas");
    const std::string firstSocket = socket_;
    int run = 0;
    for (const Case& c : {Case{{"C-d"}, true, {"Yes"}, readOnly}, Case{{"C-c", "C-c"}, false, {"Yes", "No"}, changed},
                          Case{{"quit Enter"}, true, {"Yes"}, readOnly}}) {
        socket_ = firstSocket + "-" + std::to_string(++run);  // a server of its own, as above
        ::chmod(module.c_str(), 0644);
        temp.Write("Sample/modSample.bas", original);
        StartProgram();
        ASSERT_TRUE(WaitFor("quorvanta>")) << Screen();
        ASSERT_TRUE(Command("pane modSample 3 1")) << Screen();
        ASSERT_TRUE(Command("type Dim lNote As Long")) << Screen();
        const std::string onDisk = c.readOnly ? original : original + "Rem written by an editor\r\n";
        temp.Write("Sample/modSample.bas", onDisk);
        if (c.readOnly) ::chmod(module.c_str(), 0444);
        for (size_t i = 0; i < c.leave.size(); ++i) {
            if (i > 0) {
                ASSERT_TRUE(WaitFor("(Ctrl-C again, or quit, leaves)")) << Screen();
            }
            Keys(c.leave[i]);
        }
        for (size_t i = 0; i < c.answers.size(); ++i) {
            ASSERT_TRUE(WaitForMore("answer>", static_cast<int>(i))) << Screen();
            Keys("-l " + c.answers[i]);
            Keys("Enter");
        }
        EXPECT_TRUE(WaitFor(c.error + "The changes to these files were not saved:\n  " + module + "\n")) << Screen();
        if (c.leave.front() == "quit Enter") {
            ASSERT_TRUE(Command("components")) << Screen();
            EXPECT_TRUE(WaitFor("clsCustomer")) << "still at the prompt: " << Screen();
            Keys("-l 'quit!'");
            Keys("Enter");
            EXPECT_TRUE(WaitFor("exited 0")) << Screen();
        } else {
            EXPECT_TRUE(WaitFor("exited 1")) << Screen();
        }
        EXPECT_EQ(Screen().find("quorvanta: "), std::string::npos) << Screen();
        EXPECT_EQ(temp.Read("Sample/modSample.bas"), onDisk);
        for (const auto& entry : std::filesystem::directory_iterator(temp.File("Sample")))
            EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary file stays: " << entry.path();
        Tmux("kill-server");
    }
}

// A quote left open is refused where it is typed: at the prompt, and at a question the add-in
// asks (a connection string, the save question), which then stays; the session goes on.
TEST_F(TerminalTest, AnUnclosedQuoteIsRefusedAndThePromptOrQuestionStays) {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps.sh installs it)";
    StartProgram();
    ASSERT_TRUE(WaitFor("quorvanta>")) << Screen();
    const std::string refused = "A quoted word has no closing quote. Please answer again, or cancel.";
    ASSERT_TRUE(Command("set \"txtFind abc")) << Screen();
    EXPECT_TRUE(WaitFor("Error: A quoted word has no closing quote.\nquorvanta>")) << Screen();
    ASSERT_TRUE(Command("menu \"Quorvant&a\" \"ADO code...\"")) << Screen();
    ASSERT_TRUE(Command("click cmdNavNext")) << Screen();
    ASSERT_TRUE(Command("click ctlADOConnection1.ctlButton1", "answer>")) << Screen();
    ASSERT_TRUE(Command("answer \"Provider=Quorvanta.SQLite", "answer>")) << Screen();
    EXPECT_TRUE(WaitFor(refused + "\n[Data link] new connection string?")) << Screen();
    ASSERT_TRUE(Command("cancel")) << Screen();
    ASSERT_TRUE(Command("pane modSample 3 1")) << Screen();
    ASSERT_TRUE(Command("type Dim lNote As Long")) << Screen();
    ASSERT_TRUE(Command("quit", "answer>")) << Screen();
    ASSERT_TRUE(Command("\"No", "answer>")) << Screen();
    EXPECT_TRUE(WaitFor(refused + "\n[Quorvanta] Save changes to the following files?")) << Screen();
    ASSERT_TRUE(Command("Cancel")) << Screen();
    Keys("-l 'quit!'");
    Keys("Enter");
    EXPECT_TRUE(WaitFor("exited 0")) << Screen();
}

// What is typed into a password box, and any line with a password in a connection string or for a
// member named for one, is recalled in the run but never reaches the history file; such a line
// an earlier run left there goes at the next write.
TEST_F(TerminalTest, PasswordsStayOutOfTheHistoryFile) {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps.sh installs it)";
    // The sample database with the database password "s3cret", as the DAO stand-in keeps one.
    const std::string database = temp.File("Sample/Secret.mdb");
    ASSERT_EQ(std::system(("sqlite3 '" + database + "' < '" + std::string(QV_SOURCE_DIR) + "/samples/sample.sql' && "
                           "sqlite3 '" + database + "' \"CREATE TABLE qv_jet_database (Key TEXT PRIMARY KEY, Value TEXT); "
                           "INSERT INTO qv_jet_database VALUES ('PasswordHash', '5a17:$(printf 5a17s3cret | sha256sum | cut -d' ' -f1)')\"")
                              .c_str()),
              0);
    std::filesystem::create_directories(temp.File("state/quorvanta"));
    temp.Write("state/quorvanta/history", "_HiStOrY_V2_\ncomponents\nclipboard\\040DSN=Orders;PWD=old1\n");
    StartProgram();
    ASSERT_TRUE(WaitFor("quorvanta>")) << Screen();
    ASSERT_TRUE(Command("usercontrol ctlDAOConnection")) << Screen();
    ASSERT_TRUE(Command("call ctlDAOConnection1 Refresh")) << Screen();
    ASSERT_TRUE(Command("click ctlDAOConnection1.cmdSelect", "answer>")) << Screen();
    ASSERT_TRUE(Command("Secret.mdb")) << Screen();
    ASSERT_TRUE(WaitFor("txtPassword")) << Screen();  // the login dialog waits
    ASSERT_TRUE(Command("set txtPassword s3cret")) << Screen();
    ASSERT_TRUE(Command("click cmdOK")) << Screen();
    ASSERT_TRUE(Command("clipboard \"Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=hunter2\"")) << Screen();
    ASSERT_TRUE(Command("property ctlDAOConnection1 DBPassword pa55")) << Screen();
    Keys("Up");
    EXPECT_TRUE(WaitFor("quorvanta> property ctlDAOConnection1 DBPassword pa55\n")) << "recalled: " << Screen();
    Keys("C-u");
    Keys("-l 'quit!'");
    Keys("Enter");
    ASSERT_TRUE(WaitFor("exited 0")) << Screen();
    const std::string history = temp.Read("state/quorvanta/history");
    for (const char* kept : {"components", "ctlDAOConnection1.cmdSelect", "Secret.mdb", "cmdOK"})
        EXPECT_NE(history.find(kept), std::string::npos) << kept << "\n" << history;
    for (const char* secret : {"s3cret", "hunter2", "pa55", "old1"})
        EXPECT_EQ(history.find(secret), std::string::npos) << secret << "\n" << history;
}

// At a file question a name completed with Tab is taken as it stands on the screen: the blank Tab
// puts after a file is no part of it, and in a folder with a blank the quotes stay open through
// the folder, so that the next Tab goes into it. A quoted name typed in full is taken without its
// quotes. A refused name and Ctrl-C point at `cancel`, the way out of a question.
TEST_F(TerminalTest, AFileNameCompletedWithTabIsTakenAtAFileQuestion) {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps.sh installs it)";
    std::filesystem::create_directories(temp.File("Sample/My Documents/Stock Control"));
    std::filesystem::create_directories(temp.File("Sample/Data"));
    temp.Write("Sample/My Documents/Stock Control/Orders.mdb", "orders");
    temp.Write("Sample/Data/Data.mdb", "data");
    StartProgram();
    ASSERT_TRUE(WaitFor("quorvanta>")) << Screen();
    ASSERT_TRUE(Command("usercontrol ctlBrowse")) << Screen();
    ASSERT_TRUE(Command("property ctlBrowse1 BrowseAction 5")) << Screen();
    struct Case {
        std::vector<std::string> parts;  // typed at the file question, each followed by Tab
        std::string shown;               // the line then, read without its trailing blanks
        std::string file;                // as the dialog hands it on
    };
    const std::string folder = temp.File("Sample");
    for (const Case& c : std::vector<Case>{
             {{"Data/Da"}, "answer> Data/Data.mdb\n", folder + "/Data/Data.mdb"},
             {{"My", "St", "Or"}, "answer> \"My Documents/Stock Control/Orders.mdb\"\n",
              folder + "/My Documents/Stock Control/Orders.mdb"},
             {{"My", "St"}, "answer> \"My Documents/Stock Control/\n", ""},  // a folder's quote left open
         }) {
        ASSERT_TRUE(Command("click ctlBrowse1", "answer>")) << Screen();
        for (const std::string& part : c.parts) {
            Keys("-l '" + part + "'");
            Keys("Tab");
        }
        EXPECT_TRUE(WaitFor(c.shown)) << Screen();
        if (c.file.empty()) {
            Keys("C-u");
            ASSERT_TRUE(Command("cancel")) << Screen();
            continue;
        }
        const std::string selected = "event ctlBrowse1.FileSelected \"" + c.file + "\"";
        const int before = Count(selected);
        ASSERT_TRUE(Command("")) << Screen();
        EXPECT_TRUE(WaitForMore(selected, before)) << Screen();
    }
    // Typed in full: quoted after `answer` or bare.
    for (const char* typed : {"answer \"My Documents/Stock Control/Orders.mdb\"",
                                     "\"My Documents/Stock Control/Orders.mdb\"  "}) {
        ASSERT_TRUE(Command("click ctlBrowse1", "answer>")) << Screen();
        const std::string selected = "event ctlBrowse1.FileSelected \"" + folder + "/My Documents/Stock Control/Orders.mdb\"";
        const int before = Count(selected);
        ASSERT_TRUE(Command(typed)) << Screen();
        EXPECT_TRUE(WaitForMore(selected, before)) << typed << Screen();
    }
    ASSERT_TRUE(Command("click ctlBrowse1", "answer>")) << Screen();
    ASSERT_TRUE(Command("nowhere.mdb", "answer>")) << Screen();
    EXPECT_TRUE(WaitFor("Please answer the name of an existing file, or cancel.")) << Screen();
    Keys("C-c");
    EXPECT_TRUE(WaitFor("(cancel cancels the question; Ctrl-C again leaves)")) << Screen();
    ASSERT_TRUE(Command("cancel")) << Screen();
    Keys("-l quit");
    Keys("Enter");
    EXPECT_TRUE(WaitFor("exited 0")) << Screen();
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
