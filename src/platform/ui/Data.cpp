#include "platform/ui/Data.h"

#include <exception>

#include "platform/dao/Recordset.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/ErrorTrap.h"

namespace ui {

Data::Data() { SetDefaultSize(1140, 345); }

Data::~Data() = default;

void Data::Bind(TextBox& box, std::string dataField) {
    bindings_.push_back(Binding{&box, std::move(dataField), box.Text()});
}

void Data::Bind(CheckBox& box, std::string dataField) {
    bindings_.push_back(Binding{&box, std::move(dataField), ControlValue(box)});
}

// A bound control's value as text: a text box's text, a check box's value.
std::string Data::ControlValue(const Control& control) {
    if (auto* box = dynamic_cast<const CheckBox*>(&control)) return std::to_string(box->Value());
    return static_cast<const TextBox&>(control).Text();
}

void Data::Refresh() {
    // The controls show the new row even when the old one cannot be written; its error follows.
    std::exception_ptr writeFailed;
    try {
        UpdateRecord();
    } catch (...) {
        writeFailed = std::current_exception();
    }
    try {
        source_.Open(databaseName_, recordSource_);
    } catch (...) {
        ShowRow();
        throw;
    }
    ShowRow();
    if (writeFailed) std::rethrow_exception(writeFailed);
}

// Shows the current row in the bound controls; without one, empties them.
void Data::ShowRow() {
    dao::Recordset* rs = source_.Recordset();
    bool row = rs && !rs->Eof() && !rs->Bof();
    for (Binding& binding : bindings_) {
        dao::Value value = row ? rs->Fields(binding.dataField).GetValue() : dao::Value();
        if (auto* box = dynamic_cast<CheckBox*>(binding.control))
            box->SetValue(!value.IsNull() && !value.IsEmpty() && value.AsBoolean() ? checkvalue::Checked
                                                                                   : checkvalue::Unchecked);
        else
            static_cast<TextBox*>(binding.control)->SetText(value.Text());
        binding.shown = ControlValue(*binding.control);
    }
}

void Data::UpdateRecord() {
    dao::Recordset* rs = source_.Recordset();
    if (!rs || rs->Eof() || rs->Bof()) return;
    std::vector<Binding*> changed;
    for (Binding& binding : bindings_)
        if (ControlValue(*binding.control) != binding.shown) changed.push_back(&binding);
    if (changed.empty()) return;
    source_.Write([&](dao::Recordset& record) {
        record.Edit();
        for (Binding* binding : changed) {
            if (auto* box = dynamic_cast<CheckBox*>(binding->control))
                record.Fields(binding->dataField) = dao::Value(box->Value() == checkvalue::Checked);
            else
                record.Fields(binding->dataField) = dao::Value(ControlValue(*binding->control));
        }
        record.Update();
    });
    for (Binding* binding : changed) binding->shown = ControlValue(*binding->control);
}

// The form unloads: what changed is written (a failure goes to the error report, as the data
// control's own), and the connection closes.
void Data::FormUnloaded() {
    vb::ErrorTrap trap(DisplayName(), "Unload");
    trap([&] { UpdateRecord(); });
    source_.Close();
}

}  // namespace ui
