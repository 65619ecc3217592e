// The designer as the add-in's builders use it: common controls with their groups, pictures,
// copying and moving controls, form sizes, property ranges and saving under another name.
#include <gtest/gtest.h>

#include "platform/vbide/ErrorOf.h"
#include "platform/vbide/FrxFile.h"
#include "platform/vbide/ProjectFolder.h"
#include "platform/vbide/RegisteredControl.h"
#include "platform/vbide/StdFont.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"
#include "support/TempFolder.h"

using namespace vbide;
using vbide::test::ErrorOf;
using vbide::test::ProjectFolder;

namespace {

// The length is passed explicitly because the bytes hold zeros: built from the bare literal, the
// string would stop after three characters. Here it keeps all 10 bytes, and kClose below keeps 11.
// The sizes differ on purpose where record offsets are checked, so a swapped or misplaced picture
// shows up.
const std::string kOpen = std::string("BM\x10\0\0\0open", 10);
const std::string kClose = std::string("BM\x11\0\0\0close", 11);

// Builds the bytes expected in the companion for one list image: 16 fixed bytes, the picture
// header, then the picture itself. With a 12-byte header the record for kOpen takes 16 + 12 + 10 =
// 38 bytes, which is why the second image is expected at 0026 hex. A plain picture property has no
// such 16-byte prefix.
std::string ListImageRecord(const std::string& picture) {
    return std::string("\x04\x52\xE3\x0B\x91\x8F\xCE\x11\x9D\xE3\x00\xAA\x00\x4B\xB8\x51", 16) +
           FrxFile::PictureHeader(static_cast<std::uint32_t>(picture.size())) + picture;
}

// Item returns a property object that writes through to the control, so setting a value on the
// temporary is enough. Errors raised by the lookup or by the value pass through to the caller,
// which lets ErrorOf wrap this helper.
void Set(const std::shared_ptr<VBControl>& control, const char* name, PropertyValue value) {
    control->Properties().Item(name).SetValue(value);
}

// The cast gives null for a designer that is not a VBForm, and callers use the result unchecked.
// Pass only components with such a designer; the user control ctlTabs has one too.
std::shared_ptr<VBForm> FormOf(const std::shared_ptr<VBComponent>& component) {
    return std::dynamic_pointer_cast<VBForm>(component->Designer());
}

// Opens the Controls project anew for each test, so added controls and saved files do not carry
// over from one test object to the next.
class VBFormBuildControlsTest : public testing::Test {
protected:
    VBFormBuildControlsTest() { project = vbe.VBProjects().AddFromFile((folder / "Controls/TabControls.vbp").string()); }

    // Declared first so that it is destroyed last: the project and the VBE are released while the
    // folder object still exists. The constructor body also needs folder and vbe built before it
    // runs.
    ProjectFolder folder{"vbide2"};
    VBE vbe;
    std::shared_ptr<VBProject> project;
};

// Opens the Wizard project and holds on to its form as component and as designer: the component
// saves, the designer edits, and both stand for the same frmWizard.
class VBFormBuildWizardTest : public testing::Test {
protected:
    VBFormBuildWizardTest() {
        project = vbe.VBProjects().AddFromFile((folder / "Wizard/Wizard.vbp").string());
        component = project->VBComponents().Item("frmWizard");
        form = FormOf(component);
    }
    // Takes a path relative to the Wizard folder, where SaveAs and SaveCopyAs in these tests also
    // put their relative file names.
    std::string Read(const std::string& file) const { return ProjectFolder::Read(folder / ("Wizard/" + file)); }

    ProjectFolder folder{"vbide2"};
    VBE vbe;
    std::shared_ptr<VBProject> project;
    std::shared_ptr<VBComponent> component;
    std::shared_ptr<VBForm> form;
};

}  // namespace

