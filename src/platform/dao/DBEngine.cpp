/*
 * Hands out one process-wide engine, built on first use, and its single workspace.
 */
#include "platform/dao/DBEngine.h"

#include "platform/dao/JetError.h"

namespace dao {

Workspace& Engine::Workspaces(long index) {
    if (index != 0) RaiseJet(err::ItemNotFound);
    return workspace_;
}

Engine& DBEngine() {
    static Engine engine;
    return engine;
}

}  // namespace dao
