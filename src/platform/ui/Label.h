#pragma once
// VB's Label: a caption that cannot take the focus. Change is raised when the caption changes.
#include "platform/ui/Captioned.h"

namespace ui {

class Label : public Captioned {
public:
    Label();
    std::string TypeName() const override { return "Label"; }

    // 0 left, 1 right, 2 centre; others raise 380.
    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);
    // With AutoSize on, the label takes the size of its caption (Font's TextWidth).
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap) { wordWrap_ = wordWrap; }
    // 0 transparent, 1 opaque; others raise 380.
    int BackStyle() const { return backStyle_; }
    void SetBackStyle(int style);
    // 0 none, 1 fixed single; others raise 380.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);

    Event<> OnChange;

protected:
    void CaptionChanged() override;

private:
    void FitToCaption();

    int alignment_ = 0;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    int backStyle_ = 1;
    int borderStyle_ = 0;
};

}  // namespace ui
