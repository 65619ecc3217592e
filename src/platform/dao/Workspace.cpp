/*
 * Opens and creates databases and remembers them by weak pointer, so the callers alone keep them
 * alive. Both ways in end in Track, and the list is pruned before it grows or is counted.
 */
#include "platform/dao/Workspace.h"

#include "platform/dao/JetLexer.h"

namespace dao {

std::string Workspace::PasswordOf(const std::string& connect) {
    // Options are "key=value" separated by ";". The password is the last one a caller writes and
    // may itself hold ";": it takes the rest of the text.
    size_t start = 0;
    // The bound includes the size itself: after a closing ";" the last option is empty and ends
    // the loop.
    while (start <= connect.size()) {
        size_t end = connect.find(';', start);
        std::string_view option(connect.data() + start,
                                (end == std::string::npos ? connect.size() : end) - start);
        // With ";pwd=a;b" the first option is empty, the second starts at 1, and the text from 5
        // on, "a;b", is the password. The key must follow the ";" directly, in any case of
        // letters.
        if (option.size() >= 4 && EqualsNoCase(option.substr(0, 4), "pwd="))
            return connect.substr(start + 4);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

void Workspace::Prune() {
    std::erase_if(databases_, [](const auto& weak) {
        auto db = weak.lock();
        // A database closed but still held by a caller is dropped as well.
        return !db || db->Closed();
    });
}

std::shared_ptr<Database> Workspace::Track(std::shared_ptr<Database> database) {
    Prune();
    databases_.push_back(database);
    return database;
}

std::shared_ptr<Database> Workspace::OpenDatabase(const std::string& path, bool exclusive,
                                                  bool readOnly, const std::string& connect) {
    OpenOptions options;
    options.exclusive = exclusive;
    options.readOnly = readOnly;
    options.password = PasswordOf(connect);
    // The backend opens first, so an open that raises leaves the list as it was.
    return Track(std::make_shared<Database>(JetBackend::Open(path, options), connect));
}

std::shared_ptr<Database> Workspace::CreateDatabase(const std::string& path) {
    return Track(std::make_shared<Database>(JetBackend::Create(path), std::string()));
}

long Workspace::DatabaseCount() {
    Prune();
    return static_cast<long>(databases_.size());
}

}  // namespace dao
