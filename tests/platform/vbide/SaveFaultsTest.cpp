// Saving with faults injected: a vetoed write, a file-size limit, a read-only file, a file another
// program changed since it was read, a save killed at each of its steps, a second program saving
// at the same moment, another user, a hard link, a umask, a folder that may not be written.
// Whatever fails, every file of the project is as it was (or as the other program wrote it), or
// wholly as the save wrote it, and no temporary file stays.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <tuple>
#include <thread>
#include <vector>

#include "platform/ui/ScriptedPrompts.h"
#include "platform/vb/Error.h"
#include "platform/vbide/FrxFile.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBControls.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/AnotherProcess.h"
#include "platform/vbide/ProjectFolder.h"
#include "support/TempFolder.h"

using namespace vbide;
using vbide::test::InAnotherProcess;
using vbide::test::ProjectFolder;
using vbide::test::Running;
using vbide::test::Start;

namespace {

namespace fs = std::filesystem;

std::string Hex(std::size_t offset) {
    char text[16];
    std::snprintf(text, sizeof text, "%04zX", offset);
    return text;
}

// A shop's project as a user keeps it: a form with an icon, a banner and a stamp in its .frx and
// its code in the .frm, a module, the project file.
class Shop {
public:
    const std::string icon = std::string("\0\0\1\0\1\0", 6) + std::string(300, '\x11');
    const std::string banner = "GIF89a" + std::string(900, 'b');
    const std::string stamp = "BM" + std::string(400, 's');
    const std::string newBanner = "GIF89a" + std::string(1500, 'n');

    Shop() {
        const std::string frx = FrxFile::PictureHeader(Size(icon)) + icon + FrxFile::PictureHeader(Size(banner)) + banner +
                                FrxFile::PictureHeader(Size(stamp)) + stamp;
        const std::size_t bannerAt = 12 + icon.size(), stampAt = bannerAt + 12 + banner.size();
        std::string code;
        for (int i = 1; i <= 120; ++i)
            code += "Private Sub Step" + std::to_string(i) + "()\r\n    lblTotal.Caption = Format$(" + std::to_string(i) +
                    ", \"Currency\")\r\nEnd Sub\r\n";
        Write("Shop.vbp", "Type=Exe\r\nForm=frmLogo.frm\r\nModule=basShop; basShop.bas\r\nStartup=\"frmLogo\"\r\nName=\"Shop\"\r\n");
        Write("frmLogo.frx", frx);
        Write("frmLogo.frm",
              "VERSION 5.00\r\nBegin VB.Form frmLogo \r\n   Caption         =   \"Shop\"\r\n"
              "   ClientHeight    =   3195\r\n   ClientWidth     =   4680\r\n   Icon            =   \"frmLogo.frx\":0000\r\n"
              "   Begin VB.PictureBox picBanner \r\n      Height          =   735\r\n"
              "      Picture         =   \"frmLogo.frx\":" + Hex(bannerAt) + "\r\n      Width           =   4455\r\n   End\r\n"
              "   Begin VB.Image imgStamp \r\n      Height          =   480\r\n"
              "      Picture         =   \"frmLogo.frx\":" + Hex(stampAt) + "\r\n      Width           =   480\r\n   End\r\n"
              "   Begin VB.Label lblTotal \r\n      Caption         =   \"0\"\r\n   End\r\n"
              "End\r\nAttribute VB_Name = \"frmLogo\"\r\nAttribute VB_GlobalNameSpace = False\r\n"
              "Attribute VB_Creatable = False\r\nAttribute VB_PredeclaredId = True\r\nAttribute VB_Exposed = False\r\n"
              "Option Explicit\r\n" + code);
        Write("basShop.bas", "Attribute VB_Name = \"basShop\"\r\nOption Explicit\r\n\r\nPublic Const SHOP_NAME = \"Shop\"\r\n");
    }

    std::string File(const std::string& name) const { return folder_.File(name); }
    std::string Read(const std::string& name) const { return folder_.Read(name); }
    void Write(const std::string& name, const std::string& bytes) const { folder_.Write(name, bytes); }
    const std::string& Path() const { return folder_.Path(); }

    // Every file of the folder with its bytes and inode, temporaries included.
    std::map<std::string, vbide::test::FileState> Snapshot() const {
        std::map<std::string, vbide::test::FileState> files;
        for (const auto& entry : fs::directory_iterator(folder_.Path())) {
            struct stat info {};
            ::stat(entry.path().c_str(), &info);
            files[entry.path().filename().string()] = {ProjectFolder::Read(entry.path()), info.st_ino};
        }
        return files;
    }

    // The pictures of the form as a new session reads them from disk: icon, banner, stamp.
    std::vector<std::string> SavedPictures() const { return PicturesOf(File("Shop.vbp")); }
    // Those of the shop's project at `vbp` (a copy of it).
    static std::vector<std::string> PicturesOf(const std::string& vbp) {
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(vbp);
        auto form = std::dynamic_pointer_cast<VBForm>(project->VBComponents().Item("frmLogo")->Designer());
        return {form->FormControl()->Picture("Icon"), form->VBControls().Item("picBanner")->Picture("Picture"),
                form->VBControls().Item("imgStamp")->Picture("Picture")};
    }

private:
    static std::uint32_t Size(const std::string& bytes) { return static_cast<std::uint32_t>(bytes.size()); }

    qvtest::TempFolder folder_;
};

// A source-control sink: logs the write events and vetoes the files whose name ends as asked.
struct WriteLog : FileControlEvents {
    std::vector<std::string> lines;
    std::string veto;
    void RequestWriteFile(VBProject&, const std::string& file, bool& cancel) override {
        lines.push_back("Request " + fs::path(file).filename().string());
        cancel = !veto.empty() && file.ends_with(veto);
    }
    void AfterWriteFile(VBProject&, FileType, const std::string& file, long result) override {
        lines.push_back("After " + fs::path(file).filename().string() + " " + std::to_string(result));
    }
};

// A file-size limit on this process, as `ulimit -f` sets one, with SIGXFSZ ignored as the
// program ignores it: writes past the limit fail with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

struct SaveOutcome {
    long number = 0;
    std::string description;
};

SaveOutcome SaveOf(VBProject& project) {
    try {
        project.Save();
    } catch (const vb::Error& error) {
        return {error.Number(), error.Description()};
    }
    return {};
}

mode_t ModeOf(const std::string& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_mode & 07777;
}

}  // namespace

// Replacing the banner moves the stamp's record. A save that fails anywhere leaves the .frm and
// the .frx as they were (the old .frm never points into a new .frx), the form in memory still
// reads every picture, and once the fault is gone the next save writes both.
TEST(SaveFaultsTest, AFailedSaveLeavesEveryFileOfTheFormAsItWas) {
    struct Case {
        const char* fault;
        std::function<void(Shop&, WriteLog&)> inject;
        rlim_t sizeLimit;  // 0: none
        long number;
        std::string message;
        std::function<void(Shop&, WriteLog&, VBE&, ui::ScriptedPrompts&)> mend;
    };
    auto noMend = [](Shop&, WriteLog& log, VBE&, ui::ScriptedPrompts&) { log.veto.clear(); };
    auto writable = [](const char* file) {
        return [file](Shop& shop, WriteLog&, VBE&, ui::ScriptedPrompts&) { ::chmod(shop.File(file).c_str(), 0644); };
    };
    auto overwrite = [](Shop&, WriteLog&, VBE& vbe, ui::ScriptedPrompts& prompts) {
        vbe.SetAsksBeforeOverwriting(true);
        prompts.ExpectMsgBox("was changed by another program since it was opened. Overwrite it?", ui::msgbox::Yes);
    };
    const std::vector<Case> cases = {
        {"a sink vetoes the .frm", [](Shop&, WriteLog& log) { log.veto = ".frm"; }, 0, 0, "", noMend},
        {"a sink vetoes the .frx", [](Shop&, WriteLog& log) { log.veto = ".frx"; }, 0, 0, "", noMend},
        {"the .frm passes a file-size limit", [](Shop&, WriteLog&) {}, 4000, vb::err::PathFileAccessError,
         "frmLogo.frm (File too large)", noMend},
        {"the .frm is read-only", [](Shop& shop, WriteLog&) { ::chmod(shop.File("frmLogo.frm").c_str(), 0444); }, 0,
         vb::err::PathFileAccessError, "frmLogo.frm (it is read-only)", writable("frmLogo.frm")},
        {"the .frx is read-only", [](Shop& shop, WriteLog&) { ::chmod(shop.File("frmLogo.frx").c_str(), 0444); }, 0,
         vb::err::PathFileAccessError, "frmLogo.frx (it is read-only)", writable("frmLogo.frx")},
        {"another program changed the .frm",
         [](Shop& shop, WriteLog&) { shop.Write("frmLogo.frm", shop.Read("frmLogo.frm") + "' edited elsewhere\r\n"); }, 0,
         vb::err::PathFileAccessError, "frmLogo.frm was changed by another program since it was opened.", overwrite},
        {"another program changed the .frx",
         [](Shop& shop, WriteLog&) { shop.Write("frmLogo.frx", shop.Read("frmLogo.frx") + "more"); }, 0,
         vb::err::PathFileAccessError, "frmLogo.frx was changed by another program since it was opened.", overwrite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Shop shop;
        WriteLog log;
        ui::ScriptedPrompts prompts([](const std::string& failure) { ADD_FAILURE() << failure; });
        ui::ScopedPrompts scoped(prompts);
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
        vbe.Events().FileControlEvents(project.get()).Subscribe(&log);
        auto component = project->VBComponents().Item("frmLogo");
        auto form = std::dynamic_pointer_cast<VBForm>(component->Designer());
        form->VBControls().Item("picBanner")->SetPicture("Picture", shop.newBanner);

        c.inject(shop, log);
        const auto before = shop.Snapshot();
        SaveOutcome outcome;
        {
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit) limit.emplace(c.sizeLimit);
            outcome = SaveOf(*project);
        }
        EXPECT_EQ(outcome.number, c.number) << outcome.description;
        if (c.message.empty()) {
            EXPECT_EQ(outcome.description, "");
        } else {
            EXPECT_NE(outcome.description.find(shop.Path() + "/" + c.message), std::string::npos) << outcome.description;
        }
        EXPECT_TRUE(ProjectFolder::Changed(before, shop.Snapshot()).empty()) << "files changed, or a temporary stayed";
        EXPECT_TRUE(component->IsDirty());
        EXPECT_EQ(form->VBControls().Item("imgStamp")->Picture("Picture"), shop.stamp) << "the form in memory";
        if (c.message.find("read-only") != std::string::npos) {
            EXPECT_EQ(ModeOf(shop.File(c.message.substr(0, c.message.find(' ')))), 0444u);
        }
        if (c.number == 0) {
            EXPECT_EQ(log.lines.front(), "Request frmLogo.frx") << "the companion goes through the write check";
        }

        c.mend(shop, log, vbe, prompts);
        log.lines.clear();
        EXPECT_EQ(SaveOf(*project).description, "");
        EXPECT_EQ(log.lines, (std::vector<std::string>{"Request frmLogo.frx", "Request frmLogo.frm", "After frmLogo.frx 0",
                                                       "After frmLogo.frm 0"}));
        EXPECT_FALSE(component->IsDirty());
        EXPECT_EQ(shop.SavedPictures(), (std::vector<std::string>{shop.icon, shop.newBanner, shop.stamp}));
        EXPECT_TRUE(prompts.Verify());
    }
}

