// The Controls tab's previews of saved resources (a designer toolbar's buttons, a designer image
// list's pictures) rebuilt from the component's saved files into the tab's hidden image list,
// toolbar and list views; the image-list page's menu; the saved-file tools; and the members a
// host reaches by name.
#include "platform/ui/Form.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListItem.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Toolbar.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"
#include "platform/vbide/ImageListObject.h"
#include "platform/vbide/SelectedVBControls.h"
#include "platform/vbide/ToolbarObject.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBControls.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "projecttools/controls/ctlProperties.h"

namespace qv {

namespace {

// Rebuilds both previews in one sequence: PreviewStart finds the saved files and empties imlLoad,
// ImageListFill puts the pictures in, the controls are bound to it, and items are added one by
// one. The order matters because items name their pictures in imlLoad, which must be filled and
// bound by then. ImageListShowNew goes another way and reads the keys from the live image list.
// The rows of lvwImageList also serve the menu, which removes a picture by the key its row
// carries.
constexpr long ElementNotFound = 35601;
constexpr long ImageListNotInitialised = 35613;
// The index of "&Remove" in the mnuImageList array; it must match the captions the constructor
// sets.
constexpr int RemoveEntry = 1;

// The text of a toolbar preview's list item for a designer button.
std::string ButtonText(const vbide::ToolbarObject::Button& button) {
    // Style is tested before the key, so a separator that has a key still reads "---". A button of
    // another style without a key gets an empty text.
    if (button.style == ui::buttonstyle::Separator) return "---";
    if (button.style == ui::buttonstyle::Placeholder) return "--+";
    return button.key;
}

// For errors that should cost only the step they occur in; Leave is for those that end the whole
// preview.
vb::ErrorTrap::Handled GoOn(const vb::Error&) { return vb::ErrorTrap::Handled::ResumeNext; }
vb::ErrorTrap::Handled Leave(const vb::Error&) { return vb::ErrorTrap::Handled::Exit; }

// The live object of a designer control of that kind; 13 (type mismatch) for another kind.
template <class Object>
Object& LiveObject(vbide::VBControl& ctl) {
    // The cast gives null both for a missing object and for one of another kind, so both raise the
    // same error. The returned reference does not own the object.
    auto* object = dynamic_cast<Object*>(ctl.ControlObject().get());
    if (!object) vb::Raise(vb::err::TypeMismatch, "A " + ctl.ClassName() + " is not the control this needs");
    return *object;
}

}  // namespace

// The saved-file members all go through the one files_ object, so what one call leaves there is
// available to the next.
void ctlProperties::FRXFileRead(const std::string& sFRXFile) { files_.StashRead(sFRXFile); }

void ctlProperties::FRXFileSave(const std::string& sFRXFile) { files_.StashSave(sFRXFile); }

std::string ctlProperties::FormControlProperties(const std::string& sFRMFile, const std::string& sProgID,
                                                 const std::string& sCTLName, int iIndex) {
    return files_.ControlBlock(sFRMFile, sProgID, sCTLName, iIndex);
}

std::string ctlProperties::FRXFileListImageSave(const std::string& sOffset) { return files_.ListImageExtract(sOffset); }

std::string ctlProperties::PictureLoadFromFile(const std::string& sPath) { return files_.PictureLoadFromFile(sPath); }

// Steps 1 and 2 of both previews: the saved files of the IDE's selected component (its stash file
// read when it has one), then the preview controls unbound from imlLoad and cleared.
void ctlProperties::PreviewStart(vb::ErrorTrap& trap, std::string& source, std::string& stash) {
    trap([&] {
        std::shared_ptr<vbide::VBComponent> component = vb::NotNothing(VBInstance).SelectedVBComponent();
        if (!component) vb::Raise(vb::err::ObjectVariableNotSet);
        source = component->FileNames(1);
        // A component with a single file leaves stash empty, and nothing is read for it.
        if (component->FileCount() == 2) stash = component->FileNames(2);
        // This read goes into files_, for the saved-file members; the previews fill imlLoad
        // through a separate FormFiles of their own.
        if (!stash.empty()) FRXFileRead(stash);
    });
    // The three controls let go of imlLoad before it is emptied, so none of them refers to
    // pictures being removed. The toolbar's buttons and the items of lvwToolbar are cleared later,
    // by ToolBarShow.
    trap([&] {
        tbrToolbar.SetImageList(nullptr);
        for (ui::ListView* list : {&lvwToolbar, &lvwImageList}) {
            list->SetIcons(nullptr);
            list->SetSmallIcons(nullptr);
        }
        lvwImageList.ListItems().Clear();
        imlLoad.ListImages().Clear();
    });
}

// Takes the buttons from the live toolbar but their pictures from the saved files, with the name
// of the toolbar's image list as the link between them. Error 91, raised here when no component is
// selected or the toolbar has no image list, ends the preview; a missing element or an image list
// that is not ready costs only the step concerned.
void ctlProperties::ToolBarShow(const std::shared_ptr<vbide::VBControl>& ctl) {
    vb::ErrorTrap trap(ObjectName, "ToolBarShow");
    trap.Handle(vb::err::ObjectVariableNotSet, Leave).Handle(ElementNotFound, GoOn).Handle(ImageListNotInitialised, GoOn);
    std::string source;
    std::string stash;
    PreviewStart(trap, source, stash);
    vbide::ToolbarObject* toolbar = nullptr;
    std::string name;
    trap([&] {
        toolbar = &LiveObject<vbide::ToolbarObject>(vb::NotNothing(ctl));
        std::shared_ptr<vbide::VBControl> list = toolbar->ImageList();
        if (!list) vb::Raise(vb::err::ObjectVariableNotSet, "The toolbar has no image list");
        name = list->Name();
    });
    // Set to raise, unlike files_, so that a failure reaches this trap and the handlers registered
    // above.
    trap([&] { FormFiles(FormFiles::Failure::Raise, ObjectName).ImageListFill(imlLoad, source, stash, name); });
    trap([&] {
        tbrToolbar.Buttons().Clear();
        lvwToolbar.SetIcons(&imlLoad);
        lvwToolbar.SetSmallIcons(&imlLoad);
        tbrToolbar.SetImageList(&imlLoad);
        lvwToolbar.ListItems().Clear();
    });
    long count = 0;
    // If the count cannot be read it stays 0 and the loop does not run.
    trap([&] { count = toolbar->Count(); });
    // Buttons count from 1. One with key "open" and image "3" gives a row reading "open", picture
    // "3" on row and button, and the key "open" on both. A separator without key or picture gives
    // only a "---" row and a button of that style.
    for (long i = 1; i <= count && !trap.Cancelled(); ++i) {
        vbide::ToolbarObject::Button button;
        trap([&] { button = toolbar->Item(i); });
        ui::ListItem* item = nullptr;
        ui::Button* preview = nullptr;
        trap([&] { item = &lvwToolbar.ListItems().Add(0, "", ButtonText(button)); });
        trap([&] { preview = &tbrToolbar.Buttons().Add(0, "", "", static_cast<int>(button.style)); });
        // The image reference is text, and "0" stands for a button without a picture.
        if (button.image != "0") {
            // item is still null if adding the row failed, hence the check. Each picture is set in
            // a step of its own, so the others can be tried when one is not found.
            trap([&] { vb::NotNothing(item).SetSmallIcon(button.image); });
            trap([&] { vb::NotNothing(item).SetIcon(button.image); });
            trap([&] { vb::NotNothing(preview).SetImage(button.image); });
        }
        // Keys are given after the items exist, so a key that is refused does not cost the row or
        // the button.
        if (!button.key.empty()) {
            trap([&] { lvwToolbar.ListItems().Rekey(vb::NotNothing(item), button.key); });
            trap([&] { tbrToolbar.Buttons().Rekey(vb::NotNothing(preview), button.key); });
        }
    }
}

// Here an image list that is not ready ends the preview, where ToolBarShow would go on, since
// there would be no pictures to list.
void ctlProperties::ImageListShow(const std::shared_ptr<vbide::VBControl>& ctl) {
    vb::ErrorTrap trap(ObjectName, "ImageListShow");
    trap.Handle(ImageListNotInitialised, Leave);
    std::string source;
    std::string stash;
    PreviewStart(trap, source, stash);
    std::string name;
    trap([&] {
        // Called only for its type check; the pictures come from the saved files, found by the
        // control's name.
        LiveObject<vbide::ImageListObject>(vb::NotNothing(ctl));
        name = ctl->Name();
    });
    trap([&] { FormFiles(FormFiles::Failure::Raise, ObjectName).ImageListFill(imlLoad, source, stash, name); });
    trap([&] {
        lvwImageList.SetIcons(&imlLoad);
        lvwImageList.SetSmallIcons(&imlLoad);
    });
    for (int i = 1; i <= imlLoad.ListImages().Count() && !trap.Cancelled(); ++i) {
        const std::string key = imlLoad.ListImages().Item(i).Key();
        ui::ListItem* item = nullptr;
        trap([&] { item = &lvwImageList.ListItems().Add(0, "", key); });
        // The picture is looked up by its key, so a picture without one gets a row without an
        // icon.
        if (!key.empty()) {
            trap([&] { vb::NotNothing(item).SetSmallIcon(key); });
            trap([&] { vb::NotNothing(item).SetIcon(key); });
        }
        trap([&] { lvwImageList.ListItems().Rekey(vb::NotNothing(item), key); });
    }
}

// Needs neither the saved files nor PreviewStart: it lists the keys the designer's image list
// holds now, without pictures.
void ctlProperties::ImageListShowNew() {
    vb::ErrorTrap trap(ObjectName, "ImageListShowNew");
    vbide::ImageListObject* list = nullptr;
    trap([&] { list = &LiveObject<vbide::ImageListObject>(*FirstSelected()); });
    trap([&] {
        lvwImageList.ListItems().Clear();
        imlLoad.ListImages().Clear();
    });
    long count = 0;
    // When the selected control is not an image list, list is null; the check raises, count stays
    // 0 and no row is added.
    trap([&] { count = vb::NotNothing(list).Count(); });
    for (long i = 1; i <= count && !trap.Cancelled(); ++i)
        trap([&] {
            const std::string key = list->Key(i);
            // The key serves as the row's text and as its own key; the menu's removal reads the
            // latter.
            lvwImageList.ListItems().Add(0, key, key);
        });
}

// Only 0 and 1 exist, added by the constructor's loop.
ui::Menu& ctlProperties::mnuImageList(int index) const { return Get<ui::Menu>("mnuImageList", index); }

// Opens the menu only for a right click with a row selected, because the removal needs that row's
// key. Without a host form nothing opens.
void ctlProperties::lvwImageList_MouseDown(int button) {
    if (button != ui::mousebutton::Right || !lvwImageList.SelectedItem()) return;
    if (ui::Form* form = HostForm()) form->PopupMenu(mnuImageListParent);
}

void ctlProperties::mnuImageList_Click(int index) {
    vb::ErrorTrap trap(ObjectName, "mnuImageList_Click");
    if (index != RemoveEntry) return;
    trap([&] {
        const std::string key = vb::NotNothing(lvwImageList.SelectedItem()).Key();
        auto& list = LiveObject<vbide::ImageListObject>(*FirstSelected());
        // The position is found from the key at the time of the click. Of keys a, b and c at 1 to
        // 3, c is at 2 once b is gone, so a position remembered from filling the view would miss
        // it.
        list.Remove(list.IndexOf(key));
    });
}

// An object is taken as the control itself; anything else is read as a name and looked up on the
// selected component's designer, which must be a form designer.
std::shared_ptr<vbide::VBControl> ctlProperties::DesignerControl(const vb::Value& ctl) const {
    if (ctl.IsObject()) return ctl.ObjectAs<vbide::VBControl>();
    std::shared_ptr<vbide::VBComponent> component = vb::NotNothing(VBInstance).SelectedVBComponent();
    auto* form = component ? dynamic_cast<vbide::VBForm*>(component->Designer().get()) : nullptr;
    if (!form) vb::Raise(vb::err::ObjectVariableNotSet, "The selected component has no form designer");
    return form->VBControls().Item(ctl.Text());
}

// Called from the constructor's initialiser list, so it only stores functions that capture this
// and runs none of them.
vb::MemberTable ctlProperties::DeclareMembers() {
    vb::MemberTable table;
    // Wraps an action without a result so that it returns an empty Value, as the table's functions
    // must return one.
    auto none = [](auto action) {
        return [action](std::vector<vb::Value>& args) {
            action(args);
            return vb::Value();
        };
    };
    // The numbers must agree with the arguments the function reads, as args is indexed without a
    // check: FormControlProperties reads args[0] to args[3] and so asks for 4.
    table.Method("ToolBarShow", 1, 1, none([this](std::vector<vb::Value>& args) { ToolBarShow(DesignerControl(args[0])); }))
        .Method("ImageListShow", 1, 1,
                none([this](std::vector<vb::Value>& args) { ImageListShow(DesignerControl(args[0])); }))
        .Method("FRXFileRead", 1, 1, none([this](std::vector<vb::Value>& args) { FRXFileRead(args[0].Text()); }))
        .Method("FRXFileSave", 1, 1, none([this](std::vector<vb::Value>& args) { FRXFileSave(args[0].Text()); }))
        .Method("FormControlProperties", 4, 4,
                [this](std::vector<vb::Value>& args) {
                    return vb::Value(
                        FormControlProperties(args[0].Text(), args[1].Text(), args[2].Text(), args[3].Integer()));
                })
        .Method("FRXFileListImageSave", 1, 1,
                [this](std::vector<vb::Value>& args) { return vb::Value(FRXFileListImageSave(args[0].Text())); })
        .Method("PictureLoadFromFile", 1, 1,
                [this](std::vector<vb::Value>& args) { return vb::Value(PictureLoadFromFile(args[0].Text())); });
    return table;
}

}  // namespace qv
