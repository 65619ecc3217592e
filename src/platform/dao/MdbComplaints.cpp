#include "platform/dao/MdbComplaints.h"

#include <cstdio>
#include <mutex>
#include <string_view>

#include "platform/dao/JetError.h"

namespace dao {

namespace {

// What libmdb says when the file is damaged, each a part of one of its lines.
constexpr std::string_view kDamageSaid[] = {
    "beyond EOF",                            // a page past the end of the file: cut short
    "Unable to seek",                        // the same, where the file could not be positioned
    "Unable to read page",                   // a table's definition page not there
    "didn't get a full page",                // a page cut short
    "reading page",                          // "error: reading page N failed."
    "not a valid table definition page",     // a page of another kind where a definition should be
    "Unable to find page row",               // a definition's row missing from its page
    "Invalid page buffer",                   // a row that runs off its page
    "Invalid data location",                 // a value that runs off its page
    "Unhandled ole field flags",             // a long value whose header is none
    "Unhandled memo field flags",
    "incorrect memo length",
    "maximum index depth",                   // an index whose pages point round in a loop
};

// Room kept for one line: every line that tells of damage says so at its start.
constexpr size_t kLongestLine = 512;

// Where libmdb's output goes while any MdbComplaints lives, and what it said.
struct Capture {
    std::recursive_mutex mutex;
    int depth = 0;  // MdbComplaints alive, nested on the thread that holds the mutex
    FILE* stream = nullptr;
    FILE* savedOut = nullptr;
    FILE* savedErr = nullptr;
    std::string line;
    unsigned long damaged = 0;  // lines that told of damage, ever

    void EndLine() {
        for (std::string_view said : kDamageSaid)
            if (line.find(said) != std::string::npos) {
                ++damaged;
                break;
            }
        line.clear();
    }
};

Capture& TheCapture() {
    static Capture capture;
    return capture;
}

ssize_t TakeOutput(void* cookie, const char* data, size_t size) {
    auto& capture = *static_cast<Capture*>(cookie);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') capture.EndLine();
        else if (capture.line.size() < kLongestLine) capture.line += data[i];
    }
    return static_cast<ssize_t>(size);
}

// The stream libmdb's output goes to: made once, kept for the life of the program, unbuffered
// so that each line is read as it is written.
FILE* CaptureStream(Capture& capture) {
    if (!capture.stream) {
        cookie_io_functions_t functions{nullptr, TakeOutput, nullptr, nullptr};
        capture.stream = fopencookie(&capture, "w", functions);
        if (capture.stream) std::setvbuf(capture.stream, nullptr, _IONBF, 0);
    }
    return capture.stream;
}

}  // namespace

MdbComplaints::MdbComplaints() {
    Capture& capture = TheCapture();
    capture.mutex.lock();
    damagedBefore_ = capture.damaged;
    if (capture.depth++ > 0) return;
    FILE* stream = CaptureStream(capture);
    if (!stream) return;  // no stream to be had: libmdb prints where it would
    capture.savedOut = stdout;
    capture.savedErr = stderr;
    stdout = stream;
    stderr = stream;
}

MdbComplaints::~MdbComplaints() {
    Capture& capture = TheCapture();
    if (--capture.depth == 0 && capture.savedOut) {
        std::fflush(capture.stream);
        if (!capture.line.empty()) capture.EndLine();
        stdout = capture.savedOut;
        stderr = capture.savedErr;
        capture.savedOut = capture.savedErr = nullptr;
    }
    capture.mutex.unlock();
}

bool MdbComplaints::FileDamaged() const { return TheCapture().damaged != damagedBefore_; }

void MdbComplaints::RaiseIfDamaged(const std::string& path) const {
    if (FileDamaged()) RaiseJet(err::UnrecognizedFormat, path);
}

}  // namespace dao
