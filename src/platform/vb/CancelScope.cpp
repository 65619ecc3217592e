/*
 * Adds an error reporter for the object's lifetime that passes reports to those below until one is
 * answered Cancel.
 */
#include "platform/vb/CancelScope.h"

namespace vb {

CancelScope::CancelScope() : id_(AddErrorReporter([this](const ErrorReport& report) { return Report(report); })) {}

CancelScope::~CancelScope() { RemoveErrorReporter(id_); }

bool CancelScope::Report(const ErrorReport& report) {
    if (cancelled_) return false;
    if (!ReportErrorBelow(id_, report)) cancelled_ = true;
    return !cancelled_;
}

}  // namespace vb
