#pragma once
// The references of a project: first the two built-in libraries, then the `Reference=` entries
// and the control libraries of its `Object=` entries ("{GUID}#2.0#0; MSCOMCTL.OCX"), in the
// project file's order. A control library is a type-library reference whose path is the file the
// machine's catalogue registers for it, else the file the entry names.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbide/ProjectFile.h"
#include "platform/vbide/Reference.h"
#include "platform/vbide/TypeLibCatalog.h"

namespace vbide {

class VBProject;

class References {
public:
    explicit References(VBProject& project);

    // Reads the project file's `Reference=` and `Object=` entries; unreadable ones are left to the
    // file.
    void Load();
    // The control library of the `Object=` entry `line` the project has just been given.
    void ControlLibraryAdded(ProjectFile::Line line, std::string_view value);

    long Count() const { return static_cast<long>(items_.size()); }
    // 1-based position, or name (any letter case); error 9 when there is none.
    Reference& Item(long index) const;
    Reference& Item(std::string_view name) const;
    // Error 32813 when the library is already referenced; the machine's type-library catalogue
    // must know it (else the IDE's "Library not registered" error).
    Reference& AddFromGuid(const std::string& guid, int major, int minor);
    // A project file (.vbp) or a type library file the catalogue knows.
    Reference& AddFromFile(const std::string& path);
    // A library this machine does not register, referred to as a machine that registers it
    // would write it (a standard Windows library absent here: the project still compiles where
    // VB opens it). Error 32813 when the library is already referenced.
    Reference& AddUnregistered(const TypeLibInfo& library);
    // Error 5 for a built-in library or a reference of another project.
    void Remove(Reference& reference);

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    Reference& Add(Reference reference);
    std::optional<Reference> ControlLibrary(std::string_view value) const;
    Reference TypeLibrary(Reference reference) const;
    void CheckNotPresent(const Reference& reference) const;

    VBProject& project_;
    std::vector<std::shared_ptr<Reference>> items_;
};

}  // namespace vbide