// Builds a form from nothing, compares the saved text and companion byte for byte, then loads them
// into a second VBE. The controls are added as toolbar, image list, tab strip and expected in the
// file in the reverse order, since the newest control is written first.
TEST_F(VBFormBuildControlsTest, CommonControlsSaveWithTheirLibraryBagsAndGroupsAndLoadAgain) {
    auto component = project->VBComponents().Add(ComponentType::VBForm);
    auto form = FormOf(component);
    auto toolbar = form->VBControls().Add("MSComctlLib.Toolbar");
    auto images = form->VBControls().Add("MSComctlLib.ImageList");
    auto tabs = form->VBControls().Add("MSComctlLib.TabStrip");

    // These values are set before any image is added to the list.
    Set(images, "ImageWidth", 16L);
    Set(images, "ImageHeight", 16L);
    auto list = images->Properties().Item("Images").Group();
    auto first = list.Add();
    // The group item takes the bare picture; the 16-byte prefix and the header are added when the
    // companion is written.
    first.SetPicture("Picture", kOpen);
    first.SetValue("Key", std::string("open"));
    list.Add().SetPicture("Picture", kClose);
    auto buttons = toolbar->Properties().Item("Buttons").Group();
    for (const char* key : {"setup", "help"}) {
        auto button = buttons.Add();
        button.SetValue("Key", std::string(key));
        // Count already includes the button just added, so the first gets ImageIndex 1 and the
        // second 2, matching the one-based images of the list.
        button.SetValue("ImageIndex", buttons.Count());
    }
    // The toolbar refers to the list by control name, here the default name the list got when it
    // was added.
    Set(toolbar, "ImageList", std::string("ImageList1"));
    auto tabList = tabs->Properties().Item("Tabs").Group();
    for (const char* caption : {"General", "Drop", "Spare"}) tabList.Add().SetValue("Caption", std::string(caption));
    // Positions are one-based and close up after a removal. Taking out "Drop" moves "Spare" from 3
    // to 2, so the key set next lands on "Spare" and the file numbers the tabs Tab1 and Tab2
    // without a gap.
    tabList.RemoveItem(2);
    tabList.Item(2).SetValue("Key", std::string("spare"));
    // The new width must also reach the stored extent, which counts hundredths of a millimetre:
    // 3000 twips * 2540 / 1440 = 5291.7, written as 5292.
    Set(tabs, "Width", 3000L);
    project->Save();

    // Properties appear in the order of the file, not in the order they were set: Picture precedes
    // Key although a test could set them either way. The image list takes no TabIndex, so the
    // toolbar has 0 and the tab strip 1. The second picture starts at 0026 hex, right after the 38
    // bytes of the first.
    const std::string expected =
        "VERSION 5.00\r\n"
        "Object = \"{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0\"; \"MSCOMCTL.OCX\"\r\n"
        "Begin VB.Form Form1 \r\n"
        "   Caption         =   \"Form1\"\r\n"
        "   ClientHeight    =   3195\r\n"
        "   ClientLeft      =   60\r\n"
        "   ClientTop       =   345\r\n"
        "   ClientWidth     =   4680\r\n"
        "   LinkTopic       =   \"Form1\"\r\n"
        "   ScaleHeight     =   3195\r\n"
        "   ScaleWidth      =   4680\r\n"
        "   StartUpPosition =   3  'Windows Default\r\n"
        "   Begin MSComctlLib.TabStrip TabStrip1 \r\n"
        "      Height          =   1695\r\n"
        "      Left            =   0\r\n"
        "      TabIndex        =   1\r\n"
        "      Top             =   0\r\n"
        "      Width           =   3000\r\n"
        "      _ExtentX        =   5292\r\n"
        "      _ExtentY        =   2990\r\n"
        "      _Version        =   393216\r\n"
        "      BeginProperty Tabs {1EFB6598-857C-11D1-B16A-00C0F0283628} \r\n"
        "         NumTabs         =   2\r\n"
        "         BeginProperty Tab1 {1EFB659A-857C-11D1-B16A-00C0F0283628} \r\n"
        "            Caption         =   \"General\"\r\n"
        "         EndProperty\r\n"
        "         BeginProperty Tab2 {1EFB659A-857C-11D1-B16A-00C0F0283628} \r\n"
        "            Caption         =   \"Spare\"\r\n"
        "            Key             =   \"spare\"\r\n"
        "         EndProperty\r\n"
        "      EndProperty\r\n"
        "   End\r\n"
        "   Begin MSComctlLib.ImageList ImageList1 \r\n"
        "      Left            =   0\r\n"
        "      Top             =   0\r\n"
        "      _ExtentX        =   1005\r\n"
        "      _ExtentY        =   1005\r\n"
        "      BackColor       =   -2147483643\r\n"
        "      ImageWidth      =   16\r\n"
        "      ImageHeight     =   16\r\n"
        "      MaskColor       =   12632256\r\n"
        "      _Version        =   393216\r\n"
        "      BeginProperty Images {2C247F25-8591-11D1-B16A-00C0F0283628} \r\n"
        "         NumListImages   =   2\r\n"
        "         BeginProperty ListImage1 {2C247F27-8591-11D1-B16A-00C0F0283628} \r\n"
        "            Picture         =   \"Form1.frx\":0000\r\n"
        "            Key             =   \"open\"\r\n"
        "         EndProperty\r\n"
        "         BeginProperty ListImage2 {2C247F27-8591-11D1-B16A-00C0F0283628} \r\n"
        "            Picture         =   \"Form1.frx\":0026\r\n"
        "         EndProperty\r\n"
        "      EndProperty\r\n"
        "   End\r\n"
        "   Begin MSComctlLib.Toolbar Toolbar1 \r\n"
        "      Align           =   1  'Align Top\r\n"
        "      Height          =   630\r\n"
        "      Left            =   0\r\n"
        "      TabIndex        =   0\r\n"
        "      Top             =   0\r\n"
        "      Width           =   4680\r\n"
        "      _ExtentX        =   8255\r\n"
        "      _ExtentY        =   1111\r\n"
        "      ButtonWidth     =   609\r\n"
        "      ButtonHeight    =   953\r\n"
        "      Appearance      =   1\r\n"
        "      ImageList       =   \"ImageList1\"\r\n"
        "      _Version        =   393216\r\n"
        "      BeginProperty Buttons {66833FE8-8583-11D1-B16A-00C0F0283628} \r\n"
        "         NumButtons      =   2\r\n"
        "         BeginProperty Button1 {66833FEA-8583-11D1-B16A-00C0F0283628} \r\n"
        "            Key             =   \"setup\"\r\n"
        "            ImageIndex      =   1\r\n"
        "         EndProperty\r\n"
        "         BeginProperty Button2 {66833FEA-8583-11D1-B16A-00C0F0283628} \r\n"
        "            Key             =   \"help\"\r\n"
        "            ImageIndex      =   2\r\n"
        "         EndProperty\r\n"
        "      EndProperty\r\n"
        "   End\r\n"
        "End\r\n"
        "Attribute VB_Name = \"Form1\"\r\n";
    const std::string saved = ProjectFolder::Read(folder / "Controls/Form1.frm");
    // Only the leading part is compared, so further lines after the name attribute do not matter
    // here.
    EXPECT_EQ(saved.substr(0, expected.size()), expected);
    EXPECT_EQ(ProjectFolder::Read(folder / "Controls/Form1.frx"), ListImageRecord(kOpen) + ListImageRecord(kClose));
    const auto libraries = project->ToolboxComponents();
    // An assertion rather than an expectation, because front() on an empty list would be
    // undefined.
    ASSERT_EQ(libraries.size(), 1u);
    EXPECT_EQ(libraries.front().guid, "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}");
    EXPECT_EQ(libraries.front().fileName, "MSCOMCTL.OCX");

    // A second control of the library adds no second line; the project opens again to the same tree.
    form->VBControls().Add("MSComctlLib.ListView");
    // The inner search finds the first Object line, and the outer one starts one character later,
    // so it could only hit a second line.
    EXPECT_EQ(form->Text().find("Object = ", form->Text().find("Object = ") + 1), std::string::npos);
    VBE again;
    // The ListView was added after the save, so the files still describe three controls. Reading
    // them into a separate VBE compares against the saved text and not against the tree in memory.
    auto reloaded = again.VBProjects().AddFromFile((folder / "Controls/TabControls.vbp").string());
    auto reread = FormOf(reloaded->VBComponents().Item("Form1"));
    EXPECT_EQ(reread->Text(), saved.substr(0, saved.find("Attribute VB_Name")));
    auto readImages = reread->VBControls().Item("ImageList1")->Properties().Item("Images").Group();
    EXPECT_EQ(readImages.Count(), 2);
    // The picture comes back without prefix and header, exactly as it was passed to SetPicture.
    EXPECT_EQ(readImages.Item(1).Picture("Picture"), kOpen);
    EXPECT_EQ(readImages.Item(2).Picture("Picture"), kClose);
    EXPECT_EQ(readImages.Item(1).Value("Key"), PropertyValue(std::string("open")));
    EXPECT_EQ(reread->VBControls().Item("Toolbar1")->Properties().Item("Buttons").Group().Item(2).Value("ImageIndex"),
              PropertyValue(2L));
}

