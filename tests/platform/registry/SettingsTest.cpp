#include "platform/registry/Settings.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/registry/Registry.h"
#include "support/TempFolder.h"
#include "support/VbErrors.h"

using namespace registry;
using qvtest::ErrorNumberOf;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() : registry_({folder.Path(), ""}), previous_(SetCurrent(&registry_)) {}
    ~SettingsTest() override { SetCurrent(previous_); }

    qvtest::TempFolder folder;

private:
    Registry registry_;
    Registry* previous_;
};

}  // namespace

TEST_F(SettingsTest, AMissingSettingReadsAsItsDefaultAndAStoredEmptyTextAsItself) {
    EXPECT_EQ(GetSetting("Quorvanta", "Settings", "User", "[USER - See setup]"), "[USER - See setup]");
    EXPECT_EQ(GetSetting("Quorvanta", "Settings", "User"), "");
    SaveSetting("Quorvanta", "Settings", "User", "");
    EXPECT_EQ(GetSetting("Quorvanta", "Settings", "User", "[USER - See setup]"), "");
    SaveSetting("Quorvanta", "Settings", "User", "Ann \"O'Neil\" \xE9");
    EXPECT_EQ(GetSetting("quorvanta", "SETTINGS", "user", "x"), "Ann \"O'Neil\" \xE9");
}

TEST_F(SettingsTest, SettingsLiveWhereVbKeepsThem) {
    SaveSetting("Quorvanta", "frmCodeWizardDAO", "ShowIntroduction", "No");
    EXPECT_EQ(folder.Read("HKEY_CURRENT_USER.reg"),
              "REGEDIT4\n\n"
              "[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Quorvanta\\frmCodeWizardDAO]\n"
              "\"ShowIntroduction\"=\"No\"\n\n");
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\VB and VBA Program Settings\\Quorvanta\\frmCodeWizardDAO", 0,
                           KEY_QUERY_VALUE, &key),
              ERROR_SUCCESS);
    std::string data;
    long type = 0;
    EXPECT_EQ(RegQueryValueEx(key, "ShowIntroduction", &type, &data, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(data, std::string("No\0", 3));
    RegCloseKey(key);
}

TEST_F(SettingsTest, GetAllSettingsListsASectionInTheOrderOfSaving) {
    EXPECT_TRUE(GetAllSettings("Quorvanta", "Settings").empty());
    SaveSetting("Quorvanta", "Settings", "User", "Ann");
    SaveSetting("Quorvanta", "Settings", "Company", "Acme");
    SaveSetting("Quorvanta", "Settings", "USER", "Bob");
    SaveSetting("Quorvanta", "Other", "X", "1");
    const std::vector<std::pair<std::string, std::string>> expected = {{"User", "Bob"}, {"Company", "Acme"}};
    EXPECT_EQ(GetAllSettings("Quorvanta", "Settings"), expected);
}

TEST_F(SettingsTest, DeleteSettingRemovesAKeyASectionOrAProgramsSettings) {
    SaveSetting("App", "A", "k1", "1");
    SaveSetting("App", "A", "k2", "2");
    SaveSetting("App", "B", "k", "3");
    SaveSetting("Other", "A", "k1", "4");

    DeleteSetting("App", "A", "k1");
    EXPECT_EQ(GetSetting("App", "A", "k1", "gone"), "gone");
    EXPECT_EQ(GetSetting("App", "A", "k2"), "2");
    DeleteSetting("App", "a");
    EXPECT_EQ(GetSetting("App", "A", "k2", "gone"), "gone");
    EXPECT_EQ(GetSetting("App", "B", "k"), "3");
    DeleteSetting("APP");
    EXPECT_EQ(GetSetting("App", "B", "k", "gone"), "gone");
    EXPECT_EQ(GetSetting("Other", "A", "k1"), "4");
}

TEST_F(SettingsTest, VbsArgumentErrorsAreError5) {
    SaveSetting("App", "A", "k", "1");
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {"get without application", [] { GetSetting("", "A", "k"); }},
        {"get without section", [] { GetSetting("App", "", "k"); }},
        {"get without key", [] { GetSetting("App", "A", ""); }},
        {"save without key", [] { SaveSetting("App", "A", "", "1"); }},
        {"delete a missing key", [] { DeleteSetting("App", "A", "missing"); }},
        {"delete a missing section", [] { DeleteSetting("App", "Missing"); }},
        {"delete the settings of a program that has none", [] { DeleteSetting("Nobody"); }},
        {"delete a key without a section", [] { DeleteSetting("App", "", "k"); }},
        {"list without section", [] { GetAllSettings("App", ""); }},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorNumberOf(c.call), 5) << c.what;
    EXPECT_EQ(GetSetting("App", "A", "k"), "1");
}

