/*
 * Hands the settings database the statements that create the two favorites tables, and opens that
 * database for callers.
 */
#include "projecttools/favorites/FavoriteTables.h"

#include <string>
#include <vector>

#include "host/basMain.h"
#include "platform/dao/SettingsDatabase.h"

namespace qv::FavoriteTables {

namespace {

const std::vector<std::string> kCreateStatements = {
    "CREATE TABLE tblComponentFavorite (ComponentFavoriteID AUTOINCREMENT CONSTRAINT PrimaryKey PRIMARY KEY, "
    "Description TEXT(255), Path TEXT(255), ClassID TEXT(255))",
    "CREATE TABLE tblReferenceFavorite (ReferenceFavoriteID AUTOINCREMENT CONSTRAINT PrimaryKey PRIMARY KEY, "
    "Description TEXT(255), Path TEXT(255), ClassID TEXT(255))",
};

}  // namespace

void Register() { dao::SettingsDatabase::RegisterOnce({StepName, kCreateStatements, nullptr}); }

std::shared_ptr<dao::Database> OpenSettingsDatabase() {
    // Registering here spares callers any order of calls: the table step is known before Open
    // brings the database up to date, and repeated calls go through RegisterOnce.
    Register();
    return dao::SettingsDatabase::Open(basMain::DatabasePath);
}

}  // namespace qv::FavoriteTables
