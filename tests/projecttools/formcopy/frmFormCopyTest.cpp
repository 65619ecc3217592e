/*
 * Drives the dialog that copies a project component under a new name, then checks the files on
 * disk byte for byte, the project's component list and the state of the dialog. Each fixture test
 * works on its own temporary copy of a sample project: Open selects a component and shows the
 * dialog, the test fills the boxes and clicks cmdCopy. A successful copy unloads the dialog, so
 * Reopen comes before the next one. Two tests fork a process that stops at a named step of a save
 * or copy, look at the folder meanwhile and let it go on with SIGCONT.
 */
#include "projecttools/formcopy/frmFormCopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/Connect.h"
#include "host/ConnectFixture.h"
#include "platform/ui/UiTestFixture.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"
#include "projecttools/formcopy/FormCopyText.h"
#include "support/LockWait.h"
#include "support/TempFolder.h"
#include "support/VbErrors.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps CR and LF as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// `text` with the first `from` of each change made its `to`; a `from` that is missing fails the test.
std::string Replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& changes) {
    // The changes are made in order and each search starts at the beginning, so a later `from` is
    // looked for in text the earlier changes have already altered.
    for (const auto& [from, to] : changes) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
}

// The copier's own sample project in a temporary folder, opened in the IDE stand-in, with the
// dialog given the IDE and an add-in object whose tool window records its messages.
class frmFormCopyTest : public uitest::UiTest {
protected:
    frmFormCopyTest() {
        fs::copy(fs::path(QV_FIXTURES) / "formcopy", folder, fs::copy_options::recursive);
        project = vbe.VBProjects().AddFromFile(folder + "/Copier.vbp");
        connect.Messages = &messages;
        dialog = std::make_shared<qv::frmFormCopy>();
        dialog->VBInstance = &vbe;
        dialog->Connect = &connect;
    }
    // Unloads the dialog while the IDE, the project and the add-in object it points to still
    // exist; members are destroyed only after this body.
    ~frmFormCopyTest() override { dialog->Unload(); }

    // A new dialog, as every click on the menu entry makes.
    void Reopen() {
        dialog->Unload();
        dialog = std::make_shared<qv::frmFormCopy>();
        dialog->VBInstance = &vbe;
        dialog->Connect = &connect;
    }
    // The selection comes first because the dialog works on the component selected in the IDE when
    // it is shown.
    void Open(const std::string& selected) {
        vbe.SelectComponent(project->VBComponents().Item(selected));
        dialog->ShowMe();
    }
    // Clicks "&Copy" in a process of its own, which stops at the save step `pauseAt` when one is
    // named and ends with 0 when `made(number of the error reported, 0 for none)` holds then.
    pid_t CopyInAnotherProcess(const char* pauseAt, const std::function<bool(long)>& made) {
        // The child gets its own copy of the fixture, including the text already typed into the
        // dialog, so what it adds to the project never shows in the parent. The parent returns at
        // once with the process id and has to wait for it.
        const pid_t copier = ::fork();
        if (copier != 0) return copier;
        long number = 0;
        // Takes the place of failOnReport in the child, where a failure noted by the test
        // framework would not reach the parent.
        vb::ScopedErrorReporter record{[&](const vb::ErrorReport& report) {
            number = report.number;
            return false;
        }};
        // Set in the child only, so the parent's own saves do not stop.
        if (pauseAt) ::setenv("QUORVANTA_PAUSE_AT", pauseAt, 1);
        // The child must leave through _exit: returning would run the rest of the test and the
        // fixture's destructors a second time, on the folder the parent still uses.
        dialog->cmdCopy.Click();
        ::_exit(made(number) ? 0 : 1);
    }
    // The whole folder as name and bytes, so that comparing two of these finds a changed file as
    // well as one that was added or left behind.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename().string()] = Read(entry.path());
        return files;
    }

    // Declared before `folder`, whose initial value is built from its path.
    qvtest::TempFolder root;
    std::string folder = root.Path() + "/Copier";
    // Any error reported during a test fails it. A test that expects an error installs a reporter
    // of its own for that time.
    vb::ScopedErrorReporter failOnReport{[](const vb::ErrorReport& report) {
        ADD_FAILURE() << report.procedure << ": " << report.number << " " << report.description;
        return false;
    }};
    vbide::VBE vbe;
    std::shared_ptr<vbide::VBProject> project;
    hosttest::RecordingMessages messages;
    qv::Connect connect;
    std::shared_ptr<qv::frmFormCopy> dialog;
};

}  // namespace

