#pragma once
// A dialog that opens another dialog of the add-in without having the add-in object (the
// favorites quick-add dialog opens the Components and References dialog): its creator tells it
// where such a dialog is kept while it is open, so that it lives on after its opener is gone and
// is closed with the add-in.
#include <functional>
#include <memory>

namespace qv {

class AddinForm;

class FormKeeper {
public:
    virtual ~FormKeeper() = default;

    // Unset: the dialog opens nothing it would have to keep.
    std::function<void(std::shared_ptr<AddinForm>)> KeepOpen;
};

}  // namespace qv
