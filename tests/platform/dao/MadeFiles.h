#pragma once
// Files made once and handed out as copies: a case that needs the file an earlier case made by the
// same steps gets a copy of that one, which costs far less than making it again through the engine.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/dao/DaoTestSupport.h"

namespace daotest {

class MadeFiles {
public:
    // Copies to `path` the file `make` makes (at the path it is given) for `steps`, the text that
    // names everything the file holds; it is made the first time `steps` is asked for. Returns `path`.
    std::string CopyTo(const std::string& path, const std::string& steps, const std::function<void(const std::string&)>& make) {
        auto found = made_.find(steps);
        if (found == made_.end()) {
            const std::string original =
                folder_.File("made" + std::to_string(made_.size()) + std::filesystem::path(path).extension().string());
            make(original);
            found = made_.emplace(steps, original).first;
        }
        std::filesystem::copy_file(found->second, path, std::filesystem::copy_options::overwrite_existing);
        return path;
    }

private:
    ScratchFolder folder_;
    std::map<std::string, std::string> made_;
};

}  // namespace daotest