TEST(FormCopyTextTest, OnlyWholeIdentifiersOutsideStringsAndCommentsAreRenamed) {
    struct Case {
        const char* line;
        const char* renamed;
    };
    // Form10, MyForm1 and Form1_x only contain the name, and form1 differs in case, so they stay.
    // Of the quoted names only the one after Attribute VB_Name changes; the same text as a caption
    // is left alone.
    for (const Case& c : std::vector<Case>{
             {"Begin VB.Form Form1 ", "Begin VB.Form Form1Copy "},
             {"Attribute VB_Name = \"Form1\"", "Attribute VB_Name = \"Form1Copy\""},
             {"    Form1.Show: Unload Form1", "    Form1Copy.Show: Unload Form1Copy"},
             {"Private Form10 As Form1 ' Form1 stays in a comment", "Private Form10 As Form1Copy ' Form1 stays in a comment"},
             {"x = \"Form1 in a string\" & Form1.Caption", "x = \"Form1 in a string\" & Form1Copy.Caption"},
             {"MyForm1 = form1 + Form1_x", "MyForm1 = form1 + Form1_x"},
             {"   Caption         =   \"Form1\"", "   Caption         =   \"Form1\""},
         }) {
        EXPECT_EQ(qv::FormCopyText::RenameIdentifier(c.line, "Form1", "Form1Copy"), c.renamed) << c.line;
    }
    // The file name is matched without regard to case and the offset after the colon is kept. A
    // line that does not name the stash gives no result.
    EXPECT_EQ(qv::FormCopyText::RenameStash("   Icon = \"MY.Form.FRX\":1F442", "my.form.frx", "frmNew.frx"),
              "   Icon = \"frmNew.frx\":1F442");
    EXPECT_FALSE(qv::FormCopyText::RenameStash("   Caption = \"x\"", "my.form.frx", "frmNew.frx"));
}

