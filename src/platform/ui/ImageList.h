#pragma once
// VB's ImageList: keyed pictures that other controls name by index or key. It is never shown.
#include "platform/ui/Control.h"
#include "platform/ui/KeyedList.h"
#include "platform/ui/ListImage.h"

namespace ui {

class ImageList : public Control {
public:
    std::string TypeName() const override { return "ImageList"; }
    bool HasTabIndex() const override { return false; }
    bool Rendered() const override { return false; }

    KeyedList<ListImage>& ListImages() { return images_; }
    const KeyedList<ListImage>& ListImages() const { return images_; }
    // The size of every picture, in pixels; fixed once pictures are in (380 then).
    int ImageWidth() const { return imageWidth_; }
    void SetImageWidth(int width);
    int ImageHeight() const { return imageHeight_; }
    void SetImageHeight(int height);
    long MaskColor() const { return maskColor_; }
    void SetMaskColor(long color);
    bool UseMaskColor() const { return useMaskColor_; }
    void SetUseMaskColor(bool use) { useMaskColor_ = use; }

    // The picture an icon property names: a key, or an index written in digits.
    const ListImage* Named(const std::string& keyOrIndex) const;

private:
    void CheckResizable(int size) const;

    KeyedList<ListImage> images_;
    int imageWidth_ = 16;
    int imageHeight_ = 16;
    long maskColor_ = 0xC0C0C0L;
    bool useMaskColor_ = true;
};

}  // namespace ui
