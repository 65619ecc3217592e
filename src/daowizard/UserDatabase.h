#pragma once
// The user's database, opened as every reader of the DAO wizard opens it: the chosen file through
// the default workspace, read-write, with the password given in the picker.
//
// The wizard keeps one open for its run: the readings of the chosen table or query, of its fields,
// indexes and text, ask it instead of opening the file again (opening a Jet file reads its
// catalog, and a saved query's first reading copies the tables it reads; both are then done once).
// It is opened anew when the path or the password differ, or when the file changed since it was
// opened (its identity, size or times of change, as JetFileVersion tells them, so that a copy of
// the same size put in its place with the old modification time counts as changed): what is read
// is always the file as it is now, and a file gone raises as opening it would. Whoever asks for it leaves it open.
#include <memory>
#include <string>

#include "daowizard/DaoBlockChoices.h"
#include "platform/dao/Database.h"

namespace qv {

class UserDatabase {
public:
    // The database at `path` opened with `password`.
    std::shared_ptr<dao::Database> Open(const std::string& path, const std::string& password);
    // Lets the database go.
    void Close();

    // The database the choices name: the wizard's kept one when the choices carry it, else one
    // opened for the caller alone.
    static std::shared_ptr<dao::Database> For(const DaoBlockChoices& choices);

private:
    std::string path_;
    std::string password_;
    std::string version_;
    std::shared_ptr<dao::Database> database_;
};

}  // namespace qv
