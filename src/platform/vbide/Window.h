#pragma once
// A window of the IDE: the main window, a code window, a designer. Headless: it has a caption,
// a visible state, a window class, a handle number and an owner, and it can take the keyboard
// focus. Every window of an IDE is in that IDE's window registry while it exists. A tool window
// tells the document it hosts when it is shown and hidden.
#include <memory>
#include <string>

#include "platform/vbide/Enums.h"

namespace vbide {

class ToolWindowDocument;
class VBE;
class WindowRegistry;

class Window {
public:
    Window(VBE* vbe, WindowType type, std::string caption, std::string className);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    bool Visible() const { return visible_; }
    // Showing a window brings it to the front. A change of visibility is told to the hosted
    // document after the window has taken its new state.
    void SetVisible(bool visible);
    // Brings the window to the front of the Z order.
    void BringToTop();
    // The handle of the window that owns it, 0 for none.
    long Owner() const { return owner_; }
    void SetOwner(long owner) { owner_ = owner; }
    // Shows the window and gives it the keyboard focus.
    void SetFocus();
    long HWnd() const { return hWnd_; }
    const std::string& ClassName() const { return className_; }
    WindowType Type() const { return type_; }
    // The document the window hosts (tool windows); none by default.
    ToolWindowDocument* Document() const { return document_; }
    void SetDocument(ToolWindowDocument* document) { document_ = document; }

private:
    VBE* vbe_;
    WindowType type_;
    std::string caption_;
    std::string className_;
    bool visible_ = false;
    long hWnd_;
    long owner_ = 0;
    ToolWindowDocument* document_ = nullptr;
    std::weak_ptr<WindowRegistry> registry_;
};

}  // namespace vbide
