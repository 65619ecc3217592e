#pragma once
// The code window of a code module: its selection (lines and columns from 1, kept inside the
// module's text), its top line and its window of class "VbaWindow".
#include <memory>

#include "platform/vbide/Window.h"

namespace vbide {

class CodeModule;

class CodePane : public std::enable_shared_from_this<CodePane> {
public:
    explicit CodePane(std::weak_ptr<vbide::CodeModule> module);

    // Error 91 when the module is gone.
    std::shared_ptr<vbide::CodeModule> CodeModule() const;

    void GetSelection(long& startLine, long& startColumn, long& endLine, long& endColumn) const;
    // Lines are kept within 1 and the line count, columns within 1 and the line's length + 1;
    // an end before the start is moved to the start.
    void SetSelection(long startLine, long startColumn, long endLine, long endColumn);

    long TopLine() const { return topLine_; }
    void SetTopLine(long line);
    long CountOfVisibleLines() const { return 40; }

    // Makes this the active code pane and shows its window with the focus.
    void Show();
    vbide::Window& Window() { return window_; }

private:
    long ClampLine(const vbide::CodeModule& module, long line) const;
    long ClampColumn(const vbide::CodeModule& module, long line, long column) const;

    std::weak_ptr<vbide::CodeModule> module_;
    long startLine_ = 1, startColumn_ = 1, endLine_ = 1, endColumn_ = 1;
    long topLine_ = 1;
    vbide::Window window_;
};

}  // namespace vbide
