#pragma once
// The dialog "Add naming convention": asks for a title and a description and adds a convention
// with the template rules and the template field map, all in one transaction, so a convention is
// either added whole or not at all. The editor runs it modally and receives the new convention's
// ID, or 0 when nothing was added.
#include <memory>
#include <string>

#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace dao {
class Database;
}

namespace qv {

class Connect;

class frmNamingConventionAdd : public ui::Form {
public:
    // The object name its error reports give.
    static constexpr const char* ObjectName = "frmNamingConventionAdd";

    frmNamingConventionAdd();

    // Shows the dialog modally, owned by `owner`, and unloads it when it is hidden; returns the
    // new convention's ID, or 0 when it was cancelled, closed or failed. Every run starts with
    // the placeholder texts.
    long NamingConventionAdd(ui::Form* owner = nullptr);

    // The add-in object the editor hands on (reports go through the shared error trap).
    qv::Connect* Connect = nullptr;

    ui::Label& lblTitle;
    ui::TextBox& txtTitle;
    ui::Label& lblDescription;
    ui::TextBox& txtDescription;
    ui::CommandButton& cmdAdd;
    ui::CommandButton& cmdCancel;

private:
    void Layout();
    void Form_Load();
    void cmdAdd_Click();
    void cmdCancel_Click();
    // The convention's row and its template copies, committed together; 0 when a step failed
    // (everything is then rolled back).
    long ConventionAdd(const std::string& title, const std::string& description);
    long NamingConventionAddDB(dao::Database& db, const std::string& title,
                               const std::string& description);
    bool NamingConventionAddDefaults(dao::Database& db, long id);

    long result_ = 0;
};

}  // namespace qv
