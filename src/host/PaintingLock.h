#pragma once
// The IDE main window's painting frozen (LockWindowUpdate) while many designer or menu changes
// are made, so that they draw once, and released again on every way out: when the holder goes,
// or earlier by Release. A lock that Windows refused (another window holds it) is not released.
// The desktop keeps one lock; a nested holder locks and releases in turn.
#include "platform/vbide/VBE.h"
#include "platform/vbide/Window.h"
#include "platform/vbide/WindowRegistry.h"

namespace qv {

class PaintingLock {
public:
    PaintingLock() = default;
    PaintingLock(const PaintingLock&) = delete;
    PaintingLock& operator=(const PaintingLock&) = delete;
    ~PaintingLock() { Release(); }

    void Freeze(vbide::VBE& ide) {
        Release();
        if (ide.Desktop().LockWindowUpdate(ide.MainWindow().HWnd())) registry_ = &ide.Desktop();
    }
    void Release() {
        if (registry_) registry_->LockWindowUpdate(0);
        registry_ = nullptr;
    }

private:
    vbide::WindowRegistry* registry_ = nullptr;
};

}  // namespace qv
