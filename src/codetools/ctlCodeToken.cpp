/*
 * A tab strip with two list boxes laid over it, one for each tab. tokenType_ picks the fixed token
 * set through TokensOf, while the variable list comes from the current naming convention. Refresh,
 * also run by SetTokenType, fills the lists, and tabInsert_Click places and shows the chosen one.
 * A double-click in either list ends in List_DblClick, which raises OnTokenClick for C++ listeners
 * and, through the member table, for late-bound ones.
 */
#include "codetools/ctlCodeToken.h"

#include <algorithm>

#include "naming/basNaming.h"
#include "naming/clsNaming.h"
#include "platform/ui/Tab.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

constexpr const char* TokenTypeProperty = "TokenType";
// The lists lie over the strip below its tab row.
constexpr double TabRowHeight = 380;

}  // namespace

// Types 1 and 2 share one list. The empty list for other values is what lets Refresh tell that
// there is nothing to fill.
const std::vector<std::string>& ctlCodeToken::TokensOf(long tokenType) {
    static const std::vector<std::string> codeInsert = {"$PROC$", "$PROCTYPE$", "$MODULE$",
                                                        "$USER$", "$COMPANY$",  "$DATE$"};
    static const std::vector<std::string> control = {"$CONTROL$", "$PROPERTY$", "$VARIABLE$", "$PROGID$"};
    static const std::vector<std::string> none;
    switch (tokenType) {
    case 0: return codeInsert;
    case 1:
    case 2: return control;
    default: return none;
    }
}

ctlCodeToken::ctlCodeToken()
    : ui::UserControl("ctlCodeToken"),
      tabInsert(Add<ui::TabStrip>("tabInsert")),
      lstToken(Add<ui::ListBox>("lstToken")),
      lstVariable(Add<ui::ListBox>("lstVariable")),
      members_(DeclareMembers()) {
    SetDefaultSize(4800, 3600);
    tabInsert.Tabs().Add(0, "", "&Tokens");
    tabInsert.Tabs().Add(0, "", "&Variables");
    tabInsert.Move(0, 0, 4455, 1275);
    lstToken.SetOLEDragMode(ui::dragmode::Automatic);
    ListFill(lstToken, TokensOf(0));
    lstVariable.SetSorted(true);
    lstVariable.SetVisible(false);
    tabInsert.OnClick.Connect([this] { tabInsert_Click(); });
    lstToken.OnDblClick.Connect([this] { List_DblClick(lstToken, false); });
    lstVariable.OnDblClick.Connect([this] { List_DblClick(lstVariable, true); });
}

vb::MemberTable ctlCodeToken::DeclareMembers() {
    vb::MemberTable table;
    table.Property(TokenTypeProperty, [this] { return vb::Value(tokenType_); },
                   [this](const vb::Value& v) { SetTokenType(v.Long()); })
        .Method("Refresh", 0, 0, [this](std::vector<vb::Value>&) {
            Refresh();
            return vb::Value();
        })
        .Event("TokenClick", [this](vb::MemberTable::Sink sink) {
            // The sink is connected to the same C++ event, so late-bound listeners get the token
            // and the flag as two Values.
            OnTokenClick.Connect([sink](const std::string& token, bool isVariable) {
                sink({vb::Value(token), vb::Value(isVariable)});
            });
        });
    return table;
}

void ctlCodeToken::ListFill(ui::ListBox& list, const std::vector<std::string>& texts) {
    list.Clear();
    for (const std::string& text : texts) list.AddItem(text);
}

void ctlCodeToken::Refresh() {
    vb::ErrorTrap trap("ctlCodeToken", "Refresh");
    trap.Ignore([&] { lstVariable.Clear(); });
    // The list was emptied in a step of its own, so when the naming convention cannot be had here,
    // no types of an earlier one remain.
    trap.Ignore([&] { ListFill(lstVariable, basNaming::CurrentNaming().VariableList); });
    trap.Ignore([&] {
        if (!TokensOf(tokenType_).empty()) ListFill(lstToken, TokensOf(tokenType_));
    });
}

void ctlCodeToken::SetTokenType(long tokenType) {
    tokenType_ = tokenType;
    // The lists are rebuilt from tokenType_, so it must be stored before this call.
    Refresh();
    PropertyChanged(TokenTypeProperty);
}

void ctlCodeToken::InitProperties() { tokenType_ = 0; }

// Only the stored type is read; the lists follow at the next Refresh.
void ctlCodeToken::ReadProperties(const ui::PropertyBag& bag) { tokenType_ = bag.ReadLong(TokenTypeProperty, 0); }

void ctlCodeToken::WriteProperties(ui::PropertyBag& bag) const { bag.WriteProperty(TokenTypeProperty, tokenType_, 0L); }

void ctlCodeToken::Resize() {
    vb::ErrorTrap trap("ctlCodeToken", "UserControl_Resize");
    trap.Ignore([&] { tabInsert.Move(0, 0, ScaleWidth(), ScaleHeight()); });
    trap.Ignore([&] { tabInsert_Click(); });
}

// The list of the chosen tab lies over the strip below its tab row; the other is hidden.
void ctlCodeToken::tabInsert_Click() {
    ui::Tab* tab = tabInsert.SelectedItem();
    if (!tab) return;
    // Tab indexes count from 1 in the order the tabs were added, so 2 is "&Variables".
    ui::ListBox& chosen = tab->Index() == 2 ? lstVariable : lstToken;
    // A strip lower than its tab row, say 300 against 380, gives the list height 0 instead of -80.
    chosen.Move(tabInsert.Left(), tabInsert.Top() + TabRowHeight, tabInsert.Width(),
                std::max(0.0, tabInsert.Height() - TabRowHeight));
    chosen.SetVisible(true);
    chosen.ZOrder(0);
    lstToken.SetVisible(&chosen == &lstToken);
    lstVariable.SetVisible(&chosen == &lstVariable);
}

void ctlCodeToken::List_DblClick(ui::ListBox& list, bool isVariable) {
    if (list.ListIndex() == -1) return;
    OnTokenClick(list.List(list.ListIndex()), isVariable);
}

}  // namespace qv