TEST_F(SettingsTest, ANumberStoredByHandIsNoTextAndReadsAsTheDefault) {
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\VB and VBA Program Settings\\App\\A", 0, KEY_WRITE, &key),
              ERROR_SUCCESS);
    const Value number = Value::Dword("n", 7);
    ASSERT_EQ(RegSetValueEx(key, number.name, number.type, number.data), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(GetSetting("App", "A", "n", "default"), "default");
    EXPECT_TRUE(GetAllSettings("App", "A").empty());
}

// A setting saved again with the text it has leaves the file as it is (the add-in saves its
// settings at every start and quit); any other text, or a file changed by hand since, is written.
TEST_F(SettingsTest, SavingTheSameTextAgainLeavesTheFileUnwritten) {
    const std::string file = folder.File("HKEY_CURRENT_USER.reg");
    struct stat before {}, after {};
    SaveSetting("Quorvanta", "Settings", "TabSelected", "1");
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    SaveSetting("Quorvanta", "Settings", "TabSelected", "1");
    SaveSetting("quorvanta", "settings", "tabselected", "1");
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was written again";
    SaveSetting("Quorvanta", "Settings", "TabSelected", "2");
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(GetSetting("Quorvanta", "Settings", "TabSelected"), "2");
    // Changed by hand back to 1: saving 2 again writes the file.
    std::string text = folder.Read("HKEY_CURRENT_USER.reg");
    text.replace(text.find("\"2\""), 3, "\"1\"");
    folder.Write("HKEY_CURRENT_USER.reg.new", text);
    std::filesystem::rename(folder.File("HKEY_CURRENT_USER.reg.new"), file);
    SaveSetting("Quorvanta", "Settings", "TabSelected", "2");
    EXPECT_NE(folder.Read("HKEY_CURRENT_USER.reg").find("\"TabSelected\"=\"2\""), std::string::npos);
}

// Two programs saving settings into one hive at the same time, into the same sections and
// sections they make as they go: every setting either of them saved is in the file afterwards,
// however their reads and writes met.
TEST_F(SettingsTest, TwoProgramsSavingAtOnceLoseNoWrite) {
    constexpr int Writes = 200;
    constexpr int Sections = 7;
    auto section = [](int i) { return "Section" + std::to_string(i % Sections); };
    int start[2] = {-1, -1};
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> writers;
    for (const std::string who : {"first", "second"}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid > 0) {
            writers.push_back(pid);
            continue;
        }
        // The writer: waits until both are there, then saves as the add-in saves, one by one.
        ::close(start[1]);
        char ignored = 0;
        (void)!::read(start[0], &ignored, 1);
        int failed = 0;
        try {
            Registry own({folder.Path(), ""});
            SetCurrent(&own);
            for (int i = 0; i < Writes; ++i) SaveSetting("Shared", section(i), who + std::to_string(i), std::to_string(i));
        } catch (const vb::Error&) {
            failed = 1;
        }
        ::_exit(failed);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t pid : writers) {
        int status = -1;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
    }
    Registry reader({folder.Path(), ""});
    SetCurrent(&reader);
    std::vector<std::string> missing;
    for (const std::string who : {"first", "second"})
        for (int i = 0; i < Writes; ++i)
            if (GetSetting("Shared", section(i), who + std::to_string(i)) != std::to_string(i))
                missing.push_back(section(i) + "\\" + who + std::to_string(i));
    EXPECT_TRUE(missing.empty()) << missing.size() << " settings lost, the first " << missing.front();
}

