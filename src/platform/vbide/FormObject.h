#pragma once
// One `Begin <ProgID> <Name> ... End` block of a form file: the form itself or a control, its
// properties, property groups and nested controls in file order.
//
// Property names match in any letter case. A property that is set but was not in the block is
// inserted where the IDE puts it: the block's properties stand in alphabetical order, ahead of
// the nested controls. Nested controls stand in Z order, the front-most first.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbide/FormEntry.h"

namespace vbide {

class FormObject : public std::enable_shared_from_this<FormObject> {
public:
    FormObject(std::string indent, std::string progId, std::string name);

    const std::string& Indent() const { return indent_; }
    const std::string& ProgId() const { return progId_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    FormObject* Parent() const { return parent_; }

    std::vector<FormEntry>& Entries() { return entries_; }
    const std::vector<FormEntry>& Entries() const { return entries_; }

    // The property line or group of that name in this block (not in nested controls), or nullptr.
    FormEntry* Find(std::string_view name);
    const FormEntry* Find(std::string_view name) const;
    // Rewrites the property's line, or inserts a new one; no change when the value and comment
    // are those already written.
    void SetProperty(std::string_view name, std::string value, std::string comment = {});
    // Replaces or inserts a group; its members are written anew.
    FormEntry& SetGroup(std::string_view name, std::string tail);
    // Removes a property or group; false when there was none.
    bool Remove(std::string_view name);

    // The nested controls, in file order.
    std::vector<std::shared_ptr<FormObject>> Children() const;
    // The first nested control (the front-most), or nullptr.
    const FormObject* FirstChild() const;
    // Inserts a nested control before `before` (one of this block's children), or after the
    // last entry when `before` is nullptr.
    void InsertChild(std::shared_ptr<FormObject> child, const FormObject* before = nullptr);
    // Takes a nested control out; it keeps its own entries.
    std::shared_ptr<FormObject> RemoveChild(const FormObject& child);
    // Moves a nested control to the front of the Z order (the IDE writes the front-most control
    // first) or to the back (last).
    void MoveChild(const FormObject& child, bool toFront);

    // The names of a library control's own properties, in the order its bag writes them; they
    // stand after the alphabetical ones. The list outlives the block (it is the class's).
    void SetBagOrder(const std::vector<std::string>* order) { bagOrder_ = order; }
    // A deep copy of the block with its nested controls, re-indented for `indent` and written
    // anew; it has no parent.
    std::shared_ptr<FormObject> Clone(const std::string& indent) const;
    // Gives the block (moved into another container) the indentation `indent`; its lines are
    // written anew.
    void Reindent(const std::string& indent);

    // The indentation of lines inside this block.
    std::string InnerIndent() const { return indent_ + "   "; }

    // For the reader: a block as read, with its first and last lines.
    void SetLines(std::string beginRaw, std::string endRaw);
    void Adopt(std::shared_ptr<FormObject> child);
    // Appends the block's text; lines written anew end with `eol`.
    void Write(std::string& out, std::string_view eol) const;

private:
    std::vector<FormEntry>::iterator InsertPlace(std::string_view name);
    // 0 for an alphabetical property, 1 + its position for one of the bag.
    std::size_t Rank(std::string_view name) const;
    std::vector<FormEntry>::iterator ChildPlace(const FormObject* child);

    std::string indent_;
    std::string progId_;
    std::string name_;
    std::string beginRaw_;
    std::string endRaw_;
    std::vector<FormEntry> entries_;
    FormObject* parent_ = nullptr;
    const std::vector<std::string>* bagOrder_ = nullptr;
};

}  // namespace vbide
