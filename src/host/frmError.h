#pragma once
// The error dialog: the failing object, procedure, line, error number and description, and the
// user's choice between going on after the failing statement ("&Continue") and leaving the
// procedure ("Cance&l", Esc, or the close box). "&Email support" opens a pre-filled support mail
// and leaves the dialog open.
#include <string>

#include "host/AddinForm.h"

namespace ui {
class TextBox;
}

namespace qv {

class frmError : public AddinForm {
public:
    // The support mail's recipient: setting "SupportEmail" of section "Settings" (none: "").
    static constexpr const char* SupportEmailKey = "SupportEmail";

    frmError();

    // Fills the dialog, shows it modally and returns True for Continue, False for Cancel.
    bool ShowError(const std::string& sModule, const std::string& sProcedure, long lLine,
                   long lError, const std::string& sDescription);

    // The link "&Email support" opens, from the texts the dialog shows now.
    std::string SupportMailLink() const;

private:
    void Layout();
    ui::TextBox& Field(const char* labelCaption, const char* name, double labelTop, double boxTop,
                       double boxWidth, double boxHeight);
    void cmdEmail_Click();
    void cmdResume_Click();
    void cmdClose_Click();

    bool result_ = false;
};

}  // namespace qv
