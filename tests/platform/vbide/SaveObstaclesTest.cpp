// A group's save over three folders (the project's own, its `Forms\`, and `..\Modulos\`, which a
// second project shares) killed before its commit point, halfway through its replaces, and with
// every file replaced but its records; then something put in the way of finishing it in one of
// its folders: a folder read-only to the user who opens it, another user's folder, an immutable
// file, another user's files in a folder marked sticky (a team share), a folder moved away; the
// group opened by that user, then the project alone, then the group by the save's owner.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/vb/Error.h"
#include "platform/vbide/AnotherProcess.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"
#include "support/InstalledRegistry.h"
#include "support/TempFolder.h"

namespace saveobstacles {

namespace fs = std::filesystem;
using namespace vbide;

// Test-only user and group numbers no account uses: the user who opens the group after the kill.
constexpr uid_t kOpener = 47031;
constexpr gid_t kOpenersGroup = 47032;

std::string Module(const std::string& name) {
    return "Attribute VB_Name = \"" + name + "\"\r\nOption Explicit\r\n\r\nPublic Const " + name + "_Value = 1\r\n";
}

const std::map<std::string, std::string> kGroup = {
    {"G.vbg", "VBGROUP 5.0\r\nProject=Other\\Other.vbp\r\nStartupProject=App\\App.vbp\r\n"},
    {"App/App.vbp",
     "Type=Exe\r\nModule=basApp; basApp.bas\r\nModule=gVar; ..\\Modulos\\gVar.bas\r\nForm=Forms\\frmMain.frm\r\nName=\"App\"\r\n"},
    {"App/basApp.bas", Module("basApp")},
    {"App/Forms/frmMain.frm",
     "VERSION 5.00\r\nBegin VB.Form frmMain \r\n   Caption         =   \"Main\"\r\nEnd\r\nAttribute VB_Name = \"frmMain\"\r\n"
     "Attribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = False\r\nAttribute VB_PredeclaredId = True\r\n"
     "Attribute VB_Exposed = False\r\nOption Explicit\r\n"},
    {"Modulos/gVar.bas", Module("gVar")},
    {"Other/Other.vbp", "Type=Exe\r\nModule=gVar; ..\\Modulos\\gVar.bas\r\nModule=basOther; basOther.bas\r\nName=\"Other\"\r\n"},
    {"Other/basOther.bas", Module("basOther")},
};

// The files App's save replaces, in its order: the last one's folder decides the save. The group
// opens Other first, which reads only the shared folder.
const std::vector<std::string> kSaveFiles = {"App/basApp.bas", "Modulos/gVar.bas", "App/Forms/frmMain.frm"};
const std::string kEdit = "' edited by the save";

void MakeGroup(const fs::path& root) {
    for (const auto& [file, bytes] : kGroup) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file, std::ios::binary) << bytes;
    }
}

// App's components edited and App saved, killed at `point` where one is given.
int SaveApp(const fs::path& root, const std::string& point) {
    return vbide::test::InAnotherProcess([&] {
        VBE vbe;
        vbe.VBProjects().AddFromFile((root / "G.vbg").string());
        auto app = vbe.VBProjects().Item("App");
        for (const char* name : {"basApp", "frmMain", "gVar"}) app->VBComponents().Item(name)->CodeModule()->InsertLines(1, kEdit);
        if (!point.empty()) ::setenv("QUORVANTA_KILL_AT", point.c_str(), 1);
        app->Save();
        return 0;
    });
}

std::string Read(const fs::path& file) { return qvtest::TempFolder::ReadFile(file.string()); }

// Every file under `root` with its bytes (the save's records and staged files too).
std::map<std::string, std::string> FilesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files[entry.path().lexically_relative(root).string()] = Read(entry.path());
    return files;
}

// What an open found: its error, the notes of every project it opened, and whether each
// component whose file the save writes was read "old" or "new" ("Project.Component").
struct Opening {
    std::string error;
    std::vector<std::string> notes;
    std::map<std::string, std::string> read;
};

// One line a field: the error, then a note or a component's state a line.
std::string AsLines(const Opening& opening) {
    std::string text = opening.error + '\n';
    for (const std::string& note : opening.notes) text += "note " + note + '\n';
    for (const auto& [component, state] : opening.read) text += component + ' ' + state + '\n';
    return text;
}

