#pragma once
// The settings database (Quorvanta.mdb, an SQLite file): made when missing and brought up to
// date in place by schema steps. Each subsystem registers the steps that create its tables and
// default rows; a step runs once per file, in registration order, inside a transaction, and is
// remembered by name in the file, so an existing file is upgraded and never wiped. The schema
// version is the number of steps the file has had (PRAGMA user_version). Programs sharing the
// file make it and bring it up to date one at a time (shell::FileLock).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dao/Database.h"

namespace dao {

struct SchemaStep {
    std::string name;                     // unique, e.g. "tblDatabase"
    std::vector<std::string> statements;  // Jet SQL, run through Database::Execute
    // Optional work after the statements (default rows that need recordsets).
    std::function<void(Database&)> apply;
};

class SettingsDatabase {
public:
    static constexpr const char* FileName = "Quorvanta.mdb";

    // Adds a step to the registry; a second step of the same name replaces nothing and raises 457.
    static void Register(SchemaStep step);
    // Registers the step unless one of its name is registered already.
    static void RegisterOnce(SchemaStep step);
    static const std::vector<SchemaStep>& Steps();
    // Forgets every registered step (tests).
    static void ClearSteps();

    // Creates the file at `path` when missing and runs the steps it has not had. Raises the
    // engine's error when the file is no database or a step fails; a failed step leaves the file
    // as it was before that step.
    static void Ensure(const std::string& path);
    // Ensure, then open it through the default workspace.
    static std::shared_ptr<Database> Open(const std::string& path);
    // The file at `path`, opened by Open, was just written by this program, rows only (no schema
    // step): it stays known as up to date, and the next Open does not read its steps again. A file
    // moved into its place meanwhile is not taken for it.
    static void RowsWritten(const std::string& path);
    // The schema version of the file at `path`.
    static long Version(const std::string& path);
    // The count of writes committed to the file at `path`, which its header keeps (a write by any
    // program moves it on, however soon after another); nullopt when it cannot be read.
    static std::optional<std::uint32_t> CommitCount(const std::string& path);

    // The path of the add-in's own settings database: fixed by the add-in at its connection
    // (empty until then), read by every subsystem that opens that database.
    static std::string& AddinPath();
};

}  // namespace dao
