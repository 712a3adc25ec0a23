#pragma once
#include <filesystem>

#include "engine/platform/Clock.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"

namespace eng {

// For tests: while it lives, platform() is a fresh empty temporary data folder on real disk
// (through a RecordingFileSystem), memory preferences, a fake clock at the Unix epoch with
// offset 0, and a generator seeded with 1. The previous set comes back on destruction and
// the folder is deleted.
class ScopedPlatform {
public:
    ScopedPlatform();
    ~ScopedPlatform();
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

    Platform& services() { return set_; }
    const std::filesystem::path& dataFolder() const { return set_.dataFolder; }
    RecordingFileSystem& fs() { return fs_; }
    MemoryPreferences& prefs() { return prefs_; }
    FakeClock& clock() { return clock_; }
    Random& random() { return random_; }

private:
    RecordingFileSystem fs_;
    MemoryPreferences prefs_;
    FakeClock clock_;
    Random random_{1};
    Platform set_;
    Platform* previous_ = nullptr;
};

}  // namespace eng
