/*
 * Keeps the properties in a vector and searches it from the front by name. A value is stored in
 * the type it was written with; conversion happens on reading, towards the type of the default
 * given. The typed readers rely on this: each passes a default of its own type, so its std::get
 * finds that type.
 */
#include "platform/ui/PropertyBag.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "platform/ui/Errors.h"

namespace ui {

namespace {

// The size test comes first because std::equal reads as many characters of b as a has. The casts
// keep characters above 127 from reaching tolower as negative numbers, which is undefined.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// VB's number for a value: True is -1.
double Number(const PropertyValue& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b ? -1 : 0;
    if (const auto* l = std::get_if<long>(&value)) return static_cast<double>(*l);
    if (const auto* d = std::get_if<double>(&value)) return *d;
    const std::string& text = std::get<std::string>(value);
    if (SameName(text, "True")) return -1;
    if (SameName(text, "False")) return 0;
    std::istringstream in(text);
    double number = 0;
    in >> number;
    // The whole text must be a number, trailing white space aside: "12 " passes, while "12x" and
    // "" raise 13.
    if (!in || !(in >> std::ws).eof()) Raise(err::TypeMismatch);
    return number;
}

std::string Text(const PropertyValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    if (const auto* l = std::get_if<long>(&value)) return std::to_string(*l);
    std::ostringstream out;
    out << std::get<double>(value);
    return out.str();
}

PropertyValue ConvertedLike(const PropertyValue& value, const PropertyValue& like) {
    // The index follows the order of the types in PropertyValue: text, bool, long, double.
    // Reordering them there means reordering these cases.
    switch (like.index()) {
        case 0: return Text(value);
        case 1: return Number(value) != 0;
        case 2: return static_cast<long>(std::lround(Number(value)));
        default: return Number(value);
    }
}

}  // namespace

// Text never equals a number or Boolean, so writing 5 with the default "5" stores it, while True
// with the default -1 is not stored. Number cannot raise here, as text has been dealt with before
// it is called.
bool SameValue(const PropertyValue& a, const PropertyValue& b) {
    bool aText = std::holds_alternative<std::string>(a);
    bool bText = std::holds_alternative<std::string>(b);
    if (aText || bText) return aText && bText && std::get<std::string>(a) == std::get<std::string>(b);
    return Number(a) == Number(b);
}

// The pointer leads into stored_ and holds only until the next WriteProperty, which may move or
// erase entries.
const PropertyValue* PropertyBag::Find(const std::string& name) const {
    for (const auto& [stored, value] : stored_)
        if (SameName(stored, name)) return &value;
    return nullptr;
}

PropertyValue PropertyBag::ReadProperty(const std::string& name,
                                        const PropertyValue& defaultValue) const {
    const PropertyValue* value = Find(name);
    // The default decides the type of the result: a stored "True" read with the long default 0
    // gives -1.
    return value ? ConvertedLike(*value, defaultValue) : defaultValue;
}

std::string PropertyBag::ReadText(const std::string& name, const std::string& defaultValue) const {
    return std::get<std::string>(ReadProperty(name, defaultValue));
}

bool PropertyBag::ReadBool(const std::string& name, bool defaultValue) const {
    return std::get<bool>(ReadProperty(name, defaultValue));
}

long PropertyBag::ReadLong(const std::string& name, long defaultValue) const {
    return std::get<long>(ReadProperty(name, defaultValue));
}

double PropertyBag::ReadDouble(const std::string& name, double defaultValue) const {
    return std::get<double>(ReadProperty(name, defaultValue));
}

void PropertyBag::WriteProperty(const std::string& name, const PropertyValue& value,
                                const PropertyValue& defaultValue) {
    auto found = std::find_if(stored_.begin(), stored_.end(),
                              [&](const auto& entry) { return SameName(entry.first, name); });
    if (SameValue(value, defaultValue)) {
        if (found != stored_.end()) stored_.erase(found);
        return;
    }
    // An overwritten property keeps its place and the spelling of its name from the first write.
    if (found != stored_.end())
        found->second = value;
    else
        stored_.emplace_back(name, value);
}

}  // namespace ui
