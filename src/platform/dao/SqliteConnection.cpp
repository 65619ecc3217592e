#include "platform/dao/SqliteConnection.h"

#include <sqlite3.h>

namespace dao {

int SqliteConnection::Open(const std::string& utf8Path, int flags, sqlite3** db) {
    int rc = sqlite3_open_v2(utf8Path.c_str(), db, flags, nullptr);
    if (rc != SQLITE_OK) return rc;
    for (int option : {SQLITE_DBCONFIG_DQS_DML, SQLITE_DBCONFIG_DQS_DDL}) {
        rc = sqlite3_db_config(*db, option, 0, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

}  // namespace dao
