/*
 * Keeps a bounded list of message lines and two counters whose captions are their only storage.
 * ValueSet and ValueIncrement find a counter by its tooltip through ForCounter, while AddItem
 * trims the list after an insertion. A click on the list is passed on as the control's own
 * OnClick.
 */
#include "host/ctlMessages.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PropertyBag.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {
constexpr int CounterCount = 2;
constexpr double CounterWidth = 495;
constexpr double CounterHeight = 255;
constexpr double CounterMargin = 120;
constexpr double CounterTops[CounterCount] = {120, 480};
// These texts are both the tooltips and the keys callers pass as sDescription, so changing one
// here means changing its callers too.
const char* const CounterKeys[CounterCount] = {"Calls to MenuHook", "Keystrokes saved"};

void AddCounter(ui::ControlHost& host, int index) {
    ui::Label& counter = host.AddElement<ui::Label>("lblStats", index);
    counter.SetBorderStyle(1);
    counter.SetAlignment(2);
    counter.SetBackColor(ui::color::WindowBackground);
    counter.Move(6585, CounterTops[index], CounterWidth, CounterHeight);
    counter.SetToolTipText(CounterKeys[index]);
    counter.SetCaption("0");
}
}  // namespace

ctlMessages::ctlMessages() : UserControl("ctlMessages"), lstMessages(Add<ui::ListBox>("lstMessages")) {
    SetDefaultSize(7200, 1830);
    lstMessages.Move(0, 0, 6360, 1830);
    for (int index = 0; index < CounterCount; ++index) AddCounter(*this, index);
    lstMessages.OnClick.Connect([this] { OnClick(); });
}

ui::Label& ctlMessages::lblStats(int index) const { return Get<ui::Label>("lblStats", index); }

// The comparison is exact, including letter case. A description that matches no counter changes
// nothing and raises no error.
template <class Change>
void ctlMessages::ForCounter(const std::string& sDescription, Change&& change) {
    for (int index = 0; index < CounterCount; ++index) {
        ui::Label& counter = lblStats(index);
        if (counter.ToolTipText() == sDescription) change(counter);
    }
}

void ctlMessages::ValueSet(const std::string& sDescription, const std::string& sValue) {
    ForCounter(sDescription, [&](ui::Label& counter) { counter.SetCaption(sValue); });
}

void ctlMessages::ValueIncrement(const std::string& sDescription, const std::string& sValue) {
    ForCounter(sDescription, [&](ui::Label& counter) {
        // Val reads the leading number and gives 0 for text without one, so a caption of "12" and
        // a value of "3" make "15".
        counter.SetCaption(vb::CStr(vb::Val(counter.Caption()) + vb::Val(sValue)));
    });
}

void ctlMessages::AddItem(const std::string& Item, std::optional<int> Index) {
    lstMessages.AddItem(Item, Index.value_or(-1));
    if (lstMessages.ListCount() <= MaxLines) return;
    bool addedFirst = lstMessages.NewIndex() == 0;
    lstMessages.RemoveItem(addedFirst ? lstMessages.ListCount() - 1 : 0);
}

std::string ctlMessages::Text() const { return lstMessages.Text(); }

// The loop stops at the first match. Without a match found stays -1, which clears the selection.
void ctlMessages::SetText(const std::string& text) {
    int found = -1;
    for (int index = 0; index < lstMessages.ListCount() && found < 0; ++index)
        if (vb::StrComp(lstMessages.List(index), text, vb::CompareMethod::Text) == 0) found = index;
    // Skipping an unchanged selection avoids setting off whatever the list does when its selection
    // is set.
    if (found != lstMessages.ListIndex()) lstMessages.SetListIndex(found);
    PropertyChanged("Text");
}

void ctlMessages::Clear() { lstMessages.Clear(); }

void ctlMessages::Resize() {
    double counterWidth = lblStats(0).Width();
    // The 240 is one CounterMargin on each side of the counters. At width 7200 the list gets 6465
    // and the counters start at 6585, leaving 120 between them and 120 at the right edge.
    lstMessages.SetWidth(std::max(0.0, ScaleWidth() - (counterWidth + 240)));
    lstMessages.SetHeight(ScaleHeight());
    for (int index = 0; index < CounterCount; ++index) {
        ui::Label& counter = lblStats(index);
        counter.SetLeft(ScaleWidth() - counter.Width() - CounterMargin);
    }
}

// The stored text can only select a line already in the list; it does not add one.
void ctlMessages::ReadProperties(const ui::PropertyBag& bag) { SetText(bag.ReadText("Text", "")); }

void ctlMessages::WriteProperties(ui::PropertyBag& bag) const {
    bag.WriteProperty("Text", Text(), std::string());
}

}  // namespace qv
