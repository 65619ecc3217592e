#pragma once
// The members of an object that a host reaches by name, as VB's late binding (CallByName, an
// Object variable) reaches them: properties read and written, methods called with their
// arguments, and events a host can listen to. An object declares them once, in one table, next
// to the members themselves; names are found in any letter case.
//
// Errors as VB raises them: a name the table lacks raises 438 naming it, writing a property that
// has no setter 383, calling a method with too few or too many arguments 450.
#include <functional>
#include <string>
#include <vector>

#include "platform/vb/Value.h"

namespace vb {

class MemberTable {
public:
    using Getter = std::function<Value()>;
    using Setter = std::function<void(const Value&)>;
    // Arguments passed by reference may be changed; the caller sees the changes.
    using Body = std::function<Value(std::vector<Value>& arguments)>;
    using Sink = std::function<void(const std::vector<Value>& arguments)>;
    // Connects a sink to the event for as long as the object lives.
    using Subscriber = std::function<void(Sink)>;

    MemberTable& Property(std::string name, Getter get, Setter let = {});
    MemberTable& Method(std::string name, size_t least, size_t most, Body call);
    MemberTable& Event(std::string name, Subscriber subscribe);

    bool HasProperty(const std::string& name) const;
    Value Get(const std::string& name) const;
    void Let(const std::string& name, const Value& value) const;
    Value Call(const std::string& name, std::vector<Value>& arguments) const;

    // The events in the order declared.
    std::vector<std::string> Events() const;
    void Subscribe(const std::string& name, Sink sink) const;

private:
    enum class Kind { Property, Method, Event };
    struct Member {
        Kind kind;
        std::string name;
        Getter get;
        Setter let;
        Body call;
        size_t least = 0;
        size_t most = 0;
        Subscriber subscribe;
    };

    const Member& Find(const std::string& name, Kind kind) const;

    std::vector<Member> members_;
};

}  // namespace vb
