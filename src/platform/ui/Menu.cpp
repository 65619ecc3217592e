/*
 * Links menus into a tree through parent pointers and finds a menu's entries by scanning the
 * host's controls, so no separate child list has to be kept in step.
 */
#include "platform/ui/Menu.h"

#include "platform/ui/ControlHost.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Prompts.h"

namespace ui {

void Menu::SetParentMenu(Menu* parent) {
    // Walking up from the new parent also catches the menu itself. Since loops are refused here,
    // the walk ends.
    for (const Menu* m = parent; m; m = m->parent_)
        if (m == this) Raise(err::InvalidPropertyValue);
    if (parent && &parent->Host() != &Host()) Raise(err::InvalidPropertyValue);
    parent_ = parent;
}

std::vector<Menu*> Menu::Entries() const {
    std::vector<Menu*> entries;
    for (Control* control : Host().Controls()) {
        auto* menu = dynamic_cast<Menu*>(control);
        if (menu && menu->parent_ == this) entries.push_back(menu);
    }
    return entries;
}

void Menu::Choose() {
    if (Enabled()) OnClick();
}

void Menu::PopUp() {
    // Click comes first so that its handler can still change the entries before they are
    // collected.
    OnClick();
    PopupMenuQuestion question{Caption(), {}};
    std::vector<Menu*> choices;
    for (Menu* entry : Entries()) {
        if (!entry->Visible() || !entry->Enabled() || entry->IsSeparator()) continue;
        // choices and captions grow together, so the answer indexes both. With Open, a separator
        // and Exit, answer 1 means Exit.
        choices.push_back(entry);
        question.captions.push_back(entry->Caption());
    }
    std::optional<size_t> chosen = CurrentPrompts().PopupMenu(question);
    if (chosen && *chosen < choices.size()) choices[*chosen]->Choose();
}

}  // namespace ui
