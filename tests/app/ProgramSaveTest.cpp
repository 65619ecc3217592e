// The quorvanta program saving with faults injected from outside: a file-size limit set on the
// process, as `ulimit -f` sets it, and a second program saving the same project meanwhile.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct LimitedRun {
    bool killed = false;  // by a signal
    int status = -1;
    std::string output;
};

class ProgramSaveTest : public ::testing::Test {
protected:
    ProgramSaveTest() {
        fs::copy(std::string(QV_SOURCE_DIR) + "/samples/Sample", temp.File("Sample"), fs::copy_options::recursive);
        fs::create_directories(temp.File("addin"));
        fs::copy(std::string(QV_SOURCE_DIR) + "/Templates", temp.File("addin/Templates"));
    }

    std::string Command(const std::string& script, const std::string& environment, const std::string& project) const {
        temp.Write("script.qvs", script);
        return "env " + environment + " QUORVANTA_HOME='" + temp.File("addin") + "' '" + std::string(QV_PROGRAM) + "' '" +
               temp.File(project) + "' --script '" + temp.File("script.qvs") + "' </dev/null 2>&1";
    }

    // Runs the program on the sample (or the project `project` of the temporary folder) with
    // `script`, its writes limited to `limit` bytes a file (none when 0); the output comes through
    // a pipe, which the limit does not touch.
    LimitedRun Quorvanta(const std::string& script, rlim_t limit = 0, const std::string& environment = "",
                         const std::string& project = "Sample/Sample.vbp") const {
        const std::string command = Command(script, environment, project);
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return {};
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(pipeEnds[1], STDOUT_FILENO);
            ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
            std::signal(SIGXFSZ, SIG_DFL);  // as a shell leaves it
            if (limit) {
                const rlimit bytes{limit, limit};
                ::setrlimit(RLIMIT_FSIZE, &bytes);
            }
            ::execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        LimitedRun run;
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<size_t>(n));
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        run.killed = WIFSIGNALED(status);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    // Runs the program started in the temporary folder without a project, on `script`.
    LimitedRun WithoutAProject(const std::string& script) const {
        temp.Write("script.qvs", script);
        const std::string command = "cd '" + temp.Path() + "' && QUORVANTA_HOME='" + temp.File("addin") + "' '" +
                                    std::string(QV_PROGRAM) + "' --script script.qvs </dev/null >output.txt 2>&1";
        const int status = std::system(command.c_str());
        return {false, WEXITSTATUS(status), temp.Read("output.txt")};
    }

    // The names in the sample's folder that start with a dot: temporary files.
    std::vector<std::string> Temporaries() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(temp.File("Sample")))
            if (entry.path().filename().string()[0] == '.') found.push_back(entry.path().filename().string());
        return found;
    }

    qvtest::TempFolder temp;
};

