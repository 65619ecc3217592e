/*
 * Describes the pickers' two tables as schema steps and opens the settings database that holds
 * them. The steps have to be registered before the database is opened, so OpenSettingsDatabase
 * does that itself and callers need no earlier call.
 */
#include "datasource/DataSourceTables.h"

#include <string>
#include <vector>

#include "host/basMain.h"
#include "platform/dao/SettingsDatabase.h"

namespace qv::DataSourceTables {

namespace {

const std::vector<std::string> kConnectionStatements = {
    "CREATE TABLE tblConnection (ConnectionID AUTOINCREMENT, ConnectString MEMO, "
    "Description TEXT(255), Provider TEXT(255), [Count] SHORT, DateFirst DATETIME, "
    "[DateLast] DATETIME, Rank SHORT)",
};

// The order matters: the index can only be created once its table exists.
const std::vector<std::string> kDatabaseStatements = {
    "CREATE TABLE tblDatabase (DatabaseID AUTOINCREMENT, Pathname MEMO, [Count] LONG, "
    "[DateLast] DATETIME)",
    "CREATE INDEX PrimaryKey ON tblDatabase (Pathname)",
};

// Looks the step up by name in the shared list, which is what lets Register run before each
// opening without entering a step twice.
bool Registered(const std::string& name) {
    for (const dao::SchemaStep& step : dao::SettingsDatabase::Steps())
        if (step.name == name) return true;
    return false;
}

}  // namespace

void Register() {
    if (!Registered(ConnectionStep))
        dao::SettingsDatabase::Register({ConnectionStep, kConnectionStatements, nullptr});
    if (!Registered(DatabaseStep))
        dao::SettingsDatabase::Register({DatabaseStep, kDatabaseStatements, nullptr});
}

std::shared_ptr<dao::Database> OpenSettingsDatabase() {
    Register();
    return dao::SettingsDatabase::Open(basMain::DatabasePath);
}

}  // namespace qv::DataSourceTables
