#pragma once
// The projects open in the IDE, in the order they were opened.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbide/Enums.h"

namespace vbide {

class VBE;
class VBProject;

class VBProjects {
public:
    explicit VBProjects(VBE& vbe) : vbe_(vbe) {}

    long Count() const { return static_cast<long>(items_.size()); }
    // 1-based position, or name (any letter case); error 9 when there is none.
    std::shared_ptr<VBProject> Item(long index) const;
    std::shared_ptr<VBProject> Item(std::string_view name) const;
    // A new project named Project1, Project2 ... It becomes the active project.
    std::shared_ptr<VBProject> Add(ProjectType type);
    // Opens a project file (.vbp) or a project group (.vbg) with every project it lists and
    // returns the project that becomes active (the group's start-up project). Error 53 for a
    // missing file, 75 for a project that is open already. A group opens whole or not at all:
    // when one of its projects cannot be opened, none stays open.
    std::shared_ptr<VBProject> AddFromFile(const std::string& fileName);
    void Remove(VBProject& project);

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::shared_ptr<VBProject> Added(std::shared_ptr<VBProject> project);
    std::shared_ptr<VBProject> OpenGroup(const std::string& fileName);
    std::shared_ptr<VBProject> Open(const std::filesystem::path& file);
    // Error 75 when `file` is the file of a project open already, or of one of `opening`.
    void RefuseOpenAlready(const std::filesystem::path& file, const std::vector<std::filesystem::path>& opening) const;

    VBE& vbe_;
    std::vector<std::shared_ptr<VBProject>> items_;
};

}  // namespace vbide