// The error numbers are Visual Basic's own: 5 for an invalid call, 9 for a name not found in the
// collection, 380 for an invalid property value and 91 for an object that is not set.
TEST_F(VBFormBuildControlsTest, OnlyContainersTakeControlsAndLibraryControlsHaveOnlyTheirOwnProperties) {
    auto form = FormOf(project->VBComponents().Item("frmPlain"));
    // The catalog must be in place before Other.Gauge is added, as it is what makes this class
    // known as a registered control.
    vbe.SetTypeLibCatalog(std::make_shared<vbide::test::RegisteredControl>(std::vector<std::string>{"Other.Gauge"}));
    auto images = form->VBControls().Add("MSComctlLib.ImageList");
    auto unknown = form->VBControls().Add("Other.Gauge");
    auto toolbar = form->VBControls().Add("MSComctlLib.Toolbar");
    auto line = form->VBControls().Add("VB.Line");
    struct Case {
        const char* what;
        std::shared_ptr<VBControl> container;
        // The error expected when a button is added inside the container; 0 means the addition is
        // accepted.
        long error;
    };
    for (const Case& c : std::vector<Case>{{"an image list", images, 5},
                                           {"a control of an unknown class", unknown, 5},
                                           {"a line", line, 5},
                                           {"a toolbar", toolbar, 0},
                                           {"a frame", form->VBControls().Item("fraOptions"), 0}}) {
        EXPECT_EQ(ErrorOf([&] { c.container->ContainedVBControls().Add("VB.CommandButton"); }), c.error) << c.what;
    }
    EXPECT_FALSE(images->HasProperty("TabIndex"));
    // The missing TabIndex is checked twice, in the property view and in the underlying node, so a
    // value that is merely hidden would be noticed.
    EXPECT_EQ(images->Node()->Find("TabIndex"), nullptr);
    EXPECT_EQ(ErrorOf([&] { Set(images, "Caption", std::string("x")); }), 9);
    // Images exists but is a group, so a plain value is refused with 380. The reverse case
    // follows: MaskColor is a plain value and has no group to hand out, hence 91.
    EXPECT_EQ(ErrorOf([&] { Set(images, "Images", std::string("x")); }), 380);
    EXPECT_EQ(ErrorOf([&] { images->Properties().Item("MaskColor").Group(); }), 91);
}

