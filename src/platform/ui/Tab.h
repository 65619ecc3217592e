#pragma once
// A tab of a tab strip (Tabs): Caption, Key, Tag, Image, ToolTipText and Selected.
#include "platform/ui/KeyedList.h"

namespace ui {

class TabStrip;

class Tab : public KeyedItem {
public:
    void Init(std::string caption, std::string image = {});

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    const std::string& Image() const { return image_; }
    void SetImage(std::string image) { image_ = std::move(image); }
    const std::string& ToolTipText() const { return toolTip_; }
    void SetToolTipText(std::string text) { toolTip_ = std::move(text); }
    bool Selected() const;
    // Selecting a tab from code selects it as the user's click does (raising Click).
    void SetSelected(bool selected);

private:
    friend class TabStrip;
    TabStrip* owner_ = nullptr;
    std::string caption_;
    std::string image_;
    std::string toolTip_;
};

}  // namespace ui
