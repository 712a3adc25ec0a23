/*
 * Stamps, reads and replaces files through POSIX calls, and adds a subclass that logs this work
 * and makes it fail on request. A replacement is written to a temporary beside the target,
 * flushed, then renamed over it, so the old file stays whole until the last step. Failures leave
 * as exceptions, and a missing file is kept apart from one that could not be examined. The
 * recording class wraps the real methods; its logs and failure settings share one mutex, which
 * must be free during the real write because that write calls back into the class.
 */
#include "engine/platform/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <mutex>
#include <set>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/core/Error.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// The error number is a parameter, so callers capture errno before the formatting here can disturb
// it, and codes from std::error_code fit too.
[[noreturn]] void fail(std::string_view what, const fs::path& path, int err) {
    throw IoError(fmt::format("cannot {} {}: {}", what, path.string(), std::strerror(err)));
}

[[noreturn]] void failRead(const fs::path& path, std::string_view why) {
    throw ReadError(fmt::format("cannot read {}: {}", path.string(), why));
}

// The cast comes before the multiplication so that the product is 64-bit: 2 s and 5 ns give
// 2'000'000'005.
int64_t nanos(const struct timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

FileStamp stampOf(const struct stat& st) {
    // File times are wall-clock times, so the wall clock is what trusted() can subtract them from.
    struct timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return FileStamp{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                     static_cast<uint64_t>(st.st_size), nanos(st.st_mtim), nanos(st.st_ctim), nanos(now)};
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Unique per process and call, so two writers in one folder never share a temporary (the
// preference store writes from a thread of its own).
fs::path temporaryBeside(const fs::path& target) {
    static std::atomic<unsigned> counter = 0;
    fs::path tmp = target;
    tmp += fmt::format(".tmp-{}-{}", static_cast<long>(::getpid()), ++counter);
    return tmp;
}

// A kill between creating a temporary and renaming it leaves it behind, under the PID of a
// process that is gone (or that a later process reuses). The first write of each file in a
// process removes the ones no live writer can own: this process has none in flight yet, and
// a PID with no process behind it has none at all. (Each file has one writer at a time.)
void removeStaleTemporaries(const fs::path& target) {
    // One lock covers both the set and the scan, so a second thread writing the same file waits
    // until the clean-up is over before it creates its own temporary.
    static std::mutex mutex;
    static std::set<fs::path> cleaned;
    std::lock_guard lock(mutex);
    // The target is marked before the scan, so a folder that cannot be listed is not tried again
    // in this process.
    if (!cleaned.insert(target).second) return;
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code ec;
    fs::directory_iterator it(target.parent_path().empty() ? fs::path(".") : target.parent_path(), ec);
    if (ec) return;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        long pid = 0;
        const char* begin = name.c_str() + prefix.size();
        // For a target "save" the prefix is "save.tmp-", so "save.tmp-4121-3" gives 4121 and stops
        // at the dash. Names without a positive number and that dash are not ours and stay.
        auto [end, err] = std::from_chars(begin, name.c_str() + name.size(), pid);
        if (err != std::errc() || end == begin || *end != '-' || pid <= 0) continue;
        // Signal 0 delivers nothing and only tests for the process. Only ESRCH proves it gone:
        // EPERM means it lives under another user, so its file is kept.
        const bool gone = ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        if (pid == static_cast<long>(::getpid()) || gone) fs::remove(entry.path(), ec);
    }
}

void writeAll(int fd, std::string_view bytes, const fs::path& temporary) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    // write() may take only part of the data: if 4096 of 10000 bytes go out, the next round starts
    // at byte 4096 with 5904 left. Empty input writes nothing and succeeds.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("write", temporary, errno);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
}

// Makes the rename itself durable; a failure here changes nothing for the caller.
void syncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<FileStamp> RealFileSystem::stamp(const fs::path& path) const {
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0) return stampOf(st);
    // ENOTDIR means that a parent in the path is itself a file, so nothing can exist below it.
    // Other errors, such as a denied folder, leave the question open and throw.
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw ReadError(fmt::format("cannot tell whether {} exists: {}", path.string(), std::strerror(errno)));
}

