#pragma once
// The small "..." button at the right end of a text box. A click opens the dialog its
// BrowseAction names and hands the result to the host through FileSelected:
//   1 BrowseForVBProject  the open-file dialog "Open Project" for a project file;
//   3 BrowseForFolder     the folder picker "Select a folder.";
//   5 BrowseForDBAccess   the open-file dialog "Open database" for an Access database;
//   6 (private)           the data-link dialog for a new connection, giving its string;
// any other value browses for nothing. Click is raised on every click, before any dialog;
// FileSelected after the dialog closed, with the empty text when it was cancelled or failed.
// The routines ignore their errors. BrowseAction is persisted as "BrowseAction" (default 0).
//
// Pressing a mouse button shows the pressed picture Image2 over Image1; releasing hides it,
// raises Click and browses. A release over Image2 itself (left shown by a press without its
// release) hides it and raises Click only. The button is always 300 x 285 twips.
#include <string>

#include "platform/ui/Event.h"
#include "platform/ui/UserControl.h"
#include "platform/vb/LateBound.h"

namespace ui {
class CommonDialog;
class Image;
}  // namespace ui

namespace qv {

class ctlBrowse : public ui::UserControl, public vb::LateBound {
public:
    static constexpr long ActionProject = 1;
    static constexpr long ActionFolder = 3;
    static constexpr long ActionAccess = 5;
    static constexpr long ActionDataLink = 6;

    ctlBrowse();

    std::string BrowseForDBAccess();
    std::string BrowseForFolder();
    std::string BrowseForVBProject();
    long BrowseAction() const { return browseAction_; }
    void SetBrowseAction(long action);

    ui::Event<std::string&> OnFileSelected;
    // Click: Control::OnClick.

    const vb::MemberTable& Members() const override { return members_; }

    ui::Image& Image1;
    ui::Image& Image2;
    ui::CommonDialog& cdlgBrowse;

protected:
    void ReadProperties(const ui::PropertyBag& bag) override;
    void WriteProperties(ui::PropertyBag& bag) const override;
    void Resize() override;
    // The user's click: a press and a release over the button.
    void UserClick() override;

private:
    void UserControl_MouseUp();
    void Image2_MouseUp();
    std::string BrowseForConnectionString();
    std::string AskFile(const std::string& title, const std::string& filter);
    vb::MemberTable DeclareMembers();

    long browseAction_ = 0;
    vb::MemberTable members_;
};

}  // namespace qv
