#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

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

private:
    void set(std::string_view key, Value value);
};

// Kept in "prefs.json" in the data folder, written whole and atomically on Save and, if anything
// changed since, when destroyed. A file that cannot be understood is renamed to
// "prefs.json.corrupt-N" with a warning, never overwritten, and the store starts empty.
class FilePreferences : public PreferenceStore {
public:
    // eng::IoError when an existing file cannot be read at all.
    FilePreferences(const std::filesystem::path& dataFolder, IFileSystem& fs);
    ~FilePreferences() override;
    FilePreferences(const FilePreferences&) = delete;
    FilePreferences& operator=(const FilePreferences&) = delete;

    // eng::IoError when the write fails; the values stay unsaved.
    void Save() override;
    const std::filesystem::path& path() const { return path_; }

private:
    void load();

    std::filesystem::path path_;
    IFileSystem& fs_;
};

class MemoryPreferences : public PreferenceStore {
public:
    void Save() override {
        ++saveCount_;
        dirty_ = false;
    }
    int saveCount() const { return saveCount_; }

private:
    int saveCount_ = 0;
};

}  // namespace eng
