#pragma once
// The code-function chooser: seven tabs of option groups on which the user picks the kind of
// procedure a code wizard writes (add, find, loop, recordset, query, user-defined type, class),
// and the answers the wizards read from it: the main function, a function code, the find
// method, the loop type, the value source, the scope, names and words. One control serves both
// wizards; its dialect decides the few points where they differ (the fifth tab "Procedure" or
// "Query", the add methods, "Find" or "FindFirst", how Seek and the find loop go together, the
// order of procedure names), each written as data or a guarded step.
//
// Every group is a ctlOption holding its option array. Selecting an option, by the user or by
// the chooser, runs its array's handler only when the selection changes; the handlers keep the
// dependent groups consistent. The chooser keeps no state besides its controls.
//
// With parameters, "Execute as SQL string" is never offered for an object that returns no
// records, in both dialects: the statement would run without its parameters and fail.
#include <memory>
#include <string>

#include "codegen/CodeDialect.h"
#include "codegen/CodeFunctionChoice.h"
#include "naming/clsField.h"
#include "naming/clsRecordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/UserControl.h"
#include "platform/vb/Collection.h"
#include "platform/vb/LateBound.h"

namespace qv {

class ctlOption;

class ctlCodeFunction : public ui::UserControl, public vb::LateBound, public CodeFunctionChoice {
public:
    using FieldList = vb::Collection<std::shared_ptr<clsField>>;
    using IndexList = vb::Collection<std::string>;

    explicit ctlCodeFunction(CodeDialect dialect);


    CodeDialect Dialect() const { return dialect_; }

    // Sets the groups' enabled states and some selections for the chosen object and selects a
    // tab. The ADO dialect marks an object without fields as returning no records and not
    // updatable. Raises to the caller.
    void CodeFunctionSetup(const std::string& sDatabase, clsRecordset& oRecordset);
    // Shows the selected tab's page and gives both Do...Loop combos a selection.
    void Refresh() override;

    // The caption of the selected tab.
    std::string FunctionMain() const override;
    // The function code of the selected tab and option (0 for none).
    int FunctionSub() const override;
    bool FunctionSelectedValid() const override;
    // "FindFirst:CustomerID", "Seek:PrimaryKey", "Query:A,C"; the bare caption for another.
    std::string FindMethod() const override;
    // 0 no loop, 1 While...Wend, 2 to 5 the Do...Loop forms.
    int LoopType() const override;
    // Presets the loop choices of the Find and Loop pages; a step that fails is skipped.
    void LoopTypeSet(long iLoopType) override;
    std::string LoopOption() const;
    std::string Format() const { return LoopOption(); }
    std::string Source() const;
    std::string ReturnType() const;
    // Where the record's values come from or go to: the Source, and on the Recordset tab, which
    // has none, what the first or last record is read into (the ReturnType).
    std::string ValueSource() const;
    std::string DimensionAs() const;
    int PropertyDeclaration() const override;
    std::string VariableType() const override;
    // The scope caption of the selected tab, or with `bConvert` the convention's prefix for it
    // (CurrentNaming must be loaded then: error 91 otherwise).
    std::string Scope(bool bConvert = true) const;
    std::string ProcedureName(const std::string& sRecordset) const override;
    std::string Verb() const;
    // Fills the Find page's field lists (nullptr: empties them).
    void SetupFields(const FieldList* colFields);
    // Fills the Find page's index list and decides whether "Seek" is offered.
    void SetupIndexes(bool bIsValid, const IndexList* colIndexes);

    // A group by name ("ctlOptionFindMethod"), an option by array and index ("optFind", 3).
    ctlOption& Group(const std::string& name) const;
    ui::OptionButton& Option(const std::string& array, int index) const;
    ui::PictureBox& picTab(int index) const;

    const vb::MemberTable& Members() const override { return members_; }

    ui::TabStrip& tabFunction;
    ui::Label& lblFindMethod;
    ui::ComboBox& cmbIndex;
    ui::ComboBox& cmbField;
    ui::ListBox& lstField;
    ui::ComboBox& cmbFindDoLoop;
    ui::ComboBox& cmbDoLoop;

protected:
    void Resize() override;

private:
    // The Index the group answers for its selected option.
    int Selected(const std::string& group) const;
    std::string SelectedCaption(const std::string& group) const;
    bool IsSelected(const std::string& array, int index) const;
    void Select(const std::string& array, int index);
    void EnableOption(const std::string& array, int index, bool enabled);
    void EnableGroup(const std::string& group, bool enabled);
    const char* QueryTab() const;

    void ControlsSetUp();
    void GroupsSetUp();
    void HandlersConnect();
    void ControlEnable(ui::Control& control, bool enabled);
    void LoopScopeSetup(int mode);
    void PageShow();

    void optAddSource_Click(int index);
    void optFind_Click(int index);
    void optFindLoop_Click(int index);
    void ctlOptionFindLoop_Click();
    void optFindMethod_Click(int index);
    void optLoop_Click(int index);
    void optLoopMethod_Click(int index);
    void optLoopTarget_Click(int index);
    void optRecordset_Click(int index);
    void optUDT_Click(int index);

    vb::MemberTable DeclareMembers();

    CodeDialect dialect_;
    vb::MemberTable members_;
};

}  // namespace qv
