// A save over several folders killed at its distinct points, then its folders treated as users
// and their tools treat them: nothing done, one folder renamed alone, the whole tree moved, one
// folder copied beside the original (what a file manager's copy makes) or elsewhere, the whole
// tree copied, and the original made read-only while another user opens the copy. Each project
// opened afterwards is wholly old or wholly new (a form's .frm always with its own .frx), the open
// writes nothing outside the folders of the project it opens, no new bytes of a committed save are
// lost, and what the notes say is there is there.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/vb/Error.h"
#include "platform/vbide/AnotherProcess.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/FrxFile.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBControls.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"
#include "support/InstalledRegistry.h"
#include "support/TempFolder.h"

namespace saveacross {

namespace fs = std::filesystem;
using namespace vbide;

const std::string kIcon = std::string("\0\0\1\0\1\0", 6) + std::string(200, '\x11');
const std::string kNewIcon = std::string("\0\0\1\0\1\0", 6) + std::string(700, '\x22');
const std::string kBanner = "GIF89a" + std::string(900, 'b');

std::string Hex(std::size_t offset) {
    std::ostringstream text;
    text << std::uppercase << std::hex;
    text.width(4);
    text.fill('0');
    text << offset;
    return text.str();
}

// Where a layout keeps the form frmA: the project's folder, `Forms\` in it, a sibling folder
// `..\x\`, or a sub-project's folder `sub\` with its own project file listing the form too.
struct FolderLayout {
    const char* name;
    const char* formFolder;  // relative to the root
    const char* entry;       // how App.vbp lists the form
    bool subProject;
};

const FolderLayout kLayouts[] = {
    {"one folder", "app", "frmA.frm", false},
    {"Forms\\", "app/Forms", "Forms\\frmA.frm", false},
    {"..\\x\\", "x", "..\\x\\frmA.frm", false},
    {"sub-project", "app/sub", "sub\\frmA.frm", true},
};

void WriteFile(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
std::string ReadFile(const fs::path& file) { return qvtest::TempFolder::ReadFile(file.string()); }

// Lays the layout out under `root`: app/App.vbp with the form and the module basA.
void MakeLayout(const FolderLayout& layout, const fs::path& root) {
    fs::create_directories(root / "app");
    fs::create_directories(root / layout.formFolder);
    WriteFile(root / "app/App.vbp", std::string("Type=Exe\r\nForm=") + layout.entry +
                                        "\r\nModule=basA; basA.bas\r\nStartup=\"frmA\"\r\nName=\"App\"\r\n");
    WriteFile(root / "app/basA.bas", "Attribute VB_Name = \"basA\"\r\nOption Explicit\r\n\r\nPublic Const A = 1\r\n");
    const std::string frx = FrxFile::PictureHeader(static_cast<std::uint32_t>(kIcon.size())) + kIcon +
                            FrxFile::PictureHeader(static_cast<std::uint32_t>(kBanner.size())) + kBanner;
    WriteFile(root / layout.formFolder / "frmA.frx", frx);
    WriteFile(root / layout.formFolder / "frmA.frm",
              "VERSION 5.00\r\nBegin VB.Form frmA \r\n   Caption         =   \"A\"\r\n   Icon            =   \"frmA.frx\":0000\r\n"
              "   Begin VB.PictureBox picBanner \r\n      Height          =   735\r\n      Picture         =   \"frmA.frx\":" +
                  Hex(12 + kIcon.size()) +
                  "\r\n      Width           =   4455\r\n   End\r\nEnd\r\nAttribute VB_Name = \"frmA\"\r\n"
                  "Attribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = False\r\n"
                  "Attribute VB_PredeclaredId = True\r\nAttribute VB_Exposed = False\r\nOption Explicit\r\n");
    if (layout.subProject)
        WriteFile(root / layout.formFolder / "Sub.vbp", "Type=Exe\r\nForm=frmA.frm\r\nStartup=\"frmA\"\r\nName=\"Sub\"\r\n");
}

// The save: the form's icon replaced (its .frx grows and the .frm's offset follows), a line in
// the form and in the module, the project renamed. It replaces frmA.frx, frmA.frm, basA.bas and
// App.vbp, in that order.
void EditEveryFile(VBProject& project) {
    auto form = std::dynamic_pointer_cast<VBForm>(project.VBComponents().Item("frmA")->Designer());
    form->FormControl()->SetPicture("Icon", kNewIcon);
    project.VBComponents().Item("frmA")->CodeModule()->InsertLines(2, "' the form's new line");
    project.VBComponents().Item("basA")->CodeModule()->InsertLines(3, "' a note");
    project.SetName("App2");
}

// The bytes the save writes, by file name: the same save made whole in a scratch copy.
std::map<std::string, std::string> NewBytes(const FolderLayout& layout) {
    qvtest::TempFolder scratch;
    MakeLayout(layout, scratch.Path());
    {
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(scratch.File("app/App.vbp"));
        EditEveryFile(*project);
        project->Save();
    }
    const fs::path forms = fs::path(scratch.Path()) / layout.formFolder;
    return {{"frmA.frx", ReadFile(forms / "frmA.frx")},
            {"frmA.frm", ReadFile(forms / "frmA.frm")},
            {"basA.bas", ReadFile(scratch.File("app/basA.bas"))},
            {"App.vbp", ReadFile(scratch.File("app/App.vbp"))}};
}

// A folder of its own for one case, removed with what is in it: on the memory file system where
// the machine has one (a save flushes every file it writes, which a disk makes slow), else in the
// temporary folder.
class CaseFolder {
public:
    CaseFolder() {
        std::error_code ec;
        const fs::path parent = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm")
                                                                                                      : fs::temp_directory_path();
        std::string pattern = (parent / "qv-across-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~CaseFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    CaseFolder(const CaseFolder&) = delete;
    CaseFolder& operator=(const CaseFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

bool RunCommand(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Every file under each of `roots`, with its bytes.
std::map<std::string, std::string> FilesUnder(const std::vector<fs::path>& roots) {
    std::map<std::string, std::string> files;
    for (const fs::path& root : roots) {
        std::error_code ec;
        if (!fs::exists(root, ec)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file()) files[entry.path().string()] = ReadFile(entry.path());
    }
    return files;
}

// What an open of a project found, as a process of its own reports it (one field a line).
struct Opened {
    std::string error;                            // "" when it opened
    std::vector<std::string> notes;               // the load notes
    std::vector<std::string> folders;             // the folders of the project's files (real)
    std::map<std::string, std::string> states;    // component or project: "old", "new" or what it is
};

std::string FormState(VBComponent& component) {
    auto form = std::dynamic_pointer_cast<VBForm>(component.Designer());
    const std::string icon = form->FormControl()->Picture("Icon"), banner = form->VBControls().Item("picBanner")->Picture("Picture");
    auto code = component.CodeModule();
    const bool line = code->Lines(1, code->CountOfLines()).find("' the form's new line") != std::string::npos;
    if (banner == kBanner && icon == kIcon && !line) return "old";
    if (banner == kBanner && icon == kNewIcon && line) return "new";
    return "mixed";
}

Opened OpenProject(const fs::path& vbp) {
    Opened opened;
    try {
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(vbp.string());
        opened.notes = project->LoadNotes();
        std::set<std::string> folders{fs::canonical(vbp.parent_path()).string()};
        for (const auto& component : project->VBComponents()) {
            if (!component->IsLoaded()) {
                opened.states[component->Name()] = "not loaded";
                continue;
            }
            for (int i = 1; i <= component->FileCount(); ++i)
                folders.insert(fs::weakly_canonical(fs::path(component->FileNames(i))).parent_path().string());
            if (component->Name() == "frmA") {
                try {
                    opened.states["frmA"] = FormState(*component);
                } catch (const vb::Error& error) {
                    opened.states["frmA"] = "unreadable: " + error.Description();
                }
            } else {
                auto code = component->CodeModule();
                opened.states[component->Name()] = code->Lines(1, code->CountOfLines()).find("' a note") != std::string::npos ? "new" : "old";
            }
        }
        if (vbp.filename() == "App.vbp") opened.states["App.vbp"] = project->Name() == "App2" ? "new" : "old";
        opened.folders.assign(folders.begin(), folders.end());
    } catch (const vb::Error& error) {
        opened.error = error.Description();
    } catch (const std::exception& error) {
        opened.error = error.what();
    }
    return opened;
}

std::string Serialized(const Opened& opened) {
    std::string text = opened.error + '\n' + std::to_string(opened.notes.size()) + '\n';
    for (const std::string& note : opened.notes) text += note + '\n';
    text += std::to_string(opened.folders.size()) + '\n';
    for (const std::string& folder : opened.folders) text += folder + '\n';
    for (const auto& [name, state] : opened.states) text += name + '\n' + state + '\n';
    return text;
}

Opened Deserialized(const std::string& text) {
    Opened opened;
    std::istringstream in(text);
    std::string line;
    std::getline(in, opened.error);
    std::getline(in, line);
    for (int n = std::atoi(line.c_str()); n > 0 && std::getline(in, line); --n) opened.notes.push_back(line);
    std::getline(in, line);
    for (int n = std::atoi(line.c_str()); n > 0 && std::getline(in, line); --n) opened.folders.push_back(line);
    for (std::string name; std::getline(in, name) && std::getline(in, line);) opened.states[name] = line;
    return opened;
}

// Test-only user and group numbers no account uses.
constexpr uid_t kOtherUser = 47021;
constexpr gid_t kOtherGroup = 47022;

// What `open` found, run in a process of its own as another user.
Opened OpenedAsOther(const std::function<Opened()>& open) {
    qvtest::TempFolder report;
    ::chmod(report.Path().c_str(), 0777);
    const std::string out = report.File("opened.txt");
    const int status = vbide::test::InAnotherProcess([&] {
        const gid_t groups[] = {kOtherGroup};
        if (::setgroups(1, groups) != 0 || ::setgid(kOtherGroup) != 0 || ::setuid(kOtherUser) != 0) return 6;
        std::ofstream(out, std::ios::binary) << Serialized(open());
        return 0;
    });
    if (status != 0) return {"the opening process ended with " + std::to_string(status), {}, {}, {}};
    return Deserialized(report.Read("opened.txt"));
}

// Opens `vbp` in this process, or in a process of its own as another user where `asOther`.
Opened OpenAs(const fs::path& vbp, bool asOther) {
    if (!asOther) return OpenProject(vbp);
    return OpenedAsOther([&] { return OpenProject(vbp); });
}

// Makes the folders and their files (not the folders within) read-only to everyone (immutable
// too, where root can set that); undone when it goes.
class ReadOnlyTree {
public:
    explicit ReadOnlyTree(std::vector<fs::path> folders) : folders_(std::move(folders)) {
        for (const fs::path& folder : folders_) {
            RunCommand("find " + Quoted(folder) + " -maxdepth 1 -type f -exec chmod a-w {} +");
            RunCommand("chmod a-w " + Quoted(folder));
            RunCommand("chattr +i " + Quoted(folder));
        }
    }
    ~ReadOnlyTree() {
        for (const fs::path& folder : folders_) {
            RunCommand("chattr -i " + Quoted(folder));
            RunCommand("chmod u+w " + Quoted(folder));
        }
    }
    ReadOnlyTree(const ReadOnlyTree&) = delete;
    ReadOnlyTree& operator=(const ReadOnlyTree&) = delete;

private:
    std::vector<fs::path> folders_;
};

// Copies the folder `from` to `to` as `cp -a` does: every file, the hidden ones too, with its
// time of modification.
bool CopyTree(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    for (const auto& entry : fs::recursive_directory_iterator(from))
        if (entry.is_regular_file()) fs::last_write_time(to / entry.path().lexically_relative(from), entry.last_write_time(), ec);
    return !ec;
}

// What is done to the folders after the kill, and which projects are opened then: paths under
// the test's folder `base`, where the tree is `base/root`.
struct After {
    std::string name;
    std::function<bool(const fs::path& base)> act;  // false when it could not be done
    std::vector<std::string> open;                  // projects opened in turn, relative to `base`
    // Where set: this copy (relative to `base`) is given to another user, who opens it while the
    // original's folders are read-only.
    std::string readOnlyOriginalCopy = {};
};

// The folders of a layout that hold its files, relative to the root: each may be renamed or
// copied on its own.
std::vector<std::string> FoldersOf(const FolderLayout& layout) {
    std::vector<std::string> folders{"app"};
    if (std::string(layout.formFolder) != "app") folders.push_back(layout.formFolder);
    return folders;
}

// The project file a copy or a move of `folder` holds, where it holds one.
std::string ProjectIn(const FolderLayout& layout, const std::string& folder) {
    if (folder == "app") return "App.vbp";
    return layout.subProject ? "Sub.vbp" : "";
}

std::vector<After> AftersFor(const FolderLayout& layout) {
    // As `mv` and `cp -a` do it (a copy keeps the files' times, the hidden files included).
    const auto move = [](const std::string& from, const std::string& to) {
        return [=](const fs::path& base) {
            fs::create_directories((base / to).parent_path());
            std::error_code ec;
            fs::rename(base / from, base / to, ec);
            return !ec;
        };
    };
    const auto copy = [](const std::string& from, const std::string& to) {
        return [=](const fs::path& base) { return CopyTree(base / from, base / to); };
    };
    std::vector<std::string> original{"root/app/App.vbp"};
    if (layout.subProject) original.push_back(std::string("root/") + layout.formFolder + "/Sub.vbp");
    std::vector<After> afters = {
        {"nothing", [](const fs::path&) { return true; }, original},
        {"the whole tree moved", move("root", "moved/root"), {"moved/root/app/App.vbp"}},
        {"the whole tree copied", copy("root", "copied/root"), {"copied/root/app/App.vbp", "root/app/App.vbp"}},
    };
    for (const std::string& folder : FoldersOf(layout)) {
        const std::string path = "root/" + folder, project = ProjectIn(layout, folder);
        const std::string renamed = path + "2", beside = path + (folder == "app" ? " - Copy" : " (copy)");
        const std::string elsewhere = "elsewhere/" + fs::path(folder).filename().string();
        // The project the folder holds, in its new place, then the original project where it
        // is still there.
        const auto opened = [&](const std::string& place, bool originalThere) {
            std::vector<std::string> projects;
            if (!project.empty()) projects.push_back(place + "/" + project);
            if (originalThere) projects.push_back("root/app/App.vbp");
            return projects;
        };
        afters.push_back({folder + " renamed alone", move(path, renamed), opened(renamed, folder != "app")});
        afters.push_back({folder + " copied beside the original", copy(path, beside), opened(beside, true)});
        afters.push_back({folder + " copied elsewhere", copy(path, elsewhere), opened(elsewhere, true)});
    }
    if (::geteuid() == 0)
        for (const std::string& folder : FoldersOf(layout)) {
            const std::string project = ProjectIn(layout, folder), beside = "root/" + folder + " - Copy";
            if (!project.empty())
                afters.push_back({folder + " copied beside, the original read-only, the copy opened by another user",
                                  copy("root/" + folder, beside), {beside + "/" + project}, beside});
        }
    return afters;
}

// The distinct points of a committed save: between the form's .frx and .frm (the pair mixed on
// disk), and with only the project file still to replace. (A save ended before its commit point
// is undone wherever its records are found; the stopped saves below and the kills of
// SaveFaultsTest hold that.)
const char* const kKillPoints[] = {"replace:2", "replace:4"};

bool Committed(const std::string& point) { return point != "written"; }

}  // namespace saveacross

namespace saveacross {

// Judges one case of the table: the tree `base/root` as the save killed at `point` left it, then
// `after` done to it; the projects `after` names opened in turn.
void Judge(const FolderLayout& layout, const std::string& point, const After& after, const fs::path& base,
           const std::map<std::string, std::string>& newBytes) {
    SCOPED_TRACE(after.name);
    const fs::path root = base / "root";
    ASSERT_TRUE(after.act(base));
    std::optional<ReadOnlyTree> readOnly;
    const bool asOther = !after.readOnlyOriginalCopy.empty();
    if (asOther) {
        ::chmod(base.c_str(), 0755);
        ASSERT_TRUE(RunCommand("chown -R " + std::to_string(kOtherUser) + ":" + std::to_string(kOtherGroup) + " " +
                               Quoted(base / after.readOnlyOriginalCopy)));
        std::vector<fs::path> original;
        for (const std::string& folder : FoldersOf(layout)) original.push_back(root / folder);
        readOnly.emplace(original);
    }
    const std::vector<fs::path> roots{base};
    for (const std::string& vbp : after.open) {
        SCOPED_TRACE("opening " + vbp);
        const auto before = FilesUnder(roots);
        const Opened opened = OpenAs(fs::path(base) / vbp, asOther);
        // The copy of the project's folder still reaches the original's `..\x\`, which this user
        // may not write: where the save's .frm is still to be put there, the copy is not opened
        // (never its new .frx with its old .frm), and the error names that folder.
        const bool refused = asOther && std::string(layout.formFolder) == "x" && point == "replace:2";
        if (refused) {
            EXPECT_NE(opened.error.find(fs::canonical(root / "x").string() + " may not be written here"), std::string::npos)
                << opened.error;
            // Nothing of the original's save was done (the copy's own save, which it can finish,
            // may be).
            for (const auto& [file, bytes] : FilesUnder({root / "app", root / "x"}))
                EXPECT_EQ(before.contains(file) ? before.at(file) : "(none)", bytes) << file << " changed by a refused open";
            continue;
        }
        ASSERT_EQ(opened.error, "");
        const auto now = FilesUnder(roots);

        // Nothing written outside the project's folders.
        std::set<std::string> changed;
        for (const auto& [file, bytes] : now)
            if (!before.contains(file) || before.at(file) != bytes) changed.insert(file);
        for (const auto& [file, bytes] : before)
            if (!now.contains(file)) changed.insert(file);
        for (const std::string& file : changed) {
            const std::string folder = fs::path(file).parent_path().string();
            EXPECT_NE(std::find(opened.folders.begin(), opened.folders.end(), folder), opened.folders.end())
                << file << " was written outside the opened project's folders";
        }

        // Each component whole, and the project wholly old or wholly new; but a part of
        // the save in a folder this user may not write (the original's `..\x\`) is
        // left to its own project as it is, and the note says so.
        std::set<std::string> states;
        for (const auto& [name, state] : opened.states) {
            if (state == "not loaded") continue;
            EXPECT_TRUE(state == "old" || state == "new") << name << " is " << state;
            states.insert(state);
        }
        EXPECT_LE(states.size(), 1u) << "the project is part old, part new";
        if (!Committed(point)) {
            EXPECT_FALSE(states.contains("new")) << "a save undone left something new";
        }

        // The notes name copies that are there.
        for (const std::string& note : opened.notes) {
            EXPECT_EQ(note.find("removed"), std::string::npos) << note;
            for (std::size_t at = 0; (at = note.find("copy of ", at)) != std::string::npos; ++at) {
                const std::size_t is = note.find(" is ", at), end = note.find_first_of(";", is);
                ASSERT_NE(is, std::string::npos) << note;
                const std::string copy = note.substr(is + 4, end == std::string::npos ? std::string::npos : end - is - 4);
                EXPECT_TRUE(fs::exists(copy)) << copy << " named by: " << note;
            }
        }
    }
    // No new bytes of a committed save lost: each is somewhere in the folders.
    if (Committed(point)) {
        std::set<std::string> held;
        for (const auto& [file, bytes] : FilesUnder(roots)) held.insert(bytes);
        for (const auto& [file, bytes] : newBytes) EXPECT_TRUE(held.contains(bytes)) << "the new " << file << " was lost";
    }
}

}  // namespace saveacross

// The table by layout and kill point, each case a test of its own (ctest runs them side by side).
class SaveAcrossFoldersKilled : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(SaveAcrossFoldersKilled, EachProjectIsWhollyOldOrNewAndNoNewBytesAreLostWhateverIsDoneToItsFolders) {
    using namespace saveacross;
    if (!fs::exists("/proc/self/fd")) GTEST_SKIP() << "the save holds its folders through /proc";
    // Each open adds the project to the recent files in the hive: beside the cases, not on a disk.
    const CaseFolder hive;
    qvtest::InstalledRegistry registry;
    registry.Install({hive.Path(), ""});
    const FolderLayout& layout = kLayouts[std::get<0>(GetParam())];
    const char* const point = kKillPoints[std::get<1>(GetParam())];
    const std::map<std::string, std::string> newBytes = NewBytes(layout);
    SCOPED_TRACE(std::string(layout.name) + ", killed at " + point);
    // Killed once; each thing done after is done to a copy of what the kill left (every
    // file another inode, as `cp -a` leaves it), and the last, nothing, to the tree itself.
    CaseFolder killed;
    MakeLayout(layout, fs::path(killed.Path()) / "root");
    const int status = vbide::test::InAnotherProcess([&] {
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(killed.Path() + "/root/app/App.vbp");
        EditEveryFile(*project);
        ::setenv("QUORVANTA_KILL_AT", point, 1);
        project->Save();
        return 0;
    });
    ASSERT_EQ(status, -SIGKILL);
    const std::vector<After> afters = AftersFor(layout);
    for (std::size_t a = 1; a < afters.size(); ++a) {
        CaseFolder base;
        ASSERT_TRUE(CopyTree(fs::path(killed.Path()) / "root", fs::path(base.Path()) / "root"));
        Judge(layout, point, afters[a], base.Path(), newBytes);
    }
    Judge(layout, point, afters.front(), killed.Path(), newBytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveAcrossFoldersKilled,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(saveacross::kLayouts))),
                                          testing::Range(0, static_cast<int>(std::size(saveacross::kKillPoints)))));

namespace saveacross {

// Every file a save leaves under `folder` (its records, staged and kept files).
std::vector<std::string> LeftoversUnder(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string().find(".quorvanta-save.") != std::string::npos) found.push_back(entry.path().string());
    return found;
}

// `path` with the folder `from` (and what is in it) at `to`.
fs::path MovedPath(const fs::path& path, const fs::path& from, const fs::path& to) {
    const std::string text = path.string(), prefix = from.string() + "/";
    return text.starts_with(prefix) ? to / text.substr(prefix.size()) : path;
}

}  // namespace saveacross

// A save stopped at each of its distinct points while one of its folders is renamed alone (the
// project's, which takes the folders inside it along, or the form's own): the save holds each of
// its folders and writes every part through them. Up to its first replace nothing is saved; from
// there on every file is saved in its folder's new place. The error says which folder went where
// and which of the two happened, and nothing of the save stays in any folder.
TEST(SaveAcrossFoldersTest, ASaveWhoseFolderIsRenamedAloneMidwayIsSavedWholeThereOrNotAtAll) {
    using namespace saveacross;
    if (!fs::exists("/proc/self/fd")) GTEST_SKIP() << "the save holds its folders through /proc";
    // Each open adds the project to the recent files in the hive: beside the cases, not on a disk.
    const CaseFolder hive;
    qvtest::InstalledRegistry registry;
    registry.Install({hive.Path(), ""});
    const char* const points[] = {"locked", "written", "replace:1", "replace:2", "replace:4"};
    for (const FolderLayout& layout : kLayouts) {
        const std::map<std::string, std::string> newBytes = NewBytes(layout);
        for (const char* point : points) {
            for (const std::string& folder : FoldersOf(layout)) {
                SCOPED_TRACE(std::string(layout.name) + ", stopped at " + point + ", " + folder + " renamed");
                CaseFolder base;
                const fs::path root = fs::canonical(base.Path()) / "root";
                MakeLayout(layout, root);
                const std::map<std::string, fs::path> files = {{"frmA.frx", root / layout.formFolder / "frmA.frx"},
                                                               {"frmA.frm", root / layout.formFolder / "frmA.frm"},
                                                               {"basA.bas", root / "app/basA.bas"},
                                                               {"App.vbp", root / "app/App.vbp"}};
                std::map<std::string, std::string> oldBytes;
                for (const auto& [name, path] : files) oldBytes[name] = ReadFile(path);
                const fs::path from = root / folder, to = root / (folder + "2");
                int report[2];
                ASSERT_EQ(::pipe(report), 0);
                const vbide::test::Running saver = vbide::test::Start([&] {
                    ::close(report[0]);
                    std::string description;
                    try {
                        VBE vbe;
                        auto project = vbe.VBProjects().AddFromFile((root / "app/App.vbp").string());
                        EditEveryFile(*project);
                        ::setenv("QUORVANTA_PAUSE_AT", point, 1);
                        project->Save();
                    } catch (const vb::Error& error) {
                        description = error.Description();
                    }
                    return ::write(report[1], description.data(), description.size()) >= 0 ? 0 : 5;
                });
                ::close(report[1]);
                int status = 0;
                ASSERT_EQ(::waitpid(saver.pid, &status, WUNTRACED), saver.pid);
                ASSERT_TRUE(WIFSTOPPED(status)) << "the save did not stop";
                fs::rename(from, to);
                ::kill(saver.pid, SIGCONT);
                std::string description;
                char buffer[512];
                for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) description.append(buffer, static_cast<std::size_t>(n));
                ::close(report[0]);
                EXPECT_EQ(saver.Wait(), 0);

                const std::string p(point);
                const bool saved = p == "replace:2" || p == "replace:4" || p == "replaced";
                // The folder named is the deciding one's where it moved (the project's), else the form's.
                EXPECT_EQ(description, "The folder " + from.string() + " was moved or renamed to " + to.string() +
                                           " while this save was being written" +
                                           (saved ? "; the save was finished there." : "; nothing was saved."));
                for (const auto& [name, path] : files)
                    EXPECT_EQ(ReadFile(MovedPath(path, from, to)), saved ? newBytes.at(name) : oldBytes.at(name)) << name;
                EXPECT_EQ(LeftoversUnder(base.Path()), std::vector<std::string>{});
            }
        }
    }
}

namespace saveacross {

// A group of two projects, A and B, each saved in a save of its own: A's writes its own module
// (or form) and a module it shares with B; B's writes B's own module. The layouts: sibling
// folders sharing `..\Common\` (A's module listed after the shared one, so that A's folder
// decides A's save), a form kept in `Forms\` (listed before the shared module, which decides),
// and one folder for everything.
struct GroupLayout {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // relative to the root, with their bytes
    std::vector<std::string> folders;                         // that hold files; "." the root
    std::vector<std::string> aSave, bSave;                    // the files each save writes
    std::string shared;                                       // the shared module's folder
};

std::string ModuleText(const std::string& name) {
    return "Attribute VB_Name = \"" + name + "\"\r\nOption Explicit\r\n\r\nPublic Const " + name + "_Value = 1\r\n";
}

std::string GroupFormText() {
    return "VERSION 5.00\r\nBegin VB.Form frmA \r\n   Caption         =   \"A\"\r\nEnd\r\nAttribute VB_Name = \"frmA\"\r\n"
           "Attribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = False\r\nAttribute VB_PredeclaredId = True\r\n"
           "Attribute VB_Exposed = False\r\nOption Explicit\r\n";
}

std::string GroupProjectText(const std::string& name, const std::vector<std::string>& entries) {
    std::string text = "Type=Exe\r\n";
    for (const std::string& entry : entries) text += entry + "\r\n";
    return text + "Name=\"" + name + "\"\r\n";
}

std::vector<GroupLayout> GroupLayouts() {
    const std::string group = "VBGROUP 5.0\r\nStartupProject=A\\A.vbp\r\nProject=B\\B.vbp\r\n";
    const std::string projectB = GroupProjectText("B", {"Module=basB; basB.bas", "Module=Shared; ..\\Common\\Shared.bas"});
    return {
        {"sibling folders sharing ..\\Common\\",
         {{"G.vbg", group},
          {"A/A.vbp", GroupProjectText("A", {"Module=Shared; ..\\Common\\Shared.bas", "Module=basA; basA.bas"})},
          {"A/basA.bas", ModuleText("basA")},
          {"B/B.vbp", projectB},
          {"B/basB.bas", ModuleText("basB")},
          {"Common/Shared.bas", ModuleText("Shared")}},
         {"A", "B", "Common"},
         {"A/basA.bas", "Common/Shared.bas"},
         {"B/basB.bas"},
         "Common"},
        {"a form in Forms\\ and ..\\Common\\",
         {{"G.vbg", group},
          {"A/A.vbp", GroupProjectText("A", {"Form=Forms\\frmA.frm", "Module=Shared; ..\\Common\\Shared.bas"})},
          {"A/Forms/frmA.frm", GroupFormText()},
          {"B/B.vbp", projectB},
          {"B/basB.bas", ModuleText("basB")},
          {"Common/Shared.bas", ModuleText("Shared")}},
         {"A", "A/Forms", "B", "Common"},
         {"A/Forms/frmA.frm", "Common/Shared.bas"},
         {"B/basB.bas"},
         "Common"},
        {"one folder",
         {{"G.vbg", "VBGROUP 5.0\r\nStartupProject=A.vbp\r\nProject=B.vbp\r\n"},
          {"A.vbp", GroupProjectText("A", {"Module=basA; basA.bas", "Module=Shared; Shared.bas"})},
          {"basA.bas", ModuleText("basA")},
          {"B.vbp", GroupProjectText("B", {"Module=basB; basB.bas", "Module=Shared; Shared.bas"})},
          {"basB.bas", ModuleText("basB")},
          {"Shared.bas", ModuleText("Shared")}},
         {"."},
         {"basA.bas", "Shared.bas"},
         {"basB.bas"},
         "."},
    };
}

void MakeGroup(const GroupLayout& layout, const fs::path& root) {
    for (const auto& [file, bytes] : layout.files) {
        fs::create_directories((root / file).parent_path());
        WriteFile(root / file, bytes);
    }
}

// The project files of the group that `folder` holds, relative to it.
std::vector<std::string> ProjectsIn(const GroupLayout& layout, const std::string& folder) {
    std::vector<std::string> projects;
    for (const auto& [file, bytes] : layout.files)
        if (fs::path(file).extension() == ".vbp" && fs::path(file).parent_path() == (folder == "." ? "" : folder))
            projects.push_back(fs::path(file).filename().string());
    return projects;
}

// The edits of the group's save: A's own component and the shared module through A, B's own
// module through B; `save` saves A, then B.
std::string GroupEdits(const GroupLayout& layout) {
    const std::string own = layout.aSave.front().ends_with(".frm") ? "frmA" : "basA";
    return "pane A." + own + " 1 1\ntype \"' A's edit\"\nkey Enter\npane A.Shared 1 1\ntype \"' A's shared edit\"\nkey Enter\n"
           "pane B.basB 1 1\ntype \"' B's edit\"\nkey Enter\nsave\nquit\n";
}

// The program's state beside the cases: its add-in folder with the templates, the settings
// database beside it, and the registry hive; open to every user, for another user's runs.
class ProgramState {
public:
    ProgramState() {
        fs::create_directories(fs::path(folder_.Path()) / "addin");
        fs::copy(std::string(QV_SOURCE_DIR) + "/Templates", fs::path(folder_.Path()) / "addin/Templates");
        fs::create_directories(fs::path(folder_.Path()) / "hive");
        RunCommand("chmod -R a+rwX " + Quoted(folder_.Path()));
    }
    std::string Environment() const {
        return "HOME='" + folder_.Path() + "' QUORVANTA_HOME='" + folder_.Path() + "/addin' QUORVANTA_REGISTRY_DIR='" +
               folder_.Path() + "/hive' QUORVANTA_WINEPREFIX=";
    }
    const std::string& Path() const { return folder_.Path(); }

private:
    CaseFolder folder_;
};

struct ProgramRun {
    int status = -1;  // the exit status, or minus the signal that ended the program
    std::string output;
    std::vector<std::string> notes;
};

// Runs the program on `project` with `script`, `environment` added (NAME=VALUE words), as
// another user where `asOther`.
ProgramRun RunProgram(const ProgramState& state, const fs::path& project, const std::string& script, bool asOther,
                      const std::string& environment = "") {
    const std::string scriptFile = state.Path() + "/script.qvs", outputFile = state.Path() + "/output.txt";
    WriteFile(scriptFile, script);
    ::chmod(scriptFile.c_str(), 0666);
    fs::remove(outputFile);
    const std::string command = "exec env " + state.Environment() + " " + environment + " '" + std::string(QV_PROGRAM) + "' " +
                                Quoted(project) + " --script '" + scriptFile + "' </dev/null >'" + outputFile + "' 2>&1";
    ProgramRun run;
    run.status = vbide::test::InAnotherProcess([&] {
        const gid_t groups[] = {kOtherGroup};
        if (asOther && (::setgroups(1, groups) != 0 || ::setgid(kOtherGroup) != 0 || ::setuid(kOtherUser) != 0)) return 6;
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        return 127;
    });
    run.output = ReadFile(outputFile);
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("  note: ")) run.notes.push_back(line.substr(8));
    return run;
}

// Every file under `root` a save leaves (records, staged and kept files), but in copies of its
// folders beside them.
std::vector<std::string> GroupLeftovers(const fs::path& root) {
    std::vector<std::string> found;
    for (const std::string& file : LeftoversUnder(root))
        if (file.find(" - Copy") == std::string::npos) found.push_back(file);
    return found;
}

// What is done after the kill: steps, each either an act on the folders or the opening of a
// project (relative to the root's parent) by this user or another; then the group is opened.
struct GroupStep {
    std::function<bool(const fs::path& base)> act;  // null for an opening
    std::string open = {};
    bool asOther = false;
    std::string away = {};  // a folder of the layout ("." the root) that is away while this opening runs
};

// The points a group's save is killed at: before the commit point, then with nothing and with one
// file of the first save replaced.
const char* const kGroupKillPoints[] = {"written", "replace:1", "replace:2"};

struct GroupAfter {
    std::string name;
    std::vector<GroupStep> steps;
};

std::vector<GroupAfter> GroupAftersFor(const GroupLayout& layout) {
    const auto rename = [](const std::string& from, const std::string& to) {
        return [=](const fs::path& base) {
            std::error_code ec;
            fs::rename(base / from, base / to, ec);
            return !ec;
        };
    };
    const auto place = [](const std::string& folder) { return folder == "." ? std::string("root") : "root/" + folder; };
    std::vector<GroupAfter> afters{{"nothing", {}}};
    std::vector<GroupStep> alone;
    for (const auto& [file, bytes] : layout.files)
        if (fs::path(file).extension() == ".vbp") alone.push_back({nullptr, "root/" + file});
    afters.push_back({"a project of the group opened alone, then the other", alone});
    for (const std::string& folder : layout.folders) {
        const std::string from = place(folder), to = from + "2";
        // Each project still in its place opened alone while the folder is away.
        GroupAfter renamed{folder + " renamed, each project opened, renamed back", {{rename(from, to)}}};
        for (const GroupStep& open : alone)
            if (!open.open.starts_with(from + "/")) renamed.steps.push_back({nullptr, open.open, false, folder});
        renamed.steps.push_back({rename(to, from)});
        afters.push_back(renamed);

        const std::string beside = from + " - Copy";
        GroupAfter copied{folder + " copied beside", {{[=](const fs::path& base) { return CopyTree(base / from, base / beside); }}}};
        for (const std::string& project : ProjectsIn(layout, folder)) copied.steps.push_back({nullptr, beside + "/" + project});
        afters.push_back(copied);
    }
    if (::geteuid() == 0) {
        // The shared folder read-only (immutable too where it can be) while another user, who owns
        // the projects' own folders, opens the group.
        std::vector<std::string> own;
        for (const std::string& folder : layout.folders)
            if (folder != layout.shared) own.push_back(folder);
        const auto readOnly = [=](bool on) {
            return [=](const fs::path& base) {
                bool done = true;
                for (const std::string& folder : own)
                    done = RunCommand("chown -R " + (on ? std::to_string(kOtherUser) + ":" + std::to_string(kOtherGroup) : "0:0") + " " +
                                      Quoted(base / place(folder))) && done;
                const fs::path shared = base / place(layout.shared);
                if (on) return RunCommand("chmod -R a-w " + Quoted(shared)) && RunCommand("chmod a+rx " + Quoted(base)) && done;
                return RunCommand("chmod -R u+w " + Quoted(shared)) && done;
            };
        };
        afters.push_back({"the shared folder read-only to another user who opens the group",
                          {{readOnly(true)}, {nullptr, "root/G.vbg", true}, {readOnly(false)}}});
    }
    return afters;
}

// The state of each save's files: "old", "new", or "mixed" where some are old and some new, or
// "other" where a file is neither.
std::string SaveState(const fs::path& root, const std::vector<std::string>& files, const std::map<std::string, std::string>& oldBytes,
                      const std::map<std::string, std::string>& newBytes) {
    std::set<std::string> states;
    for (const std::string& file : files) {
        const std::string bytes = ReadFile(root / file);
        states.insert(bytes == oldBytes.at(file) ? "old" : bytes == newBytes.at(file) ? "new" : "other");
    }
    if (states.contains("other")) return "other";
    return states.size() == 1 ? *states.begin() : "mixed";
}

// What a run's notes say is true and said once: no note twice; no file of a save both finished
// (or undone) and left as it is; the killed save never told finished or undone whole while a
// folder of it is away; every copy a note names is there.
void ExpectNotesTrueAndOnce(const ProgramRun& run, bool saveFolderAway) {
    std::set<std::string> seen;
    for (const std::string& note : run.notes) {
        EXPECT_TRUE(seen.insert(note).second) << "said twice: " << note;
        EXPECT_EQ(note.find("removed"), std::string::npos) << note;
        EXPECT_FALSE(saveFolderAway && note.starts_with("A save that ended halfway was")) << "told whole while a folder is away: " << note;
        for (std::size_t at = 0; (at = note.find("copy of ", at)) != std::string::npos; ++at) {
            const std::size_t is = note.find(" is ", at), end = note.find_first_of(";", is);
            ASSERT_NE(is, std::string::npos) << note;
            const std::string copy = note.substr(is + 4, end == std::string::npos ? std::string::npos : end - is - 4);
            EXPECT_TRUE(fs::exists(copy)) << copy << " named by: " << note;
        }
    }
    for (const std::string& left : run.notes) {
        if (!left.starts_with("Part of a save that ended halfway was left as it is: ")) continue;
        const std::size_t from = left.find(": ") + 2, end = left.find_first_of(",;", left.find(" in ", from));
        const std::string what = left.substr(from, end == std::string::npos ? std::string::npos : end - from);
        for (const std::string& note : run.notes) {
            if (note.find(" was finished: ") == std::string::npos && note.find(" was undone: ") == std::string::npos) continue;
            EXPECT_EQ(note.find(what), std::string::npos) << "both left and done: " << what << "\n" << note;
        }
    }
}

}  // namespace saveacross

// A group's save killed in its first project's save, before and after its commit point; then its
// folders renamed and back, copied beside, its projects opened alone, the shared folder read-only
// to another user: once every folder is back and the group opened, each project's save is wholly
// old or new (new where it was committed), nothing of any save stays in the group's folders, and
// every note of every opening is true and said once.
// The table by layout and kill point, each case a test of its own (ctest runs them side by side).
class SaveAcrossFoldersGroup : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(SaveAcrossFoldersGroup, EachSaveOfAGroupIsWhollyOldOrNewOnceEveryFolderIsBackAndEveryNoteIsTrueAndSaidOnce) {
    using namespace saveacross;
    if (!fs::exists("/proc/self/fd")) GTEST_SKIP() << "the save holds its folders through /proc";
    // The program's state for this user, and another for the other user, whose files are its own.
    const ProgramState state, otherState;
    const GroupLayout layout = GroupLayouts()[static_cast<std::size_t>(std::get<0>(GetParam()))];
    const char* const point = kGroupKillPoints[std::get<1>(GetParam())];
    {
        std::map<std::string, std::string> oldBytes, newBytes;
        {
            CaseFolder scratch;
            MakeGroup(layout, fs::path(scratch.Path()) / "root");
            for (const auto& [file, bytes] : layout.files) oldBytes[file] = bytes;
            const ProgramRun saved = RunProgram(state, fs::path(scratch.Path()) / "root/G.vbg", GroupEdits(layout), false);
            ASSERT_EQ(saved.status, 0) << saved.output;
            for (const auto& [file, bytes] : layout.files) newBytes[file] = ReadFile(fs::path(scratch.Path()) / "root" / file);
            for (const std::string& file : layout.aSave) ASSERT_NE(newBytes[file], oldBytes[file]) << file;
        }
        {
            CaseFolder killed;
            const fs::path killedRoot = fs::path(killed.Path()) / "root";
            MakeGroup(layout, killedRoot);
            ASSERT_EQ(RunProgram(state, killedRoot / "G.vbg", "quit\n", false).status, 0);
            const ProgramRun kill = RunProgram(state, killedRoot / "G.vbg", GroupEdits(layout), false, std::string("QUORVANTA_KILL_AT=") + point);
            ASSERT_EQ(kill.status, -SIGKILL) << kill.output;
            ASSERT_NE(GroupLeftovers(killedRoot), std::vector<std::string>{}) << "the kill came in the first project's save";
            for (const GroupAfter& after : GroupAftersFor(layout)) {
                SCOPED_TRACE(std::string(layout.name) + ", killed at " + point + ", " + after.name);
                CaseFolder base;
                ::chmod(base.Path().c_str(), 0755);
                const fs::path root = fs::path(base.Path()) / "root";
                ASSERT_TRUE(CopyTree(killedRoot, root));
                for (const GroupStep& step : after.steps) {
                    if (step.act) {
                        ASSERT_TRUE(step.act(base.Path()));
                        continue;
                    }
                    SCOPED_TRACE("opening " + step.open);
                    const ProgramRun opened = RunProgram(step.asOther ? otherState : state, fs::path(base.Path()) / step.open, "quit\n", step.asOther);
                    // The other user may not write the shared folder: where files of the committed
                    // save are still to be put there, the group is not opened, and the error says why.
                    if (step.asOther && opened.status == 2) {
                        EXPECT_NE(std::string(point), "written") << opened.output;
                        EXPECT_NE(opened.output.find(" may not be written here"), std::string::npos) << opened.output;
                        continue;
                    }
                    EXPECT_EQ(opened.status, 0) << opened.output;
                    bool saveFolderAway = false;
                    for (const std::string& file : layout.aSave)
                        saveFolderAway = saveFolderAway || (!step.away.empty() && ("./" + file).starts_with(step.away == "." ? "./" : "./" + step.away + "/"));
                    ExpectNotesTrueAndOnce(opened, saveFolderAway);
                }
                const ProgramRun reopened = RunProgram(state, root / "G.vbg", "quit\n", false);
                EXPECT_EQ(reopened.status, 0) << reopened.output;
                ExpectNotesTrueAndOnce(reopened, false);
                const bool committed = std::string(point) != "written";
                EXPECT_EQ(SaveState(root, layout.aSave, oldBytes, newBytes), committed ? "new" : "old") << reopened.output;
                EXPECT_EQ(SaveState(root, layout.bSave, oldBytes, newBytes), "old");
                EXPECT_EQ(GroupLeftovers(root), std::vector<std::string>{}) << reopened.output;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveAcrossFoldersGroup,
                         testing::Combine(testing::Range(0, 3), testing::Range(0, static_cast<int>(std::size(saveacross::kGroupKillPoints)))));

namespace saveacross {

// What is true of one folder of a group's save while its projects are opened after the kill: it
// may not be written by the user who opens them (read-only to them, or another user's), or it is
// moved away while they are opened and back afterwards (or missing while each of them is opened
// twice in turn, then back).
enum class FolderState { ReadOnly, OtherUsers, MovedAwayAndBack, MissingAtSeveralOpens };

struct FolderCase {
    const char* name;
    FolderState state;
};

const FolderCase kFolderCases[] = {
    {"read-only", FolderState::ReadOnly},
    {"another user's", FolderState::OtherUsers},
    {"moved away and back", FolderState::MovedAwayAndBack},
    {"missing at several opens, then back", FolderState::MissingAtSeveralOpens},
};

// How the projects are opened after the kill: as the group, the project whose save was killed,
// or the other project alone first.
struct OpeningCase {
    const char* name;
    std::vector<std::string> files;  // relative to the root, opened in turn
};

std::vector<OpeningCase> OpeningCases(const GroupLayout& layout) {
    std::string a, b;
    for (const auto& [file, bytes] : layout.files) {
        if (fs::path(file).stem() == "A" && fs::path(file).extension() == ".vbp") a = file;
        if (fs::path(file).stem() == "B" && fs::path(file).extension() == ".vbp") b = file;
    }
    return {{"as the group", {"G.vbg"}}, {"as the project", {a}}, {"the other project alone, then the project", {b, a}}};
}

// The edit each file of the group's save holds once saved.
std::string EditOf(const std::string& file) {
    const std::string name = fs::path(file).stem().string();
    return name == "Shared" ? "' A's shared edit" : name == "basB" ? "' B's edit" : "' A's edit";
}

// The group's save killed at `point` in a process of its own, through the objects the program's
// `save` goes through: A's own component and the shared module edited through A, B's own module
// through B, A saved, then B.
int KillGroupSave(const GroupLayout& layout, const fs::path& root, const std::string& point) {
    return vbide::test::InAnotherProcess([&] {
        VBE vbe;
        vbe.VBProjects().AddFromFile((root / "G.vbg").string());
        auto a = vbe.VBProjects().Item("A"), b = vbe.VBProjects().Item("B");
        const std::string own = layout.aSave.front().ends_with(".frm") ? "frmA" : "basA";
        a->VBComponents().Item(own)->CodeModule()->InsertLines(1, EditOf(own));
        a->VBComponents().Item("Shared")->CodeModule()->InsertLines(1, EditOf("Shared"));
        b->VBComponents().Item("basB")->CodeModule()->InsertLines(1, EditOf("basB"));
        ::setenv("QUORVANTA_KILL_AT", point.c_str(), 1);
        a->Save();
        b->Save();
        return 0;
    });
}

// Opens `file` (a project or the group): the notes of every project opened, each once as the
// program says them, and the state of each component whose file the save of A writes:
// "Project.Component" -> "old" or "new".
Opened OpenGroupFile(const GroupLayout& layout, const fs::path& root, const fs::path& file) {
    Opened opened;
    try {
        VBE vbe;
        vbe.VBProjects().AddFromFile(file.string());
        for (const auto& project : vbe.VBProjects())
            for (const std::string& note : project->LoadNotes())
                if (std::find(opened.notes.begin(), opened.notes.end(), note) == opened.notes.end()) opened.notes.push_back(note);
        for (const auto& project : vbe.VBProjects())
            for (const auto& component : project->VBComponents()) {
                if (!component->IsLoaded()) continue;
                const std::string path = fs::weakly_canonical(component->FileNames(1)).lexically_relative(fs::canonical(root)).string();
                if (std::find(layout.aSave.begin(), layout.aSave.end(), path) == layout.aSave.end()) continue;
                auto code = component->CodeModule();
                const bool edited = code->Lines(1, code->CountOfLines()).find(EditOf(path)) != std::string::npos;
                opened.states[project->Name() + "." + component->Name()] = edited ? "new" : "old";
            }
    } catch (const vb::Error& error) {
        opened.error = error.Description();
    }
    return opened;
}

// The folder `folder` and the files directly in it (not the folders) given to `user`.
void ChownFolder(const fs::path& folder, uid_t user, gid_t group) {
    ASSERT_EQ(::lchown(folder.c_str(), user, group), 0) << folder;
    for (const auto& entry : fs::directory_iterator(folder))
        if (!entry.is_directory()) {
            ASSERT_EQ(::lchown(entry.path().c_str(), user, group), 0);
        }
}

// Each clause of a note that tells a file of a save finished or undone ("NAMES in FOLDER").
std::vector<std::string> ToldClauses(const std::string& note) {
    std::vector<std::string> clauses;
    if (note.find("halfway was finished: ") == std::string::npos && note.find("halfway was undone: ") == std::string::npos)
        return clauses;
    std::string rest = note.substr(note.find(": ") + 2);
    for (std::size_t at = 0; at <= rest.size();) {
        const std::size_t end = std::min(rest.find("; ", at), rest.size());
        const std::string clause = rest.substr(at, end - at);
        if (!clause.starts_with("the ") && clause.find(" in /") != std::string::npos) clauses.push_back(clause);
        at = end + 2;
    }
    return clauses;
}

// Files of the save still to be put in place in `folder` (staged beside their files).
bool HoldsStagedFiles(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".quorvanta-save.") != std::string::npos && !name.starts_with(".quorvanta-save.")) return true;
    }
    return false;
}

// The states of the save's files of A as they are on disk: "old" or "new" by file.
std::map<std::string, std::string> DiskStates(const GroupLayout& layout, const fs::path& root) {
    std::map<std::string, std::string> states;
    for (const std::string& file : layout.aSave) {
        std::error_code ec;
        if (!fs::exists(root / file, ec)) continue;
        states[file] = ReadFile(root / file).find(EditOf(file)) != std::string::npos ? "new" : "old";
    }
    return states;
}

}  // namespace saveacross

// One table for a group's save killed before and after its commit point, whose folders are each in
// turn (the deciding one and every other) read-only to the user who opens the group, another
// user's, moved away and back, or missing at several opens and back, opened as the group, as the
// project, and the other project alone first: no open loads some of the save's files new and
// others old; one that cannot finish the save (files of it still to be put in a folder it may not
// write) refuses, naming that folder, and changes nothing; every note is true and each file of the
// save is told settled once over all the opens, and while a folder is away no note is said again;
// once the folder is back as it was, the group opens with the save wholly new (or, killed before
// its commit point, wholly old) and nothing of it left behind.
class SaveAcrossFoldersTable : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(SaveAcrossFoldersTable, NoProjectIsOpenedHalfOldHalfNewAndEachNoteIsTrueAndSaidOnce) {
    using namespace saveacross;
    if (!fs::exists("/proc/self/fd")) GTEST_SKIP() << "the save holds its folders through /proc";
    const bool root = ::geteuid() == 0;
    const GroupLayout layout = GroupLayouts()[static_cast<std::size_t>(std::get<0>(GetParam()))];
    const std::string point = kGroupKillPoints[std::get<1>(GetParam())];
    // Each open adds the project to the recent files in the hive: beside the cases, open to the
    // other user.
    const CaseFolder hive;
    ::chmod(hive.Path().c_str(), 0777);
    qvtest::InstalledRegistry registry;
    registry.Install({hive.Path(), ""});
    const auto place = [](const std::string& folder) { return folder == "." ? std::string("root") : "root/" + folder; };
    {
        const bool committed = point != "written";
        CaseFolder killed;
        const fs::path killedRoot = fs::path(killed.Path()) / "root";
        MakeGroup(layout, killedRoot);
        ASSERT_EQ(KillGroupSave(layout, killedRoot, point), -SIGKILL) << point;
        for (const std::string& folder : layout.folders)
            for (const FolderCase& folderCase : kFolderCases)
                for (const OpeningCase& opening : OpeningCases(layout)) {
                    const bool several = folderCase.state == FolderState::MissingAtSeveralOpens;
                    const bool away = folderCase.state == FolderState::MovedAwayAndBack || several;
                    if (!away && !root) continue;  // another user's folder needs root to make
                    if (away && folder == ".") continue;  // nothing is left to open
                    SCOPED_TRACE(std::string(layout.name) + ", killed at " + point + ", " + folder + " " + folderCase.name + ", " +
                                 opening.name);
                    CaseFolder base;
                    ::chmod(base.Path().c_str(), 0755);
                    const fs::path caseRoot = fs::path(base.Path()) / "root";
                    ASSERT_TRUE(CopyTree(killedRoot, caseRoot));
                    const fs::path chosen = fs::path(base.Path()) / place(folder), awayTo = chosen.string() + "2";
                    const bool staged = HoldsStagedFiles(chosen);
                    // The opener owns every other folder; the chosen one is read-only to it or
                    // stays another user's.
                    if (!away) {
                        for (const std::string& other : layout.folders)
                            if (other != folder) ChownFolder(fs::path(base.Path()) / place(other), kOtherUser, kOtherGroup);
                        if (folderCase.state == FolderState::ReadOnly) {
                            ChownFolder(chosen, kOtherUser, kOtherGroup);
                            fs::permissions(chosen, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                                            fs::perm_options::remove);
                        }
                    } else {
                        fs::rename(chosen, awayTo);
                    }
                    bool saveFolderAway = false;
                    for (const std::string& file : layout.aSave) saveFolderAway = saveFolderAway || (away && ("./" + file).starts_with("./" + folder + "/"));
                    std::set<std::string> told, said;
                    std::vector<std::string> opens = opening.files;
                    if (several) opens.insert(opens.end(), opening.files.begin(), opening.files.end());
                    for (const std::string& file : opens) {
                        SCOPED_TRACE("opening " + file);
                        // A project file that is away is not opened, nor the group that lists it.
                        if (away && (("./" + file).starts_with("./" + folder + "/") || (file == "G.vbg" && !ProjectsIn(layout, folder).empty())))
                            continue;
                        const auto before = FilesUnder({caseRoot});
                        const auto diskBefore = DiskStates(layout, caseRoot);
                        const Opened opened = away ? OpenGroupFile(layout, caseRoot, caseRoot / file)
                                                   : OpenedAsOther([&] { return OpenGroupFile(layout, caseRoot, caseRoot / file); });
                        // Files of the committed save still to be put in the folder the opener
                        // may not write: an opening that reads that folder's files (the group, A,
                        // and B where the folder is the shared one) is refused, naming the folder,
                        // and changes nothing; one that is not refused finishes nothing of the
                        // save elsewhere. Nothing else is refused.
                        const bool blocked = committed && !away && staged;
                        const bool readsChosen = file == "G.vbg" || fs::path(file).stem() == "A" || folder == layout.shared;
                        EXPECT_TRUE(opened.error.empty() ? !(blocked && readsChosen) : blocked) << opened.error << Serialized(opened);
                        EXPECT_TRUE(!blocked || !opened.error.empty() || DiskStates(layout, caseRoot) == diskBefore) << "finished in part";
                        if (!opened.error.empty()) {
                            EXPECT_NE(opened.error.find(fs::canonical(chosen).string() + " may not be written here"), std::string::npos)
                                << opened.error;
                            EXPECT_EQ(FilesUnder({caseRoot}), before) << "a refused open changed files";
                            continue;
                        }
                        std::set<std::string> states;
                        for (const auto& [component, state] : opened.states) states.insert(state);
                        EXPECT_LE(states.size(), 1u) << "loaded half old, half new: " << Serialized(opened);
                        if (!committed) {
                            EXPECT_FALSE(states.contains("new")) << Serialized(opened);
                        }
                        for (const std::string& note : opened.notes) {
                            EXPECT_FALSE(saveFolderAway && note.starts_with("A save that ended halfway was"))
                                << "told whole while a folder of it is away: " << note;
                            for (const std::string& clause : ToldClauses(note)) EXPECT_TRUE(told.insert(clause).second) << "told again: " << note;
                            // While the folder stays away, a later open says only what changed.
                            EXPECT_TRUE(!away || said.insert(note).second) << "said again: " << note;
                        }
                    }
                    // The folder as it was, the group opened by its owner.
                    if (away) {
                        fs::rename(awayTo, chosen);
                    } else {
                        for (const std::string& other : layout.folders) ChownFolder(fs::path(base.Path()) / place(other), 0, 0);
                        fs::permissions(chosen, fs::perms::owner_write, fs::perm_options::add);
                    }
                    const Opened reopened = OpenGroupFile(layout, caseRoot, caseRoot / "G.vbg");
                    ASSERT_EQ(reopened.error, "");
                    for (const std::string& note : reopened.notes)
                        for (const std::string& clause : ToldClauses(note)) EXPECT_TRUE(told.insert(clause).second) << "told again: " << note;
                    for (const auto& [component, state] : reopened.states)
                        EXPECT_EQ(state, committed ? "new" : "old") << component << "\n" << Serialized(reopened);
                    for (const auto& [file, state] : DiskStates(layout, caseRoot)) EXPECT_EQ(state, committed ? "new" : "old") << file;
                    EXPECT_EQ(GroupLeftovers(caseRoot), std::vector<std::string>{}) << Serialized(reopened);
                }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveAcrossFoldersTable,
                         testing::Combine(testing::Range(0, 3), testing::Range(0, static_cast<int>(std::size(saveacross::kGroupKillPoints)))));
