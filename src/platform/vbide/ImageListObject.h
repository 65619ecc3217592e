#pragma once
// The live object of a designer ImageList: its pictures (`ListImages`, the `Images` group's
// `ListImageN` items) by position and key, and its mask colour.
#include <string>

#include "platform/vbide/ControlObject.h"

namespace vbide {

class ImageListObject : public ControlObject {
public:
    static constexpr long ElementNotFound = 35601;

    using ControlObject::ControlObject;

    long Count() const;
    // The key of picture `index` (from 1); "" for a picture without one.
    std::string Key(long index) const;
    // The position of the picture keyed `key` (any letter case); 35601 when none is.
    long IndexOf(const std::string& key) const;
    // Removes picture `index`; the later ones move down.
    void Remove(long index);
    long MaskColor() const;
};

}  // namespace vbide