FileContents RealFileSystem::read(const fs::path& path, size_t maxBytes) const {
    // Non-blocking, so that opening a pipe returns at once instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        // A missing file is a plain IoError; other open failures become a ReadError, so callers
        // can tell "no save yet" from "save unreadable".
        if (err == ENOENT || err == ENOTDIR) fail("read", path, err);
        failRead(path, std::strerror(err));
    }
    // Closes the descriptor on every way out, including the throws below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st{};
    // Asking the descriptor rather than the path ties the type, size and stamp to the file
    // actually opened, even if another is renamed over the path meanwhile.
    if (::fstat(fd, &st) != 0) failRead(path, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) failRead(path, kindOf(st.st_mode));
    auto tooLarge = [&] {
        throw IoError(fmt::format("cannot read {}: larger than {} bytes, too large for a save file", path.string(), maxBytes));
    };
    if (static_cast<uint64_t>(st.st_size) > maxBytes) tooLarge();
    // The stamp is taken before the first byte is read, so a write during the loop shows up as a
    // difference from a later stamp.
    FileContents out{std::string(), stampOf(st)};
    out.bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            failRead(path, std::strerror(errno));
        }
        // The size from fstat is only a starting point, as the loop runs to end of file. With a
        // limit of 100, 90 bytes held and 16 more arriving, this throws; exactly 100 bytes pass.
        if (out.bytes.size() + static_cast<size_t>(n) > maxBytes) tooLarge();  // it grew while read
        out.bytes.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

void RealFileSystem::writeAtomic(const fs::path& path, std::string_view bytes) {
    removeStaleTemporaries(path);
    // The file replaced keeps its permissions; a new one gets the usual ones.
    struct stat old{};
    const bool replacing = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    fs::path temporary;
    int fd = -1;
    // A name taken by a leftover that could not be removed is skipped, never a failed save.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = temporaryBeside(path);
        // O_EXCL refuses an existing name with EEXIST, the one error worth another try, since the
        // next name has a higher counter.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) fail("write", path, errno);
    try {
        // Done while the temporary is still empty, so the content never sits under wider
        // permissions than the old file had. The mask drops the file type bits: 0100600 becomes
        // 0600. Unlike the mode given to open(), this one is not cut by the umask.
        if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) fail("write", temporary, errno);
        writeAll(fd, bytes, temporary);
        // The data must reach the disk before the rename; otherwise a crash could leave the new
        // name pointing at incomplete content.
        if (::fsync(fd) != 0) fail("write", temporary, errno);
        int closed = ::close(fd);
        // Cleared before the result is checked, so the handler below does not close the descriptor
        // a second time.
        fd = -1;
        if (closed != 0) fail("write", temporary, errno);
        beforeReplace(temporary, path);
        if (::rename(temporary.c_str(), path.c_str()) != 0) fail("write", path, errno);
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    // Outside the try block because the replacement has already happened and no temporary is left
    // to remove.
    syncFolder(path.parent_path());
}

bool RealFileSystem::remove(const fs::path& path) {
    std::error_code ec;
    bool removed = fs::remove(path, ec);
    // A missing file is not an error here: fs::remove returns false and leaves the code clear.
    if (ec) fail("remove", path, ec.value());
    return removed;
}

void RealFileSystem::rename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) throw IoError(fmt::format("cannot rename {} to {}: {}", from.string(), to.string(), ec.message()));
}

int RecordingFileSystem::injected(std::map<std::string, Injected, std::less<>>& table, const fs::path& path) const {
    std::lock_guard lock(mutex_);
    auto it = table.find(path.filename().string());
    if (it == table.end()) return 0;
    const int error = it->second.error;
    // With times at 2, the first call leaves 1, the second erases the entry and the third finds
    // nothing. The error is copied out first because erasing invalidates the iterator.
    if (it->second.times != kAlways && --it->second.times == 0) table.erase(it);
    return error;
}

std::optional<FileStamp> RecordingFileSystem::stamp(const fs::path& path) const {
    if (int error = injected(failChecks_, path)) {
        // An injected ENOENT acts as an absent file, just as in the real method, and does not
        // throw.
        if (error == ENOENT) return std::nullopt;
        throw ReadError(fmt::format("cannot tell whether {} exists: {}", path.string(), std::strerror(error)));
    }
    return RealFileSystem::stamp(path);
}

