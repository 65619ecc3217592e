// Forms whose property lines point into binary companions as the IDE writes them: short texts
// on lines without "$", lists with the word ahead of their items, texts with "$", pictures; and a
// form copied by hand and renamed whose lines still name the companion it was copied from.
#include <gtest/gtest.h>

#include "platform/vb/Error.h"
#include "platform/vbide/FrxFile.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"
#include "support/TempFolder.h"

using namespace vbide;

namespace {

std::string LittleWord(unsigned value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }
std::string LittleLong(unsigned value) { return LittleWord(value & 0xFFFF) + LittleWord(value >> 16); }

// The companion Options.frx, record by record, as the IDE lays it out: in the order of the lines
// that point at them.
const std::string kIcon = "GIF89a\x01\x00\x01\x00 not really a picture";
const std::string kIconRecord = FrxFile::PictureHeader(static_cast<std::uint32_t>(kIcon.size())) + kIcon;
const std::string kNotes = "\x02hi";  // a short text
const std::string kItemData = LittleWord(5) + LittleLong(10) + LittleLong(20) + LittleLong(30) + LittleLong(40) +
                              LittleLong(0xFFFFFFFF);
const std::string kList = LittleWord(5) + LittleWord(0x15) + LittleWord(21) + "Northwind Traders Ltd" +
                          LittleWord(3) + "Ann" + LittleWord(4) + "Bart" + LittleWord(1) + "C" + LittleWord(2) + "Di";
const std::string kHelp = "Line one\r\nLine two";
const std::string kHelpRecord = LittleLong(static_cast<unsigned>(kHelp.size())) + kHelp;

struct Offsets {
    unsigned icon, notes, itemData, list, help, end;
};

unsigned Size(const std::string& bytes) { return static_cast<unsigned>(bytes.size()); }

// Where the records lie when `dead` (a record no line points at) follows the list.
Offsets Layout(const std::string& dead = "") {
    Offsets at{};
    at.notes = Size(kIconRecord);
    at.itemData = at.notes + Size(kNotes);
    at.list = at.itemData + Size(kItemData);
    at.help = at.list + Size(kList) + Size(dead);
    at.end = at.help + Size(kHelpRecord);
    return at;
}

std::string Companion(const std::string& dead = "") { return kIconRecord + kNotes + kItemData + kList + dead + kHelpRecord; }

std::string Hex(unsigned offset) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X", offset);
    return text;
}

std::string Line(const std::string& indent, std::string name, const std::string& value) {
    name.resize(16, ' ');
    return indent + name + "=   " + value + "\r\n";
}

// A form whose every companion line names `companion`.
std::string FormFile(const std::string& name, const std::string& companion, const Offsets& at) {
    auto ref = [&](unsigned offset) { return "\"" + companion + "\":" + Hex(offset); };
    return "VERSION 5.00\r\n"
           "Begin VB.Form " + name + " \r\n" +
           Line("   ", "Caption", "\"Options\"") + Line("   ", "ClientHeight", "3000") + Line("   ", "ClientWidth", "4000") +
           Line("   ", "Icon", ref(at.icon)) +
           "   Begin VB.TextBox txtNotes \r\n" + Line("      ", "Height", "975") + Line("      ", "MultiLine", "-1  'True") +
           Line("      ", "TabIndex", "0") + Line("      ", "Text", ref(at.notes)) + Line("      ", "Width", "2000") +
           "   End\r\n"
           "   Begin VB.ComboBox cboCompany \r\n" + Line("      ", "Height", "315") +
           Line("      ", "ItemData", ref(at.itemData)) + Line("      ", "List", ref(at.list)) +
           Line("      ", "TabIndex", "1") + Line("      ", "Top", "1200") + "   End\r\n"
           "   Begin VB.Label lblHelp \r\n" + Line("      ", "Caption", "$" + ref(at.help)) +
           Line("      ", "Height", "495") + Line("      ", "Top", "1800") + "   End\r\n"
           "End\r\n"
           "Attribute VB_Name = \"" + name + "\"\r\n"
           "Attribute VB_GlobalNameSpace = False\r\n"
           "Attribute VB_Creatable = False\r\n"
           "Attribute VB_PredeclaredId = True\r\n"
           "Attribute VB_Exposed = False\r\n"
           "Option Explicit\r\n";
}

