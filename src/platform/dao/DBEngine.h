#pragma once
// DAO's DBEngine: the one engine object, its default workspace and Idle.
#include <memory>
#include <string>

#include "platform/dao/Workspace.h"

namespace dao {

class Engine {
public:
    Engine() : workspace_("#Default Workspace#") {}

    // Only the default workspace (0) exists; other numbers raise 3265.
    Workspace& Workspaces(long index);
    // Writes go to the file as they happen, so there is nothing to flush; kept for callers.
    void Idle(int action = 0) { (void)action; }
    std::string Version() const { return "3.6"; }

    std::shared_ptr<Database> OpenDatabase(const std::string& path, bool exclusive = false,
                                           bool readOnly = false, const std::string& connect = {}) {
        return workspace_.OpenDatabase(path, exclusive, readOnly, connect);
    }
    std::shared_ptr<Database> CreateDatabase(const std::string& path) {
        return workspace_.CreateDatabase(path);
    }

private:
    Workspace workspace_;
};

Engine& DBEngine();

}  // namespace dao
