/*
 * These tests parse VB designer files into a FormText, inspect or edit its tree of FormObject
 * nodes, and compare the text that Serialize gives back. The central rule is that a line nobody
 * changed comes out exactly as it was read, while a changed or added line is laid out in a fixed
 * column style. Most tests start from the Wizard fixture, parsed afresh each time, so an edit in
 * one test cannot reach another. Malformed input is built in memory and must raise VB error 321.
 */
#include "platform/vbide/FormText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/VbErrors.h"

using namespace vbide;
using qvtest::ErrorNumberOf;

namespace {

// QV_FIXTURES has to be a string literal supplied by the build; the other fixture paths here are
// built from this one.
const std::filesystem::path kFixtures = std::filesystem::path(QV_FIXTURES) / "vbide2";

// Binary mode matters: text mode on Windows would turn CRLF into LF and hide line ending
// differences. A file that cannot be opened gives an empty string, not an error.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The comparison is case-sensitive and includes the dot, so a fixture named with ".FRM" would be
// passed over.
bool IsDesignerFile(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".frm" || ext == ".ctl" || ext == ".pag" || ext == ".dob" || ext == ".dsr";
}

FormText WizardText() { return FormText::Parse(ReadBytes(kFixtures / "Wizard" / "frmWizard.frm")); }

// Looks at direct children only, with an exact-case name, and returns the first match or null.
// Elements of a control array share one name, so a later element has to be reached by its position
// in Children().
std::shared_ptr<FormObject> Child(const FormObject& parent, std::string_view name) {
    for (const auto& child : parent.Children())
        if (child->Name() == name) return child;
    return nullptr;
}

}  // namespace

TEST(FormTextTest, EveryFixtureFormAndUserControlIsWrittenBackByteForByte) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kFixtures)) {
        if (!IsDesignerFile(entry.path())) continue;
        const std::string bytes = ReadBytes(entry.path());
        EXPECT_EQ(FormText::Parse(bytes).Serialize(), bytes) << entry.path();
        ++files;
    }
    // Without a minimum count, an empty fixture directory would let the loop above pass having
    // checked nothing.
    EXPECT_GE(files, 5) << "the fixture forms are missing";
}

TEST(FormTextTest, TheTreeHoldsNestedControlsArraysGroupsAndUnknownControls) {
    FormText text = WizardText();
    const FormObject& form = *text.Root();
    EXPECT_EQ(form.ProgId(), "VB.Form");
    EXPECT_EQ(form.Name(), "frmWizard");
    // The prelude is held apart from the root object, so its entries do not show up among the
    // form's children.
    ASSERT_EQ(text.Prelude().size(), 2u);

    std::vector<std::string> names;
    // Children keep the order of the file, and the menu is a child like the controls, so the whole
    // list is compared in order.
    for (const auto& child : form.Children()) names.push_back(child->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"imlIcons", "picFooter", "picHeader", "picWizard", "picIntroduction",
                                               "mnuPopup"}));

    auto footer = Child(form, "picFooter");
    // ASSERT stops the test here if the count is wrong, because the lines below index element 3.
    ASSERT_EQ(footer->Children().size(), 5u);
    EXPECT_EQ(footer->Children()[3]->Name(), "lneFooter");
    EXPECT_EQ(footer->Children()[3]->Find("Index")->value, "0");
    // Parent() is compared by address: it must be the very node the child hangs from, not an equal
    // copy.
    EXPECT_EQ(footer->Children()[3]->Parent(), footer.get());

    // The pointer stays valid after the temporary shared_ptr from Child is gone, because the tree
    // in text still owns the object.
    const FormEntry* images = Child(form, "imlIcons")->Find("Images");
    ASSERT_TRUE(images && images->IsGroup());
    // The tail is what follows the group's name on its opening line, braces included.
    EXPECT_EQ(images->tail, "{2C247F25-8591-11D1-B16A-00C0F0283628}");
    ASSERT_EQ(images->entries.size(), 3u);
    EXPECT_EQ(images->entries[2].name, "ListImage2");
    // Values stay raw text, with quotes and leading zero. The offset 010F is the one at which the
    // FrxFile tests read this list image.
    EXPECT_EQ(images->entries[2].entries[0].value, "\"frmWizard.frx\":010F");
}

