#pragma once
// The add-in's list of chosen projects, tblProject in the settings database: ProjectID
// (AutoNumber), Pathname (text, unique index "PrimaryKey"), Count (uses) and DateLast (last use).
// A Linux path is compared exactly, so two spellings are two rows; a Windows path (as read from a
// Wine prefix) is compared without regard to case, as Windows compares it.
#include <memory>
#include <string>
#include <vector>

#include "platform/dao/Database.h"

namespace qv::ProjectTable {

inline constexpr const char* StepName = "tblProject";

void Register();
std::shared_ptr<dao::Database> OpenSettingsDatabase();

// The stored paths, newest use first.
std::vector<std::string> Newest();
// Whether a row stands for `path`.
bool ProjectExists(const std::string& path);
void ProjectAdd(const std::string& path);
// One more use of the path's row, dated now.
void ProjectUsed(const std::string& path);
// Deletes the path's row; nothing when there is none.
void ProjectRemove(const std::string& path);

}  // namespace qv::ProjectTable
