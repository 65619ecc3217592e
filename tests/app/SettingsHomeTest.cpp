// Where the program keeps the add-in's settings, run as users run it: on a project of one's own
// with nothing set up (the settings go with the user's data, not beside the program), and twice
// at once on an empty settings home (one makes the settings database, the other waits for it),
// and on a settings folder that a read-only file system holds.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/ReadOnlyMount.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct HomeRun {
    int status = -1;
    std::string output;
};

// The program started at once, with its standard error going with its output; `Finish` waits.
class StartedProgram {
public:
    explicit StartedProgram(const std::string& command) : pipe_(::popen((command + " </dev/null 2>&1").c_str(), "r")) {}
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    ~StartedProgram() {
        if (pipe_) Finish();
    }

    HomeRun Finish() {
        HomeRun run;
        if (!pipe_) return run;
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe_)) run.output.append(buffer, n);
        const int status = ::pclose(pipe_);
        pipe_ = nullptr;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

private:
    FILE* pipe_;
};

class SettingsHomeTest : public ::testing::Test {
protected:
    SettingsHomeTest() {
        fs::copy(std::string(QV_SOURCE_DIR) + "/samples/Sample", temp.File("Project"), fs::copy_options::recursive);
        temp.Write("script.qvs", "components\nquit\n");
    }

    // The command line of the program on the project, its script the file `script.qvs`, with
    // the environment `variables` before it ("NAME='value' ...").
    std::string Command(const std::string& variables) const {
        return variables + " '" + std::string(QV_PROGRAM) + "' '" + temp.File("Project/Sample.vbp") + "' --script '" +
               temp.File("script.qvs") + "'";
    }

    // An empty settings home: the add-in's folder with its templates only.
    std::string EmptyHome(const std::string& name) const {
        const std::string home = temp.File(name);
        fs::create_directories(home);
        fs::copy(std::string(QV_SOURCE_DIR) + "/Templates", home + "/Templates", fs::copy_options::recursive);
        return home;
    }

    static void ExpectCleanStart(const HomeRun& run, const std::string& what) {
        EXPECT_EQ(run.status, 0) << what << "\n" << run.output;
        EXPECT_EQ(run.output.find("frmError"), std::string::npos) << what << ": an error report\n" << run.output;
        EXPECT_NE(run.output.find("modSample"), std::string::npos) << what << "\n" << run.output;
    }

    qvtest::TempFolder temp;
};

std::optional<struct stat> StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return st;
}

bool SameFile(const std::optional<struct stat>& a, const std::optional<struct stat>& b) {
    if (!a || !b) return a.has_value() == b.has_value();
    return a->st_ino == b->st_ino && a->st_size == b->st_size && a->st_mtim.tv_sec == b->st_mtim.tv_sec &&
           a->st_mtim.tv_nsec == b->st_mtim.tv_nsec;
}

}  // namespace

// A user's own project with nothing set up: the settings database is made in the user's data
// folder, and nothing is made or changed beside the program or in the folder above it.
TEST_F(SettingsHomeTest, OnOnesOwnProjectTheSettingsGoWithTheUsersData) {
    const fs::path program(std::string(QV_PROGRAM));
    const std::vector<std::string> besideProgram = {(program.parent_path() / "Quorvanta.mdb").string(),
                                                    (program.parent_path().parent_path() / "Quorvanta.mdb").string()};
    std::vector<std::optional<struct stat>> before;
    for (const std::string& file : besideProgram) before.push_back(StampOf(file));

    for (const bool dataHomeSet : {true, false}) {
        const std::string home = temp.File(dataHomeSet ? "home1" : "home2");
        const std::string data = temp.File("data");
        const std::string variables = "env -u QUORVANTA_HOME -u XDG_DATA_HOME HOME='" + home + "' XDG_STATE_HOME='" +
                                      home + "/state' " + (dataHomeSet ? "XDG_DATA_HOME='" + data + "'" : "");
        StartedProgram started(Command(variables));
        ExpectCleanStart(started.Finish(), dataHomeSet ? "XDG_DATA_HOME set" : "XDG_DATA_HOME unset");
        const std::string expected =
            dataHomeSet ? data + "/quorvanta/Quorvanta.mdb" : home + "/.local/share/quorvanta/Quorvanta.mdb";
        EXPECT_TRUE(fs::is_regular_file(expected)) << expected;
    }
    for (size_t i = 0; i < besideProgram.size(); ++i)
        EXPECT_TRUE(SameFile(StampOf(besideProgram[i]), before[i])) << besideProgram[i] << " was made or written";
}