// Only the client size is kept fixed while the style changes; Width and Height are derived from
// it. The table shows 90 twips of border for the fixed styles and 120 for the sizable ones, plus a
// title bar of 285, or 225 for the tool window styles 4 and 5. Style 2 gives 3000 + 120 = 3120 and
// 1200 + 120 + 285 = 1605.
TEST_F(VBFormBuildControlsTest, FormWidthAndHeightAreTheClientSizeWithTheBordersOfTheBorderStyle) {
    auto form = FormOf(project->VBComponents().Item("frmPlain"));
    auto root = form->FormControl();
    Set(root, "ClientLeft", 30000L);  // the form's place on the screen plays no part
    Set(root, "ClientTop", -2000L);
    struct Case {
        long style;
        double width, height;  // for a client area of 3000 x 1200
    };
    for (const Case& c : std::vector<Case>{{0, 3000, 1200},
                                           {1, 3090, 1575},
                                           {2, 3120, 1605},
                                           {3, 3090, 1575},
                                           {4, 3090, 1515},
                                           {5, 3120, 1545}}) {
        Set(root, "BorderStyle", c.style);
        EXPECT_EQ(root->Properties().Item("Width").Value(), PropertyValue(c.width)) << c.style;
        EXPECT_EQ(root->Properties().Item("Height").Value(), PropertyValue(c.height)) << c.style;
    }
    // Now the other direction: setting the outer size changes the client size. With style 2 that
    // is 4800 - 120 = 4680 and 3600 - 405 = 3195.
    Set(root, "BorderStyle", 2L);
    Set(root, "Width", 4800L);
    Set(root, "Height", 3600L);
    EXPECT_EQ(root->Properties().Item("ClientWidth").Value(), PropertyValue(4680.0));
    EXPECT_EQ(root->Properties().Item("ClientHeight").Value(), PropertyValue(3195.0));

    // A fixed dialog without caption text and control box has no title bar.
    Set(root, "BorderStyle", 3L);
    // Both the caption and the control box have to go before the title bar disappears. The height
    // is then the client height plus borders alone, 3195 + 90 = 3285, with no 285 for a title.
    Set(root, "Caption", std::string());
    Set(root, "ControlBox", false);
    EXPECT_EQ(root->Properties().Item("Height").Value(), PropertyValue(3195.0 + 90));
    EXPECT_EQ(ErrorOf([&] { Set(root, "Width", -1L); }), 380);

    // A user control is its client area.
    auto control = FormOf(project->VBComponents().Item("ctlTabs"))->FormControl();
    // No border or title is added here, so Width is the client width itself.
    EXPECT_EQ(control->Properties().Item("Width").Value(), PropertyValue(4950.0));
}

