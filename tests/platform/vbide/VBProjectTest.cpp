/*
 * Exercises the Visual Basic project model end to end: projects are opened from real files on
 * disk, edited through the object model, saved, and the resulting bytes compared. A common pattern
 * is to open a project, take a snapshot of the folder, edit, save, and check which files changed,
 * so that a stray rewrite shows up as well as a missing one. Tests share the fixture's folder and
 * environment object, but gtest builds a new fixture for each test. Expected texts spell out line
 * endings, because keeping a file's own endings is part of what is checked. The last tests add a
 * small type library catalogue, which is installed before the project is opened.
 */
#include "platform/vbide/VBProject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/vb/Error.h"
#include "platform/vbide/ErrorOf.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/ProjectFolder.h"

using vbide::ComponentType;
using vbide::ProcKind;
using vbide::VBComponent;
using vbide::VBE;
using vbide::VBProject;
using vbide::test::ProjectFolder;

using vbide::test::ErrorOf;

namespace {

// Takes its argument by value, so the caller's list keeps its order. The sort is by byte, which
// puts capitals before small letters: "Tools/Tools.vbp" comes before "Tools/frmMain.frm", and
// expected lists must be written that way.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

class VBProjectTest : public testing::Test {
protected:
    // Joins a path relative to the test folder and adds the project to this fixture's environment,
    // so it also counts in vbe.VBProjects(). A vb::Error from loading passes through to the
    // caller, which the test for refused files relies on.
    std::shared_ptr<VBProject> Open(const std::string& relative) {
        return vbe.VBProjects().AddFromFile((folder / relative).string());
    }

