/*
 * Carries one text drag from its start event to its completion event. The constructor decides
 * whether the drag starts; each kind of drop, and Cancel, then ends it through Complete. A drag
 * started by code waits in a single shared slot until it is replaced or its source is destroyed.
 */
#include "platform/ui/OleDrag.h"

#include <memory>

#include "platform/ui/Control.h"
#include "platform/ui/Keys.h"

namespace ui {

namespace {
std::unique_ptr<OleDrag>& Waiting() {
    static std::unique_ptr<OleDrag> drag;
    return drag;
}
}  // namespace

void OleDrag::Start(Control& source) {
    // The earlier source gets its OLECompleteDrag with effect None before the new source's start
    // event.
    if (Waiting()) Waiting()->Cancel();
    Waiting() = std::make_unique<OleDrag>(source);
}

OleDrag* OleDrag::Pending() {
    // A finished drag can remain in the slot, so its state is checked as well.
    OleDrag* drag = Waiting().get();
    return drag && drag->Started() && !drag->Finished() ? drag : nullptr;
}

void OleDrag::Forget(const Control& source) {
    // Dropped without a completion event, as the source is going away and source_ would refer to a
    // destroyed control.
    if (Waiting() && &Waiting()->source_ == &source) Waiting().reset();
}

OleDrag::OleDrag(Control& source) : source_(source) {
    if (!source.Usable()) return;
    bool automatic = source.OLEDragMode() == 1;
    // Filled before the event so that the handler can see and replace the text.
    if (automatic && !source.DragText().empty()) data_.SetData(source.DragText());
    source.OnOLEStartDrag(data_, allowed_);
    started_ = allowed_ != dropeffect::None && data_.GetFormat(ClipboardFormatText);
}

long OleDrag::Requested(int shift) const {
    long wanted = (shift & shift::Ctrl) ? dropeffect::Copy : dropeffect::Move;
    // If the preferred effect is not allowed, the other is taken: a plain drop from a source
    // allowing only Copy becomes Copy.
    if (!(allowed_ & wanted)) wanted = allowed_ & (dropeffect::Copy | dropeffect::Move);
    if (wanted == (dropeffect::Copy | dropeffect::Move)) wanted = dropeffect::Copy;
    return wanted;
}

long OleDrag::DropOn(Control& target, double x, double y, int shift) {
    if (!started_ || finished_) return dropeffect::None;
    long effect = dropeffect::None;
    if (target.Usable() && target.OLEDropMode() == 1) {
        effect = Requested(shift);
        target.OnOLEDragDrop(data_, effect, mouse::Left, shift, x, y);
        // The handler may have changed the effect; masking keeps it within what the source
        // offered.
        effect &= allowed_;
    } else if (target.Usable() && target.OLEDropMode() == 2) {
        effect = Requested(shift);
        target.DropText(data_.GetData(), x, y);
    }
    return Complete(effect);
}

long OleDrag::DropOutside(const std::function<long(const DataObject&, long)>& accept, int shift) {
    if (!started_ || finished_) return dropeffect::None;
    long effect = accept(data_, allowed_) & allowed_;
    // Both bits at once name no single effect, so the Ctrl rule decides.
    if (effect == (dropeffect::Copy | dropeffect::Move)) effect = Requested(shift);
    return Complete(effect);
}

void OleDrag::Cancel() {
    if (started_ && !finished_) Complete(dropeffect::None);
}

long OleDrag::Complete(long effect) {
    // Set before the events, so a drop or cancel from inside a handler cannot complete the drag
    // twice.
    finished_ = true;
    source_.OnOLECompleteDrag(effect);
    if (source_.OLEDragMode() == 1) source_.DragCompleted(effect);
    return effect;
}

}  // namespace ui
