#pragma once
// Rows kept for a recordset in the program instead of on the server: the rest of a forward-only
// recordset whose cursor a commit would otherwise have the server compute. They are written as
// they come and read back once, in order, each value as it was (type, NULL, the source's own form
// beside it). The first rows stay in memory; past kMemoryBytes they go to a file of their own that
// no folder names (in TMPDIR, else /tmp), so that the program's memory does not grow with them.
//
// A failure to keep them (no folder for the file, the disk full) loses no row silently: the rows
// written before it are not given either, and every read raises the reason.
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/ado/RowSet.h"

namespace ado {

class RowSpool {
public:
    // The bytes of rows held in memory before they go to the file, and written to it at once.
    static constexpr std::size_t kMemoryBytes = 64 * 1024;

    RowSpool() = default;
    ~RowSpool();
    RowSpool(const RowSpool&) = delete;
    RowSpool& operator=(const RowSpool&) = delete;

    // Keeps `row` after those kept before; a failure is kept and raised by Next.
    void Add(const RowSet::Row& row);
    // Whether rows could not be kept: no more need be added.
    bool Failed() const { return failure_.has_value(); }
    // The next row kept into `row`; false after the last. Raises the failure that lost rows.
    bool Next(RowSet::Row& row);

private:
    void Encode(const Variant& value);
    Variant Decode();
    void Put(const void* bytes, std::size_t size);
    void Put(const std::string& text);
    void Take(void* bytes, std::size_t size);
    std::string TakeText();
    // Writes the bytes held in memory to the file, opening it first.
    void Spill();
    void OpenFile();
    // Ends the writing: the rest goes to the file, which is read from its start.
    void StartReading();
    void Fail(const std::string& reason);
    // Lets go of the rows' memory and file.
    void Release();

    std::string held_;  // encoded rows not in the file
    std::FILE* file_ = nullptr;
    std::size_t rows_ = 0;   // rows kept
    std::size_t given_ = 0;  // rows given back
    std::size_t readAt_ = 0;  // in held_, where no file is used
    bool reading_ = false;
    std::optional<std::string> failure_;
};

}  // namespace ado
