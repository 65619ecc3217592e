/*
 * Turns a user's press or menu choice on a toolbar button into value changes and events. Each
 * action first asks Pressable, so a button that can't be used changes no value and raises no
 * event. Values are settled before the click event, so its handlers read the new state.
 */
#include "platform/ui/Toolbar.h"

#include "platform/ui/FormRenderer.h"
#include "platform/ui/Prompts.h"

namespace ui {

bool Toolbar::Pressable(const Button& button) const {
    return Usable() && button.Enabled() && button.Visible() &&
           button.Style() != buttonstyle::Separator && button.Style() != buttonstyle::Placeholder;
}

// The group is found by position: from the pressed button back to the first group button of the
// run, then forward to its end. With group buttons at 3, 4 and 5, pressing 4 sets 4 to 1 and the
// others to 0.
void Toolbar::PressInGroup(Button& button) {
    auto isGroup = [](const Button& b) { return b.Style() == buttonstyle::ButtonGroup; };
    int first = button.Index();
    while (first > 1 && isGroup(buttons_.Item(first - 1))) --first;
    for (int i = first; i <= buttons_.Count() && isGroup(buttons_.Item(i)); ++i)
        buttons_.Item(i).SetValue(&buttons_.Item(i) == &button ? 1 : 0);
}

void Toolbar::PressButton(Button& button) {
    if (!Pressable(button)) return;
    if (button.Style() == buttonstyle::Check) button.SetValue(button.Value() ? 0 : 1);
    if (button.Style() == buttonstyle::ButtonGroup) PressInGroup(button);
    OnButtonClick(button);
}

void Toolbar::OpenButtonMenu(Button& button) {
    if (!Pressable(button) || button.Style() != buttonstyle::DropDown) return;
    // Raised before the entries are read, so a handler can still change what the menu offers.
    OnButtonDropDown(button);
    PopupMenuQuestion question{button.Caption().empty() ? button.Key() : button.Caption(), {}};
    std::vector<ButtonMenu*> choices;
    for (const auto& menu : button.ButtonMenus()) {
        if (!menu->Visible() || !menu->Enabled()) continue;
        // Grows in step with the captions, so the answer's index fits both: with the second of
        // three entries hidden, answer 1 is the third entry.
        choices.push_back(menu.get());
        question.captions.push_back(menu->Text());
    }
    std::optional<size_t> chosen = CurrentPrompts().PopupMenu(question);
    if (chosen && *chosen < choices.size()) OnButtonMenuClick(*choices[*chosen]);
}

void Toolbar::ChooseButtonMenu(ButtonMenu& menu) {
    Button* button = menu.Parent();
    if (button && Pressable(*button) && menu.Enabled() && menu.Visible()) OnButtonMenuClick(menu);
}

std::vector<std::string> Toolbar::DescribeItems() const {
    std::vector<std::string> lines;
    for (const auto& button : buttons_) {
        if (!button->Visible() || button->Style() == buttonstyle::Separator) continue;
        std::string line = (button->Value() ? "* " : "  ") + Quoted(button->Caption());
        line += " (" + button->Key() + ")";
        if (!button->Enabled()) line += " [disabled]";
        lines.push_back(line);
    }
    return lines;
}

}  // namespace ui
