/*
 * Keeps a command parameter's settings as independent values: each setter stores what it is given
 * unchecked, so a new type neither converts the value already held nor adjusts the size, precision
 * or scale.
 */
#pragma once
// One parameter of a command: name, data type, direction, size and value.
#include <string>

#include "platform/ado/Constants.h"
#include "platform/ado/DataTypeEnum.h"
#include "platform/ado/Variant.h"

namespace ado {

class Parameter {
public:
    Parameter() = default;
    // Precision and scale are not taken here; they stay 0 until their setters are called.
    Parameter(std::string name, long type, long direction, long size, Variant value)
        : name_(std::move(name)), type_(type), direction_(direction), size_(size), value_(std::move(value)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    long Type() const { return type_; }
    void SetType(long type) { type_ = type; }
    long Direction() const { return direction_; }
    void SetDirection(long direction) { direction_ = direction; }
    long Size() const { return size_; }
    void SetSize(long size) { size_ = size; }
    long Precision() const { return precision_; }
    void SetPrecision(long precision) { precision_ = precision; }
    long NumericScale() const { return scale_; }
    void SetNumericScale(long scale) { scale_ = scale; }
    // The reference is to the member itself, so a later SetValue changes what its holder sees;
    // copy the value to keep it.
    const Variant& Value() const { return value_; }
    void SetValue(Variant value) { value_ = std::move(value); }

private:
    std::string name_;
    long type_ = adEmpty;
    long direction_ = adParamInput;
    long size_ = 0;
    long precision_ = 0;
    long scale_ = 0;
    Variant value_;
};

}  // namespace ado
