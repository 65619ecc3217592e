/*
 * Exercises the form designer from project file to saved bytes: a test copies or writes a project
 * into a temporary folder, opens it through VBE, reaches a VBForm by casting a component's
 * Designer, and reads or changes controls through their properties. Results are checked on the
 * live objects, and often also in the saved .frm and its .frx companion, whose text must match in
 * spacing, property order and record offsets. Tests built on VBFormTest share one opened wizard
 * form and compare with the untouched fixture on disk. Calls that must fail are checked through
 * ErrorOf by their VB error number.
 */
#include "platform/vbide/VBForm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/vbide/ErrorOf.h"
#include "platform/vbide/ProjectFolder.h"
#include "platform/vbide/StdFont.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"
#include "support/TempFolder.h"

using namespace vbide;
using vbide::test::ErrorOf;
using vbide::test::ProjectFolder;

namespace {

// Turns selection events into text lines, so that a test can compare the kind of event, the
// control and the order in one vector comparison.
struct SelectionLog : SelectedVBControlsEvents {
    std::vector<std::string> lines;
    void ItemAdded(VBControl& c) override { lines.push_back("+" + Label(c)); }
    void ItemRemoved(VBControl& c) override { lines.push_back("-" + Label(c)); }
    // An index of -1 marks a control outside any array and gives the bare name. Thus cmdNavNext
    // stays "cmdNavNext", while element 1 of lblTitle becomes "lblTitle(1)".
    static std::string Label(VBControl& c) {
        return c.Index() == -1 ? c.Name() : c.Name() + "(" + std::to_string(c.Index()) + ")";
    }
};

// Opens a private copy of the wizard project for each test, so edits and saves in one test cannot
// reach another.
class VBFormTest : public testing::Test {
protected:
    // The members are already built when this body runs, so the folder holds the project before it
    // is opened. A failed cast leaves form null, and a constructor cannot use ASSERT macros, so a
    // test that wants to stop there must check form itself.
    VBFormTest() {
        project = vbe.VBProjects().AddFromFile((folder / "Wizard/Wizard.vbp").string());
        component = project->VBComponents().Item("frmWizard");
        form = std::dynamic_pointer_cast<VBForm>(component->Designer());
    }

    // Saves the whole project first, so the text returned is what reached the disk, not what the
    // designer holds in memory. Check IsDirty before calling this if the unsaved state matters.
    std::string SavedForm() {
        project->Save();
        return ProjectFolder::Read(folder / "Wizard/frmWizard.frm");
    }
    // Reads from the fixture directory and not from the working copy, so the text stays the
    // starting point even after the test has saved.
    std::string Original() const {
        return ProjectFolder::Read(std::filesystem::path(QV_FIXTURES) / "vbide2/Wizard/frmWizard.frm");
    }
    // Joins the labels with single spaces in list order; an empty list gives an empty string.
    // Comparing the result checks membership, order and array indexes together.
    static std::string Names(const VBControlList& list) {
        std::string names;
        for (const auto& control : list) names += (names.empty() ? "" : " ") + SelectionLog::Label(*control);
        return names;
    }

    // Declaration order matters: the folder is made first and destroyed last, so the files are
    // there for as long as the VBE and the objects opened from it.
    ProjectFolder folder{"vbide2"};
    VBE vbe;
    std::shared_ptr<VBProject> project;
    std::shared_ptr<VBComponent> component;
    std::shared_ptr<VBForm> form;
};

}  // namespace

// Opening, reading and selecting must leave no trace: the folder is compared before and after a
// save of both projects.
TEST(VBFormFilesTest, EveryFixtureDesignerOpensAndSavesUnchanged) {
    ProjectFolder folder("vbide2");
    VBE vbe;
    const auto before = folder.Snapshot();
    for (const char* file : {"Wizard/Wizard.vbp", "Controls/TabControls.vbp"}) {
        auto project = vbe.VBProjects().AddFromFile((folder / file).string());
        int designers = 0;
        for (const auto& component : project->VBComponents()) {
            auto form = std::dynamic_pointer_cast<VBForm>(component->Designer());
            ASSERT_TRUE(form) << component->Name();
            // The values are discarded on purpose. Building the property list makes the designer
            // interpret each control, and that reading alone must not mark the project as changed.
            for (const auto& control : form->VBControls()) control->Properties().Items();
            form->SelectedVBControls().SelectAll();
            form->SelectedVBControls().Clear();
            ++designers;
        }
        // Without this check a project that yielded no components would skip the loop and pass
        // unnoticed.
        EXPECT_GT(designers, 0);
        EXPECT_FALSE(project->IsDirty()) << file;
        // Saving although nothing is dirty makes the snapshot comparison below cover the writing
        // path too.
        project->Save();
    }
    EXPECT_TRUE(ProjectFolder::Changed(before, folder.Snapshot()).empty());
}

// Separates three outcomes of Designer(): null for a module, an object that is not a VBForm for
// the data environment, and a VBForm for ctlGauge.
TEST(VBFormFilesTest, ModulesHaveNoDesignerAndADataEnvironmentIsNoFormDesigner) {
    ProjectFolder folder;
    VBE vbe;
    auto project = vbe.VBProjects().AddFromFile((folder / "Inventory/Inventory.vbp").string());
    EXPECT_EQ(project->VBComponents().Item("basMain")->Designer(), nullptr);
    auto environment = project->VBComponents().Item("deInventory");
    EXPECT_EQ(environment->Type(), ComponentType::ActiveXDesigner);
    // Casting a null pointer also gives null, so this must hold first for the cast below to prove
    // anything about the designer's type.
    ASSERT_NE(environment->Designer(), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<VBForm>(environment->Designer()), nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<VBForm>(project->VBComponents().Item("ctlGauge")->Designer()));
}

