#include "engine/platform/Preferences.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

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

FilePreferences::FilePreferences(const fs::path& dataFolder, IFileSystem& fs)
    : path_(dataFolder / "prefs.json"), fs_(fs) {
    load();
}

FilePreferences::~FilePreferences() {
    if (!dirty_ && !pending_) return;
    try {
        write();
    } catch (const std::exception& e) {
        log::errorf("preferences were not saved: {}", e.what());
    }
}

void FilePreferences::load() {
    if (!fs_.exists(path_)) return;
    std::string problem;
    auto values = parse(fs_.readText(path_), problem);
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

void FilePreferences::Save() {
    if (!frameDriven_) {
        write();
        return;
    }
    pending_ = true;
}

void FilePreferences::endFrame(double unscaledSeconds) {
    frameDriven_ = true;
    now_ = unscaledSeconds;
    if (!pending_ || now_ < retryAt_) return;
    if (onlyFrequentChanged() && now_ - lastWrite_ < frequentInterval_) return;
    try {
        write();
    } catch (const std::exception& e) {
        retryAt_ = now_ + 1.0;
        log::errorf("preferences were not saved: {}", e.what());
    }
}

void FilePreferences::flush() {
    if (!pending_ && !dirty_) return;
    write();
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

void FilePreferences::write() {
    pending_ = false;
    if (!dirty_ && fs_.exists(path_)) return;  // the file already holds these values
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
    try {
        fs_.writeAtomic(path_, doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
    } catch (...) {
        pending_ = true;
        throw;
    }
    dirty_ = false;
    changed_.clear();
    lastWrite_ = now_;
}

}  // namespace eng
