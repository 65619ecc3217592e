#include "projecttools/controls/FormFiles.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/FrxFile.h"
#include "platform/vbide/StdFont.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"
#include "support/ScopedEnv.h"
#include "support/LockWait.h"
#include "support/TempFolder.h"
#include "support/VbErrors.h"

using qv::FormFiles;
using qvtest::ErrorNumberOf;

namespace {

// The size counts the two leading letters, so Picture('a', 40) is BM followed by 38 times a. A
// size below 2 would wrap around in the subtraction.
std::string Picture(char fill, std::size_t size) { return "BM" + std::string(size - 2, fill); }

// A form saved by the IDE stand-in: an image list with keyed and keyless pictures (the last past
// 64 KB of stash), a frame holding a button, and a label with a font group.
class FormFilesTest : public ::testing::Test {
protected:
    FormFilesTest() {
        temp.Write("Forms.vbp", "Type=Exe\r\nForm=frmMain.frm\r\nName=\"Forms\"\r\n");
        temp.Write("frmMain.frm", "VERSION 5.00\r\nBegin VB.Form frmMain \r\n   Caption         =   \"Main\"\r\n"
                                  "   ClientHeight    =   3000\r\n   ClientLeft      =   60\r\n   ClientTop       =   345\r\n"
                                  "   ClientWidth     =   4000\r\n   ScaleHeight     =   3000\r\n   ScaleWidth      =   4000\r\n"
                                  "End\r\nAttribute VB_Name = \"frmMain\"\r\n");
        auto project = vbe.VBProjects().AddFromFile(temp.File("Forms.vbp"));
        auto form = std::dynamic_pointer_cast<vbide::VBForm>(project->VBComponents().Item("frmMain")->Designer());
        auto frame = form->VBControls().Add("VB.Frame");
        auto button = frame->ContainedVBControls().Add("VB.CommandButton");
        // The button inside the frame gets a Caption of its own, so a search for the frame's
        // Caption that ignored nesting could hit the wrong line.
        button->Properties().Item("Caption").SetValue(std::string("Inner"));
        // The bold font puts a BeginProperty Font group into the frame's block; the property
        // rewrite test expects a new property line ahead of it.
        frame->Font()->SetBold(true);
        auto images = form->VBControls().Add("MSComctlLib.ImageList");
        auto list = images->Properties().Item("Images").Group();
        auto keyed = list.Add();
        keyed.SetPicture("Picture", Picture('a', 40));
        keyed.SetValue("Key", std::string("a\"b"));
        list.Add().SetPicture("Picture", Picture('b', 40000));
        // An explicitly empty key, unlike the second picture, where no key is set at all; both
        // read back as an empty string.
        auto empty = list.Add();
        empty.SetPicture("Picture", Picture('c', 30000));
        empty.SetValue("Key", std::string());
        list.Add().SetPicture("Picture", Picture('d', 100));
        project->Save();
    }

    // Members are built in declaration order and before the constructor body: temp must come first
    // because home takes its path, and home must be set before anything looks for the add-in
    // folder.
    qvtest::TempFolder temp;
    qvtest::ScopedEnv home{"QUORVANTA_HOME", temp.Path().c_str()};
    vbide::VBE vbe;
    FormFiles files{FormFiles::Failure::Raise, "ctlTabManager"};
};

}  // namespace

TEST_F(FormFilesTest, ControlBlocksAreFoundByTheirFirstLineAndEndAtTheirOwnEnd) {
    // The first label differs from the wanted one only in letter case and must be passed over,
    // which shows that the match is case-sensitive. The frame's block must run past the inner
    // label's End to its own, whose trailing space is kept in the result.
    temp.Write("blocks.frm", "Begin VB.Form f\r\n   begin vb.label LBLA   \r\n      Caption = \"1\"\r\n   End\r\n"
                             "   Begin VB.Frame fra\r\n      Begin VB.Label inner\r\n      End\r\n   End \r\n"
                             "   Begin VB.Label lblA\r\n      Caption = \"2\"\r\n   End\r\nEnd\r\n");
    struct Case {
        const char* progId;
        const char* name;
        int index;
        const char* block;
    };
    // Index -1 stands for a control outside any array. With index 0 the result is empty even
    // though lblA is in the file.
    for (const Case& c : std::vector<Case>{
             {"VB.Label", "lblA", 0, ""},
             {"VB.Label", "lblA", -1, "   Begin VB.Label lblA\r\n      Caption = \"2\"\r\n   End\r\n"},
             {"VB.Frame", "fra", -1, "   Begin VB.Frame fra\r\n      Begin VB.Label inner\r\n      End\r\n   End \r\n"},
             {"VB.Label", "missing", -1, ""}}) {
        EXPECT_EQ(files.ControlBlock(temp.File("blocks.frm"), c.progId, c.name, c.index), c.block) << c.name;
    }
    temp.Write("cut.frm", "Begin VB.Form f\r\n   Begin VB.Label lblA\r\n      Caption = \"1\"\r\n");
    // The file stops before the label's End, so the search runs into the end of the file and
    // raises 62 instead of returning half a block.
    EXPECT_EQ(ErrorNumberOf([&] { files.ControlBlock(temp.File("cut.frm"), "VB.Label", "lblA", -1); }), 62);
    EXPECT_EQ(files.ControlBlock(temp.File("gone.frm"), "VB.Label", "lblA", 0), "") << "no file is opened";
}

