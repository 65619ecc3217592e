#pragma once
// A value handed to or returned from a member reached by name (a property read or written, a
// method's argument or result, an event's argument), as a late-bound VB call passes a Variant:
// nothing (Empty), a text, a number, a Boolean, or an object.
//
// Conversions follow VB's: a text read as a number goes through CDbl, a Boolean read as a number
// is -1 or 0, a number read as text through CStr; an object read as anything else, or a value read
// as an object it does not hold, raises 13 (type mismatch).
#include <any>
#include <memory>
#include <string>
#include <variant>

#include "platform/vb/Error.h"

namespace vb {

class Value {
public:
    Value() = default;
    Value(std::string text) : value_(std::move(text)) {}
    Value(const char* text) : value_(std::string(text)) {}
    Value(double number) : value_(number) {}
    Value(int number) : value_(static_cast<double>(number)) {}
    Value(long number) : value_(static_cast<double>(number)) {}
    Value(bool boolean) : value_(boolean) {}

    // An object the value shares ownership of; `typeName` is what Display shows.
    template <class T>
    static Value Object(std::shared_ptr<T> object, std::string typeName) {
        Value value;
        if (object) value.value_ = Held{std::any(std::move(object)), std::move(typeName)};
        return value;
    }
    // An object owned elsewhere that outlives the value (a control, the add-in object).
    template <class T>
    static Value Reference(T& object, std::string typeName) {
        return Object(std::shared_ptr<T>(std::shared_ptr<T>(), &object), std::move(typeName));
    }

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsText() const { return std::holds_alternative<std::string>(value_); }
    bool IsNumber() const { return std::holds_alternative<double>(value_); }
    bool IsBoolean() const { return std::holds_alternative<bool>(value_); }
    bool IsObject() const { return std::holds_alternative<Held>(value_); }

    std::string Text() const;
    double Number() const;
    long Long() const;   // CLng: rounded half to even; 6 when it does not fit
    int Integer() const; // CInt
    bool Boolean() const;

    // The object, when the value holds one of exactly that type; 91 for Empty, 13 otherwise.
    template <class T>
    std::shared_ptr<T> ObjectAs() const {
        if (IsEmpty()) Raise(91);
        const Held* held = std::get_if<Held>(&value_);
        if (!held) Raise(13);
        if (const auto* object = std::any_cast<std::shared_ptr<T>>(&held->object)) return *object;
        Raise(13);
    }

    // How a person reads the value: text in double quotes, numbers as CStr writes them, True or
    // False, an object as <TypeName>, nothing as Empty.
    std::string Display() const;

    // Reads a word a person typed: "True"/"False" (any case) as a Boolean, a plain number (no
    // thousands separator, currency sign or parentheses) as a number, anything else as text.
    static Value Parse(const std::string& word);

private:
    struct Held {
        std::any object;
        std::string typeName;
    };
    std::variant<std::monostate, std::string, double, bool, Held> value_;
};

}  // namespace vb