class FormCompanionTest : public testing::Test {
protected:
    FormCompanionTest() {
        folder.Write("Options.frx", Companion());
        folder.Write("Options.frm", FormFile("frmOptions", "Options.frx", Layout()));
        folder.Write("Options2.frm", FormFile("frmOptions2", "Options.frx", Layout()));
        folder.Write("Options.vbp", "Type=Exe\r\nForm=Options.frm\r\nForm=Options2.frm\r\nStartup=\"frmOptions\"\r\n"
                                    "Name=\"Options\"\r\n");
    }

    std::shared_ptr<VBProject> Open(VBE& ide) { return ide.VBProjects().AddFromFile(folder.File("Options.vbp")); }
    static std::shared_ptr<VBForm> Designer(VBProject& project, const char* name) {
        return std::dynamic_pointer_cast<VBForm>(project.VBComponents().Item(name)->Designer());
    }
    static PropertyValue Value(VBForm& form, const char* control, const char* property) {
        return form.VBControls().Item(control)->Properties().Item(property).Value();
    }
    // What the user sees of the form's texts and picture.
    static void ExpectRecordsRead(VBForm& form, const std::string& notes = "hi") {
        EXPECT_EQ(Value(form, "txtNotes", "Text"), PropertyValue(notes));
        EXPECT_EQ(Value(form, "lblHelp", "Caption"), PropertyValue(kHelp));
        EXPECT_EQ(form.FormControl()->Picture("Icon"), kIcon);
    }

    qvtest::TempFolder folder;
    VBE vbe;
};

}  // namespace

TEST_F(FormCompanionTest, ATextBoxsTextOnALineWithoutDollarHoldsAShortText) {
    auto project = Open(vbe);
    auto form = Designer(*project, "frmOptions");
    ExpectRecordsRead(*form);
    EXPECT_EQ(FrxFile(Companion()).ReadList(Layout().list),
              (std::vector<std::string>{"Northwind Traders Ltd", "Ann", "Bart", "C", "Di"}));
}

// A text box's text is written as the IDE writes it: a short one as a short text on a line
// without "$", a longer one with a four-byte length and "$"; a label's caption always with "$".
TEST_F(FormCompanionTest, ATextBoxsTextIsWrittenAsTheIdeWritesIt) {
    auto project = Open(vbe);
    auto form = Designer(*project, "frmOptions");
    auto text = form->VBControls().Item("txtNotes")->Properties().Item("Text");
    auto caption = form->VBControls().Item("lblHelp")->Properties().Item("Caption");
    const std::string longText = std::string(300, 'x') + "\r\n";
    text.SetValue(std::string("a\r\nb"));
    caption.SetValue(std::string("c\r\nd"));
    project->Save();
    const std::string saved = folder.Read("Options.frm");
    // Written compactly: the new texts in place of the old, the list and item data copied whole.
    EXPECT_EQ(folder.Read("Options.frx"), kIconRecord + "\x04" "a\r\nb" + kItemData + kList + LittleLong(4) + "c\r\nd");
    const unsigned listAt = Size(kIconRecord) + 5 + Size(kItemData);
    for (const std::string& line : {Line("      ", "Text", "\"Options.frx\":" + Hex(Size(kIconRecord))),
                                    Line("      ", "List", "\"Options.frx\":" + Hex(listAt)),
                                    Line("      ", "Caption", "$\"Options.frx\":" + Hex(listAt + Size(kList)))})
        EXPECT_NE(saved.find(line), std::string::npos) << line << saved;

    text.SetValue(longText);
    project->Save();
    std::string longLine = Line("      ", "Text", "$\"Options.frx\":");
    longLine.resize(longLine.size() - 2);  // the line's offset and end follow
    EXPECT_NE(folder.Read("Options.frm").find(longLine), std::string::npos) << folder.Read("Options.frm");

    VBE other;
    auto reopened = Open(other);
    auto again = Designer(*reopened, "frmOptions");
    EXPECT_EQ(Value(*again, "txtNotes", "Text"), PropertyValue(longText));
    EXPECT_EQ(Value(*again, "lblHelp", "Caption"), PropertyValue(std::string("c\r\nd")));
    const unsigned longListAt = Size(kIconRecord) + 4 + Size(longText) + Size(kItemData);
    EXPECT_EQ(FrxFile(folder.Read("Options.frx")).ReadList(longListAt),
              (std::vector<std::string>{"Northwind Traders Ltd", "Ann", "Bart", "C", "Di"}));
}