TEST_F(FormFilesTest, ImageListPicturesAreCutOutWholeAtAnyOffset) {
    files.StashRead(temp.File("frmMain.frx"));
    const auto list = files.ImageListRead(temp.File("frmMain.frm"), temp.File("frmMain.frx"), "ImageList1");
    // The mask colour comes from the .frm: the read further down, given no .frx path, still finds
    // it but has no pictures.
    ASSERT_EQ(list.maskColor, 12632256);
    ASSERT_EQ(list.pictures.size(), 4u);
    EXPECT_EQ(list.pictures[0], std::make_pair(std::string("a\"b"), Picture('a', 40)));
    EXPECT_EQ(list.pictures[1], std::make_pair(std::string(), Picture('b', 40000)));
    EXPECT_EQ(list.pictures[2].first, "") << "Key = \"\"";
    EXPECT_EQ(list.pictures[3].second, Picture('d', 100));
    const std::string frm = temp.Read("frmMain.frm");
    ASSERT_NE(frm.find("\"frmMain.frx\":111EC\r\n"), std::string::npos) << "a five-digit offset past 64 KB";

    // In the stash a picture takes 28 bytes more than its own size, which gives the offsets: 40 +
    // 28 = 68 is 0044, 68 + 40000 + 28 = 40096 is the third picture, and 40096 + 30000 + 28 =
    // 70124 is 111EC. The 100-byte picture is cut out right after the 40000-byte one, so a target
    // file that was not truncated would show.
    for (const auto& [offset, picture] : std::vector<std::pair<const char*, std::string>>{
             {"0000", Picture('a', 40)}, {"0044", Picture('b', 40000)}, {"111EC", Picture('d', 100)}}) {
        const std::string path = files.ListImageExtract(offset);
        EXPECT_EQ(path, temp.File("frximage"));
        EXPECT_EQ(temp.Read("frximage"), picture) << offset << ": written whole, nothing of a longer one left";
    }
    // FFFFF is 1048575, far past the last record, which ends at 70124 + 28 + 100 = 70252.
    EXPECT_EQ(ErrorNumberOf([&] { files.ListImageExtract("FFFFF"); }), 62);

    const auto withoutStash = files.ImageListRead(temp.File("frmMain.frm"), "", "ImageList1");
    EXPECT_EQ(withoutStash.maskColor, 12632256);
    EXPECT_TRUE(withoutStash.pictures.empty());
    // A control name that is not in the form leaves the mask colour without a value, so a caller
    // can tell it from an image list that has one.
    EXPECT_FALSE(files.ImageListRead(temp.File("frmMain.frm"), "", "imlNone").maskColor);
}