// Two first starts at once on an empty settings home, a few times over: neither shows an error
// report, whichever of them makes the settings database; the second waits for it and finds it made.
TEST_F(SettingsHomeTest, TwoFirstStartsAtOnceBothStartCleanly) {
    for (int round = 1; round <= 4; ++round) {
        const std::string home = EmptyHome("addin" + std::to_string(round));
        const std::string variables = "QUORVANTA_HOME='" + home + "'";
        StartedProgram first(Command(variables));
        StartedProgram second(Command(variables));
        ExpectCleanStart(first.Finish(), "round " + std::to_string(round) + ", first");
        ExpectCleanStart(second.Finish(), "round " + std::to_string(round) + ", second");
        EXPECT_TRUE(fs::is_regular_file(home + "/Quorvanta.mdb"));
    }
}

// The user's data folder on a read-only file system, the settings folder missing there or
// present and empty: the report names the read-only file system, never a missing settings file.
TEST_F(SettingsHomeTest, ASettingsFolderOnAReadOnlyFileSystemIsSaidToBeSo) {
    const qvtest::ReadOnlyMount readOnly(temp.File("readonly"));
    if (!readOnly.Mounted()) GTEST_SKIP() << "mounting a read-only file system is not allowed here";
    const qvtest::ReadOnlyMount withFolder(temp.File("withfolder"), {"quorvanta"});
    ASSERT_TRUE(withFolder.Mounted());
    struct Case {
        const char* what;
        std::string dataHome;
    };
    for (const Case& c : {Case{"the settings folder missing", readOnly.Folder()},
                          Case{"the settings folder present", withFolder.Folder()}}) {
        const std::string variables = "env -u QUORVANTA_HOME HOME='" + temp.File("home") + "' XDG_DATA_HOME='" +
                                      c.dataHome + "'";
        StartedProgram started(Command(variables));
        const HomeRun run = started.Finish();
        EXPECT_NE(run.output.find("Read-only file system"), std::string::npos) << c.what << "\n" << run.output;
        EXPECT_EQ(run.output.find("No such file or directory"), std::string::npos) << c.what << "\n" << run.output;
        EXPECT_FALSE(fs::exists(c.dataHome + "/quorvanta/Quorvanta.mdb")) << c.what;
    }
}

namespace {

// The names in a folder, its subfolders' too.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) names.push_back(entry.path().lexically_relative(folder));
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Folders the environment names relatively (the registry's, the add-in's, the home folder) are
// the start folder's, whether the project is given on the command line or opened by the script:
// the program moves into the project's folder, and no registry, lock or settings file appears
// among the project's files.
TEST_F(SettingsHomeTest, FoldersTheEnvironmentNamesRelativelyAreTakenFromTheFolderTheProgramStartedIn) {
    struct Case {
        const char* what;
        std::string variables;
        std::vector<std::string> made;  // under the start folder
    };
    const std::vector<Case> cases = {
        {"the registry's and the add-in's folders", "QUORVANTA_REGISTRY_DIR=reg QUORVANTA_HOME=addin",
         {"reg/HKEY_CURRENT_USER.reg", "addin/Quorvanta.mdb"}},
        {"the home folder", "env -u QUORVANTA_REGISTRY_DIR -u QUORVANTA_HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME=home",
         {"home/.config/quorvanta/HKEY_CURRENT_USER.reg", "home/.local/share/quorvanta/Quorvanta.mdb"}},
    };
    const std::vector<std::string> projectFiles = NamesIn(temp.File("Project"));
    int runs = 0;
    for (const Case& c : cases)
        for (const bool opened : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (opened ? ", the project opened by the script" : ", on the command line"));
            const std::string start = temp.File("start" + std::to_string(++runs));
            fs::create_directories(start + "/addin");
            if (c.variables.find("QUORVANTA_HOME=addin") != std::string::npos)
                fs::copy(std::string(QV_SOURCE_DIR) + "/Templates", start + "/addin/Templates", fs::copy_options::recursive);
            temp.Write("open.qvs", "open \"" + temp.File("Project/Sample.vbp") + "\"\ncomponents\nquit\n");
            const std::string program = "'" + std::string(QV_PROGRAM) + "' " +
                                        (opened ? "--script '" + temp.File("open.qvs") + "'"
                                                : "'" + temp.File("Project/Sample.vbp") + "' --script '" + temp.File("script.qvs") + "'");
            StartedProgram started("cd '" + start + "' && " + c.variables + " " + program);
            ExpectCleanStart(started.Finish(), c.what);
            EXPECT_EQ(NamesIn(temp.File("Project")), projectFiles);
            for (const std::string& made : c.made) EXPECT_TRUE(fs::is_regular_file(start + "/" + made)) << made;
        }
}
