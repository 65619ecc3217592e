/*
 * Opens a connection and sets it up in a fixed order, open, options, collation, stopping at the
 * first step that fails and returning its code.
 */
#include "platform/dao/SqliteConnection.h"

#include <sqlite3.h>

#include "platform/dao/JetTextOrder.h"

namespace dao {

namespace {

int JetTextCollation(void*, int lengthA, const void* a, int lengthB, const void* b) {
    // SQLite hands over byte counts and texts that need not end in a zero, so the lengths bound
    // both views.
    return JetTextOrder::CompareUtf8({static_cast<const char*>(a), static_cast<size_t>(lengthA)},
                                     {static_cast<const char*>(b), static_cast<size_t>(lengthB)});
}

}  // namespace

int SqliteConnection::Open(const std::string& utf8Path, int flags, sqlite3** db) {
    int rc = sqlite3_open_v2(utf8Path.c_str(), db, flags, nullptr);
    if (rc != SQLITE_OK) return rc;
    for (int option : {SQLITE_DBCONFIG_DQS_DML, SQLITE_DBCONFIG_DQS_DDL}) {
        rc = sqlite3_db_config(*db, option, 0, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return sqlite3_create_collation_v2(*db, "JETTEXT", SQLITE_UTF8, nullptr, JetTextCollation, nullptr);
}

}  // namespace dao