TEST_F(frmFormCopyTest, CopyWritesTheRenamedSourceAndTheSameStashAddsTheCopyAndCloses) {
    Open("frmMain");
    EXPECT_EQ(dialog->txtNewName.Text(), "frmMainCopy");
    EXPECT_EQ(dialog->txtFolder.Text(), folder + "/");
    ASSERT_TRUE(dialog->cmdCopy.Enabled());
    dialog->cmdCopy.Click();

    // The expected text is the original with four changes, so any other byte the copy altered
    // would show up.
    std::string expected = Read(folder + "/frmMain.frm");
    auto replace = [&](const std::string& from, const std::string& to) {
        const std::size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    replace("Begin VB.Form frmMain ", "Begin VB.Form frmMainCopy ");
    // The offset stays 0000 because the companion is copied byte for byte.
    replace("\"frmMain.frx\":0000", "\"frmMainCopy.frx\":0000");
    replace("Attribute VB_Name = \"frmMain\"", "Attribute VB_Name = \"frmMainCopy\"");
    replace("    frmMain.Hide: Unload frmMain", "    frmMainCopy.Hide: Unload frmMainCopy");
    EXPECT_EQ(Read(folder + "/frmMainCopy.frm"), expected);
    EXPECT_EQ(Read(folder + "/frmMainCopy.frx"), Read(folder + "/frmMain.frx"));
    auto copy = project->VBComponents().Item("frmMainCopy");
    // File 1 of a component is its source and file 2 its companion; the project must list the
    // renamed one.
    EXPECT_EQ(fs::path(copy->FileNames(2)).filename(), "frmMainCopy.frx");
    EXPECT_FALSE(dialog->Loaded());
    EXPECT_TRUE(messages.errors.empty());
}

TEST_F(frmFormCopyTest, WithoutCodeTheCopyEndsAfterTheExposedAttributeAndAModuleIsCopiedWhole) {
    Open("frmMain");
    dialog->chkCopyCode.SetValue(ui::checkvalue::Unchecked);
    dialog->txtNewName.SetText("frmDesign");
    dialog->cmdCopy.Click();
    const std::string copy = Read(folder + "/frmDesign.frm");
    // The expected ending is 32 characters: 28 for the attribute and two for each of the line ends
    // around it. Nothing may follow it.
    EXPECT_EQ(copy.substr(copy.size() - 32), "\r\nAttribute VB_Exposed = False\r\n");

    Reopen();
    Open("basTools");
    // A module is nothing but code, so the cleared box has no effect here. The call to frmMain
    // stays, since only the copied component's own name is renamed.
    dialog->chkCopyCode.SetValue(ui::checkvalue::Unchecked);
    dialog->cmdCopy.Click();
    EXPECT_EQ(Read(folder + "/basToolsCopy.bas"),
              "Attribute VB_Name = \"basToolsCopy\"\r\nOption Explicit\r\n\r\nPublic Sub ShowMain()\r\n"
              "    frmMain.Show\r\nEnd Sub\r\n");
    EXPECT_EQ(project->VBComponents().Item("basToolsCopy")->CodeModule()->Lines(4, 1), "    frmMain.Show");
}

TEST_F(frmFormCopyTest, ATakenNameOrAnExistingFileIsRefusedAndNothingIsWritten) {
    Open("frmMain");
    dialog->cmdCopy.Click();
    // Taken after the first copy, so the refused attempts below must leave that copy's files
    // unchanged too.
    const auto before = Files();
    struct Case {
        const char* name;
        const char* caption;
    };
    // frmMainCopy is taken both in the project and on disk, and the file is what gets reported.
    // FRMMAIN has no file of that spelling, so it is caught by the name check, which ignores case.
    for (const Case& c : std::vector<Case>{{"frmMainCopy", "This file already exists"},
                                           {"FRMMAIN", "This name already exists"},
                                           {"frmmain", "This name already exists"},
                                           {"frm Main", "This name is not valid"}}) {
        // Copy pressed with either page in front: the name box's page comes forward with the focus.
        for (int page : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + " from page " + std::to_string(page));
            Reopen();
            Open("frmMain");
            dialog->txtNewName.SetText(c.name);
            dialog->TabStrip1.ClickTab(dialog->TabStrip1.Tabs().Item(page));
            // Makes sure the clicked page really is in front; otherwise the round for page 2 would
            // prove nothing.
            ASSERT_EQ(dialog->picTab0.Visible(), page == 1);
            dialog->cmdCopy.Click();
            EXPECT_EQ(dialog->Caption(), c.caption);
            EXPECT_TRUE(dialog->Loaded());
            EXPECT_EQ(dialog->TabStrip1.SelectedItem(), &dialog->TabStrip1.Tabs().Item(1));
            EXPECT_TRUE(dialog->picTab0.Visible());
            EXPECT_TRUE(dialog->txtNewName.HasFocus());
        }
    }
    // The files of a copy that is no longer in the project are still there: refused as well.
    project->VBComponents().Remove(*project->VBComponents().Item("frmMainCopy"));
    Reopen();
    Open("frmMain");
    dialog->txtNewName.SetText("frmMainCopy");
    dialog->cmdCopy.Click();
    EXPECT_EQ(dialog->Caption(), "This file already exists");
    EXPECT_EQ(Files(), before);
}

// Another program makes the copy's form file after the dialog found the name free and before the
// copy holds the folder: the copy finds it under the lock and is refused whole (error 58, neither
// its .frm nor its .frx written), the other program's file is kept, and the project lists no copy.
TEST_F(frmFormCopyTest, AFileAnotherProgramMadeWhileTheCopyWaitedIsRefusedNotWrittenOver) {
    Open("frmMain");
    dialog->txtNewName.SetText("frmRaced");
    const auto before = Files();
    // The conditions are checked inside the child, as only its project and dialog take part in the
    // copy. The sample project has two components, so any other count would mean the copy was
    // added.
    const pid_t copier = CopyInAnotherProcess("locked", [&](long number) {
        const bool listed = project->VBComponents().Count() != 2;
        return number == 58 && !listed && dialog->Loaded();
    });
    int status = 0;
    // WUNTRACED makes waitpid return when the child stops, not only when it ends.
    ASSERT_EQ(::waitpid(copier, &status, WUNTRACED), copier);
    ASSERT_TRUE(WIFSTOPPED(status)) << "the copy stops holding the folder";
    { std::ofstream(folder + "/frmRaced.frm", std::ios::binary) << "the other program's form"; }
    // Each later step it stops at goes on at once.
    for (::kill(copier, SIGCONT); ::waitpid(copier, &status, WUNTRACED) == copier && WIFSTOPPED(status);)
        ::kill(copier, SIGCONT);
    // Exit code 0 stands for all three conditions of the callback together.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "refused with error 58 and not added";
    auto after = Files();
    EXPECT_EQ(after["frmRaced.frm"], "the other program's form");
    // Once its content is checked, the other program's file is taken out; what remains must equal
    // the folder as it was before.
    after.erase("frmRaced.frm");
    EXPECT_EQ(after, before) << "no companion and no staged file of the copy is left";
}