TEST_F(VBFormBuildControlsTest, NamesAndValuesOutsideTheirRangesAreRefusedAndOthersWrittenAsTheIdeWritesThem) {
    auto form = FormOf(project->VBComponents().Item("frmPlain"));
    auto box = form->VBControls().Add("VB.TextBox");
    auto timer = form->VBControls().Add("VB.Timer");
    auto frame = form->VBControls().Item("fraOptions");
    // Each case holds a closure, because the setters differ: most go through a property, the font
    // sizes through the font object. The closures refer to the local controls and must run while
    // those are alive.
    struct Refused {
        const char* what;
        std::function<void()> set;
    };
    // Most cases sit just past a limit: names up to 40 characters, intervals up to 65535, one
    // password character, fonts up to 2048 points, tab indexes up to 32767. 1E+40 exceeds the
    // largest Single, about 3.4E+38.
    for (const Refused& c : std::vector<Refused>{
             {"a name starting with a digit", [&] { Set(box, "Name", std::string("9lives")); }},
             {"a name with a blank", [&] { Set(box, "Name", std::string("my box")); }},
             {"a name of 41 characters", [&] { Set(box, "Name", std::string(41, 'a')); }},
             {"a negative width", [&] { Set(box, "Width", -1L); }},
             {"a place beyond a Single", [&] { Set(box, "Left", 1E+40); }},
             {"an interval above 65535", [&] { Set(timer, "Interval", 65536L); }},
             {"a negative length", [&] { Set(box, "MaxLength", -1L); }},
             {"two password characters", [&] { Set(box, "PasswordChar", std::string("**")); }},
             {"a font of 2049 points", [&] { box->Font()->SetSize(2049); }},
             {"a font of 0 points", [&] { box->Font()->SetSize(0); }},
             {"a tab index above 32767", [&] { Set(box, "TabIndex", 32768L); }},
         }) {
        EXPECT_EQ(ErrorOf(c.set), 380) << c.what;
    }
    struct Accepted {
        const char* property;
        PropertyValue value;
        // The exact line expected in the form text; an empty string means that only the acceptance
        // of the value is tested.
        const char* line;
    };
    // Positions are written with the seven significant digits of a Single, so 100.123456789
    // becomes 100.1235 and 1E+07 keeps its exponent form. The searches expect a bare line feed
    // after the value, unlike the CRLF text of the new form and the wizard form.
    for (const Accepted& c : std::vector<Accepted>{
             {"Left", 1E+07, "      Left            =   1E+07\n"},
             {"Top", 100.123456789, "      Top             =   100.1235\n"},
             {"Width", 0.1, "      Width           =   0.1\n"},
             {"MaxLength", 0L, ""},
             {"PasswordChar", std::string("*"), "      PasswordChar    =   \"*\"\n"},
         }) {
        Set(box, c.property, c.value);
        if (*c.line) {
            EXPECT_NE(form->Text().find(c.line), std::string::npos) << c.property;
        }
    }
    // The largest values still accepted, each one below a case refused above. The font size is
    // indented by nine blanks because it stands in a nested property block.
    Set(timer, "Interval", 65535L);
    EXPECT_NE(form->Text().find("      Interval        =   65535\n"), std::string::npos);
    box->Font()->SetSize(2048);
    EXPECT_NE(form->Text().find("         Size            =   2048\n"), std::string::npos);
    // The letter e is written as \x65 because a hex escape takes every hex digit that follows:
    // \xF5es would swallow the e. The name holds single bytes above 7F, which must be accepted as
    // letters and reach the file unchanged.
    Set(frame, "Name", std::string("fraOp\xE7\xF5\x65s"));
    Set(box, "Name", std::string("Bot\xE3o1"));
    project->Save();
    const std::string saved = ProjectFolder::Read(folder / "Controls/frmPlain.frm");
    EXPECT_NE(saved.find("   Begin VB.TextBox Bot\xE3o1 \n"), std::string::npos);
    EXPECT_NE(saved.find("   Begin VB.Frame fraOp\xE7\xF5\x65s \n"), std::string::npos);
}

// The limit is 255 characters: a text of that length stays in quotes on its line, while 256
// characters move to the companion and leave a $ reference behind.
TEST_F(VBFormBuildControlsTest, LongTextsGoToTheCompanionAsTheIdePutsThem) {
    auto form = FormOf(project->VBComponents().Item("frmPlain"));
    auto label = form->VBControls().Add("VB.Label");
    const std::string inline255(255, 'x');
    const std::string long256 = std::string(256, 'y');
    Set(label, "Caption", inline255);
    EXPECT_NE(form->Text().find("Caption         =   \"" + inline255 + "\""), std::string::npos);
    // Tag is set before the long caption and gets the first record. That record takes 4 + 256 =
    // 260 bytes, so the caption starts at 0104 hex. The offsets follow the order of assignment,
    // although Caption is the other way round in the alphabet.
    Set(label, "Tag", long256);
    Set(label, "Caption", std::string(300, 'z'));
    EXPECT_NE(form->Text().find("Caption         =   $\"frmPlain.frx\":0104"), std::string::npos);
    EXPECT_NE(form->Text().find("Tag             =   $\"frmPlain.frx\":0000"), std::string::npos);
    // Reading the property gives the text itself, even before the form is saved, and not the
    // reference shown in the form text.
    EXPECT_EQ(label->Properties().Item("Caption").Value(), PropertyValue(std::string(300, 'z')));
}

TEST_F(VBFormBuildControlsTest, APictureIsStoredInTheCompanionAndReadBack) {
    auto component = project->VBComponents().Item("frmPlain");
    auto image = FormOf(component)->VBControls().Add("VB.Image");
    image->Properties().Item("Picture").SetPicture(kOpen);
    EXPECT_EQ(image->Properties().Item("Picture").Picture(), kOpen);
    // A picture is accepted only by a picture property; Stretch refuses it with an invalid value
    // error.
    EXPECT_EQ(ErrorOf([&] { image->Properties().Item("Stretch").SetPicture(kOpen); }), 380);
    project->Save();
    // The companion holds exactly one record, the header for 10 bytes and the picture, so the
    // reference in the form points to offset 0000.
    EXPECT_EQ(ProjectFolder::Read(folder / "Controls/frmPlain.frx"), FrxFile::PictureHeader(10) + kOpen);
    EXPECT_NE(ProjectFolder::Read(folder / "Controls/frmPlain.frm").find("      Picture         =   \"frmPlain.frx\":0000\n"),
              std::string::npos);
    // A fresh VBE has to take the picture from the files, so this covers the loading path as well.
    VBE again;
    auto reloaded = again.VBProjects().AddFromFile((folder / "Controls/TabControls.vbp").string());
    auto read = FormOf(reloaded->VBComponents().Item("frmPlain"))->VBControls().Item("Image1");
    EXPECT_EQ(read->Properties().Item("Picture").Picture(), kOpen);
}

