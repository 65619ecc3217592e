#pragma once
// The base of the add-in's user controls. A user control is at once a control on its host's
// form (the Extender side: Name, Index, position, Visible, Container, Tag, ... of Control) and
// the host of its own constituent controls (ControlHost), laid out in its own scale.
//
// A subclass overrides the hooks VB gives a user control:
//   Initialize      once the control is sited on its host;
//   InitProperties  right after, for an instance placed new (its design-time defaults);
//   ReadProperties  instead, for an instance read from a saved form (PlaceStored), and
//                   whenever stored properties are loaded into it (Load);
//   WriteProperties when its properties are saved (Save);
//   Resize          after every change of its size, and when it is first shown unsized;
//   Show, Hide      when it becomes visible on a shown form, and when it stops being so;
//   EnterFocus, ExitFocus  when the focus comes into the control (any constituent) from
//                   outside it, and when it leaves it;
//   Terminate       just before the control is destroyed with its host.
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

    // Places a control read from a saved form: it gets ReadProperties(bag), not InitProperties.
    template <class T>
    static T& PlaceStored(ControlHost& host, std::string name, const PropertyBag& bag) {
        // Kept for the control sited on `host` itself; its constituents are sited on it.
        storedBag_ = &bag;
        storedHost_ = &host;
        struct Reset {
            ~Reset() {
                storedBag_ = nullptr;
                storedHost_ = nullptr;
            }
        } reset;
        return host.Add<T>(std::move(name));
    }
    // Raises ExitFocus and EnterFocus on the user controls the focus leaves and enters when it
    // moves from `from` to `to` (either may be nullptr).
    static void FocusMoved(Control* from, Control* to);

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
    virtual void EnterFocus() {}
    virtual void ExitFocus() {}
    virtual void Terminate() {}

    void Sited() override;
    void Resized() override {
        resized_ = true;
        Resize();
    }
    void Terminating() override { Terminate(); }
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
    bool resized_ = false;
    static inline const PropertyBag* storedBag_ = nullptr;
    static inline const ControlHost* storedHost_ = nullptr;
};

}  // namespace ui
