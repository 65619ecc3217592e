#pragma once
// The connection-test window: it test-opens an ADO connect string and says whether it worked, or
// lists the errors a connection collected. The add-in keeps one shared instance.
//
// The error list has one block per error object of the connection, numbered from 1: a line of
// 37 hyphens, then "Error:", "Number #:", "Native #:", "Description:" and "Source:" with their
// values after tabs, and an empty line; one more hyphen line closes it. A failed test whose
// connection holds no error object lists the error that ended the test in a block of its own
// (native number 0, empty source), so the window never says less than what went wrong.
#include <string>

#include "host/ToolDialog.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/LateBound.h"

namespace ado {
class Connection;
}
namespace vb {
class Error;
}

namespace qv {

class frmConnectionTest : public ToolDialog, public vb::LateBound {
public:
    static constexpr const char* FormName = "frmConnectionTest";

    frmConnectionTest();
    static void Register();
    // The add-in's one shared instance (registered first when it is not).
    static frmConnectionTest& Shared();
    void ShowMe() override { Show(); }

    // Shows the window without waiting, opens a new connection on `sConnectString` and shows
    // "Connection OK !" or, with the caption "ADO Connection Error(s)", its error list.
    void ConnectionTest(const std::string& sConnectString);
    // Shows the error list of `oConnection` modally, captioned "ADO Connection Error".
    void ConnectionErrors(ado::Connection& oConnection);

    ui::TextBox& txtResult;

    const vb::MemberTable& Members() const override { return members_; }

    // The error list text for the error objects of `connection`; `trapped` stands in for them
    // when there are none.
    static std::string ErrorList(ado::Connection& connection,
                                 const vb::Error* trapped = nullptr);

private:
    void Layout();
    void ResultShow(const std::string& text);
    vb::MemberTable DeclareMembers();

    vb::MemberTable members_;
};

}  // namespace qv
