// The tool window's output services: the status strip, the debug log with its counters, and the
// progress bar along the bottom edge.
#include "host/Messages.h"
#include "host/PropertiesTab.h"
#include "host/ctlErrorShow.h"
#include "host/ctlMessages.h"
#include "platform/ui/ProgressBar.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {
constexpr double ErrorSeconds = 5;
}  // namespace

// The strip takes the place of the tab headers while it shows (the layout follows ErrorMode).
// A time the strip cannot hold is refused first, so that a refused message leaves the window
// as it was.
void Messages::ShowText(const std::string& text, int icon, double delay) {
    ctlErrorShow::DelayInterval(delay);
    errorMode_ = true;
    Layout();
    ctlErrorShow1.ShowError(text, icon, delay);
}

void Messages::ShowError(const std::string& sError) { ShowText(sError, ctlErrorShow::ErrorIcon, ErrorSeconds); }

void Messages::ShowInfo(const std::string& sInfo, double dTime) {
    ShowText(sInfo, ctlErrorShow::InformationIcon, dTime);
}

void Messages::ctlErrorShow1_DelayOver() {
    errorMode_ = false;
    Layout();
}

void Messages::ctlMessages1_Click() {
    vb::ErrorTrap trap("Messages", "ctlMessages1_Click");
    trap.Ignore([&] { ShowText(ctlMessages1.Text(), ctlErrorShow::ErrorIcon, ErrorSeconds); });
}

void Messages::ctlProperties1_ErrorMessage(const std::string& sError) {
    ShowText(sError, ctlErrorShow::ErrorIcon, ErrorSeconds);
}

void Messages::AddItem(const std::string& sText) { ctlMessages1.AddItem(sText, 0); }

void Messages::Notice(const std::string& sText) {
    AddItem(sText);
    OnNotice(sText);
}

void Messages::Clear() { ctlMessages1.Clear(); }

void Messages::FirstItem(const std::string& sText) {
    ctlMessages1.Clear();
    ctlMessages1.AddItem(sText);
}

void Messages::ValueSet(const std::string& sDescription, const std::string& sValue) {
    vb::ErrorTrap trap("Messages", "ValueSet");
    trap([&] { ctlMessages1.ValueSet(sDescription, sValue); });
}

void Messages::ValueIncrement(const std::string& sDescription, const std::string& sValue) {
    vb::ErrorTrap trap("Messages", "ValueIncrement");
    trap([&] { ctlMessages1.ValueIncrement(sDescription, sValue); });
}

// A maximum the bar cannot take is refused before the bar shows, so that the refusal leaves
// no empty bar standing.
void Messages::StatusSetup(long lMax) {
    if (lMax <= barStatus.Min()) vb::Raise(vb::err::InvalidPropertyValue);
    barStatus.Move(0, ScaleHeight() - barStatus.Height(), ScaleWidth());
    barStatus.SetVisible(true);
    barStatus.SetMax(static_cast<double>(lMax));
}

void Messages::StatusShow(long lValue) { barStatus.SetValue(static_cast<double>(lValue)); }

void Messages::StatusStop() { barStatus.SetVisible(false); }

}  // namespace qv
