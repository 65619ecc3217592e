#pragma once
// The live object of a designer Toolbar: its buttons (`Buttons`, the `ButtonN` items of the
// `BeginProperty Buttons` group: `Key`, `Style`, and the picture as `ImageKey` or `ImageIndex`)
// and the image list it names.
#include <memory>
#include <string>

#include "platform/vbide/ControlObject.h"

namespace vbide {

class ToolbarObject : public ControlObject {
public:
    struct Button {
        std::string key;
        std::string image = "0";  // the picture's key, or its index as text; "0" for none
        long style = 0;           // 0 default, 1 check, 2 group, 3 separator, 4 placeholder, 5 drop-down
    };

    using ControlObject::ControlObject;

    long Count() const;
    // Button `index` (from 1); 35600 (index out of bounds) for another.
    Button Item(long index) const;
    // The designer control of the image list the toolbar names; nullptr for none.
    std::shared_ptr<VBControl> ImageList() const { return NamedImageList(); }
};

}  // namespace vbide
