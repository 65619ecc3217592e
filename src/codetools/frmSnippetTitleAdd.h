#pragma once
// The add-title dialog of the snippet setup dialogs, one dialog for the three snippet kinds: it
// asks for the title of a new snippet, adds a row with that title alone (exactly as typed) to the
// kind's table, and returns the title; "" when nothing was added (Cancel, Escape, the close box).
//
// The table's unique index on Title refuses a title that is there already (any letter case):
// the kind's duplicate message goes to the tool window's error strip and the dialog stays open
// with the title selected. So does any other database failure, with the database's message. A
// title the setup dialogs could never apply is refused the same way: one with a comma (the
// button lists split at commas) or one equal to a caption the button lists use themselves. An
// empty title adds nothing and shows nothing.
#include <string>
#include <vector>

#include "host/AddinForm.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace qv {

struct SnippetKind;

// What sets one add-title dialog apart from the others.
struct SnippetTitleAddKind {
    const char* formName;    // "frmQuickCodeAdd"
    const char* caption;     // "Add quick code"
    const SnippetKind& kind;
    const char* duplicateMessage;
    const char* entryName;   // "QuickCodeAdd", the entry function's name in error reports
    // Whether the dialog reports its unexpected errors itself; the others pass them to the opener.
    bool reportsOwnErrors;
    // Titles the button lists take as their own captions.
    std::vector<std::string> reservedTitles;
};

namespace snippettitleadd {
extern const SnippetTitleAddKind CodeInsert;
extern const SnippetTitleAddKind QuickCode;
extern const SnippetTitleAddKind ControlCode;
}  // namespace snippettitleadd

class frmSnippetTitleAdd : public AddinForm {
public:
    static constexpr const char* CommaRefused = "A title cannot contain a comma.";
    static constexpr const char* ReservedRefused = "This title is reserved.";

    explicit frmSnippetTitleAdd(const SnippetTitleAddKind& kind);

    // The entry function: shows the dialog modally over `owner` and returns the title added, or
    // "" when none was.
    std::string TitleAdd(ui::Form* owner);

    ui::Label& lblTitle;
    ui::TextBox& txtTitle;
    ui::CommandButton& cmdAdd;
    ui::CommandButton& cmdCancel;

private:
    void Layout();
    void cmdAdd_Click();
    void cmdCancel_Click();
    // Adds the row; false (with the reason in the strip) when it was refused or failed.
    bool TitleRecordAdd(const std::string& title);
    // Why the title cannot be a snippet's; "" when it can.
    std::string TitleRefusal(const std::string& title) const;
    void Refuse(const std::string& message);
    class Steps;

    const SnippetTitleAddKind& kind_;
    std::string result_;
};

}  // namespace qv
