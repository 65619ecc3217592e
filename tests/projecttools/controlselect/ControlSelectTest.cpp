// The control selector, hosted by the Find tab as the program hosts it: hive files and projects
// of our own, the IDE stand-in, the tool window's progress recorded, a program file with a bitmap
// resource written by the test.
#include <gtest/gtest.h>

#include <optional>

#include "codetools/FindFixture.h"
#include "platform/registry/Registry.h"
#include "support/InstalledRegistry.h"
#include "platform/typelib/RegistryTypeLibCatalog.h"
#include "platform/ui/BitmapResource.h"
#include "projecttools/controlselect/ctlControlSelect.h"
#include "projecttools/favorites/FavoritesFixture.h"
#include "support/PeImage.h"

namespace {

// The ids starting with A belong to type libraries and those starting with C to classes. Some
// class ids also serve further down as ids of libraries that no one has registered.
const std::string Widgets = "{A0000000-0000-0000-0000-000000000001}";
const std::string Tools = "{A0000000-0000-0000-0000-000000000002}";
const std::string Button = "{C0000000-0000-0000-0000-000000000001}";
const std::string Helper = "{C0000000-0000-0000-0000-000000000002}";
const std::string Gauge = "{C0000000-0000-0000-0000-000000000003}";
const std::string Slider = "{C0000000-0000-0000-0000-000000000004}";
const std::string Dial = "{C0000000-0000-0000-0000-000000000005}";
const std::string Knob = "{C0000000-0000-0000-0000-000000000006}";
const std::string Hammer = "{C0000000-0000-0000-0000-000000000007}";
// Ends in a backslash because a library's id and version are appended directly to form its key.
const std::string VBKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Visual Basic\\6.0\\";

// The Find tab must find the real selector registered before it is made.
struct SelectorRegistered {
    SelectorRegistered() { qv::ctlControlSelect::Register(); }
};

// Base classes are built in the order listed, so SelectorRegistered must stay first: FindTest
// creates the tab, which needs the selector to be registered by then.
class ControlSelectTest : public SelectorRegistered, public findtest::FindTest {
protected:
    ControlSelectTest() {
        bitmaps = folder.File("widgets.ocx");
        // A program file in the temporary folder with one bitmap resource, id 2. It is separate
        // from the C:\lib\widgets.ocx path under which the library is registered.
        folder.Write("widgets.ocx", qvtest::PeImage().Bitmap(2, qvtest::PeImage::SmallBitmap('\x22')).Bytes());
    }

    qv::ctlControlSelect& Select() const { return dynamic_cast<qv::ctlControlSelect&>(tab.ctlControlSelect1); }

    // The widgets library (C:\lib\widgets.ocx, registered at its own path) with its six classes,
    // and the tools library with one control; `machine` holds the IDE's library map.
    favtest::HiveText Classes() const {
        favtest::HiveText hive;
        hive.Library(Widgets, "1.0", "Widgets", "C:\\lib\\widgets.ocx").Library(Tools, "2.0", "Tools", "C:\\lib\\tools.ocx");
        // The bitmap is optional so that a missing key (nullopt) and a key with an empty text can
        // be told apart. The last argument becomes the text of the Control key, which the list
        // view shows in its second column.
        auto control = [&](const std::string& clsid, const std::string& name, const std::string& library,
                           std::vector<std::string> keys, std::optional<std::string> bitmap,
                           const std::string& controlText = "") {
            hive.Class(clsid, library, keys, (library == Widgets ? "Widgets." : "Tools.") + name + ".1");
            if (!controlText.empty()) hive.Key("HKEY_CLASSES_ROOT\\CLSID\\" + clsid + "\\Control", controlText);
            if (bitmap) hive.Key("HKEY_CLASSES_ROOT\\CLSID\\" + clsid + "\\ToolboxBitmap32", *bitmap);
        };
        // The bitmap entry has the form path, then a comma, then the resource id.
        control(Button, "Button", Widgets, {"Control"}, bitmaps + ", 2", "Widgets.Button");
        control(Helper, "Helper", Widgets, {"InprocServer32"}, bitmaps + ",2");           // no control
        control(Gauge, "Gauge", Widgets, {"Control"}, std::nullopt);                      // no bitmap key
        control(Slider, "Slider", Widgets, {"Control"}, bitmaps + ", 2");                 // the same bitmap
        control(Dial, "Dial", Widgets, {"Control"}, folder.File("missing.ocx") + ",1");   // no such file
        control(Knob, "Knob", Widgets, {"Control"}, bitmaps + ",9");                      // no such id
        control(Hammer, "Hammer", Tools, {"Control"}, "");
        return hive;
    }
    // Maps a library's id and version, joined by #, to its file, for example the widgets id
    // followed by #1.0 to C:\lib\widgets.ocx.
    favtest::HiveText Machine(const std::string& base = VBKey) const {
        favtest::HiveText machine;
        machine.Key(base + Widgets + "#1.0", "C:\\lib\\widgets.ocx").Key(base + Tools + "#2.0", "C:\\lib\\tools.ocx");
        return machine;
    }

