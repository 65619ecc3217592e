/*
 * Builds the error dialog in code, fills it for one error and turns the button pressed into a
 * bool. ShowError writes the texts and blocks in the modal Show until cmdResume_Click or
 * cmdClose_Click hides the form, then returns result_. The text boxes are the sole store of the
 * error details, and SupportMailLink reads them back to compose the mail. The handlers hide the
 * form instead of unloading it.
 */
#include "host/frmError.h"

#include <utility>

#include "host/AddinVersion.h"
#include "host/MailtoLink.h"
#include "host/ctl3DLine.h"
#include "host/UserSettings.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

// Fills each box at creation and later replaces an empty module, an empty procedure or a line
// number of 0.
constexpr const char* Unknown = "[unknown]";
constexpr const char* CrLf = "\r\n";
constexpr const char* Rule = "--------------------------";

// All buttons share one row and size; the callers' left positions are 1320 apart, which leaves a
// gap of 105 between buttons 1215 wide.
ui::CommandButton& Button(ui::Form& form, const char* name, const char* caption, double left) {
    auto& button = form.Add<ui::CommandButton>(name);
    button.SetCaption(caption);
    button.Move(left, 3360, 1215, 375);
    return button;
}

}  // namespace

frmError::frmError() : AddinForm("frmError", "An error occured:") {
    Layout();
}

void frmError::Layout() {
    SetBorderStyle(3);
    SetClientSize(4800, 3825);

    auto& band = Add<ui::PictureBox>("picHeader");
    band.Move(0, 0, 4800, 615);
    band.SetBackColor(ui::color::WindowBackground);
    band.SetBorderStyle(0);
    band.SetTabStop(false);
    auto& picture = AddElement<ui::Image>("imgErrors", 0);
    // The picture and header are placed inside the band, so their positions count from its corner.
    picture.SetContainer(&band);
    picture.Move(240, 180, 240, 240);
    auto& header = Add<ui::Label>("lblError");
    header.SetContainer(&band);
    header.SetCaption("An error occured in Quorvanta:");
    header.Font().bold = true;
    header.Move(720, 195, 3855, 255);

    // One rule closes the header band, the other separates the fields from the button row at 3360.
    for (auto [index, top] : {std::pair{0, 600.0}, std::pair{1, 3240.0}})
        AddElement<ctl3DLine>("ctl3DLine1", index).Move(0, top, 4815, 45);

    Field("Module:", "txtModule", 855, 840, 3375, 285);
    Field("Procedure:", "txtProcedure", 1215, 1200, 3375, 285);
    Field("Line:", "txtLine", 1575, 1560, 1695, 285);
    Field("Error number:", "txtErrorNumber", 1935, 1920, 1695, 285);
    auto& description = Field("Description:", "txtDescription", 2280, 2280, 3375, 820);
    description.SetMultiLine(true);
    description.SetScrollBars(2);

    Button(*this, "cmdEmail", "&Email support", 840).OnClick.Connect([this] { cmdEmail_Click(); });
    Button(*this, "cmdResume", "&Continue", 2160).OnClick.Connect([this] { cmdResume_Click(); });
    auto& close = Button(*this, "cmdClose", "Cance&l", 3480);
    close.SetCancel(true);
    close.OnClick.Connect([this] { cmdClose_Click(); });
}

ui::TextBox& frmError::Field(const char* labelCaption, const char* name, double labelTop,
                             double boxTop, double boxWidth, double boxHeight) {
    // Skips the three-letter prefix of the box name, so "txtModule" gets the label "lblModule".
    // The name must have at least three characters.
    auto& label = Add<ui::Label>(std::string("lbl") + (name + 3));
    label.SetCaption(labelCaption);
    label.SetAlignment(1);
    label.Move(120, labelTop, 1095, 255);
    auto& box = Add<ui::TextBox>(name);
    // Locked rather than disabled, so the text can still be selected and copied.
    box.SetLocked(true);
    box.SetBackColor(ui::color::ButtonFace);
    box.SetText(Unknown);
    box.Move(1320, boxTop, boxWidth, boxHeight);
    return box;
}

bool frmError::ShowError(const std::string& sModule, const std::string& sProcedure, long lLine,
                         long lError, const std::string& sDescription) {
    // Reset on each call, so that a Continue from an earlier error cannot carry over when this
    // dialog is cancelled or closed.
    result_ = false;
    Get<ui::TextBox>("txtModule").SetText(sModule.empty() ? Unknown : sModule);
    Get<ui::TextBox>("txtProcedure").SetText(sProcedure.empty() ? Unknown : sProcedure);
    Get<ui::TextBox>("txtErrorNumber").SetText(std::to_string(lError));
    Get<ui::TextBox>("txtLine").SetText(lLine == 0 ? Unknown : std::to_string(lLine));
    // The description is shown as passed; an empty one leaves the box empty, without the
    // placeholder.
    Get<ui::TextBox>("txtDescription").SetText(sDescription);
    Show(ui::showmode::Modal);
    return result_;
}

std::string frmError::SupportMailLink() const {
    auto text = [this](const char* name) { return Get<ui::TextBox>(name).Text(); };
    std::string body = std::string("The following error occured in Quorvanta:") + CrLf + CrLf +
                       Rule + CrLf + "Quorvanta v." + AddinVersion() + CrLf;
    // Taken from the boxes, so a missing detail appears in the mail as "[unknown]".
    body += "Module: " + text("txtModule") + CrLf;
    body += "Procedure: " + text("txtProcedure") + CrLf;
    body += "Line: " + text("txtLine") + CrLf;
    body += "Error Number: " + text("txtErrorNumber") + CrLf;
    body += "Description: " + text("txtDescription") + CrLf;
    body += std::string(Rule) + CrLf;
    std::string address = UserSettings::Read(UserSettings::SettingsSection, SupportEmailKey, "");
    return MailtoLink(address, "Quorvanta Error", body);
}

void frmError::cmdEmail_Click() {
    vb::ErrorTrap trap("frmError", "cmdEmail_Click");
    std::string link;
    // Both steps ignore failures, so that mailing cannot raise a further error from within the
    // error dialog. If the link cannot be built, the second step still runs with an empty link.
    trap.Ignore([&] { link = SupportMailLink(); });
    trap.Ignore([&] { shell::OpenMailLink(link); });
}

void frmError::cmdResume_Click() {
    // Must be set before Hide, which ends the modal Show that ShowError is waiting in.
    result_ = true;
    Hide();
}

// Leaves result_ at the false that ShowError set, which means Cancel.
void frmError::cmdClose_Click() { Hide(); }

}  // namespace qv
