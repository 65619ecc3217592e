/*
 * Keeps the user's saved ADO connections in tblConnection and fills the list view from it. Each
 * operation opens the settings database, works in small trapped steps and closes it again, so no
 * database object outlives a call. Changes to an existing row go through RowChange, which finds
 * the row by its ID. These methods leave the list as it is; a change shows once ConnectionsLoad
 * runs again, most recently used first.
 */
#include "datasource/SavedConnections.h"

#include "datasource/DataSourceTables.h"
#include "datasource/ProviderIcon.h"
#include "datasource/ctlADOConnection.h"
#include "host/basMain.h"
#include "platform/ado/Connection.h"
#include "platform/dao/Constants.h"
#include "platform/dao/JetError.h"
#include "platform/ui/ListView.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/NotNothing.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

constexpr int kRankNew = 1000;

dao::Value NowValue() { return dao::Value::Date(vb::Now().Serial()); }

// The file name of a connection's "Data Source" without its folder and extension.
std::string DataSourceName(ado::Connection& connection) {
    std::string dataSource = connection.Properties()("Data Source").Value().ToString();
    std::string folder, name, extension;
    basMain::Filename(dataSource, folder, name, extension);
    return name;
}

void CloseQuietly(const std::shared_ptr<dao::Recordset>& rs,
                  const std::shared_ptr<dao::Database>& db) {
    // The recordset is closed before the database it came from, and either is null when its
    // opening failed. Errors are dropped because the actual work is over by now.
    try {
        if (rs) rs->Close();
        if (db) db->Close();
    } catch (...) {
    }
}

// Runs `change` on the first row of tblConnection that `criteria` finds; nothing when none does.
void RowChange(vb::ErrorTrap& trap, const std::string& criteria,
               const std::function<void(dao::Recordset&)>& change) {
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<dao::Recordset> rs;
    trap([&] { db = DataSourceTables::OpenSettingsDatabase(); });
    // A failed opening leaves db null, and this step may still be reached, so the pointer is
    // passed through NotNothing before it is used; the same holds for rs below.
    trap([&] { rs = vb::NotNothing(db).OpenRecordset("tblConnection", dao::dbOpenDynaset); });
    trap([&] { vb::NotNothing(rs).FindFirst(criteria); });
    trap([&] {
        // After FindFirst without a match there is no row to work on, so a row that has been
        // deleted meanwhile is passed over silently.
        if (!vb::NotNothing(rs).NoMatch()) change(*rs);
    });
    CloseQuietly(rs, db);
}

// Sets one text column of row `id`.
void ColumnSet(vb::ErrorTrap& trap, long id, const char* column, const std::string& value) {
    RowChange(trap, "ConnectionID=" + std::to_string(id), [&](dao::Recordset& rs) {
        // DAO takes new column values only between Edit and Update, and drops them if Update is
        // not called.
        rs.Edit();
        rs[column] = dao::Value(value);
        rs.Update();
    });
}

}  // namespace

SavedConnections::SavedConnections(ui::ListView& list, std::function<void()> noConnections)
    : list_(list), noConnections_(std::move(noConnections)) {}

std::string SavedConnections::ConnectionAdd(ado::Connection& connection) {
    vb::ErrorTrap trap(ctlADOConnection::ObjectName, "ConnectionAdd");
    std::string connectString, description, provider;
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<dao::Recordset> rs;
    trap([&] { connectString = connection.ConnectionString(); });
    trap([&] { description = connection.DefaultDatabase(); });
    // The file name stands in when the connection has no default database or could not tell it:
    // "C:\Data\Sales.mdb" gives "Sales".
    if (description.empty()) trap([&] { description = DataSourceName(connection); });
    trap([&] { provider = connection.Provider(); });
    trap([&] { db = DataSourceTables::OpenSettingsDatabase(); });
    trap([&] { rs = vb::NotNothing(db).OpenRecordset("tblConnection", dao::dbOpenDynaset); });
    trap([&] {
        // The whole row is filled in one trapped step, so an error in any column skips Update and
        // no half-filled row is stored.
        vb::NotNothing(rs).AddNew();
        (*rs)["ConnectString"] = dao::Value(connectString);
        (*rs)["Description"] = dao::Value(description);
        (*rs)["Provider"] = dao::Value(provider);
        (*rs)["Count"] = dao::Value::Integer(1);
        (*rs)["DateFirst"] = NowValue();
        (*rs)["DateLast"] = NowValue();
        (*rs)["Rank"] = dao::Value::Integer(kRankNew);
        rs->Update();
    });
    CloseQuietly(rs, db);
    // The caller gets an empty text after a cancel, but also when no description could be found.
    return trap.Cancelled() ? std::string() : description;
}