// A file is copied as it stands but for the names: its own line ends (LF, CR, a mix) and a last
// line without one stay, and a copy of a copy is the same file again.
TEST_F(frmFormCopyTest, TheCopyKeepsEveryLineEndAsItStands) {
    for (const auto& [kind, ending] : std::vector<std::pair<const char*, std::string>>{
             {"LF", "\n"}, {"CR", "\r"}, {"CR LF", "\r\n"}}) {
        SCOPED_TRACE(kind);
        // One line always ends in CR LF, so the LF and CR rounds are mixed files, and the last
        // line has no end at all.
        const std::string source = "Attribute VB_Name = \"basEnds\"" + ending + "Option Explicit\r\n" + ending +
                                   "Public Sub Go()" + ending + "    basEnds.Go" + ending + "End Sub";
        std::ofstream(folder + "/basEnds.bas", std::ios::binary) << source;
        project->VBComponents().AddFile(folder + "/basEnds.bas");
        Reopen();
        Open("basEnds");
        dialog->txtNewName.SetText("basEnds2");
        dialog->cmdCopy.Click();
        std::string expected = source;
        // Replaces 7 characters with 8 and moves on by 8, just past the new name. Searching again
        // from the same place would find basEnds inside basEnds2 for ever.
        for (std::size_t at = 0; (at = expected.find("basEnds", at)) != std::string::npos; at += 8)
            expected.replace(at, 7, "basEnds2");
        EXPECT_EQ(Read(folder + "/basEnds2.bas"), expected);
        // Both components and their files go, so the next line end can start again with the same
        // two names.
        for (const char* name : {"basEnds", "basEnds2"}) {
            project->VBComponents().Remove(*project->VBComponents().Item(name));
            fs::remove(folder + "/" + name + ".bas");
        }
        Reopen();
    }
}