    // Declared before the environment on purpose of lifetime: members are destroyed in reverse
    // order, so the environment goes first while the folder object still exists.
    ProjectFolder folder;
    VBE vbe;
};

// The paths in the table are spelled as on disk, which differs from the project file: the entry
// says Modules\basMain.bas while the file is modules/basmain.BAS. Loading therefore has to match
// letter case loosely, and FileNames must report the disk spelling.
TEST_F(VBProjectTest, OpensEveryComponentInProjectOrder) {
    auto project = Open("Inventory/Inventory.vbp");
    EXPECT_EQ(project->Name(), "Inventory");
    EXPECT_EQ(project->FileName(), (folder / "Inventory/Inventory.vbp").string());
    EXPECT_EQ(project->Type(), vbide::ProjectType::StandardExe);
    EXPECT_FALSE(project->IsDirty());
    EXPECT_EQ(vbe.ActiveVBProject(), project);

    struct Expected {
        std::string name;
        ComponentType type;
        std::string file;
        // Two when a companion file belongs to the component, such as frmMain.frx beside
        // frmMain.frm.
        int fileCount;
        // False for the related document and the resource file, which load but give a null
        // CodeModule.
        bool hasCode;
    };
    const std::vector<Expected> expected = {
        {"frmMain", ComponentType::VBForm, "Inventory/frmMain.frm", 2, true},
        {"frmAbout", ComponentType::VBForm, "Inventory/forms/FRMABOUT.frm", 1, true},
        {"basMain", ComponentType::StdModule, "Inventory/modules/basmain.BAS", 1, true},
        {"clsItem", ComponentType::ClassModule, "Inventory/clsItem.cls", 1, true},
        {"ctlGauge", ComponentType::UserControl, "Inventory/ctlGauge.ctl", 1, true},
        {"deInventory", ComponentType::ActiveXDesigner, "Inventory/deInventory.Dsr", 2, true},
        {"readme", ComponentType::RelatedDocument, "Inventory/readme.txt", 1, false},
        {"Inventory", ComponentType::ResFile, "Inventory/Inventory.RES", 1, false},
    };
    auto& components = project->VBComponents();
    // Fatal on a mismatch, since the loop below would otherwise ask for items past the end.
    ASSERT_EQ(components.Count(), static_cast<long>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        // The collection counts from 1, so row 0 of the table is Item(1) and row 7 is Item(8).
        auto component = components.Item(static_cast<long>(i) + 1);
        SCOPED_TRACE(expected[i].name);
        EXPECT_TRUE(component->IsLoaded()) << component->LoadError();
        EXPECT_EQ(component->Name(), expected[i].name);
        EXPECT_EQ(component->Type(), expected[i].type);
        EXPECT_EQ(component->FileNames(1), (folder / expected[i].file).string());
        EXPECT_EQ(component->FileCount(), expected[i].fileCount);
        EXPECT_EQ(component->CodeModule() != nullptr, expected[i].hasCode);
        EXPECT_FALSE(component->IsDirty());
    }
    // Lookup by name ignores case, but the component keeps its own spelling.
    EXPECT_EQ(components.Item("FRMABOUT")->Name(), "frmAbout");
    EXPECT_EQ(components.Item(1)->FileNames(2), (folder / "Inventory/frmMain.frx").string());
    EXPECT_EQ(ErrorOf([&] { components.Item("Nothing"); }), vb::err::SubscriptOutOfRange);
    // Nine is one past the eight components, so this checks the upper bound exactly.
    EXPECT_EQ(ErrorOf([&] { components.Item(9); }), vb::err::SubscriptOutOfRange);

    auto frmMain = components.Item("frmMain")->CodeModule();
    EXPECT_EQ(frmMain->Lines(1, 1), "Option Explicit");
    // The hidden `Attribute mTimer.VB_VarHelpID` line takes no line number.
    EXPECT_EQ(frmMain->ProcBodyLine("Form_Load", ProcKind::Proc), 14);
    // The start line counts the lines above the declaration that belong to the procedure, so it is
    // two less than the body line here.
    EXPECT_EQ(frmMain->ProcStartLine("Form_Load", ProcKind::Proc), 12);
    EXPECT_EQ(frmMain->Members()->Item("mTimer").CodeLocation(), 5);
    EXPECT_EQ(frmMain->Lines(6, 1), "");
    auto basMain = components.Item("basMain")->CodeModule();
    EXPECT_EQ(basMain->ProcBodyLine("LastOne", ProcKind::Proc), 44);
    EXPECT_EQ(basMain->ProcStartLine("LastOne", ProcKind::Proc), 42);
    EXPECT_EQ(basMain->ProcCountLines("LastOne", ProcKind::Proc), 9);
    EXPECT_EQ(basMain->Members()->Item("Counter").Scope(), vbide::Scope::Private);
}

// No catalogue is installed here, so what is reported for the ADO and control libraries comes from
// the project file and from built-in knowledge.
TEST_F(VBProjectTest, ReadsReferencesAndToolboxComponents) {
    auto project = Open("Inventory/Inventory.vbp");
    auto& references = project->References();
    ASSERT_EQ(references.Count(), 5);
    EXPECT_TRUE(references.Item(1).BuiltIn());
    EXPECT_EQ(references.Item(1).Name(), "VBA");
    EXPECT_TRUE(references.Item(2).BuiltIn());
    const auto& ado = references.Item(4);
    EXPECT_FALSE(ado.BuiltIn());
    EXPECT_EQ(ado.Guid(), "{2A75196C-D9EB-4129-B803-931327F72D5C}");
    EXPECT_EQ(ado.Major(), 2);
    EXPECT_EQ(ado.Minor(), 8);
    EXPECT_EQ(ado.Description(), "Microsoft ActiveX Data Objects 2.8 Library");
    // The path is returned as the project file writes it, relative and with backslashes, not
    // resolved against the project's folder.
    EXPECT_EQ(ado.FullPath(), "..\\..\\..\\..\\Program Files (x86)\\Common Files\\System\\ado\\msado15.dll");
    EXPECT_TRUE(ado.IsBroken());  // a Windows path the machine's catalogue does not know
    EXPECT_EQ(ado.Name(), "ADODB");  // known by its GUID, whatever the machine registers
    EXPECT_FALSE(references.Item(1).IsBroken());
    // The control library of the Object= entry, at the file the entry names while the machine's
    // catalogue does not know it.
    const auto& controls = references.Item(5);
    EXPECT_EQ(controls.Guid(), "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}");
    EXPECT_EQ(controls.Major(), 2);
    EXPECT_EQ(controls.FullPath(), "MSCOMCTL.OCX");

    // The control library is listed twice over: as reference 5 above and as a toolbox entry here,
    // where the version is the text "2.0" instead of separate numbers.
    auto toolbox = project->ToolboxComponents();
    ASSERT_EQ(toolbox.size(), 1u);
    EXPECT_EQ(toolbox[0].guid, "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}");
    EXPECT_EQ(toolbox[0].version, "2.0");
    EXPECT_EQ(toolbox[0].fileName, "MSCOMCTL.OCX");
}

TEST_F(VBProjectTest, SavingWithoutEditsLeavesEveryFileByteIdentical) {
    // Opening the group file loads both of its projects into the same collection.
    vbe.VBProjects().AddFromFile((folder / "Suite.vbg").string());
    ASSERT_EQ(vbe.VBProjects().Count(), 2);
    auto before = folder.Snapshot();
    for (const auto& project : vbe.VBProjects()) {
        for (const auto& component : project->VBComponents()) {
            // Components without a code module have nothing to compare as text; the snapshot at
            // the end still covers their files.
            if (!component->CodeModule()) continue;
            SCOPED_TRACE(component->Name());
            // Compares the generated text directly, because Save leaves an unchanged component's
            // file alone and so could not show that writing it out would reproduce the same bytes.
            EXPECT_EQ(component->Serialize(), ProjectFolder::Read(component->FileNames(1)));
        }
        project->Save();
    }
    // An empty list means that no file was rewritten, added or removed in a way the snapshots can
    // tell apart, project files included.
    EXPECT_EQ(ProjectFolder::Changed(before, folder.Snapshot()), std::vector<std::string>{});
}

TEST_F(VBProjectTest, AnEditRewritesOnlyItsFileKeepingItsLineEndings) {
    auto project = Open("Inventory/Inventory.vbp");
    auto before = folder.Snapshot();
    auto about = project->VBComponents().Item("frmAbout");
    about->CodeModule()->InsertLines(3, "' shown from the Help menu");
    EXPECT_TRUE(about->IsDirty());
    EXPECT_TRUE(project->IsDirty());
    project->Save();
    EXPECT_FALSE(project->IsDirty());
    auto after = folder.Snapshot();
    // The project file is absent from the list: editing code makes the project dirty, but its own
    // entries have not changed.
    EXPECT_EQ(ProjectFolder::Changed(before, after), std::vector<std::string>{"Inventory/forms/FRMABOUT.frm"});
    std::string original = before["Inventory/forms/FRMABOUT.frm"].bytes;
    std::string expected = original;
    // This file ends its lines with a bare line feed, so the inserted line must too. If the search
    // text were missing, insert would throw std::out_of_range rather than build a wrong
    // expectation.
    expected.insert(expected.find("Private Sub Form_Load"), "' shown from the Help menu\n");
    EXPECT_EQ(after["Inventory/forms/FRMABOUT.frm"].bytes, expected);
}

TEST_F(VBProjectTest, HiddenAttributesStayWithTheirProcedureThroughEdits) {
    auto project = Open("Inventory/Inventory.vbp");
    auto item = project->VBComponents().Item("clsItem");
    auto code = item->CodeModule();
    // Several lines come back joined by carriage return and line feed, with none after the last
    // line.
    EXPECT_EQ(code->Lines(9, 2), "' The item code\r\nPublic Property Get Code() As String");
    long body = code->ProcBodyLine("Code", ProcKind::Get);
    // Replaces just the visible declaration. The attribute lines stored beneath it in the file
    // cannot be seen from the code module and have to stay attached to the new text.
    code->ReplaceLine(body, "Public Property Get Code() As String ' the key");
    // Both arguments are worked out before the deletion starts, so they describe the same state of
    // the module. Start line and count together cover the whole procedure, including the lines
    // above its declaration.
    code->DeleteLines(code->ProcStartLine("Owner", ProcKind::Set), code->ProcCountLines("Owner", ProcKind::Set));
    project->Save();
    std::string text = ProjectFolder::Read(folder / "Inventory/clsItem.cls");
    // The attributes must sit between the edited declaration and the first line of the body, which
    // is where the file format keeps them.
    EXPECT_NE(text.find("Public Property Get Code() As String ' the key\r\nAttribute Code.VB_UserMemId = 0\r\n"
                        "Attribute Code.VB_Description = \"The item code\"\r\n    Code = mCode"),
              std::string::npos);
    EXPECT_EQ(text.find("Property Set Owner"), std::string::npos);
    // Attributes of a variable follow its declaration in the same way and must survive edits made
    // elsewhere in the module.
    EXPECT_NE(text.find("Public Tag As Variant\r\nAttribute Tag.VB_VarUserMemId = 1073938432\r\n"), std::string::npos);
}

TEST_F(VBProjectTest, DamagedComponentsAreMarkedNotLoadedAndNeverWritten) {
    auto project = Open("Damaged/Damaged.vbp");
    auto& components = project->VBComponents();
    // Components that fail to load still take a place in the collection: three broken ones, plus
    // basNotes and basGood.
    ASSERT_EQ(components.Count(), 5);
    struct Expected {
        std::string name;
        std::string message;
    };
    const std::vector<Expected> broken = {
        {"frmCut", "cut short"},
        {"basGone", "File not found"},
        {"basPicture", "binary"},
    };
    for (const auto& b : broken) {
        SCOPED_TRACE(b.name);
        // A component that failed to load can still be found by name, as long as no loaded one
        // holds that name.
        auto component = components.Item(b.name);
        EXPECT_FALSE(component->IsLoaded());
        EXPECT_NE(component->LoadError().find(b.message), std::string::npos) << component->LoadError();
        EXPECT_EQ(component->CodeModule(), nullptr);
        // Saving onto its own path is refused, so the bytes that could not be read are not
        // replaced by an empty or partial module.
        EXPECT_EQ(ErrorOf([&] { component->SaveAs(component->FileNames(1)); }), vb::err::PathFileAccessError);
    }
    // A text listed as a module, without a VB_Name line, is a module of that name, as in the IDE.
    EXPECT_TRUE(components.Item("basNotes")->IsLoaded());
    EXPECT_EQ(components.Item("basNotes")->CodeModule()->Lines(1, 2), "Shopping list\r\n- milk");
    auto before = folder.Snapshot();
    components.Item("basGood")->CodeModule()->InsertLines(2, "' checked");
    // The project can be saved while some components are broken: just the edited module is
    // written, and the damaged files stay as they were.
    project->Save();
    EXPECT_EQ(ProjectFolder::Changed(before, folder.Snapshot()), std::vector<std::string>{"Damaged/basGood.bas"});
}

// A standard module whose file has no `Attribute VB_Name` line, listed by two projects under two
// names: each loads it under the name its entry gives, and sees its procedures and text. A save
// that leaves it unchanged leaves its file alone; an edit is written without adding a name line
// (so the other project still names it as it did); a rename writes the line, first, as the IDE.
TEST_F(VBProjectTest, AModuleWithoutItsNameLineIsNamedByItsEntryAndWrittenAsItWas) {
    const std::string constants = "Option Explicit\n\nPublic Const LIMIT = 10\n\nPublic Function Twice(ByVal x As Long) As Long\n"
                                  "    Twice = 2 * x\nEnd Function\n";
    // Binary mode keeps the line endings as given on every platform. The unnamed stream is
    // destroyed at the end of the statement, so the file is flushed and closed before the project
    // is opened.
    std::ofstream(folder / "Damaged/Constants.bas", std::ios::binary) << constants;
    std::ofstream(folder / "Damaged/One.vbp", std::ios::binary)
        << "Type=Exe\r\nModule=modConst; Constants.bas\r\nModule=basGood; basGood.bas\r\nName=\"One\"\r\n";
    std::ofstream(folder / "Damaged/Two.vbp", std::ios::binary) << "Type=Exe\r\nModule=modLimits; Constants.bas\r\nName=\"Two\"\r\n";
    auto one = Open("Damaged/One.vbp");
    auto two = Open("Damaged/Two.vbp");
    auto module = one->VBComponents().Item("modConst");
    ASSERT_TRUE(module->IsLoaded()) << module->LoadError();
    EXPECT_EQ(two->VBComponents().Item("modLimits")->CodeModule()->CountOfLines(), 7);
    auto code = module->CodeModule();
    EXPECT_EQ(code->ProcBodyLine("Twice", ProcKind::Proc), 5);
    // Find takes the range by reference and writes the match back into it: line goes in as 1 and
    // comes out as 3. Column 100 lies beyond the end of the last line, so the whole module is
    // searched.
    long line = 1, column = 1, endLine = 7, endColumn = 100;
    EXPECT_TRUE(code->Find("LIMIT", line, column, endLine, endColumn, true, false, false));
    EXPECT_EQ(line, 3);
    EXPECT_FALSE(module->IsDirty());

    const std::string vbp = ProjectFolder::Read(folder / "Damaged/One.vbp");
    // Edits a different module so that the save has real work to do, while the file without a name
    // line must remain untouched.
    one->VBComponents().Item("basGood")->CodeModule()->InsertLines(1, "' other");
    one->Save();
    EXPECT_EQ(ProjectFolder::Read(folder / "Damaged/Constants.bas"), constants);

    code->InsertLines(4, "Public Const FLOOR = 1");
    one->Save();
    std::string edited = constants;
    edited.insert(edited.find("LIMIT = 10\n") + 11, "Public Const FLOOR = 1\n");
    EXPECT_EQ(ProjectFolder::Read(folder / "Damaged/Constants.bas"), edited);
    EXPECT_EQ(ProjectFolder::Read(folder / "Damaged/One.vbp"), vbp);

    // Unlike a code edit, a rename changes both files: the module gains its name line, with the
    // file's own bare line feed, and the project entry takes the new name but keeps its path.
    module->SetName("modValues");
    one->Save();
    EXPECT_EQ(ProjectFolder::Read(folder / "Damaged/Constants.bas"), "Attribute VB_Name = \"modValues\"\n" + edited);
    EXPECT_NE(ProjectFolder::Read(folder / "Damaged/One.vbp").find("Module=modValues; Constants.bas\r\n"), std::string::npos);
}

TEST_F(VBProjectTest, AFileThatIsNoProjectIsRefusedWithItsReason) {
    // The last case gives its length explicitly because the text contains a zero byte, at which a
    // plain literal would stop: 8 characters, 2 for the line ending and 3 binary bytes make 13.
    const std::pair<std::string, std::string> cases[] = {
        {"", "it is empty"},
        {"\r\n  \r\n", "it is empty"},
        {"Shopping list\r\n- milk\r\n", "it has no Type= line"},
        {"Name=\"NoType\"\r\nModule=basGood; basGood.bas\r\n", "it has no Type= line"},
        {std::string("Type=Exe\r\n\0\x01\x02", 13), "it holds binary data"},
    };
    for (const auto& [bytes, reason] : cases) {
        SCOPED_TRACE(reason);
        std::ofstream(folder / "Damaged/Odd.vbp", std::ios::binary) << bytes;
        // Written as try and catch because the description is checked as well as the number.
        try {
            Open("Damaged/Odd.vbp");
            ADD_FAILURE() << "opened";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), vb::err::PathFileAccessError);
            EXPECT_NE(e.Description().find("is not a Visual Basic project: " + reason), std::string::npos)
                << e.Description();
        }
        // A refused file must not leave a half-loaded project in the collection. The fixture is
        // shared by all the cases in the loop, so a leftover would also show up in the later ones.
        EXPECT_EQ(vbe.VBProjects().Count(), 0);
    }
}

