#pragma once
// The dialog shown in place of a tool dialog whose subsystem has not registered it yet: a form
// with the requested form's name that keeps the tool-dialog contract and shows itself
// modelessly.
#include <string>

#include "host/ToolDialog.h"

namespace qv {

class frmPlaceholder : public ToolDialog {
public:
    explicit frmPlaceholder(const std::string& formName);

    void ShowMe() override;

    // How often ShowMe ran on this instance.
    int ShowCount() const { return showCount_; }

private:
    int showCount_ = 0;
};

}  // namespace qv
