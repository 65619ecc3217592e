/*
 * Lists the controls offered by the type libraries the active project references, in an image
 * combo or a report list depending on the style. Refresh empties both, reads the map from library
 * path to library id and walks the references; LibraryReadControls turns one library into classes,
 * and ListControl adds each to the visible kind of list. The map has to be read first, as a
 * library without an entry in it is skipped. During one refresh listed_ keeps a class from
 * appearing twice, and the image list holds one picture per bitmap text for both views.
 */
#include "projecttools/controlselect/ctlControlSelect.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "host/Connect.h"
#include "host/IMessages.h"
#include "host/UserControls.h"
#include "host/basMain.h"
#include "host/basStringFunctions.h"
#include "host/cReadEasyReg.h"
#include "platform/registry/Registry.h"
#include "platform/typelib/RegistryTypeLibCatalog.h"
#include "platform/ui/BitmapResource.h"
#include "platform/ui/EventLoop.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"
#include "platform/vbide/Reference.h"
#include "platform/vbide/References.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "projecttools/MissingLibraries.h"
#include "projecttools/VBLibraryMap.h"

namespace qv {

namespace {

// Raised for an empty picture and recognised again by LibraryReadControls, so both places must use
// the same number.
constexpr long InvalidPicture = 481;

// The default value of HKEY_CLASSES_ROOT `key`; nothing when the key does not open.
std::optional<std::string> ClassesValue(const std::string& key) {
    cReadEasyReg reader;
    if (!reader.OpenRegistry(registry::HKEY_CLASSES_ROOT, key)) return std::nullopt;
    // A key that exists but has an empty default value gives an empty string, not "nothing".
    // LibraryReadControls depends on the difference, since it tests for the presence of keys.
    std::string value = reader.GetValue("");
    reader.CloseRegistry();
    return value;
}

// The resource number of a bitmap text "file, number": the text after its last ",", read as a
// decimal number with leading blanks skipped (0 when there is none), rounded to a Long.
long ResourceNumber(const std::string& bitmap) {
    // For "tools.ocx, 105" this is " 105"; the blank is skipped and the result is 105.
    const std::string text = basStringFunctions::TextAfterLast(bitmap, ",");
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos) return 0;
    std::size_t end = at;
    // A sign is accepted in front of the digits only.
    if (text[end] == '+' || text[end] == '-') ++end;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
    double number = 0;
    // The conversion throws when no digits were collected, as with "abc" or a lone sign, and the
    // result is then 0.
    try {
        number = std::stod(text.substr(at, end - at));
    } catch (...) {
        return 0;
    }
    // Checked before the cast, because converting a number that does not fit is undefined in C++.
    if (std::fabs(number) > 2147483647.0) vb::Raise(vb::err::Overflow);
    // Under the default rounding mode halves go to the even neighbour, as in Visual Basic's own
    // conversion: 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<long>(std::nearbyint(number));
}

}  // namespace

ctlControlSelect::ctlControlSelect()
    : UserControl(TypeName),
      ImageCombo1(Add<ui::ImageCombo>("ImageCombo1")),
      ImageList1(Add<ui::ImageList>("ImageList1")),
      ListView1(Add<ui::ListView>("ListView1")),
      members_(DeclareMembers()) {
    SetDefaultSize(5610, 2550);
    ImageCombo1.Move(0, 0, 2775, 330);
    // Combo and list share one image list, so a bitmap's text serves as the image key in either
    // view.
    ImageCombo1.SetImageList(&ImageList1);
    ListView1.Move(0, 0, 5055, 1215);
    // Matches the starting style 0, which shows the combo; Resize switches the two.
    ListView1.SetVisible(false);
    ListView1.SetView(ui::listview::Report);
    for (const char* caption : {"ProgID", "VersionIndependantProgID", "Type", "Description", "Bitmap"})
        ListView1.ColumnHeaders().Add(0, "", std::string(caption));
    ListView1.SetSmallIcons(&ImageList1);
}

void ctlControlSelect::Register() { UserControls::Register<ctlControlSelect>(TypeName); }