TEST_F(VBFormTest, ControlsAreFoundAtEveryDepthByNameAndIndex) {
    ASSERT_TRUE(form);
    // ContainedVBControls lists the direct children, six here, while VBControls counts the nested
    // ones as well and reaches 18.
    EXPECT_EQ(Names(form->ContainedVBControls()), "imlIcons picFooter picHeader picWizard(1) picIntroduction mnuPopup");
    EXPECT_EQ(form->VBControls().Count(), 18);
    // The position fits a count from 1 that enters a container right after listing it: imlIcons,
    // picFooter, then cmdCancel as the first child of picFooter. SelectedVBControls, by contrast,
    // counts from 0.
    EXPECT_EQ(form->VBControls().Item(3)->Name(), "cmdCancel");
    // The name is matched without regard to case, and the index picks the array element.
    auto title = form->VBControls().Item("LBLTITLE", 1);
    EXPECT_EQ(title->ClassName(), "Label");
    EXPECT_EQ(title->ProgId(), "VB.Label");
    // These are shared pointers, so equality means the same object. Asking for a control twice
    // must not produce two wrappers.
    EXPECT_EQ(title->Container(), form->VBControls().Item("picHeader"));
    EXPECT_EQ(form->VBControls().Item("picHeader")->Container(), form->FormControl()) << "the very same object";
    EXPECT_EQ(form->FormControl()->Container(), nullptr);
    EXPECT_EQ(Names(form->VBControls().Item("picFooter")->ContainedVBControls()),
              "cmdCancel cmdNavNext cmdNavBack lneFooter(0) lneFooter(1)");
    EXPECT_EQ(form->VBControls().Item("imlIcons")->ClassName(), "ImageList");
    EXPECT_EQ(ErrorOf([&] { form->VBControls().Item("lblTitle"); }), 9) << "an array needs its index";
    EXPECT_EQ(form->VBControls().Item("picHeader", 0), form->VBControls().Item("picHeader"))
        << "index 0 also finds the control of that name outside any array";
    // An index above 0 is not ignored for a control outside an array; the lookup fails with error
    // 9, as it does for a position past the end.
    EXPECT_EQ(ErrorOf([&] { form->VBControls().Item("picHeader", 1); }), 9);
    EXPECT_EQ(ErrorOf([&] { form->VBControls().Item(20); }), 9);
}

// Each expected value carries a C++ type as well as a content: long for enumerations and colours,
// bool for flags, double for measures and std::string for text.
TEST_F(VBFormTest, PropertiesReadWithTheirTypes) {
    // An empty control name stands for the form itself, which VBControls does not list; the index
    // is then unused. For other controls -1 asks for one outside any array.
    auto value = [&](const char* control, long index, const char* property) {
        auto target = std::string(control).empty() ? form->FormControl() : form->VBControls().Item(control, index);
        return target->Properties().Item(property).Value();
    };
    EXPECT_EQ(value("", -1, "BorderStyle"), PropertyValue(3L));
    EXPECT_EQ(value("", -1, "MaxButton"), PropertyValue(false));
    EXPECT_EQ(value("", -1, "ControlBox"), PropertyValue(true)) << "a default";
    EXPECT_EQ(value("", -1, "Caption"), PropertyValue(std::string("Sample Wizard")));
    // The value holds both a quotation mark and an apostrophe. The apostrophe inside the string
    // must not be taken for the start of a trailing comment.
    EXPECT_EQ(value("", -1, "Tag"), PropertyValue(std::string("It's \"quoted\" ' not a comment")));
    // The outer width is derived, not read: the borders of this form take 90 twips, so a client
    // width of 7455 gives 7545. ZOrderAndFormPropertiesAreWrittenBack checks the same sum in the
    // other direction.
    EXPECT_EQ(value("", -1, "Width"), PropertyValue(7545.0)) << "the client width and both borders";
    EXPECT_EQ(value("", -1, "Name"), PropertyValue(std::string("frmWizard")));
    EXPECT_EQ(value("lblTitle", 1, "Index"), PropertyValue(1L));
    EXPECT_EQ(value("picHeader", -1, "Index"), PropertyValue(-1L));
    // A system colour has its high bit set and comes back as a signed 32-bit number: &H80000005 is
    // 2147483653, less 4294967296 gives -2147483643.
    EXPECT_EQ(value("picHeader", -1, "BackColor"), PropertyValue(-2147483643L));
    EXPECT_EQ(value("lneFooter", 1, "Y1"), PropertyValue(1.0));
    EXPECT_EQ(value("imlIcons", -1, "MaskColor"), PropertyValue(12632256L)) << "a control the model does not know";
    // This caption contains line breaks, so the .frm holds only a reference and the text itself is
    // read from the .frx companion.
    EXPECT_EQ(value("lblIntroductionDescription", -1, "Caption"),
              PropertyValue(std::string("This wizard will guide you through the \r\ninstallation of the Sample "
                                        "product.\r\n\r\nTo continue, click Next.")));
    EXPECT_EQ(ErrorOf([&] { value("picHeader", -1, "NoSuchThing"); }), 9);
    // Lookup ignores case, but the property answers with its own spelling and not with the one
    // asked for.
    EXPECT_EQ(form->Properties().Item("caption").Name(), "Caption");
}

