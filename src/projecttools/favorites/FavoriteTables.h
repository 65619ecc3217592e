#pragma once
// The favorites tables of the settings database: tblComponentFavorite (favorite control
// libraries) and tblReferenceFavorite (favorite type library versions), each with an ID the
// database assigns, the library's Description, its Path and its catalogue key ClassID.
#include <memory>

#include "platform/dao/Database.h"

namespace qv::FavoriteTables {

inline constexpr const char* ComponentTable = "tblComponentFavorite";
inline constexpr const char* ReferenceTable = "tblReferenceFavorite";
inline constexpr const char* StepName = ComponentTable;

// Registers the schema step that creates both tables (once per process).
void Register();
// The settings database at DatabasePath, brought up to date.
std::shared_ptr<dao::Database> OpenSettingsDatabase();

}  // namespace qv::FavoriteTables