TEST_F(VBProjectTest, AFileListedTwiceIsLoadedOnceAndSaid) {
    std::ofstream(folder / "Damaged/Twice.vbp", std::ios::binary)
        << "Type=Exe\r\nModule=basGood; basGood.bas\r\nModule=basGood; .\\basGood.bas\r\nName=\"Twice\"\r\n";
    auto project = Open("Damaged/Twice.vbp");
    ASSERT_EQ(project->VBComponents().Count(), 1);
    ASSERT_EQ(project->LoadNotes().size(), 1u);
    EXPECT_NE(project->LoadNotes()[0].find("basGood.bas' is listed more than once; it was loaded once"),
              std::string::npos)
        << project->LoadNotes()[0];
    const std::string before = ProjectFolder::Read(folder / "Damaged/basGood.bas");
    project->VBComponents().Item("basGood")->CodeModule()->InsertLines(1, "' once");
    project->Save();
    std::string expected = before;
    expected.insert(before.find('\n') + 1, "' once\r\n");
    EXPECT_EQ(ProjectFolder::Read(folder / "Damaged/basGood.bas"), expected);
}

// Three classes of one name in three folders, as a real project had them, and a form whose
// name differs only in letter case from a module's: as in the IDE, the first of each name loads,
// the others stay not loaded with the IDE's reason, and every name reaches the one loaded.
TEST_F(VBProjectTest, ComponentsOfANameInUseAreNotLoaded) {
    // Creates the folders first, because an output stream does not create them and would fail
    // without an exception.
    const auto write = [&](const std::string& relative, const std::string& bytes) {
        std::filesystem::create_directories((folder / relative).parent_path());
        std::ofstream(folder / relative, std::ios::binary) << bytes;
    };
    // The three copies are alike except for the folder in the comment, which later shows which
    // copy was loaded.
    const auto record = [](const std::string& folderName) {
        return "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"clsRecord\"\r\n"
               "Option Explicit\r\n' the record of " + folderName + "\r\n";
    };
    write("Alike/Orders/clsRecord.cls", record("Orders"));
    write("Alike/Stock/clsRecord.cls", record("Stock"));
    write("Alike/Staff/clsRecord.cls", record("Staff"));
    write("Alike/basReport.bas", "Attribute VB_Name = \"basReport\"\r\nOption Explicit\r\n");
    write("Alike/frmReport.frm", "VERSION 5.00\r\nBegin VB.Form BASREPORT\r\n   Caption = \"Report\"\r\nEnd\r\n"
                                 "Attribute VB_Name = \"BASREPORT\"\r\nOption Explicit\r\n");
    // Entry order decides who wins. Orders is 1, basReport is 2, Stock is 3, the form is 4 and
    // Staff is 5, so 1 and 2 load and the other three are refused. The form's entry carries no
    // name, so the clash is found from the name inside its file.
    write("Alike/Alike.vbp", "Type=Exe\r\nClass=clsRecord; Orders\\clsRecord.cls\r\nModule=basReport; basReport.bas\r\n"
                             "Class=clsRecord; Stock\\clsRecord.cls\r\nForm=frmReport.frm\r\n"
                             "Class=clsRecord; Staff\\clsRecord.cls\r\nName=\"Alike\"\r\n");
    auto project = Open("Alike/Alike.vbp");
    auto& components = project->VBComponents();
    ASSERT_EQ(components.Count(), 5);
    for (const long index : {1L, 2L}) EXPECT_TRUE(components.Item(index)->IsLoaded()) << index;
    for (const auto& [index, file] : std::vector<std::pair<long, std::string>>{
             {3, "Alike/Stock/clsRecord.cls"}, {4, "Alike/frmReport.frm"}, {5, "Alike/Staff/clsRecord.cls"}}) {
        SCOPED_TRACE(file);
        auto refused = components.Item(index);
        EXPECT_FALSE(refused->IsLoaded());
        EXPECT_EQ(refused->LoadError(), "'" + (folder / file).string() +
                                            "' could not be loaded: Name conflicts with existing module, project, or object library");
        EXPECT_EQ(refused->CodeModule(), nullptr);
    }
    // Compares the objects themselves, not just their names: the name must lead to the loaded
    // component and not to one of its refused namesakes.
    EXPECT_EQ(components.Item("CLSRECORD"), components.Item(1));
    EXPECT_NE(components.Item("clsRecord")->CodeModule()->Lines(2, 1).find("Orders"), std::string::npos);
    EXPECT_EQ(components.Item("basreport"), components.Item(2));

    auto before = folder.Snapshot();
    components.Item("clsRecord")->CodeModule()->InsertLines(2, "' checked");
    project->Save();
    EXPECT_EQ(ProjectFolder::Changed(before, folder.Snapshot()), std::vector<std::string>{"Alike/Orders/clsRecord.cls"})
        << "the project file keeps every entry; a component not loaded is never written";
}