// The border takes 30 twips on each side, and the caption pushes the top down to 195. A frame of
// 2775 by 975 therefore leaves 2715 by 750. The caption height depends on the font, so a size of
// 12 moves the top to 285 at once.
TEST_F(VBFormBuildControlsTest, AFramesInnerAreaLiesInsideItsBorderAndBelowItsCaption) {
    auto frame = FormOf(project->VBComponents().Item("frmPlain"))->VBControls().Item("fraOptions");
    const VBControl::Area area = frame->ClientArea();
    EXPECT_EQ(area.left, 30);
    EXPECT_EQ(area.top, 195);
    EXPECT_EQ(area.width, 2775 - 60);
    EXPECT_EQ(area.height, 975 - 195 - 30);
    frame->Font()->SetSize(12);
    EXPECT_EQ(frame->ClientArea().top, 285);
}

// Paste copies the control with everything inside it and returns the new top control. A name
// already used on the target form turns into a control array; a free name is kept, along with an
// index if the source had one.
TEST_F(VBFormBuildWizardTest, APastedControlJoinsArraysAndTakesItsNestedControlsAndTheNextTabIndexes) {
    auto header = form->VBControls().Item("picHeader");
    auto copy = form->Paste(*header, form->FormControl()->Node());
    EXPECT_EQ(copy->Name(), "picHeader");
    EXPECT_EQ(copy->Index(), 1);
    EXPECT_EQ(header->Index(), 0) << "the single control became element 0";
    // Nested controls join arrays as well. The copied title becomes element 2 and must hang below
    // the copy, not below the original header.
    auto title = form->VBControls().Item("lblTitle", 2);
    EXPECT_EQ(title->Container(), copy);
    EXPECT_EQ(title->Font()->Bold(), true);
    EXPECT_EQ(form->VBControls().Item("lblSubTitle", 2)->Container(), copy);
    // Three more controls: the picture box and the two labels inside it.
    EXPECT_EQ(form->VBControls().Count(), 18 + 3);
    // Both searches give the same position when the first picHeader block goes straight on with
    // BackColor, indented by six blanks for a direct child of the form.
    EXPECT_EQ(form->Text().find("   Begin VB.PictureBox picHeader \r\n      BackColor"),
              form->Text().find("   Begin VB.PictureBox picHeader")) << "written anew at the form's indentation";
    EXPECT_EQ(PropertyLong(copy->Properties().Item("TabIndex").Value()), 13);

    // A member of an array into another form keeps its name and index; its text comes along.
    ProjectFolder other("vbide2");
    auto controls = vbe.VBProjects().AddFromFile((other / "Controls/TabControls.vbp").string());
    auto plain = FormOf(controls->VBComponents().Item("frmPlain"));
    auto description = form->VBControls().Item("lblIntroductionDescription");
    auto pasted = plain->Paste(*description, plain->VBControls().Item("fraOptions")->Node());
    EXPECT_EQ(pasted->Name(), "lblIntroductionDescription");
    EXPECT_EQ(pasted->Properties().Item("Caption").Value(), description->Properties().Item("Caption").Value());
    EXPECT_EQ(plain->Paste(*form->VBControls().Item("lblTitle", 1), plain->FormControl()->Node())->Index(), 1);
    // The button is pasted alone first, so that its name is already taken when the footer, which
    // brings its own cmdCancel, follows. That nested button then becomes element 1.
    auto again = plain->Paste(*form->VBControls().Item("cmdCancel"), plain->FormControl()->Node());
    EXPECT_EQ(again->Name(), "cmdCancel");
    auto clash = plain->Paste(*form->VBControls().Item("picFooter"), plain->FormControl()->Node());
    EXPECT_EQ(plain->VBControls().Item("cmdCancel", 1)->Container(), clash) << "joins the pasted button's array";
    // An option button is no container, so pasting into it fails like adding a control there.
    EXPECT_EQ(ErrorOf([&] { plain->Paste(*description, plain->VBControls().Item("optMode", 0)->Node()); }), 5);
    controls->Save();
    EXPECT_NE(ProjectFolder::Read(other / "Controls/frmPlain.frm").find("Caption         =   $\"frmPlain.frx\":0000"),
              std::string::npos);
    // The first four bytes are the length of the record, so the caption text starts at offset 4.
    // Its presence here shows that the text moved to the target form's own companion.
    EXPECT_EQ(ProjectFolder::Read(other / "Controls/frmPlain.frx").substr(4, 16), "This wizard will");
}

