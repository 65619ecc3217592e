// Saving with faults injected: a vetoed write, a file-size limit, a read-only file, a file another
// program changed since it was read, a save killed halfway. Whatever fails, every file of the
// project is as it was (or as the other program wrote it), and no temporary file stays.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ScriptedPrompts.h"
#include "platform/vb/Error.h"
#include "platform/vbide/FrxFile.h"
#include "platform/vbide/StagedFile.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBControls.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/ProjectFolder.h"
#include "support/TempFolder.h"

using namespace vbide;
using vbide::test::ProjectFolder;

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
    std::vector<std::string> SavedPictures() const {
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(File("Shop.vbp"));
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

// A save killed after writing its temporary file leaves it beside the file. Opening the project
// removes the temporaries of its files, and a later save of a file removes that file's; what is
// not ours stays: other names, and the temporary of a save still running.
TEST(SaveFaultsTest, TemporariesOfKilledSavesAreRemovedAndOnlyThose) {
    Shop shop;
    auto killedSave = [&](const std::string& file) {
        const pid_t child = ::fork();
        if (child == 0) {
            StagedFile staged(shop.File(file), "half of a save");
            ::kill(::getpid(), SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    };
    const std::vector<std::string> notOurs = {".frmLogo.frm.swp", ".frmLogo.frm.Ab12C", ".frmLogo.frm.Ab-12C",
                                              ".frmLogo.frm.Ab12Cde", ".readme.txt.Ab12Cd", "frmLogo.frm.Ab12Cd"};
    auto temporaries = [&](const std::string& file) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(shop.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("." + file + ".") && std::find(notOurs.begin(), notOurs.end(), name) == notOurs.end())
                found.push_back(name);
        }
        return found;
    };
    killedSave("frmLogo.frm");
    killedSave("frmLogo.frx");
    killedSave("Shop.vbp");
    killedSave("basShop.bas");
    ASSERT_EQ(temporaries("frmLogo.frm").size(), 1u);
    ASSERT_EQ(temporaries("basShop.bas").size(), 1u);
    for (const std::string& name : notOurs) shop.Write(name, "someone else's");
    StagedFile running(shop.File("frmLogo.frx"), "a save still running");

    VBE vbe;
    auto project = vbe.VBProjects().AddFromFile(shop.File("Shop.vbp"));
    EXPECT_TRUE(temporaries("frmLogo.frm").empty());
    EXPECT_TRUE(temporaries("Shop.vbp").empty());
    EXPECT_EQ(temporaries("frmLogo.frx").size(), 1u) << "the running save's";
    for (const std::string& name : notOurs) EXPECT_TRUE(fs::exists(shop.File(name))) << name;
    running.Commit();
    EXPECT_EQ(shop.Read("frmLogo.frx"), "a save still running");
    EXPECT_TRUE(temporaries("frmLogo.frx").empty());

    killedSave("basShop.bas");
    ASSERT_EQ(temporaries("basShop.bas").size(), 1u);
    project->VBComponents().Item("basShop")->CodeModule()->InsertLines(3, "' a note");
    project->Save();
    EXPECT_TRUE(temporaries("basShop.bas").empty());
    EXPECT_NE(shop.Read("basShop.bas").find("' a note"), std::string::npos);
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