// A hive file that is a symbolic link (kept with the user's other settings elsewhere) stays a
// link: the write goes where it leads, with the file's own permissions, and another program
// that read the file before sees the write.
TEST_F(SettingsTest, AHiveFileThatIsALinkStaysALinkAndAnotherProgramSeesTheWrite) {
    qvtest::TempFolder elsewhere;
    const std::string file = folder.File("HKEY_CURRENT_USER.reg");
    elsewhere.Write("hkcu.reg", "REGEDIT4\n\n");
    ::chmod(elsewhere.File("hkcu.reg").c_str(), 0640);
    std::filesystem::create_symlink(elsewhere.File("hkcu.reg"), file);
    Registry other({folder.Path(), ""});
    Registry* mine = SetCurrent(&other);
    EXPECT_EQ(GetSetting("Quorvanta", "Settings", "TabSelected", "none"), "none");  // read before the write
    SetCurrent(mine);
    SaveSetting("Quorvanta", "Settings", "TabSelected", "2");
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_NE(elsewhere.Read("hkcu.reg").find("\"TabSelected\"=\"2\""), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(elsewhere.File("hkcu.reg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    SetCurrent(&other);
    EXPECT_EQ(GetSetting("Quorvanta", "Settings", "TabSelected", "none"), "2");
    SetCurrent(mine);
}

// A program killed halfway through writing the hive (its file-size limit reached: the system ends
// it there) leaves its staged file and the record of its write; the next write undoes that write,
// removing what the record names and only that: a user's copies of the hive and look-alike names
// stay.
TEST_F(SettingsTest, AWriteKilledHalfwayIsUndoneByTheNextWriteWhichRemovesOnlyWhatItLeft) {
    SaveSetting("Quorvanta", "Settings", "User", "Ann");
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit noCore{0, 0}, limit{4096, 4096};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Registry own({folder.Path(), ""});
        SetCurrent(&own);
        SaveSetting("Quorvanta", "Settings", "Notes", std::string(10000, 'n'));
        ::_exit(0);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    // Every name in the folder but the hive and its lock.
    auto others = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            if (name != "HKEY_CURRENT_USER.reg" && name != "HKEY_CURRENT_USER.reg.lock") names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    ASSERT_FALSE(others().empty()) << "the killed write left nothing to undo";
    std::vector<std::string> notOurs = {"HKEY_CURRENT_USER.reg.backup", "HKEY_CURRENT_USER.reg.Ab12Cd",
                                        ".HKEY_CURRENT_USER.reg.Ab12Cde", ".HKEY_CURRENT_USER.reg.swp"};
    for (const std::string& name : notOurs) folder.Write(name, "REGEDIT4\n\n");
    std::sort(notOurs.begin(), notOurs.end());

    SaveSetting("Quorvanta", "Settings", "User", "Bob");
    EXPECT_EQ(others(), notOurs);
    EXPECT_EQ(GetSetting("Quorvanta", "Settings", "User"), "Bob");
    EXPECT_EQ(GetSetting("Quorvanta", "Settings", "Notes", "none"), "none");
}

// A write killed at each step of its save: the next change finishes it (once it was committing)
// or undoes it, before it reads the file, so the change goes onto the write that was finished,
// and no record or staged file of it is left in the hive's folder.
TEST_F(SettingsTest, AWriteKilledAtAnyStepIsFinishedOrUndoneBeforeTheNextChangeReadsTheFile) {
    struct Case {
        const char* step;
        bool finished;
    };
    for (const Case& c : {Case{"locked", false}, Case{"written", false}, Case{"committing", true}, Case{"replaced", true}}) {
        SCOPED_TRACE(c.step);
        SaveSetting("Quorvanta", "Settings", "User", "Ann");
        if (GetSetting("Quorvanta", "Settings", "Notes", "none") != "none") DeleteSetting("Quorvanta", "Settings", "Notes");
        const pid_t pid = ::fork();
        if (pid == 0) {
            Registry own({folder.Path(), ""});
            SetCurrent(&own);
            ::setenv("QUORVANTA_KILL_AT", c.step, 1);
            SaveSetting("Quorvanta", "Settings", "Notes", "killed");
            ::_exit(0);
        }
        int status = -1;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        SaveSetting("Quorvanta", "Settings", "User", "Bob");
        EXPECT_EQ(GetSetting("Quorvanta", "Settings", "User"), "Bob");
        EXPECT_EQ(GetSetting("Quorvanta", "Settings", "Notes", "none"), c.finished ? "killed" : "none");
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            EXPECT_EQ(entry.path().filename().string().find("quorvanta-save"), std::string::npos) << entry.path();
    }
}

// A lock file that is a FIFO holds no program: the settings are saved and read as without it.
// A hive file that is a FIFO is no hive file: reading it fails with 75 at once.
TEST_F(SettingsTest, AFifoLockFileOrHiveFileNeverHoldsTheProgram) {
    ASSERT_EQ(::mkfifo(folder.File("HKEY_CURRENT_USER.reg.lock").c_str(), 0600), 0);
    SaveSetting("Quorvanta", "Settings", "User", "Ann");
    EXPECT_EQ(GetSetting("Quorvanta", "Settings", "User"), "Ann");
    std::filesystem::remove(folder.File("HKEY_CURRENT_USER.reg"));
    ASSERT_EQ(::mkfifo(folder.File("HKEY_CURRENT_USER.reg").c_str(), 0600), 0);
    Registry fresh({folder.Path(), ""});
    Registry* mine = SetCurrent(&fresh);
    EXPECT_EQ(ErrorNumberOf([] { GetSetting("Quorvanta", "Settings", "User"); }), vb::err::PathFileAccessError);
    SetCurrent(mine);
}
