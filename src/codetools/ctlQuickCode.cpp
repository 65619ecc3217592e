/*
 * Turns a stored quick-code snippet into text for the controls selected on a form.
 * ControlQuickCodeLoad fills the button bar with the titles; a press arrives in
 * ctlGridLight1_ButtonClick, which either opens the setup dialog or passes the title to
 * QuickCodeInsert. That method reads the snippet, finds the form behind the IDE's selected
 * component, builds the code control by control and hands the result to ShowCode. Declarations and
 * Variables live for one such run, so numbering and duplicate checks start afresh with the next
 * press. QuickCodeInsert stops without showing code when its ErrorTrap reports a cancel.
 */
#include "codetools/ctlQuickCode.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "codetools/ControlDetails.h"
#include "codetools/SnippetStore.h"
#include "codetools/SnippetTokens.h"
#include "codetools/ctlControlCode.h"
#include "host/Connect.h"
#include "host/IMessages.h"
#include "host/basMain.h"
#include "host/ctlGridLight.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/SelectedVBControls.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"

namespace qv {

namespace {

constexpr const char* NotRelevant = "Not relevent for this component.";
constexpr const char* CrLf = "\r\n";

// The declarations of the controls, each distinct one once in the order first met; names
// compare without regard to case, as VB's do.
class Declarations {
public:
    // Compares the whole declaration, line break included, by a linear search that keeps the order
    // of arrival. Of two that differ just in case, the spelling met first stays.
    void Add(const std::string& declaration) {
        auto same = [&](const std::string& held) { return vb::StrComp(held, declaration, vb::CompareMethod::Text) == 0; };
        if (std::none_of(lines_.begin(), lines_.end(), same)) lines_.push_back(declaration);
    }
    bool Empty() const { return lines_.empty(); }
    // "'Declare variables", the declarations (each ending in CR LF), an empty line.
    std::string Block() const {
        std::string block = std::string("'Declare variables") + CrLf;
        for (const std::string& line : lines_) block += line;
        return block + CrLf;
    }

private:
    std::vector<std::string> lines_;
};

// The variables of the controls, kept apart: a control whose base name gives the variable of
// another control (txtName and cboName) gets the base with a number; the members of a control
// array share theirs.
class Variables {
public:
    // Tries the variable as it stands, then the base with 2, 3 and so on until it is free: when
    // txtName already owns the variable, cboName gets the base Name2. The number goes onto the
    // original base each time, so a third try gives Name3 and not Name23.
    void KeepApart(ControlDetails& details, const std::string& controlName) {
        const std::string base = ControlDetails::BaseName(controlName);
        for (int number = 2; !Free(details, controlName); ++number) details.BaseNameSet(base + std::to_string(number));
        // emplace leaves an existing entry alone, so the later elements of a control array change
        // nothing here.
        owners_.emplace(vb::LCase(details.variableName), controlName);
    }

private:
    // The key is lower-cased here as in KeepApart; both must do the same, or names differing just
    // in case would pass as free.
    bool Free(const ControlDetails& details, const std::string& controlName) const {
        auto owner = owners_.find(vb::LCase(details.variableName));
        return owner == owners_.end() || owner->second == controlName;
    }
    std::map<std::string, std::string> owners_;
};

// A piece of code as one or more whole lines: a line break ends it unless it ends in one.
std::string AsLines(const std::string& code) { return code.ends_with(CrLf) ? code : code + CrLf; }

}  // namespace

// codeBox_ works on txtCode. Members are initialised in the order the class declares them, so
// txtCode has to stay declared before codeBox_.
ctlQuickCode::ctlQuickCode()
    : QuickCodeTab(QuickCodeTab::ClassName),
      ctlGridLight1(Add<ctlGridLight>("ctlGridLight1")),
      txtCode(Add<ui::TextBox>("txtCode")),
      codeBox_(txtCode) {
    SetDefaultSize(4800, 3600);
    // The code is there to be dragged out, not edited in place.
    txtCode.SetLocked(true);
    ctlGridLight1.SetBorderStyle(ui::borderstyle::FixedSingle);
    // Gives the bar its setup button from the start, before ControlQuickCodeLoad has read any
    // titles.
    ctlGridLight1.SetButtonList(ctlControlCode::SetupCaption);
    ctlGridLight1.OnButtonClick.Connect([this](std::string& text) { ctlGridLight1_ButtonClick(text); });
}

void ctlQuickCode::ControlQuickCodeLoad() {
    vb::ErrorTrap trap(ObjectName, "ControlQuickCodeLoad");
    std::vector<std::string> titles;
    // When reading the titles ends in error 3021, the titles stay empty and the code below still
    // runs, leaving a bar with just the setup button.
    trap.Handle(3021, [](const vb::Error&) { return vb::ErrorTrap::Handled::Exit; });
    trap([&] { titles = SnippetStore(snippetkind::QuickCode, basMain::DatabasePath).Titles(); });
    std::string list = ctlControlCode::SetupCaption;
    for (const std::string& title : titles) list += "," + title;
    ctlGridLight1.SetButtonList(list);
}

void ctlQuickCode::ctlGridLight1_ButtonClick(const std::string& sText) {
    if (sText == ctlControlCode::SetupCaption) {
        vb::ErrorTrap trap(ObjectName, "ctlGridLight1_ButtonClick");
        trap([&] { vb::NotNothing(Connect).ShowQuickCode(); });
        return;
    }
    QuickCodeInsert(sText);
}

void ctlQuickCode::QuickCodeInsert(const std::string& sTitle) {
    vb::ErrorTrap trap(ObjectName, "QuickCodeInsert");
    auto message = [&](const char* text) { trap([&] { MessagesWindow().ShowError(text); }); };

    std::optional<Snippet> snippet;
    trap([&] { snippet = SnippetStore(snippetkind::QuickCode, basMain::DatabasePath).Read(sTitle); });
    // A cancelled read must be told apart from a missing row: both leave the snippet empty, but a
    // missing row alone opens the setup dialog.
    if (trap.Cancelled()) return;
    if (!snippet) {
        message("Not found !");
        trap([&] { vb::NotNothing(Connect).ShowQuickCode(); });
        return;
    }
    const std::string& codeStart = snippet->Text("CodeStart");
    const std::string& codeControl = snippet->Text("CodeControl");
    const std::string& codeEnd = snippet->Text("CodeEnd");

    std::shared_ptr<vbide::VBComponent> component;
    trap([&] { component = vb::NotNothing(VBInstance).SelectedVBComponent(); });
    if (trap.Cancelled()) return;
    if (!component) return message("No component selected.");
    std::shared_ptr<vbide::Designer> designer;
    trap([&] { designer = component->Designer(); });
    auto form = std::dynamic_pointer_cast<vbide::VBForm>(designer);
    // A null designer passes this test, so a plain module gets through with a null form; a
    // designer of another kind stops here.
    if (trap.Cancelled() || (designer && !form)) return message(NotRelevant);

    std::vector<std::shared_ptr<vbide::VBControl>> selected;
    if (form) trap([&] { selected = form->SelectedVBControls().Items(); });
    std::string code;
    if (!codeStart.empty()) code += AsLines(codeStart);
    Declarations declarations;
    Variables variables;
    if (!codeControl.empty()) {
        if (!form) return message(NotRelevant);
        const bool usesVariable = codeControl.find("$VARIABLE$") != std::string::npos;
        for (const auto& control : selected) {
            trap([&] {
                ControlDetails details =
                    ControlDetails::Of(basMain::DatabasePath, control->ProgId(), control->Name(), control->Index());
                // Has to come before the declaration is taken and the tokens are replaced, so that
                // both work from the name it settles.
                variables.KeepApart(details, control->Name());
                // A class without a row of its own declares a Variant.
                if (usesVariable) declarations.Add(details.declaration);
                code += AsLines(details.QuickCodeReplace(codeControl));
            });
        }
    }
    if (!codeEnd.empty()) code += AsLines(codeEnd);
    // The declarations are known after the loop has run, so their block is put in front of the
    // finished text here.
    if (snippet->Flag("DeclareVariables") && !declarations.Empty()) code = declarations.Block() + code;
    if (trap.Cancelled()) return;
    // The selection is also empty when there is no form, so a snippet without per-control code
    // ends here for a plain module.
    if (selected.empty()) return message("No controls selected.");
    trap([&] { ShowCode(SnippetTokens::ExpandVariables(code)); });
}

void ctlQuickCode::ShowCode(const std::string& sCode) {
    vb::ErrorTrap trap(ObjectName, "ShowCode");
    trap([&] { codeBox_.Show(sCode, ScaleWidth(), ScaleHeight()); });
}

void ctlQuickCode::Resize() {
    // The grid keeps its position and takes the rest of the tab. With a height of 200 and a top of
    // 300 the difference is -100, which the max turns into 0.
    ctlGridLight1.Move(ctlGridLight1.Left(), ctlGridLight1.Top(), ScaleWidth(),
                       std::max(0.0, ScaleHeight() - ctlGridLight1.Top()));
}

IMessages& ctlQuickCode::MessagesWindow() const { return vb::NotNothing(vb::NotNothing(Connect).Messages); }

}  // namespace qv
