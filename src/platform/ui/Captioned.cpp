/*
 * Stores a caption and tells derived controls through CaptionChanged only when the text really
 * differs.
 */
#include "platform/ui/Captioned.h"

#include "platform/ui/FormRenderer.h"

namespace ui {

void Captioned::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    CaptionChanged();
}

std::string Captioned::Describe() const { return Quoted(caption_); }

}  // namespace ui

namespace ui {

void Captioned::CopyDesign(const Control& from) {
    Control::CopyDesign(from);
    // Assigned directly, so copying a design never calls CaptionChanged; a source without a
    // caption leaves this one alone.
    if (auto* captioned = dynamic_cast<const Captioned*>(&from)) caption_ = captioned->caption_;
}

}  // namespace ui
