#pragma once
// The base of the add-in's user controls. A user control is at once a control on its host's
// form (the Extender side: Name, Index, position, Visible, Container, Tag, ... of Control) and
// the host of its own constituent controls (ControlHost), laid out in its own scale.
//
// A subclass overrides the hooks VB gives a user control:
//   Initialize      once the control is sited on its host;
//   InitProperties  right after, for the new instance (its design-time defaults);
//   ReadProperties  when stored properties are loaded into it (Load);
//   WriteProperties when its properties are saved (Save);
//   Resize          after every change of its size;
//   Show, Hide      when it becomes visible on a shown form, and when it stops being so.
// Its code calls PropertyChanged when a property that is saved changes; the host (a designer)
// reads ChangedProperties. A border (BorderStyle 1) is a 1-pixel frame inside its size. With ControlContainer on, the host's controls can be placed inside it
// (their Container is the user control); ContainedControls lists them.
#include <string>
#include <vector>

#include "platform/ui/ControlHost.h"
#include "platform/ui/Font.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/ScaledControl.h"

namespace ui {

// What the container tells its user controls.
struct AmbientProperties {
    // False while the control is in a designer (design time), true when the program runs.
    bool UserMode = true;
    std::string DisplayName;
    long BackColor = color::ButtonFace;
    long ForeColor = color::ButtonText;
    ui::Font Font;
};

class UserControl : public ScaledControl, public ControlHost {
public:
    explicit UserControl(std::string typeName);
    ~UserControl() override;

    std::string TypeName() const override { return typeName_; }

    // The container's ambient properties; DisplayName is the control's own name unless set.
    AmbientProperties Ambient() const;
    void SetAmbient(AmbientProperties ambient) { ambient_ = std::move(ambient); }
    // The extender: the control as its host sees it.
    Control& Extender() { return *this; }

    bool ControlContainer() const { return controlContainer_; }
    void SetControlContainer(bool on) { controlContainer_ = on; }
    bool IsContainer() const override { return controlContainer_; }
    std::vector<Control*> ContainedControls() const;

    // Persistence.
    void Load(const PropertyBag& bag) { ReadProperties(bag); }
    PropertyBag Save() const;
    void PropertyChanged(const std::string& name);
    const std::vector<std::string>& ChangedProperties() const { return changed_; }
    void ClearChangedProperties() { changed_.clear(); }

    // The constituent with the focus when the focus is inside this control.
    Control* ActiveControl() const;
    Control* FocusTarget() override;
    void SetVisible(bool visible) override;

    Form* HostForm() const override { return ParentForm(); }
    const Scale& HostScale() const override { return OwnScale(); }
    bool HostShown() const override { return Shown(); }
    bool HostEnabled() const override { return Usable(); }

protected:
    virtual void Initialize() {}
    virtual void InitProperties() {}
    virtual void ReadProperties(const PropertyBag&) {}
    virtual void WriteProperties(PropertyBag&) const {}
    virtual void Resize() {}
    virtual void Show() {}
    virtual void Hide() {}

    void Sited() override;
    void Resized() override { Resize(); }
    void FormShown() override;
    void FormHidden() override;
    void FormLoaded() override;
    void FormUnloaded() override;

private:
    std::string typeName_;
    AmbientProperties ambient_;
    bool controlContainer_ = false;
    std::vector<std::string> changed_;
    bool showing_ = false;
};

}  // namespace ui