    // The hive files must be written before the registry is installed on them, and the type
    // library catalog is then built over that registry. Tests call this before they show the
    // Control page, because filling the list looks the libraries up.
    void UseHive(const favtest::HiveText& classes, const favtest::HiveText& machine) {
        hive.Write("HKEY_CLASSES_ROOT.reg", classes.Text());
        hive.Write("HKEY_LOCAL_MACHINE.reg", machine.Text());
        registry::Registry& installed = registry_.Install(registry::HiveLocation{hive.Path(), ""});
        vbe.SetTypeLibCatalog(std::make_shared<typelib::RegistryTypeLibCatalog>(installed));
    }

    // A saved project referencing `references` (Reference= or Object= entry values), made active.
    void ProjectWith(const std::string& entries) {
        Project({{"frmA.frm", findtest::FormFile("frmA", "")}}, "Project1", entries);
    }
    static std::string ReferenceTo(const std::string& guid, const std::string& version, const std::string& path) {
        return "Reference=*\\G" + guid + "#" + version + "#0#" + path + "#Library\r\n";
    }

    // The image combo's entries: "key text [image]".
    std::vector<std::string> Entries() const {
        std::vector<std::string> entries;
        const auto& items = Select().ImageCombo1.ComboItems();
        for (int i = 1; i <= items.Count(); ++i)
            entries.push_back(items.Item(i).Key() + " " + items.Item(i).Text() +
                              (items.Item(i).Image().empty() ? "" : " [" + items.Item(i).Image() + "]"));
        return entries;
    }
    std::vector<std::string> ImageKeys() const {
        std::vector<std::string> keys;
        const auto& images = Select().ImageList1.ListImages();
        for (int i = 1; i <= images.Count(); ++i) keys.push_back(images.Item(i).Key());
        return keys;
    }

