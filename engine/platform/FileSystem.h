#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>
#include <optional>
#include <chrono>

namespace eng {

// Who a file is and when it last changed, as the file system says: equal stamps mean the
// content has not been replaced or written since (see `trusted`).
struct FileStamp {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modifiedNanos = 0, changedNanos = 0;
    // The real time at which the stamp was taken.
    int64_t takenNanos = 0;

    bool sameFile(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size && modifiedNanos == o.modifiedNanos &&
               changedNanos == o.changedNanos;
    }
    // A file written within the file system's time granularity of the stamp could be written
    // again without its modification time moving: only a stamp taken well after the last write
    // vouches for the content. (Anything else that touches the file moves its change time.)
    bool trusted() const { return takenNanos - modifiedNanos > 50'000'000; }
};

struct FileContents {
    std::string bytes;
    FileStamp stamp;  // of what was read
};

// File access for the save files. Every failure is an eng::IoError that names the path; a
// failure to look at or read a file (rather than a file that is not there) is an eng::ReadError.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    // Save files are small: anything larger is not one of them.
    static constexpr size_t kMaxReadBytes = 8u << 20;

    // Nullopt when there is no such file; eng::ReadError when that cannot be told.
    virtual std::optional<FileStamp> stamp(const std::filesystem::path& path) const = 0;
    // False only for a file that is not there; eng::ReadError when that cannot be told.
    bool exists(const std::filesystem::path& path) const { return stamp(path).has_value(); }
    // The whole file, byte for byte (binary files come back unchanged too). Only regular files
    // are read (a pipe or a device is an eng::ReadError, never a wait); one past `maxBytes` is an
    // eng::IoError, as content that cannot be a save file.
    virtual FileContents read(const std::filesystem::path& path, size_t maxBytes = kMaxReadBytes) const = 0;
    std::string readText(const std::filesystem::path& path) const { return read(path).bytes; }
    // Replaces the file in one step: a reader, or a crash, sees the old file or the new one, never a mix.
    virtual void writeAtomic(const std::filesystem::path& path, std::string_view bytes) = 0;
    // False when there was nothing to remove.
    virtual bool remove(const std::filesystem::path& path) = 0;
    virtual void rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;

    void writeAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
        writeAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
};

// Replacing a file keeps its permission bits (a private 0600 save stays private).
class RealFileSystem : public IFileSystem {
public:
    std::optional<FileStamp> stamp(const std::filesystem::path& path) const override;
    FileContents read(const std::filesystem::path& path, size_t maxBytes = kMaxReadBytes) const override;
    void writeAtomic(const std::filesystem::path& path, std::string_view bytes) override;
    using IFileSystem::writeAtomic;
    bool remove(const std::filesystem::path& path) override;
    void rename(const std::filesystem::path& from, const std::filesystem::path& to) override;

protected:
    // Runs once the temporary file is complete and on disk, just before it replaces the target;
    // tests throw from here to check that a late failure leaves the old file and no temporary.
    virtual void beforeReplace(const std::filesystem::path& temporary, const std::filesystem::path& target) {}
};

// Real disk underneath, with a log of what was written and read, ways to make writes, reads
// and existence checks fail, and writes that take their time, for checking what callers do
// then. Safe to use from several threads (saves are written from a thread of their own).
class RecordingFileSystem : public RealFileSystem {
public:
    enum class Failure {
        BeforeWrite,    // nothing touches the disk
        BeforeReplace,  // the temporary file is written, then the replace step fails
    };
    static constexpr int kAlways = -1;

    std::optional<FileStamp> stamp(const std::filesystem::path& path) const override;
    FileContents read(const std::filesystem::path& path, size_t maxBytes = kMaxReadBytes) const override;
    void writeAtomic(const std::filesystem::path& path, std::string_view bytes) override;
    using IFileSystem::writeAtomic;

    void failNextWrite(Failure when = Failure::BeforeWrite);
    // The next `times` reads (kAlways: every one) of files named `fileName` fail with `error`
    // (an errno value) as the system would report it, before the file is opened.
    void failReads(std::string fileName, int error, int times = kAlways);
    // The same for looking at whether the file is there.
    void failChecks(std::string fileName, int error, int times = kAlways);
    void clearFailures();
    // Every write waits this long before touching the disk, as on a busy disk.
    void stallWrites(std::chrono::milliseconds delay);
    // Completed writes made from `thread`.
    size_t writesFrom(std::thread::id thread) const;

    // Completed writes only, in order.
    std::vector<std::filesystem::path> writes() const;
    std::vector<std::filesystem::path> reads() const;
    // Completed writes of files named `fileName` (in any folder); cheap enough for every frame.
    size_t writeCount(std::string_view fileName) const;
    // Reads (attempted) of files named `fileName`.
    size_t readCount(std::string_view fileName) const;
    void clearLog();

protected:
    void beforeReplace(const std::filesystem::path& temporary, const std::filesystem::path& target) override;

private:
    struct Injected {
        int error = 0;
        int times = 0;
    };
    bool armed(Failure when);  // true once: the armed failure is for this step
    // The errno injected for `path` (0: none), using one of its times up.
    int injected(std::map<std::string, Injected, std::less<>>& table, const std::filesystem::path& path) const;

    mutable std::mutex mutex_;
    std::vector<std::filesystem::path> writes_;
    std::map<std::string, size_t, std::less<>> writeCounts_;  // by file name
    std::map<std::thread::id, size_t> writesByThread_;
    mutable std::vector<std::filesystem::path> reads_;
    bool failArmed_ = false;
    Failure failWhen_ = Failure::BeforeWrite;
    mutable std::map<std::string, Injected, std::less<>> failReads_, failChecks_;
    std::chrono::milliseconds stall_{0};
};

}  // namespace eng
