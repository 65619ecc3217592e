#pragma once
// The add-in's tool window as the IDE hosts it: a surface holding the `Messages` document. The
// IDE makes one for every `Windows.CreateToolWindow` of the ProgID "Quorvanta.Messages"; the
// add-in object's start-up asks for it through the tool-window factory that `Install` sets. When
// the IDE shows or hides the window, the surface is shown or hidden, which raises the document's
// Show or Hide.
#include "platform/ui/Form.h"
#include "platform/vbide/ToolWindowDocument.h"

namespace qv {

class Messages;

class MessagesToolWindow : public ui::Form, public vbide::ToolWindowDocument {
public:
    MessagesToolWindow();

    qv::Messages& Document() { return *document_; }

    void WindowShown() override;
    void WindowHidden() override;

    // Makes "Quorvanta.Messages" creatable and gives `Connect` its tool-window factory.
    static void Install();

private:
    qv::Messages* document_;
};

}  // namespace qv
