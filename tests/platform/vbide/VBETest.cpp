/*
 * Runs an IDE object over a folder of sample projects and checks what its projects, components and
 * code panes do as they are opened, edited, saved and removed. Most tests subscribe one recording
 * sink to the project, component, file and reference events, act on the model, and compare the
 * lines heard with an exact list, so the order of events is checked as well as their presence.
 * Reading the list also empties it, which lets a test check one step at a time. Results on disk
 * are read back from the folder and compared apart from the events.
 */
#include "platform/vbide/VBE.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/ErrorOf.h"
#include "platform/vbide/ProjectFolder.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBProject.h"

using vbide::ComponentType;
using vbide::FileType;
using vbide::VBComponent;
using vbide::VBE;
using vbide::VBProject;
using vbide::test::ErrorOf;
using vbide::test::ProjectFolder;

namespace {

// Writes every event it receives as one line of text.
class Recorder : public vbide::VBProjectsEvents,
                 public vbide::VBComponentsEvents,
                 public vbide::FileControlEvents,
                 public vbide::ReferencesEvents {
public:
    explicit Recorder(const ProjectFolder& folder) : root_(folder.Root().string() + "/") {}

    void ItemAdded(VBProject& p) override { Log("ProjectAdded " + p.Name()); }
    void ItemRemoved(VBProject& p) override { Log("ProjectRemoved " + p.Name()); }
    void ItemRenamed(VBProject& p, const std::string& old) override { Log("ProjectRenamed " + old + ">" + p.Name()); }
    void ItemActivated(VBProject& p) override { Log("ProjectActivated " + p.Name()); }
    void ItemAdded(VBComponent& c) override { Log("Added " + c.Name()); }
    void ItemRemoved(VBComponent& c) override { Log("Removed " + c.Name()); }
    void ItemRenamed(VBComponent& c, const std::string& old) override { Log("Renamed " + old + ">" + c.Name()); }
    void ItemSelected(VBComponent& c) override { Log("Selected " + c.Name()); }
    void ItemActivated(VBComponent& c) override { Log("Activated " + c.Name()); }
    void ItemAdded(vbide::Reference& r) override { Log("ReferenceAdded " + r.Name()); }
    void ItemRemoved(vbide::Reference& r) override { Log("ReferenceRemoved " + r.Name()); }
    void AfterAddFile(VBProject&, FileType, const std::string& f) override { Log("AfterAddFile " + Short(f)); }
    void AfterChangeFileName(VBProject&, FileType, const std::string& n, const std::string& o) override {
        Log("AfterChangeFileName " + Short(o) + ">" + Short(n));
    }
    // The suffix is written only for unsaved edits, so an expected line without it also asserts
    // that the file was closed unchanged.
    void AfterCloseFile(VBProject&, FileType, const std::string& f, bool dirty) override {
        Log("AfterCloseFile " + Short(f) + (dirty ? " dirty" : ""));
    }
    void AfterRemoveFile(VBProject&, FileType, const std::string& f) override { Log("AfterRemoveFile " + Short(f)); }
    void AfterWriteFile(VBProject&, FileType, const std::string& f, long result) override {
        Log("AfterWriteFile " + Short(f) + " " + std::to_string(result));
    }
    void BeforeLoadFile(VBProject&, const std::vector<std::string>& files) override {
        Log("BeforeLoadFile " + std::to_string(files.size()));
    }
    // The flag is set on every request, to false as well as true, so the sink's answer depends
    // only on cancelWrites at that moment.
    void RequestWriteFile(VBProject&, const std::string& f, bool& cancel) override {
        Log("RequestWriteFile " + Short(f));
        cancel = cancelWrites;
    }

    // A null project subscribes to the component, file and reference events of all projects.
    // Project events take no filter, so a recorder limited to one project still hears every
    // project being activated or renamed.
    void SubscribeAll(VBE& vbe, const VBProject* project = nullptr) {
        vbe.Events().VBProjectsEvents().Subscribe(this);
        vbe.Events().VBComponentsEvents(project).Subscribe(this);
        vbe.Events().FileControlEvents(project).Subscribe(this);
        vbe.Events().ReferencesEvents(project).Subscribe(this);
    }
    // Hands over the lines and leaves the log empty, so the next call returns only what was heard
    // since this one.
    std::vector<std::string> Take() { return std::exchange(log_, {}); }

    bool cancelWrites = false;

private:
    void Log(std::string line) { log_.push_back(std::move(line)); }
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. With root "/t/", "/t/Tools/clsTool.cls" becomes "Tools/clsTool.cls"; a path outside
    // the root is kept whole.
    std::string Short(const std::string& path) const {
        return path.rfind(root_, 0) == 0 ? path.substr(root_.size()) : path;
    }

    std::string root_;
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

class VBETest : public testing::Test {
protected:
    // Must be declared before the recorder, whose initializer reads the folder's root; members are
    // built in order of declaration.
    ProjectFolder folder;
    VBE vbe;
    Recorder recorder{folder};
};

TEST_F(VBETest, AGroupOpensEveryProjectAndActivatesItsStartupProject) {
    recorder.SubscribeAll(vbe);
    auto active = vbe.VBProjects().AddFromFile((folder / "Suite.vbg").string());
    ASSERT_EQ(vbe.VBProjects().Count(), 2);
    EXPECT_EQ(vbe.VBProjects().Item(1)->Name(), "Tools");
    // Names are looked up without regard to case, and the project returned by opening the group is
    // its startup project.
    EXPECT_EQ(vbe.VBProjects().Item("INVENTORY"), active);
    EXPECT_EQ(vbe.ActiveVBProject(), active);
    // A BeforeLoadFile comes ahead of each ProjectAdded, and the only activation follows once both
    // projects are in.
    EXPECT_EQ(recorder.Take(), (Log{"BeforeLoadFile 2", "ProjectAdded Tools", "BeforeLoadFile 8",
                                    "ProjectAdded Inventory", "ProjectActivated Inventory"}));
    EXPECT_EQ(ErrorOf([&] { vbe.VBProjects().AddFromFile((folder / "Missing.vbp").string()); }),
              vb::err::FileNotFound);
    // Spelled in another case, the path still counts as the project already open: the error is the
    // access error, not file not found.
    EXPECT_EQ(ErrorOf([&] { vbe.VBProjects().AddFromFile((folder / "Tools/TOOLS.VBP").string()); }),
              vb::err::PathFileAccessError);
    EXPECT_EQ(vbe.VBProjects().Count(), 2);
}

// A group one of whose projects cannot be opened (its file is missing, or the project is open
// already) opens nothing: every project file is read before any project is loaded, so no
// project is loaded or added, and the group opens whole once the fault is mended.
TEST_F(VBETest, AGroupOpensWholeOrNotAtAll) {
    struct Case {
        const char* what;
        const char* group;
        const char* openBefore;
        long error;
    };
    // The first project is not loaded when the second fails: nothing is heard.
    const Log events = {};
    for (const Case& c : std::vector<Case>{
             {"second project missing", "VBGROUP 5.0\r\nProject=Tools\\Tools.vbp\r\nStartupProject=Gone\\Gone.vbp\r\n", nullptr,
              vb::err::FileNotFound},
             {"second project open already", "VBGROUP 5.0\r\nProject=Tools\\Tools.vbp\r\nProject=Inventory\\Inventory.vbp\r\n",
              "Inventory/Inventory.vbp", vb::err::PathFileAccessError}}) {
        SCOPED_TRACE(c.what);
        VBE ide;
        std::shared_ptr<VBProject> before;
        if (c.openBefore) before = ide.VBProjects().AddFromFile((folder / c.openBefore).string());
        // The temporary stream is closed at the end of this statement, so the group file is
        // complete before it is opened below. Each case overwrites the one before.
        std::ofstream(folder / "Broken.vbg", std::ios::binary) << c.group;
        Recorder heard(folder);
        // Subscribed only after the earlier project was opened, so that project's own load events
        // stay out of the list expected to be empty.
        heard.SubscribeAll(ide);
        EXPECT_EQ(ErrorOf([&] { ide.VBProjects().AddFromFile((folder / "Broken.vbg").string()); }), c.error);
        EXPECT_EQ(heard.Take(), events);
        ASSERT_EQ(ide.VBProjects().Count(), before ? 1 : 0);
        // Covers both cases: with nothing open before, both sides are null; otherwise the project
        // opened earlier is still the active one.
        EXPECT_EQ(ide.ActiveVBProject(), before);
        // The suite lists Inventory too, and would itself be refused while that project is open.
        if (before) ide.VBProjects().Remove(*before);
        ide.VBProjects().AddFromFile((folder / "Suite.vbg").string());
        EXPECT_EQ(ide.VBProjects().Count(), 2) << "opened again, now whole";
    }
}

TEST_F(VBETest, ComponentEventsReachSinksOfTheirProjectAndOfAll) {
    vbe.VBProjects().AddFromFile((folder / "Suite.vbg").string());
    auto tools = vbe.VBProjects().Item("Tools");
    auto inventory = vbe.VBProjects().Item("Inventory");
    Recorder toolsOnly(folder);
    toolsOnly.SubscribeAll(vbe, tools.get());
    recorder.SubscribeAll(vbe);

    tools->VBComponents().Item("basTools")->Activate();
    EXPECT_EQ(vbe.SelectedVBComponent(), tools->VBComponents().Item("basTools"));
    EXPECT_EQ(vbe.ActiveVBProject(), tools);
    inventory->VBComponents().Item("clsItem")->SetName("clsStock");
    // Selecting a component of a project that is not active logs only the selection; activating
    // basTools above made its project active first.
    vbe.SelectComponent(inventory->VBComponents().Item("frmMain"));
    inventory->SetName("Stock");
    EXPECT_EQ(toolsOnly.Take(), (Log{"ProjectActivated Tools", "Activated basTools", "ProjectRenamed Inventory>Stock"}));
    EXPECT_EQ(recorder.Take(), (Log{"ProjectActivated Tools", "Activated basTools", "Renamed clsItem>clsStock",
                                    "Selected frmMain", "ProjectRenamed Inventory>Stock"}));
    // The new name is already in the project file's text held in memory, without a save.
    EXPECT_NE(inventory->File().Serialize().find("\r\nName=\"Stock\"\r\n"), std::string::npos);

    // Ends only the component subscription for all projects. The recorder therefore misses the
    // adding and removal of components below but still hears the file event.
    vbe.Events().VBComponentsEvents().Unsubscribe(&recorder);
    auto added = tools->VBComponents().Add(ComponentType::ClassModule);
    tools->VBComponents().Remove(*tools->VBComponents().Item("clsTool"));
    EXPECT_EQ(toolsOnly.Take(), (Log{"Added Class1", "Removed clsTool", "AfterRemoveFile Tools/clsTool.cls"}));
    EXPECT_EQ(recorder.Take(), (Log{"AfterRemoveFile Tools/clsTool.cls"}));
}

TEST_F(VBETest, FileEventsSurroundEveryWriteAndCanVetoIt) {
    auto project = vbe.VBProjects().AddFromFile((folder / "Inventory/Inventory.vbp").string());
    recorder.SubscribeAll(vbe);
    auto module = project->VBComponents().Item("basMain");
    module->CodeModule()->ReplaceLine(2, "' changed");
    std::string original = ProjectFolder::Read(module->FileNames(1));

    // A vetoed save raises no error and sends no AfterWriteFile; the module stays dirty, so the
    // second save tries it again. Only the edited module is asked about, not the project's other
    // files.
    recorder.cancelWrites = true;
    project->Save();
    EXPECT_EQ(recorder.Take(), (Log{"RequestWriteFile Inventory/modules/basmain.BAS"}));
    EXPECT_EQ(ProjectFolder::Read(module->FileNames(1)), original);
    EXPECT_TRUE(module->IsDirty());

    recorder.cancelWrites = false;
    project->Save();
    EXPECT_EQ(recorder.Take(), (Log{"RequestWriteFile Inventory/modules/basmain.BAS",
                                    "AfterWriteFile Inventory/modules/basmain.BAS 0"}));
    EXPECT_FALSE(module->IsDirty());
    EXPECT_NE(ProjectFolder::Read(module->FileNames(1)).find("\r\n' changed\r\n"), std::string::npos);
}

TEST_F(VBETest, AFailedWriteLeavesNothingBehindAndReportsTheError) {
    auto project = vbe.VBProjects().AddFromFile((folder / "Tools/Tools.vbp").string());
    recorder.SubscribeAll(vbe);
    auto module = project->VBComponents().Item("basTools");
    module->CodeModule()->InsertLines(1, "' x");
    // A folder already bearing the target name makes the write fail. It is created before the
    // snapshot so that it does not count as a change.
    std::filesystem::create_directory(folder / "Tools/Taken.bas");
    auto before = folder.Snapshot();
    EXPECT_EQ(ErrorOf([&] { module->SaveAs("Taken.bas"); }), vb::err::PathFileAccessError);
    EXPECT_EQ(ProjectFolder::Changed(before, folder.Snapshot()), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Tools/Taken.bas"));
    EXPECT_TRUE(module->IsDirty());
    EXPECT_EQ(module->FileNames(1), (folder / "Tools/basTools.bas").string());
    // The sink is told of the failure as well as the caller: 75 is the path/file access error,
    // where a successful write reports 0.
    EXPECT_EQ(recorder.Take(), (Log{"RequestWriteFile Tools/Taken.bas", "AfterWriteFile Tools/Taken.bas 75"}));
}

TEST_F(VBETest, AFileReachedThroughALinkIsWrittenWhereItLives) {
    std::filesystem::rename(folder / "Tools/basTools.bas", folder / "basTools.real");
    std::filesystem::create_symlink(folder / "basTools.real", folder / "Tools/basTools.bas");
    auto project = vbe.VBProjects().AddFromFile((folder / "Tools/Tools.vbp").string());
    project->VBComponents().Item("basTools")->CodeModule()->InsertLines(1, "' x");
    project->Save();
    // The link must survive the save; putting a new file in its place would leave the real one
    // with the old text.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "Tools/basTools.bas"));
    EXPECT_EQ(ProjectFolder::Read(folder / "basTools.real"), "Attribute VB_Name = \"basTools\"\n' x\nOption Explicit\n");
}

TEST_F(VBETest, RemovingAProjectClosesItsFilesAndActivatesAnother) {
    vbe.VBProjects().AddFromFile((folder / "Suite.vbg").string());
    auto inventory = vbe.VBProjects().Item("Inventory");
    // Puts the active pane and the focus inside the project about to be removed, so that both must
    // be cleared with it.
    inventory->VBComponents().Item("frmMain")->CodeModule()->CodePane()->Show();
    recorder.SubscribeAll(vbe);
    inventory->VBComponents().Item("basMain")->CodeModule()->InsertLines(1, "' x");
    vbe.VBProjects().Remove(*inventory);
    Log log = recorder.Take();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "AfterCloseFile Inventory/frmMain.frm");
    EXPECT_EQ(log[2], "AfterCloseFile Inventory/modules/basmain.BAS dirty");
    // The other project becomes active before the removal is announced, so a sink hearing
    // ProjectRemoved already finds a new active project.
    EXPECT_EQ(log[log.size() - 2], "ProjectActivated Tools");
    EXPECT_EQ(log.back(), "ProjectRemoved Inventory");
    EXPECT_EQ(vbe.VBProjects().Count(), 1);
    EXPECT_EQ(vbe.ActiveCodePane(), nullptr);
    EXPECT_EQ(vbe.FocusWindow(), nullptr);
}

TEST_F(VBETest, ACodePaneShowsAsTheActivePaneAndKeepsItsSelectionInsideTheText) {
    EXPECT_EQ(vbe.Version(), "6.00");
    EXPECT_NE(vbe.MainWindow().HWnd(), 0);
    EXPECT_EQ(vbe.ActiveCodePane(), nullptr);
    auto project = vbe.VBProjects().AddFromFile((folder / "Tools/Tools.vbp").string());
    auto module = project->VBComponents().Item("clsTool")->CodeModule();
    auto pane = module->CodePane();
    EXPECT_EQ(pane, module->CodePane());
    EXPECT_EQ(pane->CodeModule(), module);
    pane->Show();
    EXPECT_EQ(vbe.ActiveCodePane(), pane);
    EXPECT_EQ(pane->Window().ClassName(), "VbaWindow");
    EXPECT_TRUE(pane->Window().Visible());
    EXPECT_EQ(vbe.FocusWindow(), &pane->Window());
    EXPECT_NE(pane->Window().HWnd(), vbe.MainWindow().HWnd());
    vbe.MainWindow().SetFocus();
    EXPECT_EQ(vbe.FocusWindow(), &vbe.MainWindow());

    // Lines: "Option Explicit", "", "Public Function Run() As Boolean", "    Run = True", "End Function"
    struct Case {
        long in[4];
        long out[4];
    };
    const Case cases[] = {
        {{3, 8, 3, 20}, {3, 8, 3, 20}},
        {{0, 0, 0, 0}, {1, 1, 1, 1}},
        {{2, 5, 2, 9}, {2, 1, 2, 1}},
        {{4, 3, 99, 99}, {4, 3, 5, 13}},
        {{5, 2, 1, 1}, {5, 2, 5, 2}},
    };
    for (const Case& c : cases) {
        pane->SetSelection(c.in[0], c.in[1], c.in[2], c.in[3]);
        long sl, sc, el, ec;
        pane->GetSelection(sl, sc, el, ec);
        EXPECT_EQ((std::vector<long>{sl, sc, el, ec}), (std::vector<long>(c.out, c.out + 4))) << c.in[0];
    }
    // The top line is held to the text as well: 50 becomes 5, the last line.
    pane->SetTopLine(50);
    EXPECT_EQ(pane->TopLine(), 5);
}

}  // namespace