// An apostrophe starts a comment only outside a string. In the Tag case the doubled quotes leave
// the scan inside the string, so neither the apostrophe in "It's" nor the later one splits the
// value. The Icon value runs on past its closing quote to take in the offset.
TEST(FormTextTest, ValuesAndCommentsAreSplitOutsideQuotes) {
    FormText text = WizardText();
    const FormObject& form = *text.Root();
    struct Case {
        const char* property;
        const char* value;
        const char* comment;
    };
    for (const Case& c : std::vector<Case>{{"BorderStyle", "3", "'Fixed Dialog"},
                                           {"Tag", "\"It's \"\"quoted\"\" ' not a comment\"", ""},
                                           {"MaxButton", "0", "'False"},
                                           {"Icon", "\"frmWizard.frx\":0000", ""}}) {
        const FormEntry* entry = form.Find(c.property);
        ASSERT_TRUE(entry) << c.property;
        EXPECT_EQ(entry->value, c.value) << c.property;
        EXPECT_EQ(entry->comment, c.comment) << c.property;
    }
    EXPECT_EQ(form.Find("caption")->value, "\"Sample Wizard\"") << "names match in any letter case";
}

// Covers one replaced and three added properties. Additions go in by name order: Enabled between
// Caption and Height, Style between Left and TabIndex, WhatsThisHelpID between Top and Width.
// Names are padded to 16 columns before the equals sign, so the 15 letters of WhatsThisHelpID
// leave one space.
TEST(FormTextTest, AChangedPropertyIsRewrittenTheIdeWayAndNothingElseMoves) {
    FormText text = WizardText();
    const std::string before = text.Serialize();
    auto back = Child(*Child(*text.Root(), "picFooter"), "cmdNavBack");
    back->SetProperty("Caption", "\"< &Previous\"");
    back->SetProperty("Enabled", "0", "'False");
    back->SetProperty("Style", "1", "'Graphical");
    back->SetProperty("WhatsThisHelpID", "7000");

    // The expected text is the original output with two blocks swapped, so comparing whole files
    // also proves that no other line moved.
    std::string expected = before;
    const std::string old = "         Caption         =   \"< &Back\"\r\n"
                            "         Height          =   23\r\n";
    const std::string now = "         Caption         =   \"< &Previous\"\r\n"
                            "         Enabled         =   0   'False\r\n"
                            "         Height          =   23\r\n";
    // If the fixture no longer holds the old block, find returns npos and replace throws
    // std::out_of_range, which fails the test instead of comparing the wrong text.
    expected.replace(expected.find(old), old.size(), now);
    const std::string tail = "         Left            =   252\r\n"
                             "         TabIndex        =   7\r\n"
                             "         Top             =   12\r\n"
                             "         Width           =   75\r\n";
    // The gap before a comment differs by value: two spaces before 'Graphical here, three before
    // 'False in the block above.
    const std::string newTail = "         Left            =   252\r\n"
                                "         Style           =   1  'Graphical\r\n"
                                "         TabIndex        =   7\r\n"
                                "         Top             =   12\r\n"
                                "         WhatsThisHelpID =   7000\r\n"
                                "         Width           =   75\r\n";
    expected.replace(expected.find(tail), tail.size(), newTail);
    EXPECT_EQ(text.Serialize(), expected);
}

TEST(FormTextTest, SettingAnUnchangedValueKeepsTheLineAsRead) {
    FormText text = WizardText();
    const std::string before = text.Serialize();
    // Value and comment both equal what the file holds, so the setter must leave the original line
    // alone, spacing included. The same goes for setting the current name.
    text.Root()->SetProperty("ScaleMode", "3", "'Pixel");
    text.Root()->SetName("frmWizard");
    EXPECT_EQ(text.Serialize(), before);
}

