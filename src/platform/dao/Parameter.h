#pragma once
// A parameter of a QueryDef, with the value the next run binds.
#include <string>

#include "platform/dao/Value.h"

namespace dao {

class Parameter {
public:
    Parameter(std::string name, int type) : name_(std::move(name)), type_(type) {}

    const std::string& Name() const { return name_; }
    int Type() const { return type_; }
    const Value& GetValue() const { return value_; }
    void SetValue(const Value& value) { value_ = value; }
    Parameter& operator=(const Value& value) {
        value_ = value;
        return *this;
    }

private:
    std::string name_;
    int type_;
    Value value_;
};

}  // namespace dao
