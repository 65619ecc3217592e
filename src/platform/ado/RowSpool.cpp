/*
 * Keeps rows as one run of bytes and gives them back once, in the order they came. Add encodes a
 * row into held_, and Spill moves those bytes to a temporary file when they reach kMemoryBytes.
 * The first Next ends the writing, after which rows are decoded from the file, or from held_ where
 * no file was opened, so rows are to be added before it. The first failure is kept in failure_,
 * drops the stored rows and is raised by Next, not by Add.
 */
#include "platform/ado/RowSpool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/ado/Constants.h"
#include "platform/ado/ProviderFailure.h"

namespace ado {

namespace {

constexpr const char* kSpoolSource = "Microsoft OLE DB Provider for ODBC Drivers";

// The folder of the spool's file.
std::string SpoolFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

// A file in `folder` that no name reaches, open to write and read; -1 with errno set on failure.
int NamelessFile(const std::string& folder) {
    const int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
    // These two errors say that the file system or the kernel has no O_TMPFILE; another one, such
    // as a missing folder, goes back to the caller with its errno.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) return fd;
    // A file system without nameless files: a named one, its name removed at once.
    std::string name = folder + "/qv-rows-XXXXXX";
    // mkostemp writes the name it chose over the X's in place, so the unlink below removes the
    // right file.
    const int named = mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0) unlink(name.c_str());
    return named;
}

// How a value is kept: its kind, then what that kind holds, then the source's own form of it.
enum class Kept : std::uint8_t { Empty, Null, Boolean, Integer, Double, Text, Bytes, Decimal, ZonedTime };

Kept KindOf(const Variant& value) {
    if (value.IsEmpty()) return Kept::Empty;
    if (value.IsNull()) return Kept::Null;
    if (value.IsBoolean()) return Kept::Boolean;
    if (value.IsInteger()) return Kept::Integer;
    if (value.IsDouble()) return Kept::Double;
    if (value.IsDecimal()) return Kept::Decimal;
    if (value.IsBytes()) return Kept::Bytes;
    // A text held as a ZonedTime in place is no stored string; its source form is its whole text.
    return value.StoredText() ? Kept::Text : Kept::ZonedTime;
}

}  // namespace

RowSpool::~RowSpool() {
    if (file_) std::fclose(file_);
}

void RowSpool::Add(const RowSet::Row& row) {
    if (failure_) return;
    const auto columns = static_cast<std::uint32_t>(row.size());
    Put(&columns, sizeof columns);
    for (const Variant& value : row) Encode(value);
    ++rows_;
    // Checked after a whole row: with 65,500 bytes held, a row of 100 makes 65,600, and all of
    // them go to the file together.
    if (held_.size() >= kMemoryBytes) Spill();
}

bool RowSpool::Next(RowSet::Row& row) {
    if (!reading_) StartReading();
    if (failure_)
        RaiseProviderError(adErrProviderFailed, "The rows not yet read could not be kept in the program: " + *failure_,
                           kSpoolSource);
    if (given_ == rows_) return false;
    std::uint32_t columns = 0;
    Take(&columns, sizeof columns);
    row.clear();
    row.reserve(columns);
    for (std::uint32_t i = 0; i < columns; ++i) row.push_back(Decode());
    if (failure_) return Next(row);  // raises it
    // The memory and the file go with the last row, not with the spool. Of 3 rows, the third call
    // releases them and returns true; the fourth returns false.
    if (++given_ == rows_) Release();
    return true;
}

// Decode reads the same fields in the same order, and nothing marks where a value starts, so the
// two must change together. An Integer without a source form takes 17 bytes: 1 for the kind, 8 for
// the number and 8 for the zero length of the source form.
void RowSpool::Encode(const Variant& value) {
    const Kept kind = KindOf(value);
    Put(&kind, sizeof kind);
    switch (kind) {
    case Kept::Empty:
    case Kept::Null: break;
    case Kept::Boolean: {
        const bool held = value.ToBool();
        Put(&held, sizeof held);
        break;
    }
    case Kept::Integer: {
        const std::int64_t held = value.ToLong();
        Put(&held, sizeof held);
        break;
    }
    case Kept::Double: {
        const double held = value.ToDouble();
        Put(&held, sizeof held);
        break;
    }
    case Kept::Text: Put(*value.StoredText()); break;
    case Kept::Bytes: Put(std::string(value.ToBytes().begin(), value.ToBytes().end())); break;
    case Kept::Decimal: Put(value.ToString()); break;  // its digits
    case Kept::ZonedTime: break;                        // its source form says it whole
    }
    Put(value.SourceForm());
}

