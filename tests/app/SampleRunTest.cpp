// The README's commands as a new user runs them: scripts/run.sh alone (the main job, the tour) and
// scripts/run.sh with each sample script, every one twice in a row on a fresh set-up. The tests'
// build of the program stands in for the one run.sh would build, and the run's folder is the
// test's own, so that tests running side by side do not share one.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

struct ScriptRun {
    int status = -1;
    std::string output;
};

class SampleRunTest : public ::testing::TestWithParam<const char*> {
protected:
    // scripts/run.sh with `arguments`, as the README gives it, from the checkout's folder.
    ScriptRun RunScript(const std::string& arguments) {
        const std::string command = "cd '" + std::string(QV_SOURCE_DIR) + "' && QUORVANTA_PROGRAM='" +
                                    std::string(QV_PROGRAM) + "' QUORVANTA_RUN_DIR='" + temp.File("run") +
                                    "' scripts/run.sh " + arguments + " </dev/null 2>&1";
        ScriptRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
        const int status = ::pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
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
                                           "samples/dao-wizard.qvs", "samples/adowizard.qvs"),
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

}  // namespace