// The module and the project file are checked as the form's files are: a read-only file is
// refused by name and keeps its bytes and mode; one another program changed is kept as that
// program wrote it, unless the user, asked, agrees to overwrite it.
TEST(SaveFaultsTest, EveryFileOfASaveIsCheckedBeforeItIsReplaced) {
    struct Case {
        const char* file;
        const char* fault;
        int answer;  // 0: not asked (a script)
        std::string message;
    };
    const std::vector<Case> cases = {
        {"basShop.bas", "read-only", 0, "basShop.bas (it is read-only)"},
        {"Shop.vbp", "read-only", 0, "Shop.vbp (it is read-only)"},
        {"basShop.bas", "changed", 0, "basShop.bas was changed by another program since it was opened."},
        {"Shop.vbp", "changed", 0, "Shop.vbp was changed by another program since it was opened."},
        {"basShop.bas", "changed", ui::msgbox::No, "basShop.bas was changed by another program since it was opened."},
        {"Shop.vbp", "changed", ui::msgbox::Yes, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.fault + " " + std::to_string(c.answer));
        Shop shop;
        ui::ScriptedPrompts prompts([](const std::string& failure) { ADD_FAILURE() << failure; });
        ui::ScopedPrompts scoped(prompts);
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
        project->VBComponents().Item("basShop")->CodeModule()->InsertLines(3, "' a note");
        project->SetName("Shop2");
        const std::string other = shop.Read(c.file) + "' written by an editor\r\n";
        if (std::string(c.fault) == "read-only") ::chmod(shop.File(c.file).c_str(), 0444);
        else shop.Write(c.file, other);
        if (c.answer) {
            vbe.SetAsksBeforeOverwriting(true);
            prompts.ExpectMsgBox(std::string(c.file) + " was changed by another program since it was opened. Overwrite it?",
                                 c.answer);
        }
        const std::string before = shop.Read(c.file);

        const SaveOutcome outcome = SaveOf(*project);
        EXPECT_TRUE(prompts.Verify());
        if (c.message.empty()) {
            EXPECT_EQ(outcome.number, 0) << outcome.description;
            EXPECT_NE(shop.Read(c.file).find("Name=\"Shop2\""), std::string::npos);
            continue;
        }
        EXPECT_EQ(outcome.number, vb::err::PathFileAccessError);
        EXPECT_NE(outcome.description.find(shop.Path() + "/" + c.message), std::string::npos) << outcome.description;
        EXPECT_EQ(shop.Read(c.file), before);
        if (std::string(c.fault) == "read-only") {
            EXPECT_EQ(ModeOf(shop.File(c.file)), 0444u);
        }
        for (const auto& entry : fs::directory_iterator(shop.Path()))
            EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    }
}

namespace {

// The edits of a save of several components: the banner replaced (the .frx's records move and
// the .frm's offsets follow them), a line added to the module, the project renamed. The save
// replaces frmLogo.frx, frmLogo.frm, basShop.bas and Shop.vbp, in that order.
void EditShop(VBProject& project, const Shop& shop) {
    auto form = std::dynamic_pointer_cast<VBForm>(project.VBComponents().Item("frmLogo")->Designer());
    form->VBControls().Item("picBanner")->SetPicture("Picture", shop.newBanner);
    project.VBComponents().Item("basShop")->CodeModule()->InsertLines(3, "' a note");
    project.SetName("Shop2");
}

// What a save or an open of this program leaves in a folder: its records and staged files.
std::vector<std::string> SaveLeftovers(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".quorvanta-save.") != std::string::npos)
            found.push_back(entry.path().filename().string());
    return found;
}

}  // namespace

