#pragma once
// One file of a project's save: where it goes, its new bytes, its kind for the file-control
// events, and what the save may find there.
#include <filesystem>
#include <string>

#include "platform/vbide/Enums.h"

namespace vbide {

struct FileWrite {
    std::filesystem::path path;
    std::string bytes;
    FileType type;
    // A file this save makes (a new component's file or companion): one found there when the save
    // checks its files is another program's (or another project's), and the save is refused.
    bool fresh = false;
    // A form's companion that this save leaves as read, written only to keep the form whole: when
    // the user agreed to overwrite another program's companion, or when the file is gone.
    bool keptAsRead = false;
};

}  // namespace vbide
