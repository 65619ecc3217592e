#pragma once
// The user's database, opened as every reader of the DAO wizard opens it: the chosen file through
// the default workspace, read-write, with the password given in the picker.
#include <memory>

#include "daowizard/DaoBlockChoices.h"
#include "platform/dao/Database.h"

namespace qv {

class UserDatabase {
public:
    static std::shared_ptr<dao::Database> Open(const DaoBlockChoices& choices);
};

}  // namespace qv
