#pragma once
// The document object a tool window hosts, as the IDE sees it: the IDE tells it when its window
// becomes visible and when it is hidden (a user document's Show and Hide), and when the window
// is closed for good.
namespace vbide {

class ToolWindowDocument {
public:
    virtual ~ToolWindowDocument() = default;
    // The window has just become visible (it was hidden).
    virtual void WindowShown() = 0;
    // The window has just been hidden (it was visible); also before it is closed while visible.
    virtual void WindowHidden() = 0;
};

}  // namespace vbide