// Builds the table through which members are reached by name. The entries capture this object and
// read its fields when called, so they give current values. SelectedProgID has no setter and is
// therefore read-only.
vb::MemberTable ctlControlSelect::DeclareMembers() {
    vb::MemberTable table;
    table.Property("Connect", [this] { return Connect; }, [this](const vb::Value& v) { Connect = v; })
        .Property("VBInstance", [this] { return VBInstance; }, [this](const vb::Value& v) { VBInstance = v; })
        .Property("SelectStyle", [this] { return vb::Value(m_lSelectStyle); },
                  [this](const vb::Value& v) { SetSelectStyle(v.Long()); })
        .Property("SelectedProgID", [this] { return vb::Value(SelectedProgID()); })
        .Method("Refresh", 0, 0, [this](std::vector<vb::Value>&) {
            Refresh();
            return vb::Value();
        });
    return table;
}

// ---- The persisted style and the layout ----

void ctlControlSelect::SetSelectStyle(long style) {
    // Stores the number and marks the property as changed, no more: the visible control is
    // switched by Resize, and the entries are made for the new style by the next Refresh.
    m_lSelectStyle = style;
    PropertyChanged("SelectStyle");
}

void ctlControlSelect::InitProperties() { m_lSelectStyle = 0; }

// The default must stay the same as in InitProperties and WriteProperties; a bag without the value
// then gives the combo style.
void ctlControlSelect::ReadProperties(const ui::PropertyBag& bag) { m_lSelectStyle = bag.ReadLong("SelectStyle", 0); }

void ctlControlSelect::WriteProperties(ui::PropertyBag& bag) const {
    bag.WriteProperty("SelectStyle", m_lSelectStyle, 0L);
}

void ctlControlSelect::Resize() {
    vb::ErrorTrap ignoring(ObjectName, "UserControl_Resize");
    // Each step is ignored separately, so that one failing does not keep the other control from
    // being switched.
    ignoring.Ignore([&] { ListView1.SetVisible(m_lSelectStyle != 0); });
    ignoring.Ignore([&] { ImageCombo1.SetVisible(m_lSelectStyle == 0); });
    if (m_lSelectStyle != 0)
        ignoring.Ignore([&] { ListView1.Move(0, 0, std::max(0.0, ScaleWidth()), std::max(0.0, ScaleHeight())); });
    else
        ignoring.Ignore([&] { ImageCombo1.Move(0, 0, std::max(0.0, ScaleWidth()), ImageCombo1.Height()); });
}

// The text of a combo entry is its ProgID, as ListControl adds it, while the class id is the key.
// The list view is not consulted, and without a selection the result is empty.
std::string ctlControlSelect::SelectedProgID() const {
    const ui::ComboItem* selected = ImageCombo1.SelectedItem();
    return selected ? selected->Text() : std::string();
}

// ---- Refresh ----

void ctlControlSelect::Refresh() {
    vb::ErrorTrap trap(ObjectName, "Refresh");
    trap([&] {
        m_dicVBMapping.clear();
        ReadVBMapping();
    });
    // The entries are cleared before the images they refer to by key.
    trap([&] { ImageCombo1.ComboItems().Clear(); });
    trap([&] { ListView1.ListItems().Clear(); });
    trap([&] { ImageList1.ListImages().Clear(); });
    // Has to be emptied together with the lists, or the classes of the last refresh would count as
    // listed and be left out.
    listed_.clear();
    indexReads_ = 0;
    std::shared_ptr<vbide::VBProject> project;
    trap([&] { project = vb::NotNothing(VBInstance.ObjectAs<vbide::VBE>()).ActiveVBProject(); });
    // Without an active project the lists stay empty.
    if (!project || trap.Cancelled()) return;
    // Stays null when the host gives no messages object. Later uses go through NotNothing, which
    // turns that into an error for the trap instead of a null access.
    IMessages* messages = nullptr;
    trap([&] { messages = &vb::NotNothing(vb::NotNothing(Connect.ObjectAs<qv::Connect>()).Messages); });
    // The number of references is the full length of the progress display; counter moves from 1
    // towards it.
    trap([&] { vb::NotNothing(messages).StatusSetup(project->References().Count()); });
    // One reader for the whole refresh: the registry's classes are indexed once, so the cost
    // follows the referenced libraries, not the references times the registry's size.
    const typelib::RegistryTypeLibCatalog reader(registry::Current());
    MissingLibraries missing;
    long counter = 1;
    for (long index = 1; index <= project->References().Count(); ++index) {
        if (trap.Cancelled()) return;
        std::string path;
        trap([&] { path = project->References().Item(index).FullPath(); });
        trap([&] { vb::NotNothing(messages).StatusShow(counter); });
        ++counter;
        trap([&] {
            // A missing library is noted here and its classes are not read; the collected ones are
            // reported together after the loop.
            if (!missing.Missing(path, reader)) LibraryReadControls(path, reader);
        });
        // Lets waiting window messages through, so that the display can be redrawn between two
        // libraries.
        trap([&] { ui::DoEvents(); });
    }
    indexReads_ = reader.IndexReads();
    trap([&] { missing.Report(vb::NotNothing(messages)); });
    trap([&] { vb::NotNothing(messages).StatusStop(); });
}