// The first of two entries of one name naming a missing file: the second loads, and the name
// reaches it.
TEST_F(VBProjectTest, AComponentWhoseFirstNamesakeIsMissingLoads) {
    // A name is taken by a component that loads, not by the first entry that lists it. Otherwise
    // the missing file under Old would block the good one.
    std::ofstream(folder / "Damaged/Namesake.vbp", std::ios::binary)
        << "Type=Exe\r\nModule=basGood; Old\\basGood.bas\r\nModule=basGood; basGood.bas\r\nName=\"Namesake\"\r\n";
    auto project = Open("Damaged/Namesake.vbp");
    auto& components = project->VBComponents();
    ASSERT_EQ(components.Count(), 2);
    EXPECT_FALSE(components.Item(1L)->IsLoaded());
    EXPECT_TRUE(components.Item(2L)->IsLoaded()) << components.Item(2L)->LoadError();
    EXPECT_EQ(components.Item("basGood"), components.Item(2L));
}

// Default names are numbered separately for each kind, so two modules, a class and a form become
// Module1, Module2, Class1 and Form1.
TEST_F(VBProjectTest, AddedComponentsTakeTheNextDefaultNameAndAFileOnSave) {
    auto project = Open("Inventory/Inventory.vbp");
    auto& components = project->VBComponents();
    auto module1 = components.Add(ComponentType::StdModule);
    auto module2 = components.Add(ComponentType::StdModule);
    auto class1 = components.Add(ComponentType::ClassModule);
    auto form1 = components.Add(ComponentType::VBForm);
    EXPECT_EQ(module1->Name(), "Module1");
    EXPECT_EQ(module2->Name(), "Module2");
    EXPECT_EQ(class1->Name(), "Class1");
    EXPECT_EQ(form1->Name(), "Form1");
    // An added component has no path until the project is saved, when the file name is formed from
    // the name it has by then.
    EXPECT_EQ(module1->FileNames(1), "");
    EXPECT_TRUE(project->IsDirty());
    // Resource files are not a kind that Add can create.
    EXPECT_EQ(ErrorOf([&] { components.Add(ComponentType::ResFile); }), vb::err::InvalidProcedureCall);

    // Removed before it was ever saved, so no Module2.bas may appear on disk.
    components.Remove(*module2);
    module1->SetName("basExport");
    module1->CodeModule()->AddFromString("Public Sub Export()\r\nEnd Sub\r\n");
    project->Save();
    EXPECT_EQ(ProjectFolder::Read(folder / "Inventory/basExport.bas"),
              "Attribute VB_Name = \"basExport\"\r\nPublic Sub Export()\r\nEnd Sub\r\n");
    EXPECT_EQ(module1->FileNames(1), (folder / "Inventory/basExport.bas").string());
    std::string vbp = ProjectFolder::Read(folder / "Inventory/Inventory.vbp");
    // Each new entry follows the existing entry of its own kind instead of going at the end, and
    // the old entries keep their spelling, Modules\basMain.bas included.
    EXPECT_NE(vbp.find("Module=basMain; Modules\\basMain.bas\r\nModule=basExport; basExport.bas\r\n"
                       "Class=clsItem; clsItem.cls\r\nClass=Class1; Class1.cls\r\n"),
              std::string::npos);
    EXPECT_NE(vbp.find("Form=Forms\\frmAbout.frm\r\nForm=Form1.frm\r\n"), std::string::npos);
    EXPECT_NE(ProjectFolder::Read(folder / "Inventory/Form1.frm").find("Begin VB.Form Form1 \r\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "Inventory/Module2.bas"));
    // A result of 0 means no error was raised. The clash check ignores case, so it has to leave
    // out the component being renamed.
    EXPECT_EQ(ErrorOf([&] { module1->SetName("BASEXPORT"); }), 0);  // its own name in another case
    EXPECT_EQ(ErrorOf([&] { module1->SetName("readme"); }), 32813);  // the related document's name
}

TEST_F(VBProjectTest, NewComponentDoesNotOverwriteAFileOfItsName) {
    auto project = Open("Damaged/Damaged.vbp");
    auto module = project->VBComponents().Add(ComponentType::StdModule);
    module->SetName("basNotes2");
    // The file appears after the component was named, so the clash can be found only when saving.
    std::filesystem::copy_file(folder / "Damaged/basNotes.bas", folder / "Damaged/basNotes2.bas");
    EXPECT_EQ(ErrorOf([&] { project->Save(); }), vb::err::FileAlreadyExists);
    // The save must fail before writing, leaving the copied file's content intact.
    EXPECT_EQ(ProjectFolder::Read(folder / "Damaged/basNotes2.bas"), ProjectFolder::Read(folder / "Damaged/basNotes.bas"));
}

TEST_F(VBProjectTest, RenamingChecksTheNameAndFollowsItThroughTheFiles) {
    auto project = Open("Inventory/Inventory.vbp");
    auto& components = project->VBComponents();
    auto basMain = components.Item("basMain");
    // Names in use are refused whatever their letter case, whether held by another component, the
    // project itself or a referenced library.
    EXPECT_EQ(ErrorOf([&] { basMain->SetName("CLSITEM"); }), 32813);
    EXPECT_EQ(ErrorOf([&] { basMain->SetName("inventory"); }), 32813);  // the project
    EXPECT_EQ(ErrorOf([&] { basMain->SetName("VBA"); }), 32813);        // a library
    EXPECT_EQ(ErrorOf([&] { basMain->SetName("1bad"); }), vb::err::InvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { basMain->SetName("has space"); }), vb::err::InvalidPropertyValue);
    // Forty characters is the longest name accepted: 41 is refused here and 40 passes on the next
    // line. That second call really renames the module, so its name is the long one until the next
    // SetName.
    EXPECT_EQ(ErrorOf([&] { basMain->SetName(std::string(41, 'a')); }), vb::err::InvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { basMain->SetName(std::string(40, 'a')); }), 0);
    basMain->SetName("basShared");
    components.Item("frmMain")->SetName("frmStart");
    auto before = folder.Snapshot();
    project->Save();
    auto after = folder.Snapshot();
    // Files keep their names on disk when a component is renamed; what changes is the name written
    // inside them and in the project file.
    EXPECT_EQ(Sorted(ProjectFolder::Changed(before, after)),
              (std::vector<std::string>{"Inventory/Inventory.vbp", "Inventory/frmMain.frm", "Inventory/modules/basmain.BAS"}));
    const std::string& vbp = after["Inventory/Inventory.vbp"].bytes;
    EXPECT_NE(vbp.find("\r\nModule=basShared; Modules\\basMain.bas\r\n"), std::string::npos);
    // The startup setting refers to the form by name, so it has to follow the rename or it would
    // point at nothing.
    EXPECT_NE(vbp.find("\r\nStartup=\"frmStart\"\r\n"), std::string::npos);
    // Searching backwards from position 0 can match just at the very start, which makes this a
    // test that the file begins with the line.
    EXPECT_EQ(after["Inventory/modules/basmain.BAS"].bytes.rfind("Attribute VB_Name = \"basShared\"\r\n", 0), 0u);
    const std::string& form = after["Inventory/frmMain.frm"].bytes;
    EXPECT_NE(form.find("\r\nBegin VB.Form frmStart \r\n"), std::string::npos);
    EXPECT_NE(form.find("\r\nAttribute VB_Name = \"frmStart\"\r\n"), std::string::npos);
}

