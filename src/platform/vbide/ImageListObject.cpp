/*
 * Answers for a designer image list by reading the control's `Images` item group on each call,
 * keeping no list of its own.
 */
#include "platform/vbide/ImageListObject.h"

#include "platform/vb/Error.h"
#include "platform/vbide/AnsiText.h"

namespace vbide {

namespace {
constexpr long DefaultMaskColor = 12632256;
}

long ImageListObject::Count() const { return Items("Images").Count(); }

std::string ImageListObject::Key(long index) const {
    // The check comes first, so a position outside 1 to Count() never reaches the item group.
    CheckIndex(index, Count());
    return TextOf(Items("Images").Item(index).Value("Key"));
}

long ImageListObject::IndexOf(const std::string& key) const {
    // An empty key matches nothing, since a picture without a key also reads as ""; among equal
    // keys the lowest position wins.
    for (long i = 1; i <= Count(); ++i)
        if (!key.empty() && EqualsNoCase(Key(i), key)) return i;
    vb::Raise(ElementNotFound, "Element not found");
}

void ImageListObject::Remove(long index) {
    CheckIndex(index, Count());
    Items("Images").RemoveItem(index);
}

long ImageListObject::MaskColor() const {
    const PropertyValue color = Value("MaskColor");
    return std::holds_alternative<std::monostate>(color) ? DefaultMaskColor : PropertyLong(color);
}

}  // namespace vbide
