#pragma once
// A control in a form designer (or the form itself, as its controls' container): its class,
// its design-time properties read and written as the Properties window does, its place in the
// control tree and in the designer's selection.
//
// Name and Index follow the IDE's control-array rules: a control given the name of another
// control of the same class joins it in an array (a single control becomes element 0 beside the
// new element 1; an existing array gives the next index); an index is unique in its array, and
// only the last control of a name may leave the array (Index -1). A name is a VB name: a letter
// (of the code page too, as `Botão1`), then letters, digits and underscores.
//
// A form's Width and Height are its client size plus the borders and caption of its border
// style, as the IDE computes them (Windows' standard metrics at 96 dots per inch); setting one
// sets the client size.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbide/ContainedVBControls.h"
#include "platform/vbide/ControlClass.h"
#include "platform/vbide/Properties.h"
#include "platform/vbide/PropertyValue.h"

namespace vbide {

class ControlObject;
class FormObject;
class StdFont;
class VBForm;

class VBControl : public std::enable_shared_from_this<VBControl> {
public:
    VBControl(VBForm* form, std::shared_ptr<FormObject> node);

    std::string ClassName() const;
    const std::string& ProgId() const;
    const std::string& Name() const;
    // The control-array index, -1 outside an array.
    long Index() const;

    vbide::Properties Properties() { return vbide::Properties(shared_from_this()); }
    // The container: the form's own VBControl for a control placed on the form; nullptr for the form.
    std::shared_ptr<VBControl> Container() const;
    vbide::ContainedVBControls ContainedVBControls();
    bool InSelection() const;
    void SetInSelection(bool selected);
    // 0 brings the control to the front of its container, 1 sends it to the back.
    void ZOrder(int position = 0);
    VBForm* Designer() const { return form_; }
    // The live object of a TabStrip, ImageList or Toolbar (TabStripObject, ImageListObject,
    // ToolbarObject); the same one each time. Error 91 for a class that has none here.
    std::shared_ptr<vbide::ControlObject> ControlObject();

    // Property access for Properties and Property; names in any letter case. Error 9 for a
    // property the control does not have.
    std::vector<std::string> PropertyNames() const;
    bool HasProperty(std::string_view name) const;
    PropertyValue Value(std::string_view name) const;
    void SetValue(std::string_view name, const PropertyValue& value);
    std::shared_ptr<vbide::StdFont> Font();
    // The picture a picture property points at in the binary companion ("" for none), and
    // storing the bytes of a picture file there ("" clears the property), in the record form the
    // reader of the control's kind reads (VBForm::PictureFormFor).
    std::string Picture(std::string_view name) const;
    void SetPicture(std::string_view name, std::string_view picture);

    // Moves the control with its nested controls into `container` (the IDE's cut and paste).
    void SetContainer(VBControl& container);

    // The area of a container its controls may use, in the units their positions are written
    // in: a Frame's inside its border and below its caption; a PictureBox's or form's scale.
    struct Area {
        double left = 0, top = 0, width = 0, height = 0;
    };
    Area ClientArea() const;

    // For the designer.
    const std::shared_ptr<FormObject>& Node() const { return node_; }
    void Rebind(std::shared_ptr<FormObject> node) { node_ = std::move(node); }
    void Detach() { form_ = nullptr; }
    const ControlClass& Class() const { return *class_; }
    bool IsForm() const;
    // Keeps ScaleWidth and ScaleHeight in step with the size, border and scale mode.
    void UpdateScale();
    // Keeps a library control's `_ExtentX`/`_ExtentY` (HIMETRIC) in step with its size.
    void UpdateExtent();

private:
    VBForm& Form() const;
    void SetName(const std::string& name);
    void SetIndex(long index);
    void SetTabIndex(long index);
    void SetRootSize(std::string_view name, double value);
    double RootSize(std::string_view name) const;
    const PropertySpec* Spec(std::string_view name) const;

    VBForm* form_;
    std::shared_ptr<FormObject> node_;
    const ControlClass* class_;
    std::shared_ptr<vbide::ControlObject> object_;
};

}  // namespace vbide