// A record no line points at any more is left out when the companion is written, and the short
// text, list and item data around it keep their every byte.
TEST_F(FormCompanionTest, ACompanionWithShortTextsAndListsIsWrittenCompactly) {
    const std::string dead = LittleLong(3) + "old";
    folder.Write("Options.frx", Companion(dead));
    folder.Write("Options.frm", FormFile("frmOptions", "Options.frx", Layout(dead)));
    auto project = Open(vbe);
    auto form = Designer(*project, "frmOptions");
    form->VBControls().Item("lblHelp")->Properties().Item("Tag").SetValue(std::string("new\r\ntag"));
    project->Save();
    const Offsets at = Layout();
    EXPECT_EQ(folder.Read("Options.frx"), Companion() + LittleLong(8) + "new\r\ntag");
    std::string expected = FormFile("frmOptions", "Options.frx", at);
    expected.insert(expected.find("      Top             =   1800"), Line("      ", "Tag", "$\"Options.frx\":" + Hex(at.end)));
    EXPECT_EQ(folder.Read("Options.frm"), expected);
    ExpectRecordsRead(*form);
}

// A form copied by hand: Options2.frm whose lines name Options.frx. Each record is read from the
// file the line names, whether the form's own companion is missing or holds other bytes.
TEST_F(FormCompanionTest, ARecordIsReadFromTheCompanionItsLineNames) {
    for (const char* own : {"", "stale bytes of another form"}) {
        SCOPED_TRACE(own);
        if (*own) folder.Write("Options2.frx", own);
        VBE ide;
        auto project = Open(ide);
        ExpectRecordsRead(*Designer(*project, "frmOptions2"));
    }
}

// Saving the copy after one change stores the new text in its own companion; every other line
// keeps pointing into the companion it named, which stays as it was.
TEST_F(FormCompanionTest, ASaveKeepsEveryOtherLinePointingWhereItPointed) {
    const std::string original = folder.Read("Options2.frm");
    auto project = Open(vbe);
    auto form = Designer(*project, "frmOptions2");
    form->VBControls().Item("txtNotes")->Properties().Item("Text").SetValue(std::string("one\r\ntwo"));
    project->Save();
    EXPECT_EQ(folder.Read("Options.frx"), Companion());
    EXPECT_EQ(folder.Read("Options2.frx"), "\x08one\r\ntwo");
    std::string expected = original;
    const std::string oldLine = Line("      ", "Text", "\"Options.frx\":" + Hex(Layout().notes));
    expected.replace(expected.find(oldLine), oldLine.size(), Line("      ", "Text", "\"Options2.frx\":0000"));
    EXPECT_EQ(folder.Read("Options2.frm"), expected);
    ExpectRecordsRead(*form, "one\r\ntwo");

    VBE other;
    auto reopened = Open(other);
    ExpectRecordsRead(*Designer(*reopened, "frmOptions2"), "one\r\ntwo");
}

