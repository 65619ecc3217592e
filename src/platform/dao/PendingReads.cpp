/*
 * Frees locks held by half-read statements of this process and limits how long a connection waits
 * for a lock. SQLite calls OnBusy when a lock is taken: the first call starts the clock and drains
 * the other connections' reads, and each call then naps until the deadline.
 */
#include "platform/dao/PendingReads.h"

#include <sqlite3.h>

#include <algorithm>
#include <vector>

#include "platform/vb/Error.h"

namespace dao {

namespace {

std::vector<std::weak_ptr<PendingRead>>& Registered() {
    static std::vector<std::weak_ptr<PendingRead>> reads;
    return reads;
}

constexpr int kPollMilliseconds = 10;

}  // namespace

void PendingReads::Add(const std::shared_ptr<PendingRead>& read) {
    auto& reads = Registered();
    // Entries of ended reads are dropped here, so the list does not grow with every read ever
    // opened.
    reads.erase(std::remove_if(reads.begin(), reads.end(), [](const auto& r) { return r.expired(); }), reads.end());
    reads.push_back(read);
}

void PendingReads::DrainOthers(sqlite3* waiting) {
    auto reads = Registered();  // a copy: draining may end reads
    for (const auto& weak : reads) {
        auto read = weak.lock();
        if (!read || (waiting && read->Connection() == waiting)) continue;
        try {
            read->Drain();
        } catch (const vb::Error&) {
            // The read failed: its recordset reports it when it asks for the row.
        }
    }
}

void BusyWait::Install(sqlite3* db, int milliseconds) {
    db_ = db;
    SetBound(milliseconds);
    sqlite3_busy_handler(db, &BusyWait::OnBusy, this);
}

void BusyWait::SetBound(int milliseconds) { bound_ = std::chrono::milliseconds(milliseconds); }

void BusyWait::Begin() { waitDeadline_ = Clock::now() + bound_; }

bool BusyWait::Nap() {
    // A running operation's deadline overrides the one Begin set, so a second lock gets only the
    // time that is left.
    const Clock::time_point deadline = operationDeadline_.value_or(waitDeadline_);
    const Clock::duration left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return false;
    const auto nap = std::min<Clock::duration>(left, std::chrono::milliseconds(kPollMilliseconds));
    // Rounded up: with 0.4 ms left, truncation would sleep 0 ms and spin until the deadline.
    sqlite3_sleep(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(nap).count()));
    return true;
}

// A nested operation finds the deadline already set and neither moves it nor clears it on leaving.
BusyWait::Operation::Operation(BusyWait& wait) : wait_(wait), outermost_(!wait.operationDeadline_) {
    if (outermost_) wait_.operationDeadline_ = Clock::now() + wait_.bound_;
}

BusyWait::Operation::~Operation() {
    if (outermost_) wait_.operationDeadline_.reset();
}

int BusyWait::OnBusy(void* self, int count) {
    auto* wait = static_cast<BusyWait*>(self);
    // SQLite counts its earlier calls for the same lock, so 0 marks a new wait. Begin precedes the
    // drain so that draining uses up the bound too.
    if (count == 0) {
        wait->Begin();
        PendingReads::DrainOthers(wait->db_);
    }
    return wait->Nap() ? 1 : 0;
}

}  // namespace dao