// The program killed (SIGKILL) at each step of a save of several components, which is one save:
// when the project is opened again, the form, the module and the project file are all old (killed
// before the save was committing) or all new (the open finishes it; the form's .frm is never over
// another .frx than its own, and every picture reads), and nothing of the save is left.
TEST(SaveFaultsTest, AfterAKillAtAnyStepOfASaveEachComponentIsWhollyOldOrWhollyNew) {
    struct Case {
        const char* step;
        bool saved;
        const char* left;  // what the note names, at least: what was still to replace or to put back
    };
    const std::vector<Case> cases = {
        {"locked", false, ""},
        {"written", false, "frmLogo.frx, frmLogo.frm, basShop.bas, Shop.vbp"},
        {"committing", true, "frmLogo.frx, frmLogo.frm, basShop.bas, Shop.vbp"},
        {"replace:1", true, "frmLogo.frx, frmLogo.frm, basShop.bas, Shop.vbp"},
        {"replace:2", true, "frmLogo.frm, basShop.bas, Shop.vbp"},
        {"replace:3", true, "basShop.bas, Shop.vbp"},
        {"replace:4", true, "Shop.vbp"},
        {"replaced", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Shop shop;
        const auto before = shop.Snapshot();
        const int status = InAnotherProcess([&] {
            VBE vbe;
            auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
            EditShop(*project, shop);
            ::setenv("QUORVANTA_KILL_AT", c.step, 1);
            project->Save();
            return 0;
        });
        ASSERT_EQ(status, -SIGKILL);

        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
        EXPECT_EQ(SaveLeftovers(shop.Path()), std::vector<std::string>{});
        const bool leftARecord = std::string(c.step) != "locked";
        EXPECT_EQ(project->LoadNotes().size(), leftARecord ? 1u : 0u);
        if (leftARecord) {
            const std::string note = project->LoadNotes().front();
            EXPECT_NE(note.find(c.saved ? "was finished: " : "was undone: "), std::string::npos) << note;
            EXPECT_NE(note.find(c.left), std::string::npos) << note;
        }
        if (c.saved) {
            EXPECT_EQ(shop.SavedPictures(), (std::vector<std::string>{shop.icon, shop.newBanner, shop.stamp}));
        } else {
            EXPECT_EQ(shop.Read("frmLogo.frm"), before.at("frmLogo.frm").bytes);
            EXPECT_EQ(shop.Read("frmLogo.frx"), before.at("frmLogo.frx").bytes);
        }
        EXPECT_EQ(shop.Read("basShop.bas").find("' a note") != std::string::npos, c.saved);
        EXPECT_EQ(shop.Read("Shop.vbp").find("Name=\"Shop2\"") != std::string::npos, c.saved);
    }
}

// Opening a project and saving it remove only what this program made and can prove it made (a
// record of its own naming the file): a user's backups, another program's temporary files, a
// file that merely has our name and a record that does not parse all stay, and a record naming a
// file of another folder touches nothing there.
TEST(SaveFaultsTest, OpeningAndSavingLeaveEveryFileThatIsNotOurs) {
    Shop shop;
    qvtest::TempFolder outside;
    outside.Write("Shop.vbp", "outside");
    outside.Write(".Shop.vbp.quorvanta-save.Yy8Yy8", "planted");
    const std::vector<std::pair<std::string, std::string>> notOurs = {
        {".frmLogo.frm.backup", "a user's backup"},
        {".basShop.bas.before", "a user's backup"},
        {".Shop.vbp.Backup", "a user's backup"},
        {".frmLogo.frm.a8XkQ2", "rsync copying"},
        {".FRMLOGO.FRX.Ab12Cd", "rsync copying"},
        {".frmLogo.frm.swp", "an editor's swap file"},
        {".frmLogo.frm.quorvanta-save.Ab12Cd", "our name, but no record names it"},
        {".quorvanta-save.Zz9Zz9", "a record's name, not a record"},
        {".quorvanta-save.Yy8Yy8", "quorvanta save 1\n../" + fs::path(outside.Path()).filename().string() +
                                       "/Shop.vbp" + std::string(1, '\0') + "commit r\n"},
    };
    for (const auto& [name, bytes] : notOurs) shop.Write(name, bytes);

    VBE vbe;
    auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
    EditShop(*project, shop);
    project->Save();
    for (const auto& [name, bytes] : notOurs) EXPECT_EQ(shop.Read(name), bytes) << name;
    EXPECT_EQ(outside.Read("Shop.vbp"), "outside");
    EXPECT_EQ(outside.Read(".Shop.vbp.quorvanta-save.Yy8Yy8"), "planted");
    EXPECT_EQ(shop.SavedPictures(), (std::vector<std::string>{shop.icon, shop.newBanner, shop.stamp}));
}

// Two programs change one form and save at the same moment: the first holds its folder from the
// check to the last rename (here it is stopped there), so the second, checking again under the
// lock, finds the form changed and is told; the form on disk is wholly the first's.
TEST(SaveFaultsTest, OfTwoProgramsSavingOneFormAtOnceOneSavesAndTheOtherIsTold) {
    Shop shop;
    const std::string newStamp = "BM" + std::string(700, 'S');
    struct Program {
        pid_t pid = -1;
        int ready = -1;  // the program writes a byte once it has its edit, and then its outcome
        int go = -1;     // a byte here makes it save
    };
    auto start = [&](const char* control, const std::string& picture, const char* pauseAt) {
        int toParent[2], toChild[2];
        if (::pipe(toParent) != 0 || ::pipe(toChild) != 0) return Program{};
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            VBE vbe;
            auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
            auto form = std::dynamic_pointer_cast<VBForm>(project->VBComponents().Item("frmLogo")->Designer());
            form->VBControls().Item(control)->SetPicture("Picture", picture);
            char byte = 'r';
            if (::write(toParent[1], &byte, 1) != 1 || ::read(toChild[0], &byte, 1) != 1) ::_exit(5);
            if (pauseAt) ::setenv("QUORVANTA_PAUSE_AT", pauseAt, 1);
            const std::string outcome = SaveOf(*project).description;
            if (::write(toParent[1], outcome.data(), outcome.size()) < 0) ::_exit(5);
            ::_exit(0);
        }
        ::close(toParent[1]);
        ::close(toChild[0]);
        return Program{pid, toParent[0], toChild[1]};
    };
    auto waitReady = [](const Program& program) {
        char byte = 0;
        return ::read(program.ready, &byte, 1) == 1;
    };
    auto outcomeOf = [](const Program& program) {
        std::string text;
        char buffer[512];
        for (ssize_t n; (n = ::read(program.ready, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
        int status = 0;
        ::waitpid(program.pid, &status, 0);
        return text;
    };
    const Program first = start("picBanner", shop.newBanner, "written");
    const Program second = start("imgStamp", newStamp, nullptr);
    ASSERT_TRUE(waitReady(first) && waitReady(second));

    ASSERT_EQ(::write(first.go, "g", 1), 1);
    int status = 0;
    ::waitpid(first.pid, &status, WUNTRACED);
    ASSERT_TRUE(WIFSTOPPED(status)) << "the first stops with its files written beside the form's";
    ASSERT_EQ(::write(second.go, "g", 1), 1);
    ::kill(first.pid, SIGCONT);

    const std::string firstOutcome = outcomeOf(first), secondOutcome = outcomeOf(second);
    EXPECT_EQ(firstOutcome, "") << "the second was told: " << secondOutcome;
    // The second names the file of the form it finds changed first: its check before the lock may
    // come while the first replaces the form's two files, so either is named.
    const auto told = [&](const char* file) {
        return secondOutcome.find(shop.File(file) + " was changed by another program since it was opened.") != std::string::npos;
    };
    EXPECT_TRUE(told("frmLogo.frx") || told("frmLogo.frm")) << "the second was told: " << secondOutcome;
    EXPECT_EQ(shop.SavedPictures(), (std::vector<std::string>{shop.icon, shop.newBanner, shop.stamp}));
    EXPECT_EQ(SaveLeftovers(shop.Path()), std::vector<std::string>{});
}

// A file with a second name (a hard link) is written in place: it keeps its inode and both names
// read the saved bytes.
TEST(SaveFaultsTest, AHardLinkedFileKeepsItsLinkAndBothNamesReadTheSave) {
    Shop shop;
    ASSERT_EQ(::link(shop.File("frmLogo.frm").c_str(), shop.File("Linked.frm").c_str()), 0);
    ASSERT_EQ(::link(shop.File("basShop.bas").c_str(), shop.File("Shared.bas").c_str()), 0);
    const auto before = shop.Snapshot();
    VBE vbe;
    auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
    EditShop(*project, shop);
    project->Save();
    const auto after = shop.Snapshot();
    for (const char* file : {"frmLogo.frm", "basShop.bas"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(after.at(file).inode, before.at(file).inode);
        EXPECT_NE(after.at(file).bytes, before.at(file).bytes);
    }
    EXPECT_EQ(after.at("Linked.frm"), after.at("frmLogo.frm"));
    EXPECT_EQ(after.at("Shared.bas"), after.at("basShop.bas"));
    EXPECT_EQ(shop.SavedPictures(), (std::vector<std::string>{shop.icon, shop.newBanner, shop.stamp}));
    EXPECT_EQ(SaveLeftovers(shop.Path()), std::vector<std::string>{});
}

// A module added and saved gets 0666 less the umask, as every editor gives a new file; the files
// that were there keep their modes.
TEST(SaveFaultsTest, NewFilesGetTheModeTheUmaskLeaves) {
    for (const mode_t mask : {mode_t{077}, mode_t{022}, mode_t{002}}) {
        SCOPED_TRACE(mask);
        Shop shop;
        ::chmod(shop.File("basShop.bas").c_str(), 0640);
        const int status = InAnotherProcess([&] {
            ::umask(mask);
            VBE vbe;
            auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
            project->VBComponents().Add(ComponentType::StdModule)->CodeModule()->InsertLines(1, "' new");
            project->VBComponents().Item("basShop")->CodeModule()->InsertLines(3, "' a note");
            project->Save();
            return 0;
        });
        ASSERT_EQ(status, 0);
        EXPECT_EQ(ModeOf(shop.File("Module1.bas")), 0666u & ~mask);
        EXPECT_EQ(ModeOf(shop.File("basShop.bas")), 0640u);
    }
}

namespace {

// Acting as other users: root, or a test-only user made here (numbers no account uses).
constexpr uid_t kAlice = 47011, kBob = 47012;
constexpr gid_t kDevs = 47013, kBobsGroup = 47014;

// Runs `body` as the user `uid` (group `gid`, also a member of `devs`), in a process of its own.
int AsUser(uid_t uid, gid_t gid, const std::function<int()>& body) {
    return InAnotherProcess([&] {
        const gid_t groups[] = {kDevs};
        if (::setgroups(1, groups) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) return 6;
        return body();
    });
}

}  // namespace

// A project shared by a group (files alice:devs, mode 664, in a setgid folder): saved by bob, a
// member of the group, or by root, every file keeps its owner, group and mode, and alice saves
// her project afterwards as before.
TEST(SaveFaultsTest, ASaveByAnotherUserOrByRootKeepsTheOwnerAndGroupOfEveryFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root; the suite runs so in CI";
    Shop shop;
    for (const auto& entry : fs::directory_iterator(shop.Path())) {
        ASSERT_EQ(::chown(entry.path().c_str(), kAlice, kDevs), 0);
        ::chmod(entry.path().c_str(), 0664);
    }
    ::chown(shop.Path().c_str(), kAlice, kDevs);
    ::chmod(shop.Path().c_str(), 02775);
    auto expectAlicesFiles = [&] {
        for (const auto& entry : fs::directory_iterator(shop.Path())) {
            struct stat info {};
            ::stat(entry.path().c_str(), &info);
            EXPECT_EQ(info.st_uid, kAlice) << entry.path();
            EXPECT_EQ(info.st_gid, kDevs) << entry.path();
            EXPECT_EQ(info.st_mode & 07777, 0664u) << entry.path();
        }
    };
    auto saveEdit = [&](const std::string& note) {
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
        project->VBComponents().Item("basShop")->CodeModule()->InsertLines(3, note);
        project->SetName("By" + std::to_string(::getuid()));
        return SaveOf(*project).number;
    };

    EXPECT_EQ(AsUser(kBob, kBobsGroup, [&] {
                  VBE vbe;
                  auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
                  EditShop(*project, shop);
                  return static_cast<int>(SaveOf(*project).number);
              }),
              0);
    expectAlicesFiles();
    EXPECT_EQ(shop.SavedPictures(), (std::vector<std::string>{shop.icon, shop.newBanner, shop.stamp}));
    EXPECT_EQ(saveEdit("' by root"), 0);
    expectAlicesFiles();
    EXPECT_EQ(AsUser(kAlice, kDevs, [&] { return static_cast<int>(saveEdit("' by alice")); }), 0);
    expectAlicesFiles();
    EXPECT_NE(shop.Read("basShop.bas").find("' by alice"), std::string::npos);
    EXPECT_EQ(SaveLeftovers(shop.Path()), std::vector<std::string>{});
}

// A file anyone may write, in a folder this user may not write: the save is refused naming the
// folder and the reason, and nothing changes.
TEST(SaveFaultsTest, ASaveRefusedBecauseTheFolderMayNotBeWrittenNamesTheFolder) {
    Shop shop;
    for (const auto& entry : fs::directory_iterator(shop.Path())) ::chmod(entry.path().c_str(), 0666);
    ::chmod(shop.Path().c_str(), 0555);
    const auto before = shop.Snapshot();
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    auto save = [&] {
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
        project->VBComponents().Item("basShop")->CodeModule()->InsertLines(3, "' a note");
        const std::string description = SaveOf(*project).description;
        return ::write(report[1], description.data(), description.size()) < 0 ? 5 : 0;
    };
    // Root may write any folder: the save is made by another user then.
    const int status = ::geteuid() == 0 ? AsUser(kBob, kBobsGroup, save) : InAnotherProcess(save);
    ::close(report[1]);
    std::string description;
    char buffer[512];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) description.append(buffer, static_cast<size_t>(n));
    ::close(report[0]);
    ::chmod(shop.Path().c_str(), 0755);
    EXPECT_EQ(status, 0);
    EXPECT_NE(description.find(shop.File("basShop.bas") + " (its folder " + shop.Path() +
                               " may not be written: Permission denied)"),
              std::string::npos)
        << description;
    EXPECT_TRUE(ProjectFolder::Changed(before, shop.Snapshot()).empty());
}

// Saving the form elsewhere, and copying it over an earlier copy, write the form and its
// companion in one save too: when the form's write is refused, neither file is written.
TEST(SaveFaultsTest, SaveAsAndCopiesWriteTheFormAndItsCompanionOrNeither) {
    struct Case {
        const char* action;
        std::function<void(VBComponent&)> save;
        const char* target;  // the .frm written, without extension
    };
    const std::vector<Case> cases = {
        {"save as", [](VBComponent& form) { form.SaveAs("frmBrand.frm"); }, "frmBrand"},
        {"save a copy", [](VBComponent& form) { form.SaveCopyAs("frmCopy.frm", "frmCopy"); }, "frmCopy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        Shop shop;
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
        auto component = project->VBComponents().Item("frmLogo");
        auto form = std::dynamic_pointer_cast<VBForm>(component->Designer());
        // An earlier copy, its form read-only as source control leaves it.
        const std::string target = c.target;
        shop.Write(target + ".frm", "VERSION 5.00\r\n");
        shop.Write(target + ".frx", shop.Read("frmLogo.frx"));
        ::chmod(shop.File(target + ".frm").c_str(), 0444);
        form->VBControls().Item("picBanner")->SetPicture("Picture", shop.newBanner);
        const auto before = shop.Snapshot();

        try {
            c.save(*component);
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& error) {
            EXPECT_NE(error.Description().find(target + ".frm (it is read-only)"), std::string::npos) << error.Description();
        }
        EXPECT_TRUE(ProjectFolder::Changed(before, shop.Snapshot()).empty());
        EXPECT_EQ(component->FileNames(1), shop.File("frmLogo.frm"));

        ::chmod(shop.File(target + ".frm").c_str(), 0644);
        c.save(*component);
        shop.Write("Check.vbp", "Type=Exe\r\nForm=" + target + ".frm\r\n");
        VBE reader;
        auto saved = reader.VBProjects().AddFromFile(shop.File("Check.vbp"));
        auto copied = std::dynamic_pointer_cast<VBForm>(saved->VBComponents().Item(1)->Designer());
        EXPECT_EQ(copied->VBControls().Item("picBanner")->Picture("Picture"), shop.newBanner);
        EXPECT_EQ(copied->VBControls().Item("imgStamp")->Picture("Picture"), shop.stamp);
    }
}

namespace {

// Runs a shell command (chattr, setfacl); true when it succeeded.
bool Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Saves the shop's edits in a program of its own that is killed at `step`.
void SaveKilledAt(const Shop& shop, const char* step) {
    const int status = InAnotherProcess([&] {
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
        EditShop(*project, shop);
        ::setenv("QUORVANTA_KILL_AT", step, 1);
        project->Save();
        return 0;
    });
    ASSERT_EQ(status, -SIGKILL);
}

// The error a project's open raises, or "".
std::string OpenError(const Shop& shop) {
    try {
        VBE vbe;
        vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
    } catch (const vb::Error& error) {
        return error.Description();
    }
    return "";
}

// The save's copies set beside the files they were to replace.
std::vector<std::string> SetAsideCopies(const std::string& folder) {
    std::vector<std::string> copies;
    for (const std::string& name : SaveLeftovers(folder))
        if (name[0] != '.') copies.push_back(name.substr(0, name.find(".quorvanta-save.")));
    std::sort(copies.begin(), copies.end());
    return copies;
}

// Whether the process `pid` waits for a lock another holds (the kernel's wait for a file lock).
bool WaitsForALock(pid_t pid) {
    std::ifstream wchan("/proc/" + std::to_string(pid) + "/wchan");
    std::string where;
    std::getline(wchan, where);
    return where.find("lock") != std::string::npos;
}

// Waits until `pid` stops (SIGSTOP at a save's step); false when it ended instead.
bool Stopped(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, WUNTRACED) == pid && WIFSTOPPED(status);
}

// The code a saved module holds, read back by a new session.
std::string SavedCode(const std::string& project, const std::string& component) {
    VBE vbe;
    auto opened = vbe.VBProjects().AddFromFile(project);
    auto code = opened->VBComponents().Item(component)->CodeModule();
    return code->Lines(1, code->CountOfLines());
}

// Opens the project and adds a module named `name` with one comment line.
std::shared_ptr<VBProject> AddModule(VBE& vbe, const std::string& projectFile, const std::string& name,
                                     const std::string& comment) {
    auto project = vbe.VBProjects().AddFromFile(projectFile);
    auto module = project->VBComponents().Add(ComponentType::StdModule);
    module->SetName(name);
    module->CodeModule()->InsertLines(1, comment);
    return project;
}

}  // namespace

// A save killed once committing, then files changed by someone else before the next open (an
// editor, a checkout): the open finishes only what is still as the save left it. A changed file
// is kept, the save's copy of it is set beside it under a name the note gives, and a form whose
// one file changed keeps its other file too, so that no open reads one save's .frm with
// another's .frx.
TEST(SaveFaultsTest, AnOpenAfterAKilledSaveKeepsWhatWasChangedSince) {
    struct Case {
        const char* step;
        const char* changed;
        std::vector<std::string> kept;  // files whose save's copy is set aside
        bool formNew;
    };
    const std::vector<Case> cases = {
        {"replace:3", "basShop.bas", {"basShop.bas"}, true},
        {"committing", "frmLogo.frm", {"frmLogo.frm", "frmLogo.frx"}, false},
        // The .frx was already replaced: it is put back, and the save's copy set aside.
        {"replace:2", "frmLogo.frm", {"frmLogo.frm", "frmLogo.frx"}, false},
        // The .frx the save wrote was changed since: the .frm stays with it.
        {"replace:2", "frmLogo.frx", {"frmLogo.frm", "frmLogo.frx"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + ", then " + c.changed + " changed");
        Shop shop;
        const auto before = shop.Snapshot();
        SaveKilledAt(shop, c.step);
        const std::string edited = shop.Read(c.changed) + "' changed after the save ended\r\n";
        // As git checks a file out: a new file under the name.
        ::unlink(shop.File(c.changed).c_str());
        shop.Write(c.changed, edited);

        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
        ASSERT_EQ(project->LoadNotes().size(), 1u);
        const std::string note = project->LoadNotes().front();
        EXPECT_NE(note.find("was finished: "), std::string::npos) << note;
        EXPECT_EQ(shop.Read(c.changed), edited);
        EXPECT_EQ(SetAsideCopies(shop.Path()), c.kept);
        for (const std::string& name : SaveLeftovers(shop.Path())) {
            EXPECT_NE(name[0], '.') << "a staged file or a record stayed";
            const std::string file = name.substr(0, name.find(".quorvanta-save."));
            const std::string why = file == c.changed ? " was changed after the save ended and was kept"
                                    : file == "frmLogo.frx" && std::string(c.step) == "replace:2"
                                        ? " was put back as it was before the save, to stay with frmLogo.frm"
                                                            : " was kept with " + std::string(c.changed) + ", which belongs with it";
            EXPECT_NE(note.find(file + why + "; the save's copy of it is " + shop.File(name)), std::string::npos) << note;
        }
        if (c.formNew) {
            EXPECT_EQ(shop.SavedPictures(), (std::vector<std::string>{shop.icon, shop.newBanner, shop.stamp}));
        } else {
            EXPECT_EQ(shop.Read(std::string(c.changed) == "frmLogo.frm" ? "frmLogo.frx" : "frmLogo.frm"),
                      before.at(std::string(c.changed) == "frmLogo.frm" ? "frmLogo.frx" : "frmLogo.frm").bytes)
                << "the form's other file stays with the one that was kept";
        }
        if (std::string(c.changed) == "frmLogo.frm") {
            EXPECT_EQ(shop.SavedPictures(), (std::vector<std::string>{shop.icon, shop.banner, shop.stamp}));
        }
    }
}

// A form whose .frx is a symbolic link into another folder: one save spans two folders, with one
// commit point. Killed at any step, the next open of the project finishes or undoes the save in
// both folders, the form reads wholly old or wholly new, nothing of the save stays in either
// folder, and the next save is not refused.
TEST(SaveFaultsTest, AFormWithItsCompanionInAnotherFolderIsWhollyOldOrWhollyNewAfterAKill) {
    struct Case {
        const char* step;
        bool formNew;
    };
    const std::vector<Case> cases = {{"locked", false},   {"written", false},   {"committing", true}, {"replace:1", true},
                                     {"replace:2", true}, {"replace:3", true}, {"replaced", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Shop shop;
        qvtest::TempFolder library;
        fs::rename(shop.File("frmLogo.frx"), library.File("frmLogo.frx"));
        fs::create_symlink(library.File("frmLogo.frx"), shop.File("frmLogo.frx"));
        SaveKilledAt(shop, c.step);

        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
        EXPECT_EQ(SaveLeftovers(shop.Path()), std::vector<std::string>{});
        EXPECT_EQ(SaveLeftovers(library.Path()), std::vector<std::string>{});
        EXPECT_EQ(shop.SavedPictures(), (std::vector<std::string>{shop.icon, c.formNew ? shop.newBanner : shop.banner, shop.stamp}));
        EXPECT_TRUE(fs::is_symlink(shop.File("frmLogo.frx")));
        project->VBComponents().Item("basShop")->CodeModule()->InsertLines(3, "' saved again");
        EXPECT_EQ(SaveOf(*project).description, "");
    }
}

// A file that may be written but not replaced (append-only, immutable), or a folder whose files
// may not be replaced or removed: found before any file is replaced; the save is refused by name
// and nothing changes.
TEST(SaveFaultsTest, AFileOrFolderWhoseFilesMayNotBeReplacedIsFoundBeforeAnyFileIs) {
    if (::geteuid() != 0) GTEST_SKIP() << "file attributes need root; the suite runs so in CI";
    struct Case {
        const char* attribute;
        const char* on;  // a file of the folder, or "" for the folder
        const char* message;
    };
    const std::vector<Case> cases = {
        {"+a", "frmLogo.frm", "frmLogo.frm (it is append-only"},
        {"+i", "frmLogo.frm", "frmLogo.frm (it is immutable)"},
        {"+a", "", "is append-only: files may be added to it, not replaced or removed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attribute) + " " + c.on);
        Shop shop;
        const std::string target = *c.on ? shop.File(c.on) : shop.Path();
        if (!Shell("chattr " + std::string(c.attribute) + " '" + target + "'")) GTEST_SKIP() << "no file attributes here";
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
        EditShop(*project, shop);
        const auto before = shop.Snapshot();
        const SaveOutcome outcome = SaveOf(*project);
        Shell("chattr -a -i '" + target + "'");
        EXPECT_EQ(outcome.number, vb::err::PathFileAccessError);
        EXPECT_NE(outcome.description.find(c.message), std::string::npos) << outcome.description;
        EXPECT_TRUE(ProjectFolder::Changed(before, shop.Snapshot()).empty());
    }
}

// A replace that fails where nothing foresaw it: the form's .frm turned immutable, or the folder
// turned append-only (it keeps its files: neither replaced nor removed), while the save was
// written. Once a file is replaced, the error says the save is finished at the next open, and
// until it can be, no open reads the form half old and half new; when the first replace fails,
// the save is undone, the error says only what failed, and no open applies it.
TEST(SaveFaultsTest, AReplaceThatFailsNeverLetsAnOpenReadAMixedForm) {
    if (::geteuid() != 0) GTEST_SKIP() << "file attributes need root; the suite runs so in CI";
    struct Case {
        const char* attribute;
        const char* on;
        bool finishedLater;
    };
    const std::vector<Case> cases = {{"+i", "frmLogo.frm", true}, {"+a", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attribute) + " " + c.on);
        Shop shop;
        const std::string target = *c.on ? shop.File(c.on) : shop.Path();
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            VBE vbe;
            auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
            EditShop(*project, shop);
            ::setenv("QUORVANTA_PAUSE_AT", "committing", 1);
            const std::string description = SaveOf(*project).description;
            ::_exit(::write(report[1], description.data(), description.size()) < 0 ? 5 : 0);
        }
        ::close(report[1]);
        int status = 0;
        ::waitpid(child, &status, WUNTRACED);
        ASSERT_TRUE(WIFSTOPPED(status));
        const bool made = Shell("chattr " + std::string(c.attribute) + " '" + target + "'");
        ::kill(child, SIGCONT);
        std::string description;
        char buffer[512];
        for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) description.append(buffer, static_cast<size_t>(n));
        ::close(report[0]);
        ::waitpid(child, &status, 0);
        if (!made) GTEST_SKIP() << "no file attributes here";

        EXPECT_NE(description.find("Operation not permitted"), std::string::npos) << description;
        EXPECT_EQ(description.find("finished when the project is opened again") != std::string::npos, c.finishedLater)
            << description;
        if (c.finishedLater) {
            EXPECT_NE(OpenError(shop).find("A save that ended halfway could not be finished"), std::string::npos);
        } else {
            EXPECT_EQ(OpenError(shop), "");
            EXPECT_EQ(shop.SavedPictures(), (std::vector<std::string>{shop.icon, shop.banner, shop.stamp}));
        }
        Shell("chattr -a -i '" + target + "'");
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
        EXPECT_EQ(shop.SavedPictures(),
                  (std::vector<std::string>{shop.icon, c.finishedLater ? shop.newBanner : shop.banner, shop.stamp}));
        EXPECT_EQ(SaveLeftovers(shop.Path()), std::vector<std::string>{});
    }
}

// A file with ACL entries (another user may write it) and an extended attribute of the user's:
// saved by its owner, it keeps both, and the user the ACL lets write still may.
TEST(SaveFaultsTest, ASaveKeepsTheACLAndTheExtendedAttributesOfAFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root; the suite runs so in CI";
    Shop shop;
    ::chmod(shop.Path().c_str(), 0755);
    const std::string module = shop.File("basShop.bas");
    if (!Shell("setfacl -m u:" + std::to_string(kBob) + ":rw '" + module + "'")) GTEST_SKIP() << "no ACLs here (setfacl)";
    ASSERT_EQ(::setxattr(module.c_str(), "user.origin", "shop", 4, 0), 0);
    auto attribute = [&](const char* name) {
        char value[256];
        const ssize_t size = ::getxattr(module.c_str(), name, value, sizeof value);
        return size < 0 ? std::string() : std::string(value, static_cast<size_t>(size));
    };
    const std::string acl = attribute("system.posix_acl_access");
    const mode_t mode = ModeOf(module);
    ASSERT_NE(acl, "");

    VBE vbe;
    auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
    EditShop(*project, shop);
    ASSERT_EQ(SaveOf(*project).description, "");
    EXPECT_NE(shop.Read("basShop.bas").find("' a note"), std::string::npos);
    EXPECT_EQ(attribute("system.posix_acl_access"), acl);
    EXPECT_EQ(attribute("user.origin"), "shop");
    EXPECT_EQ(ModeOf(module), mode);
    EXPECT_EQ(AsUser(kBob, kBobsGroup, [&] { return ::access(module.c_str(), W_OK) == 0 ? 0 : 1; }), 0);
}

// Two projects in one folder each add a module ModNew and save at once. The other program holds
// the folder (stopped with its files written beside theirs) while this one, which found no
// ModNew.bas before it waited for the folder, waits; once the other has saved, this one finds
// under the lock a file it never read where its new file was to go: it is refused, the file
// holds the other's code, and this project does not list a ModNew.
TEST(SaveFaultsTest, ANewFileAnotherProgramMadeWhileThisSaveWaitedIsRefusedNotSavedOver) {
    Shop shop;
    shop.Write("Other.vbp", "Type=Exe\r\nName=\"Other\"\r\n");
    const std::string projectBefore = shop.Read("Shop.vbp");
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const Running mine = Start([&] {
        VBE vbe;
        auto project = AddModule(vbe, shop.File("Shop.vbp"), "ModNew", "' this one's");
        char byte = 'r';
        if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) return 5;
        const SaveOutcome outcome = SaveOf(*project);
        const bool told = outcome.number == vb::err::FileAlreadyExists &&
                          outcome.description.find("File already exists: " + shop.File("ModNew.bas")) != std::string::npos;
        return told ? 0 : 1;
    });
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "this program has the project open";
    const Running other = Start([&] {
        VBE vbe;
        auto project = AddModule(vbe, shop.File("Other.vbp"), "ModNew", "' the other's");
        ::setenv("QUORVANTA_PAUSE_AT", "written", 1);
        return static_cast<int>(SaveOf(*project).number);
    });
    ASSERT_TRUE(Stopped(other.pid)) << "the other program stops holding the folder";
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    bool waited = false;
    for (int i = 0; i < 3000 && !(waited = WaitsForALock(mine.pid)); ++i) ::usleep(10000);
    ::kill(other.pid, SIGCONT);

    EXPECT_TRUE(waited) << "this program waits for the folder, ModNew.bas not yet there";
    EXPECT_EQ(other.Wait(), 0);
    EXPECT_EQ(mine.Wait(), 0) << "this program is refused with File already exists";
    EXPECT_NE(shop.Read("ModNew.bas").find("' the other's"), std::string::npos);
    EXPECT_EQ(shop.Read("Shop.vbp"), projectBefore);
    EXPECT_EQ(SaveLeftovers(shop.Path()), std::vector<std::string>{});
}

// While another program saves the form again and again (each save moves the banner's and the
// stamp's records in the .frx and the .frm's offsets with them), every open reads a whole form:
// its .frm with the .frx of the same save, every picture readable.
TEST(SaveFaultsTest, AFormIsReadWholeWhileAnotherProgramSavesItInALoop) {
    Shop shop;
    const std::string otherBanner = "GIF89a" + std::string(2100, 'o');
    const Running saver = Start([&] {
        for (int i = 0;; ++i) {
            VBE vbe;
            auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
            auto form = std::dynamic_pointer_cast<VBForm>(project->VBComponents().Item("frmLogo")->Designer());
            form->VBControls().Item("picBanner")->SetPicture("Picture", i % 2 ? shop.newBanner : otherBanner);
            project->Save();
        }
        return 0;
    });
    int torn = 0;
    for (int open = 0; open < 150; ++open) {
        try {
            const std::vector<std::string> pictures = shop.SavedPictures();
            const bool whole = pictures[0] == shop.icon && pictures[2] == shop.stamp &&
                               (pictures[1] == shop.banner || pictures[1] == shop.newBanner || pictures[1] == otherBanner);
            if (!whole) ++torn;
        } catch (const vb::Error& error) {
            ADD_FAILURE() << "open " << open << ": " << error.Description();
            ++torn;
        }
    }
    ::kill(saver.pid, SIGKILL);
    saver.Wait();
    EXPECT_EQ(torn, 0) << "opens that read a .frm with another save's .frx";
}

// Another program saved the form with a new banner (its .frm and .frx both changed) while this
// one changed the form's code only. Agreeing to overwrite writes this program's whole form, its
// .frx as it read it with its .frm; declining either file writes nothing.
TEST(SaveFaultsTest, OverwritingAFormAnotherProgramSavedWritesTheWholeFormOrNothing) {
    struct Case {
        int frxAnswer, frmAnswer;  // 0: not asked
        bool written;
    };
    const std::vector<Case> cases = {
        {ui::msgbox::Yes, ui::msgbox::Yes, true},
        {ui::msgbox::Yes, ui::msgbox::No, false},
        {ui::msgbox::No, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frxAnswer) + " " + std::to_string(c.frmAnswer));
        Shop shop;
        ui::ScriptedPrompts prompts([](const std::string& failure) { ADD_FAILURE() << failure; });
        ui::ScopedPrompts scoped(prompts);
        VBE vbe;
        vbe.SetAsksBeforeOverwriting(true);
        auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
        project->VBComponents().Item("frmLogo")->CodeModule()->InsertLines(2, "' this program's line");
        ASSERT_EQ(InAnotherProcess([&] {
                      VBE other;
                      auto theirs = other.VBProjects().AddFromFile(shop.File("Shop.vbp"));
                      auto form = std::dynamic_pointer_cast<VBForm>(theirs->VBComponents().Item("frmLogo")->Designer());
                      form->VBControls().Item("picBanner")->SetPicture("Picture", shop.newBanner);
                      theirs->Save();
                      return 0;
                  }),
                  0);
        const auto theirs = shop.Snapshot();
        prompts.ExpectMsgBox("frmLogo.frx was changed by another program since it was opened. Overwrite it?", c.frxAnswer);
        if (c.frmAnswer)
            prompts.ExpectMsgBox("frmLogo.frm was changed by another program since it was opened. Overwrite it?",
                                 c.frmAnswer);

        const SaveOutcome outcome = SaveOf(*project);
        EXPECT_TRUE(prompts.Verify());
        if (!c.written) {
            EXPECT_EQ(outcome.number, vb::err::PathFileAccessError);
            EXPECT_TRUE(ProjectFolder::Changed(theirs, shop.Snapshot()).empty());
            EXPECT_EQ(shop.SavedPictures(), (std::vector<std::string>{shop.icon, shop.newBanner, shop.stamp}));
            continue;
        }
        EXPECT_EQ(outcome.description, "");
        EXPECT_EQ(shop.SavedPictures(), (std::vector<std::string>{shop.icon, shop.banner, shop.stamp}));
        EXPECT_NE(SavedCode(shop.File("Shop.vbp"), "frmLogo").find("' this program's line"), std::string::npos);
    }
}

namespace {

// A form template beside the project's folder, as the wizard builder keeps one: frmLogo's files
// under the name frmWizardBlue.
std::string WizardTemplate(const Shop& shop, const qvtest::TempFolder& templates) {
    std::string form = shop.Read("frmLogo.frm");
    for (std::size_t at; (at = form.find("frmLogo")) != std::string::npos;) form.replace(at, 7, "frmWizardBlue");
    templates.Write("frmWizardBlue.frm", form);
    templates.Write("frmWizardBlue.frx", shop.Read("frmLogo.frx"));
    return templates.File("frmWizardBlue.frm");
}

}  // namespace

// A project save is one save: a new form (its .frm and .frx), an edited module and the project
// file that lists them are checked before any is replaced, and when one is refused none is
// written: no file of the new form stays in the folder that the project does not list. A file
// of the new form's name that is not the project's (an unrelated form's .frx alone) is refused as
// its .frm would be, with what the user can do about it, and is left as it was.
TEST(SaveFaultsTest, AProjectSaveWritesItsNewComponentsAndItsProjectFileOrNone) {
    struct Case {
        const char* fault;
        std::function<void(const Shop&)> inject;
        long number;
        std::string message;
        std::function<void(const Shop&)> mend;
    };
    const std::vector<Case> cases = {
        {"the project file is read-only", [](const Shop& shop) { ::chmod(shop.File("Shop.vbp").c_str(), 0444); },
         vb::err::PathFileAccessError, "Shop.vbp (it is read-only)",
         [](const Shop& shop) { ::chmod(shop.File("Shop.vbp").c_str(), 0644); }},
        {"the project file changed", [](const Shop& shop) { shop.Write("Shop.vbp", shop.Read("Shop.vbp") + "HelpFile=\"\"\r\n"); },
         vb::err::PathFileAccessError, "Shop.vbp was changed by another program since it was opened.",
         [](const Shop& shop) { shop.Write("Shop.vbp", shop.Read("Shop.vbp").substr(0, shop.Read("Shop.vbp").size() - 13)); }},
        {"an unrelated .frx of the new form's name", [](const Shop& shop) { shop.Write("frmWizardBlue.frx", "not ours"); },
         vb::err::FileAlreadyExists,
         "frmWizardBlue.frx. It is not a file of this project, and nothing was saved. To go on, rename or move that file",
         [](const Shop& shop) { fs::rename(shop.File("frmWizardBlue.frx"), shop.File("elsewhere.frx")); }},
        {"an unrelated .FRM of the new form's name", [](const Shop& shop) { shop.Write("FRMWIZARDBLUE.FRM", "not ours"); },
         vb::err::FileAlreadyExists, "FRMWIZARDBLUE.FRM. It is not a file of this project",
         [](const Shop& shop) { fs::rename(shop.File("FRMWIZARDBLUE.FRM"), shop.File("elsewhere.frm")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Shop shop;
        qvtest::TempFolder templates;
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
        auto wizard = project->VBComponents().AddFromTemplate(WizardTemplate(shop, templates));
        ASSERT_EQ(wizard->Name(), "frmWizardBlue");
        project->VBComponents().Item("basShop")->CodeModule()->InsertLines(3, "' a note");
        c.inject(shop);
        const auto before = shop.Snapshot();

        const SaveOutcome outcome = SaveOf(*project);
        EXPECT_EQ(outcome.number, c.number) << outcome.description;
        EXPECT_NE(outcome.description.find(shop.Path() + "/" + c.message), std::string::npos) << outcome.description;
        EXPECT_TRUE(ProjectFolder::Changed(before, shop.Snapshot()).empty()) << "a file was written, or a temporary stayed";

        c.mend(shop);
        EXPECT_EQ(SaveOf(*project).description, "");
        EXPECT_NE(shop.Read("Shop.vbp").find("Form=frmWizardBlue.frm"), std::string::npos);
        EXPECT_NE(shop.Read("basShop.bas").find("' a note"), std::string::npos);
        VBE reader;
        auto saved = reader.VBProjects().AddFromFile(shop.File("Shop.vbp"));
        auto form = std::dynamic_pointer_cast<VBForm>(saved->VBComponents().Item("frmWizardBlue")->Designer());
        EXPECT_EQ(form->VBControls().Item("picBanner")->Picture("Picture"), shop.banner);
    }
}

// While this program asks whether to overwrite a file another program changed, it holds no lock:
// a third program opens the project and saves that file meanwhile. The answer agreed to overwrite
// what the file held when it was asked, so the save, checking again under the lock, is refused
// and the third program's save stays; asked again, agreeing saves.
TEST(SaveFaultsTest, AQuestionIsAskedOutsideTheLockAndTheFileCheckedAgainUnderIt) {
    struct AskingWhile : ui::ScriptedPrompts {
        using ui::ScriptedPrompts::ScriptedPrompts;
        std::function<void()> meanwhile;
        int MsgBox(const ui::MsgBoxQuestion& question) override {
            if (meanwhile) std::exchange(meanwhile, nullptr)();
            return ui::ScriptedPrompts::MsgBox(question);
        }
    };
    Shop shop;
    AskingWhile prompts([](const std::string& failure) { ADD_FAILURE() << failure; });
    ui::ScopedPrompts scoped(prompts);
    VBE vbe;
    vbe.SetAsksBeforeOverwriting(true);
    auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
    project->VBComponents().Item("basShop")->CodeModule()->InsertLines(3, "' this program's note");
    shop.Write("basShop.bas", shop.Read("basShop.bas") + "' an editor's line\r\n");
    const std::string question = "basShop.bas was changed by another program since it was opened. Overwrite it?";
    prompts.ExpectMsgBox(question, ui::msgbox::Yes);
    prompts.meanwhile = [&] {
        const Running third = Start([&] {
            VBE other;
            auto theirs = other.VBProjects().AddFromFile(shop.File("Shop.vbp"));
            theirs->VBComponents().Item("basShop")->CodeModule()->InsertLines(3, "' the third's note");
            theirs->Save();
            return 0;
        });
        for (int i = 0; i < 3000 && ::waitpid(third.pid, nullptr, WNOHANG) == 0; ++i) {
            if (i == 2999) ::kill(third.pid, SIGKILL);
            ::usleep(10000);
        }
        EXPECT_NE(shop.Read("basShop.bas").find("' the third's note"), std::string::npos)
            << "the third program saved while the question was asked";
    };

    const SaveOutcome outcome = SaveOf(*project);
    EXPECT_EQ(outcome.number, vb::err::PathFileAccessError);
    EXPECT_NE(outcome.description.find("It changed again while the question was asked; nothing was saved."),
              std::string::npos)
        << outcome.description;
    EXPECT_NE(shop.Read("basShop.bas").find("' the third's note"), std::string::npos);

    prompts.ExpectMsgBox(question, ui::msgbox::Yes);
    EXPECT_EQ(SaveOf(*project).description, "");
    EXPECT_NE(shop.Read("basShop.bas").find("' this program's note"), std::string::npos);
    EXPECT_TRUE(prompts.Verify());
}

namespace {

// A save of the shop's edits (`edit`, else EditShop's) in a program of its own, stopped at `step`:
// `meanwhile` runs as another program then, and the save goes on. The save's error, or "".
std::string SaveStoppedAt(const Shop& shop, const char* step, const std::function<void()>& meanwhile,
                          const std::function<void(VBProject&)>& edit = {}) {
    int report[2];
    if (::pipe(report) != 0) return "no pipe";
    const Running saver = Start([&] {
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
        if (edit)
            edit(*project);
        else
            EditShop(*project, shop);
        ::setenv("QUORVANTA_PAUSE_AT", step, 1);
        const std::string description = SaveOf(*project).description;
        return ::write(report[1], description.data(), description.size()) < 0 ? 5 : 0;
    });
    ::close(report[1]);
    const bool stopped = Stopped(saver.pid);
    if (stopped) meanwhile();
    ::kill(saver.pid, SIGCONT);
    std::string description;
    char buffer[512];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) description.append(buffer, static_cast<size_t>(n));
    ::close(report[0]);
    saver.Wait();
    return stopped ? description : "the save did not stop at " + std::string(step);
}

}  // namespace

// Another program takes no lock of ours (an editor saving by a rename, `cp` writing into the
// file, a checkout): it writes a file of the save after the save checked it, while the save
// writes its files (here the save stops at a step, and the other program runs with the real
// command then). The save never writes over it and never says it saved: until its first file is
// replaced it is refused whole and nothing of it stays; after, the other program's file is kept,
// the save's copy is set beside it under the name the error gives, and the other files are saved.
TEST(SaveFaultsTest, AFileAnotherProgramWritesWhileTheSaveRunsIsNeverWrittenOver) {
    struct Case {
        const char* step;  // where the save stops while the other program writes
        const char* file;  // the file it writes
        const char* how;   // "mv": a new file renamed over it; "cp": written into it
        bool linked;       // the file has a second name, so the save writes into it too
        bool kept;         // the save went on without it; else it was refused whole
    };
    const std::vector<Case> cases = {
        {"written", "frmLogo.frm", "mv", false, false},   {"committing", "Shop.vbp", "cp", false, false},
        {"replace:1", "basShop.bas", "mv", false, false}, {"replace:3", "basShop.bas", "mv", false, true},
        {"replace:4", "Shop.vbp", "cp", false, true},     {"replace:3", "basShop.bas", "cp", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + c.how + " " + c.file + (c.linked ? " linked" : ""));
        Shop shop;
        qvtest::TempFolder elsewhere;
        if (c.linked) {
            ASSERT_EQ(::link(shop.File(c.file).c_str(), shop.File("Shared.bas").c_str()), 0);
        }
        const std::string theirs = shop.Read(c.file) + "' the other program's line\r\n";
        elsewhere.Write("theirs", theirs);
        const auto before = shop.Snapshot();
        const std::string command = std::string(c.how) + " '" + elsewhere.File("theirs") + "' '" + shop.File(c.file) + "'";

        const std::string description = SaveStoppedAt(shop, c.step, [&] { ASSERT_TRUE(Shell(command)) << command; });
        EXPECT_NE(description.find(shop.File(c.file) + " was changed by another program while this save was being written"),
                  std::string::npos)
            << description;
        EXPECT_EQ(shop.Read(c.file), theirs);
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
        EXPECT_EQ(project->LoadNotes(), std::vector<std::string>{}) << "nothing of the save is left to finish";
        if (!c.kept) {
            EXPECT_NE(description.find("nothing was saved."), std::string::npos) << description;
            auto changed = ProjectFolder::Changed(before, shop.Snapshot());
            EXPECT_EQ(changed.size(), 1u) << "only the other program's file changed, and nothing of the save stayed";
            EXPECT_EQ(shop.SavedPictures(), (std::vector<std::string>{shop.icon, shop.banner, shop.stamp}));
            continue;
        }
        const std::vector<std::string> copies = SaveLeftovers(shop.Path());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_NE(description.find("this save's copy of it is " + shop.File(copies.front()) + ". The save's other files were saved."),
                  std::string::npos)
            << description;
        const std::string saved = shop.Read(copies.front());
        EXPECT_TRUE(saved.find("' a note") != std::string::npos || saved.find("Name=\"Shop2\"") != std::string::npos);
        EXPECT_EQ(shop.SavedPictures(), (std::vector<std::string>{shop.icon, shop.newBanner, shop.stamp}));
        if (std::string(c.file) != "Shop.vbp") {
            EXPECT_NE(shop.Read("Shop.vbp").find("Name=\"Shop2\""), std::string::npos);
        }
        if (c.linked) {
            EXPECT_EQ(shop.Read("Shared.bas"), theirs);
        }
    }
}

namespace {

// Leaves in the record of the save in `folder` the lines of an earlier version of this program,
// which knew a file the save found by its device, inode, size and time only (no hash of its bytes).
void AsAnEarlierVersionsRecord(const std::string& folder) {
    for (const std::string& name : SaveLeftovers(folder)) {
        if (!name.starts_with(".quorvanta-save.")) continue;
        const std::string path = folder + "/" + name;
        const std::string record = qvtest::TempFolder::ReadFile(path);
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            << std::regex_replace(record, std::regex(" [0-9a-f]{64}\n"), std::string("\n"));
    }
}

}  // namespace

// A save killed while it replaced its files, in a folder then copied away and restored (`cp -a`
// keeps bytes and times, `cp -r` bytes only, `tar` times to the second), so that every file has
// another inode: the open of the restored folder finishes the save whole, for the files still hold
// the bytes the save found; no file is taken for changed, every component is new, and nothing of
// the save stays. A record of an earlier version (without the bytes' hashes) is finished as it was.
TEST(SaveFaultsTest, ASaveKilledInAFolderThenCopiedIsFinishedWholeInTheCopy) {
    struct Case {
        const char* step;
        const char* copy;  // how the folder is copied back from its backup; "" none
        bool earlierRecord;
    };
    const std::vector<Case> cases = {
        {"committing", "cp -a", false}, {"replace:2", "cp -a", false}, {"replace:4", "cp -r", false},
        {"replace:3", "tar", false},    {"replace:2", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + c.copy + (c.earlierRecord ? " earlier record" : ""));
        Shop shop;
        SaveKilledAt(shop, c.step);
        if (c.earlierRecord) AsAnEarlierVersionsRecord(shop.Path());
        if (*c.copy) {
            qvtest::TempFolder backup;
            ASSERT_TRUE(Shell("cp -a '" + shop.Path() + "/.' '" + backup.Path() + "'"));
            for (const auto& entry : fs::directory_iterator(shop.Path())) fs::remove(entry.path());
            const std::string restore =
                std::string(c.copy) == "tar" ? "tar -C '" + backup.Path() + "' -cf - . | tar -C '" + shop.Path() + "' -xf -"
                                             : std::string(c.copy) + " '" + backup.Path() + "/.' '" + shop.Path() + "'";
            ASSERT_TRUE(Shell(restore)) << restore;
        }

        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
        ASSERT_EQ(project->LoadNotes().size(), 1u);
        const std::string note = project->LoadNotes().front();
        EXPECT_NE(note.find("A save that ended halfway was finished: "), std::string::npos) << note;
        EXPECT_EQ(note.find("was changed after the save ended"), std::string::npos) << note;
        EXPECT_EQ(SaveLeftovers(shop.Path()), std::vector<std::string>{});
        EXPECT_EQ(shop.SavedPictures(), (std::vector<std::string>{shop.icon, shop.newBanner, shop.stamp}));
        EXPECT_NE(shop.Read("basShop.bas").find("' a note"), std::string::npos);
        EXPECT_NE(shop.Read("Shop.vbp").find("Name=\"Shop2\""), std::string::npos);
    }
}

// A save over two folders (the form's companion is a link into a library folder) killed as it
// makes its records, before each: the next open of the project undoes it in both folders, so no
// record of it stays in either, and the form reads as it was. So too where the library's record
// was cut short (a file system without unnamed files writes a record under its name, and the
// kill came before its bytes): it is the save's, by the name the project's record shares.
TEST(SaveFaultsTest, ASaveOverTwoFoldersKilledWhileMakingItsRecordsLeavesNoRecordInEither) {
    struct Case {
        const char* step;
        bool libraryRecordCutShort;
    };
    const std::vector<Case> cases = {{"record:1", false}, {"record:2", false}, {"record:2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + (c.libraryRecordCutShort ? " cut short" : ""));
        Shop shop;
        qvtest::TempFolder library;
        fs::rename(shop.File("frmLogo.frx"), library.File("frmLogo.frx"));
        fs::create_symlink(library.File("frmLogo.frx"), shop.File("frmLogo.frx"));
        const auto libraryBefore = ProjectFolder::Read(library.File("frmLogo.frx"));
        SaveKilledAt(shop, c.step);
        if (c.libraryRecordCutShort) {
            const std::vector<std::string> records = SaveLeftovers(shop.Path());
            ASSERT_EQ(records.size(), 1u) << "the deciding record, made first";
            library.Write(records.front(), "");
        }

        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
        EXPECT_EQ(SaveLeftovers(shop.Path()), std::vector<std::string>{});
        EXPECT_EQ(SaveLeftovers(library.Path()), std::vector<std::string>{});
        EXPECT_EQ(shop.SavedPictures(), (std::vector<std::string>{shop.icon, shop.banner, shop.stamp}));
        EXPECT_EQ(ProjectFolder::Read(library.File("frmLogo.frx")), libraryBefore);
    }
}

namespace {

// Moves the shop's form into a subfolder `Forms`, as most projects keep their forms: a save of
// the form and of the project file then spans two folders.
void KeepTheFormInASubfolder(const Shop& shop) {
    fs::create_directory(shop.File("Forms"));
    for (const char* name : {"frmLogo.frm", "frmLogo.frx"}) fs::rename(shop.File(name), shop.File(std::string("Forms/") + name));
    std::string vbp = shop.Read("Shop.vbp");
    vbp.replace(vbp.find("Form=frmLogo.frm"), 16, "Form=Forms\\frmLogo.frm");
    shop.Write("Shop.vbp", vbp);
}

// Every file under `folder` with its bytes, by its path there.
std::map<std::string, std::string> FilesUnder(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().lexically_relative(folder).string()] = ProjectFolder::Read(entry.path());
    return files;
}

// Makes the folders of a project read-only for everyone, root too where the file system has
// attributes (as a colleague's folder or a backup on a read-only disk is); undone when it goes.
class ReadOnlyFolders {
public:
    explicit ReadOnlyFolders(std::vector<std::string> folders) : folders_(std::move(folders)) {
        for (const std::string& folder : folders_) {
            Shell("chmod -R a-w '" + folder + "'");
            if (::geteuid() == 0) Shell("chattr +i '" + folder + "'");
        }
    }
    ~ReadOnlyFolders() {
        for (const std::string& folder : folders_) {
            Shell("chattr -i '" + folder + "'");
            Shell("chmod -R u+w '" + folder + "'");
        }
    }
    ReadOnlyFolders(const ReadOnlyFolders&) = delete;
    ReadOnlyFolders& operator=(const ReadOnlyFolders&) = delete;

private:
    std::vector<std::string> folders_;
};

}  // namespace

// A save of a project whose form lives in `Forms` (the save spans the form's folder and the
// project's) killed anywhere from its commit to its last replace, then the project folder copied
// (`cp -a` keeps times, `cp -r` does not, `tar` as a backup restores it) or moved (`mv`), and the
// copy opened: its records name its own folders, so the save is finished whole there (the form's
// .frm with its own .frx, every picture read), the note says so of the copy's folders, nothing of
// the save stays in the copy, and the original folder, which may not even be written, is left
// exactly as the kill left it.
TEST(SaveFaultsTest, ASaveOverAProjectsSubfolderKilledThenCopiedOrMovedIsFinishedWholeInTheCopy) {
    const std::vector<const char*> steps = {"committing", "replace:1", "replace:2", "replace:3", "replace:4", "replaced"};
    const std::vector<const char*> copies = {"cp -a", "cp -r", "tar", "mv"};
    for (const char* step : steps) {
        for (const char* copy : copies) {
            SCOPED_TRACE(std::string(step) + ", then " + copy);
            Shop shop;
            KeepTheFormInASubfolder(shop);
            SaveKilledAt(shop, step);
            const auto original = FilesUnder(shop.Path());
            qvtest::TempFolder elsewhere;
            const std::string copied = elsewhere.File("Shop");
            const std::string how = std::string(copy);
            if (how == "tar") {
                fs::create_directory(copied);
                ASSERT_TRUE(Shell("tar -C '" + shop.Path() + "' -cf - . | tar -C '" + copied + "' -xf -"));
            } else {
                ASSERT_TRUE(Shell(how + " '" + shop.Path() + "' '" + copied + "'"));
            }
            std::optional<ReadOnlyFolders> readOnly;
            if (how != "mv") readOnly.emplace(std::vector<std::string>{shop.Path(), shop.File("Forms")});

            VBE vbe;
            std::shared_ptr<VBProject> project;
            try {
                project = vbe.VBProjects().AddFromFile(copied + "/Shop.vbp");
            } catch (const vb::Error& error) {
                FAIL() << error.Description();
            }
            ASSERT_EQ(project->LoadNotes().size(), 1u);
            const std::string note = project->LoadNotes().front();
            EXPECT_TRUE(note.starts_with("A save that ended halfway was finished: ")) << note;
            EXPECT_NE(note.find(" in " + copied + "/Forms"), std::string::npos) << note;
            EXPECT_EQ(note.find(shop.Path()), std::string::npos) << note;
            EXPECT_EQ(SaveLeftovers(copied), std::vector<std::string>{});
            EXPECT_EQ(SaveLeftovers(copied + "/Forms"), std::vector<std::string>{});
            EXPECT_EQ(Shop::PicturesOf(copied + "/Shop.vbp"), (std::vector<std::string>{shop.icon, shop.newBanner, shop.stamp}));
            EXPECT_NE(ProjectFolder::Read(copied + "/basShop.bas").find("' a note"), std::string::npos);
            EXPECT_NE(ProjectFolder::Read(copied + "/Shop.vbp").find("Name=\"Shop2\""), std::string::npos);
            if (how != "mv") {
                EXPECT_EQ(FilesUnder(shop.Path()), original) << "the original folder was written";
            }
        }
    }
}

namespace {

// Leaves the records of the save in `folders` naming the save's other folders by their absolute
// paths, as an earlier version of this program wrote them.
void AsAnEarlierVersionsFolderNames(const std::string& project, const std::string& forms) {
    const std::string projectReal = fs::canonical(project).string(), formsReal = fs::canonical(forms).string();
    for (const auto& [folder, relative, absolute] :
         {std::tuple{forms, std::string("of ..") + '\0', "of " + projectReal + '\0'},
          std::tuple{project, std::string("with 1\nForms") + '\0', "with 1\n" + formsReal + '\0'}}) {
        for (const std::string& name : SaveLeftovers(folder)) {
            if (!name.starts_with(".quorvanta-save.")) continue;
            std::string record = qvtest::TempFolder::ReadFile(folder + "/" + name);
            const std::size_t at = record.find(relative);
            ASSERT_NE(at, std::string::npos) << folder;
            record.replace(at, relative.size(), absolute);
            std::ofstream(folder + "/" + name, std::ios::binary | std::ios::trunc) << record;
        }
    }
}

}  // namespace

// A save over a project's subfolder killed by an earlier version of this program, whose records
// name the folders by absolute path: opened where it was, it is finished whole.
TEST(SaveFaultsTest, AnEarlierVersionsSaveOverASubfolderIsFinishedWholeWhereItWas) {
    for (const char* step : {"committing", "replace:2", "replace:3"}) {
        SCOPED_TRACE(step);
        Shop shop;
        KeepTheFormInASubfolder(shop);
        SaveKilledAt(shop, step);
        AsAnEarlierVersionsFolderNames(shop.Path(), shop.File("Forms"));

        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
        ASSERT_EQ(project->LoadNotes().size(), 1u);
        EXPECT_TRUE(project->LoadNotes().front().starts_with("A save that ended halfway was finished: "))
            << project->LoadNotes().front();
        EXPECT_EQ(SaveLeftovers(shop.Path()), std::vector<std::string>{});
        EXPECT_EQ(SaveLeftovers(shop.File("Forms")), std::vector<std::string>{});
        EXPECT_EQ(shop.SavedPictures(), (std::vector<std::string>{shop.icon, shop.newBanner, shop.stamp}));
        EXPECT_NE(shop.Read("Shop.vbp").find("Name=\"Shop2\""), std::string::npos);
    }
}

// The project folder renamed (`mv`, a file manager) while a save of its form in `Forms` and its
// project file runs, stopped at each of its steps (from just after it took its locks): the save
// writes through the folders it holds. Before its first replace, nothing is saved and the error
// says why; from there on the save is finished in the folder's new place and the error says so.
// Either way each
// file is wholly old or wholly new, nothing of the save stays in the moved folder, the next open
// there reports no save, and the error names no copy at a path that is gone.
TEST(SaveFaultsTest, AProjectFolderRenamedWhileASaveRunsKeepsNothingOfItAndIsToldTheTruth) {
    struct Case {
        const char* step;
        bool saved;
        const char* says;  // what the error says after the folder's move; "" none
    };
    const std::vector<Case> cases = {
        {"locked", false, "; nothing was saved."},     {"record:2", false, "; nothing was saved."},
        {"written", false, "; nothing was saved."},    {"committing", false, "; nothing was saved."},
        {"replace:1", false, "; nothing was saved."},  {"replace:2", true, "; the save was finished there."},
        {"replace:4", true, "; the save was finished there."}, {"replaced", true, "; the save was finished there."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Shop shop;
        KeepTheFormInASubfolder(shop);
        qvtest::TempFolder elsewhere;
        const std::string moved = elsewhere.File("Moved"), outcome = elsewhere.File("outcome.txt");
        const Running saving = Start([&] {
            VBE vbe;
            auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
            EditShop(*project, shop);
            ::setenv("QUORVANTA_PAUSE_AT", c.step, 1);
            std::ofstream(outcome, std::ios::binary) << SaveOf(*project).description;
            return 0;
        });
        ASSERT_TRUE(Stopped(saving.pid));
        fs::rename(shop.Path(), moved);
        ::kill(saving.pid, SIGCONT);
        ASSERT_EQ(saving.Wait(), 0);

        const std::string description = elsewhere.Read("outcome.txt");
        EXPECT_EQ(description, "The folder " + shop.Path() + " was moved or renamed to " + moved +
                                   " while this save was being written" + c.says);
        EXPECT_EQ(description.find(".quorvanta-save."), std::string::npos) << description;
        EXPECT_EQ(SaveLeftovers(moved), std::vector<std::string>{});
        EXPECT_EQ(SaveLeftovers(moved + "/Forms"), std::vector<std::string>{});
        VBE vbe;
        EXPECT_EQ(vbe.VBProjects().AddFromFile(moved + "/Shop.vbp")->LoadNotes(), std::vector<std::string>{});
        EXPECT_EQ(Shop::PicturesOf(moved + "/Shop.vbp"),
                  (std::vector<std::string>{shop.icon, c.saved ? shop.newBanner : shop.banner, shop.stamp}));
        EXPECT_EQ(ProjectFolder::Read(moved + "/basShop.bas").find("' a note") != std::string::npos, c.saved);
        EXPECT_EQ(ProjectFolder::Read(moved + "/Shop.vbp").find("Name=\"Shop2\"") != std::string::npos, c.saved);
    }
}

// Another program writes one file of the form (an editor saving by a rename, `cp` writing into
// it) after the save replaced the form's .frx and before its .frm. The form's two files are
// decided as one: the other program's file is kept, and so is the form's other file as it was
// (the .frx put back, or the .frm left), the save's copies of both are set beside them, the error
// says so, the other files are saved, and nothing else of the save stays.
TEST(SaveFaultsTest, AFormsTwoFilesAreDecidedAsOneWhenAnotherProgramWritesOneOfThemMidSave) {
    struct Case {
        const char* file;  // the file the other program writes
        const char* how;   // "mv": a new file renamed over it; "cp": written into it
    };
    const std::vector<Case> cases = {
        {"frmLogo.frm", "mv"}, {"frmLogo.frm", "cp"}, {"frmLogo.frx", "mv"}, {"frmLogo.frx", "cp"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " " + c.file);
        Shop shop;
        qvtest::TempFolder elsewhere;
        const bool form = std::string(c.file) == "frmLogo.frm";
        const std::string other = form ? "frmLogo.frx" : "frmLogo.frm";
        const std::string theirs = shop.Read(c.file) + (form ? "' the other program's line\r\n" : "the other program's bytes");
        elsewhere.Write("theirs", theirs);
        const auto before = shop.Snapshot();
        const std::string command = std::string(c.how) + " '" + elsewhere.File("theirs") + "' '" + shop.File(c.file) + "'";

        // Stopped before its second replace: the .frx is the save's, the .frm still to come.
        const std::string description = SaveStoppedAt(shop, "replace:2", [&] {
            EXPECT_NE(shop.Read("frmLogo.frx"), before.at("frmLogo.frx").bytes);
            ASSERT_TRUE(Shell(command)) << command;
        });
        EXPECT_EQ(shop.Read(c.file), theirs);
        EXPECT_EQ(shop.Read(other), before.at(other).bytes) << "the form's other file is as it was";
        ASSERT_EQ(SetAsideCopies(shop.Path()), (std::vector<std::string>{"frmLogo.frm", "frmLogo.frx"}));
        std::map<std::string, std::string> copies;
        for (const std::string& name : SaveLeftovers(shop.Path())) {
            ASSERT_NE(name[0], '.') << name << ": a staged file, a record or a kept file stayed";
            copies[name.substr(0, name.find(".quorvanta-save."))] = name;
        }
        EXPECT_NE(shop.Read(copies["frmLogo.frx"]).find(shop.newBanner), std::string::npos) << "the save's .frx is set aside";
        const std::string frm = shop.File("frmLogo.frm") + (form ? " was changed by another program while this save was being written, and was kept"
                                                                 : " was kept with frmLogo.frx, which belongs with it");
        const std::string frx = shop.File("frmLogo.frx") + (form ? " was put back as it was, to stay with it"
                                                                 : " was changed by another program after this save replaced it, and was kept");
        EXPECT_NE(description.find(frm + "; this save's copy of it is " + shop.File(copies["frmLogo.frm"]) + "."), std::string::npos)
            << description;
        EXPECT_NE(description.find(frx + "; this save's copy of it is " + shop.File(copies["frmLogo.frx"]) + "."), std::string::npos)
            << description;
        EXPECT_TRUE(description.ends_with(" The save's other files were saved.")) << description;
        EXPECT_NE(shop.Read("basShop.bas").find("' a note"), std::string::npos);
        EXPECT_NE(shop.Read("Shop.vbp").find("Name=\"Shop2\""), std::string::npos);
        if (form) {
            EXPECT_EQ(shop.SavedPictures(), (std::vector<std::string>{shop.icon, shop.banner, shop.stamp}));
        }
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
        EXPECT_EQ(project->LoadNotes(), std::vector<std::string>{}) << "nothing of the save is left to finish";
    }
}

// A change is known by what the file holds. Another program runs the real command on the module
// after the save checked it: before the save's first replace (`committing`) or before the
// module's (`replace:3`). `touch`, with or without a time, changes no byte, and the save goes on.
// A write of the same size whose time is set back (`cp -p`, `dd` then `touch -r`, as
// `rsync --inplace -t` does) is found, also where the check found the file unchanged for long
// (its time of change settled); and so is a hard link made meanwhile, whose other name would keep
// the old bytes: the module is kept as the other program left it, both names with the same bytes.
TEST(SaveFaultsTest, AChangeIsKnownByWhatTheFileHoldsNotByItsTimes) {
    struct Case {
        const char* step;
        const char* command;  // THEIRS: a file of the same size, one byte changed, with the module's time
        bool changes;
        bool aged = false;  // the files are older than the clock's step when the save checks them
    };
    const std::vector<Case> cases = {
        {"committing", "touch FILE", false},
        {"committing", "touch -d 2001-02-03 FILE", false},
        {"replace:3", "touch FILE", false, true},
        {"committing", "cp -p THEIRS FILE", true},
        {"committing", "cp -p THEIRS FILE", true, true},
        {"replace:3", "dd if=THEIRS of=FILE conv=notrunc status=none && touch -r THEIRS FILE", true},
        {"replace:3", "dd if=THEIRS of=FILE conv=notrunc status=none && touch -r THEIRS FILE", true, true},
        {"committing", "ln FILE LINK", true},
        {"replace:3", "ln FILE LINK", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + ": " + c.command + (c.aged ? ", aged" : ""));
        Shop shop;
        qvtest::TempFolder elsewhere;
        const std::string module = shop.File("basShop.bas"), old = shop.Read("basShop.bas");
        std::string same = old;
        same[same.find("\"Shop\"") + 4] = 'q';
        elsewhere.Write("theirs", same);
        ASSERT_TRUE(Shell("touch -r '" + module + "' '" + elsewhere.File("theirs") + "'"));
        std::string command = c.command;
        for (const auto& [word, path] : std::vector<std::pair<std::string, std::string>>{
                 {"THEIRS", elsewhere.File("theirs")}, {"FILE", module}, {"LINK", shop.File("Link.bas")}})
            for (std::size_t at; (at = command.find(word)) != std::string::npos;) command.replace(at, word.size(), "'" + path + "'");
        if (c.aged) std::this_thread::sleep_for(std::chrono::milliseconds(1200));

        const std::string description = SaveStoppedAt(shop, c.step, [&] { ASSERT_TRUE(Shell(command)) << command; });
        const bool linked = std::string(c.command).starts_with("ln");
        if (!c.changes) {
            EXPECT_EQ(description, "");
            EXPECT_NE(shop.Read("basShop.bas").find("' a note"), std::string::npos);
            EXPECT_EQ(shop.SavedPictures(), (std::vector<std::string>{shop.icon, shop.newBanner, shop.stamp}));
            continue;
        }
        const bool first = std::string(c.step) == "committing";
        const std::string what = linked ? " was given a new name by another program while this save was being written (a hard link "
                                          "to the same file, its bytes unchanged)"
                                        : " was changed by another program while this save was being written";
        EXPECT_NE(description.find(module + what + (first ? "; nothing was saved." : ", and was kept; this save's copy of it is ")),
                  std::string::npos)
            << description;
        EXPECT_EQ(shop.Read("basShop.bas"), linked ? old : same);
        if (linked) {
            EXPECT_EQ(shop.Read("Link.bas"), old);
        }
        EXPECT_EQ(shop.Read("Shop.vbp").find("Name=\"Shop2\"") != std::string::npos, !first);
        EXPECT_EQ(SetAsideCopies(shop.Path()), first ? std::vector<std::string>{} : std::vector<std::string>{"basShop.bas"});
    }
}

// Another program makes a file of the user's new form (its .frx or its .frm, an unrelated form's
// file) while the save writes, after the save checked that none was there. The user's form is set
// aside (never over the other program's file), and the project file is kept as it was: it never
// lists a component whose files this save did not write, so the project reopens as it was, with
// no file missing and no other program's form in the user's form's place. The error calls a file
// that was never there "not made", not "kept"; the user's form stays to be saved.
TEST(SaveFaultsTest, AProjectFileNeverListsANewComponentWhoseFilesAnotherProgramMadeMidSave) {
    struct Case {
        const char* step;  // the save replaces basShop.bas, frmWizardBlue.frx, frmWizardBlue.frm, Shop.vbp
        const char* made;  // the file the other program makes
        const char* says;  // what the error says of the form's other file
    };
    const std::vector<Case> cases = {
        {"replace:2", "frmWizardBlue.frx", "frmWizardBlue.frm was not made, to stay with frmWizardBlue.frx, which belongs with it"},
        {"replace:2", "frmWizardBlue.frm", "frmWizardBlue.frx was not made, to stay with frmWizardBlue.frm, which belongs with it"},
        {"replace:3", "frmWizardBlue.frm", "frmWizardBlue.frx was removed, as it was not there before this save, to stay with it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + c.made);
        Shop shop;
        qvtest::TempFolder templates;
        const std::string wizard = WizardTemplate(shop, templates), vbp = shop.Read("Shop.vbp");
        const std::string theirs = "the other program's " + std::string(c.made);
        const std::string description = SaveStoppedAt(
            shop, c.step, [&] { shop.Write(c.made, theirs); },
            [&](VBProject& project) {
                project.VBComponents().Item("basShop")->CodeModule()->InsertLines(3, "' a note");
                project.VBComponents().AddFromTemplate(wizard);
            });
        EXPECT_NE(description.find(shop.File(c.made) + " was made by another program while this save was being written, and was kept"),
                  std::string::npos)
            << description;
        EXPECT_NE(description.find(shop.Path() + "/" + c.says), std::string::npos) << description;
        EXPECT_NE(description.find(shop.File("Shop.vbp") + " was kept as it was, for it would list a new component whose file frmWizardBlue."), std::string::npos)
            << description;
        EXPECT_EQ(shop.Read(c.made), theirs);
        EXPECT_EQ(shop.Read("Shop.vbp"), vbp) << "the project file lists no form this save did not write";
        EXPECT_NE(shop.Read("basShop.bas").find("' a note"), std::string::npos) << "the save's other files were saved";
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
        EXPECT_EQ(project->LoadNotes(), std::vector<std::string>{});
        for (const auto& component : project->VBComponents()) EXPECT_TRUE(component->IsLoaded()) << component->Name();
        EXPECT_EQ(SetAsideCopies(shop.Path()), (std::vector<std::string>{"Shop.vbp", "frmWizardBlue.frm", "frmWizardBlue.frx"}));
    }
}