void ctlControlSelect::ReadVBMapping() {
    std::string version;
    {
        vb::ErrorTrap trap(ObjectName, "ReadVBMapping");
        trap([&] { version = vb::NotNothing(VBInstance.ObjectAs<vbide::VBE>()).Version(); });
        // Leaves the map empty, with the effect that no library is listed.
        if (trap.Cancelled()) return;
    }
    // Only the major version counts: "6.3" gives a key that ends in "6.0\".
    const std::string baseKey =
        "SOFTWARE\\Microsoft\\Visual Basic\\" + basStringFunctions::TextBefore(version, ".") + ".0\\";
    VBLibraryMap::Read(baseKey, ObjectName, m_dicVBMapping);
}

void ctlControlSelect::LibraryReadControls(const std::string& path, const typelib::RegistryTypeLibCatalog& reader) {
    // The IDE's own libraries have no file here: there is nothing to read.
    if (path.empty()) return;
    vb::ErrorTrap trap(ObjectName, "LibraryReadControls");
    // A bitmap that gives no picture is refused by the image list: the class goes without one.
    trap.Handle(InvalidPicture, [](const vb::Error&) { return vb::ErrorTrap::Handled::ResumeNext; });
    std::string library;
    // The name inside the library, not its file name, becomes the first half of the ProgIDs below.
    trap([&] { library = reader.TypeLibInfoFromFile(path).Name; });
    if (trap.Cancelled()) return;
    const auto mapped = m_dicVBMapping.find(path);
    // The map is searched with the reference's path exactly as it was given; no entry or an empty
    // one ends the reading of this library.
    if (mapped == m_dicVBMapping.end() || mapped->second.empty()) return;
    // The entry holds parts separated by "#": the library id stands before the first and the
    // version after the last. "{A}#2.0" leads to the key "TypeLib\{A}\2.0\0\win32\", where 0 is
    // the neutral language.
    const std::string guid = basStringFunctions::TextBefore(mapped->second, "#");
    std::string version;
    trap([&] { version = basStringFunctions::TextAfterLast(mapped->second, "#"); });
    std::optional<std::string> registered;
    trap([&] { registered = ClassesValue("TypeLib\\" + guid + "\\" + version + "\\0\\win32\\"); });
    if (!registered || trap.Cancelled()) return;
    typelib::TypeLibInfo info;
    // The classes come from the file registered for this version, which need not be the path the
    // project refers to.
    trap([&] { info = reader.TypeLibInfoFromFile(*registered); });
    for (const typelib::CoClassInfo& coClass : info.CoClasses) {
        if (trap.Cancelled()) return;
        // Composed from the two names and not looked up in the registry: library "MSComctlLib" and
        // class "TabStrip" give "MSComctlLib.TabStrip".
        const std::string progId = library + "." + coClass.Name;
        const std::string& clsid = coClass.GUID;
        std::optional<std::string> controlText, bitmap;
        // By COM convention the "Control" key marks a class as an ActiveX control, so the key's
        // presence matters and its text may be empty. Other classes are passed over.
        trap([&] { controlText = ClassesValue("CLSID\\" + clsid + "\\Control"); });
        if (!controlText) continue;
        trap([&] { bitmap = ClassesValue("CLSID\\" + clsid + "\\ToolboxBitmap32"); });
        if (!bitmap) continue;
        // A class met again through a second reference to its library is listed once.
        if (!listed_.insert(clsid).second) continue;
        // The test for InvalidPicture below looks at the last error. Without clearing it, a
        // failure at an earlier class would take the bitmap from this one as well.
        trap.ClearError();
        trap([&] {
            // Classes naming the same bitmap share its image.
            if (ImageList1.ListImages().Find(*bitmap)) return;
            // "tools.ocx, 105" is split into the file and resource 105, while the whole text
            // remains the image's key.
            const std::string file = basStringFunctions::TextBefore(*bitmap, ",");
            ui::Picture picture = LoadResourceToPicture(file, ResourceNumber(*bitmap));
            if (picture.Empty()) vb::Raise(InvalidPicture);
            ImageList1.ListImages().Add(0, *bitmap, std::move(picture));
        });
        // No image was added under this key, so the reference to it is dropped before the class is
        // listed.
        if (trap.LastError() == InvalidPicture) bitmap = std::string();
        trap([&] { ListControl(clsid, progId, *controlText, *bitmap); });
    }
}

