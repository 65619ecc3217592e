#pragma once
// A DAO Workspace: opens and creates databases. DBEngine.Workspaces(0) is the default one.
#include <memory>
#include <string>
#include <vector>

#include "platform/dao/Database.h"

namespace dao {

class Workspace {
public:
    explicit Workspace(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // `exclusive`: no other open of the file while this one lasts (others get 3045). `connect`:
    // ";pwd=..." gives the database password; the password runs to the end of the text, so
    // a ";" inside it is part of it.
    std::shared_ptr<Database> OpenDatabase(const std::string& path, bool exclusive = false,
                                           bool readOnly = false, const std::string& connect = {});
    // A new, empty database (SQLite); 3204 when the file exists.
    std::shared_ptr<Database> CreateDatabase(const std::string& path);
    // The databases of this workspace still open.
    long DatabaseCount();

    // The password a connect string gives ("" when none).
    static std::string PasswordOf(const std::string& connect);

private:
    void Prune();
    std::shared_ptr<Database> Track(std::shared_ptr<Database> database);

    std::string name_;
    std::vector<std::weak_ptr<Database>> databases_;
};

}  // namespace dao
