#include "datasource/basDatabase.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/JetError.h"
#include "platform/vb/ErrorTrap.h"

namespace qv::basDatabase {

namespace {

// Opens the file (shared, read and write) with `connect` and closes it again. Returns 0 when it
// opened and `tested` when it failed with that number; raises any other error.
long OpenOutcome(const std::string& path, const std::string& connect, long tested) {
    try {
        auto db = dao::DBEngine().Workspaces(0).OpenDatabase(path, false, false, connect);
        db->Close();
        return 0;
    } catch (...) {
        vb::Error error = vb::CurrentError();
        if (error.Number() == tested) return tested;
        throw error;
    }
}

std::string PasswordConnect(const std::string& password) { return ";pwd=" + password; }

}  // namespace

bool DatabaseIsSecure(const std::string& path) {
    return OpenOutcome(path, "", dao::err::NotValidPassword) != 0;
}

bool DatabasePasswordCorrect(const std::string& path, const std::string& password) {
    return OpenOutcome(path, PasswordConnect(password), dao::err::NotValidPassword) == 0;
}

bool DatabaseLocked(const std::string& path, const std::string& password) {
    return OpenOutcome(path, PasswordConnect(password), dao::err::FileInUse) != 0;
}

}  // namespace qv::basDatabase
