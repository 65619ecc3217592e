#pragma once
// A named property of a connection or another object: Properties("Data Source").Value.
#include <string>

#include "platform/ado/Variant.h"

namespace ado {

class Property {
public:
    Property(std::string name, Variant value) : name_(std::move(name)), value_(std::move(value)) {}

    const std::string& Name() const { return name_; }
    const Variant& Value() const { return value_; }
    void SetValue(Variant value) { value_ = std::move(value); }

private:
    std::string name_;
    Variant value_;
};

}  // namespace ado
