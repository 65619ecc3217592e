#pragma once
// A reference of a project: a type library (`Reference=*\G{guid}#major.minor#lcid#path#description`
// in the project file), another project (`Reference=*\A..\lib\lib.vbp`), or one of the two
// libraries every project has built in (VBA and VB), which the project file does not list.
#include <optional>
#include <string>
#include <string_view>

#include "platform/vbide/Enums.h"
#include "platform/vbide/ProjectFile.h"

namespace vbide {

class VBProject;

class Reference {
public:
    // Reads the value of a `Reference=` entry; nothing when it is not one the IDE would write.
    static std::optional<Reference> Parse(std::string_view value);
    static Reference BuiltInLibrary(std::string name, std::string guid, int major, int minor,
                                    std::string description);
    Reference(std::string guid, int major, int minor, std::string fullPath, std::string description,
              std::string name);

    const std::string& Name() const { return name_; }
    const std::string& Guid() const { return guid_; }
    int Major() const { return major_; }
    int Minor() const { return minor_; }
    const std::string& FullPath() const { return fullPath_; }
    const std::string& Description() const { return description_; }
    bool BuiltIn() const { return builtIn_; }
    ReferenceKind Type() const { return kind_; }
    // True when neither the machine's type libraries nor the disk know the referenced file.
    bool IsBroken() const;
    // The `Reference=` value written for this reference.
    std::string EntryValue() const;

    // Bookkeeping of the project that holds it.
    void Attach(VBProject* project, std::optional<ProjectFile::Line> line) {
        project_ = project;
        line_ = line;
    }
    std::optional<ProjectFile::Line> EntryLine() const { return line_; }

private:
    Reference() = default;

    std::string guid_;
    int major_ = 0;
    int minor_ = 0;
    std::string lcid_ = "0";
    std::string fullPath_;
    std::string description_;
    std::string name_;
    std::string projectPath_;  // as written, for a project reference
    bool builtIn_ = false;
    ReferenceKind kind_ = ReferenceKind::TypeLib;
    VBProject* project_ = nullptr;
    std::optional<ProjectFile::Line> line_;
};

}  // namespace vbide