// SetContainer moves a control within its form. It refuses a target that cannot hold controls, the
// control itself and anything inside it, since the last two would make the tree circular.
TEST_F(VBFormBuildWizardTest, AMovedControlChangesItsContainerAndKeepsItsControls) {
    auto footer = form->VBControls().Item("picFooter");
    auto cancel = form->VBControls().Item("cmdCancel");
    auto header = form->VBControls().Item("picHeader");
    cancel->SetContainer(*header);
    EXPECT_EQ(cancel->Container(), header);
    // The deeper indentation proves that the block was rewritten for its new level: six blanks for
    // Begin and nine for the properties.
    EXPECT_NE(form->Text().find("      Begin VB.CommandButton cmdCancel \r\n         Cancel          =   -1  'True\r\n"),
              std::string::npos);
    EXPECT_EQ(ErrorOf([&] { header->SetContainer(*cancel); }), 5) << "a button holds nothing";
    EXPECT_EQ(ErrorOf([&] { header->SetContainer(*header); }), 5);
    footer->SetContainer(*form->VBControls().Item("picWizard", 1));
    // The navigation button was not moved itself; it is still in the footer, and the footer is now
    // in picWizard(1).
    EXPECT_EQ(form->VBControls().Item("cmdNavNext")->Container()->Container(), form->VBControls().Item("picWizard", 1));
    EXPECT_EQ(ErrorOf([&] { form->VBControls().Item("picWizard", 1)->SetContainer(*footer); }), 5)
        << "not into a control it contains";
}

// SaveAs switches the component to the new file, so later project saves write frmSetup and its
// companion. The snapshot taken first is the proof that the old pair stays as it was.
TEST_F(VBFormBuildWizardTest, SaveAsGivesTheFormItsOwnCompanionAndLeavesTheOldFilesAlone) {
    const auto before = folder.Snapshot();
    component->SaveAs("frmSetup.frm");
    EXPECT_EQ(Read("frmSetup.frx"), Read("frmWizard.frx"));
    EXPECT_NE(Read("frmSetup.frm").find("Caption         =   $\"frmSetup.frx\":002A"), std::string::npos);
    auto description = form->VBControls().Item("lblIntroductionDescription")->Properties().Item("Caption");
    // Size of the record that is about to be replaced: four bytes of length and the caption text.
    // It is measured before the value changes.
    const std::size_t oldRecord = 4 + vbide::PropertyText(description.Value()).size();
    // The line break sends even this short text to the companion. Its record needs 4 + 4 = 8
    // bytes, the 8 in the size limit checked below.
    description.SetValue(std::string("a\r\nb"));
    project->Save();
    // Written compactly: the new caption's record in place of the old one, no dead space.
    EXPECT_LE(Read("frmSetup.frx").size(), Read("frmWizard.frx").size() - oldRecord + 8);
    EXPECT_EQ(vbide::PropertyText(description.Value()), "a\r\nb");
    const auto after = folder.Snapshot();
    EXPECT_EQ(after.at("Wizard/frmWizard.frm"), before.at("Wizard/frmWizard.frm"));
    EXPECT_EQ(after.at("Wizard/frmWizard.frx"), before.at("Wizard/frmWizard.frx"));

    // A copy made from a template and saved under a name of its own never writes the template's companion.
    auto copy = project->VBComponents().AddFromTemplate((folder / "Wizard/frmWizard.frm").string());
    // The copy needs its own file name before the caption changes and the project is saved, as it
    // starts from the contents of the template file.
    copy->SaveAs("frmOther.frm");
    FormOf(copy)->VBControls().Item("lblIntroductionDescription")->Properties().Item("Caption").SetValue(std::string("c\r\nd"));
    project->Save();
    EXPECT_EQ(folder.Snapshot().at("Wizard/frmWizard.frx"), before.at("Wizard/frmWizard.frx"));
    EXPECT_EQ(Read("frmOther.frx").size(), Read("frmSetup.frx").size()) << "a caption of the same length, compactly";
    EXPECT_NE(Read("frmOther.frm").find("$\"frmOther.frx\":"), std::string::npos);
}

// Unlike SaveAs, SaveCopyAs leaves the component alone: it keeps its name, its file and its
// unsaved state, and the copy does not join the project. The copy does contain the unsaved change.
TEST_F(VBFormBuildWizardTest, ACopySavedInOneCallHasItsOwnNameAndCompanionAndChangesNothingElse) {
    form->VBControls().Item("picHeader")->Properties().Item("Tag").SetValue(std::string("unsaved\r\nchange"));
    // Created before the snapshot, so the new folder itself cannot count as a change.
    std::filesystem::create_directories(folder / "Wizard/copies");
    const auto before = folder.Snapshot();
    component->SaveCopyAs("copies/frmCopy.frm", "frmCopy");
    const std::string copy = Read("copies/frmCopy.frm");
    EXPECT_NE(copy.find("Begin VB.Form frmCopy \r\n"), std::string::npos);
    EXPECT_NE(copy.find("Attribute VB_Name = \"frmCopy\"\r\n"), std::string::npos);
    EXPECT_NE(copy.find("Caption         =   $\"frmCopy.frx\":002A"), std::string::npos);
    // The unsaved tag has a line break and needs a companion record. It goes behind the existing
    // ones, at 0193 hex or byte 403, so the caption keeps its offset 002A and the old companion is
    // an exact prefix of the new one.
    EXPECT_NE(copy.find("Tag             =   $\"frmCopy.frx\":0193"), std::string::npos);
    EXPECT_EQ(copy.find("frmWizard.frx"), std::string::npos);
    EXPECT_EQ(Read("copies/frmCopy.frx").substr(0, Read("frmWizard.frx").size()), Read("frmWizard.frx"));
    auto after = folder.Snapshot();
    // The two files of the copy are taken out first; whatever still differs would be a side
    // effect.
    after.erase("Wizard/copies/frmCopy.frm");
    after.erase("Wizard/copies/frmCopy.frx");
    EXPECT_TRUE(ProjectFolder::Changed(before, after).empty());
    EXPECT_EQ(component->Name(), "frmWizard");
    EXPECT_TRUE(component->IsDirty());
    EXPECT_EQ(project->VBComponents().Count(), 1);
    // Error 75 is a path or file access error: a file that belongs to the project cannot be the
    // target of a copy.
    EXPECT_EQ(ErrorOf([&] { component->SaveCopyAs("frmWizard.frm", "frmCopy"); }), 75);
    EXPECT_EQ(ErrorOf([&] { component->SaveCopyAs("FRMWIZARD.FRM", "frmCopy"); }), 75)
        << "project files match in any letter case";
    // The component name follows the naming rules of controls, so a blank in it gives 380.
    EXPECT_EQ(ErrorOf([&] { component->SaveCopyAs("x.frm", "no name"); }), 380);
}

