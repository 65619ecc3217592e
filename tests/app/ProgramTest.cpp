// The quorvanta program run as a user runs it: on a copy of the sample project, with a script.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
};

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() {
        std::filesystem::copy(std::string(QV_SOURCE_DIR) + "/samples/Sample", project,
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(home);
    }

    // Runs the program on `arguments` (paths of our own temporary folder only) with `script` as
    // its script file.
    ProgramRun Quorvanta(const std::string& arguments, const std::string& script) {
        temp.Write("script.qvs", script);
        std::string command = "QUORVANTA_HOME='" + home + "' '" + std::string(QV_PROGRAM) + "' " +
                              arguments + " --script '" + temp.File("script.qvs") + "' 2>&1";
        ProgramRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
        int status = ::pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    std::string Vbp() const { return "'" + project + "/Sample.vbp'"; }

    qvtest::TempFolder temp;
    std::string project = temp.File("Sample");
    std::string home = temp.File("addin");
};

TEST_F(ProgramTest, ListsComponentsAndShowsCode) {
    ProgramRun run = Quorvanta(Vbp(), "components\ncode modSample\nquit\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("modSample\tModule\t"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("clsCustomer\tClass\t"), std::string::npos);
    EXPECT_NE(run.output.find("Public Function CustomerCount(ByVal x As Long) As Long"), std::string::npos);
}

TEST_F(ProgramTest, LeavingWithoutSaveWritesNothing) {
    std::string before = temp.Read("Sample/modSample.bas");
    auto stamp = std::filesystem::last_write_time(project + "/modSample.bas");
    ProgramRun run = Quorvanta(Vbp(), "select modSample\npane modSample 3 1\nquit\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(temp.Read("Sample/modSample.bas"), before);
    EXPECT_EQ(std::filesystem::last_write_time(project + "/modSample.bas"), stamp);
}

TEST_F(ProgramTest, TypedCodeIsCompletedSavedAndReadBackByANewRun) {
    ProgramRun edit = Quorvanta(Vbp(),
                                "pane modSample 11 21\nkey Enter\ntype \"If x > 0 Then\"\nkey Enter\n"
                                "save\nquit\n");
    ASSERT_EQ(edit.status, 0) << edit.output;
    std::string saved = temp.Read("Sample/modSample.bas");
    EXPECT_NE(saved.find("    MsgBox APP_TITLE\r\n    If x > 0 Then\r\n"), std::string::npos) << saved;
    EXPECT_EQ(temp.Read("Sample/clsCustomer.cls"),
              qvtest::TempFolder::ReadFile(std::string(QV_SOURCE_DIR) + "/samples/Sample/clsCustomer.cls"));

    ProgramRun reload = Quorvanta(Vbp(), "code modSample\nquit\n");
    EXPECT_EQ(reload.status, 0) << reload.output;
    EXPECT_NE(reload.output.find("    If x > 0 Then\n"), std::string::npos) << reload.output;
}

TEST_F(ProgramTest, RefusesBadInputNamingWhatAndWhere) {
    struct Case {
        std::string arguments;
        std::string script;
        int status;
        std::string message;
    } cases[] = {
        {"'" + temp.File("missing.vbp") + "'", "quit\n", 2, "quorvanta: "},
        {Vbp(), "components\nfrobnicate now\nquit\n", 1, "script.qvs:2: Unknown command \"frobnicate\""},
        {Vbp(), "code \"modSample\n", 1, "script.qvs:1: A quoted word has no closing quote."},
        {Vbp(), "code modNowhere\n", 1, "script.qvs:1: There is no component \"modNowhere\"."},
        {Vbp(), "pane modSample x 1\n", 1, "script.qvs:1: LINE must be a whole number"},
        {Vbp(), "pane modSample 99999999999999999999 1\n", 1, "script.qvs:1: LINE must be a whole number"},
        {Vbp(), "click cmdNowhere\n", 1, "script.qvs:1: "},
    };
    for (const auto& c : cases) {
        std::string before = temp.Read("Sample/Sample.vbp");
        ProgramRun run = Quorvanta(c.arguments, c.script);
        EXPECT_EQ(run.status, c.status) << c.script << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.script << run.output;
        EXPECT_EQ(temp.Read("Sample/Sample.vbp"), before);
    }
}

}  // namespace
