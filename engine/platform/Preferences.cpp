#include "engine/platform/Preferences.h"

#include <charconv>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace eng {
namespace fs = std::filesystem;
using nlohmann::json;

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) { set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) {
    // The file cannot hold infinity or NaN (JSON writes them as null, which no reader takes).
    if (!std::isfinite(value)) {
        log::warningf("preference \"{}\" not set: {} is not a finite number", key, value);
        return;
    }
    set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    changed_.insert(it->first);
    values_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    if (!values_.empty()) {
        dirty_ = true;
        changed_.insert("");
    }
    values_.clear();
}

void PreferenceStore::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // The run writes the same values frame after frame; only a change needs a save.
        if (it->second == value) return;
        it->second = std::move(value);
    }
    changed_.insert(std::string(key));
    dirty_ = true;
}

namespace {

// The file holds the float's shortest text (12.3, not 12.300000190734863), which reads back
// to the same float.
double asStoredDouble(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double out = value;
    std::from_chars(buffer, end, out);
    return out;
}

// The values of a file's text. Nullopt, with `problem` set, when it is not a JSON object at all;
// otherwise the usable keys, with `problem` naming the first value that had to be left out.
std::optional<PreferenceStore::Values> parse(const std::string& text, std::string& problem) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        problem = "not JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    PreferenceStore::Values values;
    auto skip = [&](const std::string& why) {
        if (problem.empty()) problem = why;
    };
    for (auto& [key, v] : doc.items()) {
        if (v.is_number_integer()) {
            const bool tooBig =
                v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max());
            const auto n = v.get<int64_t>();
            if (tooBig || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                skip("integer out of range for key \"" + key + "\"");
            else
                values.emplace(key, static_cast<int>(n));
        } else if (v.is_number_float()) {
            const double d = v.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
                skip("number out of float range for key \"" + key + "\"");
            else
                values.emplace(key, static_cast<float>(d));
        } else if (v.is_string()) {
            values.emplace(key, v.get<std::string>());
        } else {
            skip("unexpected value for key \"" + key + "\"");
        }
    }
    return values;
}

}  // namespace

// The store's own thread for the disk work: it takes the newest text handed over and writes it
// whole (temporary, fsync, rename). Failures are kept for the frame thread to log, so the log
// is only ever written from there.
class FilePreferences::Writer {
public:
    Writer(fs::path path, IFileSystem& fs) : path_(std::move(path)), fs_(fs), thread_([this] { run(); }) {}

    // Writes what was handed over, then ends the thread.
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    // Replaces any text still waiting: the newest values are all that need to reach the disk.
    void submit(std::string text) {
        {
            std::lock_guard lock(mutex_);
            next_ = std::move(text);
        }
        wake_.notify_one();
    }

    void waitUntilIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return !next_ && !busy_; });
    }

    struct Failures {
        std::vector<std::string> errors;
        // The newest write failed and nothing newer is waiting: the values are not on disk.
        bool unsaved = false;
    };
    Failures takeFailures() {
        std::lock_guard lock(mutex_);
        Failures out{std::move(errors_), lastFailed_ && !next_ && !busy_};
        errors_.clear();
        if (out.unsaved) lastFailed_ = false;
        return out;
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || next_; });
            if (!next_) return;
            std::string text = std::move(*next_);
            next_.reset();
            busy_ = true;
            lock.unlock();
            std::optional<std::string> error;
            try {
                fs_.writeAtomic(path_, text);
            } catch (const std::exception& e) {
                error = e.what();
            } catch (...) {
                error = "unknown error";
            }
            lock.lock();
            busy_ = false;
            lastFailed_ = error.has_value();
            if (error) errors_.push_back(std::move(*error));
            idle_.notify_all();
        }
    }

    const fs::path path_;
    IFileSystem& fs_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<std::string> next_;
    bool busy_ = false;
    bool stop_ = false;
    bool lastFailed_ = false;
    std::vector<std::string> errors_;
    std::thread thread_;  // last: it starts once everything above is set up
};

FilePreferences::FilePreferences(const fs::path& dataFolder, IFileSystem& fs)
    : path_(dataFolder / "prefs.json"), fs_(fs) {
    load();
}

FilePreferences::~FilePreferences() {
    try {
        flush();
    } catch (const std::exception& e) {
        log::errorf("preferences were not saved: {}", e.what());
    }
    writer_.reset();
}

void FilePreferences::load() {
    try {
        loadFile();
    } catch (const ReadError& e) {
        // Neither missing nor damaged: the file is left as it is and this run saves nothing
        // over it, whatever it sets.
        unread_ = e.what();
        log::errorf("preferences file {} could not be read ({}); it is left as it is, and preferences set now "
                    "are not saved",
                    path_.string(), e.what());
    }
}

