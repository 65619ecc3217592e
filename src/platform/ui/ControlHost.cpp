/*
 * Creates controls by class name, removes those added at run time, and keeps tab and stacking
 * positions. A new control enters the collection first and is then sited, which gives it its host,
 * front position and tab index before its own Sited hook runs. loadedAtRunTime_ records which
 * controls may be removed again; its entries must be dropped before the control is destroyed.
 */
#include "platform/ui/ControlHost.h"

#include <algorithm>
#include <functional>
#include <map>

#include "platform/ui/Frame.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "platform/vb/Strings.h"

namespace ui {

std::vector<Control*> ControlHost::TabOrder() const {
    std::vector<Control*> order;
    for (Control* control : controls_)
        if (control->HasTabIndex()) order.push_back(control);
    // Stable, so controls with equal tab indexes stay in creation order.
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        return a->TabIndex() < b->TabIndex();
    });
    return order;
}

namespace {
std::vector<Control*> Elements(const ControlCollection& controls, std::string_view name) {
    std::vector<Control*> elements = controls.Array(name);
    // Raising on an empty result lets LBound and UBound call front() without a check. A plain
    // control of that name also ends here, since Array returns only elements.
    if (elements.empty()) Raise(err::ControlNotFound);
    return elements;
}
}  // namespace

namespace {
constexpr long InvalidClassString = 711;
}  // namespace

Control& ControlHost::AddControl(const std::string& progId, std::string name) {
    using Maker = std::function<Control&(ControlHost&, std::string)>;
    // Keys must be lower case, because the lookup lowers progId first: "VB.Frame" finds
    // "vb.frame". Each maker goes through Add, so the control is named, checked for duplicates and
    // sited like any other.
    static const std::map<std::string, Maker> makers = {
        {"vb.picturebox", [](ControlHost& h, std::string n) -> Control& { return h.Add<PictureBox>(std::move(n)); }},
        {"vb.frame", [](ControlHost& h, std::string n) -> Control& { return h.Add<Frame>(std::move(n)); }},
        {"mscomctllib.tabstrip", [](ControlHost& h, std::string n) -> Control& { return h.Add<TabStrip>(std::move(n)); }},
        {"mscomctllib.imagelist", [](ControlHost& h, std::string n) -> Control& { return h.Add<ImageList>(std::move(n)); }},
        {"mscomctllib.toolbar", [](ControlHost& h, std::string n) -> Control& { return h.Add<Toolbar>(std::move(n)); }},
        {"mscomctllib.listview", [](ControlHost& h, std::string n) -> Control& { return h.Add<ListView>(std::move(n)); }},
    };
    auto maker = makers.find(vb::LCase(progId));
    if (maker == makers.end()) Raise(InvalidClassString, "Invalid class string");
    Control& control = maker->second(*this, std::move(name));
    control.SetVisible(false);
    // Reached only if creation succeeded, so a name already taken leaves no entry behind.
    // RemoveControl accepts only controls listed here.
    loadedAtRunTime_.push_back(&control);
    return control;
}

void ControlHost::RemoveControl(std::string_view name) {
    Control& control = controls_.Item(name);
    auto added = std::find(loadedAtRunTime_.begin(), loadedAtRunTime_.end(), &control);
    if (added == loadedAtRunTime_.end()) Raise(err::CantUnloadDesigned);
    // Dropped before the control dies; a stale address could later match a new control placed at
    // the same spot in memory.
    loadedAtRunTime_.erase(added);
    controls_.Remove(control);
}

void ControlHost::UnloadElement(std::string_view name, int index) {
    Control& element = controls_.Item(name, index);
    auto loaded = std::find(loadedAtRunTime_.begin(), loadedAtRunTime_.end(), &element);
    if (loaded == loadedAtRunTime_.end()) Raise(err::CantUnloadDesigned);
    loadedAtRunTime_.erase(loaded);
    // Hidden while it still has its host and its place in the collection, so the form can move the
    // focus away before the element is destroyed.
    element.SetVisible(false);
    controls_.Remove(element);
}

int ControlHost::LBound(std::string_view name) const {
    // Index cannot raise here, as Elements returns only array elements.
    int lowest = Elements(controls_, name).front()->Index();
    for (Control* element : Elements(controls_, name)) lowest = std::min(lowest, element->Index());
    return lowest;
}

int ControlHost::UBound(std::string_view name) const {
    int highest = Elements(controls_, name).front()->Index();
    for (Control* element : Elements(controls_, name)) highest = std::max(highest, element->Index());
    return highest;
}

int ControlHost::Count(std::string_view name) const { return static_cast<int>(Elements(controls_, name).size()); }

void ControlHost::Sited(Control& control) {
    control.host_ = this;
    control.z_ = FrontZ();
    // The control is already in the collection, so TabOrder counts it: with three others in the
    // order the size is 4 and the new index 3. Only the size is used, so its default index of 0
    // does no harm.
    if (control.HasTabIndex()) control.tabIndex_ = static_cast<int>(TabOrder().size()) - 1;
    // Comes last so that the override can use the host, stacking position and tab index.
    control.Sited();
}

void ControlHost::MoveInTabOrder(Control& control, int tabIndex) {
    if (!control.HasTabIndex()) return;
    std::vector<Control*> order = TabOrder();
    order.erase(std::find(order.begin(), order.end(), &control));
    // The place is counted with the control taken out. Moving A to 2 in A, B, C, D leaves B, C, D
    // and gives B, C, A, D; asking for 9 is cut to 3, the end.
    size_t place = std::min(static_cast<size_t>(tabIndex), order.size());
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(place), &control);
    // Renumbering the whole list from 0 also closes gaps left by removed controls.
    for (size_t i = 0; i < order.size(); ++i) order[i]->tabIndex_ = static_cast<int>(i);
}

}  // namespace ui
