/*
 * Sends sink names to the add-in object's click dispatch and checks what comes out: a dialog in
 * connect.OpenForms, a program start in the recording launcher, or a text in the recording
 * messages. The fixture connects in its constructor, so a test body starts with a running add-in.
 * SavedForm and Editor supply the two halves of the file tests, a component with a file on disk
 * and the launch expected for it. Errors that the dispatch traps end in a modal dialog, whose
 * answer must be queued before the click.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "host/ConnectFixture.h"
#include "host/ToolDialogs.h"
#include "host/basWizard.h"
#include "host/frmPlaceholder.h"
#include "platform/vb/DateTime.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBProject.h"

namespace qv {

// Reaches the add-in object's private click dispatch, as a click on a menu entry does.
class ConnectTestAccess {
public:
    // Connect has to name this class as a friend, so its name and namespace cannot change alone.
    static void Click(Connect& connect, const std::string& sinkName) {
        connect.CommandBarClicked(sinkName);
    }
    static void FavoritesClick(Connect& connect) { connect.ProjectFavoritesAddShow(); }
};

}  // namespace qv

namespace {

using hosttest::ConnectTest;
using qv::ConnectTestAccess;

class ConnectDispatchTest : public ConnectTest {
protected:
    // The base constructor has installed the loader and the tool window factory by now, and the
    // member visual has set VISUAL, so the startup sees all three.
    ConnectDispatchTest() { ConnectAndStart(); }
    ~ConnectDispatchTest() override {
        // The shared dialogs live on in the registry otherwise.
        qv::ToolDialogs::Unregister("frmSetup");
        qv::ToolDialogs::Unregister("frmNamingConvention");
    }

    // Throws instead of using ASSERT, which works only in functions returning void. A position
    // past the end throws too, through at().
    qv::frmPlaceholder& Dialog(size_t position) {
        auto* dialog = dynamic_cast<qv::frmPlaceholder*>(connect.OpenForms.at(position).get());
        if (!dialog) throw std::logic_error("no placeholder dialog there");
        return *dialog;
    }
    // A saved project with one form, selected in the IDE.
    std::shared_ptr<vbide::VBComponent> SavedForm() {
        auto project = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
        auto form = project->VBComponents().Add(vbide::ComponentType::VBForm);
        // The form is added before the save, so saving the project gives it a file as well:
        // Form1.frm beside Project1.vbp.
        project->SaveAs(root.Path() + "/Project1.vbp");
        vbe.SelectComponent(form);
        return form;
    }
    // The launch list for one opened file: the program named by VISUAL, with the whole path as a
    // single argument, so a path with spaces must not be split.
    std::vector<shell::RecordingLauncher::Launch> Editor(const std::string& file) {
        return {{"myeditor", {file}, true}};
    }

    // Fixes the editor that Editor() expects, whatever the machine running the tests has set.
    qvtest::ScopedEnv visual{"VISUAL", "myeditor"};
};

TEST_F(ConnectDispatchTest, EveryDialogEntryShowsItsDialog) {
    struct Case {
        const char* sink;
        const char* form;
    };
    for (const Case& c : std::vector<Case>{{"ehCodeFind", "frmCodeFindWizard"},
                                           {"ehCodeNaming", "frmNamingConvention"},
                                           {"ehCodeStrings", "frmStringWizard"},
                                           {"ehCodeWizardADO", "frmCodeWizardADO"},
                                           {"ehCodeWizardDAO", "frmCodeWizardDAO"},
                                           {"ehFormCopy", "frmFormCopy"},
                                           {"ehSetup", "frmSetup"}}) {
        // Emptied for each case, so that position 0 is the dialog of this click.
        connect.OpenForms.clear();
        ConnectTestAccess::Click(connect, c.sink);
        ASSERT_EQ(connect.OpenForms.size(), 1u) << c.sink;
        qv::frmPlaceholder& dialog = Dialog(0);
        EXPECT_EQ(dialog.Name(), c.form);
        EXPECT_EQ(dialog.ShowCount(), 1) << c.sink;
        EXPECT_EQ(dialog.VBInstance, &vbe) << c.sink;
        EXPECT_EQ(dialog.Connect, &connect) << c.sink;
        EXPECT_EQ(dialog.OwnerHWnd(), vbe.MainWindow().HWnd()) << c.sink;
        // A shared dialog such as frmSetup outlives its entry in OpenForms, so dropping the entry
        // would leave it loaded.
        dialog.Unload();
    }
    connect.OpenForms.clear();
    ConnectTestAccess::Click(connect, "ehcodewizardado");  // names are compared exactly
    // Like the misspelt name before it, this sink must add no dialog and start no program.
    ConnectTestAccess::Click(connect, "ehWindow");
    EXPECT_TRUE(connect.OpenForms.empty());
    EXPECT_TRUE(launcher.Launches().empty());
}

TEST_F(ConnectDispatchTest, TwoClicksOnTheAdoWizardOpenTwoDialogs) {
    clock.Advance(std::chrono::seconds(10));
    ConnectTestAccess::Click(connect, "ehCodeWizardADO");
    // The second click comes 5 seconds after the first, so a StartTime kept from the first click
    // would be 5 short of the timer below.
    clock.Advance(std::chrono::seconds(5));
    ConnectTestAccess::Click(connect, "ehCodeWizardADO");
    EXPECT_DOUBLE_EQ(qv::basWizard::StartTime, vb::Timer());
    ASSERT_EQ(connect.OpenForms.size(), 2u);
    EXPECT_NE(&Dialog(0), &Dialog(1));
    EXPECT_TRUE(Dialog(0).Visible());
    EXPECT_TRUE(Dialog(1).Visible());
}

TEST_F(ConnectDispatchTest, TwoClicksOnSetupShowTheOneSharedDialogAgain) {
    ConnectTestAccess::Click(connect, "ehSetup");
    ConnectTestAccess::Click(connect, "ehSetup");
    // OpenForms gets an entry per click, not per dialog: two entries, both pointing to the one
    // dialog, which has been shown twice.
    ASSERT_EQ(connect.OpenForms.size(), 2u);
    EXPECT_EQ(&Dialog(0), &Dialog(1));
    EXPECT_EQ(Dialog(0).ShowCount(), 2);
    // Closed by the user, it is loaded again by the next click.
    Dialog(0).CloseBox();
    ConnectTestAccess::Click(connect, "ehSetup");
    EXPECT_TRUE(Dialog(2).Visible());
    auto setup = connect.OpenForms[0];
    connect.AddinInstance_OnDisconnection(0);
    EXPECT_FALSE(setup->Loaded());
}

TEST_F(ConnectDispatchTest, FavoritesDialogGetsOnlyTheIdeButIsClosedWithTheAddin) {
    ConnectTestAccess::FavoritesClick(connect);
    ASSERT_EQ(connect.OpenForms.size(), 1u);
    qv::frmPlaceholder& dialog = Dialog(0);
    EXPECT_EQ(dialog.Name(), "frmProjectFavoritesAdd");
    EXPECT_EQ(dialog.VBInstance, &vbe);
    // This dialog is given neither the add-in object nor an owner window, yet it is tracked in
    // OpenForms, and that alone is what closes it below.
    EXPECT_EQ(dialog.Connect, nullptr);
    EXPECT_EQ(dialog.OwnerHWnd(), 0);
    EXPECT_TRUE(dialog.Visible());
    auto form = connect.OpenForms[0];
    connect.AddinInstance_OnDisconnection(0);
    EXPECT_FALSE(form->Loaded());
}

TEST_F(ConnectDispatchTest, NotepadOpensTheSelectedFormFileWithItsNameAsOneArgument) {
    auto form = SavedForm();
    ConnectTestAccess::Click(connect, "ehFormNotepad");
    EXPECT_EQ(launcher.Launches(), Editor(form->FileNames(1)));
}

TEST_F(ConnectDispatchTest, EntriesOnWhatWasNeverSavedStartNothing) {
    auto project = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
    auto form = project->VBComponents().Add(vbide::ComponentType::VBForm);
    vbe.SelectComponent(form);
    for (const char* sink : {"ehFormNotepad", "ehFormErrorLog", "ehProjectNotepad"})
        ConnectTestAccess::Click(connect, sink);
    // Asks for the project's folder rather than a file, hence the different text at the end of the
    // expected list.
    ConnectTestAccess::Click(connect, "ehProjectFolder");
    EXPECT_EQ(messages.errors, (std::vector<std::string>{"File not saved !", "File not saved !",
                                                         "File not saved !",
                                                         "Project not saved !"}));
    EXPECT_TRUE(launcher.Launches().empty());
}

TEST_F(ConnectDispatchTest, ErrorLogOpensTheFormsLoadLogWhenThereIsOne) {
    auto form = SavedForm();
    std::string log = root.Path() + "/Form1.log";
    // The log's name is the form's file with .frm replaced by .log, so the test first makes sure
    // where that file is.
    ASSERT_EQ(form->FileNames(1), root.Path() + "/Form1.frm");
    ConnectTestAccess::Click(connect, "ehFormErrorLog");
    EXPECT_EQ(messages.errors, std::vector<std::string>{log + " does not exist !"});
    EXPECT_TRUE(launcher.Launches().empty());
    // The same click now finds the log. Nothing is remembered from the failed attempt.
    root.Write("Form1.log", "Line 12: Property Foo in Form1 had an invalid value.");
    ConnectTestAccess::Click(connect, "ehFormErrorLog");
    EXPECT_EQ(launcher.Launches(), Editor(log));
}

TEST_F(ConnectDispatchTest, WithoutASelectedComponentTheDispatcherReportsTheError) {
    // Queued before the click, because the click does not return until the modal dialog is
    // answered. Error 91 is Visual Basic's object variable not set. Both answers are tried,
    // Continue here and Cancel below, and neither may start a program.
    ExpectErrorDialog(91, true);
    ConnectTestAccess::Click(connect, "ehFormNotepad");
    ExpectErrorDialog(91, false);
    ConnectTestAccess::Click(connect, "ehFormErrorLog");
    EXPECT_TRUE(launcher.Launches().empty());
}

TEST_F(ConnectDispatchTest, ProjectNotepadWarnsOfUnsavedChangesAndOpensTheFileOnDisk) {
    auto form = SavedForm();
    std::string projectFile = root.Path() + "/Project1.vbp";
    ConnectTestAccess::Click(connect, "ehProjectNotepad");
    EXPECT_TRUE(messages.infos.empty());
    // Changes the module in memory only, so the project is unsaved while Project1.vbp on disk
    // stays as it was.
    form->CodeModule()->InsertLines(1, "Option Explicit");
    ConnectTestAccess::Click(connect, "ehProjectNotepad");
    // The seconds in brackets are added by RecordingMessages, so this checks both the text and the
    // 5 seconds it is shown for.
    EXPECT_EQ(messages.infos, std::vector<std::string>{"File has changed ! (5s)"});
    auto launches = Editor(projectFile);
    // Two clicks, two equal launches: the warning does not hold the second one back.
    launches.push_back(launches[0]);
    EXPECT_EQ(launcher.Launches(), launches);
}

TEST_F(ConnectDispatchTest, OpenFolderShowsTheProjectsFolder) {
    SavedForm();
    ConnectTestAccess::Click(connect, "ehProjectFolder");
    ASSERT_EQ(launcher.Launches().size(), 1u);
    // Only the last argument is compared, which leaves the program and any earlier arguments open.
    EXPECT_EQ(launcher.Launches()[0].arguments.back(), root.Path() + "/");
}

}  // namespace