// A control pasted from the copy into another form takes its records along, read from the
// companion its lines name and written into the other form's own.
TEST_F(FormCompanionTest, APastedControlTakesItsRecordsFromTheCompanionItsLinesName) {
    folder.Write("Other.frm", "VERSION 5.00\r\nBegin VB.Form frmOther \r\n" + Line("   ", "Caption", "\"Other\"") +
                                  "End\r\nAttribute VB_Name = \"frmOther\"\r\nOption Explicit\r\n");
    folder.Write("Options.vbp", "Type=Exe\r\nForm=Options2.frm\r\nForm=Other.frm\r\nName=\"Options\"\r\n");
    auto project = Open(vbe);
    auto source = Designer(*project, "frmOptions2");
    auto target = Designer(*project, "frmOther");
    for (const char* name : {"txtNotes", "cboCompany"})
        target->Paste(*source->VBControls().Item(name), target->FormControl()->Node());
    project->Save();
    // Each pasted control's records in the order the controls were pasted.
    EXPECT_EQ(folder.Read("Other.frx"), kNotes + kItemData + kList);
    EXPECT_EQ(Value(*target, "txtNotes", "Text"), PropertyValue(std::string("hi")));
    EXPECT_EQ(folder.Read("Options.frx"), Companion());
    EXPECT_EQ(folder.Read("Other.frm").find("Options.frx"), std::string::npos);
}

// A line naming a companion that is not there says which file it wanted.
TEST_F(FormCompanionTest, ALineNamingAMissingCompanionNamesIt) {
    std::filesystem::remove(folder.File("Options.frx"));
    auto project = Open(vbe);
    auto form = Designer(*project, "frmOptions2");
    try {
        Value(*form, "txtNotes", "Text");
        ADD_FAILURE() << "read";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 53);
        EXPECT_NE(e.Description().find("'Options.frx' is damaged or missing"), std::string::npos) << e.Description();
    }
}

