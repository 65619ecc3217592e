#include "app/ControlActions.h"

#include "app/CommandLine.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlHost.h"
#include "platform/ui/ListControl.h"
#include "platform/ui/Tab.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace app {

namespace {

[[noreturn]] void Refuse(const ui::Control& control, const std::string& what) {
    vb::Raise(vb::err::InvalidProcedureCall,
              control.DisplayName() + " (" + control.TypeName() + ") cannot " + what + ".");
}


// The position of `item` in the list: its text (any letter case) first, else a number.
int ItemPosition(const ui::ListControl& list, const std::string& item) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (vb::StrComp(list.List(i), item, vb::CompareMethod::Text) == 0) return i;
    if (auto position = CommandLine::Number(item); position && *position < list.ListCount())
        return static_cast<int>(*position);
    vb::Raise(vb::err::InvalidProcedureCall,
              list.DisplayName() + " has no item \"" + item + "\".");
}

// The tab whose caption is `item` (with or without its "&", any letter case), else a position.
ui::Tab& TabOf(ui::TabStrip& strip, const std::string& item) {
    for (int i = 1; i <= strip.Tabs().Count(); ++i) {
        ui::Tab& tab = strip.Tabs().Item(i);
        if (CommandLine::SameCaption(tab.Caption(), item)) return tab;
    }
    if (auto position = CommandLine::Number(item); position && *position >= 1 && *position <= strip.Tabs().Count())
        return strip.Tabs().Item(static_cast<int>(*position));
    vb::Raise(vb::err::InvalidProcedureCall, strip.DisplayName() + " has no tab \"" + item + "\".");
}

}  // namespace

void ControlActions::ChooseTab(ui::TabStrip& strip, const std::string& item) {
    strip.ClickTab(TabOf(strip, item));
}

ui::Control& ControlActions::Find(ui::ControlHost& host, const std::string& reference) {
    std::string name = reference;
    int index = ui::NoIndex;
    size_t open = reference.find('(');
    if (open != std::string::npos && reference.back() == ')') {
        name = reference.substr(0, open);
        std::string number = reference.substr(open + 1, reference.size() - open - 2);
        index = static_cast<int>(CommandLine::WholeNumber(number, "A control index"));
    }
    for (ui::Control* control : host.Controls())
        if (vb::StrComp(control->Name(), name, vb::CompareMethod::Text) == 0 &&
            (index == ui::NoIndex || control->Index() == index))
            return *control;
    vb::Raise(vb::err::InvalidProcedureCall, "There is no control \"" + reference + "\".");
}

void ControlActions::SetText(ui::Control& control, const std::string& text) {
    if (auto* box = dynamic_cast<ui::TextBox*>(&control)) {
        if (box->Locked()) Refuse(control, "be edited: it is locked");
        box->SetText(text);
    } else if (auto* combo = dynamic_cast<ui::ComboBox*>(&control)) {
        combo->SetText(text);
    } else {
        Refuse(control, "take a text");
    }
}

void ControlActions::Click(ui::Control& control) {
    if (!control.Usable()) Refuse(control, "be clicked: it is disabled or hidden");
    control.Click();
}

void ControlActions::Choose(ui::Control& control, const std::string& item) {
    if (auto* strip = dynamic_cast<ui::TabStrip*>(&control)) return ChooseTab(*strip, item);
    auto* list = dynamic_cast<ui::ListControl*>(&control);
    if (!list) Refuse(control, "choose an item");
    int position = ItemPosition(*list, item);
    if (auto* combo = dynamic_cast<ui::ComboBox*>(list))
        combo->ChooseItem(position);
    else
        list->SetListIndex(position);
}

void ControlActions::Check(ui::Control& control, const std::string& value) {
    auto* box = dynamic_cast<ui::CheckBox*>(&control);
    if (!box) Refuse(control, "be checked");
    if (value != "0" && value != "1" && value != "2")
        vb::Raise(vb::err::InvalidProcedureCall, "A check value is 0, 1 or 2.");
    box->SetValue(std::stoi(value));
}

}  // namespace app