// The number is the lowest one free among all names on the form, not a running counter. Removing
// or renaming a control releases its number at once.
TEST_F(VBFormBuildControlsTest, ANewControlTakesTheLowestFreeNameAfterRemovalsAndRenames) {
    auto form = FormOf(project->VBComponents().Item("frmPlain"));
    auto& controls = form->VBControls();
    auto first = controls.Add("VB.CommandButton");
    auto second = controls.Add("VB.CommandButton");
    EXPECT_EQ(second->Name(), "Command2");
    controls.Remove(*first);
    EXPECT_EQ(controls.Add("VB.CommandButton")->Name(), "Command1");
    Set(second, "Name", std::string("cmdOK"));
    EXPECT_EQ(controls.Add("VB.CommandButton")->Name(), "Command2");
    // A label takes the name Command4, so the search must look at controls of every class: the
    // next buttons get 3 and then 5.
    Set(controls.Add("VB.Label"), "Name", std::string("Command4"));
    EXPECT_EQ(controls.Add("VB.CommandButton")->Name(), "Command3");
    EXPECT_EQ(controls.Add("VB.CommandButton")->Name(), "Command5");
    // Three tab indexes were in use at the start, and five added controls remain before this one,
    // giving 8. The removed button no longer counts.
    EXPECT_EQ(PropertyLong(controls.Item("Command5")->Properties().Item("TabIndex").Value()), 8) << "after 3 + 5";
}

// Takes the picture out of the sample form, adds it again through the model and expects both files
// back byte for byte. The stored sample is therefore the expected result, and a change in how
// forms are written fails here.
TEST(VBFormBuildSampleTest, TheSampleFormsPictureIsWrittenAsTheModelWritesIt) {
    const std::filesystem::path sample = std::filesystem::path(QV_SOURCE_DIR) / "samples/Sample";
    const std::string form = ProjectFolder::Read(sample / "frmCustomer.frm");
    // The icon is read from the original companion, at offset 0, because the one in the working
    // copy is deleted below.
    const std::string icon = FrxFile::Load(sample / "frmCustomer.frx").ReadPicture(0);
    qvtest::TempFolder temp;
    std::filesystem::copy(sample, temp.Path() + "/Sample", std::filesystem::copy_options::recursive);
    // The form as it was before the picture: without the image and without a companion.
    const std::size_t begin = form.find("   Begin VB.Image imgLogo");
    // The search starts at the image block, so it finds that block's own End line; 8 is the length
    // of this line with its CRLF, which must be cut as well.
    const std::size_t end = form.find("   End\r\n", begin) + 8;
    temp.Write("Sample/frmCustomer.frm", form.substr(0, begin) + form.substr(end));
    std::filesystem::remove(temp.Path() + "/Sample/frmCustomer.frx");

    VBE vbe;
    auto project = vbe.VBProjects().AddFromFile(temp.Path() + "/Sample/Sample.vbp");
    // The new image has to land where the old block was cut out, as the final comparison covers
    // the order of controls too.
    auto image = FormOf(project->VBComponents().Item("frmCustomer"))->VBControls().Add("VB.Image");
    Set(image, "Name", std::string("imgLogo"));
    for (const auto& [name, value] : std::vector<std::pair<const char*, long>>{
             {"Left", 240}, {"Top", 720}, {"Width", 480}, {"Height", 480}})
        Set(image, name, value);
    image->Properties().Item("Picture").SetPicture(icon);
    project->Save();
    EXPECT_EQ(temp.Read("Sample/frmCustomer.frm"), form);
    EXPECT_EQ(temp.Read("Sample/frmCustomer.frx"), ProjectFolder::Read(sample / "frmCustomer.frx"));
}
