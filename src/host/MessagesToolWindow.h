#pragma once
// The add-in's tool window as the IDE hosts it: a surface holding the `Messages` document. The
// IDE makes one for every `Windows.CreateToolWindow` of the ProgID "Quorvanta.Messages"; the
// add-in object's start-up asks for it through the tool-window factory that `Install` sets.
#include "platform/ui/Form.h"

namespace qv {

class Messages;

class MessagesToolWindow : public ui::Form {
public:
    MessagesToolWindow();

    qv::Messages& Document() { return *document_; }

    // Makes "Quorvanta.Messages" creatable and gives `Connect` its tool-window factory.
    static void Install();

private:
    qv::Messages* document_;
};

}  // namespace qv
