#pragma once
// The ADO object list: given an open connection (and, for a Data Environment connection, its
// clsConnection) it lists the source's tables, views and procedures on the tabs "ALL", "Tables",
// "Views" and "Procedures", and the designer's commands on a "Commands" tab, and hands the
// user's pick to its host as a clsRecordset. The user can mark any object as a system object;
// marked objects are hidden unless ShowSystemObjects is set.
//
// Refresh chooses the reader by the connection's Provider, compared exactly: the Jet providers
// the catalog reader and the Jet enrichment, "SQLOLEDB" and "SQLOLEDB.1" the SQL Server reader,
// any other the schema-rowset reader. A catalog reader stopped by an error raises RecordsetError
// with the error's text, so that a partial list is not taken for a complete one.
#include <memory>
#include <string>

#include "datasource/ObjectList.h"
#include "datasource/clsConnection.h"
#include "platform/ui/Event.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/UserControl.h"
#include "platform/vb/LateBound.h"

namespace ado {
class Connection;
}

namespace qv {

class ctlADORecordset : public ui::UserControl, public vb::LateBound {
public:
    // The object name its error reports give.
    static constexpr const char* ObjectName = "ctlADORecordset";

    ctlADORecordset();

    void NamingSystemDelete(const std::string& sObjectName);
    void NamingSystemAdd(const std::string& sObjectName);
    void Refresh();
    const std::string& ConnectString() const { return connectString_; }
    // Stores the string and opens a new connection on it; a string that does not open is
    // reported and leaves no Connection.
    void SetConnectString(const std::string& text);
    const std::shared_ptr<ado::Connection>& Connection() const { return connection_; }
    // Raises 387 at design time.
    void SetConnection(std::shared_ptr<ado::Connection> connection);
    std::shared_ptr<clsRecordset> Recordset();
    long ConnectionType() const { return connectionType_; }
    void SetConnectionType(long type) { connectionType_ = type; }
    const std::shared_ptr<clsConnection>& DataEnvironment() const { return dataEnvironment_; }
    void SetDataEnvironment(std::shared_ptr<clsConnection> connection);
    bool ShowSystemObjects() const { return showSystemObjects_; }
    // Raises 387 at design time.
    void SetShowSystemObjects(bool show);

    ui::Event<const std::shared_ptr<clsRecordset>&> OnRecordsetSelected;
    ui::Event<const std::string&> OnRecordsetError;

    const vb::MemberTable& Members() const override { return members_; }

    // The object list of the last read; null before any reader ran.
    const std::shared_ptr<ObjectList>& Objects() const { return objects_; }

    ui::TabStrip& tabRecordset;
    ui::ListView& lvwRecordset;
    ui::ListView& lvwCommand;
    ui::ImageList& ImageList1;
    ui::Menu& mnuSystem;
    ui::Menu& mnuSystemToggle;

protected:
    void InitProperties() override;
    void ReadProperties(const ui::PropertyBag& bag) override;
    void WriteProperties(ui::PropertyBag& bag) const override;
    void Resize() override { Layout(); }

private:
    void ControlsSetUp();
    void EventsConnect();
    void Layout();
    bool CommandsTabSelected() const;
    ui::ListView& SelectedList();
    void CheckRunMode() const;
    void RecordsetsShow();
    void JetRead();
    void DataEnvironmentSetup();
    void ItemClick(ui::ListView& list);
    void DblClick(ui::ListView& list);
    void tabRecordset_Click();
    vb::MemberTable DeclareMembers();

    std::shared_ptr<ado::Connection> connection_;
    std::string connectString_ = "0";
    long connectionType_ = 0;
    std::shared_ptr<clsConnection> dataEnvironment_;
    bool showSystemObjects_ = false;
    std::shared_ptr<ObjectList> objects_;
    std::shared_ptr<clsRecordset> chosen_;
    bool commandsTab_ = false;
    std::string dataSource_;
    vb::MemberTable members_;
};

}  // namespace qv
