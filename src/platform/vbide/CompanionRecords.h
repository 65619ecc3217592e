#pragma once
// The references a form's description makes into its binary companion (.frx, .ctx ...): every
// property line of every block and group whose value is `"Form1.frx":01A4` or `$"Form1.frx":01A4`,
// the kind of record each points at, and the companion written compactly, as the IDE writes it
// when it saves: each record the description points at once, in the description's order, with
// nothing that no line points at any more (a replaced picture or caption).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/vbide/FormEntry.h"
#include "platform/vbide/FrxFile.h"
#include "platform/vbide/FrxReference.h"

namespace vbide {

class FormObject;

namespace CompanionRecords {

// Every property line of `entries` and of their groups, with the group that holds it.
void ForEachValue(std::vector<FormEntry>& entries, const FormEntry* group,
                  const std::function<void(FormEntry&, const FormEntry*)>& visit);

// The kind of record a reference in a property line of the block `node` points at: a text for a
// line with "$", a short text for a text property's line without; a list, item data, an image
// list's entry or a picture by the property.
FrxRecord RecordKind(const FormObject& node, const FormEntry& entry, const FormEntry* group, const FrxReference& reference);
bool IsText(FrxRecord kind);

// The form a new picture of the block `node` takes: the plain record for a form and an intrinsic
// control (`VB.*`), which the IDE reads itself; the property bag's form for any other (an ActiveX
// control, a user control placed on a form, a designer), whose bag reads the class id first.
PictureForm PictureFormOf(const FormObject& node);

// The companion `companion` (named `fileName` in references) rewritten compactly for the blocks
// `nodes`, with the new value of each line whose offset moves. Nothing when it is compact
// already, or when a record cannot be read (the companion is then kept as it is).
struct Compacted {
    std::string bytes;
    std::vector<std::pair<FormEntry*, std::string>> values;
};
std::optional<Compacted> Compact(const std::vector<std::shared_ptr<FormObject>>& nodes, const std::string& fileName,
                                 const FrxFile& companion);

}  // namespace CompanionRecords

}  // namespace vbide