Variant RowSpool::Decode() {
    Kept kind = Kept::Empty;
    Take(&kind, sizeof kind);
    Variant value;
    switch (kind) {
    case Kept::Empty: break;
    case Kept::Null: value = Variant::Null(); break;
    case Kept::Boolean: {
        bool held = false;
        Take(&held, sizeof held);
        value = Variant(held);
        break;
    }
    case Kept::Integer: {
        std::int64_t held = 0;
        Take(&held, sizeof held);
        value = Variant(static_cast<long long>(held));
        break;
    }
    case Kept::Double: {
        double held = 0;
        Take(&held, sizeof held);
        value = Variant(held);
        break;
    }
    case Kept::Text: value = Variant(TakeText()); break;
    case Kept::Bytes: {
        const std::string bytes = TakeText();
        value = Variant(Variant::Bytes(bytes.begin(), bytes.end()));
        break;
    }
    case Kept::Decimal: value = Variant::Decimal(TakeText()).value_or(Variant()); break;
    // This kind has no field of its own before the source form, so its one text is read here;
    // going on to the read below would take the next value's bytes.
    case Kept::ZonedTime: return Variant::ZonedTime(TakeText());
    default: Fail("a kept row could not be read back"); return value;
    }
    std::string source = TakeText();
    return source.empty() ? value : value.WithSourceForm(std::move(source));
}

void RowSpool::Put(const void* bytes, std::size_t size) { held_.append(static_cast<const char*>(bytes), size); }

void RowSpool::Put(const std::string& text) {
    const auto size = static_cast<std::uint64_t>(text.size());
    Put(&size, sizeof size);
    held_ += text;
}

void RowSpool::Take(void* bytes, std::size_t size) {
    // After a failure the reads give zeros, so a row being decoded runs to its end with zero
    // lengths and Empty values, and Next then raises the reason.
    if (failure_) {
        std::memset(bytes, 0, size);
        return;
    }
    if (!file_) {
        // readAt_ moves only after this test and so stays within held_. With 100 bytes held and 96
        // read, 8 more are refused, as 4 are left.
        if (held_.size() - readAt_ < size) {
            std::memset(bytes, 0, size);
            return Fail("a kept row could not be read back");
        }
        std::memcpy(bytes, held_.data() + readAt_, size);
        readAt_ += size;
        return;
    }
    if (std::fread(bytes, 1, size, file_) != size) {
        std::memset(bytes, 0, size);
        Fail(std::ferror(file_) ? std::strerror(errno) : "a kept row could not be read back");
    }
}

std::string RowSpool::TakeText() {
    std::uint64_t size = 0;
    Take(&size, sizeof size);
    if (failure_ || size > (std::uint64_t{1} << 40)) return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    Take(text.data(), text.size());
    return text;
}

void RowSpool::Spill() {
    if (!file_) OpenFile();
    if (failure_) return;
    if (std::fwrite(held_.data(), 1, held_.size(), file_) != held_.size()) return Fail(std::strerror(errno));
    held_.clear();
}

void RowSpool::OpenFile() {
    const std::string folder = SpoolFolder();
    const int fd = NamelessFile(folder);
    if (fd < 0) return Fail("no file could be made in " + folder + ": " + std::strerror(errno));
    // The stream owns the descriptor from here on, and only when fdopen fails must it be closed by
    // hand. The "+" lets the same stream be read later.
    file_ = fdopen(fd, "w+b");
    if (!file_) {
        close(fd);
        Fail(std::strerror(errno));
    }
}

void RowSpool::StartReading() {
    reading_ = true;
    if (!file_ || failure_) return;
    // The rows added since the last spill are still in memory and must follow the others into the
    // file before it is read.
    Spill();
    if (failure_) return;
    // A write still in the stream's buffer can fail here, and rewind would not report it.
    if (std::fflush(file_) != 0) return Fail(std::strerror(errno));
    std::rewind(file_);
    held_.clear();
    held_.shrink_to_fit();
}

void RowSpool::Fail(const std::string& reason) {
    // The first reason stays, since later failures may only follow from it.
    if (!failure_) failure_ = reason;
    Release();
}

void RowSpool::Release() {
    held_.clear();
    held_.shrink_to_fit();
    // file_ is null afterwards, so neither a second call nor the destructor closes the stream
    // again.
    if (file_) std::fclose(std::exchange(file_, nullptr));
}

}  // namespace ado