// Another program saves the form (a new icon in its .frx, a new caption in its .frm) and stops
// between replacing its .frx and its .frm, holding the folder as every save does; a copy made
// meanwhile waits for the save to end, then copies the pair that save wrote: never the new .frx
// under the old .frm.
TEST_F(frmFormCopyTest, ACopyMadeWhileAnotherProgramSavesTheFormCopiesOneSavesPair) {
    // The dialog is opened and the name typed before the save begins, so the copy has to read the
    // files when it runs and not rely on what was there when the dialog opened.
    Open("frmMain");
    dialog->txtNewName.SetText("frmTwin");
    const pid_t saver = ::fork();
    if (saver == 0) {
        ::setenv("QUORVANTA_PAUSE_AT", "replace:2", 1);
        // The saving process opens the project in an IDE object of its own, as a separate program
        // would.
        vbide::VBE other;
        auto theirs = other.VBProjects().AddFromFile(folder + "/Copier.vbp");
        auto form = std::dynamic_pointer_cast<vbide::VBForm>(theirs->VBComponents().Item("frmMain")->Designer());
        // The length is given because the text holds zero bytes, at which a plain C string would
        // end: 4 bytes, 15 characters and the literal's closing zero make 20.
        form->FormControl()->SetPicture("Icon", std::string("\0\0\1\0 the saved icon", 20));
        form->FormControl()->SetValue("Caption", std::string("Saved"));
        theirs->Save();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(saver, &status, WUNTRACED), saver);
    ASSERT_TRUE(WIFSTOPPED(status)) << "the save stops between its two files";
    // These two checks prove that the save stopped halfway, with a new .frx beside the old .frm.
    // Without that the test could pass without meeting the case.
    ASSERT_NE(Read(folder + "/frmMain.frx"), Read(fs::path(QV_FIXTURES) / "formcopy/frmMain.frx")) << "its .frx is replaced";
    ASSERT_EQ(Read(folder + "/frmMain.frm"), Read(fs::path(QV_FIXTURES) / "formcopy/frmMain.frm")) << "its .frm is not yet";

    // No pause is named, so only the folder's lock can hold this copy up.
    const pid_t copier = CopyInAnotherProcess(nullptr, [&](long number) { return number == 0 && !dialog->Loaded(); });
    // The copy waits for the folder's lock (the kernel lists it as blocked) and reads nothing yet.
    const qvtest::LockWait wait = qvtest::WaitUntilBlockedOnLock(copier);
    const bool waiting = wait.waiting, ended = wait.ended;
    int copied = wait.status;
    EXPECT_TRUE(waiting) << (ended ? "the copy ended while the save held the folder" : "the copy never waited");
    // The saver has to be released before the copier is waited for; the copier is blocked on the
    // lock the saver holds, and the test would hang.
    for (::kill(saver, SIGCONT); ::waitpid(saver, &status, WUNTRACED) == saver && WIFSTOPPED(status);)
        ::kill(saver, SIGCONT);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save ends well";
    // A copier that ended early has already been waited for and its status is in `copied`; a
    // second waitpid for it would fail.
    if (!ended) {
        ASSERT_EQ(::waitpid(copier, &copied, 0), copier);
    }
    EXPECT_TRUE(WIFEXITED(copied) && WEXITSTATUS(copied) == 0) << "the copy is made and added";

    const std::string frm = Read(folder + "/frmMain.frm");
    // The new caption shows that the save finished, so the comparisons below are with the pair it
    // wrote.
    ASSERT_NE(frm.find("\"Saved\""), std::string::npos) << frm;
    EXPECT_EQ(Read(folder + "/frmTwin.frm"), Replaced(frm, {{"Begin VB.Form frmMain ", "Begin VB.Form frmTwin "},
                                                            {"\"frmMain.frx\":", "\"frmTwin.frx\":"},
                                                            {"VB_Name = \"frmMain\"", "VB_Name = \"frmTwin\""},
                                                            {"frmMain.Hide: Unload frmMain", "frmTwin.Hide: Unload frmTwin"}}));
    EXPECT_EQ(Read(folder + "/frmTwin.frx"), Read(folder + "/frmMain.frx"));
}

TEST_F(frmFormCopyTest, TheNameBoxSelectsThePartToChange) {
    Open("frmMain");
    struct Case {
        const char* name;
        const char* selected;
    };
    // In each case the selection runs from the first capital after the first character to the end:
    // frmMainCopy skips the prefix, MainCopy skips its own first letter, and Main has no further
    // capital and selects nothing.
    for (const Case& c : std::vector<Case>{{"frmMainCopy", "MainCopy"}, {"MainCopy", "Copy"}, {"mainCOPY", "COPY"}, {"Main", ""}}) {
        dialog->txtNewName.SetText(c.name);
        // The selection is made when the box gains the focus, so the old one is cleared and the
        // focus is moved away and back.
        dialog->txtNewName.SetSelStart(0);
        dialog->txtFolder.SetFocus();
        dialog->txtNewName.SetFocus();
        EXPECT_EQ(dialog->txtNewName.SelText(), c.selected) << c.name;
    }
}

TEST_F(frmFormCopyTest, AnUnsavedComponentCannotBeCopied) {
    // The inserted line exists only in memory. The copy is made from the files, which would no
    // longer match the component.
    project->VBComponents().Item("frmMain")->CodeModule()->InsertLines(1, "' changed");
    Open("frmMain");
    EXPECT_FALSE(dialog->cmdCopy.Enabled());
    EXPECT_EQ(messages.errors, std::vector<std::string>{"Not been saved"});

    // A component just added has no file yet, which is refused with the same message as a changed
    // one.
    auto fresh = project->VBComponents().Add(vbide::ComponentType::StdModule);
    // The list of messages belongs to the fixture and would otherwise still hold the first
    // dialog's.
    messages.errors.clear();
    Reopen();
    vbe.SelectComponent(fresh);
    dialog->ShowMe();
    EXPECT_FALSE(dialog->cmdCopy.Enabled()) << "never saved";
    EXPECT_EQ(messages.errors, std::vector<std::string>{"Not been saved"});
}

