#pragma once
// A component's part of a project's save: its files (a form's companion before the form), and
// the lines of the form that follow its companion's records while the save is made.
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/vbide/FileWrite.h"
#include "platform/vbide/MovedRecordLines.h"

namespace vbide {

struct ComponentSave {
    std::vector<FileWrite> files;
    std::unique_ptr<MovedRecordLines> moved;
    std::filesystem::path companion;  // where the companion is written; "" when it is not
};

}  // namespace vbide
