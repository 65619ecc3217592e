/*
 * Answers where the program lives, who runs it and where its files go, from environment variables,
 * the user database and /proc. Nothing is cached, so each call sees the environment as it is then.
 * Paths stay in the system's own encoding while they are used for file calls and are converted to
 * ANSI for the caller.
 */
#include "platform/shell/Environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/vb/CodePage.h"

namespace shell {

namespace {

// An unset variable and an empty one both come back as "", so callers treat them alike.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string UserName() {
    // The account of the effective user id goes first; the environment variables only fill in when
    // it has no entry.
    if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_name) return vb::Utf8ToAnsi(user->pw_name);
    for (const char* name : {"USER", "LOGNAME"})
        if (std::string value = Variable(name); !value.empty()) return vb::Utf8ToAnsi(value);
    return {};
}

std::string ModuleFileName() {
    std::vector<char> buffer(4096);
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0) return {};
    // readlink writes no closing NUL, so the length it returns has to bound the text.
    return vb::Utf8ToAnsi(std::string_view(buffer.data(), static_cast<std::size_t>(length)));
}

std::string AddinFolder() {
    std::string folder = Variable("QUORVANTA_HOME");
    if (!folder.empty()) {
        folder = vb::Utf8ToAnsi(folder);
    } else {
        const std::string program = ModuleFileName();
        const std::size_t slash = program.find_last_of('/');
        // "/opt/app/prog" gives "/opt/app", "/prog" gives "/", and an unknown program file gives
        // "".
        folder = slash == std::string::npos ? "" : slash == 0 ? "/" : program.substr(0, slash);
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

bool AddinFolderNamed() { return !Variable("QUORVANTA_HOME").empty(); }

std::string UserDataFolder() {
    std::string folder = Variable("XDG_DATA_HOME");
    // A relative path is ignored like an unset variable.
    if (folder.empty() || folder.front() != '/') {
        std::string home = Variable("HOME");
        if (home.empty())
            if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_dir) home = user->pw_dir;
        folder = home + "/.local/share";
    }
    folder += "/quorvanta";
    std::error_code ignored;  // a folder that cannot be made fails the first write into it
    std::filesystem::create_directories(folder, ignored);
    return vb::Utf8ToAnsi(folder);
}

bool RunsFromSource() {
    const std::string flag = Variable("QUORVANTA_FROM_SOURCE");
    // Any other text turns it on, even "no" or "false".
    return !flag.empty() && flag != "0";
}

}  // namespace shell
