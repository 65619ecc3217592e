#pragma once
// A piece of work that one Cancel ends as a whole. Routines that trap their own errors return
// their default or partial result after a Cancel, and their caller goes on building around the
// gap; inside a cancel scope the first report the user answers Cancel marks the scope cancelled,
// and every later report inside it is answered Cancel without being shown, so the user is asked
// once and the caller, seeing Cancelled(), throws away what the work returned.
//
//   vb::CancelScope scope;
//   std::string text = Build();           // traps of its own, nested as deep as they like
//   if (scope.Cancelled()) return;        // keep what was there before
#include "platform/vb/ErrorTrap.h"

namespace vb {

class CancelScope {
public:
    CancelScope();
    ~CancelScope();
    CancelScope(const CancelScope&) = delete;
    CancelScope& operator=(const CancelScope&) = delete;

    bool Cancelled() const { return cancelled_; }

private:
    bool Report(const ErrorReport& report);

    bool cancelled_ = false;
    ReporterId id_;
};

}  // namespace vb
