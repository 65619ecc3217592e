/*
 * Checks through a recording launcher that opening a folder passes its path on as a single
 * argument, and that a failed start surfaces as an error.
 */
#include "host/basWin32API.h"

#include <gtest/gtest.h>

#include "platform/shell/RecordingLauncher.h"
#include "support/TempFolder.h"
#include "support/VbErrors.h"

TEST(basWin32API, ExploreFolderOpensTheFolderAsOneArgument) {
    qvtest::TempFolder temp;
    // The name holds a blank, a semicolon and a command substitution. A shell would split or run
    // these, so the argument stays whole only if no shell reads it.
    std::filesystem::create_directory(temp.File("My Projects; $(rm -rf x)"));
    shell::RecordingLauncher launcher;
    shell::ScopedLauncher scoped(launcher);
    struct Case { std::string folder; std::string opened; };
    for (const Case& c : std::vector<Case>{
             {temp.File("My Projects; $(rm -rf x)"), temp.File("My Projects; $(rm -rf x)")},
             {temp.Path() + "\\My Projects; $(rm -rf x)", temp.File("My Projects; $(rm -rf x)")}}) {
        launcher.Clear();
        qv::basWin32API::ExploreFolder(c.folder);
        ASSERT_EQ(launcher.Launches().size(), 1u) << c.folder;
        EXPECT_EQ(launcher.Launches()[0].arguments, std::vector<std::string>{c.opened});
    }
}

TEST(basWin32API, ExploreFolderRaisesWhenNoFileManagerStarts) {
    shell::RecordingLauncher launcher;
    launcher.FailStarts();
    shell::ScopedLauncher scoped(launcher);
    EXPECT_EQ(qvtest::ErrorNumberOf([] { qv::basWin32API::ExploreFolder("/tmp"); }), 53);
}
