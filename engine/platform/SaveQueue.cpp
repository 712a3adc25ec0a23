/*
 * Writes whole files from one worker thread, keeping the newest bytes per path in a slot and the
 * paths to write in order_. Until the first endFrame, saves write directly on the calling thread;
 * after it, hand queues them and run writes them with the mutex released. Failures stay in the
 * slot: endFrame logs them and retries later, flush retries at once. endFrame sets frameDriven_
 * and now_ without the lock, so it and the saves belong on one thread.
 */
#include "engine/platform/SaveQueue.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
constexpr double kRetrySeconds = 1.0;
}

SaveQueue::SaveQueue(IFileSystem& fs) : fs_(fs) {}

SaveQueue::~SaveQueue() {
    try {
        flush();
    } catch (const std::exception& e) {
        log::errorf("No se pudo guardar: {}", e.what());
    }
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

// What the file looks like right after a write; nothing to vouch for it when it cannot be told.
std::optional<FileStamp> SaveQueue::stampAfterWrite(const fs::path& path) const {
    // The write itself has succeeded by now, so a stamp that cannot be read must not turn it into
    // a failure.
    try {
        return fs_.stamp(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The caller holds mutex_. A path is in order_ exactly while its slot has waiting bytes, so saving
// A, B, then A again before the worker starts leaves the order A, B, with A's newest bytes.
void SaveQueue::hand(const fs::path& path, std::string bytes) {
    Slot& slot = slots_[path];
    if (!slot.waiting) order_.push_back(path);
    slot.waiting = std::move(bytes);
    slot.failed.reset();  // newer bytes supersede what failed
    slot.retryPlanned = false;
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_all();
}

void SaveQueue::save(const fs::path& path, std::string bytes) {
    // A failure here throws to the caller before the slot is touched.
    if (!frameDriven_) {
        fs_.writeAtomic(path, bytes);
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[path];
        slot.failed.reset();
        slot.lastOk = true;
        slot.stamp = stampAfterWrite(path);
        return;
    }
    std::lock_guard lock(mutex_);
    hand(path, std::move(bytes));
}

void SaveQueue::saveAndWait(const fs::path& path, std::string bytes) {
    std::unique_lock lock(mutex_);
    // Saves before this one go first, in order; then this one alone, so its answer is its own.
    waitIdle(lock);
    // hand clears failed, so older bytes still due a retry are copied first and put back if this
    // save fails.
    std::optional<std::string> before = slots_[path].failed;
    if (!frameDriven_) {
        lock.unlock();
        fs_.writeAtomic(path, bytes);
        lock.lock();
        Slot& slot = slots_[path];
        slot.failed.reset();
        slot.lastOk = true;
        slot.stamp = stampAfterWrite(path);
        return;
    }
    hand(path, std::move(bytes));
    waitIdle(lock);
    Slot& slot = slots_[path];
    if (slot.lastOk) return;
    std::string error = slot.errors.empty() ? "write failed" : slot.errors.back();
    // The caller hears of this error by exception, so it is taken out of what logFailures would
    // report.
    if (!slot.errors.empty()) slot.errors.pop_back();
    slot.failed = std::move(before);
    throw IoError(error);
}

bool SaveQueue::unsaved(const fs::path& path) const {
    std::lock_guard lock(mutex_);
    auto it = slots_.find(path);
    return it != slots_.end() && (it->second.waiting || it->second.busy || it->second.failed);
}

std::optional<FileStamp> SaveQueue::writtenStamp(const fs::path& path) const {
    std::lock_guard lock(mutex_);
    auto it = slots_.find(path);
    // While bytes are queued, being written or failed, the last stamp does not describe the newest
    // save.
    if (it == slots_.end() || it->second.waiting || it->second.busy || it->second.failed) return std::nullopt;
    return it->second.stamp;
}

void SaveQueue::endFrame(double unscaledSeconds) {
    frameDriven_ = true;
    now_ = unscaledSeconds;
    logFailures();
    std::lock_guard lock(mutex_);
    for (auto& [path, slot] : slots_) {
        if (!slot.failed || slot.busy || slot.waiting) continue;
        // The delay runs from the first frame that sees the failure: seen at 12.0, the bytes are
        // handed over in the first frame at or after 13.0.
        if (!slot.retryPlanned) {
            slot.retryPlanned = true;
            slot.retryAt = now_ + kRetrySeconds;
        } else if (now_ >= slot.retryAt) {
            // The optional still counts as set after the move; hand resets it. The slot exists
            // already, so hand adds none during this loop.
            std::string bytes = std::move(*slot.failed);
            hand(path, std::move(bytes));
        }
    }
}

void SaveQueue::logFailures() {
    // Copied out under the lock and logged after it, so logging never holds up the worker.
    std::vector<std::string> errors;
    {
        std::lock_guard lock(mutex_);
        for (auto& [path, slot] : slots_) {
            for (auto& e : slot.errors)
                errors.push_back(fmt::format("No se pudo guardar {}; se intentara de nuevo: {}", path.filename().string(), e));
            slot.errors.clear();
        }
    }
    for (const auto& e : errors) log::error(e);
}

void SaveQueue::waitForWrites() const {
    std::unique_lock lock(mutex_);
    waitIdle(lock);
}

// Gives each failed file one more try and does not throw: if that fails too, it is logged and
// unsaved stays true for the path.
void SaveQueue::flush() {
    {
        std::unique_lock lock(mutex_);
        for (auto& [path, slot] : slots_)
            if (slot.failed && !slot.waiting && !slot.busy) {
                std::string bytes = std::move(*slot.failed);
                hand(path, std::move(bytes));
            }
        waitIdle(lock);
    }
    logFailures();
}

void SaveQueue::waitIdle(std::unique_lock<std::mutex>& lock) const {
    idle_.wait(lock, [&] {
        // run removes a path from order_ before writing it, so an empty queue alone would miss the
        // write in progress.
        return order_.empty() && std::none_of(slots_.begin(), slots_.end(), [](const auto& s) { return s.second.busy; });
    });
}

void SaveQueue::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !order_.empty(); });
        // Reached with an empty queue only when stopping, so queued saves are written before the
        // thread ends.
        if (order_.empty()) return;
        fs::path path = std::move(order_.front());
        order_.pop_front();
        Slot& slot = slots_[path];
        std::string bytes = std::move(*slot.waiting);
        slot.waiting.reset();
        slot.busy = true;
        lock.unlock();
        std::optional<std::string> error;
        std::optional<FileStamp> stamp;
        try {
            fs_.writeAtomic(path, bytes);
            stamp = stampAfterWrite(path);
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "unknown error";
        }
        lock.lock();
        Slot& done = slots_[path];
        done.busy = false;
        done.lastOk = !error;
        if (error) {
            done.errors.push_back(std::move(*error));
            // Bytes that arrived during the write replace the failed ones; retrying the old ones
            // could put them over the newer.
            if (!done.waiting) {
                done.failed = std::move(bytes);
                done.retryPlanned = false;
            }
        } else {
            done.stamp = stamp;
        }
        idle_.notify_all();
    }
}

}  // namespace eng
