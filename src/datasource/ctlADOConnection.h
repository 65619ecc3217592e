#pragma once
// The ADO connection picker: the user chooses the connection the generated code will use, from
// the saved connections (first tab), a new one made through the data-link dialog (the browse
// button; it is then saved), or a connection of a Data Environment designer of the project
// (second tab). It opens the chosen connection and tells its host through four events:
//   NoConnections       Refresh found no saved connection;
//   ConnectionSelected  a connection was opened for use (browse, double-click, Use, or the
//                       Connection read on the Data Environment tab), with its connect string;
//   ConnectionError     opening it failed, with the failed connection and its Errors;
//   ConnectionTest      the user chose Test on a saved connection, with its connect string.
//
// The held connection is the one opened for the current choice; a click on an item or a tab
// drops it (closing it), so that the next Connection read opens what is selected then. The
// context menu of the saved list opens only with an item selected, and its commands act on the
// item the menu was opened for; a number that names no item does nothing.
#include <memory>
#include <string>

#include "datasource/DataEnvironmentList.h"
#include "datasource/SavedConnections.h"
#include "platform/ui/Event.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UserControl.h"
#include "platform/vb/LateBound.h"

namespace ado {
class Connection;
}
namespace vbide {
class VBE;
}

namespace qv {

class ctlBrowse;

class ctlADOConnection : public ui::UserControl, public vb::LateBound {
public:
    // The object name its error reports give.
    static constexpr const char* ObjectName = "ctlADOConnection";

    ctlADOConnection();
    ~ctlADOConnection() override;

    // Set by the host before the first Refresh.
    vbide::VBE* VBInstance = nullptr;

    std::shared_ptr<clsConnection> DataEnvSelected() const;
    // Reloads both lists and shows the first saved connection; errors are passed over.
    void Refresh();
    const std::string& ConnectString() const { return connectString_; }
    // Raises 387 at design time.
    void SetConnectString(const std::string& text);
    // The held connection, opening the selected item's first when none is held; nullptr when
    // nothing is selected or the opening failed (ConnectionError was raised).
    std::shared_ptr<ado::Connection> Connection();
    // Gives the held connection the connect string of `connection` (a new, unopened connection
    // holds it when none is held). Raises 387 at design time.
    void SetConnection(ado::Connection& connection);
    // 1 on the Data Environment tab, 0 on the saved-connection tab.
    long ConnectionSource() const;

    ui::Event<> OnNoConnections;
    ui::Event<const std::string&> OnConnectionSelected;
    ui::Event<const std::shared_ptr<ado::Connection>&> OnConnectionError;
    ui::Event<const std::string&> OnConnectionTest;

    ui::TabStrip& tabMain;
    ui::TextBox& txtConnection;
    ctlBrowse& ctlButton1;
    ui::ListView& lvwConnection;
    ui::TextBox& txtConnect;
    ui::ListView& lvwDataEnv;
    ui::ImageList& imlConnection;
    ui::Menu& mnuPopup;
    ui::Menu& mnuUse;
    ui::Menu& mnuEdit;
    ui::Menu& mnuRename;
    ui::Menu& mnuSep1;
    ui::Menu& mnuTest;
    ui::Menu& mnuSep2;
    ui::Menu& mnuDelete;

    // The ConnectionID the context menu was opened for; -1 when no item was selected.
    long MenuConnection() const { return menuConnection_; }

    const vb::MemberTable& Members() const override { return members_; }

protected:
    void InitProperties() override;
    void ReadProperties(const ui::PropertyBag& bag) override;
    void WriteProperties(ui::PropertyBag& bag) const override;
    void Resize() override;

private:
    void ControlsSetUp();
    void EventsConnect();
    void Layout();
    bool SavedTabSelected() const;
    void CheckRunMode() const;
    // Replaces the held connection, closing the one it held.
    void HeldSet(std::shared_ptr<ado::Connection> connection);
    // A new connection, held, opened on the chosen connect string.
    void HeldOpen();
    void ConnectShow(const std::string& connectString);
    ui::ListItem* MenuItem() const;

    void ctlButton1_FileSelected(const std::string& sFileName);
    void lvwConnection_ItemClick(ui::ListItem& item);
    void lvwConnection_DblClick();
    void lvwConnection_MouseDown(int button);
    void lvwConnection_AfterLabelEdit(const std::string& newString);
    void ConnectionEdit();
    void ConnectionRenameStart();
    void ConnectionTestAsk();
    void ConnectionDeleteChosen();
    void lvwDataEnv_DblClick();
    void tabMain_Click();
    vb::MemberTable DeclareMembers();

    SavedConnections saved_;
    DataEnvironmentList environments_;
    std::shared_ptr<ado::Connection> held_;
    std::string connectString_ = "0";
    long menuConnection_ = -1;
    vb::MemberTable members_;
};

}  // namespace qv
