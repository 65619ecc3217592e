/*
 * Asks for one title in a modal dialog and inserts it through SnippetStore, with a
 * SnippetTitleAddKind record supplying whatever differs between the snippet kinds. TitleAdd clears
 * result_ and blocks in Show; the button handlers run meanwhile and end the wait with Hide, after
 * which TitleAdd reads result_ and unloads the form. A refused or failed title leaves result_
 * empty and the dialog open, so closing it afterwards still returns "".
 */
#include "codetools/frmSnippetTitleAdd.h"

#include <optional>

#include "codetools/SnippetStore.h"
#include "host/Connect.h"
#include "host/basMain.h"
#include "platform/dao/JetError.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"

namespace qv {

namespace snippettitleadd {
const SnippetTitleAddKind CodeInsert{"frmCodeInsertAdd", "Add code insert", snippetkind::CodeInsert,
                                     "Name already exists", "CodeInsertAdd", false, {"Setup..."}};
const SnippetTitleAddKind QuickCode{"frmQuickCodeAdd", "Add quick code", snippetkind::QuickCode,
                                    "Name already used.", "QuickCodeAdd", true, {"Setup..."}};
// Has one more reserved title than the other two kinds, so "tab_Click" is refused here but
// accepted as a quick code or code insert.
const SnippetTitleAddKind ControlCode{"frmControlCodeAdd", "Add control code", snippetkind::ControlCode,
                                      "Name already used.", "ControlCodeAdd", false, {"Setup...", "tab_Click"}};
}  // namespace snippettitleadd

namespace {

constexpr int TransparentBack = 0;

}  // namespace

// The statements of one procedure: under the error report in the dialog that reports its own
// errors; in the others an error goes on to the caller.
class frmSnippetTitleAdd::Steps {
public:
    // An empty trap_ is what selects the second behaviour: operator() then calls the statement
    // bare and an exception leaves the procedure at that point.
    Steps(const SnippetTitleAddKind& kind, const char* procedure) {
        if (kind.reportsOwnErrors) trap_.emplace(kind.formName, procedure);
    }
    template <class Statement>
    void operator()(Statement&& statement) {
        if (trap_)
            (*trap_)(std::forward<Statement>(statement));
        else
            statement();
    }

private:
    std::optional<vb::ErrorTrap> trap_;
};

// Keeps only a reference to `kind`, so the record must outlive the dialog; the three defined above
// last as long as the program.
frmSnippetTitleAdd::frmSnippetTitleAdd(const SnippetTitleAddKind& kind)
    : AddinForm(kind.formName, kind.caption),
      lblTitle(Add<ui::Label>("lblTitle")),
      txtTitle(Add<ui::TextBox>("txtTitle")),
      cmdAdd(Add<ui::CommandButton>("cmdAdd")),
      cmdCancel(Add<ui::CommandButton>("cmdCancel")),
      kind_(kind) {
    Layout();
    txtTitle.OnGotFocus.Connect([] { basMain::TextSelectAll(); });
    cmdAdd.OnClick.Connect([this] { cmdAdd_Click(); });
    cmdCancel.OnClick.Connect([this] { cmdCancel_Click(); });
}

void frmSnippetTitleAdd::Layout() {
    SetBorderStyle(ui::borderstyle::FixedDialog);
    SetClientSize(4650, 945);
    lblTitle.SetCaption("Title:");
    lblTitle.SetAlignment(ui::alignment::RightJustify);
    lblTitle.SetBackStyle(TransparentBack);
    lblTitle.Move(0, 135, 615, 255);
    txtTitle.SetText("[Title for snippet]");
    txtTitle.SetMaxLength(255);
    txtTitle.Move(720, 120, 3735, 285);
    cmdAdd.SetCaption("&Add");
    cmdAdd.Move(1920, 480, 1215, 375);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.SetCancel(true);
    cmdCancel.Move(3240, 480, 1215, 375);
    int tabIndex = 0;
    for (ui::Control* control : std::initializer_list<ui::Control*>{&lblTitle, &txtTitle, &cmdAdd, &cmdCancel})
        control->SetTabIndex(tabIndex++);
}

std::string frmSnippetTitleAdd::TitleAdd(ui::Form* owner) {
    Steps step(kind_, kind_.entryName);
    // A title left from an earlier call would otherwise be returned when the dialog is closed by
    // its close box, which sets nothing.
    result_.clear();
    step([&] { Show(ui::showmode::Modal, owner); });
    // Copied before the form is unloaded, so the return value does not depend on what unloading
    // does.
    std::string result = result_;
    step([&] { Unload(); });
    return result;
}

void frmSnippetTitleAdd::cmdAdd_Click() {
    Steps step(kind_, "cmdAdd_Click");
    std::string title = txtTitle.Text();
    if (title.empty()) {
        step([&] { txtTitle.SetFocus(); });
        return;
    }
    if (!TitleRecordAdd(title)) return;
    // Must precede Hide, which lets the waiting TitleAdd go on and read result_.
    result_ = title;
    step([&] { Hide(); });
}

// The comma test comes first, so "Setup...,x" gets the comma message. Reserved titles are compared
// exactly, letter case included.
std::string frmSnippetTitleAdd::TitleRefusal(const std::string& title) const {
    if (title.find(',') != std::string::npos) return CommaRefused;
    for (const std::string& reserved : kind_.reservedTitles)
        if (title == reserved) return ReservedRefused;
    return {};
}

bool frmSnippetTitleAdd::TitleRecordAdd(const std::string& title) {
    if (std::string refusal = TitleRefusal(title); !refusal.empty()) {
        Refuse(refusal);
        return false;
    }
    // The insert itself is the duplicate test: no lookup runs first, so a title added by someone
    // else in the meantime is caught too. Whatever is thrown ends as a message and false, even for
    // kinds that pass their other errors to the caller.
    try {
        SnippetStore(kind_.kind, basMain::DatabasePath).Add(title);
        return true;
    } catch (...) {
        vb::Error error = vb::CurrentError();
        Refuse(error.Number() == dao::err::DuplicateValues ? std::string(kind_.duplicateMessage) : error.Description());
        return false;
    }
}

// The reason goes to the tool window's strip; the title is selected again, ready to be retyped.
void frmSnippetTitleAdd::Refuse(const std::string& message) {
    vb::ErrorTrap trap(kind_.formName, "cmdAdd_Click");
    // Two separate statements, so a failure to show the message does not keep the focus from
    // returning to the title. Getting the focus is what selects the text, through the OnGotFocus
    // handler.
    trap.Ignore([&] { vb::NotNothing(vb::NotNothing(Connect).Messages).ShowError(message); });
    trap.Ignore([&] { txtTitle.SetFocus(); });
}

void frmSnippetTitleAdd::cmdCancel_Click() {
    result_.clear();
    Hide();
}

}  // namespace qv
