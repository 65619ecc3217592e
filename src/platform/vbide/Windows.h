#pragma once
// The IDE's windows collection: its main window, code windows, designers and the tool windows
// add-ins create. A tool window hosts a document object made from its ProgID, as a registered
// ActiveX user document would be; the program registers the ProgIDs it provides. The window tells
// its document when it is shown and hidden; closing it hides it and destroys both.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vbide {

class AddIn;
class ToolWindowDocument;
class VBE;
class Window;

class Windows {
public:
    using DocumentFactory = std::function<std::shared_ptr<ToolWindowDocument>()>;

    explicit Windows(VBE* vbe) : vbe_(vbe) {}
    ~Windows();

    // Makes document objects of a ProgID creatable, for every IDE of the program.
    static void RegisterDocument(const std::string& progId, DocumentFactory factory);
    static void UnregisterDocument(const std::string& progId);

    // A new hidden tool window captioned `caption` for the add-in, hosting a new document object
    // of `progId`, which `document` receives. `guidPosition` names the place the IDE keeps for
    // the window. Error 429 for a ProgID nobody registered, 5 without an add-in or a GUID.
    Window& CreateToolWindow(const AddIn* addIn, const std::string& progId, const std::string& caption,
                             const std::string& guidPosition, std::shared_ptr<ToolWindowDocument>& document);
    template <class Document>
    Window& CreateToolWindow(const AddIn* addIn, const std::string& progId, const std::string& caption,
                             const std::string& guidPosition, std::shared_ptr<Document>& document) {
        std::shared_ptr<ToolWindowDocument> made;
        Window& window = CreateToolWindow(addIn, progId, caption, guidPosition, made);
        document = std::dynamic_pointer_cast<Document>(made);
        return window;
    }
    // Closes a tool window made by CreateToolWindow: hidden first (its document is told), then
    // the window and its document are destroyed. Error 5 for any other window.
    void CloseToolWindow(Window& window);

    // The IDE's windows other than its hidden helper windows, front-most first.
    std::vector<Window*> Items() const;
    long Count() const { return static_cast<long>(Items().size()); }
    // By 1-based position; error 9 outside.
    Window& Item(long index) const;

private:
    struct ToolWindow {
        std::unique_ptr<Window> window;
        std::shared_ptr<ToolWindowDocument> document;
        std::string guidPosition;
    };
    static std::map<std::string, DocumentFactory>& Factories();

    VBE* vbe_;
    std::vector<ToolWindow> toolWindows_;
};

}  // namespace vbide