    // Folder path of the program file with the bitmap. It is set in the constructor, and Classes
    // builds the ToolboxBitmap32 texts from it.
    std::string bitmaps;
    qvtest::TempFolder hive;
    qvtest::InstalledRegistry registry_;
};

TEST_F(ControlSelectTest, ListsTheControlsOfTheReferencedLibrariesWithTheirBitmaps) {
    UseHive(Classes(), Machine());
    ProjectWith(ReferenceTo(Widgets, "1.0", "C:\\lib\\widgets.ocx") +
                // the same library again, as a control library of the toolbox: its classes once
                "Object=" + Widgets + "#1.0#0; widgets.ocx\r\n" + ReferenceTo(Tools, "2.0", "C:\\lib\\tools.ocx"));
    ShowPage("Control");

    const std::string bitmap = bitmaps + ", 2";
    // Helper is missing because it has no Control key, Gauge because it has no bitmap key. Dial
    // and Knob name a file or a resource that does not exist: they are listed, but without an
    // image. The texts do not carry the .1 that ends the registered names.
    EXPECT_EQ(Entries(), (std::vector<std::string>{Button + " Widgets.Button [" + bitmap + "]",
                                                   Slider + " Widgets.Slider [" + bitmap + "]",
                                                   Dial + " Widgets.Dial", Knob + " Widgets.Knob",
                                                   Hammer + " Tools.Hammer"}));
    // The resource 2 of the file, once for both classes naming it.
    ASSERT_EQ(ImageKeys(), std::vector<std::string>{bitmap});
    EXPECT_EQ(Select().ImageList1.ListImages().Item(1).Picture(), ui::BitmapResource::Load(bitmaps, 2));
    EXPECT_FALSE(Select().ImageList1.ListImages().Item(1).Picture().Empty());
    // The two built-in libraries, the three entries: one progress step each.
    EXPECT_EQ(messages.progress, (std::vector<std::string>{"setup 5", "1", "2", "3", "4", "5", "stop"}));
    // One read of the index serves all the libraries of this fill.
    EXPECT_EQ(Select().IndexReads(), 1u);
    EXPECT_EQ(Select().SelectedProgID(), "");
    EXPECT_EQ(reports, std::vector<std::string>{});
}

// The control page shown while a code search runs leaves the search its progress: the selector
// reads its libraries once the search has ended, the page still in front.
TEST_F(ControlSelectTest, TheControlPageShownDuringACodeSearchIsFilledAfterTheSearch) {
    UseHive(Classes(), Machine());
    Project({{"modA.bas", findtest::Module("modA", "Sub A()\r\n    x = 1\r\nEnd Sub\r\n")},
             {"frmA.frm", findtest::FormFile("frmA", "")}},
            "Project1", ReferenceTo(Widgets, "1.0", "C:\\lib\\widgets.ocx"));
    // The page is shown from inside the search's first yield, that is, while the search is still
    // running; the counter keeps later yields from showing it again.
    int yields = 0;
    AtEachYield([&] {
        if (++yields == 1) ShowPage("Control");
    });
    FindCode("x");
    // Takes the callback away before the local counter it refers to goes out of scope.
    AtEachYield({});
    // The search runs from setup to stop over its two modules before the selector starts its own 3
    // steps, the two built-in libraries and the widgets library. Mixed progress would show as
    // interleaved numbers.
    EXPECT_EQ(messages.progress,
              (std::vector<std::string>{"setup 2", "1", "2", "stop", "setup 3", "1", "2", "3", "stop"}));
    // Four of the six widgets classes: Helper and Gauge are left out.
    EXPECT_EQ(Entries().size(), 4u);
    EXPECT_EQ(Rows(), std::vector<std::string>{"modA | x = 1 | 2"});
    EXPECT_EQ(reports, std::vector<std::string>{});
}

TEST_F(ControlSelectTest, PickingAnEntryGivesTheFindTabItsProgID) {
    UseHive(Classes(), Machine());
    Project({{"frmA.frm", findtest::FormFile("frmA", findtest::Block("Widgets.Slider", "sldVolume") +
                                                         findtest::Block("Widgets.Button", "btnGo"))}},
            "Project1", ReferenceTo(Widgets, "1.0", "C:\\lib\\widgets.ocx"));
    ShowPage("Control");
    // Filling the list selects nothing, so a search before any choice has nothing to look for.
    tab.cmdFindControl(1).Click();
    EXPECT_EQ(messages.errors, std::vector<std::string>{"Nothing to find ?"});

    // The entries are keyed by class id, so Slider finds its entry whatever its position.
    Select().ImageCombo1.ChooseItem(Select().ImageCombo1.ComboItems().Item(Slider));
    EXPECT_EQ(Select().SelectedProgID(), "Widgets.Slider");
    tab.cmdFindControl(1).Click();
    // The form also holds a Widgets.Button, which must not turn up in the result.
    EXPECT_EQ(Rows(), std::vector<std::string>{"frmA | sldVolume"});
    EXPECT_EQ(reports, std::vector<std::string>{});
}

// In each case the list stays empty; the cases differ in where that shows: in the progress alone,
// in a line naming the missing libraries, or in an error report.
TEST_F(ControlSelectTest, WhatContributesNothing) {
    struct Case {
        const char* what;
        std::string version;
        std::string references;
        std::vector<std::string> progress;
        std::vector<std::string> reports;
        std::vector<std::string> items;
    };
    const std::string widgets = ReferenceTo(Widgets, "1.0", "C:\\lib\\widgets.ocx");
    const std::string stdole = "C:\\WINDOWS\\system32\\stdole2.tlb";
    folder.Write("notalib.ocx", "MZ");
    // The second case references a library that is registered, so it is the version text without a
    // point that keeps its classes out. In the third case two references name gone.ocx, yet the
    // message lists it once, and the progress still counts them: 2 + 3 = 5 steps.
    for (const Case& c : std::vector<Case>{
             {"only the standard references", "6.00", "", {"setup 2", "1", "2", "stop"}, {}, {}},
             {"a version without a point", "6", widgets, {"setup 3", "1", "2", "3", "stop"}, {}, {}},
             // Libraries that are not on this machine: passed over, one line names them all.
             {"libraries neither registered nor here", "6.00",
              ReferenceTo(Hammer, "1.0", "C:\\lib\\gone.ocx") + ReferenceTo(Knob, "2.0", stdole) +
                  ReferenceTo(Dial, "1.0", "C:\\lib\\gone.ocx"),
              {"setup 5", "1", "2", "3", "4", "5", "stop"},
              {},
              {"Libraries not found: C:\\lib\\gone.ocx, " + stdole}},
             // A file that is here but no library the registry knows is still reported.
             {"a file here that no one registered", "6.00", ReferenceTo(Hammer, "1.0", folder.File("notalib.ocx")),
              {"setup 3", "1", "2", "3", "stop"},
              {"LibraryReadControls: 48 Error in loading DLL: " + folder.File("notalib.ocx")},
              {}}}) {
        UseHive(Classes(), Machine());
        vbe.SetVersion(c.version);
        // These lists keep growing during a test, so they are emptied before each case to hold
        // that case's output alone.
        messages.progress.clear();
        messages.items.clear();
        reports.clear();
        // The length of the references text goes into the name to tell the projects of the cases
        // apart. The first case has no references, so with no earlier errors its name is
        // Project600.
        Project({{"frmA.frm", findtest::FormFile("frmA", "")}}, std::string("Project") + c.version.substr(0, 1) +
                std::to_string(reports.size() + messages.errors.size()) + std::to_string(c.references.size()),
                c.references);
        // The tab is told of the new project before the page is shown, so that the list is filled
        // from this case's references.
        tab.ProjectActivated(project);
        ShowPage("Control");
        EXPECT_EQ(Entries(), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(messages.progress, c.progress) << c.what;
        EXPECT_EQ(reports, c.reports) << c.what;
        EXPECT_EQ(messages.items, c.items) << c.what;
    }
}

TEST_F(ControlSelectTest, NoActiveProjectEmptiesTheListsWithoutProgress) {
    UseHive(Classes(), Machine());
    ProjectWith(ReferenceTo(Widgets, "1.0", "C:\\lib\\widgets.ocx"));
    ShowPage("Control");
    // Makes sure there was something to clear; otherwise the empty lists below would prove
    // nothing.
    ASSERT_FALSE(Entries().empty());
    messages.progress.clear();
    // Without an active project Refresh clears the entries and the images and returns without even
    // a setup or stop step.
    vbe.SetActiveVBProject(nullptr);
    Select().Refresh();
    EXPECT_EQ(Entries(), std::vector<std::string>{});
    EXPECT_EQ(ImageKeys(), std::vector<std::string>{});
    EXPECT_EQ(messages.progress, std::vector<std::string>{});
    EXPECT_EQ(Select().SelectedProgID(), "");
}

TEST_F(ControlSelectTest, CancelInALibraryGoesOnWithTheNextReference) {
    UseHive(Classes(), Machine());
    folder.Write("notalib.ocx", "MZ");
    // The failing library comes first, so that Hammer can only be listed if the loop goes on after
    // the error.
    ProjectWith(ReferenceTo(Hammer, "1.0", folder.File("notalib.ocx")) + ReferenceTo(Tools, "2.0", "C:\\lib\\tools.ocx"));
    // Takes over from the fixture's reporter while it is in scope; returning false stands for
    // Cancel.
    vb::ScopedErrorReporter cancel{[this](const vb::ErrorReport& report) {
        reports.push_back(report.object + "." + report.procedure);
        return false;
    }};
    ShowPage("Control");
    EXPECT_EQ(reports, std::vector<std::string>{"ctlControlSelect.LibraryReadControls"});
    EXPECT_EQ(Entries(), std::vector<std::string>{Hammer + " Tools.Hammer"});
    // The progress is closed properly even though one of the libraries failed.
    EXPECT_EQ(messages.progress.back(), "stop");
}

TEST_F(ControlSelectTest, StyleOneFillsTheListViewWithTheControlText) {
    UseHive(Classes(), Machine());
    ProjectWith(ReferenceTo(Widgets, "1.0", "C:\\lib\\widgets.ocx"));
    ShowPage("Control");
    // Setting the style fills nothing by itself here; the Refresh that follows puts the classes
    // into the list view instead of the combo.
    Select().SetSelectStyle(1);
    Select().Refresh();
    const auto& items = Select().ListView1.ListItems();
    std::vector<std::string> rows;
    // Text, second column and image key of each item. Only Button was given a text in its Control
    // key, so the middle part is empty for the others.
    for (int i = 1; i <= items.Count(); ++i)
        rows.push_back(items.Item(i).Text() + " | " + items.Item(i).SubItems(1) + " | " + items.Item(i).SmallIcon());
    const std::string bitmap = bitmaps + ", 2";
    EXPECT_EQ(rows, (std::vector<std::string>{"Widgets.Button | Widgets.Button | " + bitmap,
                                              "Widgets.Slider |  | " + bitmap, "Widgets.Dial |  | ",
                                              "Widgets.Knob |  | "}));
    EXPECT_EQ(Entries(), std::vector<std::string>{});
    EXPECT_EQ(Select().SelectedProgID(), "");
    // The layout follows at the next resize: the list view over the whole control.
    EXPECT_TRUE(Select().ImageCombo1.Visible());
    // Changing the style does not swap the two controls; the resize caused by Move does, and it
    // stretches the list view over the full width.
    Select().Move(0, 0, 3000, 1500);
    EXPECT_TRUE(Select().ListView1.Visible());
    EXPECT_FALSE(Select().ImageCombo1.Visible());
    EXPECT_EQ(Select().ListView1.Width(), Select().ScaleWidth());
}

TEST(ControlSelectStyleTest, SelectStyleIsKeptInTheHostsPropertyBag) {
    ui::Form form{"frmHost"};
    qv::ctlControlSelect& placed = form.Add<qv::ctlControlSelect>("ctlControlSelect1");
    EXPECT_EQ(placed.SelectStyle(), 0);
    // The default of 0 is not written to the bag, so a control nobody changed stores no
    // SelectStyle.
    EXPECT_FALSE(placed.Save().Contains("SelectStyle"));
    // Set by name, as a host sets a property, which must also mark it as changed.
    placed.Members().Let("SelectStyle", vb::Value(1));
    EXPECT_EQ(placed.ChangedProperties(), std::vector<std::string>{"SelectStyle"});
    const ui::PropertyBag bag = placed.Save();
    // A second control is created from the saved bag and must come up with style 1 rather than the
    // default.
    qv::ctlControlSelect& reloaded = ui::UserControl::PlaceStored<qv::ctlControlSelect>(form, "ctlControlSelect2", bag);
    EXPECT_EQ(reloaded.SelectStyle(), 1);
}

TEST_F(ControlSelectTest, ClassesOfALibraryByTheirNames) {
    UseHive(Classes(), Machine());
    // The registry's classes are all creatable.
    std::vector<std::string> names;
    // Lists the classes of the library by bare name and without the filters of the list: Helper
    // and Gauge are included.
    for (const std::string& name : Select().GetClasses("C:\\lib\\widgets.ocx", false)) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Button", "Helper", "Gauge", "Slider", "Dial", "Knob"}));
    EXPECT_EQ(Select().TypeLibProgID("C:\\lib\\widgets.ocx", Slider), "Slider");
    // Hammer is registered, but in the tools library, so asking the widgets library for it gives
    // an empty text. A library file that is not there gives the same, and neither is reported as
    // an error.
    EXPECT_EQ(Select().TypeLibProgID("C:\\lib\\widgets.ocx", Hammer), "");
    EXPECT_EQ(Select().TypeLibProgID("C:\\lib\\gone.ocx", Slider), "");
    EXPECT_EQ(reports, std::vector<std::string>{});
}

}  // namespace
