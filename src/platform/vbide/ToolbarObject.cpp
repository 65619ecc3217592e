/*
 * Reads a designer toolbar's buttons from its property group, building a fresh Button for each
 * call; changing that copy does not change the form.
 */
#include "platform/vbide/ToolbarObject.h"

namespace vbide {

long ToolbarObject::Count() const { return Items("Buttons").Count(); }

ToolbarObject::Button ToolbarObject::Item(long index) const {
    CheckIndex(index, Count());
    const PropertyGroup item = Items("Buttons").Item(index);
    Button button;
    button.key = TextOf(item.Value("Key"));
    const std::string imageKey = TextOf(item.Value("ImageKey"));
    const std::string imageIndex = TextOf(item.Value("ImageIndex"));
    // A key wins over an index when both are present; with neither, `image` stays "0".
    if (!imageKey.empty())
        button.image = imageKey;
    else if (!imageIndex.empty())
        button.image = imageIndex;
    if (const PropertyValue style = item.Value("Style"); !std::holds_alternative<std::monostate>(style))
        button.style = PropertyLong(style);
    return button;
}

}  // namespace vbide
