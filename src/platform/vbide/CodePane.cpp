/*
 * Keeps the selection and top line of a module's code window and brings that window to the front.
 * The pane refers to its module weakly and locks it for each call that needs the text or the name.
 * Positions are clamped against the module's lines when they are set, and the getters return the
 * stored values.
 */
#include "platform/vbide/CodePane.h"

#include <algorithm>

#include "platform/vb/Error.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBE.h"

namespace vbide {

namespace {

// Gives null when the module is gone or has no parent component, so callers must allow for a pane
// without a VBE.
VBE* OwnerOf(const std::weak_ptr<CodeModule>& module) {
    auto locked = module.lock();
    return locked && locked->Parent() ? locked->Parent()->VBE() : nullptr;
}

std::string CaptionOf(const std::weak_ptr<CodeModule>& module) {
    auto locked = module.lock();
    return (locked ? locked->Name() : std::string()) + " (Code)";
}

}  // namespace

CodePane::CodePane(std::weak_ptr<vbide::CodeModule> module)
    : module_(module), window_(OwnerOf(module), WindowType::CodeWindow, CaptionOf(module), "VbaWindow") {}

std::shared_ptr<CodeModule> CodePane::CodeModule() const {
    auto module = module_.lock();
    if (!module) vb::Raise(vb::err::ObjectVariableNotSet);
    return module;
}

void CodePane::GetSelection(long& startLine, long& startColumn, long& endLine, long& endColumn) const {
    startLine = startLine_;
    startColumn = startColumn_;
    endLine = endLine_;
    endColumn = endColumn_;
}

long CodePane::ClampLine(const vbide::CodeModule& module, long line) const {
    return std::clamp(line, 1L, std::max(module.CountOfLines(), 1L));
}

long CodePane::ClampColumn(const vbide::CodeModule& module, long line, long column) const {
    // A line of 10 characters allows columns 1 to 11, the last being the place after its text. In
    // an empty module only column 1 is left.
    long length = line <= module.CountOfLines() ? static_cast<long>(module.Lines(line, 1).size()) : 0;
    return std::clamp(column, 1L, length + 1);
}

void CodePane::SetSelection(long startLine, long startColumn, long endLine, long endColumn) {
    auto module = CodeModule();
    startLine_ = ClampLine(*module, startLine);
    startColumn_ = ClampColumn(*module, startLine_, startColumn);
    endLine_ = ClampLine(*module, endLine);
    endColumn_ = ClampColumn(*module, endLine_, endColumn);
    if (endLine_ < startLine_ || (endLine_ == startLine_ && endColumn_ < startColumn_)) {
        endLine_ = startLine_;
        endColumn_ = startColumn_;
    }
}

void CodePane::SetTopLine(long line) { topLine_ = ClampLine(*CodeModule(), line); }

void CodePane::Show() {
    auto module = CodeModule();
    // The caption is set anew because the component's name may differ from the one read at
    // construction.
    window_.SetCaption(module->Name() + " (Code)");
    window_.SetFocus();
    // A module that stands alone has no VBE to tell. The pane must be owned by a shared_ptr, or
    // shared_from_this throws.
    if (VBE* vbe = OwnerOf(module_)) vbe->SetActiveCodePane(shared_from_this());
}

}  // namespace vbide
