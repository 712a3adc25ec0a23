#pragma once
#include <filesystem>

namespace eng {

class IFileSystem;
class IPreferences;
class IClock;
class Random;
class IAdverts;
class IPageOpener;
class IDevice;
class SaveQueue;

// The outside world as the game sees it. One set is current per process; tests swap in fakes
// with ScopedPlatform.
struct Platform {
    std::filesystem::path dataFolder;
    IFileSystem* fs = nullptr;
    SaveQueue* saves = nullptr;  // whole-file saves off the frame thread, through fs
    IPreferences* prefs = nullptr;
    IClock* clock = nullptr;
    Random* random = nullptr;
    IAdverts* adverts = nullptr;
    IPageOpener* pages = nullptr;
    IDevice* device = nullptr;
};

struct RealPlatformOptions {
    // False: a RecordingPageOpener instead of the desktop's browser (headless
    // and offscreen runs never open a page).
    bool openPages = true;
};

// The current set. Without one installed, the first call sets up the real services over the
// data folder the environment names (resolveDataFolder without a flag).
Platform& platform();

// The current set if one is installed or set up, never setting one up: for the engine's own
// per-frame upkeep, which must not create a data folder in a test that needs none.
Platform* currentPlatform();

// Sets up the real services over `dataFolder` and makes them current; the app calls this with
// the --data-dir choice. A second call replaces the first set, saving its preferences.
// Adverts start as a FakeAdverts that never loads (the app puts its own
// service in when it has one), the device as a DesktopDevice.
Platform& useRealPlatform(const std::filesystem::path& dataFolder, RealPlatformOptions options = {});

// Saves the real preferences, returning once they are on disk, and releases the real services. The app calls this before it
// exits: the services are never torn down by static destruction, when the log may be gone.
void shutdownPlatform();

// Makes `next` current (nullptr: the real services) and returns the set it replaces.
Platform* installPlatform(Platform* next);

// Hands queued platform answers (adverts) to their listeners. The world calls
// it in the input phase of every frame; it sets up nothing when no services
// exist yet.
void deliverPlatformCallbacks();

}  // namespace eng
