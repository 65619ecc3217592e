#pragma once
// The DAO object list: the tables and saved queries of a Jet database on the tabs "Both",
// "Tables" and "Queries", with an icon for each kind, handing the user's pick to its host as a
// clsRecordset. Marked system objects stay listed; their menu entry takes the mark off.
#include <memory>
#include <string>

#include "datasource/ObjectList.h"
#include "platform/ui/Event.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/UserControl.h"
#include "platform/vb/LateBound.h"

namespace qv {

class ctlDAORecordset : public ui::UserControl, public vb::LateBound {
public:
    // The object name its error reports give.
    static constexpr const char* ObjectName = "ctlDAORecordset";

    ctlDAORecordset();

    // The user name and the password of the database.
    std::string DBUsername;
    std::string DBPassword;

    void NamingSystemAdd(const std::string& sObjectName);
    void NamingSystemDelete(const std::string& sObjectName);
    // Reads the database when its file exists and shows the "Tables" tab.
    void Refresh();
    const std::string& Database() const { return database_; }
    void SetDatabase(const std::string& path);
    std::shared_ptr<clsRecordset> Recordset();

    ui::Event<const std::shared_ptr<clsRecordset>&> OnRecordsetSelected;

    const std::shared_ptr<ObjectList>& Objects() const { return objects_; }
    const vb::MemberTable& Members() const override { return members_; }

    ui::TabStrip& tabRecordset;
    ui::ListView& lvwRecordset;
    ui::ImageList& ImageList1;
    ui::Menu& mnuSystem;
    ui::Menu& mnuSystemToggle;

protected:
    void ReadProperties(const ui::PropertyBag& bag) override;
    void WriteProperties(ui::PropertyBag& bag) const override;
    void Resize() override;

private:
    void ControlsSetUp();
    void EventsConnect();
    void RecordsetsShow();
    vb::MemberTable DeclareMembers();

    std::string database_ = "0";
    std::shared_ptr<ObjectList> objects_;
    std::shared_ptr<clsRecordset> chosen_;
    vb::MemberTable members_;
};

}  // namespace qv
