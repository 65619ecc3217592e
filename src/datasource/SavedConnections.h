#pragma once
// The ADO connections the user saved through the data-link dialog (tblConnection of the settings
// database) and the list that shows them, most recently used first. Each routine opens the
// settings database, does its work and closes it again; each traps its errors and reports them
// as the connection picker's ("ctlADOConnection") under its own name.
//
// The list shows one item per row: key "C" and the row's ConnectionID, text the Description (the
// connect string when that is empty), small icon by the row's Provider, Tag the connect string.
// A number that names no row makes change, rename, delete and use do nothing.
#include <functional>
#include <string>

namespace ado {
class Connection;
}
namespace ui {
class ListView;
}

namespace qv {

class SavedConnections {
public:
    // `list` is filled by ConnectionsLoad; `noConnections` is called when the table is empty.
    SavedConnections(ui::ListView& list, std::function<void()> noConnections);

    // Saves an opened connection: the string it reports, its Provider, and as description its
    // DefaultDatabase or else the file name (without folder and extension) of its "Data Source".
    // Count 1, DateFirst and DateLast now, Rank 1000. Returns the description; "" when cancelled.
    std::string ConnectionAdd(ado::Connection& connection);
    // Replaces the connect string of row `id`; Provider stays as it was.
    void ConnectionChange(long id, const std::string& connectString);
    void ConnectionRename(long id, const std::string& description);
    void ConnectionDelete(long id);
    // Records a use of row `id`: Count + 1 and DateLast now.
    void ConnectionUpdate(long id);
    // Refills the list from the table, newest DateLast first.
    void ConnectionsLoad();

private:
    ui::ListView& list_;
    std::function<void()> noConnections_;
};

}  // namespace qv
