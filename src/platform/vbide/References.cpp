/*
 * Keeps a project's reference list in step with its project file and reports later changes to the
 * event sinks. The list starts with the built-in libraries, and Load appends what the file already
 * holds, without clearing first and without raising events. Adding through a GUID, a path or a
 * library description ends in Add, which writes a new entry, while ControlLibraryAdded lists an
 * entry that is already written. Each listed item carries its entry's line, which Remove needs to
 * erase it. A project without a VBE has no catalogue lookups and no events.
 */
#include "platform/vbide/References.h"

#include <algorithm>

#include "platform/vb/Error.h"
#include "platform/vbide/IdeError.h"
#include "platform/vbide/AnsiText.h"
#include "platform/vbide/ProjectPath.h"
#include "platform/vbide/TypeLibCatalog.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/WellKnownLibraries.h"

namespace vbide {

References::References(VBProject& project) : project_(project) {
    for (Reference builtIn :
         {Reference::BuiltInLibrary("VBA", "{000204EF-0000-0000-C000-000000000046}", 6, 0,
                                    "Visual Basic For Applications"),
          Reference::BuiltInLibrary("VB", "{FCFB3D2E-A0FA-1068-A738-08002B3371B5}", 6, 0,
                                    "Visual Basic runtime objects and procedures")}) {
        // No line is attached, since the project file has no entry for a built-in library.
        builtIn.Attach(&project_, std::nullopt);
        items_.push_back(std::make_shared<Reference>(std::move(builtIn)));
    }
}

void References::Load() {
    project_.File().ForEachEntry([&](ProjectFile::Line line, std::string_view key, std::string_view value) {
        std::optional<Reference> reference;
        if (EqualsNoCase(TrimBlanks(key), "Reference")) reference = Reference::Parse(value);
        else if (EqualsNoCase(TrimBlanks(key), "Object")) reference = ControlLibrary(value);
        if (!reference) return;
        // Control libraries pass through here too, as they are type-library references. This has
        // to come before Attach, because TypeLibrary may return a newly built Reference that knows
        // neither project nor line.
        if (reference->Type() == ReferenceKind::TypeLib) *reference = TypeLibrary(std::move(*reference));
        reference->Attach(&project_, line);
        items_.push_back(std::make_shared<Reference>(std::move(*reference)));
    });
}

void References::ControlLibraryAdded(ProjectFile::Line line, std::string_view value) {
    std::optional<Reference> reference = ControlLibrary(value);
    // An unreadable value adds nothing and raises no event.
    if (!reference) return;
    reference->Attach(&project_, line);
    items_.push_back(std::make_shared<Reference>(std::move(*reference)));
    Reference& added = *items_.back();
    if (project_.VBE())
        project_.VBE()->Events().RaiseReferences(&project_, [&](ReferencesEvents& sink) { sink.ItemAdded(added); });
}

// "{GUID}#2.0#0; MSCOMCTL.OCX" as the reference to its library, at the file the machine
// registers for it.
std::optional<Reference> References::ControlLibrary(std::string_view value) const {
    const size_t semicolon = value.find(';');
    if (semicolon == std::string_view::npos) return std::nullopt;
    const std::string id(TrimBlanks(value.substr(0, semicolon)));
    const std::string file(TrimBlanks(value.substr(semicolon + 1)));
    // Rewrites the entry into the form Parse reads: "{GUID}#2.0#0; MSCOMCTL.OCX" becomes
    // "*\G{GUID}#2.0#0#MSCOMCTL.OCX", with no description part.
    std::optional<Reference> reference = Reference::Parse("*\\G" + id + "#" + file);
    if (!reference) return std::nullopt;
    // Without a VBE, a catalogue match or a registered path, the parsed reference stands, with the
    // file named by the entry.
    if (project_.VBE())
        if (auto known = project_.VBE()->TypeLibs().ByGuid(reference->Guid(), reference->Major(), reference->Minor());
            known && !known->fullPath.empty())
            return Reference(reference->Guid(), reference->Major(), reference->Minor(), known->fullPath,
                             known->description, known->name.empty() ? reference->Name() : known->name);
    return reference;
}

// A type-library reference named as the machine's catalogue names its library, else as a
// well-known library is named wherever it is registered.
Reference References::TypeLibrary(Reference reference) const {
    std::optional<TypeLibInfo> known;
    if (project_.VBE()) known = project_.VBE()->TypeLibs().ByGuid(reference.Guid(), reference.Major(), reference.Minor());
    const std::string name = known && !known->name.empty() ? known->name : WellKnownLibraries::NameOf(reference.Guid());
    if (name.empty()) return reference;
    // Only the name is replaced; the path and description stay as the entry gave them.
    return Reference(reference.Guid(), reference.Major(), reference.Minor(), reference.FullPath(),
                     reference.Description(), name);
}

Reference& References::Item(long index) const {
    // The check precedes the cast, because index 0 would otherwise wrap to a huge position. With
    // three items, index 3 reads items_[2] and index 4 raises.
    if (index < 1 || index > Count()) vb::Raise(vb::err::SubscriptOutOfRange);
    return *items_[static_cast<size_t>(index - 1)];
}

Reference& References::Item(std::string_view name) const {
    for (const auto& reference : items_)
        if (EqualsNoCase(reference->Name(), name)) return *reference;
    vb::Raise(vb::err::SubscriptOutOfRange);
}

// Projects are compared by full path and libraries by GUID alone, so another version of a listed
// library is refused too. The built-in libraries are in the list and count as present.
void References::CheckNotPresent(const Reference& candidate) const {
    for (const auto& reference : items_) {
        bool same = candidate.Type() == ReferenceKind::Project
                        ? EqualsNoCase(reference->FullPath(), candidate.FullPath())
                        : EqualsNoCase(reference->Guid(), candidate.Guid());
        if (same) err::RaiseNameConflict();
    }
}

Reference& References::Add(Reference reference) {
    // Checked before anything is written, so a refused duplicate leaves both the file and the list
    // unchanged.
    CheckNotPresent(reference);
    ProjectFile::Line line = project_.File().Insert("Reference", reference.EntryValue());
    reference.Attach(&project_, line);
    items_.push_back(std::make_shared<Reference>(std::move(reference)));
    // Refers to the object the shared pointer owns, not to the vector's slot, so it stays valid if
    // a sink adds references and the vector grows.
    Reference& added = *items_.back();
    if (project_.VBE())
        project_.VBE()->Events().RaiseReferences(&project_, [&](ReferencesEvents& sink) { sink.ItemAdded(added); });
    return added;
}

Reference& References::AddFromGuid(const std::string& guid, int major, int minor) {
    std::optional<TypeLibInfo> info;
    if (project_.VBE()) info = project_.VBE()->TypeLibs().ByGuid(guid, major, minor);
    if (!info) vb::Raise(err::LibraryNotRegistered, "Library not registered: " + guid);
    // The version comes from the catalogue's entry, not from the arguments, and is what gets
    // written to the file.
    return Add(Reference(info->guid.empty() ? guid : info->guid, info->major, info->minor, info->fullPath,
                         info->description, info->name));
}

Reference& References::AddFromFile(const std::string& path) {
    // Compares the last four characters: "lib.vbp" has seven, so the suffix starts at 3. A shorter
    // path is compared whole, which keeps the subtraction from wrapping.
    if (EqualsNoCase(std::string_view(path).substr(path.size() >= 4 ? path.size() - 4 : 0), ".vbp")) {
        // Built through Parse because the public constructor takes no project path as written.
        auto reference = Reference::Parse("*\\A" + ProjectPath::EntryFor(project_.Folder(), path));
        return Add(std::move(*reference));
    }
    std::optional<TypeLibInfo> info;
    if (project_.VBE()) info = project_.VBE()->TypeLibs().ByPath(path);
    if (!info) vb::Raise(48, vb::ErrorText(48) + ": " + path);
    return Add(Reference(info->guid, info->major, info->minor, info->fullPath.empty() ? path : info->fullPath,
                         info->description, info->name));
}

Reference& References::AddUnregistered(const TypeLibInfo& library) {
    return Add(Reference(library.guid, library.major, library.minor, library.fullPath, library.description, library.name));
}

void References::Remove(Reference& reference) {
    // Matches by address, so an equal reference held by another project is not found.
    auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return item.get() == &reference; });
    if (it == items_.end() || reference.BuiltIn())
        vb::Raise(vb::err::InvalidProcedureCall, "This reference cannot be removed");
    // Keeps the object alive past the erase below, as the caller's reference and the event sinks
    // still use it.
    std::shared_ptr<Reference> removed = *it;
    if (auto line = removed->EntryLine()) project_.File().Erase(*line);
    items_.erase(it);
    // Detached before the event, so sinks see a reference with no entry line.
    removed->Attach(nullptr, std::nullopt);
    if (project_.VBE())
        project_.VBE()->Events().RaiseReferences(&project_, [&](ReferencesEvents& sink) { sink.ItemRemoved(*removed); });
}

}  // namespace vbide