Opening FromLines(const std::string& text) {
    Opening opening;
    std::istringstream lines(text);
    std::getline(lines, opening.error);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("note "))
            opening.notes.push_back(line.substr(5));
        else
            opening.read[line.substr(0, line.find(' '))] = line.substr(line.find(' ') + 1);
    }
    return opening;
}

Opening Open(const fs::path& file) {
    Opening opening;
    try {
        VBE vbe;
        vbe.VBProjects().AddFromFile(file.string());
        for (const auto& project : vbe.VBProjects()) {
            for (const std::string& note : project->LoadNotes()) opening.notes.push_back(note);
            for (const auto& component : project->VBComponents()) {
                const std::string name = component->Name();
                if (!component->IsLoaded() || (name != "basApp" && name != "frmMain" && name != "gVar")) continue;
                auto code = component->CodeModule();
                opening.read[project->Name() + "." + name] = code->Lines(1, code->CountOfLines()).find(kEdit) != std::string::npos ? "new" : "old";
            }
        }
    } catch (const vb::Error& error) {
        opening.error = error.Description();
    }
    return opening;
}

// Open as the opener, in a process of its own, reported through a pipe.
Opening OpenAsOpener(const fs::path& file) {
    int pipe[2];
    if (::pipe(pipe) != 0) return {"no pipe", {}, {}};
    const int status = vbide::test::InAnotherProcessAs(kOpener, kOpenersGroup, [&] {
        ::close(pipe[0]);
        const std::string text = AsLines(Open(file));
        return ::write(pipe[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 5;
    });
    ::close(pipe[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    if (status != 0) return {"the opening process ended with " + std::to_string(status), {}, {}};
    return FromLines(text);
}

// `path` and everything under it given to `uid`.
void GiveTo(const fs::path& path, uid_t uid, gid_t gid) {
    ASSERT_EQ(::lchown(path.c_str(), uid, gid), 0) << path;
    if (!fs::is_directory(path)) return;
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
        ASSERT_EQ(::lchown(entry.path().c_str(), uid, gid), 0);
    }
}

// Sets or clears a file's immutable flag (chattr +i / -i); false where the file system refuses.
bool SetImmutable(const fs::path& file, bool on) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) ::close(fd);
    return done;
}

// What stands in the way in the chosen folder while the opener opens the group, and where a
// refusal names it.
enum class Obstacle { Nothing, ReadOnlyFolder, AnotherUsersFolder, ImmutableFile, AnotherUsersFileUnderSticky, FolderAway };

struct ObstacleCase {
    const char* name;
    Obstacle obstacle;
    bool namesTheFile;  // a refusal names the save's file there, else its folder
};

const ObstacleCase kObstacles[] = {
    {"nothing", Obstacle::Nothing, false},
    {"a read-only folder", Obstacle::ReadOnlyFolder, false},
    {"another user's folder", Obstacle::AnotherUsersFolder, false},
    {"an immutable file", Obstacle::ImmutableFile, true},
    {"another user's files under a sticky folder", Obstacle::AnotherUsersFileUnderSticky, true},
    {"a folder away", Obstacle::FolderAway, false},
};

// Where an obstacle is put: the folder that decides the save (whose file it replaces last) and
// the shared one, which does not, each with the save's file there.
struct Place {
    const char* folder;
    const char* file;
};
const Place kPlaces[] = {{"App/Forms", "frmMain.frm"}, {"Modulos", "gVar.bas"}};
const std::string kDecider = "App/Forms";

// Puts the obstacle in `folder` (the whole tree is the opener's otherwise); false where it cannot
// be made here.
bool PutInTheWay(Obstacle obstacle, const fs::path& folder, const fs::path& file) {
    switch (obstacle) {
        case Obstacle::Nothing:
            return true;
        case Obstacle::ReadOnlyFolder:
            return ::chmod(folder.c_str(), 0555) == 0;
        case Obstacle::AnotherUsersFolder:
            GiveTo(folder, 0, 0);
            return true;
        case Obstacle::ImmutableFile:
            return SetImmutable(file, true);
        case Obstacle::AnotherUsersFileUnderSticky:
            GiveTo(folder, 0, 0);
            return ::chmod(folder.c_str(), 01777) == 0;
        case Obstacle::FolderAway:
            return ::rename(folder.c_str(), (folder.string() + ".away").c_str()) == 0;
    }
    return false;
}

// Takes away what the owner, who may write every folder, cannot pass: the immutable flag, and
// the folder away, which comes back.
void TakeOutOfTheWay(Obstacle obstacle, const fs::path& folder, const fs::path& file) {
    if (obstacle == Obstacle::ImmutableFile) {
        EXPECT_TRUE(SetImmutable(file, false));
    }
    if (obstacle == Obstacle::FolderAway) {
        EXPECT_EQ(::rename((folder.string() + ".away").c_str(), folder.c_str()), 0);
    }
}

// The files of the save a note tells finished or undone ("NAME in FOLDER", the folder as the
// tree's), each as often as it is told.
std::multiset<std::string> ToldFiles(const std::string& note, const fs::path& root) {
    std::multiset<std::string> told;
    std::size_t from = note.find("halfway was finished: ");
    if (from == std::string::npos) from = note.find("halfway was undone: ");
    if (from == std::string::npos) return told;
    std::istringstream clauses(note.substr(note.find(": ", from) + 2));
    const std::string prefix = fs::canonical(root).string() + "/";
    for (std::string clause; std::getline(clauses, clause, ';');) {
        const std::size_t in = clause.rfind(" in " + prefix);
        if (in == std::string::npos || clause.find(' ', in + 4) != std::string::npos) continue;  // not "NAMES in FOLDER"
        const std::string folder = clause.substr(in + 4 + prefix.size());
        std::istringstream names(clause.substr(0, in));
        for (std::string name; names >> name;) told.insert(folder + "/" + (name.ends_with(",") ? name.substr(0, name.size() - 1) : name));
    }
    return told;
}

// The state of the save's files on disk: "old", "new", or "mixed".
std::string OnDisk(const fs::path& root, const std::map<std::string, std::string>& newBytes) {
    std::set<std::string> states;
    for (const std::string& file : kSaveFiles) {
        const std::string bytes = Read(root / file);
        states.insert(bytes == kGroup.at(file) ? "old" : bytes == newBytes.at(file) ? "new" : "other");
    }
    return states.size() == 1 ? *states.begin() : "mixed";
}

std::vector<std::string> Leftovers(const fs::path& root) {
    std::vector<std::string> found;
    for (const auto& [file, bytes] : FilesUnder(root))
        if (file.find(".quorvanta-save.") != std::string::npos) found.push_back(file);
    return found;
}

// The points the save is killed at: before its commit point, after it with two files still to
// put in place (the form and the shared module), and with every file replaced but the records
// not yet gone.
const char* const kKillPoints[] = {"written", "replace:2", "replaced"};

}  // namespace saveobstacles

