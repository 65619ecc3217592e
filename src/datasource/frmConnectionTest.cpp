/*
 * Shows in a read-only text box whether an ADO connection string works, or which errors a
 * connection reports. ConnectionTest opens a connection itself and shows either success or the
 * failure, while ConnectionErrors takes a connection the caller already has and shows its errors
 * modally. Both get their error text from ErrorList and display it through ResultShow. Shared()
 * gives access to the one form kept by ToolDialogs, and the member table offers both operations by
 * name.
 */
#include "datasource/frmConnectionTest.h"

#include <vector>

#include "host/ToolDialogs.h"
#include "platform/ado/Connection.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

constexpr int VerticalScrollBar = 2;
const std::string kRule = "-------------------------------------";
const std::string kCrLf = "\r\n";

// A common shape for errors from the connection's own collection and for a trapped error, so Block
// can format either.
struct ErrorLines {
    long number;
    long native;
    std::string description;
    std::string source;
};

// One error as a ruled paragraph; n is the number shown to the user and starts at 1.
std::string Block(long n, const ErrorLines& e) {
    return kRule + kCrLf +
           "Error:\t\t" + std::to_string(n) + kCrLf +
           "Number #:\t" + std::to_string(e.number) + kCrLf +
           "Native #:\t" + std::to_string(e.native) + kCrLf +
           "Description:\t" + e.description + kCrLf +
           "Source:\t\t" + e.source + kCrLf +
           kCrLf;
}

}  // namespace

frmConnectionTest::frmConnectionTest()
    : ToolDialog(FormName, "Test ADO Connection"),
      txtResult(Add<ui::TextBox>("txtResult")),
      members_(DeclareMembers()) {
    Layout();
}

void frmConnectionTest::Register() {
    ToolDialogs::Register(FormName, [] { return std::make_shared<frmConnectionTest>(); });
}

frmConnectionTest& frmConnectionTest::Shared() {
    // Registers the form on first use, so callers need not call Register beforehand.
    if (!ToolDialogs::Registered(FormName)) Register();
    auto form = std::dynamic_pointer_cast<frmConnectionTest>(ToolDialogs::Shared(FormName));
    // A missing form, or one of another type under this name, raises an error here, so the
    // reference returned below is never null.
    if (!form) vb::Raise(vb::err::ObjectRequired);
    return *form;
}

vb::MemberTable frmConnectionTest::DeclareMembers() {
    vb::MemberTable table;
    table.Method("ConnectionTest", 1, 1, [this](std::vector<vb::Value>& arguments) {
             ConnectionTest(arguments[0].Text());
             return vb::Value();
         })
        .Method("ConnectionErrors", 1, 1, [this](std::vector<vb::Value>& arguments) {
            ConnectionErrors(*arguments[0].ObjectAs<ado::Connection>());
            return vb::Value();
        });
    return table;
}

void frmConnectionTest::Layout() {
    SetBorderStyle(ui::borderstyle::FixedDialog);
    Move(0, 0, 5640, 3465);
    txtResult.SetMultiLine(true);
    txtResult.SetScrollBars(VerticalScrollBar);
    // The user can select and copy the text but not change it.
    txtResult.SetLocked(true);
    txtResult.SetBackColor(ui::color::ButtonFace);
    txtResult.Font().name = "Courier New";
    txtResult.Move(120, 120, 5415, 3255);
}

std::string frmConnectionTest::ErrorList(ado::Connection& connection,
                                         const vb::Error* trapped) {
    std::vector<ErrorLines> errors;
    for (const ado::Error& e : connection.Errors())
        errors.push_back({e.Number, e.NativeError, e.Description, e.Source});
    // The trapped error is used when the connection has none of its own, for instance when opening
    // failed before the provider reported anything. It carries no native number or source, so
    // these show as 0 and blank.
    if (errors.empty() && trapped)
        errors.push_back({trapped->Number(), 0, trapped->Description(), ""});
    std::string text;
    // Two errors give blocks numbered 1 and 2 and then the closing rule; without errors the rule
    // stands alone.
    for (size_t i = 0; i < errors.size(); ++i) text += Block(static_cast<long>(i + 1), errors[i]);
    return text + kRule + kCrLf;
}

void frmConnectionTest::ResultShow(const std::string& text) {
    txtResult.SetText(text);
    // Puts the caret behind the last character.
    txtResult.SetSelStart(static_cast<long>(text.size()));
}

void frmConnectionTest::ConnectionTest(const std::string& sConnectString) {
    Show();
    // Lets the form paint before Open, which can block for some time while it waits for a server.
    ui::DoEvents();
    auto connection = ado::Connection::Create();
    try {
        connection->Open(sConnectString, "", "", -1);
        ResultShow("Connection OK !");
    } catch (...) {
        // Fetched inside the handler and before any other call, while the exception is still the
        // current one.
        vb::Error error = vb::CurrentError();
        SetCaption("ADO Connection Error(s)");
        ResultShow(ErrorList(*connection, &error));
    }
}

void frmConnectionTest::ConnectionErrors(ado::Connection& oConnection) {
    vb::ErrorTrap trap(FormName, "ConnectionErrors");
    trap([&] { SetCaption("ADO Connection Error"); });
    // The text has to be in place before the modal Show, which returns once the user has closed
    // the form. Separate traps let the form appear even if the caption or the text fails.
    trap([&] { ResultShow(ErrorList(oConnection)); });
    trap([&] { Show(ui::showmode::Modal, ui::Screen::ActiveForm()); });
    trap([&] { ui::DoEvents(); });
}

}  // namespace qv