// A tab control of a control library whose pictures VB6 stored as the control's property bag
// keeps them: each with its own length ahead of the picture object's class id. TabPicture(0) is
// empty, TabPicture(1) holds a bitmap. Read, pasted into another form, and written compactly on a
// save, each record keeps every byte.
TEST(FormCompanionPictureTest, PicturesStoredWithTheirOwnLengthAreReadPastedAndKept) {
    const std::string classId("\x04\x52\xE3\x0B\x91\x8F\xCE\x11\x9D\xE3\x00\xAA\x00\x4B\xB8\x51", 16);
    const std::string bitmap = "BM" + std::string(30, '\x7E');
    const std::string empty = LittleLong(24) + classId + "lt" + std::string(2, '\0') + LittleLong(0);
    const std::string full = LittleLong(24 + Size(bitmap)) + classId + "lt" + std::string(2, '\0') +
                             LittleLong(Size(bitmap)) + bitmap;
    const std::string dead = LittleLong(3) + "old";  // a caption replaced before the last save
    auto tabs = [&](const std::string& first, const std::string& second) {
        return "VERSION 5.00\r\nObject = \"{A1B2C3D4-0000-4000-8000-00000000AB00}#1.0#0\"; \"Tabs.ocx\"\r\n"
               "Begin VB.Form frmTabs \r\n" + Line("   ", "Caption", "\"Tabs\"") +
               "   Begin TabsLib.Tabs tabMain \r\n" + Line("      ", "Height", "2000") +
               Line("      ", "TabPicture(0)", "\"Tabs.frx\":" + first) + Line("      ", "TabPicture(1)", "\"Tabs.frx\":" + second) +
               Line("      ", "Width", "3000") + "   End\r\nEnd\r\nAttribute VB_Name = \"frmTabs\"\r\nOption Explicit\r\n";
    };
    qvtest::TempFolder folder;
    folder.Write("Tabs.frx", dead + empty + full);
    folder.Write("Tabs.frm", tabs(Hex(Size(dead)), Hex(Size(dead + empty))));
    folder.Write("Other.frm", "VERSION 5.00\r\nBegin VB.Form frmOther \r\n" + Line("   ", "Caption", "\"Other\"") +
                                  "End\r\nAttribute VB_Name = \"frmOther\"\r\nOption Explicit\r\n");
    folder.Write("Tabs.vbp", "Type=Exe\r\nObject={A1B2C3D4-0000-4000-8000-00000000AB00}#1.0#0; Tabs.ocx\r\n"
                             "Form=Tabs.frm\r\nForm=Other.frm\r\nName=\"Tabs\"\r\n");
    VBE vbe;
    auto project = vbe.VBProjects().AddFromFile(folder.File("Tabs.vbp"));
    auto form = std::dynamic_pointer_cast<VBForm>(project->VBComponents().Item("frmTabs")->Designer());
    auto other = std::dynamic_pointer_cast<VBForm>(project->VBComponents().Item("frmOther")->Designer());
    ASSERT_TRUE(form && other);
    auto tab = form->VBControls().Item("tabMain");
    EXPECT_EQ(tab->Picture("TabPicture(0)"), "");
    EXPECT_EQ(tab->Picture("TabPicture(1)"), bitmap);

    other->Paste(*tab, other->FormControl()->Node());
    const std::string tag = "two\r\nlines";  // kept in the companion, which is written anew
    form->FormControl()->Properties().Item("Tag").SetValue(tag);
    project->Save();
    EXPECT_EQ(folder.Read("Other.frx"), empty + full);
    EXPECT_EQ(other->VBControls().Item("tabMain")->Picture("TabPicture(1)"), bitmap);
    // In the description's order: the form's Tag, then the two pictures.
    const std::string tagRecord = LittleLong(Size(tag)) + tag;
    EXPECT_EQ(folder.Read("Tabs.frx"), tagRecord + empty + full);
    const std::string frm = folder.Read("Tabs.frm");
    EXPECT_NE(frm.find(Line("      ", "TabPicture(0)", "\"Tabs.frx\":" + Hex(Size(tagRecord))) +
                       Line("      ", "TabPicture(1)", "\"Tabs.frx\":" + Hex(Size(tagRecord + empty)))),
              std::string::npos)
        << frm;
    EXPECT_EQ(tab->Picture("TabPicture(1)"), bitmap);
}

