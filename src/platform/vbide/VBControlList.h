#pragma once
// What the designer's control collections share: Count, Item by name (and control-array index)
// and enumeration. The enumeration works on the controls as they stand when it starts, so a
// loop may add or remove controls.
#include <memory>
#include <string_view>
#include <vector>

namespace vbide {

class VBControl;

class VBControlList {
public:
    virtual ~VBControlList() = default;

    long Count() const { return static_cast<long>(Items().size()); }
    // The control of that name (any letter case) and index, -1 for a control outside an array;
    // index 0 also finds a control of that name outside any array, as the IDE's lookup does when
    // there is no element 0. Error 9 when there is none.
    std::shared_ptr<VBControl> Item(std::string_view name, long index = -1) const;

    virtual std::vector<std::shared_ptr<VBControl>> Items() const = 0;

    std::vector<std::shared_ptr<VBControl>>::const_iterator begin() const;
    std::vector<std::shared_ptr<VBControl>>::const_iterator end() const { return snapshot_.end(); }

protected:
    // The control at a position counted from `base`; error 9 outside the list.
    std::shared_ptr<VBControl> At(long position, long base) const;

private:
    mutable std::vector<std::shared_ptr<VBControl>> snapshot_;
};

}  // namespace vbide