// Style 1 fills the list view and style 0 the combo; for any other value nothing is added.
void ctlControlSelect::ListControl(const std::string& clsid, const std::string& progId, const std::string& controlText,
                                   const std::string& bitmap) {
    if (m_lSelectStyle == 1) {
        ui::ListItem& item = ListView1.ListItems().Add(0, "", progId);
        item.SetSubItems(1, controlText);
        // An empty text means there is no image, and the item is left without an icon.
        if (!bitmap.empty()) item.SetSmallIcon(bitmap);
    }
    // The class id is the entry's key, which has to be unique; listed_ sees to that.
    if (m_lSelectStyle == 0) ImageCombo1.ComboItems().Add(0, clsid, progId, bitmap);
}

ui::Picture ctlControlSelect::LoadResourceToPicture(const std::string& path, long resource) {
    vb::ErrorTrap trap(ObjectName, "LoadResourceToPicture");
    ui::Picture picture;
    // The library's file is read as data: nothing of it is loaded or run to get its bitmap.
    trap([&] { picture = ui::BitmapResource::Load(basMain::LocalPath(path), resource); });
    return picture;
}

// ---- Operations no host calls ----

vb::Collection<std::string> ctlControlSelect::GetClasses(const std::string& path, bool allClasses) {
    vb::ErrorTrap trap(ObjectName, "GetClasses");
    vb::Collection<std::string> classes;
    const typelib::RegistryTypeLibCatalog reader(registry::Current());
    typelib::TypeLibInfo info;
    trap([&] { info = reader.TypeLibInfoFromFile(path); });
    for (const typelib::CoClassInfo& coClass : info.CoClasses) {
        if (trap.Cancelled()) break;
        // The flag marks classes that can be created from outside; allClasses also lets through
        // those without it. After a cancel the names collected so far are returned.
        if (allClasses || (coClass.AttributeMask & typelib::TYPEFLAG_FCANCREATE) != 0)
            trap([&] { classes.Add(coClass.Name, coClass.Name); });
    }
    return classes;
}

std::string ctlControlSelect::TypeLibProgID(const std::string& path, const std::string& clsid) {
    vb::ErrorTrap ignoring(ObjectName, "TypeLibProgID");
    const typelib::RegistryTypeLibCatalog reader(registry::Current());
    typelib::TypeLibInfo info;
    ignoring.Ignore([&] { info = reader.TypeLibInfoFromFile(path); });
    // Returns the class name alone, without the library in front. The ids are compared as text, so
    // case and braces must agree; an unreadable library has no classes and ends in the empty
    // result.
    for (const typelib::CoClassInfo& coClass : info.CoClasses)
        if (coClass.GUID == clsid) return coClass.Name;
    return "";
}

}  // namespace qv
