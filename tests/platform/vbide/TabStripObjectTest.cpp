// The live object of a designer TabStrip: the sample's tab strip built through it is written as
// the sample holds it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "platform/vbide/ProjectFolder.h"
#include "platform/vbide/TabStripObject.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"
#include "support/TempFolder.h"

namespace {

using vbide::test::ProjectFolder;

// A 16 x 16 bitmap of one colour, 24 bits a pixel.
std::string Bitmap(unsigned char red, unsigned char green, unsigned char blue) {
    auto le = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
        return out;
    };
    constexpr std::uint32_t pixels = 16 * 16 * 3;
    std::string bitmap = "BM" + le(54 + pixels, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(16, 4) + le(16, 4) +
                         le(1, 2) + le(24, 2) + le(0, 4) + le(pixels, 4) + le(2835, 4) + le(2835, 4) + le(0, 4) + le(0, 4);
    for (int i = 0; i < 16 * 16; ++i) bitmap += std::string{static_cast<char>(blue), static_cast<char>(green), static_cast<char>(red)};
    return bitmap;
}

// The sample form's controls built through the model: the image list, the toolbar that names it
// (a separator, a placeholder, a button without key or picture, pictures by index), and the tab
// strip through its live object; the form and its binary companion are written as the sample
// holds them.
TEST(TabStripObjectTest, TheSampleTabStripIsWrittenAsTheModelWritesIt) {
    const std::filesystem::path sample = std::filesystem::path(QV_SOURCE_DIR) / "samples/Sample";
    const std::string form = ProjectFolder::Read(sample / "frmOrders.frm");
    qvtest::TempFolder temp;
    std::filesystem::copy(sample, temp.Path() + "/Sample", std::filesystem::copy_options::recursive);
    // The form as it was before its controls: without them, their companion and the library's line.
    const std::size_t object = form.find("Object = ");
    const std::size_t begin = form.find("   Begin ");
    const std::size_t end = form.rfind("\r\n   End\r\n") + std::string("\r\n   End\r\n").size();
    std::string bare = form.substr(0, begin) + form.substr(end);
    bare.erase(object, bare.find("\r\n", object) + 2 - object);
    temp.Write("Sample/frmOrders.frm", bare);
    std::filesystem::remove(temp.Path() + "/Sample/frmOrders.frx");

    vbide::VBE vbe;
    auto project = vbe.VBProjects().AddFromFile(temp.Path() + "/Sample/Sample.vbp");
    auto designer = std::dynamic_pointer_cast<vbide::VBForm>(project->VBComponents().Item("frmOrders")->Designer());
    auto images = designer->VBControls().Add("MSComctlLib.ImageList");
    images->SetValue("Name", std::string("imlOrders"));
    images->SetValue("ImageWidth", 16L);
    images->SetValue("ImageHeight", 16L);
    auto pictures = images->Properties().Item("Images").Group();
    for (const auto& [key, bitmap] : std::vector<std::pair<std::string, std::string>>{
             {"New", Bitmap(0, 128, 0)}, {"", Bitmap(192, 0, 0)}, {"Print", Bitmap(0, 0, 192)}}) {
        auto picture = pictures.Add();
        picture.SetPicture("Picture", bitmap);
        if (!key.empty()) picture.SetValue("Key", key);
    }
    auto toolbar = designer->VBControls().Add("MSComctlLib.Toolbar");
    toolbar->SetValue("Name", std::string("tbrOrders"));
    toolbar->SetValue("ImageList", std::string("imlOrders"));
    auto buttons = toolbar->Properties().Item("Buttons").Group();
    struct Button {
        const char* key;
        long style;
        long image;
    };
    for (const Button& row : {Button{"New", 0, 1}, Button{"", 3, 0}, Button{"", 4, 0}, Button{"", 0, 0}, Button{"Print", 0, 3}}) {
        auto button = buttons.Add();
        if (*row.key) button.SetValue("Key", std::string(row.key));
        if (row.style) button.SetValue("Style", row.style);
        if (row.image) button.SetValue("ImageIndex", row.image);
    }
    auto strip = designer->VBControls().Add("MSComctlLib.TabStrip");
    strip->SetValue("Name", std::string("tabMain"));
    for (const auto& [name, value] :
         std::vector<std::pair<const char*, long>>{{"Left", 120}, {"Top", 720}, {"Width", 4455}, {"Height", 2295}})
        strip->SetValue(name, value);
    auto& tabs = dynamic_cast<vbide::TabStripObject&>(*strip->ControlObject());
    EXPECT_EQ(&tabs, strip->ControlObject().get());  // the same object each time
    for (const char* key : {"Order", "Lines", "Delivery"}) tabs.Add(key, std::string("&") + key);
    project->Save();
    EXPECT_EQ(temp.Read("Sample/frmOrders.frm"), form);
    EXPECT_EQ(temp.Read("Sample/frmOrders.frx"), ProjectFolder::Read(sample / "frmOrders.frx"));
}

}  // namespace
