#pragma once
// Whether a line typed at the prompt holds a secret, so that the history file never gets it (the
// session may still recall it): any line with a password in a connection string ("Password=",
// "PWD=", "Jet OLEDB:Database Password=", in any letter case), a text set into a password box
// (a text box whose PasswordChar is set) by `set` or `property BOX Text`, a value given to a
// member named for a password (`property ctlDAOConnection1 DBPassword ...`), and every answer to
// a login question. The controls are looked up where the line will act, before it runs; a line
// that names no control there is judged by its text alone.
#include <string>
#include <string_view>
#include <vector>

namespace app {

class Session;

class SecretLine {
public:
    explicit SecretLine(Session& session) : session_(session) {}

    bool Holds(const std::string& line) const;
    // "password" or "pwd" followed by "=" (blanks between allowed), in any letter case.
    static bool NamesPassword(std::string_view text);

private:
    bool SetsPasswordBox(const std::vector<std::string>& words) const;
    bool IsPasswordBox(const std::string& reference) const;

    Session& session_;
};

}  // namespace app
