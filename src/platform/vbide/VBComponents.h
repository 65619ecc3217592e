#pragma once
// The components of a project in project order: the order of the project file's entries, then
// the components added since.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbide/Enums.h"

namespace vbide {

class VBComponent;
class VBProject;

class VBComponents {
public:
    explicit VBComponents(VBProject& project) : project_(project) {}

    VBProject& Parent() const { return project_; }
    long Count() const { return static_cast<long>(items_.size()); }
    // 1-based position, or name (any letter case, as Find); error 9 when there is none.
    std::shared_ptr<VBComponent> Item(long index) const;
    std::shared_ptr<VBComponent> Item(std::string_view name) const;
    // The component of that name, or nullptr; of several of one name (all but one of them not
    // loaded) the one that is loaded.
    std::shared_ptr<VBComponent> Find(std::string_view name) const;
    // A new component with the IDE's next free default name (Module1, Class1, Form1 ...);
    // error 5 for a type that cannot be added this way.
    std::shared_ptr<VBComponent> Add(ComponentType type);
    // Adds an existing component file to the project; its kind follows its extension. Errors:
    // 53 for a missing file, 75 for a file that is not VB source, 32813 for a name in use.
    std::shared_ptr<VBComponent> AddFile(const std::string& fileName);
    // Adds a copy of a component file (a template) as a new, unsaved component. Its name is the
    // template's, or that with the lowest number appended that makes it free: no component of
    // the project has it, and for a project saved in a folder, the files a save gives it (the
    // source file and its binary companion) are there neither on disk, in any letter case, nor
    // among those another open project of that folder keeps or will give its components.
    std::shared_ptr<VBComponent> AddFromTemplate(const std::string& fileName);
    // Takes the component out of the project; its file stays on disk.
    void Remove(VBComponent& component);

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // For the project while it loads.
    void Append(std::shared_ptr<VBComponent> component) { items_.push_back(std::move(component)); }
    // The lowest `base` + number that no component uses.
    std::string FreeName(std::string_view base) const;

private:
    void Added(const std::shared_ptr<VBComponent>& component);
    // `base`, else `base` + the lowest number, whose name and files are free for a new component.
    std::string FreeTemplateName(const std::string& base, ComponentType type) const;

    VBProject& project_;
    std::vector<std::shared_ptr<VBComponent>> items_;
};

}  // namespace vbide
