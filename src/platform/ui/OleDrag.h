#pragma once
// An OLE drag of text, driven step by step as the user's mouse would:
//
//   ui::OleDrag drag(txtCode);           // the user starts dragging from txtCode
//   drag.DropOn(txtTarget, x, y);        // ... and drops on a control (or DropOutside, Cancel)
//
// Starting fills the data with the source's selected text when its OLEDragMode is automatic,
// offers Copy and Move, and raises the source's OLEStartDrag (data, allowed effects), where the
// handler may change both; with no text or no allowed effect the drag does not start. The drop
// asks for Move unless Ctrl is held (Copy), within what the source allows: a target whose
// OLEDropMode is manual gets OLEDragDrop (and may change the effect), an automatic one takes
// the text itself, one that accepts no drops gets nothing (effect None). Finally the source's
// OLECompleteDrag reports the effect; a Move out of an automatic text box removes the text
// there.
#include <functional>

#include "platform/ui/DataObject.h"

namespace ui {

class Control;

class OleDrag {
public:
    explicit OleDrag(Control& source);

    // A control's OLEDrag method: code starts a drag from `source` (OLEStartDrag is raised at
    // once), and the drag waits for the user's drop. There is one mouse, so one drag waits at a
    // time: a new one gives up the one before. Pending is nullptr when none waits (none started,
    // or it was dropped or given up).
    static void Start(Control& source);
    static OleDrag* Pending();
    // The control that is being destroyed gives up a drag that waits on it.
    static void Forget(const Control& source);

    bool Started() const { return started_; }
    bool Finished() const { return finished_; }
    const DataObject& Data() const { return data_; }
    long AllowedEffects() const { return allowed_; }

    // Each returns the effect that completed the drag (dropeffect::None when nothing happened).
    long DropOn(Control& target, double x, double y, int shift = 0);
    // A drop outside the program's forms (an IDE code pane): `accept` receives the data and the
    // allowed effects and returns the effect it applied.
    long DropOutside(const std::function<long(const DataObject&, long)>& accept, int shift = 0);
    // The user gives up (Esc, or a drop where nothing accepts it).
    void Cancel();

private:
    long Requested(int shift) const;
    long Complete(long effect);

    Control& source_;
    DataObject data_;
    long allowed_ = dropeffect::Copy | dropeffect::Move;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace ui
