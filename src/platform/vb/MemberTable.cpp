/*
 * Keeps an object's members in one vector and serves calls by name from it. Property, Method and
 * Event append an entry and return the table, so declarations chain. Get, Let, Call and Subscribe
 * all go through Find, then run the stored function of the entry found.
 */
#include "platform/vb/MemberTable.h"

#include "platform/vb/Strings.h"

namespace vb {

namespace {
constexpr long NotSupported = 438;
constexpr long ReadOnly = 383;
constexpr long WrongArguments = 450;
}  // namespace

MemberTable& MemberTable::Property(std::string name, Getter get, Setter let) {
    // The braces fill Member by position, so the order here must match the order of the struct's
    // fields; slots of the other kinds stay empty.
    members_.push_back(Member{Kind::Property, std::move(name), std::move(get), std::move(let), {}, 0, 0, {}});
    return *this;
}

MemberTable& MemberTable::Method(std::string name, size_t least, size_t most, Body call) {
    members_.push_back(Member{Kind::Method, std::move(name), {}, {}, std::move(call), least, most, {}});
    return *this;
}

MemberTable& MemberTable::Event(std::string name, Subscriber subscribe) {
    members_.push_back(Member{Kind::Event, std::move(name), {}, {}, {}, 0, 0, std::move(subscribe)});
    return *this;
}

// Scans in declaration order and matches the kind as well as the name, so of two entries alike in
// both the first wins, and a method asked for as a property raises 438. The reference points into
// members_, and a later declaration may invalidate it.
const MemberTable::Member& MemberTable::Find(const std::string& name, Kind kind) const {
    for (const Member& member : members_)
        if (member.kind == kind && StrComp(member.name, name, CompareMethod::Text) == 0) return member;
    Raise(NotSupported, "Object doesn't support this property or method: " + name);
}

bool MemberTable::HasProperty(const std::string& name) const {
    for (const Member& member : members_)
        if (member.kind == Kind::Property && StrComp(member.name, name, CompareMethod::Text) == 0) return true;
    return false;
}

Value MemberTable::Get(const std::string& name) const { return Find(name, Kind::Property).get(); }

void MemberTable::Let(const std::string& name, const Value& value) const {
    const Member& member = Find(name, Kind::Property);
    // An empty setter marks the property read-only; calling it untested would throw
    // std::bad_function_call instead of a VB error.
    if (!member.let) Raise(ReadOnly, "Can't assign to read-only property: " + member.name);
    member.let(value);
}

Value MemberTable::Call(const std::string& name, std::vector<Value>& arguments) const {
    const Member& member = Find(name, Kind::Method);
    // Both bounds are inclusive: with least 1 and most 2, three arguments raise "... takes 1 to 2
    // argument(s), not 3".
    if (arguments.size() < member.least || arguments.size() > member.most)
        Raise(WrongArguments, member.name + " takes " +
                                  (member.least == member.most
                                       ? std::to_string(member.least)
                                       : std::to_string(member.least) + " to " + std::to_string(member.most)) +
                                  " argument(s), not " + std::to_string(arguments.size()));
    return member.call(arguments);
}

std::vector<std::string> MemberTable::Events() const {
    std::vector<std::string> names;
    for (const Member& member : members_)
        if (member.kind == Kind::Event) names.push_back(member.name);
    return names;
}

void MemberTable::Subscribe(const std::string& name, Sink sink) const {
    Find(name, Kind::Event).subscribe(std::move(sink));
}

}  // namespace vb