void SavedConnections::ConnectionChange(long id, const std::string& connectString) {
    vb::ErrorTrap trap(ctlADOConnection::ObjectName, "ConnectionChange");
    ColumnSet(trap, id, "ConnectString", connectString);
}

void SavedConnections::ConnectionRename(long id, const std::string& description) {
    vb::ErrorTrap trap(ctlADOConnection::ObjectName, "ConnectionRename");
    ColumnSet(trap, id, "Description", description);
}

void SavedConnections::ConnectionDelete(long id) {
    vb::ErrorTrap trap(ctlADOConnection::ObjectName, "ConnectionDelete");
    RowChange(trap, "ConnectionID=" + std::to_string(id), [](dao::Recordset& rs) { rs.Delete(); });
}

void SavedConnections::ConnectionUpdate(long id) {
    vb::ErrorTrap trap(ctlADOConnection::ObjectName, "ConnectionUpdate");
    RowChange(trap, "[ConnectionID]=" + std::to_string(id), [](dao::Recordset& rs) {
        rs.Edit();
        dao::Value count = rs["Count"].GetValue();
        // A count that was never set is taken as 0, so null becomes 1 and 4 becomes 5.
        rs["Count"] = dao::Value::Integer(static_cast<int>((count.IsNull() ? 0 : count.AsLong()) + 1));
        // ConnectionsLoad sorts by this date, so the connection moves to the top at the next load.
        rs["DateLast"] = NowValue();
        rs.Update();
    });
}

void SavedConnections::ConnectionsLoad() {
    vb::ErrorTrap trap(ctlADOConnection::ObjectName, "ConnectionsLoad");
    bool empty = false;
    // MoveFirst raises this error on an empty table. It is an expected case, so it is only noted
    // here, and the handler has to be in place before that call.
    trap.Handle(dao::err::NoCurrentRecord, [&](const vb::Error&) {
        empty = true;
        return vb::ErrorTrap::Handled::Exit;
    });
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<dao::Recordset> rs;
    trap([&] { db = DataSourceTables::OpenSettingsDatabase(); });
    trap([&] {
        rs = vb::NotNothing(db).OpenRecordset("SELECT * FROM tblConnection ORDER BY [DateLast] DESC;",
                               dao::dbOpenDynaset);
    });
    trap([&] { list_.ListItems().Clear(); });
    trap([&] { vb::NotNothing(rs).MoveFirst(); });
    while (rs && !trap.Cancelled() && !rs->Eof()) {
        trap([&] {
            dao::Value id = (*rs)["ConnectionID"].GetValue();
            std::string connectString = (*rs)["ConnectString"].GetValue().Text();
            std::string description = (*rs)["Description"].GetValue().Text();
            std::string provider = (*rs)["Provider"].GetValue().Text();
            // Row 12 gets the key "C12", which carries the ID. The text shown is the description,
            // or the connect string when there is none.
            ui::ListItem& item = list_.ListItems().Add(
                0, "C" + std::to_string(id.IsNull() ? 0 : id.AsLong()),
                description.empty() ? connectString : description, "", ProviderIcon(provider));
            // The full connect string is kept here, since the item's text usually shows only the
            // description.
            item.SetTag(connectString);
        });
        // Moving on has its own trap, so a row that cannot be read is skipped and the next one
        // still comes. If the move itself fails the loop must end, or it would read the same row
        // again and again.
        if (!trap([&] { rs->MoveNext(); })) break;
    }
    CloseQuietly(rs, db);
    // Called last, when the list is cleared and the database has been closed, so the callback does
    // not run in the middle of the reading.
    if (empty && noConnections_) noConnections_();
}

}  // namespace qv
