/*
 * Checks the user name, add-in folder and run-from-source switch against the operating system's
 * own answers and against environment variables set for one scope at a time.
 */
#include "platform/shell/Environment.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include "support/ScopedEnv.h"

using qvtest::ScopedEnv;

TEST(Environment, TheUserNameIsTheLoginName) {
    const passwd* user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(shell::UserName(), user->pw_name);
}

TEST(Environment, TheAddinFolderIsTheProgramsFolderUnlessTheEnvironmentNamesOne) {
    const std::string program = shell::ModuleFileName();
    // The slash and the name quorvanta_tests make 16 characters, so cutting 16 off the end leaves
    // the folder without a trailing slash.
    ASSERT_EQ(program.substr(program.size() - 16), "/quorvanta_tests");
    {
        ScopedEnv home("QUORVANTA_HOME", nullptr);
        EXPECT_EQ(shell::AddinFolder(), program.substr(0, program.size() - 16));
    }
    {
        ScopedEnv home("QUORVANTA_HOME", "/opt/quorvanta/");
        // The trailing slash of the setting is dropped.
        EXPECT_EQ(shell::AddinFolder(), "/opt/quorvanta");
    }
}

TEST(Environment, RunningFromSourceIsSwitchedOnByTheEnvironment) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
    for (const auto& [value, expected] : cases) {
        ScopedEnv flag("QUORVANTA_FROM_SOURCE", value);
        EXPECT_EQ(shell::RunsFromSource(), expected) << (value ? value : "(unset)");
    }
}
