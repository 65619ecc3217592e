#pragma once
// The designer of a component: the form designer (VBForm) of forms, MDI forms, user controls,
// property pages and user documents, or another kind of designer (a Data Environment), which
// callers cannot use as a form designer.
namespace vbide {

class Designer {
public:
    virtual ~Designer() = default;
};

}  // namespace vbide
