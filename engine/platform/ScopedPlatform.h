#pragma once
#include <filesystem>

#include "engine/platform/Adverts.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PageOpener.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/platform/SaveQueue.h"

namespace eng {

// For tests: while it lives, platform() is a fresh empty temporary data folder on real disk
// (through a RecordingFileSystem, saves through a SaveQueue over it), memory preferences, a fake clock at the Unix epoch with
// offset 0, a generator seeded with 1, scripted adverts that fail to load until told
// otherwise, a page opener that only
// records, and a desktop device with a 540x960 screen. The previous set comes back on
// destruction and the folder is deleted.
class ScopedPlatform {
public:
    ScopedPlatform();
    ~ScopedPlatform();
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

    Platform& services() { return set_; }
    const std::filesystem::path& dataFolder() const { return set_.dataFolder; }
    RecordingFileSystem& fs() { return fs_; }
    SaveQueue& saves() { return saves_; }
    const SaveQueue& saves() const { return saves_; }
    MemoryPreferences& prefs() { return prefs_; }
    FakeClock& clock() { return clock_; }
    Random& random() { return random_; }
    FakeAdverts& adverts() { return adverts_; }
    RecordingPageOpener& pages() { return pages_; }
    FakeDevice& device() { return device_; }

private:
    RecordingFileSystem fs_;
    SaveQueue saves_{fs_};
    MemoryPreferences prefs_;
    FakeClock clock_;
    Random random_{1};
    FakeAdverts adverts_;
    RecordingPageOpener pages_;
    FakeDevice device_;
    Platform set_;
    Platform* previous_ = nullptr;
};

}  // namespace eng