// Under `ulimit -f` a save past the limit was the end of the program (SIGXFSZ). It is a failed
// write: the script fails naming the file, which stays as it was, and no temporary file stays.
TEST_F(ProgramSaveTest, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram) {
    ASSERT_EQ(Quorvanta("components\nquit\n").status, 0);  // the settings database made beforehand
    const std::string before = temp.Read("Sample/modSample.bas");
    const std::string note = "' " + std::string(3000, 'x');
    const LimitedRun run = Quorvanta("pane modSample 4 1\ntype \"" + note + "\"\nkey Enter\nsave\nquit\n", 2048);
    EXPECT_FALSE(run.killed) << run.output;
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(":4: Path/File access error: " + temp.File("Sample/modSample.bas") + " (File too large)"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(temp.Read("Sample/modSample.bas"), before);
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
}

// Two programs on one project: the first has the project open while the second saves an edit of
// a module; the first, saving its own edit of that module from a script, fails with the reason
// and leaves the second's edit in the file.
TEST_F(ProgramSaveTest, AScriptDoesNotOverwriteWhatASecondProgramSaved) {
    const std::string firstOutput = temp.File("first.txt");
    const std::string first = "QUORVANTA_HOME='" + temp.File("addin") + "' '" + std::string(QV_PROGRAM) + "' '" +
                              temp.File("Sample/Sample.vbp") + "' --script - >'" + firstOutput + "' 2>&1";
    FILE* input = ::popen(first.c_str(), "w");
    ASSERT_NE(input, nullptr);
    auto send = [&](const std::string& lines) {
        std::fputs(lines.c_str(), input);
        std::fflush(input);
    };
    // Its save of the class tells that it has read the whole project.
    const std::string classBefore = temp.Read("Sample/clsCustomer.cls");
    send("pane clsCustomer 9 1\ntype \"' checked by the first\"\nkey Enter\nsave\n");
    for (int i = 0; i < 300 && temp.Read("Sample/clsCustomer.cls") == classBefore; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_NE(temp.Read("Sample/clsCustomer.cls"), classBefore);

    const LimitedRun second = Quorvanta("pane modSample 4 1\ntype \"' saved by the second\"\nkey Enter\nsave\nquit\n");
    ASSERT_EQ(second.status, 0) << second.output;
    const std::string secondsModule = temp.Read("Sample/modSample.bas");
    ASSERT_NE(secondsModule.find("' saved by the second"), std::string::npos);

    send("pane modSample 4 1\ntype \"' saved by the first\"\nkey Enter\nsave\nquit\n");
    const int status = ::pclose(input);
    const std::string output = temp.Read("first.txt");
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_NE(output.find(": " + temp.File("Sample/modSample.bas") +
                          " was changed by another program since it was opened.\n"),
              std::string::npos)
        << output;
    EXPECT_EQ(temp.Read("Sample/modSample.bas"), secondsModule);
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
}

// The program killed (SIGKILL) at each file it replaces while saving two modules (one save):
// opened again, it says that it finished the save, and both files are wholly new; the project
// file, which did not change, is as it was, and nothing of the save stays.
TEST_F(ProgramSaveTest, AProgramKilledWhileSavingHasItsSaveFinishedWhenTheProjectIsOpenedAgain) {
    ASSERT_EQ(Quorvanta("components\nquit\n").status, 0);
    const std::string edit = "pane modSample 4 1\ntype \"' module edit\"\nkey Enter\n"
                             "pane clsCustomer 9 1\ntype \"' class edit\"\nkey Enter\nsave\nquit\n";
    const std::string project = temp.Read("Sample/Sample.vbp"), module = temp.Read("Sample/modSample.bas"),
                      klass = temp.Read("Sample/clsCustomer.cls");
    for (int replace = 1; replace <= 2; ++replace) {
        SCOPED_TRACE(replace);
        temp.Write("Sample/modSample.bas", module);
        temp.Write("Sample/clsCustomer.cls", klass);
        const LimitedRun killed = Quorvanta(edit, 0, "QUORVANTA_KILL_AT=replace:" + std::to_string(replace));
        ASSERT_TRUE(killed.killed) << killed.output;
        EXPECT_NE(Temporaries(), std::vector<std::string>{}) << "the save's record and staged file";

        const LimitedRun reopened = Quorvanta("quit\n");
        EXPECT_EQ(reopened.status, 0) << reopened.output;
        EXPECT_NE(reopened.output.find("  note: A save that ended halfway was finished: "), std::string::npos)
            << reopened.output;
        EXPECT_NE(reopened.output.find("clsCustomer.cls in " + temp.File("Sample")), std::string::npos) << reopened.output;
        EXPECT_NE(temp.Read("Sample/modSample.bas").find("' module edit"), std::string::npos);
        EXPECT_NE(temp.Read("Sample/clsCustomer.cls").find("' class edit"), std::string::npos);
        EXPECT_EQ(temp.Read("Sample/Sample.vbp"), project);
        EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    }
}

// A new session without a project file has nowhere to save: `save` says so and the script
// fails, instead of "Saved" with nothing written.
TEST_F(ProgramSaveTest, SavingASessionWithoutAProjectFileFailsSayingSo) {
    const LimitedRun run = WithoutAProject("components\nsave\nquit\n");
    const std::string& output = run.output;
    EXPECT_EQ(run.status, 1) << output;
    EXPECT_NE(output.find("The project Project1 has no project file, so it was not saved"), std::string::npos) << output;
    EXPECT_EQ(output.find("Saved"), std::string::npos) << output;
}

// A session started without a project, then `open` of a project and `save`: the project opened
// is saved and the save says so; the new project the session started with, which nobody changed,
// has nothing to save. The script goes on, and its end says it succeeded.
TEST_F(ProgramSaveTest, AProjectOpenedInASessionStartedWithoutOneIsSavedAndSaidSo) {
    const LimitedRun run = WithoutAProject("open Sample/Sample.vbp\npane modSample 4 1\ntype \"' opened, then saved\"\n"
                                           "key Enter\nsave\ncomponents\nquit\n");
    const std::string& output = run.output;
    EXPECT_EQ(run.status, 0) << output;
    EXPECT_NE(output.find("\nSaved\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("has no project file"), std::string::npos) << output;
    EXPECT_NE(output.find("modSample"), std::string::npos) << "the script went on after the save\n" << output;
    EXPECT_NE(temp.Read("Sample/modSample.bas").find("' opened, then saved"), std::string::npos);
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
}

// At a terminal, a save whose second file could not be replaced (EIO, injected) says that it is
// finished when the project is opened again. The next save of the same session finishes it and
// saves: the files hold what this program wrote, which no other program changed, so it is not
// refused as "changed by another program".
TEST_F(ProgramSaveTest, AfterAReplaceFailedTheNextSaveOfTheSessionIsNotRefused) {
    if (std::system("command -v strace >/dev/null && command -v script >/dev/null") != 0)
        GTEST_SKIP() << "needs strace and script";
    ASSERT_EQ(Quorvanta("components\nquit\n").status, 0);
    const std::string firstSave = "pane modSample 4 1\ntype \"' one\"\nkey Enter\npane clsCustomer 9 1\n"
                                  "type \"' two\"\nkey Enter\nsave\n";
    // At a terminal (a pseudo-terminal of `script`), under strace, `inject` renames as asked.
    auto atTerminal = [&](const std::string& input, const std::string& strace) {
        temp.Write("input.txt", input);
        const std::string command =
            "cd '" + temp.Path() + "' && ASAN_OPTIONS=detect_leaks=0 QUORVANTA_HOME='" + temp.File("addin") +
            "' strace -f -qq -o trace.txt -e trace=rename " + strace + " script -qec \"'" + std::string(QV_PROGRAM) +
            "' '" + temp.File("Sample/Sample.vbp") + "'\" /dev/null <input.txt >output.txt 2>&1";
        return std::system(command.c_str());
    };
    const std::string module = temp.Read("Sample/modSample.bas"), klass = temp.Read("Sample/clsCustomer.cls");
    // Which rename of the program replaces clsCustomer.cls in the first save.
    atTerminal(firstSave + "quit!\n", "");
    int replacing = 0;
    std::ifstream trace(temp.File("trace.txt"));
    for (std::string line; std::getline(trace, line);) {
        if (line.find("rename(") == std::string::npos) continue;
        ++replacing;
        if (line.find("/clsCustomer.cls\")") != std::string::npos) break;
    }
    ASSERT_GT(replacing, 1);
    temp.Write("Sample/modSample.bas", module);
    temp.Write("Sample/clsCustomer.cls", klass);

    atTerminal(firstSave + "pane modSample 4 1\ntype \"' three\"\nkey Enter\nsave\nquit!\n",
               "-e inject=rename:error=EIO:when=" + std::to_string(replacing));
    const std::string output = temp.Read("output.txt");
    EXPECT_NE(output.find("clsCustomer.cls (Input/output error); the save is finished when the project is opened again"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("changed by another program"), std::string::npos) << output;
    EXPECT_NE(output.find("Saved"), std::string::npos) << output;
    EXPECT_NE(temp.Read("Sample/modSample.bas").find("' three"), std::string::npos);
    EXPECT_NE(temp.Read("Sample/modSample.bas").find("' one"), std::string::npos);
    EXPECT_NE(temp.Read("Sample/clsCustomer.cls").find("' two"), std::string::npos);
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
}

// The program killed while it saved a form kept in `Forms` and a module beside the project file
// (one save over two folders), then the project folder copied as a backup restores it (`cp -a`)
// with the original made read-only, or moved (`mv`): the copy opens, the save is finished whole
// in the copy's own folders and the note names them, nothing of the save stays there, and the
// original folder is left exactly as the kill left it.
TEST_F(ProgramSaveTest, AProjectCopiedOrMovedAfterAKilledSaveOverItsSubfolderIsFinishedThereAlone) {
    ASSERT_EQ(Quorvanta("components\nquit\n").status, 0);
    fs::create_directory(temp.File("Sample/Forms"));
    for (const char* name : {"frmCustomer.frm", "frmCustomer.frx"})
        fs::rename(temp.File(std::string("Sample/") + name), temp.File(std::string("Sample/Forms/") + name));
    std::string vbp = temp.Read("Sample/Sample.vbp");
    vbp.replace(vbp.find("Form=frmCustomer.frm"), 20, "Form=Forms\\frmCustomer.frm");
    temp.Write("Sample/Sample.vbp", vbp);
    const std::string form = temp.Read("Sample/Forms/frmCustomer.frm"), module = temp.Read("Sample/modSample.bas");
    const std::string edit = "pane frmCustomer 2 1\ntype \"' form edit\"\nkey Enter\n"
                             "pane modSample 4 1\ntype \"' module edit\"\nkey Enter\nsave\nquit\n";
    auto filesUnder = [](const std::string& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files[entry.path().lexically_relative(folder).string()] = qvtest::TempFolder::ReadFile(entry.path());
        return files;
    };
    auto shell = [](const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; };
    for (const char* copy : {"cp -a", "mv"}) {
        for (int replace = 1; replace <= 2; ++replace) {
            SCOPED_TRACE(std::string(copy) + " after a kill at replace:" + std::to_string(replace));
            temp.Write("Sample/Forms/frmCustomer.frm", form);
            temp.Write("Sample/modSample.bas", module);
            // Opened once first, so that the kill comes in the project's save, not in the settings'
            // save of the recent files, which the copy's open changed.
            ASSERT_EQ(Quorvanta("quit\n").status, 0);
            const LimitedRun killed = Quorvanta(edit, 0, "QUORVANTA_KILL_AT=replace:" + std::to_string(replace));
            ASSERT_TRUE(killed.killed) << killed.output;
            ASSERT_TRUE(shell(std::string(copy) + " '" + temp.File("Sample") + "' '" + temp.File("Copy") + "'"));
            const auto original = std::string(copy) == "mv" ? std::map<std::string, std::string>{} : filesUnder(temp.File("Sample"));
            const std::vector<std::string> originalFolders = {temp.File("Sample"), temp.File("Sample/Forms")};
            if (std::string(copy) != "mv")
                for (const std::string& folder : originalFolders) {
                    shell("chmod a-w '" + folder + "'");
                    if (::geteuid() == 0) shell("chattr +i '" + folder + "'");
                }

            const LimitedRun reopened = Quorvanta("quit\n", 0, "", "Copy/Sample.vbp");
            EXPECT_EQ(reopened.status, 0) << reopened.output;
            EXPECT_NE(reopened.output.find("  note: A save that ended halfway was finished: "), std::string::npos) << reopened.output;
            EXPECT_NE(reopened.output.find(" in " + temp.File("Copy/Forms")), std::string::npos) << reopened.output;
            EXPECT_EQ(reopened.output.find(temp.File("Sample")), std::string::npos) << reopened.output;
            EXPECT_NE(temp.Read("Copy/Forms/frmCustomer.frm").find("' form edit"), std::string::npos);
            EXPECT_NE(temp.Read("Copy/modSample.bas").find("' module edit"), std::string::npos);
            for (const char* folder : {"Copy", "Copy/Forms"})
                for (const auto& entry : fs::directory_iterator(temp.File(folder)))
                    EXPECT_EQ(entry.path().filename().string().find(".quorvanta-save."), std::string::npos) << entry.path();

            if (std::string(copy) != "mv") {
                EXPECT_EQ(filesUnder(temp.File("Sample")), original) << "the original folder was written";
                for (const std::string& folder : originalFolders) {
                    shell("chattr -i '" + folder + "'");
                    shell("chmod u+w '" + folder + "'");
                }
                fs::remove_all(temp.File("Sample"));
            }
            fs::rename(temp.File("Copy"), temp.File("Sample"));
        }
    }
}

// A group of three projects in sibling folders, each with a module and a class. `save` saves each
// project in a save of its own; the program is stopped before one file of one project is
// replaced while another program appends a line to it: its first file (before that project's
// save replaced anything: nothing of that project is saved) or its second (after its first was
// replaced: that file is kept as the other program left it). Every other project is saved, and
// the message names exactly what was kept, which project was not saved and which were.
TEST_F(ProgramSaveTest, AGroupSaveSavesEveryOtherProjectAndNamesWhatWasKeptAndWhatWasNotSaved) {
    const std::vector<std::string> projects = {"A", "B", "C"};
    struct Row {
        std::size_t project;
        bool second;  // the project's second file, after its first was replaced
    };
    std::vector<Row> rows;
    for (std::size_t p = 0; p < projects.size(); ++p)
        for (bool second : {false, true}) rows.push_back({p, second});
    const auto moduleFile = [&](const std::string& x) { return "G/" + x + "/bas" + x + ".bas"; };
    const auto classFile = [&](const std::string& x) { return "G/" + x + "/cls" + x + ".cls"; };
    for (const Row& row : rows) {
        const std::string& changed = projects[row.project];
        SCOPED_TRACE(changed + (row.second ? ": its second file changed" : ": its first file changed"));
        fs::remove_all(temp.File("G"));
        std::string group = "VBGROUP 5.0\r\n", edits;
        for (const std::string& x : projects) {
            fs::create_directories(temp.File("G/" + x));
            temp.Write("G/" + x + "/" + x + ".vbp",
                       "Type=Exe\r\nModule=bas" + x + "; bas" + x + ".bas\r\nClass=cls" + x + "; cls" + x + ".cls\r\nName=\"" + x + "\"\r\n");
            temp.Write(moduleFile(x), "Attribute VB_Name = \"bas" + x + "\"\r\nOption Explicit\r\n");
            temp.Write(classFile(x), "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"cls" + x +
                                         "\"\r\nAttribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = True\r\n"
                                         "Attribute VB_PredeclaredId = False\r\nAttribute VB_Exposed = False\r\nOption Explicit\r\n");
            group += (x == "A" ? "StartupProject=" : "Project=") + x + "\\" + x + ".vbp\r\n";
            edits += "pane " + x + ".bas" + x + " 1 1\ntype \"' " + x + "'s module edit\"\nkey Enter\npane " + x + ".cls" + x +
                     " 1 1\ntype \"' " + x + "'s class edit\"\nkey Enter\n";
        }
        temp.Write("G/G.vbg", group);
        ASSERT_EQ(Quorvanta("quit\n", 0, "", "G/G.vbg").status, 0);  // the settings made beforehand
        const std::string target = row.second ? classFile(changed) : moduleFile(changed);
        const std::string before = temp.Read(target);

        // Stopped before the file is replaced (two files a project, saved in the group's order).
        temp.Write("output.txt", "");
        const std::string command = Command(edits + "save\nquit\n", "QUORVANTA_PAUSE_AT=replace:" + std::to_string(2 * row.project + (row.second ? 2 : 1)),
                                            "G/G.vbg");
        const pid_t program = ::fork();
        if (program == 0) {
            ::execl("/bin/sh", "sh", "-c", ("exec " + command.substr(0, command.rfind(" 2>&1")) + " >'" + temp.File("output.txt") + "' 2>&1").c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(program, &status, WUNTRACED), program);
        ASSERT_TRUE(WIFSTOPPED(status)) << temp.Read("output.txt");
        ASSERT_EQ(temp.Read(target), before) << "the program stopped before the file was replaced";
        ASSERT_EQ(std::system(("printf \"' another program\\r\\n\" >> '" + temp.File(target) + "'").c_str()), 0);
        const std::string others = temp.Read(target);
        ::kill(program, SIGCONT);
        ASSERT_EQ(::waitpid(program, &status, 0), program);
        const std::string output = temp.Read("output.txt");
        EXPECT_EQ(WEXITSTATUS(status), 1) << output;
        EXPECT_EQ(output.find("\nSaved\n"), std::string::npos) << output;

        std::string saved;
        for (const std::string& x : projects)
            if (x != changed) saved += (saved.empty() ? "" : ", ") + x;
        EXPECT_NE(output.find("Saved " + saved + "."), std::string::npos) << output;
        const std::string changedText = temp.File(target) + " was changed by another program while this save was being written";
        if (row.second) {
            const std::string kept = "The project " + changed + " was saved in part: " + changedText + ", and was kept; this save's copy of it is ";
            const std::size_t at = output.find(kept);
            ASSERT_NE(at, std::string::npos) << output;
            const std::size_t end = output.find(". The save's other files were saved. Saved ", at);
            ASSERT_NE(end, std::string::npos) << output;
            const std::string copy = output.substr(at + kept.size(), end - at - kept.size());
            EXPECT_NE(temp.ReadFile(copy).find("' " + changed + "'s class edit"), std::string::npos) << copy;
            EXPECT_NE(temp.Read(moduleFile(changed)).find("' " + changed + "'s module edit"), std::string::npos);
        } else {
            EXPECT_NE(output.find("The project " + changed + " was not saved: " + changedText + "; nothing was saved. Saved " + saved + "."),
                      std::string::npos)
                << output;
            EXPECT_EQ(temp.Read(classFile(changed)).find("' " + changed + "'s class edit"), std::string::npos);
        }
        EXPECT_EQ(temp.Read(target), others) << "what the other program wrote is kept";
        for (const std::string& x : projects) {
            if (x == changed) continue;
            EXPECT_NE(temp.Read(moduleFile(x)).find("' " + x + "'s module edit"), std::string::npos) << x << " was not saved";
            EXPECT_NE(temp.Read(classFile(x)).find("' " + x + "'s class edit"), std::string::npos) << x << " was not saved";
        }
    }
}

// A group of three projects opened says each of them, and a group save whose second project's
// folder went away after the open names that project not saved in a sentence that ends before the
// one naming the projects saved.
TEST_F(ProgramSaveTest, AGroupIsOpenedNamingEachProjectAndARefusedProjectIsASentenceOfItsOwn) {
    std::string group = "VBGROUP 5.0\r\n", edits;
    for (const std::string x : {"A", "B", "C"}) {
        fs::create_directories(temp.File("G/" + x));
        temp.Write("G/" + x + "/" + x + ".vbp", "Type=Exe\r\nModule=bas" + x + "; bas" + x + ".bas\r\nName=\"" + x + "\"\r\n");
        temp.Write("G/" + x + "/bas" + x + ".bas", "Attribute VB_Name = \"bas" + x + "\"\r\nOption Explicit\r\n");
        group += (x == "A" ? "StartupProject=" : "Project=") + x + "\\" + x + ".vbp\r\n";
        edits += "pane " + x + ".bas" + x + " 1 1\ntype \"' " + x + "'s edit\"\nkey Enter\n";
    }
    temp.Write("G/G.vbg", group);
    const std::string command = "QUORVANTA_HOME='" + temp.File("addin") + "' '" + std::string(QV_PROGRAM) + "' '" + temp.File("G/G.vbg") +
                                "' --script - >'" + temp.File("output.txt") + "' 2>&1";
    FILE* input = ::popen(command.c_str(), "w");
    ASSERT_NE(input, nullptr);
    std::fputs(edits.c_str(), input);
    std::fflush(input);
    for (int i = 0; i < 600 && temp.Read("output.txt").find("Opened") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    fs::rename(temp.File("G/B"), temp.File("G/B gone"));
    std::fputs("save\nquit\n", input);
    const int status = ::pclose(input);
    const std::string output = temp.Read("output.txt");
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_NE(output.find("Opened A (1 components), B (1 components), C (1 components)\n"), std::string::npos) << output;
    const std::size_t refused = output.find("The project B was not saved: "), saved = output.find(" Saved A, C.");
    ASSERT_NE(refused, std::string::npos) << output;
    ASSERT_NE(saved, std::string::npos) << output;
    EXPECT_LT(refused, saved) << output;
    EXPECT_EQ(output[saved - 1], '.') << output;
}

}  // namespace
