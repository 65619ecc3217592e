#pragma once
// VB's Data control: a connection of its own to a database file (through the DAO stand-in) and a
// record source, whose current row is shown in the text boxes and check boxes bound to it by
// their data field. The control itself shows nothing.
//
// `Refresh` opens the database and the record source as a dynaset and shows its first row in
// the bound controls (a text box shows Null as ""; a check box is checked for True; a drop-down
// list chooses the entry whose text equals the field's, none when no entry does). A bound
// control whose value the user or the code changed is written back when the control leaves the
// row (the next Refresh, the form's unload) and when UpdateRecord is called; fields whose
// controls are unchanged are not written, so a column that someone else changed meanwhile keeps
// that change. A failing write raises to the caller; the controls keep what they show.
#include <string>
#include <vector>

#include "platform/ui/BoundSource.h"
#include "platform/ui/Control.h"

namespace ui {

class CheckBox;
class ComboBox;
class TextBox;

class Data : public Control {
public:
    Data();
    ~Data() override;

    std::string TypeName() const override { return "Data"; }
    bool Rendered() const override { return false; }

    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(std::string path) { databaseName_ = std::move(path); }
    const std::string& RecordSource() const { return recordSource_; }
    void SetRecordSource(std::string source) { recordSource_ = std::move(source); }

    // Binds a control to a field of the record source (its DataSource and DataField).
    void Bind(TextBox& box, std::string dataField);
    void Bind(CheckBox& box, std::string dataField);
    void Bind(ComboBox& list, std::string dataField);

    // Writes what changed in the bound controls, then reconnects and shows the first row. A
    // record source without rows leaves the controls empty. Raises when the database or the
    // record source cannot be opened (the controls are then emptied).
    void Refresh();
    // Writes the bound controls that changed to the current row.
    void UpdateRecord();
    // Shows the current row again in the bound controls: what was changed in them is dropped.
    void UpdateControls();
    // Moves to the first row that meets `criteria` (as FindFirst takes them), writing what
    // changed on the row it leaves first; without a match the current row stays. A failing write
    // raises before the move.
    void FindFirst(const std::string& criteria);
    // The navigation buttons: first, previous, next and last row, writing what changed first; a
    // move past either end stays on the row at that end.
    void MoveFirst();
    void MovePrevious();
    void MoveNext();
    void MoveLast();
    // The open recordset; nullptr before the first Refresh.
    dao::Recordset* Recordset() const { return source_.Recordset(); }

protected:
    void FormUnloaded() override;

private:
    struct Binding {
        Control* control;
        std::string dataField;
        std::string shown;  // what the control showed when the row was read
    };

    static std::string ControlValue(const Control& control);
    void ShowRow();
    static void ShowEntry(ComboBox& list, const std::string& text);
    template <class Step>
    void MoveTo(Step&& step);

    std::string databaseName_;
    std::string recordSource_;
    std::vector<Binding> bindings_;
    BoundSource source_;
};

}  // namespace ui
