#include "codegen/LibraryReference.h"

#include <optional>

#include "platform/vbide/AnsiText.h"
#include "platform/vbide/Reference.h"
#include "platform/vbide/References.h"
#include "platform/vbide/TypeLibCatalog.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/WellKnownLibraries.h"

namespace qv {

namespace {

// `library` followed by "." at `at` of `code`, not the end of a longer name.
bool QualifierAt(const std::string& code, std::size_t at, const std::string& library) {
    if (at > 0 && vbide::IsIdentifierChar(code[at - 1])) return false;
    const std::size_t dot = at + library.size();
    return dot < code.size() && code[dot] == '.' &&
           vbide::EqualsNoCase(std::string_view(code).substr(at, library.size()), library);
}

// A reference to `library` by its name, by the GUID this machine registers for it, or by one of
// the GUIDs it has on every machine (any version: ADO 2.0 serves code written for 2.8).
bool HasReference(vbide::VBProject& project, const std::string& library, const std::optional<vbide::TypeLibInfo>& registered) {
    for (const auto& reference : project.References())
        if (vbide::EqualsNoCase(reference->Name(), library) ||
            (registered && vbide::EqualsNoCase(reference->Guid(), registered->guid)) ||
            vbide::EqualsNoCase(vbide::WellKnownLibraries::NameOf(reference->Guid()), library))
            return true;
    return false;
}

std::string AddedLine(const vbide::VBProject& project, const vbide::Reference& added) {
    return "Reference added to " + project.Name() + ": " + added.Description();
}

}  // namespace

bool LibraryReference::Needed(const std::string& code, const std::string& library) {
    bool inString = false, inComment = false;
    for (std::size_t at = 0; at < code.size(); ++at) {
        const char c = code[at];
        if (c == '\r' || c == '\n') {
            inString = inComment = false;
        } else if (inComment) {
            continue;
        } else if (c == '"') {
            inString = !inString;  // a doubled quote leaves and enters again
        } else if (!inString && c == '\'') {
            inComment = true;
        } else if (!inString && QualifierAt(code, at, library)) {
            return true;
        }
    }
    return false;
}

std::string LibraryReference::Ensure(vbide::VBProject& project, CodeDialect dialect, const std::string& code) {
    const std::string library = DialectLibrary(dialect);
    if (!Needed(code, library)) return {};
    std::optional<vbide::TypeLibInfo> registered;
    if (project.VBE()) registered = project.VBE()->TypeLibs().ByName(library);
    if (HasReference(project, library, registered)) return {};
    if (registered)
        return AddedLine(project, project.References().AddFromGuid(registered->guid, registered->major, registered->minor));
    // Not registered here: the line a VB6 machine writes for the library's standard version, so
    // that the project compiles where it is opened in VB.
    const std::optional<vbide::TypeLibInfo> standard = vbide::WellKnownLibraries::Standard(library);
    if (!standard) return project.Name() + " needs a reference to " + library + ", which is not registered";
    const vbide::Reference& added = project.References().AddUnregistered(*standard);
    return AddedLine(project, added) + " (" + added.FullPath() + ", not registered on this machine)";
}

}  // namespace qv
