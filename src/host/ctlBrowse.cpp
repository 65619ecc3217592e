/*
 * Turns a mouse click into a browse: a press shows the pressed picture, and the release hides it,
 * raises Click and then runs the dialog chosen by browseAction_. The dialog's text goes out
 * through OnFileSelected. The same browse routines can be called directly or through the
 * late-bound member table, and then they return the text without raising either event. File and
 * data-link dialogs run inside an error trap, so a failure there comes back as empty text.
 */
#include "host/ctlBrowse.h"

#include "host/basMain.h"
#include "platform/ado/DataLinks.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Image.h"
#include "platform/ui/Prompts.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

constexpr double ButtonWidth = 300;
constexpr double ButtonHeight = 285;
// The file must exist; the read-only box is hidden.
constexpr long FileFlags = ui::fileflags::FileMustExist | ui::fileflags::HideReadOnly;

// Both pictures get the same rectangle, so showing or hiding Image2 alone switches the button's
// look.
ui::Image& AddPicture(ui::ControlHost& host, const char* name) {
    auto& image = host.Add<ui::Image>(name);
    image.Move(0, 0, ButtonWidth, ButtonHeight);
    return image;
}

}  // namespace

ctlBrowse::ctlBrowse()
    : UserControl("ctlBrowse"),
      Image1(AddPicture(*this, "Image1")),
      Image2(AddPicture(*this, "Image2")),
      cdlgBrowse(Add<ui::CommonDialog>("cdlgBrowse")),
      members_(DeclareMembers()) {
    SetDefaultSize(ButtonWidth, ButtonHeight);
    Image2.SetVisible(false);
    OnMouseDown.Connect([this](int, int, double, double) { Image2.SetVisible(true); });
    OnMouseUp.Connect([this](int, int, double, double) { UserControl_MouseUp(); });
    Image2.OnMouseUp.Connect([this](int, int, double, double) { Image2_MouseUp(); });
}

vb::MemberTable ctlBrowse::DeclareMembers() {
    vb::MemberTable table;
    // Adapts a browse method without arguments to the callback form the table takes. The callbacks
    // hold a plain pointer to this control, so they must not be called after it is gone.
    auto routine = [](std::string (ctlBrowse::*browse)(), ctlBrowse* self) {
        return [browse, self](std::vector<vb::Value>&) { return vb::Value((self->*browse)()); };
    };
    table.Method("BrowseForDBAccess", 0, 0, routine(&ctlBrowse::BrowseForDBAccess, this))
        .Method("BrowseForFolder", 0, 0, routine(&ctlBrowse::BrowseForFolder, this))
        .Method("BrowseForVBProject", 0, 0, routine(&ctlBrowse::BrowseForVBProject, this))
        .Property("BrowseAction", [this] { return vb::Value(browseAction_); },
                  [this](const vb::Value& v) { SetBrowseAction(v.Long()); })
        .Event("FileSelected",
               [this](vb::MemberTable::Sink sink) {
                   OnFileSelected.Connect([sink](std::string& name) { sink({vb::Value(name)}); });
               })
        .Event("Click", [this](vb::MemberTable::Sink sink) { OnClick.Connect([sink] { sink({}); }); });
    return table;
}

void ctlBrowse::SetBrowseAction(long action) {
    browseAction_ = action;
    PropertyChanged("BrowseAction");
}

// Sends a press and a release at the centre through the ordinary mouse path, so a simulated click
// raises the same events and opens the same dialog as a real one.
void ctlBrowse::UserClick() {
    MouseDown(1, 0, ScaleWidth() / 2, ScaleHeight() / 2);
    MouseUp(1, 0, ScaleWidth() / 2, ScaleHeight() / 2);
}

// The pressed picture is hidden first, so it does not stay up while a dialog is open.
// browseAction_ is read after OnClick, so a Click handler that sets BrowseAction decides what this
// same click opens.
void ctlBrowse::UserControl_MouseUp() {
    Image2.SetVisible(false);
    OnClick();
    std::string name;
    switch (browseAction_) {
        case ActionProject: name = BrowseForVBProject(); break;
        case ActionFolder: name = BrowseForFolder(); break;
        case ActionAccess: name = BrowseForDBAccess(); break;
        case ActionDataLink: name = BrowseForConnectionString(); break;
        // Leaves without raising FileSelected, whereas a cancelled dialog does reach the call
        // below with an empty name.
        default: return;
    }
    OnFileSelected(name);
}

void ctlBrowse::Image2_MouseUp() {
    Image2.SetVisible(false);
    OnClick();
}

std::string ctlBrowse::AskFile(const std::string& title, const std::string& filter) {
    std::string name;
    vb::ErrorTrap trap("ctlBrowse", title);
    trap.Ignore([&] {
        // The two file routines share one dialog control, so the name left by an earlier call is
        // cleared.
        cdlgBrowse.SetFileName("");
        cdlgBrowse.SetDialogTitle(title);
        cdlgBrowse.SetFilter(filter);
        // Filter positions count from 1 and "All Files" comes first in both filters, so 2 opens
        // the dialog on the specific file type.
        cdlgBrowse.SetFilterIndex(2);
        cdlgBrowse.SetFlags(FileFlags);
        // Makes a cancel raise an error, which leaves the block before name is assigned; the
        // result is then empty.
        cdlgBrowse.SetCancelError(true);
        cdlgBrowse.ShowOpen();
        name = cdlgBrowse.FileName();
    });
    return name;
}

std::string ctlBrowse::BrowseForDBAccess() {
    return AskFile("Open database", "All Files|*.*|Microsoft Access Databases|*.mdb");
}

std::string ctlBrowse::BrowseForVBProject() {
    return AskFile("Open Project", "All Files|*.*|Project Files|*.vbp;*.mak;*.vbg");
}

std::string ctlBrowse::BrowseForFolder() { return basMain::BrowseDirectory(); }

std::string ctlBrowse::BrowseForConnectionString() {
    std::string connection;
    vb::ErrorTrap trap("ctlBrowse", "BrowseForConnectionString");
    trap.Ignore([&] {
        // When the prompt gives no link, connection keeps its initial empty text.
        if (auto link = ado::DataLinks().PromptNew()) connection = link->ConnectionString();
    });
    return connection;
}

void ctlBrowse::Resize() {
    // Restores the fixed size, and does nothing once both measures are right.
    if (WidthTwips() != ButtonWidth || HeightTwips() != ButtonHeight)
        MoveTwips(LeftTwips(), TopTwips(), ButtonWidth, ButtonHeight);
}

void ctlBrowse::ReadProperties(const ui::PropertyBag& bag) { browseAction_ = bag.ReadLong("BrowseAction", 0); }

void ctlBrowse::WriteProperties(ui::PropertyBag& bag) const { bag.WriteProperty("BrowseAction", browseAction_, 0L); }

}  // namespace qv