// Giving a control a name already used by one of the same class forms or extends a control array;
// the cases below pin the indexes this assigns and the changes that are refused.
TEST_F(VBFormTest, ControlArraysFollowTheIdeRules) {
    auto& controls = form->VBControls();
    auto picture = controls.Add("VB.PictureBox");
    EXPECT_EQ(picture->Name(), "Picture1");
    // Element 1 already exists, so the renamed picture box takes index 2.
    picture->Properties().Item("Name").SetValue(std::string("picWizard"));
    EXPECT_EQ(picture->Index(), 2) << "joins the array after its highest index";

    auto cancel = controls.Item("cmdCancel");
    auto button = controls.Item("picFooter")->ContainedVBControls().Add("VB.CommandButton");
    EXPECT_EQ(button->Name(), "Command1");
    // cmdCancel had index -1 until now. The second button with that name turns it into element 0
    // without touching it directly, and the button itself becomes element 1.
    button->Properties().Item("Name").SetValue(std::string("cmdCancel"));
    EXPECT_EQ(cancel->Index(), 0) << "a single control becomes element 0";
    EXPECT_EQ(button->Index(), 1);
    EXPECT_EQ(controls.Item("cmdCancel", 1), button);

    struct Case {
        const char* what;
        std::function<void()> change;
        long error;
    };
    // The changes run one after another on the same two controls, and each must be refused with
    // error 380. The steps after the loop still rely on picture being in the picWizard array and
    // button in the cmdCancel array. 40000 is above 32767, the highest index VB6 allows.
    for (const Case& c : std::vector<Case>{
             {"a name of another class", [&] { button->Properties().Item("Name").SetValue(std::string("picHeader")); }, 380},
             {"the form's name", [&] { button->Properties().Item("Name").SetValue(std::string("frmWizard")); }, 380},
             {"an invalid name", [&] { button->Properties().Item("Name").SetValue(std::string("9lives")); }, 380},
             {"an index in use", [&] { picture->Properties().Item("Index").SetValue(1L); }, 380},
             {"leaving an array with other elements", [&] { picture->Properties().Item("Index").SetValue(-1L); }, 380},
             {"an index out of range", [&] { picture->Properties().Item("Index").SetValue(40000L); }, 380},
         }) {
        EXPECT_EQ(ErrorOf(c.change), c.error) << c.what;
    }
    // Indexes may have gaps: the array now holds elements 1 and 100.
    picture->Properties().Item("Index").SetValue(100L);
    EXPECT_EQ(controls.Item("picWizard", 100), picture);
    // The removal has to come first. With button still present, cancel would be leaving an array
    // with other elements, which the table above shows to be refused for picture.
    controls.Remove(*button);
    cancel->Properties().Item("Index").SetValue(-1L);
    EXPECT_EQ(controls.Item("cmdCancel"), cancel) << "the last element may leave the array";
}

// Compares the complete saved file with the original plus three inserted blocks, so an unwanted
// change anywhere else in the form fails the test too.
TEST_F(VBFormTest, ControlsAddedInCodeAreWrittenAsTheIdeWritesThem) {
    // A step of a wizard: a page, and a title inside the header, set in the order the caller uses.
    auto page = form->VBControls().Add("VB.PictureBox");
    // Accepts long, double, bool and text alike through PropertyValue. The callers mix 0L and 60.0
    // for positions, and both have to be written as plain whole numbers.
    auto set = [](const std::shared_ptr<VBControl>& control, const char* name, PropertyValue value) {
        control->Properties().Item(name).SetValue(value);
    };
    set(page, "Name", std::string("picWizard"));
    set(page, "Index", 2L);
    set(page, "Left", 0L);
    set(page, "Top", 60.0);
    set(page, "Width", 497.0);
    set(page, "Height", 253.0);
    set(page, "BorderStyle", 0L);
    set(page, "TabStop", false);
    // Adding through the container's own list, not the form's, decides the parent, and with it
    // where the block is nested in the file.
    auto title = form->VBControls().Item("picHeader")->ContainedVBControls().Add("VB.Label");
    set(title, "Name", std::string("lblTitle"));
    set(title, "Caption", std::string("Sample Header Title"));
    set(title, "Left", 22L);
    set(title, "Top", 10L);
    set(title, "Width", 353L);
    set(title, "Height", 13L);
    set(title, "BackStyle", 0L);
    // Bold makes the label's font differ from the one it takes over from its container, so a full
    // font block is written: Weight 700 is the bold, while the name and size are inherited.
    title->Properties().Item("Font").Object()->SetBold(true);
    set(title, "Index", 2L);
    auto help = form->VBControls().Item("picFooter")->ContainedVBControls().Add("VB.CommandButton");
    set(help, "Name", std::string("cmdHelpCreate"));
    set(help, "Caption", std::string("Create help"));
    set(help, "Style", 1L);
    set(help, "BackColor", 0x80000018L);

    std::string expected = Original();
    // If an anchor is missing, find returns npos and insert throws, so a changed fixture fails
    // here instead of giving a misleading comparison. The anchors include their leading spaces,
    // which puts the new text before the indentation.
    auto insertBefore = [&](const std::string& anchor, const std::string& text) {
        expected.insert(expected.find(anchor), text);
    };
    // Properties come out in alphabetical order, whatever order they were set in. The page was
    // given no scale of its own, so its inner size is written in twips: 497 pixels at 15 twips
    // make a ScaleWidth of 7455, and 253 make a ScaleHeight of 3795. TabIndex 13 goes to the first
    // control added, 14 and 15 to the next two. The new page stands before imlIcons, until now the
    // form's first control.
    insertBefore("   Begin MSComctlLib.ImageList imlIcons",
                 "   Begin VB.PictureBox picWizard \r\n"
                 "      BorderStyle     =   0  'None\r\n"
                 "      Height          =   253\r\n"
                 "      Index           =   2\r\n"
                 "      Left            =   0\r\n"
                 "      ScaleHeight     =   3795\r\n"
                 "      ScaleWidth      =   7455\r\n"
                 "      TabIndex        =   13\r\n"
                 "      TabStop         =   0   'False\r\n"
                 "      Top             =   60\r\n"
                 "      Width           =   497\r\n"
                 "   End\r\n");
    insertBefore("      Begin VB.Label lblSubTitle",
                 "      Begin VB.Label lblTitle \r\n"
                 "         BackStyle       =   0  'Transparent\r\n"
                 "         Caption         =   \"Sample Header Title\"\r\n"
                 "         BeginProperty Font {0BE35203-8F91-11CE-9DE3-00AA004BB851} \r\n"
                 "            Name            =   \"Tahoma\"\r\n"
                 "            Size            =   8.25\r\n"
                 "            Charset         =   0\r\n"
                 "            Weight          =   700\r\n"
                 "            Underline       =   0   'False\r\n"
                 "            Italic          =   0   'False\r\n"
                 "            Strikethrough   =   0   'False\r\n"
                 "         EndProperty\r\n"
                 "         Height          =   13\r\n"
                 "         Index           =   2\r\n"
                 "         Left            =   22\r\n"
                 "         TabIndex        =   14\r\n"
                 "         Top             =   10\r\n"
                 "         Width           =   353\r\n"
                 "      End\r\n");
    // picFooter keeps the twips scale, so the button gets the default size in twips.
    insertBefore("      Begin VB.CommandButton cmdCancel",
                 "      Begin VB.CommandButton cmdHelpCreate \r\n"
                 "         BackColor       =   &H80000018&\r\n"
                 "         Caption         =   \"Create help\"\r\n"
                 "         Height          =   495\r\n"
                 "         Left            =   0\r\n"
                 "         Style           =   1  'Graphical\r\n"
                 "         TabIndex        =   15\r\n"
                 "         Top             =   0\r\n"
                 "         Width           =   1215\r\n"
                 "      End\r\n");
    // Must be asked before SavedForm, since that saves the project.
    EXPECT_TRUE(component->IsDirty());
    EXPECT_EQ(SavedForm(), expected);
}