FileContents RecordingFileSystem::read(const fs::path& path, size_t maxBytes) const {
    {
        std::lock_guard lock(mutex_);
        // Logged before any failure is considered, so failed attempts count as reads.
        reads_.push_back(path);
    }
    if (int error = injected(failReads_, path)) {
        if (error == ENOENT) fail("read", path, error);
        failRead(path, std::strerror(error));
    }
    return RealFileSystem::read(path, maxBytes);
}

void RecordingFileSystem::writeAtomic(const fs::path& path, std::string_view bytes) {
    std::chrono::milliseconds stall;
    {
        std::lock_guard lock(mutex_);
        stall = stall_;
    }
    // Sleeps on a copy of the delay with the mutex released, so other threads can still query the
    // logs.
    if (stall.count() > 0) std::this_thread::sleep_for(stall);
    // A failure armed for BeforeReplace does not match here and stays armed until beforeReplace()
    // asks for it.
    if (armed(Failure::BeforeWrite))
        throw IoError(fmt::format("cannot write {}: simulated failure", path.string()));
    // The mutex must not be held here: this call reaches beforeReplace(), which locks it again
    // through armed(), and std::mutex is not recursive. A throw skips the logging below.
    RealFileSystem::writeAtomic(path, bytes);
    std::lock_guard lock(mutex_);
    writes_.push_back(path);
    ++writeCounts_[path.filename().string()];
    ++writesByThread_[std::this_thread::get_id()];
}

void RecordingFileSystem::failReads(std::string fileName, int error, int times) {
    std::lock_guard lock(mutex_);
    // Replaces any earlier setting for the same file name, including its remaining count.
    failReads_[std::move(fileName)] = Injected{error, times};
}

void RecordingFileSystem::failChecks(std::string fileName, int error, int times) {
    std::lock_guard lock(mutex_);
    failChecks_[std::move(fileName)] = Injected{error, times};
}

void RecordingFileSystem::clearFailures() {
    std::lock_guard lock(mutex_);
    failReads_.clear();
    failChecks_.clear();
    // The write delay is not a failure and stays as set.
    failArmed_ = false;
}

void RecordingFileSystem::stallWrites(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    stall_ = delay;
}

size_t RecordingFileSystem::writesFrom(std::thread::id thread) const {
    std::lock_guard lock(mutex_);
    auto it = writesByThread_.find(thread);
    return it == writesByThread_.end() ? 0 : it->second;
}

size_t RecordingFileSystem::readCount(std::string_view fileName) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(reads_.begin(), reads_.end(),
                                             [&](const fs::path& p) { return p.filename() == fileName; }));
}

void RecordingFileSystem::failNextWrite(Failure when) {
    std::lock_guard lock(mutex_);
    failArmed_ = true;
    failWhen_ = when;
}

std::vector<fs::path> RecordingFileSystem::writes() const {
    // Returns a copy made under the lock, so the caller can walk it while another thread writes.
    std::lock_guard lock(mutex_);
    return writes_;
}

std::vector<fs::path> RecordingFileSystem::reads() const {
    std::lock_guard lock(mutex_);
    return reads_;
}

size_t RecordingFileSystem::writeCount(std::string_view fileName) const {
    std::lock_guard lock(mutex_);
    auto it = writeCounts_.find(fileName);
    return it == writeCounts_.end() ? 0 : it->second;
}

void RecordingFileSystem::clearLog() {
    std::lock_guard lock(mutex_);
    writes_.clear();
    writeCounts_.clear();
    writesByThread_.clear();
    reads_.clear();
}

bool RecordingFileSystem::armed(Failure when) {
    std::lock_guard lock(mutex_);
    if (!failArmed_ || failWhen_ != when) return false;
    // Disarmed on the first match, so the following write goes through.
    failArmed_ = false;
    return true;
}

void RecordingFileSystem::beforeReplace(const fs::path& temporary, const fs::path& target) {
    if (armed(Failure::BeforeReplace))
        throw IoError(fmt::format("cannot write {}: simulated failure before replace", target.string()));
}

}  // namespace eng