TEST_F(frmFormCopyTest, ATypedFolderGetsItsSeparator) {
    Open("frmMain");
    fs::create_directories(folder + "/copies");
    // Typed without a closing slash. Joined as it stands, the copy would land beside the folder as
    // copiesfrmMainCopy.frm.
    dialog->txtFolder.SetText(folder + "/copies");
    dialog->cmdCopy.Click();
    EXPECT_TRUE(fs::exists(folder + "/copies/frmMainCopy.frm"));
    EXPECT_TRUE(fs::exists(folder + "/copies/frmMainCopy.frx"));
}

TEST_F(frmFormCopyTest, TheBrowseButtonPicksTheTargetFolderAndACancelLeavesTheBox) {
    Open("frmMain");
    const std::string before = dialog->txtFolder.Text();
    // Answers are given in the order queued: the first click gets a cancel, the second a folder,
    // which the box then shows with its separator added.
    prompts.ExpectFolder("Select a folder.", std::nullopt).ExpectFolder("Select a folder.", folder + "/copies");
    dialog->ctlButton1.Click();
    EXPECT_EQ(dialog->txtFolder.Text(), before);
    dialog->ctlButton1.Click();
    EXPECT_EQ(dialog->txtFolder.Text(), folder + "/copies/");
}

namespace {

// A Data Report of the copier's project with its companion, and a form damaged on disk; the
// project is opened again with them.
class frmFormCopyDesignerTest : public frmFormCopyTest {
protected:
    // The base constructor has already opened the project, so the files are written first and the
    // project is then closed and opened again to read them.
    frmFormCopyDesignerTest() {
        Write("rptSales.Dsr",
              "VERSION 5.00\r\n"
              "Begin {78E93846-85FD-11D0-8487-00A0C90DC8A9} rptSales \r\n"
              "   Caption         =   \"Sales\"\r\n"
              "   ClientHeight    =   6000\r\n"
              "   ClientLeft      =   0\r\n"
              "   ClientTop       =   0\r\n"
              "   ClientWidth     =   9000\r\n"
              "   _ExtentX        =   15875\r\n"
              "   _ExtentY        =   10583\r\n"
              "   _Version        =   393216\r\n"
              "   Sections        =   \"rptSales.dsx\":0000\r\n"
              "End\r\n"
              "Attribute VB_Name = \"rptSales\"\r\n"
              "Attribute VB_GlobalNameSpace = False\r\n"
              "Attribute VB_Creatable = True\r\n"
              "Attribute VB_PredeclaredId = True\r\n"
              "Attribute VB_Exposed = False\r\n"
              "Private Sub DataReport_Initialize()\r\n"
              "    rptSales.Caption = \"Sales\"\r\n"
              "End Sub\r\n");
        // The length keeps the zero bytes: 4, then 15 for the text, 3 more and the literal's
        // closing zero make 23.
        Write("rptSales.dsx", std::string("\x10\x00\x00\x00Sales by region\x00\x02\xFF", 23));
        // The Begin block has no End, which is the damage.
        Write("frmBroken.frm", "VERSION 5.00\r\nBegin VB.Form frmBroken\r\n   Caption = \"Broken\"\r\n");
        // The old project text is read in full before Write opens the same file and empties it.
        Write("Copier.vbp", Read(folder + "/Copier.vbp") + "Designer=rptSales.Dsr\r\nForm=frmBroken.frm\r\n");
        vbe.VBProjects().Remove(*project);
        project = vbe.VBProjects().AddFromFile(folder + "/Copier.vbp");
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    }
};

}  // namespace

