/*
 * Carries out on a dialog's controls what a person would do with mouse and keyboard. A reference
 * is first resolved to a control; the action then finds out by dynamic casts what kind of control
 * it has, resolves an item or part by its text or position, and calls the control's own methods or
 * sends it mouse events. Anything that does not fit is raised as error 5 with a message naming the
 * control or the word at fault. Items are resolved before the control is touched, so a mistyped
 * item changes nothing.
 */
#include "app/ControlActions.h"

#include "app/CommandLine.h"
#include "host/FlatButtonList.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlHost.h"
#include "platform/ui/Form.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListControl.h"
#include "platform/ui/ListView.h"
#include "platform/ui/OleDrag.h"
#include "platform/ui/ScaledControl.h"
#include "platform/ui/Tab.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UpDown.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Value.h"

namespace app {

namespace {

// `what` completes the sentence "... cannot ...", so it has to start with a verb, as in "be
// checked". Because this never returns, callers may use a cast pointer right after refusing the
// null case.
[[noreturn]] void Refuse(const ui::Control& control, const std::string& what) {
    vb::Raise(vb::err::InvalidProcedureCall,
              control.DisplayName() + " (" + control.TypeName() + ") cannot " + what + ".");
}


// The position of `item` in the list: its text (any letter case) first, else a number.
int ItemPosition(const ui::ListControl& list, const std::string& item) {
    // Text wins over position: in a list of "10", "1" and "20", the word 1 finds the second entry
    // by its text. Positions here count from 0, so a list of three takes 0 to 2.
    for (int i = 0; i < list.ListCount(); ++i)
        if (vb::StrComp(list.List(i), item, vb::CompareMethod::Text) == 0) return i;
    if (auto position = CommandLine::Number(item); position && *position < list.ListCount())
        return static_cast<int>(*position);
    vb::Raise(vb::err::InvalidProcedureCall,
              list.DisplayName() + " has no item \"" + item + "\".");
}

// The tab whose caption is `item` (with or without its "&", any letter case), else a position.
ui::Tab& TabOf(ui::TabStrip& strip, const std::string& item) {
    // Tabs count from 1, unlike the entries of a list control, so position 0 is refused. A caption
    // that is itself a number wins over the position.
    for (int i = 1; i <= strip.Tabs().Count(); ++i) {
        ui::Tab& tab = strip.Tabs().Item(i);
        if (CommandLine::SameCaption(tab.Caption(), item)) return tab;
    }
    if (auto position = CommandLine::Number(item); position && *position >= 1 && *position <= strip.Tabs().Count())
        return strip.Tabs().Item(static_cast<int>(*position));
    vb::Raise(vb::err::InvalidProcedureCall, strip.DisplayName() + " has no tab \"" + item + "\".");
}

// The entry of a list view or an image combo whose text is `item` (any letter case), else a
// 1-based position.
template <class Items>
auto& ItemOf(const ui::Control& owner, Items& items, const std::string& item) {
    for (int i = 1; i <= items.Count(); ++i)
        if (vb::StrComp(items.Item(i).Text(), item, vb::CompareMethod::Text) == 0) return items.Item(i);
    if (auto position = CommandLine::Number(item); position && *position >= 1 && *position <= items.Count())
        return items.Item(static_cast<int>(*position));
    vb::Raise(vb::err::InvalidProcedureCall, owner.DisplayName() + " has no item \"" + item + "\".");
}

// Saves callers from passing the collection; the three-argument template does the search, and the
// view serves only to name the owner in the error.
ui::ListItem& ItemOf(ui::ListView& view, const std::string& item) { return ItemOf(view, view.ListItems(), item); }

// The list-view column whose title is `item` (any letter case), else a 1-based position.
ui::ColumnHeader& ColumnOf(ui::ListView& view, const std::string& item) {
    for (int i = 1; i <= view.ColumnHeaders().Count(); ++i)
        if (vb::StrComp(view.ColumnHeaders().Item(i).Text(), item, vb::CompareMethod::Text) == 0)
            return view.ColumnHeaders().Item(i);
    if (auto position = CommandLine::Number(item); position && *position >= 1 && *position <= view.ColumnHeaders().Count())
        return view.ColumnHeaders().Item(static_cast<int>(*position));
    vb::Raise(vb::err::InvalidProcedureCall, view.DisplayName() + " has no column \"" + item + "\".");
}

// The point in the middle of `control`, in its own scale for a control with an inside of its
// own, else in its container's.
std::pair<double, double> Middle(ui::Control& control) {
    if (auto* scaled = dynamic_cast<ui::ScaledControl*>(&control))
        return {scaled->ScaleWidth() / 2, scaled->ScaleHeight() / 2};
    return {control.Width() / 2, control.Height() / 2};
}

double Coordinate(const std::string& word, const std::string& what) {
    vb::Value value = vb::Value::Parse(word);
    if (!value.IsNumber()) vb::Raise(vb::err::InvalidProcedureCall, what + " must be a number, not \"" + word + "\".");
    return value.Number();
}

void NeedUsable(ui::Control& control, const char* what) {
    if (!control.Usable()) Refuse(control, std::string(what) + ": it is disabled or hidden");
}

// A click on a list view's column header or on an arrow of a spinner ("up" or "down").
void ClickPart(ui::Control& control, const std::string& part) {
    // A list view takes any part as a column, so "up" on one looks for a column of that title. For
    // a control that is neither a list view nor a spinner, the null `spinner` skips both arrow
    // tests and ends in the error.
    NeedUsable(control, "be clicked");
    if (auto* view = dynamic_cast<ui::ListView*>(&control)) return view->ClickColumn(ColumnOf(*view, part));
    auto* spinner = dynamic_cast<ui::UpDown*>(&control);
    if (spinner && vb::LCase(part) == "up") return spinner->ClickUp();
    if (spinner && vb::LCase(part) == "down") return spinner->ClickDown();
    vb::Raise(vb::err::InvalidProcedureCall, control.DisplayName() + " has no part \"" + part + "\" to click.");
}

}  // namespace

void ControlActions::ChooseTab(ui::TabStrip& strip, const std::string& item) {
    strip.ClickTab(TabOf(strip, item));
}

namespace {

// Where a control was looked for, for the message that it is not there: the dialog, or the
// control (a tool-window tab's page, a user control) whose controls were searched.
std::string SearchedPlace(const ui::ControlHost& host) {
    if (auto* form = dynamic_cast<const ui::Form*>(&host)) return "dialog " + form->Name();
    if (auto* control = dynamic_cast<const ui::Control*>(&host)) {
        const ui::Form* form = control->ParentForm();
        // A control may have no parent form, in which case the message names the control alone.
        return control->DisplayName() + (form ? " of dialog " + form->Name() : "");
    }
    return "the current dialog";
}

ui::Control& FindOne(ui::ControlHost& host, const std::string& reference) {
    std::string name = reference;
    int index = ui::NoIndex;
    size_t open = reference.find('(');
    // For "cmdMove(2)" the parenthesis is at 7 and the length is 10, so the name is the first 7
    // characters and the index is the 10 - 7 - 2 = 1 character from 8, "2". Empty parentheses or a
    // non-number raise an error in `WholeNumber`.
    if (open != std::string::npos && reference.back() == ')') {
        name = reference.substr(0, open);
        std::string number = reference.substr(open + 1, reference.size() - open - 2);
        index = static_cast<int>(CommandLine::WholeNumber(number, "A control index"));
    }
    // Without an index the first control of that name wins, whatever its own index is. For a
    // control array, the order of `Controls` therefore decides which element a bare name reaches.
    for (ui::Control* control : host.Controls())
        if (vb::StrComp(control->Name(), name, vb::CompareMethod::Text) == 0 &&
            (index == ui::NoIndex || control->Index() == index))
            return *control;
    vb::Raise(vb::err::InvalidProcedureCall, "There is no control \"" + reference + "\" in " + SearchedPlace(host) + ".");
}

}  // namespace

// Each call resolves the part before the first dot and passes the rest to the control found:
// "ctlOption1.chkA(1)" finds ctlOption1 here, then chkA(1) among its controls. Without a dot,
// `substr` with `npos` takes the whole reference.
ui::Control& ControlActions::Find(ui::ControlHost& host, const std::string& reference) {
    size_t dot = reference.find('.');
    ui::Control& first = FindOne(host, reference.substr(0, dot));
    if (dot == std::string::npos) return first;
    auto* inner = dynamic_cast<ui::ControlHost*>(&first);
    if (!inner) vb::Raise(vb::err::InvalidProcedureCall, first.DisplayName() + " holds no controls.");
    return Find(*inner, reference.substr(dot + 1));
}

void ControlActions::SetText(ui::Control& control, const std::string& text) {
    if (auto* box = dynamic_cast<ui::TextBox*>(&control)) {
        if (box->Locked()) Refuse(control, "be edited: it is locked");
        box->SetText(text);
        // As after typing, the caret stands after the text.
        box->SetSelStart(static_cast<long>(text.size()));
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

// Accepts NAME or NAME:PART. In "tbrMain:Save" the colon is at 7, so tbrMain is the control and
// Save the key. What the part means depends on the control: a button or menu entry of a toolbar, a
// column of a list view, or an arrow of a spinner.
void ControlActions::Click(ui::ControlHost& host, const std::string& reference) {
    const size_t colon = reference.find(':');
    if (colon == std::string::npos) return Click(Find(host, reference));
    ui::Control& control = Find(host, reference.substr(0, colon));
    auto* toolbar = dynamic_cast<ui::Toolbar*>(&control);
    // `ClickPart` checks for itself that the control is usable, so the check below is needed only
    // for toolbars.
    if (!toolbar) return ClickPart(control, reference.substr(colon + 1));
    NeedUsable(control, "be clicked");
    const std::string key = reference.substr(colon + 1);
    // Buttons are searched before the menus that hang from them, so a key used by both reaches the
    // button.
    if (ui::Button* button = toolbar->Buttons().Find(key)) {
        if (!button->Enabled() || !button->Visible())
            vb::Raise(vb::err::InvalidProcedureCall, "The button \"" + key + "\" is disabled or hidden.");
        return toolbar->PressButton(*button);
    }
    // An entry can be reached only through its button, so both must be enabled and visible. The
    // button need not be opened first.
    for (const auto& button : toolbar->Buttons())
        if (ui::ButtonMenu* entry = button->ButtonMenus().Find(key)) {
            if (!button->Enabled() || !button->Visible() || !entry->Enabled() || !entry->Visible())
                vb::Raise(vb::err::InvalidProcedureCall, "The menu entry \"" + key + "\" is disabled or hidden.");
            return toolbar->ChooseButtonMenu(*entry);
        }
    vb::Raise(vb::err::InvalidProcedureCall, control.DisplayName() + " has no button or menu entry \"" + key + "\".");
}

// Each kind of control has its own call for a user's choice, so the specific kinds are tried first
// and the general list control last. An item that is not found raises an error before any of those
// calls is made.
void ControlActions::Choose(ui::Control& control, const std::string& item) {
    if (auto* strip = dynamic_cast<ui::TabStrip*>(&control)) return ChooseTab(*strip, item);
    if (auto* view = dynamic_cast<ui::ListView*>(&control)) return view->ClickItem(ItemOf(*view, item));
    if (auto* combo = dynamic_cast<ui::ImageCombo*>(&control))
        return combo->ChooseItem(ItemOf(*combo, combo->ComboItems(), item));
    auto* list = dynamic_cast<ui::ListControl*>(&control);
    if (!list) Refuse(control, "choose an item");
    int position = ItemPosition(*list, item);
    // A combo box is also a list control and would pass for a plain list; it gets its own
    // `ChooseItem` instead of a bare change of index.
    if (auto* combo = dynamic_cast<ui::ComboBox*>(list))
        combo->ChooseItem(position);
    else
        list->SetListIndex(position);
}

void ControlActions::Check(ui::Control& control, const std::string& value) {
    auto* box = dynamic_cast<ui::CheckBox*>(&control);
    if (!box) Refuse(control, "be checked");
    // Comparing the exact words keeps out forms such as "01" and means `stoi` below cannot fail.
    if (value != "0" && value != "1" && value != "2")
        vb::Raise(vb::err::InvalidProcedureCall, "A check value is 0, 1 or 2.");
    box->SetValue(std::stoi(value));
}

}  // namespace app

namespace app {

namespace {

// `KeyNames` lists this table and `Key` looks names up in it, so a key added here is both listed
// and accepted. The error text in `Key` spells the names out by hand and has to be changed along
// with it.
constexpr std::pair<const char*, int> kDialogKeys[] = {{"Enter", 13}, {"Escape", 27}, {"Tab", 9}, {"F1", 112}};

}  // namespace

std::vector<std::string> ControlActions::KeyNames() {
    std::vector<std::string> names;
    for (const auto& [name, code] : kDialogKeys) names.push_back(name);
    return names;
}

void ControlActions::Key(ui::Control& control, const std::string& name) {
    NeedUsable(control, "take a key");
    ui::Form* form = control.ParentForm();
    if (!form) Refuse(control, "take a key: it is on no form");
    for (const auto& [keyName, code] : kDialogKeys) {
        if (vb::StrComp(keyName, name, vb::CompareMethod::Text) != 0) continue;
        // The form is given only a key code, so the focus has to be on the control before the key
        // is sent. It moves only once the name has matched, so an unknown key leaves the focus
        // where it was.
        control.SetFocus();
        return form->SendKey(code);
    }
    vb::Raise(vb::err::InvalidProcedureCall, "A key in a dialog is Enter, Escape, Tab or F1, not \"" + name + "\".");
}

void ControlActions::DblClick(ui::Control& control, const std::string& item) {
    NeedUsable(control, "be double-clicked");
    // A list view takes the item along with the double-click. For other controls the item is
    // chosen first and the control double-clicked afterwards; with no item, the double-click goes
    // to the control as it stands.
    if (auto* view = dynamic_cast<ui::ListView*>(&control); view && !item.empty())
        return view->DoubleClickItem(ItemOf(*view, item));
    if (!item.empty()) Choose(control, item);
    control.DblClick();
}

void ControlActions::RightClick(ui::Control& control, const std::string& item) {
    NeedUsable(control, "be right-clicked");
    // The events are sent at the middle of the control even when an item is given; the item is
    // conveyed by clicking or choosing it beforehand, so it must come before the mouse events.
    auto [x, y] = Middle(control);
    if (auto* view = dynamic_cast<ui::ListView*>(&control); view && !item.empty()) {
        ui::ListItem& chosen = ItemOf(*view, item);
        view->ClickItem(chosen);
    } else if (!item.empty()) {
        Choose(control, item);
    }
    control.MouseDown(ui::mouse::Right, 0, x, y);
    control.MouseUp(ui::mouse::Right, 0, x, y);
}

// A control whose OLEDragMode is automatic starts an OLE drag of its selected text by itself.

void ControlActions::Drag(ui::Control& control, const std::string& item) {
    // With no item, an automatic control starts the drag itself and no mouse events are needed. In
    // other cases a list box is required, since the pointer has to be placed on one of its rows.
    if (item.empty() && control.OLEDragMode() == ui::dragmode::Automatic) {
        NeedUsable(control, "be dragged from");
        return ui::OleDrag::Start(control);
    }
    auto* list = dynamic_cast<ui::ListBox*>(&control);
    if (!list) Refuse(control, "start a drag from an item: it is no list box");
    NeedUsable(control, "be dragged from");
    int position = ItemPosition(*list, item);
    // Rows are counted from the first visible one, and the half puts the point in the middle of
    // the row: position 5 with `TopIndex` 3 gives 2.5 row heights. The next step scales this by
    // the ratio of the two heights, and skips the division when the height in twips is zero.
    double twips = (position - list->TopIndex() + 0.5) * ui::ListBox::ItemHeight;
    // In the container's units, as mouse events give positions.
    double y = list->HeightTwips() > 0 ? twips * list->Height() / list->HeightTwips() : twips;
    double x = list->Width() / 2;
    // The pointer first moves onto the row with no button held, so the control sees the move
    // before the press at the same point.
    control.MouseMove(0, 0, x, y);
    control.MouseDown(ui::mouse::Right, 0, x, y);
    control.MouseUp(ui::mouse::Right, 0, x, y);
}

void ControlActions::Press(ui::Control& control, const std::string& caption) {
    auto* list = dynamic_cast<qv::FlatButtonList*>(&control);
    if (!list) Refuse(control, "press a button: it is no flat button list");
    NeedUsable(control, "be pressed");
    // The list itself says where the button with this caption lies, and a left press and release
    // at that point go through the control's own mouse handling. No point means no such button,
    // and then no event is sent.
    auto point = list->ButtonPoint(caption);
    if (!point) vb::Raise(vb::err::InvalidProcedureCall, control.DisplayName() + " has no button \"" + caption + "\".");
    control.MouseDown(ui::mouse::Left, 0, point->x, point->y);
    control.MouseUp(ui::mouse::Left, 0, point->x, point->y);
}

void ControlActions::Mouse(ui::Control& control, const std::string& action, const std::string& button,
                           const std::string& x, const std::string& y) {
    // The three numbers are read before the action is looked at, so a bad number is reported ahead
    // of a bad action, and neither sends an event. The button value is passed on unchanged, with
    // no shift keys, and X and Y go to the control as given.
    long pressed = CommandLine::WholeNumber(button, "BUTTON");
    double atX = Coordinate(x, "X");
    double atY = Coordinate(y, "Y");
    if (vb::StrComp(action, "down", vb::CompareMethod::Text) == 0)
        control.MouseDown(static_cast<int>(pressed), 0, atX, atY);
    else if (vb::StrComp(action, "move", vb::CompareMethod::Text) == 0)
        control.MouseMove(static_cast<int>(pressed), 0, atX, atY);
    else if (vb::StrComp(action, "up", vb::CompareMethod::Text) == 0)
        control.MouseUp(static_cast<int>(pressed), 0, atX, atY);
    else
        vb::Raise(vb::err::InvalidProcedureCall, "A mouse action is down, move or up, not \"" + action + "\".");
}

}  // namespace app
