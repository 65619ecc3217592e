/*
 * Rebuilds a companion file so that it holds only the records that property lines still point at.
 * Compact walks the entries with ForEachValue, reads each referenced record as the kind RecordKind
 * works out, and appends the records to a fresh file in line order. It returns the new bytes and
 * the changed reference texts but alters neither the entries nor the given file, so the caller has
 * to apply both together.
 */
#include "platform/vbide/CompanionRecords.h"

#include <map>

#include "platform/vb/Error.h"
#include "platform/vbide/AnsiText.h"
#include "platform/vbide/ControlClass.h"
#include "platform/vbide/FormObject.h"
#include "platform/vbide/ProjectPath.h"

namespace vbide::CompanionRecords {

// Goes depth first in entry order and hands each property its innermost group. Compact keeps the
// addresses of the entries, so visit must not add or remove any.
void ForEachValue(std::vector<FormEntry>& entries, const FormEntry* group,
                  const std::function<void(FormEntry&, const FormEntry*)>& visit) {
    for (FormEntry& entry : entries) {
        if (entry.IsProperty()) visit(entry, group);
        if (entry.IsGroup()) ForEachValue(entry.entries, &entry, visit);
    }
}

// The order of the tests matters: a property inside a group is never looked up in the control's
// specs, and whatever no test claims is read as a picture.
FrxRecord RecordKind(const FormObject& node, const FormEntry& entry, const FormEntry* group, const FrxReference& reference) {
    if (reference.text) return FrxRecord::Text;
    if (group && StartsWithNoCase(group->name, "ListImage")) return FrxRecord::ListImage;
    const PropertySpec* spec = group ? nullptr : ControlClass::Of(node.ProgId()).Property(entry.name);
    if (spec && spec->type == PropertyType::Text) return FrxRecord::ShortText;
    if (EqualsNoCase(entry.name, "List")) return FrxRecord::List;
    if (EqualsNoCase(entry.name, "ItemData")) return FrxRecord::ItemData;
    return FrxRecord::Picture;
}

bool IsText(FrxRecord kind) { return kind == FrxRecord::Text || kind == FrxRecord::ShortText; }

PictureForm PictureFormOf(const FormObject& node) {
    return StartsWithNoCase(node.ProgId(), "VB.") ? PictureForm::Plain : PictureForm::PropertyBag;
}

std::optional<Compacted> Compact(const std::vector<std::shared_ptr<FormObject>>& nodes, const std::string& fileName,
                                 const FrxFile& companion) {
    struct Pointing {
        FormEntry* entry;
        FrxReference reference;
    };
    std::vector<Pointing> lines;
    // The record at each offset; where lines of two kinds share one, the longer reading, so that
    // neither loses bytes.
    std::map<std::uint32_t, std::string> records;
    try {
        for (const auto& node : nodes)
            ForEachValue(node->Entries(), nullptr, [&](FormEntry& entry, const FormEntry* group) {
                auto reference = FrxReference::Parse(entry.value);
                if (!reference || !ProjectPath::SameName(reference->fileName, fileName)) return;
                std::string record = companion.Record(reference->offset, RecordKind(*node, entry, group, *reference));
                // A new offset starts with an empty string, so its first non-empty record is
                // taken.
                std::string& held = records[reference->offset];
                if (record.size() > held.size()) held = std::move(record);
                lines.push_back({&entry, *reference});
            });
    } catch (const vb::Error&) {
        // One unreadable record gives up the whole compaction, since its bytes could not be
        // carried over.
        return std::nullopt;
    }
    FrxFile compact;
    std::map<std::uint32_t, std::uint32_t> moved;  // old offset to new: a record shared stays shared
    Compacted result;
    for (Pointing& line : lines) {
        // Only the first line at an offset appends the record; later ones reuse its new place.
        auto [at, added] = moved.emplace(line.reference.offset, 0);
        if (added) at->second = compact.AppendRecord(records[line.reference.offset]);
        // A record that did not move needs no new text for its line.
        if (at->second == line.reference.offset) continue;
        line.reference.offset = at->second;
        // These pointers lead into the nodes' own entries, so the entry lists must not change
        // before the caller has used them.
        result.values.emplace_back(line.entry, line.reference.ToString());
    }
    // An equal size is taken to mean that nothing was dropped, so the file stays as it is even if
    // the order would differ.
    if (compact.Size() == companion.Size()) return std::nullopt;
    result.bytes = compact.Bytes();
    return result;
}

}  // namespace vbide::CompanionRecords
