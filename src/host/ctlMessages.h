#pragma once
// The debug log of the tool window's "&Messages" tab: a list of lines and two counters beside it,
// each counter addressed by its tooltip ("Calls to MenuHook", "Keystrokes saved").
//
// The list keeps at most MaxLines lines: adding one more drops the line at the other end of the
// list from where the new one went, so a long day of work keeps the newest lines and nothing
// grows without bound.
#include <optional>
#include <string>

#include "platform/ui/Event.h"
#include "platform/ui/UserControl.h"

namespace ui {
class Label;
class ListBox;
}  // namespace ui

namespace qv {

class ctlMessages : public ui::UserControl {
public:
    static constexpr int MaxLines = 5000;

    ctlMessages();

    // Sets the caption of each counter whose tooltip is exactly sDescription.
    void ValueSet(const std::string& sDescription, const std::string& sValue);
    // Adds the number sValue starts with to each such counter's number.
    void ValueIncrement(const std::string& sDescription, const std::string& sValue);
    // Inserts Item before line Index (from 0), or appends it when Index is left out; an Index
    // that is no place in the list raises 5.
    void AddItem(const std::string& Item, std::optional<int> Index = std::nullopt);
    // The current line, "" when none is; setting it selects the first line of that text
    // (ignoring letter case), or none.
    std::string Text() const;
    void SetText(const std::string& text);
    void Clear();

    ui::Event<> OnClick;

    ui::ListBox& lstMessages;
    ui::Label& lblStats(int index) const;

protected:
    void Resize() override;
    void ReadProperties(const ui::PropertyBag& bag) override;
    void WriteProperties(ui::PropertyBag& bag) const override;

private:
    template <class Change>
    void ForCounter(const std::string& sDescription, Change&& change);
};

}  // namespace qv
