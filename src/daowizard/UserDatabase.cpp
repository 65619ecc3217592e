#include "daowizard/UserDatabase.h"

#include "platform/dao/DBEngine.h"

namespace qv {

std::shared_ptr<dao::Database> UserDatabase::Open(const DaoBlockChoices& choices) {
    return dao::DBEngine().Workspaces(0).OpenDatabase(choices.databasePath, false, false,
                                                      ";pwd=" + choices.databasePassword);
}

}  // namespace qv
