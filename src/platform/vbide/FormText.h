#pragma once
// The description block of a form-like file (.frm, .ctl, .pag, .dob, .dsr) as a tree: the lines
// before the tree (`VERSION`, `Object = ...`), the root `Begin ... End` block with its nested
// blocks, and any lines after it.
//
// Every line keeps the bytes it was read with, so writing an unchanged tree gives back the
// input byte for byte; lines written anew end the way most lines of the block end.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbide/FormObject.h"

namespace vbide {

class FormText {
public:
    // Raises 321 (with the line that is at fault) when the block has no `Begin` line, a block
    // or group is not closed, or a `Begin` line names nothing.
    static FormText Parse(std::string_view bytes);

    std::string Serialize() const;

    const std::shared_ptr<FormObject>& Root() const { return root_; }
    const std::vector<std::string>& Prelude() const { return prelude_; }
    // Adds the `Object = "{guid}#..."; "file"` line of a control library unless a line names
    // its GUID already: after the last such line, else after the `VERSION` line, as the IDE
    // writes them. False when it was there.
    bool AddObjectLine(std::string_view guid, std::string_view line);
    std::string_view Eol() const { return eol_; }

private:
    std::vector<std::string> prelude_;
    std::shared_ptr<FormObject> root_;
    std::vector<std::string> trailer_;
    std::string eol_ = "\r\n";
};

}  // namespace vbide
