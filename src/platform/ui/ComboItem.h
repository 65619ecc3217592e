#pragma once
// An entry of an image combo (ComboItems): its text, pictures (an image list's index or key, as
// text) and indentation.
#include "platform/ui/KeyedList.h"

namespace ui {

class ImageCombo;

class ComboItem : public KeyedItem {
public:
    void Init(std::string text, std::string image = {}, std::string selImage = {},
              int indentation = 0);

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& Image() const { return image_; }
    void SetImage(std::string image) { image_ = std::move(image); }
    const std::string& SelImage() const { return selImage_; }
    void SetSelImage(std::string image) { selImage_ = std::move(image); }
    int Indentation() const { return indentation_; }
    void SetIndentation(int indentation);
    bool Selected() const;
    // Selecting from code selects as the user's choice does (raising Click).
    void SetSelected(bool selected);

private:
    friend class ImageCombo;
    ImageCombo* owner_ = nullptr;
    std::string text_;
    std::string image_;
    std::string selImage_;
    int indentation_ = 0;
};

}  // namespace ui