TEST_F(VBProjectTest, ComponentPropertiesAreExtKeyAttributes) {
    auto project = Open("Inventory/Inventory.vbp");
    auto form = project->VBComponents().Item("frmMain");
    EXPECT_EQ(form->ReadProperty("WizardManager"), "Sample");
    // Property names are matched with case, unlike component names. A property that is not there
    // reads as empty text, not as an error.
    EXPECT_EQ(form->ReadProperty("wizardmanager"), "");
    EXPECT_EQ(form->ReadProperty("WizardSteps"), "");
    form->WriteProperty("WizardSteps", "3");
    // Writing a value that is already there must not add a second line, which would break the
    // exact sequence expected below.
    form->WriteProperty("WizardManager", "Sample");  // unchanged value
    form->WriteProperty("Quote", "say \"hi\"");
    EXPECT_EQ(form->ReadProperty("WizardSteps"), "3");
    EXPECT_EQ(form->ReadProperty("Quote"), "say \"hi\"");
    project->Save();
    std::string text = ProjectFolder::Read(folder / "Inventory/frmMain.frm");
    // Properties are stored as hidden attributes in the order they were first written, ending
    // right before the code. Quotes inside a value are doubled, so say "hi" is stored as "say
    // ""hi""".
    EXPECT_NE(text.find("Attribute VB_Ext_KEY = \"WizardManager\" ,\"Sample\"\r\n"
                        "Attribute VB_Ext_KEY = \"WizardSteps\" ,\"3\"\r\n"
                        "Attribute VB_Ext_KEY = \"Quote\" ,\"say \"\"hi\"\"\"\r\nOption Explicit\r\n"),
              std::string::npos);
    EXPECT_EQ(form->CodeModule()->Lines(1, 1), "Option Explicit");
}

}  // namespace

