#pragma once
// The "&Procedures" tab: the members of the component current in the IDE (left), and a tab strip
// (right) with the members visited in that component ("MRU"), the code-insert buttons ("Insert
// code") and the line-numbering buttons ("Line numbers").
//
// Entries of both lists are a text and a kind (the list item's data): "(Declarations)" -1, a
// Sub or Function its name as written and 0, a property "Name [PropertyGet]" and the IDE's kind
// (Let 1, Set 2, Get 3). Clicking an entry puts the caret of the component's code pane at column 1
// of the line after the member's declaration (line 1 for the declarations); clicks on the member
// list also record the entry on the "MRU" page and in the history of visited entries, which
// lives until the next project event and comes back when the component is activated again.
// Names are looked up without a type-suffix character, so `Function Total$()` navigates; a member
// the module no longer has is passed over without a message. A component without a code module
// lists "(Declarations)" alone.
//
// A right press on a member starts a drag whose text is the call statement of the member's
// declaration (CallStatement). The "Line numbers" page numbers or un-numbers the procedure at the
// caret of the active code pane (LineNumbering), changing in place only the lines whose text
// changes. The "Insert code" page shows a button per code-insert snippet ("Setup..." first) and
// inserts the pressed one into the selected component's module.
#include <map>
#include <memory>
#include <string>

#include "codetools/CallStatement.h"
#include "host/ProceduresTab.h"
#include "platform/vbide/Enums.h"

namespace ui {
class DataObject;
class ListBox;
class TabStrip;
}  // namespace ui

namespace vbide {
class CodeModule;
class CodePane;
}  // namespace vbide

namespace qv {

class ctlGridLight;
class IMessages;

class ctlProcedures : public ProceduresTab {
public:
    static constexpr const char* DeclarationsEntry = "(Declarations)";

    ctlProcedures();
    ~ctlProcedures() override;

    void ProjectActivated(std::shared_ptr<vbide::VBProject> oVBProject) override;
    void ComponentActivated(std::shared_ptr<vbide::VBComponent> oVBComponent) override;
    void Setup() override;
    void Refresh() override;

    // The call statement for a declaration (its logical line).
    static std::string CallStatementCreate(const std::string& sDeclaration);
    static int StringFirstChar(const std::string& sText);
    void LineNumbersAdd();
    void LineNumbersRemove();

    ui::ListBox& lstMembers;
    ui::TabStrip& tabShow;
    ui::ListBox& lstMRU;
    ctlGridLight& ctlGridLight1;
    ctlGridLight& ctlGridLight2;

protected:
    void Resize() override;

private:
    struct Entry {
        std::string text;
        int kind;
    };
    // What the numbering works on: the procedure at the caret of the active code pane.
    struct ProcedureAtCaret {
        std::shared_ptr<vbide::CodePane> pane;
        std::shared_ptr<vbide::CodeModule> module;
        long caretLine = 0;
        long start = 0;
        long declaration = 0;
        long count = 0;
    };

    // The "Insert code" page.
    struct InsertTarget;
    void CodeInsertLoad();
    void QuickCodeInsert(const std::string& sTitle);
    long EndOfDeclarations();
    bool InsertTargetRead(vbide::VBComponent& component, InsertTarget& target) const;
    long EndCodeLine(const InsertTarget& target, const std::string& position) const;
    long StartCodeLine(const InsertTarget& target, const std::string& position) const;
    std::string OneLineTarget(const InsertTarget& target, const std::string* startPosition,
                              const std::string* endPosition) const;
    std::string CodeTokensReplace(const std::string& sText, const InsertTarget& target) const;

    void MemberShow(const std::string& sEntry, int iKind, bool bRemember);
    void MembersFill(const vbide::CodeModule& module);
    void HistoryRestore();
    static void ListFill(ui::ListBox& list, std::vector<Entry> entries);
    static std::string MemberName(const std::string& sEntry);
    // The first line after the procedure's declaration, past the lines a declaration continued
    // with " _" goes on over: where "the body" begins.
    static long BodyStartLine(const vbide::CodeModule& module, const std::string& name, vbide::ProcKind kind);
    std::string DeclarationOf(const std::string& sEntry, int iKind) const;
    CallStatement::TypeTest ProjectClassTest() const;
    bool FindProcedureAtCaret(ProcedureAtCaret& at) const;
    template <class Change>
    void LineNumbersChange(const char* procedure, Change&& change);
    IMessages& MessagesWindow() const;

    void lstMembers_Click();
    void lstMRU_Click();
    void tabShow_Click();
    void lstMembers_MouseMove(int button, double x, double y);
    void lstMembers_MouseDown(int button);
    void lstMembers_OLEStartDrag(ui::DataObject& data, long& allowedEffects);
    void ctlGridLight1_ButtonClick(const std::string& sText);
    void ctlGridLight2_ButtonClick(const std::string& sText);

    std::shared_ptr<vbide::VBComponent> mComponent;
    std::string mComponentName;
    std::unique_ptr<std::map<std::string, std::string>> mHistory;
    long mHoverIndex = 0;
    bool mIgnoreClick = false;
};

}  // namespace qv
