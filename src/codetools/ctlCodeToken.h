#pragma once
// The token picker under the code boxes of the snippet setup dialogs: on the "&Tokens" tab the
// tokens of one snippet kind, on the "&Variables" tab the variable types of the naming
// convention (sorted). A double-click on a row raises TokenClick with its text and whether it is
// a variable type; a token can also be dragged out of its list as plain text (the variable list
// offers no drag).
//
// TokenType chooses the token set: 0 code insert (the default), 1 control code, 2 quick code;
// any other value leaves the token list as it is. Until the first Refresh the token list holds
// the code-insert set and the variable list is empty. Refresh never reports: a step that fails
// is passed over (no convention loaded leaves the variable list empty).
#include <string>

#include "platform/ui/ListBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/UserControl.h"
#include "platform/vb/LateBound.h"

namespace qv {

class ctlCodeToken : public ui::UserControl, public vb::LateBound {
public:
    ctlCodeToken();

    // The list each TokenType shows; empty for a type without one.
    static const std::vector<std::string>& TokensOf(long tokenType);

    void Refresh();
    long TokenType() const { return tokenType_; }
    // Stores the type, refreshes at once and marks the property changed.
    void SetTokenType(long tokenType);

    const vb::MemberTable& Members() const override { return members_; }

    ui::TabStrip& tabInsert;
    ui::ListBox& lstToken;
    ui::ListBox& lstVariable;

    // sToken, bIsVariable
    ui::Event<const std::string&, bool> OnTokenClick;

protected:
    void InitProperties() override;
    void ReadProperties(const ui::PropertyBag& bag) override;
    void WriteProperties(ui::PropertyBag& bag) const override;
    void Resize() override;

private:
    vb::MemberTable DeclareMembers();
    static void ListFill(ui::ListBox& list, const std::vector<std::string>& texts);
    void tabInsert_Click();
    void List_DblClick(ui::ListBox& list, bool isVariable);

    long tokenType_ = 0;
    vb::MemberTable members_;
};

}  // namespace qv