TEST_F(frmFormCopyDesignerTest, ADataReportIsCopiedWithItsCompanionAndPointsAtTheCopy) {
    Open("rptSales");
    ASSERT_TRUE(dialog->cmdCopy.Enabled());
    dialog->cmdCopy.Click();
    // The brace in the first change ties it to the Begin line. The caption "Sales" is not the
    // component's name and must stay.
    EXPECT_EQ(Read(folder + "/rptSalesCopy.Dsr"), Replaced(Read(folder + "/rptSales.Dsr"),
                                                           {{"} rptSales ", "} rptSalesCopy "},
                                                            {"\"rptSales.dsx\":0000", "\"rptSalesCopy.dsx\":0000"},
                                                            {"VB_Name = \"rptSales\"", "VB_Name = \"rptSalesCopy\""},
                                                            {"    rptSales.Caption", "    rptSalesCopy.Caption"}}));
    EXPECT_EQ(Read(folder + "/rptSalesCopy.dsx"), Read(folder + "/rptSales.dsx"));
    auto copy = project->VBComponents().Item("rptSalesCopy");
    ASSERT_EQ(copy->FileCount(), 2);
    EXPECT_EQ(fs::path(copy->FileNames(2)).filename(), "rptSalesCopy.dsx");
    EXPECT_FALSE(dialog->Loaded());
}

TEST_F(frmFormCopyDesignerTest, ADamagedComponentCannotBeCopied) {
    Open("frmBroken");
    EXPECT_FALSE(dialog->cmdCopy.Enabled());
    ASSERT_EQ(messages.errors.size(), 1u);
    // The damaged form is still listed in the project and carries its load error, which is the
    // message the dialog has to show.
    EXPECT_EQ(messages.errors[0], project->VBComponents().Item("frmBroken")->LoadError());
}

TEST_F(frmFormCopyDesignerTest, WhenTheProjectRefusesTheCopyItsFilesAreRemoved) {
    Open("rptSales");
    // The report's file is damaged on disk after the project read it: its copy cannot be added.
    Write("rptSales.Dsr", "VERSION 5.00\r\nBegin {78E93846-85FD-11D0-8487-00A0C90DC8A9} rptSales\r\n");
    // Taken after the damage, so the damaged report itself counts as unchanged.
    const auto before = Files();
    std::vector<std::string> reports;
    vb::ScopedErrorReporter record{[&](const vb::ErrorReport& report) {
        reports.push_back(report.procedure + " " + std::to_string(report.number));
        return true;
    }};
    dialog->cmdCopy.Click();
    // Error 75 is Visual Basic's path/file access error, reported once, from the button's own
    // handler.
    EXPECT_EQ(reports, std::vector<std::string>{"cmdCopy_Click 75"});
    EXPECT_EQ(Files(), before) << "neither the copy nor its companion is left";
    // Error 9, subscript out of range, is what looking up an unknown component gives: the copy was
    // not left in the project.
    EXPECT_EQ(qvtest::ErrorNumberOf([&] { project->VBComponents().Item("rptSalesCopy"); }), 9);
    EXPECT_TRUE(dialog->Loaded());
}

// A folder named beyond ASCII (UTF-8 on disk, as the system names it) is shown in the code page,
// as every text of a dialog is, never as its UTF-8 bytes read one by one; the copy lands there.
TEST_F(frmFormCopyTest, AFolderNamedBeyondAsciiIsShownInTheCodePageAndTheCopyLandsThere) {
    // The literal is split because the d of "digo" is a hex digit and would be read as part of the
    // escape before it.
    const std::string named = root.Path() + "/C\xC3\xB3" "digo \xC3\x91";
    fs::copy(folder, named, fs::copy_options::recursive);
    vbe.VBProjects().Remove(*project);
    project = vbe.VBProjects().AddFromFile(named + "/Copier.vbp");
    Open("frmMain");
    // The two-byte letters C3 B3 and C3 91 on disk become the single bytes F3 and D1 in the box.
    EXPECT_EQ(dialog->txtFolder.Text(), root.Path() + "/C\xF3" "digo \xD1/");
    dialog->cmdCopy.Click();
    EXPECT_TRUE(fs::exists(named + "/frmMainCopy.frm"));
    EXPECT_TRUE(fs::exists(named + "/frmMainCopy.frx"));
    // The project gives the path back in UTF-8, so it can be compared directly with the name on
    // disk.
    EXPECT_EQ(fs::path(project->VBComponents().Item("frmMainCopy")->FileNames(1)).parent_path().string(), named);
    EXPECT_TRUE(messages.errors.empty());
}
