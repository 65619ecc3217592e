/*
 * Keeps the combo's selected item and its editable text in step. The user's choice passes the
 * usable and lock checks and then takes the same path as a selection from code, while typed or
 * assigned text leaves the selection as it is.
 */
#include "platform/ui/ImageCombo.h"

#include "platform/ui/Errors.h"
#include "platform/ui/FormRenderer.h"
#include "platform/ui/Keys.h"

namespace ui {

ImageCombo::ImageCombo() {
    SetDefaultColors(color::WindowBackground, color::WindowText);
    SetDefaultSize(1215, 330);
    // The owner set here is what SetSelectedItem checks. An item about to go is dropped from the
    // selection, so selected_ does not dangle.
    items_.Watch([this](ComboItem& item) { item.owner_ = this; },
                 [this](ComboItem& item) {
                     if (selected_ == &item) selected_ = nullptr;
                 });
}

void ImageCombo::SetSelectedItem(ComboItem* item) {
    if (item && item->owner_ != this) Raise(err::InvalidPropertyValue);
    if (item == selected_) return;
    selected_ = item;
    // Written straight to edit_ rather than through SetText, so a selection raises Click without
    // Change. A null item empties the text.
    edit_.SetText(item ? item->Text() : std::string());
    OnClick();
}

void ImageCombo::SetText(std::string text) {
    if (text == edit_.Text()) return;
    edit_.SetText(std::move(text));
    OnChange();
}

void ImageCombo::ChooseItem(ComboItem& item) {
    if (Usable() && !locked_) SetSelectedItem(&item);
}

bool ImageCombo::TypeCharacter(int keyAscii) {
    if (locked_) return true;
    std::string before = edit_.Text();
    if (keyAscii == key::Back)
        edit_.Backspace();
    else if (keyAscii >= 32 && keyAscii <= 255)
        edit_.Type(static_cast<char>(keyAscii), 0);
    // Backspace in an empty text changes nothing, so it raises no Change.
    if (edit_.Text() != before) OnChange();
    return true;
}

std::string ImageCombo::Describe() const { return Quoted(Text()); }

std::vector<std::string> ImageCombo::DescribeItems() const {
    std::vector<std::string> lines;
    for (const auto& item : items_)
        lines.push_back((item.get() == selected_ ? "* " : "  ") +
                        std::string(static_cast<size_t>(item->Indentation()) * 2, ' ') +
                        item->Text());
    return lines;
}

}  // namespace ui
