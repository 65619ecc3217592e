// The Controls tab's previews of a saved toolbar and image list, the image-list page's menu and
// the members a host reaches by name, on a form the IDE stand-in built and saved.
#include "platform/ui/Button.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListItem.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Toolbar.h"
#include "platform/vbide/ImageListObject.h"
#include "platform/vbide/ToolbarObject.h"
#include "projecttools/controls/ControlsTabFixture.h"

namespace controlstest {
namespace {

std::string PictureBytes(char fill) { return "BM" + std::string(40, fill); }

class ControlsPreviewTest : public ControlsTabTest {
protected:
    ControlsPreviewTest() {
        auto images = form->VBControls().Add("MSComctlLib.ImageList");
        images->SetValue("Name", std::string("imlIcons"));
        auto list = images->Properties().Item("Images").Group();
        for (const char* key : {"a", "", "c"}) {
            auto picture = list.Add();
            picture.SetPicture("Picture", PictureBytes(*key ? *key : 'x'));
            if (*key) picture.SetValue("Key", std::string(key));
        }
        auto toolbar = form->VBControls().Add("MSComctlLib.Toolbar");
        toolbar->SetValue("Name", std::string("tbrMain"));
        toolbar->SetValue("ImageList", std::string("imlIcons"));
        struct Row {
            const char* key;
            long style;
            long imageIndex;
            const char* imageKey;
        };
        auto buttons = toolbar->Properties().Item("Buttons").Group();
        for (const Row& row : {Row{"Open", 0, 1, ""}, Row{"", 3, 0, ""}, Row{"", 4, 0, ""}, Row{"", 0, 2, ""},
                               Row{"Bold", 1, 0, ""}, Row{"Mark", 5, 0, "c"}}) {
            auto button = buttons.Add();
            if (*row.key) button.SetValue("Key", std::string(row.key));
            if (row.style) button.SetValue("Style", row.style);
            if (row.imageIndex) button.SetValue("ImageIndex", row.imageIndex);
            if (*row.imageKey) button.SetValue("ImageKey", std::string(row.imageKey));
        }
        auto bare = form->VBControls().Add("MSComctlLib.Toolbar");
        bare->SetValue("Name", std::string("tbrBare"));
        bare->Properties().Item("Buttons").Group().Add().SetValue("Key", std::string("Lone"));
        project->Save();
    }
    // Each item as "text|key|icon|small icon".
    static std::vector<std::string> Items(const ui::ListView& view) {
        std::vector<std::string> items;
        for (const auto& item : view.ListItems())
            items.push_back(item->Text() + "|" + item->Key() + "|" + item->Icon() + "|" + item->SmallIcon());
        return items;
    }
    vbide::ImageListObject& Icons() {
        return dynamic_cast<vbide::ImageListObject&>(*Control("imlIcons")->ControlObject());
    }
};

TEST_F(ControlsPreviewTest, TheToolbarPreviewShowsEachButtonWithThePicturesOfItsImageList) {
    ASSERT_EQ(component->FileCount(), 2);
    tab.ToolBarShow(Control("tbrMain"));
    // A separator and a placeholder read "---" and "--+"; a keyless button has no text and no
    // key; image 0 assigns no picture; a picture named by key keeps its key.
    EXPECT_EQ(Items(tab.lvwToolbar), (std::vector<std::string>{"Open|Open|1|1", "---|||", "--+|||", "||2|2",
                                                               "Bold|Bold||", "Mark|Mark|c|c"}));
    std::vector<std::string> previews;
    for (const auto& button : tab.tbrToolbar.Buttons())
        previews.push_back(std::to_string(button->Style()) + "|" + button->Key() + "|" + button->Image());
    EXPECT_EQ(previews, (std::vector<std::string>{"0|Open|1", "3||", "4||", "0||2", "1|Bold|", "5|Mark|c"}));
    EXPECT_EQ(tab.tbrToolbar.ImageList(), &tab.imlLoad);
    EXPECT_EQ(tab.lvwToolbar.SmallIcons(), &tab.imlLoad);
    ASSERT_EQ(tab.imlLoad.ListImages().Count(), 3);
    EXPECT_EQ(tab.imlLoad.ListImages().Item(1).Key(), "a");
    EXPECT_EQ(tab.imlLoad.ListImages().Item(2).Key(), "");
    EXPECT_EQ(tab.imlLoad.ListImages().Item(3).Picture().Bytes(), PictureBytes('c'));
    EXPECT_TRUE(reports.empty());

    // A toolbar without an image list: the pictures and the image-list page are cleared and the
    // preview unbound; the earlier buttons stay; nothing is reported.
    tab.ImageListShow(Control("imlIcons"));
    tab.ToolBarShow(Control("tbrBare"));
    EXPECT_EQ(tab.imlLoad.ListImages().Count(), 0);
    EXPECT_EQ(tab.lvwImageList.ListItems().Count(), 0);
    EXPECT_EQ(tab.tbrToolbar.ImageList(), nullptr);
    EXPECT_EQ(tab.lvwToolbar.Icons(), nullptr);
    EXPECT_EQ(tab.lvwToolbar.ListItems().Count(), 6);
    EXPECT_EQ(tab.tbrToolbar.Buttons().Count(), 6);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ControlsPreviewTest, TheImageListPreviewListsThePicturesByKey) {
    tab.ImageListShow(Control("imlIcons"));
    EXPECT_EQ(Items(tab.lvwImageList), (std::vector<std::string>{"a|a|a|a", "|||", "c|c|c|c"}));
    EXPECT_EQ(tab.lvwImageList.Icons(), &tab.imlLoad);
    EXPECT_EQ(tab.imlLoad.MaskColor(), Icons().MaskColor());

    // The lighter variant lists the keys of the image list selected on the designer, no icons.
    SelectOnly("imlIcons");
    tab.ImageListShowNew();
    EXPECT_EQ(Items(tab.lvwImageList), (std::vector<std::string>{"a|a||", "|||", "c|c||"}));
    EXPECT_EQ(tab.imlLoad.ListImages().Count(), 0);
    EXPECT_TRUE(reports.empty());

    // A control of another kind is reported, the preview left empty.
    tab.ImageListShow(Control("tbrMain"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].procedure, "ImageListShow");
    EXPECT_EQ(reports[0].number, vb::err::TypeMismatch);
    EXPECT_EQ(tab.lvwImageList.ListItems().Count(), 0);
}

TEST_F(ControlsPreviewTest, TheImageListPagesRemoveTakesThePictureOfTheChosenKeyFromTheForm) {
    SelectOnly("imlIcons");
    tab.ImageListShow(Control("imlIcons"));
    tab.lvwImageList.SetSelectedItem(&tab.lvwImageList.ListItems().Item("a"));
    prompts.ExpectPopupMenu("", "&Add");
    tab.lvwImageList.MouseDown(2, 0, 0, 0);
    EXPECT_EQ(Icons().Count(), 3);  // "&Add" does nothing
    prompts.ExpectPopupMenu("", "&Remove");
    tab.lvwImageList.MouseDown(2, 0, 0, 0);
    ASSERT_EQ(Icons().Count(), 2);
    EXPECT_EQ(Icons().Key(1), "");
    EXPECT_EQ(Icons().Key(2), "c");
    tab.lvwImageList.MouseDown(1, 0, 0, 0);  // no menu for the left button
    EXPECT_TRUE(prompts.Verify());
    EXPECT_TRUE(reports.empty());

    // Saved, the form holds the two pictures left, the first without a key.
    project->Save();
    tab.ImageListShow(Control("imlIcons"));
    EXPECT_EQ(Items(tab.lvwImageList), (std::vector<std::string>{"|||", "c|c|c|c"}));
    EXPECT_EQ(tab.imlLoad.ListImages().Item(1).Picture().Bytes(), PictureBytes('x'));
}

TEST_F(ControlsPreviewTest, AHostReachesThePreviewsAndFileToolsByName) {
    std::vector<vb::Value> byName{vb::Value("tbrMain")};
    tab.Members().Call("ToolBarShow", byName);
    EXPECT_EQ(tab.lvwToolbar.ListItems().Count(), 6);
    std::vector<vb::Value> byObject{vb::Value::Object(Control("imlIcons"), "VBControl")};
    tab.Members().Call("ImageListShow", byObject);
    EXPECT_EQ(tab.lvwImageList.ListItems().Count(), 3);
    std::vector<vb::Value> block{vb::Value(component->FileNames(1)), vb::Value("MSComctlLib.Toolbar"),
                                 vb::Value("tbrBare"), vb::Value(-1)};
    EXPECT_EQ(tab.Members().Call("FormControlProperties", block).Text().find("   Begin MSComctlLib.Toolbar tbrBare"), 0u);
    EXPECT_TRUE(reports.empty());
    std::vector<vb::Value> missing{vb::Value("tbrNone")};
    EXPECT_THROW(tab.Members().Call("ToolBarShow", missing), vb::Error);
}

}  // namespace
}  // namespace controlstest