// The table: kill point x obstacle x the folder it is in; opened by another user as the group, as
// the project, then by the owner once only what the owner cannot pass is taken away. An open that
// cannot finish the save (files of it still to be put where the opener may not put them) refuses,
// naming the folder or file in the way and what must happen, and changes no byte of any file; an
// open never reads the save's files half old, half new; each open tells the save in one note at
// most, and over the three opens each file of the save is told finished (or undone) exactly once,
// no note twice; the owner's open leaves the save whole and nothing of it behind.
// By kill point, each a test of its own (ctest runs them side by side).
class SaveObstaclesTest : public testing::TestWithParam<int> {};

TEST_P(SaveObstaclesTest, AnOpenThatCannotFinishASaveChangesNothingAndEachFileIsToldOnce) {
    using namespace saveobstacles;
    if (::geteuid() != 0) GTEST_SKIP() << "another user and an immutable file need root; the suite runs so in CI";
    if (!fs::exists("/proc/self/fd")) GTEST_SKIP() << "the save holds its folders through /proc";
    // Each open adds the project to the recent files in the hive, which the opener may write too.
    qvtest::TempFolder hive{qvtest::TempFolder::InMemory{}};
    ::chmod(hive.Path().c_str(), 0777);
    qvtest::InstalledRegistry registry;
    registry.Install({hive.Path(), ""});
    std::map<std::string, std::string> newBytes;
    {
        qvtest::TempFolder whole{qvtest::TempFolder::InMemory{}};
        MakeGroup(whole.Path());
        ASSERT_EQ(SaveApp(whole.Path(), ""), 0);
        for (const std::string& file : kSaveFiles) newBytes[file] = Read(fs::path(whole.Path()) / file);
    }
    {
        const std::string point = kKillPoints[GetParam()];
        const bool committed = point != "written";
        qvtest::TempFolder killed{qvtest::TempFolder::InMemory{}};
        const fs::path killedRoot = fs::path(killed.Path()) / "root";
        MakeGroup(killedRoot);
        ASSERT_EQ(SaveApp(killedRoot, point), -SIGKILL) << point;
        for (const Place& place : kPlaces)
            for (const ObstacleCase& obstacle : kObstacles) {
                SCOPED_TRACE(std::string("killed at ") + point + ", " + obstacle.name + " in " + place.folder);
                qvtest::TempFolder base{qvtest::TempFolder::InMemory{}};
                ::chmod(base.Path().c_str(), 0755);
                const fs::path root = fs::canonical(base.Path()) / "root";
                fs::copy(killedRoot, root, fs::copy_options::recursive);
                GiveTo(root, kOpener, kOpenersGroup);
                const fs::path folder = root / place.folder, file = folder / place.file;
                if (!PutInTheWay(obstacle.obstacle, folder, file)) {
                    ADD_FAILURE() << "could not put " << obstacle.name << " in the way";
                    continue;
                }
                // Halfway through the replaces, both places still wait for their files: where the
                // opener may not put them there, or where the deciding folder is away (the
                // project's own file replaced, its form not), the save cannot be finished.
                const bool away = obstacle.obstacle == Obstacle::FolderAway;
                const bool blocked = point == "replace:2" && obstacle.obstacle != Obstacle::Nothing && (!away || place.folder == kDecider);
                const std::string inTheWay = away ? "it is decided in " + folder.string() + ", which is missing"
                                                  : (obstacle.namesTheFile ? file : folder).string() + " may not ";
                std::multiset<std::string> told;
                std::set<std::string> said;
                const auto judge = [&](const std::string& who, const Opening& opening, const std::map<std::string, std::string>& before,
                                       bool refused) {
                    SCOPED_TRACE(who + AsLines(opening));
                    EXPECT_EQ(!opening.error.empty(), refused) << "refused";
                    if (!opening.error.empty()) {
                        EXPECT_TRUE(opening.error.starts_with("A save that ended halfway could not be finished, and its files are not read "
                                                              "until it is: " + inTheWay))
                            << "the refusal names what is in the way";
                        EXPECT_NE(opening.error.find("; nothing of the save was done. "), std::string::npos);
                        EXPECT_TRUE(opening.error.ends_with(", and the save is finished.")) << "what must happen";
                        EXPECT_EQ(FilesUnder(root), before) << "a refused open changed files";
                        return;
                    }
                    std::set<std::string> states;
                    for (const auto& [component, state] : opening.read) states.insert(state);
                    EXPECT_LE(states.size(), 1u) << "read half old, half new";
                    std::size_t notesOfTheSave = 0;
                    for (const std::string& note : opening.notes) {
                        EXPECT_TRUE(said.insert(note).second) << "said again: " << note;
                        EXPECT_EQ(note.find("without a record that decides it"), std::string::npos) << note;
                        const std::multiset<std::string> files = ToldFiles(note, root);
                        notesOfTheSave += files.empty() ? 0 : 1;
                        EXPECT_EQ(note.find(committed ? "was undone" : "was finished"), std::string::npos) << note;
                        told.insert(files.begin(), files.end());
                    }
                    EXPECT_LE(notesOfTheSave, 1u) << "one save told in several notes";
                };
                for (const char* opened : {"G.vbg", "App/App.vbp"}) {
                    const auto before = FilesUnder(root);
                    judge(std::string("opened by another user: ") + opened, OpenAsOpener(root / opened), before, blocked);
                }
                TakeOutOfTheWay(obstacle.obstacle, folder, file);
                const auto before = FilesUnder(root);
                judge("opened by the owner", Open(root / "G.vbg"), before, false);
                EXPECT_EQ(told, std::multiset<std::string>(kSaveFiles.begin(), kSaveFiles.end())) << "each file told once";
                EXPECT_EQ(OnDisk(root, newBytes), committed ? "new" : "old");
                EXPECT_EQ(Leftovers(root), std::vector<std::string>{});
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveObstaclesTest, testing::Range(0, static_cast<int>(std::size(saveobstacles::kKillPoints))));