// With no add-in folder named, the picture cut out goes to the user's data folder, never beside
// the program.
// Another program saves the form with a larger first picture (every later offset moves) and stops
// between replacing its .frx and its .frm, holding the folder as every save does; an image list
// read meanwhile waits for the save to end and reads the pair that save wrote: never the new
// .frx under the old .frm's offsets.
TEST_F(FormFilesTest, AnImageListReadWhileAnotherProgramSavesTheFormReadsOneSavesPair) {
    // Kept to prove further down that the saver stopped with the new .frx in place and the old
    // .frm still there.
    const std::string oldFrm = temp.Read("frmMain.frm");
    const pid_t saver = ::fork();
    if (saver == 0) {
        ::setenv("QUORVANTA_PAUSE_AT", "replace:2", 1);
        // The child works with its own VBE, as a separate program would. It leaves through _exit,
        // so neither the fixture's destructors nor the rest of the test run a second time in it.
        vbide::VBE other;
        auto theirs = other.VBProjects().AddFromFile(temp.File("Forms.vbp"));
        auto form = std::dynamic_pointer_cast<vbide::VBForm>(theirs->VBComponents().Item("frmMain")->Designer());
        for (const auto& control : form->VBControls().Items())
            if (control->Name() == "ImageList1")
                control->Properties().Item("Images").Group().Item(1).SetPicture("Picture", Picture('z', 5000));
        // The first picture grows from 40 to 5000 bytes, so the second moves from offset 68 to
        // 5028. The old offset 0044 would then point into the middle of the new first picture.
        theirs->Save();
        ::_exit(0);
    }
    int status = 0;
    // WUNTRACED makes waitpid return when the child stops, not just when it exits; without it this
    // call would wait for good on the paused save.
    ASSERT_EQ(::waitpid(saver, &status, WUNTRACED), saver);
    ASSERT_TRUE(WIFSTOPPED(status)) << "the save stops between its two files";
    ASSERT_EQ(temp.Read("frmMain.frm"), oldFrm) << "its .frm is not yet replaced";

    const pid_t reader = ::fork();
    if (reader == 0) {
        // An error during the read is swallowed and leaves this false, so the child exits with 1
        // and the parent sees the failure.
        bool whole = false;
        vb::Catching([&] {
            const auto read = files.ImageListRead(temp.File("frmMain.frm"), temp.File("frmMain.frx"), "ImageList1");
            whole = read.pictures.size() == 4 && read.pictures[0].second == Picture('z', 5000) &&
                    read.pictures[1].second == Picture('b', 40000) && read.pictures[3].second == Picture('d', 100);
        }, [](const vb::Error&) {});
        ::_exit(whole ? 0 : 1);
    }
    // The reader waits for the folder's lock (the kernel lists it as blocked) and reads nothing yet.
    const qvtest::LockWait wait = qvtest::WaitUntilBlockedOnLock(reader);
    // When ended is set, the wait has already collected the reader and its exit status is in
    // wait.status; a second waitpid for it would fail, hence the check further down.
    const bool waiting = wait.waiting, ended = wait.ended;
    int read = wait.status;
    // An EXPECT rather than an ASSERT: the test has to go on and resume the saver, or the stopped
    // child would stay behind holding the folder.
    EXPECT_TRUE(waiting) << (ended ? "the read ended while the save held the folder" : "the read never waited");
    // Resumes the saver and keeps resuming it for as long as waitpid reports another stop. It must
    // finish before the reader is waited for, since the reader is blocked on the lock that the
    // saver holds.
    for (::kill(saver, SIGCONT); ::waitpid(saver, &status, WUNTRACED) == saver && WIFSTOPPED(status);)
        ::kill(saver, SIGCONT);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save ends well";
    if (!ended) {
        ASSERT_EQ(::waitpid(reader, &read, 0), reader);
    }
    EXPECT_TRUE(WIFEXITED(read) && WEXITSTATUS(read) == 0) << "the list read is the saved one, whole";
}

TEST_F(FormFilesTest, AListImageGoesToTheUsersDataFolderWhenNoAddinFolderIsNamed) {
    // Overrides the fixture's setting for this test, leaving no add-in folder named.
    qvtest::ScopedEnv noAddinFolder("QUORVANTA_HOME", nullptr);
    qvtest::ScopedEnv dataHome("XDG_DATA_HOME", temp.File("data").c_str());
    files.StashRead(temp.File("frmMain.frx"));
    // Nothing in the test creates data/quorvanta, so the extraction has to make the folder itself.
    EXPECT_EQ(files.ListImageExtract("0000"), temp.File("data/quorvanta/frximage"));
    EXPECT_EQ(temp.Read("data/quorvanta/frximage"), Picture('a', 40));
}

