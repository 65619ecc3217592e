#include "platform/ui/Data.h"

#include <exception>

#include "platform/dao/Recordset.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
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

void Data::Bind(ComboBox& list, std::string dataField) {
    bindings_.push_back(Binding{&list, std::move(dataField), ControlValue(list)});
}

// A bound control's value as text: a text box's text, a check box's value, the text of the
// entry a list shows ("" for none).
std::string Data::ControlValue(const Control& control) {
    if (auto* box = dynamic_cast<const CheckBox*>(&control)) return std::to_string(box->Value());
    if (auto* list = dynamic_cast<const ComboBox*>(&control))
        return list->ListIndex() < 0 ? std::string() : list->List(list->ListIndex());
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
        else if (auto* list = dynamic_cast<ComboBox*>(binding.control))
            ShowEntry(*list, value.IsNull() ? std::string() : value.Text());
        else
            static_cast<TextBox*>(binding.control)->SetText(value.Text());
        binding.shown = ControlValue(*binding.control);
    }
}

// Chooses the entry whose text is `text` exactly; none when no entry has it.
void Data::ShowEntry(ComboBox& list, const std::string& text) {
    int found = -1;
    for (int i = 0; i < list.ListCount() && found < 0; ++i)
        if (list.List(i) == text) found = i;
    list.SetListIndex(found);
}

void Data::UpdateControls() {
    if (source_.Recordset()) ShowRow();
}

template <class Step>
void Data::MoveTo(Step&& step) {
    dao::Recordset* rs = source_.Recordset();
    if (!rs) return;
    UpdateRecord();
    step(*rs);
    ShowRow();
}

void Data::FindFirst(const std::string& criteria) {
    MoveTo([&](dao::Recordset& rs) {
        std::string before = rs.Eof() || rs.Bof() ? std::string() : rs.Bookmark();
        rs.FindFirst(criteria);
        if (rs.NoMatch() && !before.empty()) rs.SetBookmark(before);
    });
}

void Data::MoveFirst() {
    MoveTo([](dao::Recordset& rs) {
        if (rs.RecordCount() > 0) rs.MoveFirst();
    });
}

void Data::MoveLast() {
    MoveTo([](dao::Recordset& rs) {
        if (rs.RecordCount() > 0) rs.MoveLast();
    });
}

void Data::MovePrevious() {
    MoveTo([](dao::Recordset& rs) {
        if (rs.Bof()) return;
        rs.MovePrevious();
        if (rs.Bof()) rs.MoveFirst();
    });
}

void Data::MoveNext() {
    MoveTo([](dao::Recordset& rs) {
        if (rs.Eof()) return;
        rs.MoveNext();
        if (rs.Eof()) rs.MoveLast();
    });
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
