#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileSystem.h"

namespace eng {

// Whole-file saves that a frame never waits for. Until the world loop drives the queue (its
// first endFrame), a save is written at once in the call. From then on the bytes are handed to
// a writer thread of the queue's own, which writes each file in the order its saves came
// (temporary, fsync, rename); bytes handed over while an earlier save of the same file waits
// replace it, so the newest always wins and an older one never lands after it.
//
// A failed write is logged at the next frame's end, on the frame thread, and tried again a second
// later, unless a newer save of that file came first; until then the file is `unsaved`. A scene
// change waits until everything handed over has been tried (waitForWrites); quitting tries what
// failed once more and waits for it (flush).
class SaveQueue {
public:
    explicit SaveQueue(IFileSystem& fs);
    // flush(), then the thread ends.
    ~SaveQueue();
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;

    // eng::IoError when a write made at once fails (before the loop drives the queue).
    void save(const std::filesystem::path& path, std::string bytes);
    // For a save whose failure the player is told about: returns once these bytes are on disk,
    // after the saves of the file handed over before them, or throws eng::IoError. A failed one
    // is not tried again: what the file had waiting before it stays what is tried.
    void saveAndWait(const std::filesystem::path& path, std::string bytes);

    // Bytes handed over for `path` are not known to be on disk yet (waiting, being written, or
    // failed and waiting to be tried again).
    bool unsaved(const std::filesystem::path& path) const;
    // The file's stamp right after the last write of it that went through, if nothing newer is
    // unsaved.
    std::optional<FileStamp> writtenStamp(const std::filesystem::path& path) const;

    // Called by the world loop at the end of every frame with the unscaled time since it began.
    void endFrame(double unscaledSeconds);
    bool frameDriven() const { return frameDriven_; }
    // Returns once everything handed over has been tried once (a scene change).
    void waitForWrites() const;
    // What failed is tried once more at once, then waits as waitForWrites; failures are logged.
    void flush();

private:
    struct Slot {
        std::optional<std::string> waiting;  // handed over, not begun
        bool busy = false;
        std::optional<std::string> failed;  // the newest bytes, whose write failed
        bool retryPlanned = false;
        double retryAt = 0;
        std::vector<std::string> errors;  // not yet logged
        bool lastOk = false;
        std::optional<FileStamp> stamp;
    };

    void run();
    std::optional<FileStamp> stampAfterWrite(const std::filesystem::path& path) const;
    void hand(const std::filesystem::path& path, std::string bytes);  // with mutex_ held
    void waitIdle(std::unique_lock<std::mutex>& lock) const;
    void logFailures();

    IFileSystem& fs_;
    mutable std::mutex mutex_;
    mutable std::condition_variable wake_, idle_;
    std::map<std::filesystem::path, Slot> slots_;
    std::deque<std::filesystem::path> order_;  // files with bytes waiting, in the order handed over
    bool stop_ = false;
    bool frameDriven_ = false;
    double now_ = 0;
    std::thread thread_;  // started by the first save handed over
};

}  // namespace eng
