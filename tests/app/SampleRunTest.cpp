// The README's commands as a new user runs them: scripts/run.sh alone (the main job, the tour) and
// scripts/run.sh with each sample script, every one twice in a row on a fresh set-up. The tests'
// build of the program stands in for the one run.sh would build, and the run's folder is the
// test's own, so that tests running side by side do not share one. Then scripts/run.sh as a user
// runs it from the folder of their own project, and what it checks and builds before a run.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

struct ScriptRun {
    int status = -1;
    std::string output;
};

// `command` run by the shell, its standard input empty, standard error with the output.
ScriptRun Shell(const std::string& command) {
    ScriptRun run;
    FILE* pipe = ::popen((command + " </dev/null 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class SampleRunTest : public ::testing::TestWithParam<const char*> {
protected:
    // scripts/run.sh with `arguments`, as the README gives it, from the checkout's folder.
    ScriptRun RunScript(const std::string& arguments) {
        return Shell("cd '" + std::string(QV_SOURCE_DIR) + "' && QUORVANTA_PROGRAM='" + std::string(QV_PROGRAM) +
                     "' QUORVANTA_RUN_DIR='" + temp.File("run") + "' scripts/run.sh " + arguments);
    }

    qvtest::TempFolder temp;
};

TEST_P(SampleRunTest, RunsTwiceWithTheSameOutput) {
    const std::string arguments = GetParam();
    const ScriptRun first = RunScript(arguments);
    ASSERT_EQ(first.status, 0) << arguments << "\n" << first.output;
    const ScriptRun second = RunScript(arguments);
    ASSERT_EQ(second.status, 0) << arguments << "\n" << second.output;
    EXPECT_EQ(first.output, second.output) << arguments;
    // Echoed, the script's comments tell the story between the outputs.
    EXPECT_NE(first.output.find("\n# "), std::string::npos) << first.output;
}

INSTANTIATE_TEST_SUITE_P(Readme, SampleRunTest,
                         ::testing::Values("", "samples/codetools.qvs", "samples/find.qvs", "samples/datasources.qvs",
                                           "samples/dao-wizard.qvs", "samples/adowizard.qvs",
                                           "samples/group.qvs"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             if (name.empty()) return std::string("MainJob");
                             name = name.substr(name.find('/') + 1);
                             name = name.substr(0, name.find('.'));
                             std::string id;
                             for (char c : name)
                                 if (c != '-') id += c;
                             return id;
                         });

// scripts/run.sh run from another folder, through a relative path, as in `../clone/scripts/run.sh
// Stock.vbp`: the paths it is given are read from that folder, a project of one's own and its
// script as well as a script of one's own for the sample set-up; a sample script not found there
// is the checkout's. The tests' build stands in for the one run.sh would build.
class RunScriptTest : public ::testing::Test {
protected:
    RunScriptTest() {
        std::filesystem::create_directories(temp.File("home"));
        std::filesystem::copy(std::string(QV_SOURCE_DIR) + "/Templates", temp.File("home/Templates"),
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy(std::string(QV_SOURCE_DIR) + "/samples/Sample", temp.File("Stock Control"),
                              std::filesystem::copy_options::recursive);
    }

    // scripts/run.sh `arguments` run in `folder` (below the test's folder) through a relative path.
    ScriptRun RunFrom(const std::string& folder, const std::string& arguments) {
        const std::string where = temp.File(folder);
        const std::string script = std::filesystem::relative(std::string(QV_SOURCE_DIR) + "/scripts/run.sh", where).string();
        return Shell("cd '" + where + "' && QUORVANTA_PROGRAM='" + std::string(QV_PROGRAM) + "' QUORVANTA_HOME='" +
                     temp.File("home") + "' QUORVANTA_RUN_DIR='" + temp.File("run") + "' '" + script + "' " + arguments);
    }

    qvtest::TempFolder temp;
};

TEST_F(RunScriptTest, TakesPathsFromTheFolderItIsRunIn) {
    temp.Write("Stock Control/list.qvs", "components\nquit\n");
    temp.Write("mine.qvs", "# My own script on the sample.\ncomponents\n");
    struct Case {
        const char* folder;
        const char* arguments;
        std::vector<std::string> expected;
    };
    for (const Case& c : std::vector<Case>{
             {"Stock Control", "Sample.vbp --script list.qvs", {"Opened Sample (", "modSample"}},
             {".", "'Stock Control/Sample.vbp' --script 'Stock Control/list.qvs'", {"Opened Sample (", "modSample"}},
             {"Stock Control", "./Sample.vbp", {"Opened Sample ("}},
             {".", "mine.qvs", {"Opened Sample (", "# My own script on the sample.\n", "modSample"}},
             {"Stock Control", "samples/find.qvs", {"Opened Sample (", "# The Find tab on the sample project"}},
         }) {
        SCOPED_TRACE(std::string(c.folder) + ": " + c.arguments);
        const ScriptRun run = RunFrom(c.folder, c.arguments);
        EXPECT_EQ(run.status, 0) << run.output;
        size_t at = 0;
        for (const std::string& text : c.expected) {
            at = run.output.find(text, at);
            ASSERT_NE(at, std::string::npos) << text << "\n" << run.output;
        }
    }
    const ScriptRun missing = RunFrom("Stock Control", "Stock.vbp");
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.output.find(temp.File("Stock Control/Stock.vbp")), std::string::npos) << missing.output;
}

// What scripts/run.sh does before the program starts, in a checkout of its own: run.sh and
// deps.sh as they are, a build script that notes each build and makes a stand-in program, and a
// dpkg-query on the PATH that notes each question and finds every package installed. A first run
// checks the packages and builds; on the unchanged tree the next starts the program with no check
// and no build (the time that takes is a benchmark's figure, bench/RunScriptStartBench); a
// changed source builds again without asking about the packages.
TEST_F(RunScriptTest, AnUnchangedTreeStartsWithoutChecks) {
    namespace fs = std::filesystem;
    const std::string clone = temp.File("clone"), tools = temp.File("tools"), log = temp.File("log");
    for (const char* folder : {"clone/scripts", "clone/src", "clone/Templates", "clone/cmake", "tools", "elsewhere"})
        fs::create_directories(temp.File(folder));
    for (const char* script : {"run.sh", "deps.sh"})
        fs::copy(std::string(QV_SOURCE_DIR) + "/scripts/" + script, clone + "/scripts/" + script);
    temp.Write("clone/CMakeLists.txt", "");
    temp.Write("clone/src/main.cpp", "int main() {}\n");
    temp.Write("clone/scripts/build.sh",
               "#!/bin/sh\necho build >> '" + log + "'\ncd \"$(dirname \"$0\")/..\" && mkdir -p build &&\n"
               "printf '#!/bin/sh\\necho \"program in $PWD: $*\"\\n' > build/quorvanta && chmod +x build/quorvanta\n");
    temp.Write("tools/dpkg-query", "#!/bin/sh\necho dpkg-query >> '" + log + "'\necho 'install ok installed'\n");
    for (const char* file : {"clone/scripts/build.sh", "tools/dpkg-query"})
        fs::permissions(temp.File(file), fs::perms::owner_all, fs::perm_options::add);
    // What ran before the program: the log of checks and builds.
    auto run = [&] {
        temp.Write("log", "");
        ScriptRun result = Shell("cd '" + temp.File("elsewhere") + "' && PATH='" + tools + "':\"$PATH\" ../clone/scripts/run.sh My.vbp");
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(result.output, "program in " + temp.File("elsewhere") + ": My.vbp\n");
        return temp.Read("log");
    };
    const std::string fresh = run();
    EXPECT_NE(fresh.find("dpkg-query\n"), std::string::npos) << fresh;
    EXPECT_NE(fresh.find("build\n"), std::string::npos) << fresh;
    // Nothing checked and nothing built: how long that takes is bench/RunScriptStartBench's figure.
    EXPECT_EQ(run(), "");
    // A source saved after the build.
    fs::last_write_time(clone + "/build/built-stamp", fs::file_time_type::clock::now() - std::chrono::hours(1));
    temp.Write("clone/src/main.cpp", "int main() { return 0; }\n");
    EXPECT_EQ(run(), "build\n");
    EXPECT_EQ(run(), "");
}

}  // namespace
