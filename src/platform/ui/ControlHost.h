#pragma once
// What holds controls: a form, or a user control for its constituent controls. It creates them,
// keeps them in creation order, finds them by name or (name, index), and keeps their tab order
// and stacking order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ControlCollection.h"
#include "platform/ui/Errors.h"

namespace ui {

class Form;
class Scale;

class ControlHost {
public:
    ControlHost() = default;
    virtual ~ControlHost() = default;
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    const ControlCollection& Controls() const { return controls_; }

    // Creates a control of kind T named `name` (last in tab order, in front of the others).
    template <class T, class... Args>
    T& Add(std::string name, Args&&... args) {
        return Place<T>(std::move(name), NoIndex, std::forward<Args>(args)...);
    }
    // Creates element `index` of control array `name`.
    template <class T, class... Args>
    T& AddElement(std::string name, int index, Args&&... args) {
        return Place<T>(std::move(name), index, std::forward<Args>(args)...);
    }

    // VB's Load of a control-array element at run time: element `index` of array `name`, of the
    // kind of element 0 (T), with element 0's properties (its container included), hidden and
    // last in tab order. Raises 340 when there is no element 0, 13 when it is of another kind,
    // 360 when the element exists.
    template <class T>
    T& LoadElement(std::string name, int index) {
        const T& first = Get<T>(name, 0);
        T& element = Place<T>(std::move(name), index);
        element.CopyDesign(first);
        loadedAtRunTime_.push_back(&element);
        return element;
    }
    // VB's Controls.Add: a control of the class `progId` ("VB.PictureBox", "VB.Frame",
    // "MSComctlLib.TabStrip", "MSComctlLib.ImageList", "MSComctlLib.Toolbar",
    // "MSComctlLib.ListView"; any letter case) named `name`, hidden. 711 for another class, 360
    // when the name is taken.
    Control& AddControl(const std::string& progId, std::string name);
    // VB's Controls.Remove of a control added by AddControl; 730 for a name no control has, 362
    // for a control placed otherwise.
    void RemoveControl(std::string_view name);
    // VB's Unload of an element loaded at run time; 362 for one created at design time.
    void UnloadElement(std::string_view name, int index);
    // The lowest and highest index of control array `name`, and its number of elements; 730 when
    // there is no such array.
    int LBound(std::string_view name) const;
    int UBound(std::string_view name) const;
    int Count(std::string_view name) const;

    // Lookups that raise as ControlCollection::Item does, and 13 when the control is of
    // another kind than T.
    template <class T = Control>
    T& Get(std::string_view name) const {
        return As<T>(controls_.Item(name));
    }
    template <class T = Control>
    T& Get(std::string_view name, int index) const {
        return As<T>(controls_.Item(name, index));
    }

    // The form these controls finally sit on (nullptr for a user control not placed on one).
    virtual Form* HostForm() const = 0;
    // The scale the host's own children are placed in.
    virtual const Scale& HostScale() const = 0;
    virtual bool HostShown() const = 0;
    virtual bool HostEnabled() const = 0;

    // The controls that have a tab index, in tab order.
    std::vector<Control*> TabOrder() const;

protected:
    // Destroys every control. A host calls it first thing in its destructor, so that controls
    // going away can still reach a whole host.
    void DestroyControls() { controls_.Clear(); }

private:
    friend class Control;

    template <class T, class... Args>
    T& Place(std::string name, int index, Args&&... args) {
        auto control = std::make_unique<T>(std::forward<Args>(args)...);
        T& placed = *control;
        controls_.Add(std::move(control), std::move(name), index);
        Sited(placed);
        return placed;
    }
    template <class T>
    static T& As(Control& control) {
        if (auto* typed = dynamic_cast<T*>(&control)) return *typed;
        Raise(err::TypeMismatch);
    }
    void Sited(Control& control);
    void MoveInTabOrder(Control& control, int tabIndex);
    long FrontZ() { return ++frontZ_; }
    long BackZ() { return --backZ_; }

    ControlCollection controls_;
    std::vector<const Control*> loadedAtRunTime_;
    long frontZ_ = 0;
    long backZ_ = 0;
};

}  // namespace ui
