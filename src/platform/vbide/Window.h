#pragma once
// A window of the IDE: the main window, a code window, a designer. Headless: it has a caption,
// a visible state, a window class and a handle number, and it can take the keyboard focus,
// which the IDE object records.
#include <string>

#include "platform/vbide/Enums.h"

namespace vbide {

class VBE;

class Window {
public:
    Window(VBE* vbe, WindowType type, std::string caption, std::string className);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    // Shows the window and gives it the keyboard focus.
    void SetFocus();
    long HWnd() const { return hWnd_; }
    const std::string& ClassName() const { return className_; }
    WindowType Type() const { return type_; }

private:
    VBE* vbe_;
    WindowType type_;
    std::string caption_;
    std::string className_;
    bool visible_ = false;
    long hWnd_;
};

}  // namespace vbide
