#pragma once
// libmdb, which reads Jet files here, tells of what it meets by printing: a page past the end of
// a file cut short, a definition page that is none, a row that runs off its page, each with hex
// dumps of pages, on standard output and standard error. None of that is the program's to show.
// While an MdbComplaints lives, what libmdb prints comes to it instead, and the lines that say the
// file is damaged are kept as that verdict, which the caller turns into the engine's error 3343.
// Other lines (a usage map that lists a page of another table, which libmdb skips; an index key
// on a column the table lacks) tell of what libmdb read past, and are let go.
//
// libmdb prints only through the C library's stdout and stderr (printf, puts, putchar,
// fprintf(stderr, ...), perror), so those two are pointed at a stream of our own for the while.
// File descriptors 1 and 2 are never touched: the program's own output goes through std::cout
// and std::cerr, which keep the streams they were made with, a Ctrl-C handled or a kill at any
// moment leaves the user's output as it was, and output the C streams hold unwritten stays
// theirs. Reads nest (a table opened while the catalog is read); one thread at a time reads
// through libmdb, another waits for it rather than swap the streams under it. The program writes
// with the C streams only on the thread that reads files, between reads, never during one.
#include <string>

namespace dao {

class MdbComplaints {
public:
    MdbComplaints();
    ~MdbComplaints();
    MdbComplaints(const MdbComplaints&) = delete;
    MdbComplaints& operator=(const MdbComplaints&) = delete;

    // Whether libmdb said, since this began, that the file is damaged: a page it could not read
    // (the file cut short, or a page number past its end), a page not of the kind expected, a row
    // or a value outside its page.
    bool FileDamaged() const;
    // Raises 3343 (unrecognized database format) naming `path` when FileDamaged.
    void RaiseIfDamaged(const std::string& path) const;

private:
    unsigned long damagedBefore_;
};

}  // namespace dao