// Pictures set in the designer, as a user sets them: each stored in the record form the reader of
// its control's kind reads. The form's icon and an intrinsic button's picture are plain records
// (the IDE reads them); a tab control's TabPicture(0), a 3-D button's picture and a status bar
// panel's picture are kept as a property bag keeps them (the bag reads the class id first). A
// picture that replaces one keeps the form its record had. The saved project, opened again, reads
// every picture back.
TEST(FormCompanionPictureTest, EachPictureIsStoredInTheFormItsControlsKindReads) {
    const std::string classId("\x04\x52\xE3\x0B\x91\x8F\xCE\x11\x9D\xE3\x00\xAA\x00\x4B\xB8\x51", 16);
    const std::string lt("lt\0\0", 4);
    auto plain = [&](const std::string& p) { return LittleLong(Size(p) + 8) + lt + LittleLong(Size(p)) + p; };
    auto bag = [&](const std::string& p) { return LittleLong(Size(p) + 24) + classId + lt + LittleLong(Size(p)) + p; };
    auto bare = [&](const std::string& p) { return classId + lt + LittleLong(Size(p)) + p; };
    const std::string oldBare = "BM old bare", oldBag = "BM old bag";
    qvtest::TempFolder folder;
    folder.Write("Pics.frx", bare(oldBare) + bag(oldBag));
    folder.Write("Pics.frm",
                 "VERSION 5.00\r\nObject = \"{A1B2C3D4-0000-4000-8000-00000000AB00}#1.0#0\"; \"Tabs.ocx\"\r\n"
                 "Begin VB.Form frmPics \r\n" + Line("   ", "Caption", "\"Pictures\"") +
                 "   Begin TabsLib.Tabs tabMain \r\n" + Line("      ", "Height", "2000") + "   End\r\n"
                 "   Begin ButtonsLib.Button3D cmd3D \r\n" + Line("      ", "Picture", "\"Pics.frx\":0000") + "   End\r\n"
                 "   Begin VB.Image imgOdd \r\n" + Line("      ", "Picture", "\"Pics.frx\":" + Hex(Size(bare(oldBare)))) +
                 "   End\r\n"
                 "   Begin VB.CommandButton cmdPlain \r\n" + Line("      ", "Caption", "\"Plain\"") + "   End\r\n"
                 "   Begin BarsLib.StatusBar sbrMain \r\n" + Line("      ", "_Version", "393216") +
                 "      BeginProperty Panels {A1B2C3D4-0000-4000-8000-0000000000A1} \r\n" +
                 Line("         ", "NumPanels", "1") +
                 "         BeginProperty Panel1 {A1B2C3D4-0000-4000-8000-0000000000A2} \r\n" +
                 Line("            ", "Key", "\"\"") + "         EndProperty\r\n      EndProperty\r\n   End\r\n"
                 "End\r\nAttribute VB_Name = \"frmPics\"\r\nOption Explicit\r\n");
    folder.Write("Pics.vbp", "Type=Exe\r\nObject={A1B2C3D4-0000-4000-8000-00000000AB00}#1.0#0; Tabs.ocx\r\n"
                             "Form=Pics.frm\r\nName=\"Pics\"\r\n");
    const std::string icon = "GIF89a icon", tab = "BM tab", button = "BM 3-D", odd = "BM odd", intrinsic = "BM plain",
                      panel = "BM panel";
    {
        VBE vbe;
        auto project = vbe.VBProjects().AddFromFile(folder.File("Pics.vbp"));
        auto form = std::dynamic_pointer_cast<VBForm>(project->VBComponents().Item("frmPics")->Designer());
        ASSERT_TRUE(form);
        form->FormControl()->SetPicture("Icon", icon);
        form->VBControls().Item("tabMain")->SetPicture("TabPicture(0)", tab);
        form->VBControls().Item("cmd3D")->SetPicture("Picture", button);
        form->VBControls().Item("imgOdd")->SetPicture("Picture", odd);
        form->VBControls().Item("cmdPlain")->SetPicture("Picture", intrinsic);
        form->VBControls().Item("sbrMain")->Properties().Item("Panels").Group().Group("Panel1").SetPicture("Picture", panel);
        project->Save();
    }
    // In the description's order, each record once.
    EXPECT_EQ(folder.Read("Pics.frx"), plain(icon) + bag(tab) + bare(button) + bag(odd) + plain(intrinsic) + bag(panel));
    VBE vbe;
    auto project = vbe.VBProjects().AddFromFile(folder.File("Pics.vbp"));
    auto form = std::dynamic_pointer_cast<VBForm>(project->VBComponents().Item("frmPics")->Designer());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->FormControl()->Picture("Icon"), icon);
    EXPECT_EQ(form->VBControls().Item("tabMain")->Picture("TabPicture(0)"), tab);
    EXPECT_EQ(form->VBControls().Item("cmd3D")->Picture("Picture"), button);
    EXPECT_EQ(form->VBControls().Item("imgOdd")->Picture("Picture"), odd);
    EXPECT_EQ(form->VBControls().Item("cmdPlain")->Picture("Picture"), intrinsic);
    EXPECT_EQ(form->VBControls().Item("sbrMain")->Properties().Item("Panels").Group().Group("Panel1").Picture("Picture"), panel);
}
