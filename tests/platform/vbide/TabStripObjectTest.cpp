// The live object of a designer TabStrip: the sample's tab strip built through it is written as
// the sample holds it.
#include <gtest/gtest.h>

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

TEST(TabStripObjectTest, TheSampleTabStripIsWrittenAsTheModelWritesIt) {
    const std::filesystem::path sample = std::filesystem::path(QV_SOURCE_DIR) / "samples/Sample";
    const std::string form = ProjectFolder::Read(sample / "frmOrders.frm");
    qvtest::TempFolder temp;
    std::filesystem::copy(sample, temp.Path() + "/Sample", std::filesystem::copy_options::recursive);
    // The form as it was before the tab strip: without it and without the library's line.
    const std::size_t object = form.find("Object = ");
    const std::size_t begin = form.find("   Begin MSComctlLib.TabStrip tabMain");
    const std::size_t end = form.find("\r\n   End\r\n", begin) + std::string("\r\n   End\r\n").size();
    std::string bare = form.substr(0, begin) + form.substr(end);
    bare.erase(object, bare.find("\r\n", object) + 2 - object);
    temp.Write("Sample/frmOrders.frm", bare);

    vbide::VBE vbe;
    auto project = vbe.VBProjects().AddFromFile(temp.Path() + "/Sample/Sample.vbp");
    auto designer = std::dynamic_pointer_cast<vbide::VBForm>(project->VBComponents().Item("frmOrders")->Designer());
    auto strip = designer->VBControls().Add("MSComctlLib.TabStrip");
    strip->SetValue("Name", std::string("tabMain"));
    for (const auto& [name, value] :
         std::vector<std::pair<const char*, long>>{{"Left", 120}, {"Top", 120}, {"Width", 4455}, {"Height", 2895}})
        strip->SetValue(name, value);
    auto& tabs = dynamic_cast<vbide::TabStripObject&>(*strip->ControlObject());
    EXPECT_EQ(&tabs, strip->ControlObject().get());  // the same object each time
    for (const char* key : {"Order", "Lines", "Delivery"}) tabs.Add(key, std::string("&") + key);
    project->Save();
    EXPECT_EQ(temp.Read("Sample/frmOrders.frm"), form);
}

}  // namespace