TEST_F(FormFilesTest, StashToolsWriteHeadersRecordsAndWholeFiles) {
    temp.Write("p1000", std::string(1000, 'x'));
    temp.Write("p0", "");
    // A header is 12 bytes, little-endian: the picture size plus 8, the letters lt with two zero
    // bytes, then the size. For 1000 bytes that is 1008 (F0 03) and 1000 (E8 03). The length is
    // passed to std::string because the text holds zero bytes.
    EXPECT_EQ(files.PictureHeader(temp.File("p1000")), std::string("\xF0\x03\x00\x00lt\x00\x00\xE8\x03\x00\x00", 12));
    EXPECT_EQ(files.PictureHeader(temp.File("p0")), std::string("\x08\x00\x00\x00lt\x00\x00\x00\x00\x00\x00", 12));

    files.StashFileRead(temp.File("p1000"));
    files.StashFileWrite(temp.File("stash.frx"), files.PictureLoadFromFile(temp.File("p1000")).substr(0, 500));
    const std::string written = temp.Read("stash.frx");
    // The 1000 bytes in the buffer are followed by a new record of a 12-byte header and 500 bytes
    // of picture. The record therefore starts at offset 1000, which is the 0x3E8 read on the next
    // line.
    EXPECT_EQ(written.size(), 1512u);
    EXPECT_EQ(vbide::FrxFile(written).ReadPicture(0x3E8), std::string(500, 'x'));
    files.StashFileRead(temp.File("p0"));
    EXPECT_EQ(files.StashBuffer(), "") << "an empty file is an empty buffer";

    files.StashRead(temp.File("p0"));
    files.StashSave(temp.File("stash.frx"));
    EXPECT_EQ(temp.Read("stash.frx"), "") << "the file is replaced whole";
}

TEST_F(FormFilesTest, APropertyRewriteTouchesOnlyTheControlsOwnLine) {
    const std::string before = temp.Read("frmMain.frm");
    // Caption is already in the block, so its line is replaced in place; Tag is not, so the second
    // call inserts a line after the plain properties and before the font group. Both lines are
    // written with two spaces before the equals sign and four after it.
    files.ComponentPropertyEdit(temp.File("frmMain.frm"), "VB.Frame", "Frame1", "Caption", "\"Options\"");
    const std::string middle = temp.Read("frmMain.frm");
    files.ComponentPropertyEdit(temp.File("frmMain.frm"), "VB.Frame", "Frame1", "Tag", "\"new\"");
    std::string expected = before;
    const std::string caption = "      Caption         =   \"Frame1\"\r\n";
    expected.replace(expected.find(caption), caption.size(), "      Caption  =    \"Options\"\r\n");
    expected.insert(expected.find("      BeginProperty Font"), "      Tag  =    \"new\"\r\n");
    EXPECT_EQ(temp.Read("frmMain.frm"), expected) << "the button's caption and the font group's lines stay";
    // The backup holds the form as it was before the latest edit, not the original.
    EXPECT_EQ(temp.Read("frmMain.frm.BAK"), middle);
}

TEST_F(FormFilesTest, APropertyValueWithALineBreakIsRefusedAndNothingIsWritten) {
    const std::string before = temp.Read("frmMain.frm");
    // A line break of any kind, even one at the very end, would split the property line in the
    // .frm. The value is refused with 380 before the backup is made, so no .BAK appears either.
    for (const char* value : {"\"Two\r\nlines\"", "\"Two\nlines\"", "\"Two\rlines\"", "\"Ends in one\"\r\n"}) {
        EXPECT_EQ(ErrorNumberOf([&] {
                      files.ComponentPropertyEdit(temp.File("frmMain.frm"), "VB.Frame", "Frame1", "Caption", value);
                  }),
                  380)
            << value;
        EXPECT_EQ(temp.Read("frmMain.frm"), before) << value;
        EXPECT_FALSE(std::filesystem::exists(temp.File("frmMain.frm.BAK"))) << value;
    }
}

TEST_F(FormFilesTest, TheControlsTabReportsAFailureAndGoesOnWithWhatItHas) {
    std::vector<std::string> reports;
    vb::ScopedErrorReporter reporter([&](const vb::ErrorReport& report) {
        reports.push_back(report.object + "." + report.procedure + " " + std::to_string(report.number));
        return false;
    });
    // With Failure::Report an error goes to the reporter and the call returns an empty result; the
    // fixture's own object raises instead. The second argument is the object name that appears in
    // the reports.
    FormFiles tab(FormFiles::Failure::Report, "ctlProperties");
    tab.StashRead(temp.File("frmMain.frx"));
    EXPECT_EQ(tab.ListImageExtract("FFFFF"), "");
    EXPECT_EQ(tab.ControlBlock(temp.File("missing.frm"), "VB.Label", "x", -1), "");
    // The procedure names in the reports are not those of the C++ methods: ListImageExtract
    // reports as FRXFileListImageSave and ControlBlock as FormControlProperties. Error 62 is the
    // offset past the end, 53 the missing file.
    EXPECT_EQ(reports, (std::vector<std::string>{"ctlProperties.FRXFileListImageSave 62",
                                                 "ctlProperties.FormControlProperties 53"}));
}
