#pragma once
// The snippet tables of the settings database: tblCodeInsert (code-insert snippets),
// tblControlQuickCode (quick-code snippets), tblControlCode (control-code snippets, one control
// class each) and tblControlDefaultProperty (the default property and variable type of a control
// class). Each snippet table has a unique index on Title, compared without regard to letter case
// as Jet compares text. The step that makes them also writes a few rows to start from: a
// header-comment code insert, a quick-code and a control-code snippet, and the defaults of the
// common intrinsic controls.
#include <memory>

#include "platform/dao/Database.h"

namespace qv::SnippetTables {

inline constexpr const char* StepName = "tblCodeInsert";
// The title of the header-comment snippet among the starting rows.
inline constexpr const char* HeaderCommentTitle = "Header comment";

// Registers the schema step that creates the four tables (once per process).
void Register();
// The settings database at `path`, brought up to date.
std::shared_ptr<dao::Database> OpenSettingsDatabase(const std::string& path);

}  // namespace qv::SnippetTables