void FilePreferences::loadFile() {
    if (!fs_.exists(path_)) return;
    std::string problem;
    std::optional<Values> values;
    try {
        values = parse(fs_.readText(path_), problem);
    } catch (const ReadError&) {
        throw;
    } catch (const IoError& e) {  // too large to be this file
        problem = e.what();
    }
    if (values) values_ = std::move(*values);
    if (problem.empty()) return;
    fs::path kept;
    for (int n = 1;; ++n) {
        kept = path_;
        kept += ".corrupt-" + std::to_string(n);
        if (!fs_.exists(kept)) break;
    }
    fs_.rename(path_, kept);
    if (values && !values_.empty()) {
        // What could be read is saved again at the next save, without the bad value.
        dirty_ = true;
        log::warningf("preferences file {} has values that cannot be used ({}); kept as {}, the other {} keys read",
                      path_.string(), problem, kept.string(), values_.size());
    } else {
        log::warningf("preferences file {} is unreadable ({}); kept as {}, starting with empty preferences",
                      path_.string(), problem, kept.string());
    }
}

// A store whose file could not be read writes nothing, said once.
bool FilePreferences::withheld() {
    if (!unread_) return false;
    if (!toldWithheld_) {
        toldWithheld_ = true;
        log::errorf("preferences were not saved: {} could not be read ({})", path_.string(), *unread_);
    }
    pending_ = false;
    return true;
}

void FilePreferences::Save() {
    if (withheld()) return;
    if (!frameDriven_) {
        writeNow();
        return;
    }
    pending_ = true;
}

void FilePreferences::endFrame(double unscaledSeconds) {
    frameDriven_ = true;
    now_ = unscaledSeconds;
    takeFailures(false);
    if (!pending_ || now_ < retryAt_) return;
    if (onlyFrequentChanged() && now_ - lastWrite_ < frequentInterval_) return;
    submit();
}

void FilePreferences::commit() {
    if (!pending_ && !dirty_) return;
    if (withheld()) return;
    if (frameDriven_) {
        submit();
        return;
    }
    try {
        writeNow();
    } catch (const std::exception& e) {
        log::errorf("preferences were not saved: {}", e.what());
    }
}

void FilePreferences::flush() {
    if ((pending_ || dirty_) && withheld()) return;
    if (!frameDriven_) {
        if (pending_ || dirty_) writeNow();
        return;
    }
    if (pending_ || dirty_) submit();
    waitForWrites();
    takeFailures(true);
}

void FilePreferences::waitForWrites() {
    if (writer_) writer_->waitUntilIdle();
}

void FilePreferences::setFrequentKeys(std::vector<std::string> keys, double minInterval) {
    frequent_ = {keys.begin(), keys.end()};
    frequentInterval_ = minInterval;
}

bool FilePreferences::onlyFrequentChanged() const {
    if (changed_.empty()) return false;
    for (const auto& k : changed_)
        if (!frequent_.contains(k)) return false;
    return true;
}

// A save of values that did not change needs no write once the file is there.
bool FilePreferences::upToDate() {
    if (dirty_) return false;
    if (!onDisk_) {
        try {
            onDisk_ = fs_.exists(path_);
        } catch (const ReadError&) {
            return false;
        }
    }
    return onDisk_;
}

std::string FilePreferences::text() const {
    json doc = json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value))
            doc[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            doc[key] = asStoredDouble(*f);
        else
            doc[key] = std::get<std::string>(value);
    }
    // A string that is not UTF-8 is saved with replacement characters rather than failing the save.
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

void FilePreferences::handedOver() {
    pending_ = false;
    dirty_ = false;
    changed_.clear();
    lastWrite_ = now_;
    onDisk_ = true;
}

void FilePreferences::writeNow() {
    pending_ = false;
    if (upToDate()) return;
    try {
        fs_.writeAtomic(path_, text());
    } catch (...) {
        pending_ = true;
        throw;
    }
    handedOver();
}

void FilePreferences::submit() {
    if (upToDate()) {
        pending_ = false;
        return;
    }
    if (!writer_) writer_ = std::make_unique<Writer>(path_, fs_);
    writer_->submit(text());
    handedOver();
}

// Logs what the writer could not write. When the newest values did not reach the disk they are
// asked for again a second later, and with `throwLast` the last failure is thrown instead of
// logged.
void FilePreferences::takeFailures(bool throwLast) {
    if (!writer_) return;
    auto failures = writer_->takeFailures();
    if (failures.errors.empty()) return;
    const bool rethrow = throwLast && failures.unsaved;
    for (size_t i = 0; i + (rethrow ? 1 : 0) < failures.errors.size(); ++i)
        log::errorf("preferences were not saved: {}", failures.errors[i]);
    if (!failures.unsaved) return;
    pending_ = dirty_ = true;
    retryAt_ = now_ + 1.0;
    if (rethrow) throw IoError(failures.errors.back());
}

}  // namespace eng
