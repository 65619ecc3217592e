#pragma once
// The live object behind a designer control (VBControl::ControlObject), for the common controls
// whose items code edits at design time. Each reads the control's block as it stands and writes
// every change straight back into it, so the form saves what code set; it is the same object for
// as long as the designer holds the control.
namespace vbide {

class ControlObject {
public:
    virtual ~ControlObject() = default;
};

}  // namespace vbide
