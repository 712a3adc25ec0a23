#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class IFileSystem;

// Key/value store of integers, floats and strings. A key holds one type at a time; reading it
// as another type gives the default, and setting it with another type replaces it.
class IPreferences {
public:
    virtual ~IPreferences() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() = 0;

    // Called by the world loop at the end of every frame with the unscaled time since the
    // loop began; a store that writes to disk does its asked-for saves here.
    virtual void endFrame(double unscaledSeconds) {}
    // Hands an asked-for save to the disk now, without waiting for its interval, and returns
    // without waiting for the disk (a scene change, the end of a run).
    virtual void commit() {}
    // Returns once everything saved so far is on disk (quitting; tests that read the file).
    virtual void flush() {}
    // Keys that change nearly every frame (a height): a save that changes only these waits
    // until `minInterval` seconds have passed since the last write.
    virtual void setFrequentKeys(std::vector<std::string> keys, double minInterval) {}
};

// The values in memory; subclasses decide what Save means.
class PreferenceStore : public IPreferences {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue = 0) const override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    const Values& values() const { return values_; }
    bool dirty() const { return dirty_; }

protected:
    Values values_;
    bool dirty_ = false;
    // Keys changed since the values were last written; "" after a DeleteAll.
    std::set<std::string, std::less<>> changed_;

private:
    void set(std::string_view key, Value value);
};

// Kept in "prefs.json" in the data folder, written whole and atomically. A file that is there but
// cannot be read (permission, I/O) is left alone: the store starts empty, logged, and saves
// nothing in this run. A file that is not a JSON object is renamed to "prefs.json.corrupt-N" with a warning, never overwritten, and the
// store starts empty; an object with some unusable values (a float beyond float range, a
// nested value) is kept aside the same way, and its other keys are read.
//
// Until the world loop drives it (the first endFrame), Save writes at once. From then on Save
// asks for a write: at the end of the frame the values are turned into the file's text there
// and then, and a writer thread of the store's own puts that text on disk, so the frame never
// waits for the disk. At most one write a frame however many saves were asked, and a save that
// changed only the frequent keys waits for their interval. The writer writes in order and
// only the newest text waiting (an older one not yet begun is dropped). flush, and the
// destructor, return once all of it is on disk.
class FilePreferences : public PreferenceStore {
public:
    // eng::IoError when an existing file cannot be read at all.
    FilePreferences(const std::filesystem::path& dataFolder, IFileSystem& fs);
    ~FilePreferences() override;
    FilePreferences(const FilePreferences&) = delete;
    FilePreferences& operator=(const FilePreferences&) = delete;

    // eng::IoError when a write at once fails; the values stay unsaved. A failed write by the
    // writer thread is logged at the next frame's end and tried again a second later.
    void Save() override;
    void endFrame(double unscaledSeconds) override;
    // A failure is logged, never thrown; the write is tried again as above.
    void commit() override;
    // eng::IoError when the last write fails (the values stay unsaved); earlier failures that
    // a later write made good are only logged.
    void flush() override;
    // Returns once the writer is done with what it was handed, leaving a save that waits for
    // its interval waiting; a failure is heard of as always, at the next frame's end or flush.
    void waitForWrites();
    void setFrequentKeys(std::vector<std::string> keys, double minInterval) override;

    const std::filesystem::path& path() const { return path_; }
    // A save was asked for and its values are not yet handed to the disk.
    bool savePending() const { return pending_; }

private:
    class Writer;

    void load();
    void loadFile();
    bool withheld();
    bool upToDate();
    std::string text() const;
    void handedOver();
    void writeNow();
    void submit();
    void takeFailures(bool throwLast);
    bool onlyFrequentChanged() const;

    std::filesystem::path path_;
    IFileSystem& fs_;
    std::unique_ptr<Writer> writer_;  // started by the first write off the frame thread
    bool frameDriven_ = false;
    bool pending_ = false;
    bool onDisk_ = false;  // the file exists or a write of it is on its way
    std::optional<std::string> unread_;  // why the file there could not be read: nothing is written over it
    bool toldWithheld_ = false;
    double now_ = 0;
    double lastWrite_ = -1e300;
    double retryAt_ = -1e300;
    std::set<std::string, std::less<>> frequent_;
    double frequentInterval_ = 0;
};

class MemoryPreferences : public PreferenceStore {
public:
    void Save() override {
        ++saveCount_;
        dirty_ = false;
        changed_.clear();
    }
    int saveCount() const { return saveCount_; }

private:
    int saveCount_ = 0;
};

}  // namespace eng
