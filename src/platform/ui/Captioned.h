#pragma once
// The base of the controls that show a caption (Label, CommandButton, CheckBox, OptionButton,
// Frame); "&" marks the access key, as in VB.
#include "platform/ui/Control.h"

namespace ui {

class Captioned : public Control {
public:
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

    std::string Describe() const override;
    void CopyDesign(const Control& from) override;

protected:
    // Called after the caption changed (a label raises Change).
    virtual void CaptionChanged() {}

private:
    std::string caption_;
};

}  // namespace ui
