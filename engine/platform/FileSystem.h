#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// File access for the save files. Every failure is an eng::IoError that names the path.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    virtual bool exists(const std::filesystem::path& path) const = 0;
    // The whole file, byte for byte (binary files come back unchanged too).
    virtual std::string readText(const std::filesystem::path& path) const = 0;
    // Replaces the file in one step: a reader, or a crash, sees the old file or the new one, never a mix.
    virtual void writeAtomic(const std::filesystem::path& path, std::string_view bytes) = 0;
    // False when there was nothing to remove.
    virtual bool remove(const std::filesystem::path& path) = 0;
    virtual void rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;

    void writeAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
        writeAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
};

class RealFileSystem : public IFileSystem {
public:
    bool exists(const std::filesystem::path& path) const override;
    std::string readText(const std::filesystem::path& path) const override;
    void writeAtomic(const std::filesystem::path& path, std::string_view bytes) override;
    using IFileSystem::writeAtomic;
    bool remove(const std::filesystem::path& path) override;
    void rename(const std::filesystem::path& from, const std::filesystem::path& to) override;

protected:
    // Runs once the temporary file is complete and on disk, just before it replaces the target;
    // tests throw from here to check that a late failure leaves the old file and no temporary.
    virtual void beforeReplace(const std::filesystem::path& temporary, const std::filesystem::path& target) {}
};

// Real disk underneath, with a log of what was written and read and a way to make the next
// write fail, for checking that write errors reach the caller. Safe to use from several
// threads (the preference store writes from its own).
class RecordingFileSystem : public RealFileSystem {
public:
    enum class Failure {
        BeforeWrite,    // nothing touches the disk
        BeforeReplace,  // the temporary file is written, then the replace step fails
    };

    std::string readText(const std::filesystem::path& path) const override;
    void writeAtomic(const std::filesystem::path& path, std::string_view bytes) override;
    using IFileSystem::writeAtomic;

    void failNextWrite(Failure when = Failure::BeforeWrite);

    // Completed writes only, in order.
    std::vector<std::filesystem::path> writes() const;
    std::vector<std::filesystem::path> reads() const;
    // Completed writes of files named `fileName` (in any folder); cheap enough for every frame.
    size_t writeCount(std::string_view fileName) const;
    void clearLog();

protected:
    void beforeReplace(const std::filesystem::path& temporary, const std::filesystem::path& target) override;

private:
    bool armed(Failure when);  // true once: the armed failure is for this step

    mutable std::mutex mutex_;
    std::vector<std::filesystem::path> writes_;
    std::map<std::string, size_t, std::less<>> writeCounts_;  // by file name
    mutable std::vector<std::filesystem::path> reads_;
    bool failArmed_ = false;
    Failure failWhen_ = Failure::BeforeWrite;
};

}  // namespace eng