// A font block is written for a control only while its font differs from the inherited one;
// setting it back to equal removes the block.
TEST_F(VBFormTest, AFontEqualToTheContainersIsNotWritten) {
    auto title = form->VBControls().Item("lblTitle", 1);
    auto font = title->Properties().Item("Font").Object();
    EXPECT_TRUE(font->Bold());
    EXPECT_EQ(font->Name(), "Tahoma");
    auto header = form->VBControls().Item("picHeader")->Font();
    EXPECT_EQ(header->Name(), "Tahoma") << "inherited from the form";
    EXPECT_FALSE(header->Bold());
    // lblTitle(1) differed from the header's font by its bold alone, so after this the two fonts
    // are equal and the label's block has to disappear on saving.
    font->SetBold(false);
    const std::string saved = SavedForm();
    EXPECT_EQ(saved.find("Weight          =   700"), std::string::npos);
    // The first and the last match are at the same place, so there is no second font block in the
    // file.
    EXPECT_EQ(saved.find("BeginProperty Font"), saved.rfind("BeginProperty Font")) << "only the form's remains";
    // Caption holds text and not an object, so asking for its object fails with error 91.
    EXPECT_EQ(ErrorOf([&] { title->Properties().Item("Caption").Object(); }), 91);
}

// Removing a container also removes what lies in it, drops those controls from the selection and
// renumbers the tab order of the rest.
TEST_F(VBFormTest, RemovingAContainerTakesItsControlsAndClosesTheTabOrder) {
    auto page = form->VBControls().Item("picWizard", 1);
    page->SetInSelection(true);
    // cboEffect lies inside the page. It is selected separately to show that a contained control
    // leaves the selection as well, not just the control named in Remove.
    form->VBControls().Item("cboEffect")->SetInSelection(true);
    form->VBControls().Remove(*page);
    // 18 controls less the page and the one control in it.
    EXPECT_EQ(form->VBControls().Count(), 16);
    EXPECT_EQ(form->SelectedVBControls().Count(), 0);
    // The shared pointer keeps the removed object alive, but it no longer belongs to a form, so
    // changing it fails with error 91.
    EXPECT_EQ(ErrorOf([&] { page->Properties().Item("Left").SetValue(1L); }), 91);
    std::vector<long> tabs;
    // Image lists, lines and menus take no place in the tab order and are left out, even where
    // they report a TabIndex.
    for (const auto& control : form->VBControls())
        if (control->HasProperty("TabIndex") && control->ClassName() != "ImageList" && control->ClassName() != "Line" &&
            control->ClassName() != "Menu")
            tabs.push_back(PropertyLong(control->Properties().Item("TabIndex").Value()));
    // The list follows the order of the controls, which need not be the tab order. Sorted, the
    // numbers must run from 0 to 10 with no gap or duplicate: 13 places before, less the two
    // removed.
    std::sort(tabs.begin(), tabs.end());
    EXPECT_EQ(tabs, (std::vector<long>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// One log listens to this form and the other to the whole environment; both must receive the same
// events in the same order.
TEST_F(VBFormTest, SelectionKeepsItsOrderAndRaisesItsEvents) {
    SelectionLog own, all;
    form->SelectionEvents().Subscribe(&own);
    vbe.Events().SelectedVBControlsEvents().Subscribe(&all);
    form->VBControls().Item("cmdNavNext")->SetInSelection(true);
    form->VBControls().Item("lblTitle", 1)->SetInSelection(true);
    // Selecting a control that is already selected neither moves it nor raises an event, so the
    // expected log has a single "+cmdNavNext".
    form->VBControls().Item("cmdNavNext")->SetInSelection(true);
    EXPECT_EQ(form->SelectedVBControls().Item(0)->Name(), "cmdNavNext");
    EXPECT_EQ(Names(form->SelectedVBControls()), "cmdNavNext lblTitle(1)");
    EXPECT_TRUE(form->VBControls().Item("lblTitle", 1)->InSelection());
    form->SelectedVBControls().Clear();
    // The form's SelectAll takes its direct children, six of them, and not the controls nested in
    // the picture boxes.
    form->SelectAll();
    EXPECT_EQ(form->SelectedVBControls().Count(), 6);
    // Positions in the selection run from 0, so with six controls the last is 5 and 6 is already
    // out of range.
    EXPECT_EQ(ErrorOf([&] { form->SelectedVBControls().Item(6); }), 9);
    // Clear reports the removals in the order of selection, and SelectAll then adds the controls
    // in the order in which the form lists them.
    const std::vector<std::string> expected = {"+cmdNavNext", "+lblTitle(1)", "-cmdNavNext", "-lblTitle(1)",
                                               "+imlIcons", "+picFooter", "+picHeader", "+picWizard(1)",
                                               "+picIntroduction", "+mnuPopup"};
    EXPECT_EQ(own.lines, expected);
    EXPECT_EQ(all.lines, expected);
    EXPECT_FALSE(component->IsDirty()) << "selecting changes nothing in the file";
}

TEST_F(VBFormTest, ZOrderAndFormPropertiesAreWrittenBack) {
    // Position 0 is the front. The file lists a container's controls front first, so cmdNavBack
    // moves from behind cmdCancel to ahead of it.
    form->VBControls().Item("cmdNavBack")->ZOrder(0);
    form->Properties().Item("Caption").SetValue(std::string("Setup"));
    // The file stores no outer width. 6090 less 90 for the borders gives a ClientWidth of 6000,
    // and the form's pixel scale turns that into a ScaleWidth of 6000 / 15 = 400.
    form->Properties().Item("Width").SetValue(6090L);
    const std::string saved = SavedForm();
    EXPECT_NE(saved.find("   Caption         =   \"Setup\"\r\n"), std::string::npos);
    EXPECT_NE(saved.find("   ClientWidth     =   6000\r\n"), std::string::npos);
    EXPECT_NE(saved.find("   ScaleWidth      =   400\r\n"), std::string::npos);
    EXPECT_LT(saved.find("Begin VB.CommandButton cmdNavBack"), saved.find("Begin VB.CommandButton cmdCancel"));
}

// A rename through the component has to reach the form object, and a control fetched before it
// must still edit the same form afterwards. SavedForm still finds the text in frmWizard.frm, since
// renaming does not move the file.
TEST_F(VBFormTest, ARenamedFormKeepsItsControls) {
    auto header = form->VBControls().Item("picHeader");
    component->SetName("frmSetup");
    EXPECT_EQ(form->FormControl()->Name(), "frmSetup");
    header->Properties().Item("Left").SetValue(5L);
    const std::string saved = SavedForm();
    EXPECT_NE(saved.find("Begin VB.Form frmSetup \r\n"), std::string::npos);
    // Matching Left together with the ScaleHeight line that follows it ties the value to
    // picHeader, since many controls have a Left.
    EXPECT_NE(saved.find("      Left            =   5\r\n      ScaleHeight     =   60"), std::string::npos);
}

// The copy starts without files of its own yet must show the template's texts at once; saving then
// gives it a .frm and a .frx under its new name.
TEST_F(VBFormTest, ATemplateCopyHasADesignerOfItsOwnThatReadsAndKeepsTheCompanion) {
    auto copy = project->VBComponents().AddFromTemplate((folder / "Wizard/frmWizard.frm").string());
    // frmWizard is taken in this project, so the copy gets the next free name. The file names
    // below follow from it.
    ASSERT_EQ(copy->Name(), "frmWizard1");
    auto designer = std::dynamic_pointer_cast<VBForm>(copy->Designer());
    ASSERT_TRUE(designer);
    EXPECT_NE(designer, form);
    EXPECT_EQ(designer->FormControl()->Name(), "frmWizard1");
    // Read before the first save, so the text can only come from the template's companion. The
    // first 16 characters, "This wizard will", are enough to recognise it.
    auto description = designer->VBControls().Item("lblIntroductionDescription");
    EXPECT_EQ(PropertyText(description->Properties().Item("Caption").Value()).substr(0, 16), "This wizard will");
    designer->VBControls().Item("picHeader")->Properties().Item("Left").SetValue(3L);
    project->Save();

    const std::string saved = ProjectFolder::Read(folder / "Wizard/frmWizard1.frm");
    EXPECT_NE(saved.find("Begin VB.Form frmWizard1 \r\n"), std::string::npos);
    // The reference names the new companion but keeps offset 002A, which is right because the
    // companion is copied byte for byte, as checked below.
    EXPECT_NE(saved.find("Caption         =   $\"frmWizard1.frx\":002A"), std::string::npos);
    EXPECT_NE(saved.find("      Left            =   3\r\n      ScaleHeight     =   60"), std::string::npos);
    EXPECT_EQ(ProjectFolder::Read(folder / "Wizard/frmWizard1.frx"), ProjectFolder::Read(folder / "Wizard/frmWizard.frx"));
    // Read again after saving, now that the caption's reference points into the copy's own
    // companion.
    EXPECT_EQ(PropertyText(designer->VBControls().Item("lblIntroductionDescription")->Properties().Item("Caption").Value())
                  .substr(0, 16),
              "This wizard will");
    EXPECT_EQ(ProjectFolder::Read(folder / "Wizard/frmWizard.frm"), Original()) << "the template is left alone";
}

// A damaged companion must not stop the form from opening. The error comes when the affected
// property is read, and its text names the property, the control and the file.
TEST_F(VBFormTest, APropertyTheCompanionCannotGiveNamesTheCompanion) {
    const std::string frx = ProjectFolder::Read(folder / "Wizard/frmWizard.frx");
    // The caption's record starts at 0x2A, so cutting at 0x30 leaves 6 of its bytes. The stream is
    // a temporary and closes at the end of the statement, so the short file is on disk before the
    // next VBE opens it.
    std::ofstream(folder / "Wizard/frmWizard.frx", std::ios::binary) << frx.substr(0, 0x30);  // cut short
    // A second VBE reads the project afresh, independent of what the fixture's own VBE already
    // holds.
    VBE other;
    auto reopened = other.VBProjects().AddFromFile((folder / "Wizard/Wizard.vbp").string());
    auto designer = std::dynamic_pointer_cast<VBForm>(reopened->VBComponents().Item("frmWizard")->Designer());
    ASSERT_TRUE(designer);
    // Written out instead of using ErrorOf, because the description is what matters here and
    // ErrorOf gives just the number.
    try {
        designer->VBControls().Item("lblIntroductionDescription")->Properties().Item("Caption").Value();
        ADD_FAILURE() << "read";
    } catch (const vb::Error& e) {
        EXPECT_NE(e.Description().find("The property Caption of lblIntroductionDescription cannot be read: "
                                       "'frmWizard.frx' is damaged or missing"),
                  std::string::npos)
            << e.Description();
    }
}

// A text with line breaks cannot stand in a quoted .frm line, so it goes into the companion as a
// length and the bytes, and the .frm keeps an offset.
TEST_F(VBFormTest, ATextWithLineBreaksIsStoredInTheCompanionAsTheIdeStoresIt) {
    auto copy = project->VBComponents().AddFromTemplate((folder / "Wizard/frmWizard.frm").string());
    auto designer = std::dynamic_pointer_cast<VBForm>(copy->Designer());
    const std::string purpose = "This wizard will guide you.\r\n\r\nTo continue, click Next.";
    auto description = designer->VBControls().Item("lblIntroductionDescription");
    description->Properties().Item("Caption").SetValue(purpose);
    EXPECT_EQ(description->Properties().Item("Caption").Value(), PropertyValue(purpose));
    project->Save();

    // The new form's companion is written with the form, compactly: the template's description
    // that the caption replaced is left out, and the text record follows the records before it.
    const std::string original = ProjectFolder::Read(folder / "Wizard/frmWizard.frx");
    const std::string companion = ProjectFolder::Read(folder / "Wizard/frmWizard1.frx");
    // The length is four bytes, lowest first. This text has 55 characters, so one byte of 55 and
    // three zero bytes are enough; a text of 256 or more would need the second byte too.
    const std::string record = std::string(1, static_cast<char>(purpose.size())) + std::string(3, '\0') + purpose;
    // Has to hold before the offset is computed, since that takes the record to be the last thing
    // in the file.
    ASSERT_TRUE(companion.ends_with(record));
    char offset[8];
    // Offsets are written in upper-case hexadecimal with at least four digits, such as 002A.
    std::snprintf(offset, sizeof offset, "%04zX", companion.size() - record.size());
    EXPECT_NE(ProjectFolder::Read(folder / "Wizard/frmWizard1.frm")
                  .find("Caption         =   $\"frmWizard1.frx\":" + std::string(offset) + "\r\n"),
              std::string::npos);
    EXPECT_EQ(companion.find("This wizard will guide you through the"), std::string::npos);
    EXPECT_EQ(ProjectFolder::Read(folder / "Wizard/frmWizard.frx"), original) << "the template's companion stays";

    // A form that had no companion gets one named after its file.
    ProjectFolder controls("vbide2");
    auto other = vbe.VBProjects().AddFromFile((controls / "Controls/TabControls.vbp").string());
    auto mdi = std::dynamic_pointer_cast<VBForm>(other->VBComponents().Item("mdiMain")->Designer());
    // A bare line feed is enough to send the text to the companion; it is stored as given and not
    // widened to a carriage return and line feed.
    mdi->Properties().Item("Tag").SetValue(std::string("two\nlines"));
    other->Save();
    // Nine characters follow the four length bytes. The explicit size of 13 is needed because the
    // literal contains zero bytes, at which a plain conversion would stop.
    EXPECT_EQ(ProjectFolder::Read(controls / "Controls/mdiMain.frx"), std::string("\x09\x00\x00\x00two\nlines", 13));
    EXPECT_NE(ProjectFolder::Read(controls / "Controls/mdiMain.frm").find("   Tag             =   $\"mdiMain.frx\":0000\r\n"),
              std::string::npos);
}

// A form holding a third-party control whose pictures VB6 stored with the picture object's class
// id ahead of them, as it stores every picture of a user control or ActiveX control.
TEST(VBControlPictureTest, APictureStoredWithAClassIdIsItsPictureAndAnEmptyOneIsNone) {
    // The explicit size keeps the zero bytes within the class id.
    const std::string classId("\x04\x52\xE3\x0B\x91\x8F\xCE\x11\x9D\xE3\x00\xAA\x00\x4B\xB8\x51", 16);
    // Writes a 32-bit number with the lowest byte first: 300 is 0x12C and becomes 2C 01 00 00.
    auto length = [](std::uint32_t n) {
        std::string bytes;
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>((n >> (8 * i)) & 0xFF);
        return bytes;
    };
    const std::string gif = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00!\xF9\x04\x01\x00\x00\x00\x00,"
                            "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
    const std::string icon = std::string("\0\0\1\0\1\0", 6) + std::string(40, '\x11');
    // Each offset below is the size of the buffer just before its record is appended, so the order
    // of these statements fixes the references in the .frm. The icon has 46 bytes behind a 12-byte
    // header, so the first picture starts at 58, or 003A.
    std::string frx = FrxFile::PictureHeader(static_cast<std::uint32_t>(icon.size())) + icon;  // the form's Icon
    const std::size_t picture = frx.size();
    frx += classId + "lt" + std::string(2, '\0') + length(static_cast<std::uint32_t>(gif.size())) + gif;
    const std::size_t none = frx.size();
    // The same layout with a length of 0 and no data, which must read as no picture and not as an
    // error.
    frx += classId + "lt" + std::string(2, '\0') + length(0);
    const std::size_t record = frx.size();  // a whole picture record after the class id
    frx += classId + FrxFile::PictureHeader(static_cast<std::uint32_t>(icon.size())) + icon;
    auto hex = [](std::size_t offset) {
        char text[16];
        std::snprintf(text, sizeof text, "%04zX", offset);
        return std::string(text);
    };
    // The three picture properties of dlgSpeed point at the three forms of record built above,
    // while the form's Icon uses a record with no class id ahead of it.
    const std::string frm =
        "VERSION 5.00\r\nObject = \"{A1B2C3D4-0000-4000-8000-00000000C0DE}#1.0#0\"; \"Gauges.ocx\"\r\n"
        "Begin VB.Form frmDial\r\n   Caption = \"Dial\"\r\n   Icon = \"frmDial.frx\":0000\r\n"
        "   Begin GaugesLib.Dial dlgSpeed\r\n      Height = 1500\r\n      Width = 1500\r\n"
        "      _ExtentX = 2646\r\n      _ExtentY = 2646\r\n      _Version = 65536\r\n"
        "      Picture = \"frmDial.frx\":" + hex(picture) + "\r\n"
        "      MouseIcon = \"frmDial.frx\":" + hex(none) + "\r\n"
        "      BackPicture = \"frmDial.frx\":" + hex(record) + "\r\n"
        "   End\r\nEnd\r\nAttribute VB_Name = \"frmDial\"\r\nAttribute VB_GlobalNameSpace = False\r\n"
        "Attribute VB_Creatable = False\r\nAttribute VB_PredeclaredId = True\r\nAttribute VB_Exposed = False\r\n";
    const qvtest::TempFolder folder;
    const std::filesystem::path root = folder.Path();
    // Binary mode keeps the line ends and zero bytes as given; a text-mode translation would shift
    // the offsets. The temporary stream closes at once, so the file is complete when the project
    // is opened.
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(root / name, std::ios::binary) << bytes;
    };
    write("Dials.vbp", "Type=Exe\r\nObject={A1B2C3D4-0000-4000-8000-00000000C0DE}#1.0#0; Gauges.ocx\r\nForm=frmDial.frm\r\n");
    write("frmDial.frm", frm);
    write("frmDial.frx", frx);
    {
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile((root / "Dials.vbp").string());
        auto form = std::dynamic_pointer_cast<VBForm>(project->VBComponents().Item("frmDial")->Designer());
        ASSERT_TRUE(form);
        auto dial = form->VBControls().Item("dlgSpeed");
        EXPECT_EQ(dial->Picture("Picture"), gif);
        EXPECT_EQ(dial->Picture("MouseIcon"), "") << "(None)";
        // Here a complete header follows the class id, and both must be skipped to reach the
        // icon's own bytes.
        EXPECT_EQ(dial->Picture("BackPicture"), icon);
        EXPECT_EQ(form->FormControl()->Picture("Icon"), icon);
    }
}

// Replacing a picture and a long caption, then saving, as a user does in the designer: the saved
// companion holds each record once, in the description's order, and every offset follows.
TEST(VBFormCompanionTest, SavingWritesTheCompanionCompactlyWithEveryOffsetFollowing) {
    const std::string first = "BM" + std::string(3000, '1'), second = "GIF89a" + std::string(2000, '2');
    const std::string icon = std::string("\0\0\1\0\1\0", 6) + std::string(500, '\x11');
    const std::string caption(300, 'c');
    // Between the icon and the picture lies a text record, "old", that no property refers to.
    // Saving must leave it out, which moves what follows.
    const std::string frx = FrxFile::PictureHeader(static_cast<std::uint32_t>(icon.size())) + icon + std::string("\x03\0\0\0old", 7) +
                            FrxFile::PictureHeader(static_cast<std::uint32_t>(first.size())) + first;
    // 12 header bytes, 506 of icon and 7 of the unused text make 525, written as 020D.
    const std::size_t picture = 12 + icon.size() + 7;
    char offset[16];
    std::snprintf(offset, sizeof offset, "%04zX", picture);
    const qvtest::TempFolder folder;
    const std::filesystem::path root = folder.Path();
    auto write = [&](const char* name, const std::string& bytes) { std::ofstream(root / name, std::ios::binary) << bytes; };
    write("Pics.vbp", "Type=Exe\r\nForm=frmPics.frm\r\n");
    write("frmPics.frx", frx);
    // picOne and imgSame share one offset, so replacing the picture of picOne must not alter what
    // imgSame shows.
    write("frmPics.frm", "VERSION 5.00\r\nBegin VB.Form frmPics\r\n   Caption = \"Pictures\"\r\n"
                         "   Icon = \"frmPics.frx\":0000\r\n"
                         "   Begin VB.PictureBox picOne\r\n      Picture = \"frmPics.frx\":" + std::string(offset) + "\r\n   End\r\n"
                         "   Begin VB.Image imgSame\r\n      Picture = \"frmPics.frx\":" + std::string(offset) + "\r\n   End\r\n"
                         "   Begin VB.Label lblNote\r\n      Caption = \"short\"\r\n   End\r\n"
                         "End\r\nAttribute VB_Name = \"frmPics\"\r\n");
    {
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile((root / "Pics.vbp").string());
        auto form = std::dynamic_pointer_cast<VBForm>(project->VBComponents().Item("frmPics")->Designer());
        auto pic = form->VBControls().Item("picOne");
        auto note = form->VBControls().Item("lblNote");
        // Each property is set twice. The intermediate values, second and the caption with its
        // extra x, must not reach the file, so records are settled at saving and not at each
        // change.
        pic->SetPicture("Picture", second);
        pic->SetPicture("Picture", first);
        note->SetValue("Caption", caption + "x");
        // At 300 characters the caption is too long for the .frm line and goes to the companion,
        // though it has no line breaks.
        note->SetValue("Caption", caption);
        project->Save();
    }
    // The lambda closes the stream before the project is opened again.
    const std::string saved = [&] {
        std::ifstream in(root / "frmPics.frx", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    // The icon, the shared old picture, the new picture, the caption: nothing else.
    EXPECT_EQ(saved.size(), (12 + icon.size()) + (12 + first.size()) + (12 + first.size()) + (4 + caption.size()));
    {
        // A new VBE has nothing but the files to go by, so correct values here prove that the
        // rewritten offsets lead to the right records.
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile((root / "Pics.vbp").string());
        auto form = std::dynamic_pointer_cast<VBForm>(project->VBComponents().Item("frmPics")->Designer());
        EXPECT_EQ(form->FormControl()->Picture("Icon"), icon);
        EXPECT_EQ(form->VBControls().Item("picOne")->Picture("Picture"), first);
        EXPECT_EQ(form->VBControls().Item("imgSame")->Picture("Picture"), first);
        EXPECT_EQ(PropertyText(form->VBControls().Item("lblNote")->Value("Caption")), caption);
        // The icon is still the first record, so its line needs no new offset and keeps the single
        // spaces it was written with.
        EXPECT_NE(form->Text().find("   Icon = \"frmPics.frx\":0000\r\n"), std::string::npos) << "an unmoved line stays";
    }
}

// A form nested as deep as the reader allows is a designer like any other; one level deeper is a
// damaged file, which the project keeps unloaded.
TEST(VBFormDepthTest, TheDeepestFormTheReaderTakesLoadsChangesAndSaves) {
    // Builds a form around the given number of picture boxes, each inside the one before and named
    // from Picture0 on. The form is a level too, so 255 boxes make 256 levels.
    auto nested = [](int levels) {
        std::string text = "VERSION 5.00\r\nBegin VB.Form frmDeep\r\n";
        for (int i = 0; i < levels; ++i) text += "Begin VB.PictureBox Picture" + std::to_string(i) + "\r\n";
        for (int i = 0; i < levels; ++i) text += "End\r\n";
        return text + "End\r\nAttribute VB_Name = \"frmDeep\"\r\n";
    };
    const qvtest::TempFolder folder;
    const std::filesystem::path root = folder.Path();
    auto write = [&](const char* name, const std::string& bytes) { std::ofstream(root / name, std::ios::binary) << bytes; };
    write("Deep.vbp", "Type=Exe\r\nForm=frmDeep.frm\r\nForm=frmDeeper.frm\r\n");
    write("frmDeep.frm", nested(255));
    std::string deeper = nested(256);
    // Both replacements are needed, the name in the Begin line and the one in VB_Name. The line
    // break and the quotation marks in the search texts select one place each, and 9 is the length
    // of either text.
    deeper.replace(deeper.find("frmDeep\r\n"), 9, "frmDeeper\r\n");
    deeper.replace(deeper.find("\"frmDeep\""), 9, "\"frmDeeper\"");
    write("frmDeeper.frm", deeper);
    {
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile((root / "Deep.vbp").string());
        auto form = std::dynamic_pointer_cast<VBForm>(project->VBComponents().Item("frmDeep")->Designer());
        ASSERT_TRUE(form);
        EXPECT_EQ(form->VBControls().Count(), 255);
        // Names start at 0, so the innermost of 255 is Picture254. Changing and selecting it takes
        // the writing and selection paths through the full depth.
        auto innermost = form->VBControls().Item("Picture254");
        innermost->SetValue("Tag", std::string("deepest"));
        innermost->SetInSelection(true);
        EXPECT_EQ(form->SelectedVBControls().Count(), 1);
        project->Save();
        // The project with the too deep form has loaded and saved by now; error 321 appears only
        // when that form's designer is asked for.
        EXPECT_EQ(ErrorOf([&] { project->VBComponents().Item("frmDeeper")->Designer(); }), 321);
    }
    // Opened again from disk, so the tag must have been written at the innermost level and the
    // saved form must still be within the reader's limit.
    VBE vbe;
    auto project = vbe.VBProjects().AddFromFile((root / "Deep.vbp").string());
    auto form = std::dynamic_pointer_cast<VBForm>(project->VBComponents().Item("frmDeep")->Designer());
    EXPECT_EQ(PropertyText(form->VBControls().Item("Picture254")->Value("Tag")), "deepest");
}