namespace {

// A machine that knows two type libraries.
class TwoLibraries : public vbide::TypeLibCatalog {
public:
    // All three values must match exactly, so another version of a known library counts as
    // unknown. The result is a copy, and an empty optional means not registered.
    std::optional<vbide::TypeLibInfo> ByGuid(const std::string& guid, int major, int minor) const override {
        for (const auto& info : known_)
            if (info.guid == guid && info.major == major && info.minor == minor) return info;
        return std::nullopt;
    }
    // Compares the whole path, including letter case; a bare file name does not match.
    std::optional<vbide::TypeLibInfo> ByPath(const std::string& path) const override {
        for (const auto& info : known_)
            if (info.fullPath == path) return info;
        return std::nullopt;
    }

private:
    // The rows are filled by position, so their order must stay in step with the fields of
    // TypeLibInfo.
    std::vector<vbide::TypeLibInfo> known_ = {
        {"{420B2830-E718-11CF-893D-00A0C9054228}", 1, 0, "Scripting", "Microsoft Scripting Runtime",
         "C:\\Windows\\SysWOW64\\scrrun.dll"},
        {"{86CF1D34-0C5F-11D2-A9FC-0000F8754DA1}", 2, 0, "MSComCtl2", "Microsoft Windows Common Controls-2 6.0",
         "C:\\Windows\\SysWOW64\\MSCOMCT2.OCX"},
    };
};

TEST_F(VBProjectTest, ReferencesAreAddedAndRemovedThroughTheProjectFile) {
    // Installed before the project is opened, so that its references are read with these two
    // libraries known.
    vbe.SetTypeLibCatalog(std::make_shared<TwoLibraries>());
    auto project = Open("Inventory/Inventory.vbp");
    auto& references = project->References();
    auto& scripting = references.AddFromGuid("{420B2830-E718-11CF-893D-00A0C9054228}", 1, 0);
    EXPECT_EQ(scripting.Name(), "Scripting");
    EXPECT_FALSE(scripting.IsBroken());
    EXPECT_EQ(references.Count(), 6);
    // Compares addresses: looking up by name, whatever the case, must reach the same entry that
    // AddFromGuid returned.
    EXPECT_EQ(&references.Item("scripting"), &scripting);
    // A library already referenced is refused, and a GUID the catalogue does not know fails with a
    // different number.
    EXPECT_EQ(ErrorOf([&] { references.AddFromGuid("{420B2830-E718-11CF-893D-00A0C9054228}", 1, 0); }), 32813);
    EXPECT_EQ(ErrorOf([&] { references.AddFromGuid("{00000000-0000-0000-0000-000000000001}", 1, 0); }), -2147319779);
    // The first reference is built in, and built-in references cannot be removed.
    EXPECT_EQ(ErrorOf([&] { references.Remove(references.Item(1)); }), vb::err::InvalidProcedureCall);
    auto& tools = references.AddFromFile((folder / "Tools/Tools.vbp").string());
    EXPECT_EQ(tools.Type(), vbide::ReferenceKind::Project);
    references.Remove(references.Item(4));  // ADO
    project->AddToolboxProgID("{86CF1D34-0C5F-11D2-A9FC-0000F8754DA1}", "C:\\Windows\\SysWOW64\\MSCOMCT2.OCX");
    // The library added to the toolbox is a reference too, named and placed as registered.
    EXPECT_EQ(references.Item(references.Count()).Name(), "MSComCtl2");
    EXPECT_EQ(references.Item(references.Count()).FullPath(), "C:\\Windows\\SysWOW64\\MSCOMCT2.OCX");
    // The GUID identifies the library, so a second add is refused even under another file name.
    EXPECT_EQ(ErrorOf([&] { project->AddToolboxProgID("{86CF1D34-0C5F-11D2-A9FC-0000F8754DA1}", "x.ocx"); }), 32813);
    EXPECT_EQ(project->ToolboxComponents().size(), 2u);
    auto before = folder.Snapshot();
    project->Save();
    auto after = folder.Snapshot();
    EXPECT_EQ(ProjectFolder::Changed(before, after), std::vector<std::string>{"Inventory/Inventory.vbp"});
    const std::string& vbp = after["Inventory/Inventory.vbp"].bytes;
    // The search from position 0 checks that the file starts with this block. The ADO line is
    // gone, the other project is written as a relative path, and the new control library is
    // written by file name alone even though its registered path is known.
    EXPECT_EQ(vbp.rfind(
                  "Type=Exe\r\n"
                  "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#..\\..\\..\\..\\Windows\\SysWOW64\\stdole2.tlb#OLE Automation\r\n"
                  "Object={831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0; MSCOMCTL.OCX\r\n"
                  "Reference=*\\G{420B2830-E718-11CF-893D-00A0C9054228}#1.0#0#C:\\Windows\\SysWOW64\\scrrun.dll#Microsoft Scripting Runtime\r\n"
                  "Reference=*\\A..\\Tools\\Tools.vbp\r\n"
                  "Object={86CF1D34-0C5F-11D2-A9FC-0000F8754DA1}#2.0#0; MSCOMCT2.OCX\r\n"
                  "Form=frmMain.frm\r\n",
                  0),
              0u)
        << "references and control libraries in one sequence, new ones last";
    // Reopened, the References list has the order the session had.
    auto names = [](const vbide::References& list) {
        std::vector<std::string> all;
        for (long i = 1; i <= list.Count(); ++i) all.push_back(list.Item(i).Name() + " " + list.Item(i).Guid());
        return all;
    };
    const auto session = names(references);
    // A second environment has nothing in memory from the first, so the list it shows comes from
    // the saved file. It needs the same catalogue, or names could resolve differently.
    VBE other;
    other.SetTypeLibCatalog(std::make_shared<TwoLibraries>());
    auto reopened = other.VBProjects().AddFromFile((folder / "Inventory/Inventory.vbp").string());
    EXPECT_EQ(names(reopened->References()), session);
}

TEST_F(VBProjectTest, SaveAsWritesTheProjectFileElsewhereWithEntriesFromThere) {
    auto project = Open("Inventory/Inventory.vbp");
    std::string original = ProjectFolder::Read(folder / "Inventory/Inventory.vbp");
    std::filesystem::create_directory(folder / "Inventory/copy");
    // Saving elsewhere moves the project, not its components: the project now belongs to the new
    // path, the old project file is untouched and entries point back to the files where they are.
    project->SaveAs((folder / "Inventory/copy/Inventory2.vbp").string());
    EXPECT_EQ(project->FileName(), (folder / "Inventory/copy/Inventory2.vbp").string());
    EXPECT_FALSE(project->IsDirty());
    EXPECT_EQ(ProjectFolder::Read(folder / "Inventory/Inventory.vbp"), original);
    std::string copy = ProjectFolder::Read(folder / "Inventory/copy/Inventory2.vbp");
    // Entries are rebuilt from the real file paths, so they take the disk spelling,
    // forms\FRMABOUT.frm, where the original entry said Forms\frmAbout.frm.
    EXPECT_NE(copy.find("\r\nForm=..\\frmMain.frm\r\nForm=..\\forms\\FRMABOUT.frm\r\n"
                        "Module=basMain; ..\\modules\\basmain.BAS\r\n"),
              std::string::npos);
    EXPECT_NE(copy.find("\r\nResFile32=\"..\\Inventory.RES\"\r\n"), std::string::npos);

    // The copy opens with every component where it was.
    VBE other;
    auto reopened = other.VBProjects().AddFromFile((folder / "Inventory/copy/Inventory2.vbp").string());
    for (const auto& component : reopened->VBComponents()) EXPECT_TRUE(component->IsLoaded()) << component->Name();

    auto module = project->VBComponents().Item("basMain");
    // A bare file name is resolved against the project's current folder, which is now the copy
    // folder and not the one the module came from.
    module->SaveAs("basMain2.bas");
    EXPECT_EQ(module->FileNames(1), (folder / "Inventory/copy/basMain2.bas").string());
    // The component's new path has to reach its entry in the project file, so the project is dirty
    // until it is saved.
    EXPECT_TRUE(project->IsDirty());
    project->Save();
    EXPECT_NE(ProjectFolder::Read(folder / "Inventory/copy/Inventory2.vbp").find("\r\nModule=basMain; basMain2.bas\r\n"),
              std::string::npos);
}

TEST_F(VBProjectTest, ANewProjectIsSavedWithSaveAs) {
    auto project = vbe.VBProjects().Add(vbide::ProjectType::ActiveXDll);
    EXPECT_EQ(project->Name(), "Project1");
    EXPECT_EQ(project->FileName(), "");
    EXPECT_EQ(vbe.ActiveVBProject(), project);
    project->VBComponents().Add(ComponentType::ClassModule);
    // A project that was never saved has no path to write to, so Save fails until SaveAs has given
    // it one.
    EXPECT_EQ(ErrorOf([&] { project->Save(); }), vb::err::PathFileAccessError);
    std::filesystem::create_directory(folder / "New");
    project->SaveAs((folder / "New/Project1.vbp").string());
    // Compares the whole file: a new project is written with the type, its components and the
    // name, and SaveAs also creates the file of the new class.
    EXPECT_EQ(ProjectFolder::Read(folder / "New/Project1.vbp"),
              "Type=OleDll\r\nClass=Class1; Class1.cls\r\nName=\"Project1\"\r\n");
    EXPECT_TRUE(std::filesystem::exists(folder / "New/Class1.cls"));
    // Project1 is still open in this environment, so the next default name is Project2.
    EXPECT_EQ(vbe.VBProjects().Add(vbide::ProjectType::StandardExe)->Name(), "Project2");
}

TEST_F(VBProjectTest, FilesAreAddedAsComponentsOrCopiedFromTemplates) {
    auto tools = Open("Tools/Tools.vbp");
    auto& components = tools->VBComponents();
    // AddFile links to the file where it lies, while AddFromTemplate makes a separate component
    // with no path until it is saved.
    auto item = components.AddFile((folder / "Inventory/clsItem.cls").string());
    EXPECT_EQ(item->Name(), "clsItem");
    // Relative paths start from the project's folder and match loosely in case, so this reaches
    // the class that was just added and is refused as a clash.
    EXPECT_EQ(ErrorOf([&] { components.AddFile("../Inventory/CLSITEM.CLS"); }), 32813);
    EXPECT_EQ(ErrorOf([&] { components.AddFile("missing.bas"); }), vb::err::FileNotFound);
    // The same text loads as a module when a project file lists it, but AddFile refuses it.
    EXPECT_EQ(ErrorOf([&] { components.AddFile("../Damaged/basNotes.bas"); }), vb::err::PathFileAccessError);

    auto first = components.AddFromTemplate((folder / "Inventory/frmMain.frm").string());
    auto second = components.AddFromTemplate((folder / "Inventory/frmMain.frm").string());
    EXPECT_EQ(first->Name(), "frmMain");
    // The name in the template is already taken by the first copy, so a number is appended to it.
    EXPECT_EQ(second->Name(), "frmMain1");
    EXPECT_EQ(second->FileNames(1), "");
    EXPECT_EQ(second->ReadProperty("WizardManager"), "Sample");
    auto before = folder.Snapshot();
    tools->Save();
    auto changed = ProjectFolder::Changed(before, folder.Snapshot());
    // The linked clsItem.cls is not among the changed files, while each form copy is written
    // together with its own companion file.
    EXPECT_EQ(Sorted(changed), (std::vector<std::string>{"Tools/Tools.vbp", "Tools/frmMain.frm", "Tools/frmMain.frx",
                                                         "Tools/frmMain1.frm", "Tools/frmMain1.frx"}));
    std::string copy = ProjectFolder::Read(folder / "Tools/frmMain1.frm");
    EXPECT_NE(copy.find("Begin VB.Form frmMain1 \r\n"), std::string::npos);
    // The picture reference must name the copy's own companion file, or the form would depend on a
    // file of another name. The offset stays the same because the companion's bytes are copied
    // unchanged.
    EXPECT_NE(copy.find("Icon            =   \"frmMain1.frx\":0000\r\n"), std::string::npos);
    EXPECT_NE(copy.find("Attribute VB_Name = \"frmMain1\"\r\n"), std::string::npos);
    EXPECT_EQ(ProjectFolder::Read(folder / "Tools/frmMain1.frx"), ProjectFolder::Read(folder / "Inventory/frmMain.frx"));
    // This project file uses bare line feeds and the added entries follow suit. The copied forms
    // get plain file names, while the linked class keeps a relative path back to its own folder.
    EXPECT_EQ(ProjectFolder::Read(folder / "Tools/Tools.vbp"),
              "Type=OleDll\n"
              "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#..\\..\\..\\..\\Windows\\SysWOW64\\stdole2.tlb#OLE Automation\n"
              "Form=frmMain.frm\nForm=frmMain1.frm\n"
              "Class=clsTool; clsTool.cls\nModule=basTools; basTools.bas\nClass=clsItem; ..\\Inventory\\clsItem.cls\n"
              "Name=\"Tools\"\n");
}

}  // namespace
