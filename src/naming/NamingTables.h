#pragma once
// The naming tables of the settings database: the conventions, their rules, field maps and fixed
// names, the two template tables every new convention starts from, and the system-object marks.
// A new settings database gets them with the template rows and a first convention, marked as the
// default. Yes/No columns are NOT NULL with default False; convention numbers are never reused,
// so a later convention never receives the child rows of a removed one.
#include <memory>

#include "platform/dao/Database.h"

namespace qv::NamingTables {

inline constexpr const char* StepName = "tblNamingConvention";

// Registers the schema step that creates the tables and their default rows; a second call adds
// nothing.
void Register();

// Opens the add-in's settings database (dao::SettingsDatabase::AddinPath), creating or upgrading
// it first.
std::shared_ptr<dao::Database> OpenSettingsDatabase();

}  // namespace qv::NamingTables