TEST(FormTextTest, NewLinesTakeTheFileLineEnding) {
    FormText text = FormText::Parse(ReadBytes(kFixtures / "Controls" / "frmPlain.frm"));
    // This fixture uses bare LF, and the parsed text remembers that for the lines it creates
    // later.
    EXPECT_EQ(text.Eol(), "\n");
    auto frame = text.Root()->Children()[0];
    frame->SetProperty("Caption", "\"Choices\"");
    // InnerIndent gives the indent of lines inside the frame, so the new Begin line lines up with
    // its siblings at six spaces and its own property at nine.
    auto added = std::make_shared<FormObject>(frame->InnerIndent(), "VB.CheckBox", "chkLog");
    added->SetProperty("Caption", "\"Log\"");
    // The second argument is the sibling to insert in front of, here the frame's first child.
    frame->InsertChild(added, frame->Children()[0].get());
    const std::string out = text.Serialize();
    EXPECT_NE(out.find("      Caption         =   \"Choices\"\n      Height"), std::string::npos);
    // The frame's own End and the sibling after it must be untouched by the insertion.
    EXPECT_NE(out.find("   End\n   Begin VB.Timer"), std::string::npos);
    // A generated Begin line ends with a space after the name, as the existing option button line
    // does.
    EXPECT_NE(out.find("      Begin VB.CheckBox chkLog \n         Caption         =   \"Log\"\n      End\n"
                       "      Begin VB.OptionButton optMode \n"),
              std::string::npos);
    EXPECT_EQ(out.find('\r'), std::string::npos);
}

TEST(FormTextTest, MalformedDescriptionsRaise321) {
    // In order: no object at all, a form never closed, an End that closes only the label, an End
    // arriving while a property group is still open, and a Begin without class or name.
    for (const char* bytes : {"VERSION 5.00\r\n",
                              "VERSION 5.00\r\nBegin VB.Form Form1\r\n   Caption = \"x\"\r\n",
                              "Begin VB.Form Form1\r\n   Begin VB.Label Label1\r\n   End\r\n",
                              "Begin VB.Form Form1\r\n   BeginProperty Font\r\n      Size = 8\r\nEnd\r\n",
                              "Begin\r\nEnd\r\n"}) {
        EXPECT_EQ(ErrorNumberOf([&] { FormText::Parse(bytes); }), 321) << bytes;
    }
}

TEST(FormTextTest, NestingDeeperThanTheIdeLoadsIsRefusedNamingTheLine) {
    // `levels` controls (or font groups) each inside the one before, closed properly.
    auto nested = [](int levels, bool groups) {
        std::string text = "VERSION 5.00\r\nBegin VB.Form Form1\r\n";
        for (int i = 0; i < levels; ++i)
            text += groups ? "BeginProperty Font\r\n" : "Begin VB.PictureBox Picture" + std::to_string(i) + "\r\n";
        for (int i = 0; i < levels; ++i) text += groups ? "EndProperty\r\n" : "End\r\n";
        return text + "End\r\n";
    };
    struct Case {
        int levels;
        bool groups;
        const char* fault;  // "" when the file is read
    };
    for (const Case& c : std::vector<Case>{{255, false, ""},
                                           {255, true, ""},
                                           {256, false, "line 258 (\"Begin VB.PictureBox Picture255\")"},
                                           {256, true, "line 258 (\"BeginProperty Font\")"},
                                           {50000, false, "line 258 "},
                                           {50000, true, "line 258 "}}) {
        const std::string bytes = nested(c.levels, c.groups);
        // Stays empty when parsing succeeds, which is how the checks below tell a file that was
        // read from one that was refused.
        std::string description;
        try {
            EXPECT_EQ(FormText::Parse(bytes).Serialize(), bytes) << c.levels;
        } catch (const vb::Error& error) {
            EXPECT_EQ(error.Number(), 321);
            description = error.Description();
        }
        if (*c.fault == '\0') {
            EXPECT_EQ(description, "") << c.levels;
        } else {
            EXPECT_NE(description.find(c.fault), std::string::npos) << c.levels << ": " << description;
            EXPECT_NE(description.find("nested deeper than 256 levels"), std::string::npos) << description;
        }
    }
}
