#pragma once
// The data-source pickers' tables of the settings database: tblConnection, the ADO connections
// the user saved, and tblDatabase, the database files chosen in the DAO picker. Row numbers are
// AutoNumbers and never reused. The index PrimaryKey of tblDatabase is over Pathname but not
// unique: the engine compares text without regard to case, while two paths that differ only in
// letter case are two files here; the picker adds a path only when no row holds it exactly.
#include <memory>

#include "platform/dao/Database.h"

namespace qv::DataSourceTables {

inline constexpr const char* ConnectionStep = "tblConnection";
inline constexpr const char* DatabaseStep = "tblDatabase";

// Registers the schema steps that create the two tables; a second call adds nothing.
void Register();

// Opens the settings database at basMain::DatabasePath, creating or upgrading it first.
std::shared_ptr<dao::Database> OpenSettingsDatabase();

}  // namespace qv::DataSourceTables
